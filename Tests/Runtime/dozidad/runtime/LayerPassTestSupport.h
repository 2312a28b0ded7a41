// An animator's evaluation for the layer tests: a controller built by the data builder and read
// back through the transfers, clips compiled by the builder and bound by hand to a few named
// animated values (a stand-in for the binding builder, which fills the same tables), and every
// evaluation record built through the runtime's constructors. Step runs both passes.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Runtime/dozidad/memory/ChainedAllocator.h"
#include "Runtime/dozidad/runtime/AnimationSet.h"
#include "Runtime/dozidad/runtime/ControllerBindingConstant.h"
#include "Runtime/dozidad/runtime/ControllerEvaluation.h"
#include "Runtime/dozidad/runtime/LayerPass.h"
#include "Tests/Runtime/dozidad/runtime/ControllerTestSupport.h"
#include "Tests/Runtime/dozidad/runtime/MuscleClipTestSupport.h"

namespace dozidad_test
{
// One animated value: its name, type (float, int, position ...) and default.
struct AnimatedValue
{
    std::string name;
    uint32_t type = dozidad::kFloatType;
    float defaultValue = 0.0f;
};

// A clip of the controller's flat list: the builder's muscle clip text (curves, loop settings),
// which animated value each curve drives (by first curve index) and its integer reference table.
struct ClipSpec
{
    std::string json;
    std::vector<std::pair<std::string, int16_t>> bindings;
    std::vector<int32_t> intTable;
};

class LayerFixture
{
public:
    // A clip name the specs lack gets an entry without a clip: its leaves are skipped. The avatar
    // is generic, with the root-motion bone given (-1 for none), unless an avatar is given (the
    // caller's, outliving the fixture).
    LayerFixture(const std::string& controllerJson, const std::vector<AnimatedValue>& values,
                 const std::map<std::string, ClipSpec>& clips, dozidad::memory::Allocator* allocator = nullptr,
                 int32_t rootMotionBone = -1, const dozidad::AvatarConstant* avatar = nullptr);
    ~LayerFixture();

    bool Loaded() const { return m_Loaded; }
    void Step();

    const dozidad::ControllerConstant& Controller() const { return m_Controller->Get(); }
    // The output's value of an animated value of the float, int or bool group.
    float Float(const char* name) const;
    int32_t Int(const char* name) const;
    bool OutputBool(const char* name) const;
    float FloatParameter(const char* name) const;
    bool BoolParameter(const char* name) const;
    void SetFloatParameter(const char* name, float value);
    void SetBoolParameter(const char* name, bool value);
    int32_t ClipEntry(const char* clipName) const;
    dozidad::ControllerWorkspace& ControllerWorkspace() { return *m_Workspace->m_ControllerWorkspace; }
    dozidad::StateMachineMemory& Machine(uint32_t index) { return *m_ControllerMemory->m_StateMachineMemory[index]; }

    CountingAllocator m_CountingAllocator;
    dozidad::memory::Allocator& m_Allocator;
    dozidad::memory::ChainedAllocator m_ClipAllocator;
    std::unique_ptr<ReadController> m_Controller;
    dozidad::AvatarConstant m_Avatar;
    // The avatar evaluated: m_Avatar or the one given.
    const dozidad::AvatarConstant* m_AvatarInUse = &m_Avatar;
    dozidad::ValueArrayConstant* m_AnimatedValues = nullptr;
    dozidad::ValueArray* m_Defaults = nullptr;
    dozidad::animation::AnimationSet* m_Set = nullptr;
    dozidad::animation::ClipEvaluationSet* m_ClipSet = nullptr;
    dozidad::AvatarInput* m_Input = nullptr;
    dozidad::AvatarMemory* m_Memory = nullptr;
    dozidad::AvatarWorkspace* m_Workspace = nullptr;
    dozidad::AvatarOutput* m_Output = nullptr;
    dozidad::ControllerMemory* m_ControllerMemory = nullptr;
    dozidad::ControllerBindingConstant m_Binding;
    std::unique_ptr<bool[]> m_LayerRootMotion;
    std::vector<std::unique_ptr<LoadedMuscleClip>> m_Clips;

private:
    int32_t AnimatedIndex(const char* name) const;
    const dozidad::ValueConstant& Parameter(const char* name) const;
    bool m_Loaded = false;
};
}
