// Characters for the run-time tests: a game object with a skinned mesh renderer, a legacy
// animation and the character component, its bones, quads, materials, run-time clips (each with
// an engine clip timed in frames) and trigger frames, all made in memory before the object is
// activated (so the component wakes on the finished data). The default hierarchy is Root with
// A (and C under A) and B, so node order Root, A, C, B differs from data order Root, A, B, C.
#pragma once

#include <string>
#include <vector>

#include "Kits/BoneAnimation/BoneAnimation.h"
#include "Runtime/core/delayedcalls/DelayedCallManager.h"
#include "Runtime/core/time/TimeManager.h"
#include "Tests/Kits/BoneAnimation/BoneAnimationTestSupport.h"
#include "Runtime/core/objects/ManagerContext.h"
#include "Runtime/core/objects/ObjectMap.h"
#include "Runtime/core/time/TimeSinceStartup.h"

class Animation;
class AnimationClip;

namespace BoneAnimationTests
{
struct BoneSpec
{
    const char* name;
    int32_t dataIndex;
    int32_t parentNode; // -1: the character's own transform
    int32_t materialIndex;
    int32_t depth;
    bool visible;
};

struct ClipSpec
{
    const char* name;
    float fps;
    int32_t layer;
    float lengthInFrames;
};

struct CharacterSpec
{
    std::vector<BoneSpec> bones;
    int32_t materialCount = 1;
    std::vector<ClipSpec> clips;
};

inline ::Mesh& EngineMesh(RevazErevav::Mesh* mesh)
{
    return *static_cast<::Mesh*>(mesh->m_DarevRuntimeReferenceData.cachedPtr);
}

// Root 0, A 1, C 3 under A, B 2: node and data indices differ for C and B.
CharacterSpec RootACBSpec();

// The engine's clock, moved by hand while it lives.
class CharacterClock
{
public:
    CharacterClock()
    {
        sNow = 100.0;
        SetTimeSinceStartupFunction([] { return sNow; });
    }
    ~CharacterClock() { SetTimeSinceStartupFunction(nullptr); }
    CharacterClock(const CharacterClock&) = delete;
    CharacterClock& operator=(const CharacterClock&) = delete;

    void Advance(double seconds) { sNow += seconds; }

private:
    static inline double sNow = 0.0;
};

// A fresh manager in its context slot for one test, the previous one put back.
template <class T>
class CharacterManager
{
public:
    explicit CharacterManager(int slot) : m_Slot(slot), m_Previous(GetManagerFromContext(slot))
    {
        m_Manager = CreateObjectOfType<T>(kMemManager);
        SetManagerInContext(slot, m_Manager);
    }
    ~CharacterManager()
    {
        DestroySingleObject(m_Manager);
        SetManagerInContext(m_Slot, m_Previous);
    }
    CharacterManager(const CharacterManager&) = delete;
    CharacterManager& operator=(const CharacterManager&) = delete;

    T* operator->() const { return m_Manager; }

private:
    int m_Slot;
    Object* m_Previous;
    T* m_Manager;
};

class CharacterTest : public BoneAnimationTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Everything but activation; Activate() wakes the component.
    ZiruvoZedez::BoneAnimation* BuildCharacter(const CharacterSpec& spec);
    void Activate();
    ZiruvoZedez::BoneAnimation* MakeCharacter(const CharacterSpec& spec)
    {
        BuildCharacter(spec);
        Activate();
        return m_Character;
    }

    // A trigger frame of clip and frame, with an engine event firing it at that frame.
    ZiruvoZedez::TriggerFrame* AddTriggerFrame(int32_t clipIndex, int32_t frame);
    // Advances the engine animation by seconds, in steps.
    void AdvanceAnimation(double seconds, double step = 1.0 / 60.0);

    ::Animation& EngineAnimation();
    RevazErevav::Material* MaterialAt(int32_t index) { return m_Materials[index]; }
    // A material outside the character's, destroyed at tear-down.
    RevazErevav::Material* NewMaterial(const char* name);
    RevazErevav::GameObject* CharacterObject() { return m_Object; }

    ZiruvoZedez::BoneAnimation* m_Character = nullptr;
    RevazErevav::Animation* m_Animation = nullptr;
    std::vector<::AnimationClip*> m_EngineClips;
    double m_AnimationTime = 0.0;
    // Fresh time and delayed-call managers (script components need both), a clock moved by hand.
    CharacterClock m_Clock;
    CharacterManager<TimeManager> m_Time{kTimeManagerSlot};
    CharacterManager<DelayedCallManager> m_Calls{kDelayedCallManagerSlot};

private:
    RevazErevav::GameObject* m_Object = nullptr;
    std::vector<RevazErevav::Material*, traceable_allocator<RevazErevav::Material*>> m_Materials;
    std::vector<RevazErevav::Object*, traceable_allocator<RevazErevav::Object*>> m_Made;
};
}
