// Animation events: the argument by the function's parameter, unsupported signatures, events at
// a loop's ends, a callback that reverses its state, and the animator's range firing.
#include <gtest/gtest.h>

#include <cmath>

#include "Runtime/animation/AnimationState.h"
#include "Tests/Runtime/animation/AnimationTestSupport.h"

using namespace AnimationTests;
using Calls = std::vector<std::string>;

namespace
{
// Each test fills a clip with events, starts it through PlayWithProbe, runs frames and compares
// the event log as a whole list, so a missing event, an extra one and a wrong order all fail
// alike.
class AnimationEventTest : public AnimationTest
{
protected:
    // root with a probe and an Animation playing `clip` under the name "clip".
    Animation& PlayWithProbe(AnimationClip& clip, int wrapMode)
    {
        GameObject& root = MakeHierarchy();
        // EXPECT rather than ASSERT, because gtest's fatal assertions return without a value and
        // so cannot stand in a function that returns a reference.
        EXPECT_NE(AddScript(root, ScriptClassOf<AnimationSilentProbe>()), nullptr);
        EXPECT_NE(AddScript(root, ScriptClassOf<AnimationEventProbe>()), nullptr);
        Animation& animation = AddAnimation(root);
        animation.AddClip(&clip, "clip");
        // The state can be looked up only once AddClip has made it, and its wrap mode is set
        // before Play so that the first frame already uses it.
        animation.GetState("clip")->SetWrapMode(wrapMode);
        animation.Play("clip", 0);
        return animation;
    }
};
}

TEST_F(AnimationEventTest, TheArgumentFollowsTheParameter)
{
    AnimationClip& clip = MakeLegClip("clip");
    AnimationEvent& withInt = AddEvent(clip, 0.1f, "TakeInt");
    withInt.intParameter = 7;
    AnimationEvent& withString = AddEvent(clip, 0.2f, "TakeString");
    withString.data = "hello";
    AnimationEvent& withFloat = AddEvent(clip, 0.3f, "TakeFloat");
    withFloat.floatParameter = 1.5f;
    AddEvent(clip, 0.4f, "TakeEvent");
    // An event whose function no probe has leaves no log entry and does not hold up the one after
    // it: "Hit" at 0.45 must still arrive.
    AddEvent(clip, 0.42f, "NobodyHasThis");
    AddEvent(clip, 0.45f, "Hit");
    PlayWithProbe(clip, kWrapModeOnce);
    RunFrames(0.5);
    // The floats go through std::to_string on this side too, which prints six decimals: 1.5f gives
    // "1.500000".
    EXPECT_EQ(EventLog(), (Calls{"int 7", "string hello", "float " + std::to_string(1.5f),
                                 "event clip " + std::to_string(0.4f), "Hit"}));
}

TEST_F(AnimationEventTest, ATwoParameterFunctionLogsAndTheOtherComponentsAreStillCalled)
{
    AnimationClip& clip = MakeLegClip("clip");
    AddEvent(clip, 0.1f, "TakeTwo").intParameter = 3;
    Animation& animation = PlayWithProbe(clip, kWrapModeOnce);
    // A second probe of the same class joins the one from PlayWithProbe, so the single event is
    // refused twice. The one-parameter probe comes after both.
    ASSERT_NE(AddScript(*animation.GetGameObject(), ScriptClassOf<AnimationEventProbe>()), nullptr);
    ASSERT_NE(AddScript(*animation.GetGameObject(), ScriptClassOf<AnimationOneParameterProbe>()), nullptr);
    RunFrames(0.2);
    EXPECT_EQ(EventLog(), (Calls{"one 3"})) << "the component after the refused ones is called";
    // One message for each of the two AnimationEventProbe components.
    EXPECT_EQ(CountInConsole("Failed to call AnimationEvent TakeTwo of class AnimationEventProbe.\nThe function must "
                             "have either 0 or 1 parameters and the parameter can only be: string, float, int, enum, "
                             "Object and AnimationEvent."),
              2);
}

TEST_F(AnimationEventTest, EventsAtALoopsStartAndEndFireAtEveryWrapTheEndFirst)
{
    AnimationClip& clip = MakeLegClip("clip");
    AnimationEvent& start = AddEvent(clip, 0.0f, "TakeInt");
    start.intParameter = 0;
    AnimationEvent& end = AddEvent(clip, 1.0f, "TakeInt");
    end.intParameter = 1;
    PlayWithProbe(clip, kWrapModeLoop);
    RunFrames(2.5);
    // The start fires at 0, then end and start at 1.0 and again at 2.0. The run stops at 2.5,
    // before the third end.
    EXPECT_EQ(EventLog(), (Calls{"int 0", "int 1", "int 0", "int 1", "int 0"}));
}

TEST_F(AnimationEventTest, ACallbackReversingItsStatePlaysBackWithoutFiringItAgain)
{
    AnimationClip& clip = MakeLegClip("clip");
    AddEvent(clip, 0.2f, "Hit");
    AddEvent(clip, 0.5f, "Reverse");
    Animation& animation = PlayWithProbe(clip, kWrapModeOnce);
    // The callback at 0.5 turns the speed to -1 with 0.1 s of the run left, which is played
    // backward: 0.5 - 0.1 = 0.4.
    RunFrames(0.6);
    AnimationState& state = *animation.GetState("clip");
    EXPECT_EQ(state.GetSpeed(), -1.0f);
    EXPECT_NEAR(state.GetTime(), 0.4f, 1e-4f) << "back from the event's time";
    RunFrames(0.3);
    // The last 0.3 s go from 0.4 down to 0.1 and cross "Hit" at 0.2 a second time, while "Reverse"
    // at 0.5 stays behind and is not repeated.
    EXPECT_EQ(EventLog(), (Calls{"Hit", "Reverse " + std::to_string(0.5f), "Hit"}));
}

TEST_F(AnimationEventTest, ARangeWrappedRoundTheEndFiresBothEndsButNotItsLimits)
{
    AnimationClip& clip = MakeLegClip("clip");
    for (float time : {0.05f, 0.1f, 0.9f, 0.95f})
        AddEvent(clip, time, "TakeFloat").floatParameter = time;
    Animation& animation = PlayWithProbe(clip, kWrapModeOnce);
    // Stopped, so that only the direct calls below can add to the log.
    animation.Stop();
    // A start greater than the end means the range passes the clip's end: first the events after
    // 0.9, then those before 0.1. The events exactly at 0.9 and 0.1 are left out.
    clip.FireEventsInRange(animation, 0.9f, 0.1f);
    EXPECT_EQ(EventLog(), (Calls{"float " + std::to_string(0.95f), "float " + std::to_string(0.05f)}));

    EventLog().clear();
    // Equal limits are an empty range, not a whole lap, which would have fired all four events.
    clip.FireEventsInRange(animation, 0.5f, 0.5f);
    EXPECT_TRUE(EventLog().empty());
}

TEST_F(AnimationEventTest, ASeekThatFindsNoEventAheadFiresNothingBehindTheTime)
{
    AnimationClip& clip = MakeLegClip("clip");
    AddEvent(clip, 0.2f, "TakeInt").intParameter = 2;
    AddEvent(clip, 0.8f, "TakeInt").intParameter = 8;
    Animation& animation = PlayWithProbe(clip, kWrapModeLoop);
    RunFrames(0.5);
    EXPECT_EQ(EventLog(), (Calls{"int 2"}));
    // Beyond the last event: the event at 0.8, now behind the time, must not fire.
    animation.GetState("clip")->SetTime(0.9f);
    // One frame from 0.9 to about 0.95 stays within the lap, so no wrap can fire anything.
    RunFrames(0.05, 0.05);
    EXPECT_EQ(EventLog(), (Calls{"int 2"}));
    // The next lap fires from its start again.
    RunFrames(0.3);
    // The time is now about 1.25, or 0.25 into the second lap: past the event at 0.2 and short of
    // the one at 0.8.
    EXPECT_EQ(EventLog(), (Calls{"int 2", "int 2"}));
}

TEST_F(AnimationEventTest, PingPongFiresEachTurningPointOnceAndSurvivesATimeFarPastTheClip)
{
    AnimationClip& clip = MakeLegClip("clip");
    for (float time : {0.0f, 0.5f, 1.0f})
        AddEvent(clip, time, "TakeFloat").floatParameter = time;
    Animation& animation = PlayWithProbe(clip, kWrapModePingPong);
    RunFrames(2.3);
    const std::string start = "float " + std::to_string(0.0f);
    const std::string middle = "float " + std::to_string(0.5f);
    const std::string end = "float " + std::to_string(1.0f);
    // Forward through 0, 0.5 and 1, back through 0.5 at 1.5 s and 0 at 2 s. The run ends at 2.3 s,
    // before the middle comes round again.
    EXPECT_EQ(EventLog(), (Calls{start, middle, end, middle, start}));

    // Its lap lies past every integer type: the lap's parity must still be taken soundly.
    EventLog().clear();
    AnimationState& state = *animation.GetState("clip");
    state.SetTime(1e30f);
    RunFrames(0.2);
    EXPECT_TRUE(std::isfinite(state.GetWrappedTime()));
    // The mark and cursor are set by hand, so that SetSpeed has to work out the direction from the
    // lap alone. Floats of this size are multiples of a large power of two, hence the even lap and
    // the step from 0 to 1.
    state.m_EventMark = AnimationState::EventMark::PausedOnEvent;
    state.m_EventCursor = 0;
    state.SetSpeed(1.0f);
    EXPECT_EQ(state.m_EventCursor, 1) << "a lap this far is even: the cursor moves forward";
}
