/*
 * Supplies the fixture the legacy animation tests run on, and the script probes whose methods are
 * called by the events on clips. Each probe method appends a line to one shared log, which SetUp
 * empties, so a test checks which calls arrived, and in what order, by comparing strings. A test
 * builds a hierarchy, adds an Animation and clips, then steps a manual clock ahead of each player
 * loop pass. The macros at the end make the probes' methods and fields known to scripting.
 */
#include "Tests/Runtime/animation/AnimationTestSupport.h"

#include "Runtime/animation/AnimationEvents.h"
#include "Runtime/animation/AnimationState.h"
#include "Runtime/core/delayedcalls/DestroyObjectDelayed.h"
#include "Runtime/core/gameobjects/AddComponent.h"
#include "Runtime/core/objects/ObjectMap.h"
#include "Runtime/core/transform/Transform.h"
#include "Runtime/gfxdevice/GfxDevice.h"

namespace AnimationTests
{
std::vector<std::string>& EventLog()
{
    static std::vector<std::string> log;
    return log;
}

namespace
{
::ScriptBehaviour& EngineOf(RevazErevav::ScriptBehaviour& probe)
{
    // The script object keeps the address of its engine counterpart in cachedPtr; probes go
    // through it to reach their game object.
    return *static_cast<::ScriptBehaviour*>(probe.m_DarevRuntimeReferenceData.cachedPtr);
}

const ::AnimationEvent& Bound(RevazErevav::AnimationEvent* event)
{
    const ::AnimationEvent* bound = GetBoundAnimationEvent(event);
    EXPECT_NE(bound, nullptr);
    return *bound;
}
}

void AnimationEventProbe::Hit()
{
    EventLog().push_back("Hit");
}

void AnimationEventProbe::TakeInt(int32_t value)
{
    EventLog().push_back("int " + std::to_string(value));
}

void AnimationEventProbe::TakeString(ScriptString* text)
{
    EventLog().push_back("string " + ScriptRuntime::StringToUTF8(text));
}

void AnimationEventProbe::TakeFloat(float value)
{
    // std::to_string prints six decimals, so 1.5f is logged as "float 1.500000"; event times take
    // the same form.
    EventLog().push_back("float " + std::to_string(value));
}

void AnimationEventProbe::TakeEvent(RevazErevav::AnimationEvent* event)
{
    const ::AnimationEvent& bound = Bound(event);
    // With no firing state and a time of 0.5 the entry reads "event none 0.500000".
    EventLog().push_back("event " + (bound.state != nullptr ? bound.state->GetName() : std::string("none")) + " " +
                         std::to_string(bound.time));
}

void AnimationEventProbe::TakeTwo(int32_t, int32_t)
{
    EventLog().push_back("two");
}

void AnimationEventProbe::Reverse(RevazErevav::AnimationEvent* event)
{
    const ::AnimationEvent& bound = Bound(event);
    EventLog().push_back("Reverse " + std::to_string(bound.time));
    bound.state->SetSpeed(-1.0f);
}

void AnimationEventProbe::DestroyAnimation()
{
    EventLog().push_back("DestroyAnimation");
    GameObject* gameObject = EngineOf(*this).GetGameObject();
    DestroyObjectDelayed(gameObject->QueryComponentDerivedFrom(::Animation::kClassID), 0.0f);
}

void AnimationEventProbe::RemoveOwnClip(RevazErevav::AnimationEvent* event)
{
    const ::AnimationEvent& bound = Bound(event);
    EventLog().push_back("RemoveOwnClip");
    GameObject* gameObject = EngineOf(*this).GetGameObject();
    auto* animation = static_cast<::Animation*>(gameObject->QueryComponentDerivedFrom(::Animation::kClassID));
    // The clip is removed while its own event is being delivered. As in Reverse, the event must
    // have a firing state.
    animation->RemoveClip(bound.state->GetClip());
}

void AnimationOneParameterProbe::TakeTwo(int32_t value)
{
    EventLog().push_back("one " + std::to_string(value));
}

AnimationCurve<float> MakeCurve(std::initializer_list<std::pair<float, float>> keys)
{
    AnimationCurve<float> curve;
    for (const auto& [time, value] : keys)
        curve.AddKey(Keyframe<float>(time, value));
    return curve;
}

void AnimationTest::SetUp()
{
    ScriptBehaviourTest::SetUp();
    EventLog().clear();
    // Kept for TearDown: m_Device is a member of the fixture and must not stay installed after it
    // is gone.
    m_PreviousDevice = GetGfxDevicePointer();
    SetGfxDevice(&m_Device);
    // From this frame on the frame time follows the clock exactly.
    RunFrames(0.1);
}

void AnimationTest::TearDown()
{
    // The base is torn down while the recording device is still installed; the previous one
    // returns after that.
    ScriptBehaviourTest::TearDown();
    SetGfxDevice(m_PreviousDevice);
}

GameObject& AnimationTest::MakeHierarchy()
{
    GameObject& root = MakeGameObject("root");
    GameObject& hip = MakeGameObject("hip");
    GameObject& leg = MakeGameObject("leg");
    // Hip() and Leg() dereference these two, so a test has to call this function before it uses
    // either.
    m_Hip = static_cast<Transform*>(hip.GetTransformComponent());
    m_Leg = static_cast<Transform*>(leg.GetTransformComponent());
    m_Hip->SetParent(static_cast<Transform*>(root.GetTransformComponent()));
    m_Leg->SetParent(m_Hip);
    m_Root = &root;
    return root;
}

Animation& AnimationTest::AddAnimation(GameObject& gameObject)
{
    std::string error;
    Component* component = AddComponent(gameObject, ::Animation::kClassID, nullptr, &error);
    EXPECT_EQ(error, "");
    return *static_cast<Animation*>(component);
}

AnimationClip& AnimationTest::MakeClip(const char* name)
{
    AnimationClip* clip = CreateObjectOfType<AnimationClip>();
    clip->SetName(name);
    m_Made.push_back(clip->GetInstanceID());
    return *clip;
}

AnimationClip& AnimationTest::MakeLegClip(const char* name, const char* path, float endValue)
{
    AnimationClip& clip = MakeClip(name);
    const AnimationCurve<float> curve = MakeCurve({{0.0f, 0.0f}, {1.0f, endValue}});
    clip.SetCurve(path, 4, 0, "localPosition.x", &curve);
    return clip;
}

AnimationEvent& AnimationTest::AddEvent(AnimationClip& clip, float time, const char* function)
{
    AnimationEvent event;
    event.time = time;
    event.functionName = function;
    clip.AddEvent(event);
    clip.MarkChanged(false);
    // Refers to the last event in the clip's own list, not to the local one, so a test can go on
    // to fill in its parameters.
    return clip.GetEvents().back();
}

void AnimationTest::RunFrames(double seconds, double step)
{
    // Adding 0.5 rounds to the nearest count: 0.3 / 0.1 comes out just below 3 in doubles, and
    // plain truncation would run two frames instead of three.
    const int frames = static_cast<int>(seconds / step + 0.5);
    for (int i = 0; i < frames; ++i)
    {
        // Advanced before the loop runs, so the frame already sees the new time.
        m_Clock.Advance(step);
        ASSERT_TRUE(PlayerLoop());
    }
}

double AnimationTest::Now() const
{
    return m_Time->GetCurTime();
}
}

using namespace AnimationTests;

SCRIPT_MEMBERS(AnimationEventProbe)
{
    SCRIPT_METHOD(Hit);
    SCRIPT_METHOD(TakeInt);
    SCRIPT_METHOD(TakeString);
    SCRIPT_METHOD(TakeFloat);
    SCRIPT_METHOD(TakeEvent);
    SCRIPT_METHOD(TakeTwo);
    SCRIPT_METHOD(Reverse);
    SCRIPT_METHOD(DestroyAnimation);
    SCRIPT_METHOD(RemoveOwnClip);
}

SCRIPT_MEMBERS(AnimationSilentProbe) {}

SCRIPT_MEMBERS(AnimationOneParameterProbe)
{
    SCRIPT_METHOD(TakeTwo);
}

SCRIPT_MEMBERS(AnimatedFieldProbe)
{
    SCRIPT_FIELD(glow);
    SCRIPT_FIELD(count);
}
