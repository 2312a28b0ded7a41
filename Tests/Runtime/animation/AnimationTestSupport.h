// The fixture of the legacy animation tests: scripting started, a manual clock, frames through
// the player loop (animation hook installed, a recording device), a root/hip/leg hierarchy, clips
// made with SetCurve, and a script probe whose methods animation events call.
#pragma once

#include <string>
#include <vector>

#include "Runtime/animation/Animation.h"
#include "Runtime/animation/AnimationClip.h"
#include "Runtime/player/PlayerLoop.h"
#include "ScriptEngine/AnimationTypes.h"
#include "Tests/Runtime/scripting/ScriptBehaviourTestClasses.h"
#include "Tests/Support/RecordingGfxDevice.h"

namespace AnimationTests
{
// What the probes' event functions were called with, in order.
std::vector<std::string>& EventLog();

class AnimationEventProbe : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(AnimationEventProbe, RevazErevav::ScriptBehaviour, kGameAssemblyName, "AnimationTests",
                 "AnimationEventProbe")
public:
    void Hit();
    void TakeInt(int32_t value);
    void TakeString(ScriptString* text);
    void TakeFloat(float value);
    // Logs the firing state's name and the event's time, read through the bound event.
    void TakeEvent(RevazErevav::AnimationEvent* event);
    void TakeTwo(int32_t a, int32_t b);
    // Sets the firing state's speed to -1.
    void Reverse(RevazErevav::AnimationEvent* event);
    // Destroys (delayed) the Animation component of its game object.
    void DestroyAnimation();
    // Removes the firing state's clip from its component.
    void RemoveOwnClip(RevazErevav::AnimationEvent* event);
};

// Serialized fields a clip can animate: a float binds, an int does not.
class AnimatedFieldProbe : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(AnimatedFieldProbe, RevazErevav::ScriptBehaviour, kGameAssemblyName, "AnimationTests",
                 "AnimatedFieldProbe")
public:
    float glow;
    int32_t count;
};

// Has a one-parameter TakeTwo, so it is called where the probe's two-parameter one is refused.
class AnimationOneParameterProbe : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(AnimationOneParameterProbe, RevazErevav::ScriptBehaviour, kGameAssemblyName, "AnimationTests",
                 "AnimationOneParameterProbe")
public:
    void TakeTwo(int32_t value);
};

// A plain script component without event functions.
class AnimationSilentProbe : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(AnimationSilentProbe, RevazErevav::ScriptBehaviour, kGameAssemblyName, "AnimationTests",
                 "AnimationSilentProbe")
};

// Keys (time, value) with zero slopes.
AnimationCurve<float> MakeCurve(std::initializer_list<std::pair<float, float>> keys);

class AnimationTest : public BehaviourTests::ScriptBehaviourTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    // root with child hip with child leg; returns root.
    GameObject& MakeHierarchy();
    Animation& AddAnimation(GameObject& gameObject);
    // A legacy clip, recorded for clean-up.
    AnimationClip& MakeClip(const char* name);
    // "localPosition.x" of class 4 at path, keys (0, 0) and (1, 10).
    AnimationClip& MakeLegClip(const char* name, const char* path = "hip/leg", float endValue = 10.0f);
    AnimationEvent& AddEvent(AnimationClip& clip, float time, const char* function);
    // Frames of `step` seconds through the player loop until `seconds` have passed.
    void RunFrames(double seconds, double step = 0.1);
    double Now() const;
    Transform& Leg() { return *m_Leg; }
    Transform& Hip() { return *m_Hip; }

    RecordingGfxDevice m_Device;
    GameObject* m_Root = nullptr;
    Transform* m_Hip = nullptr;
    Transform* m_Leg = nullptr;

private:
    GfxDevice* m_PreviousDevice = nullptr;
};
}
