// An animator's whole chain on a loaded scene, with nothing made by hand between the steps:
// clips built with their generic bindings, an AnimatorController asset whose awakening builds
// the clip-set bindings, the animator's bound values on "Mover", the evaluation records, both
// passes 0.1 s at a time and the write-back into the scene's transforms.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Runtime/core/transform/Transform.h"
#include "Runtime/animator/AnimatorBindings.h"
#include "Runtime/animator/AnimatorController.h"
#include "Runtime/animator/ClipSetBindings.h"
#include "Runtime/dozidad/runtime/AnimationSet.h"
#include "Runtime/dozidad/runtime/ControllerEvaluation.h"
#include "Runtime/dozidad/runtime/LayerPass.h"
#include "Runtime/dozidad/runtime/ValueArray.h"
#include "Tests/Runtime/animation/AnimationTestSupport.h"
#include "Tests/Runtime/core/files/TemporaryFolder.h"
#include "Tests/Runtime/animator/AnimatorBindingTestSupport.h"
#include "Tests/Runtime/dozidad/runtime/ControllerTestSupport.h"
#include "Tools/SerializedWriter/SerializedEngineObjects.h"

namespace dozidad_test
{
namespace animator_chain_tests
{
using namespace dozidad;

// Streamed keys of a line from (0, from) to (1, to).
std::string Line(float from, float to)
{
    // Both keys carry the slope of the straight line between them, so the cubic through them is
    // that line. Line(0, 2) gives slope 2 at both ends and the value 1 at 0.5 s. The keys are 1 s
    // apart, so the difference needs no division.
    const std::string slope = std::to_string(to - from);
    return R"({"keys": [[0, )" + std::to_string(from) + ", " + slope + ", " + slope + "], [1, " +
           std::to_string(to) + ", " + slope + ", " + slope + "]]}";
}

std::string Flat(float value)
{
    // A single key with zero slopes holds its value over the whole clip.
    return R"({"keys": [[0, )" + std::to_string(value) + ", 0, 0]]}";
}

// "hip/leg" from x = 0 to x = `to` over 1 s, where the scene has it (y 1, z 0); then the
// Animator curves "Lean" and "Go" at the values given, and a sprite reference curve picking
// entry 1 of the clip's reference list.
std::string LegClip(float to, float lean, float go)
{
    // The curves are matched to the bindings by order. The position binding takes the first three
    // (x, y, z), then Lean, Go and the sprite take one each, six in all. Moving a curve or a
    // binding alone would shift every one after it.
    return R"({"clip": {"streamed": [)" + Line(0.0f, to) + ", " + Flat(1.0f) + ", " + Flat(0.0f) + ", " + Flat(lean) +
           ", " + Flat(go) + ", " + Flat(1.0f) + R"(]}, "bindings": [
      {"path": "hip/leg", "attribute": "position"},
      {"path": "", "classID": 95, "attribute": "Lean"},
      {"path": "", "classID": 95, "attribute": "Go"},
      {"path": "hip", "classID": 212, "customType": 23, "attribute": "m_Sprite", "reference": true}]})";
}

// Holds each evaluation record as a raw pointer made from one counting allocator. Bind creates
// them, Step runs the two passes over them, and TearDown frees them and checks that none is left.
class AnimatorChainTest : public AnimationTests::AnimationTest
{
protected:
    void SetUp() override
    {
        AnimationTest::SetUp();
        // A fatal failure inside the helper returns only from the helper, so it is checked here
        // before the scene's objects are looked up.
        ASSERT_NO_FATAL_FAILURE(LoadMoverScene(m_Path, m_FirstID));
        m_Mover = dynamic_cast<Transform*>(Loaded(kMoverTransform));
        m_Leg = dynamic_cast<Transform*>(Loaded(kLegTransform));
        ASSERT_TRUE(m_Mover != nullptr && m_Leg != nullptr);
    }
    void TearDown() override
    {
        // The controller workspace is reached through the avatar workspace, so it is destroyed
        // first. The null check covers a test that stopped before the workspace was made.
        if (m_Workspace != nullptr)
            DestroyControllerWorkspace(m_Workspace->m_ControllerWorkspace, m_Allocator);
        DestroyControllerMemory(m_ControllerMemory, m_Allocator);
        DestroyAvatarOutput(m_Output, m_Allocator);
        DestroyAvatarWorkspace(m_Workspace, m_Allocator);
        m_Allocator.Deallocate(m_Memory);
        DestroyAvatarInput(m_Input, m_Allocator);
        animation::DestroyClipEvaluationSet(m_ClipSet, m_Allocator);
        AnimatorBoundValues::Destroy(m_Bound, m_Allocator);
        // The output's value array is not freed separately above, so a count of zero relies on
        // DestroyAvatarOutput taking it along.
        EXPECT_EQ(m_Allocator.GetLiveCount(), 0) << "every record freed";
        // The controller before the clips it follows.
        if (Object* controller = FindObjectInMap(m_ControllerID))
            DestroySingleObject(controller);
        // The records are gone by now, and the scene's objects are destroyed before their file is
        // closed.
        SceneFileDescription::DestroySceneObjects({Loaded(kMover)});
        SceneFileDescription::CloseSceneFile(m_Path);
        AnimationTest::TearDown();
    }

    Object* Loaded(LocalIdentifierInFile localID) { return SceneFileDescription::SceneObject(m_FirstID, localID); }

    AnimationClip& AnimatorClip(const char* name, const std::string& json)
    {
        AnimationClip& clip = MakeClip(name);
        SetAnimatorClip(clip, json);
        // The sprite curve's value is an index into this list: 0 gives 501 and 1 gives 502. The
        // tests compare the ids as plain numbers.
        clip.GetBindingConstant().pptrCurveMapping = {501, 502};
        return clip;
    }

    // The controller asset playing the clips by their leaves' names, awoken as a loaded asset
    // is; then the animator's bindings on "Mover" and its evaluation records.
    void Bind(const std::string& controllerJson, const std::map<std::string, AnimationClip*>& clips)
    {
        AnimatorController* controller = CreateObjectOfType<AnimatorController>();
        m_ControllerID = controller->GetInstanceID();
        std::vector<std::string> clipNames;
        std::string error;
        // Also yields the clip names used by the motions. A fatal failure here only returns from
        // Bind, so each test checks HasFailure before it goes on.
        ASSERT_TRUE(animator_data::BuildControllerConstant(controllerJson, controller->GetConstantOwner(), clipNames,
                                                           error))
            << error;
        // The clips go in by the order of the names returned, which may differ from the map's own
        // order. A name absent from the map makes at() throw.
        for (const std::string& name : clipNames)
            controller->GetClipList().emplace_back(clips.at(name));
        // The awake builds the bindings from the constant and the clip list, so both must be
        // filled before it.
        controller->AwakeFromLoad(kAwakeDefault);
        const ClipSetBindings* bindings = controller->GetAnimationSetBindings();
        ASSERT_NE(bindings, nullptr);
        const ControllerConstant& constant = *controller->GetControllerConstant();
        // The result is bound to the controller's constant and clip set, so the controller must
        // live until the records are freed, as TearDown arranges.
        m_Bound = AnimatorBoundValues::BuildForHierarchy(*bindings, *m_Mover, &m_Avatar, constant, true, m_Allocator);
        ASSERT_NE(m_Bound, nullptr);

        const ControllerBindingConstant& binding = m_Bound->m_BindingConstant;
        const animation::AnimationSet& set = *binding.m_AnimationSet;
        const ValueArrayConstant& values = *binding.m_AnimatedValues;
        m_ClipSet = animation::CreateClipEvaluationSet(set, true, m_Allocator);
        m_Input = CreateAvatarInput(&constant, m_Allocator);
        m_Memory = CreateAvatarMemory(m_Allocator);
        m_Workspace = CreateAvatarWorkspace(m_Avatar, m_Allocator);
        m_Output = CreateAvatarOutput(m_Avatar, true, m_Allocator);
        m_ControllerMemory = CreateControllerMemory(constant, m_Avatar, values, m_Allocator);
        ASSERT_TRUE(m_ClipSet != nullptr && m_Input != nullptr && m_Memory != nullptr && m_Workspace != nullptr &&
                    m_Output != nullptr && m_ControllerMemory != nullptr);
        // The output, the controller memory and the controller workspace are all laid out from the
        // same animated values, so an index means the same value in each of them.
        m_Output->m_Values = CreateValueArray(values, m_Allocator);
        // The avatar memory now refers to the controller memory, but the fixture still destroys
        // the two separately.
        m_Memory->m_ControllerMemory.Set(m_ControllerMemory);
        m_Workspace->m_ControllerWorkspace = CreateControllerWorkspace(constant, m_Avatar, set, values, m_Allocator);
        ASSERT_TRUE(m_Output->m_Values != nullptr && m_Workspace->m_ControllerWorkspace != nullptr);
        // Each Step advances 0.1 s, so five of them reach 0.5 s.
        m_Input->m_DeltaTime = 0.1f;
    }

    // The state machines must run first: they advance the states, and the layer pass then samples
    // the clips from what they left in the shared memory and workspace. The scene is untouched
    // until a test calls WriteTransformValues.
    void Step()
    {
        const ControllerBindingConstant& binding = m_Bound->m_BindingConstant;
        EvaluateStateMachines(*m_Input, *m_Memory, *m_Workspace, binding.m_Controller, binding.m_AnimationSet);
        EvaluateLayers(binding, *m_Input, *m_Output, *m_Memory, *m_Workspace, *m_ClipSet);
    }

    const ValueConstant& Parameter(const char* name) const
    {
        const ValueArrayConstant& parameters = *m_Bound->m_BindingConstant.m_Controller->m_Values;
        // Parameters are found by the hash of their name. An unknown name gives a negative index,
        // which is reported and then replaced by 0 so that the reference returned is still to an
        // existing entry. EXPECT is used because a fatal assertion cannot return from a function
        // with a result.
        const int32_t index = FindValueIndex(&parameters, StringToHash(name));
        EXPECT_GE(index, 0) << name;
        return parameters.m_ValueArray[index < 0 ? 0 : index];
    }
    float FloatParameter(const char* name) const
    {
        // The parameter's m_Index counts within the array of its own type, not within the
        // parameter list.
        return m_ControllerMemory->m_Values->m_FloatValues[Parameter(name).m_Index];
    }
    bool BoolParameter(const char* name) const
    {
        // Triggers are kept with the bools, so "Go", the third parameter of the speed controller,
        // is read from here.
        return m_ControllerMemory->m_Values->m_BoolValues[Parameter(name).m_Index];
    }

    TemporaryFolder m_Folder;
    // Built from m_Folder, which therefore has to be declared before it.
    std::string m_Path = m_Folder / "level0";
    InstanceID m_FirstID = 0;
    Transform* m_Mover = nullptr;
    Transform* m_Leg = nullptr;
    // A generic avatar without a skeleton, as an animator without an avatar has.
    AvatarConstant m_Avatar;
    CountingAllocator m_Allocator;
    InstanceID m_ControllerID = 0;
    AnimatorBoundValues* m_Bound = nullptr;
    animation::ClipEvaluationSet* m_ClipSet = nullptr;
    AvatarInput* m_Input = nullptr;
    AvatarMemory* m_Memory = nullptr;
    AvatarWorkspace* m_Workspace = nullptr;
    AvatarOutput* m_Output = nullptr;
    ControllerMemory* m_ControllerMemory = nullptr;
};

// Declares Lean but not Go, so of the clip's two Animator curves just Lean has a parameter to
// drive.
const char* const kWalkController = R"({
  "parameters": [{"name": "Lean", "type": "float"}],
  "layers": [{"name": "Base", "stateMachine": 0}],
  "stateMachines": [{"name": "Base", "defaultState": "Walk",
                     "states": [{"name": "Walk", "motion": {"clip": "walk"}}]}]})";

// Speed's default of 0.5 lies midway between the thresholds 0 and 1, so walk and run each get the
// weight 0.5 with no value set by the test.
const char* const kSpeedController = R"({
  "parameters": [{"name": "Speed", "type": "float", "default": 0.5}, {"name": "Lean", "type": "float"},
                 {"name": "Go", "type": "trigger"}],
  "layers": [{"name": "Base", "stateMachine": 0}],
  "stateMachines": [{"name": "Base", "defaultState": "Move", "states": [
    {"name": "Move", "motion": {"blend1d": {"parameter": "Speed", "children": [
      {"threshold": 0, "motion": {"clip": "walk"}}, {"threshold": 1, "motion": {"clip": "run"}}]}}}]}]})";

TEST_F(AnimatorChainTest, AWalkStateMovesTheLegThroughTheWholeChain)
{
    AnimationClip& walk = AnimatorClip("walk", LegClip(1.0f, 0.25f, 0.0f));
    Bind(kWalkController, {{"walk", &walk}});
    ASSERT_FALSE(HasFailure());
    for (int i = 0; i < 5; ++i)
        Step();
    // Up to here the result exists only in the output's values. The leg runs from x = 0 to 1 over
    // 1 s, so at 0.5 s it must stand at 0.5, with y still at its constant 1.
    WriteTransformValues(*m_Bound, *m_Output->m_Values, m_Mover);
    EXPECT_NEAR(m_Leg->GetLocalPosition().x, 0.5f, 1e-5f);
    EXPECT_NEAR(m_Leg->GetLocalPosition().y, 1.0f, 1e-5f);
    EXPECT_NEAR(FloatParameter("Lean"), 0.25f, 1e-6f) << "the Animator curve drives its parameter";
    // The sprite curve's value 1 picks the second entry of walk's reference list.
    ASSERT_EQ(m_Output->m_Values->m_IntCount, 1u);
    EXPECT_EQ(m_Output->m_Values->m_IntValues[0], 502);
}

TEST_F(AnimatorChainTest, ABlendTreeOnSpeedBlendsTheClipsAndTheirParameterCurves)
{
    AnimationClip& walk = AnimatorClip("walk", LegClip(1.0f, 0.25f, 0.0f));
    // Run differs from walk in every blended value: at 0.5 s its leg is at 1.0 instead of 0.5,
    // Lean is 0.75 instead of 0.25 and Go is 1 instead of 0. Both clips last 1 s, so the blend
    // keeps them at the same time.
    AnimationClip& run = AnimatorClip("run", LegClip(2.0f, 0.75f, 1.0f));
    Bind(kSpeedController, {{"walk", &walk}, {"run", &run}});
    ASSERT_FALSE(HasFailure());
    for (int i = 0; i < 5; ++i)
        Step();
    WriteTransformValues(*m_Bound, *m_Output->m_Values, m_Mover);
    // Speed 0.5 weighs walk (0.5) and run (1.0) halfway.
    EXPECT_NEAR(m_Leg->GetLocalPosition().x, 0.75f, 1e-5f);
    // Lean is 0.5 * 0.25 + 0.5 * 0.75 = 0.5, a value neither clip has alone.
    EXPECT_NEAR(FloatParameter("Lean"), 0.5f, 1e-6f);
    EXPECT_TRUE(BoolParameter("Go")) << "the trigger takes its curve's blended 0.5";
    EXPECT_NEAR(FloatParameter("Speed"), 0.5f, 1e-6f) << "a parameter without a curve keeps its value";
}
}
}
