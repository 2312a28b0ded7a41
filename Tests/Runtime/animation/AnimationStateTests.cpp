// Animation states on their own: wrapping per mode, stopping, fades and speed changes.
#include <gtest/gtest.h>

#include <limits>

#include "Runtime/animation/AnimationState.h"
#include "Tests/Runtime/animation/AnimationTestSupport.h"

using namespace AnimationTests;

// Runs each case on one shared state: cases without an advance check only how SetTime's value is
// wrapped, the others also how an update carries the time over the end.
TEST_F(AnimationTest, StatesWrapTheirTimeByTheirMode)
{
    Animation& animation = AddAnimation(MakeHierarchy());
    animation.AddClip(&MakeLegClip("clip"), "clip");
    AnimationState& state = *animation.GetState("clip");
    struct Case
    {
        int wrapMode;
        float setTime;
        float advance;
        // Expected time within the clip, compared only for cases that do not stop.
        float wrapped;
        bool stops;
    };
    // The clip lasts 1 s. Loop: 0.9 + 0.3 = 1.2 wraps to 0.2, and exactly 1.0 already counts as 0.
    // Ping-pong: 1.25 lies on the way back, so 2 - 1.25 = 0.75, while 2.25 is forward again at
    // 0.25. ClampForever and Once both reach 1.4, but only Once stops.
    const Case cases[] = {
        {kWrapModeLoop, 0.9f, 0.3f, 0.2f, false},
        {kWrapModeLoop, 1.0f, 0.0f, 0.0f, false},
        {kWrapModeLoop, 3.25f, 0.0f, 0.25f, false},
        {kWrapModePingPong, 1.25f, 0.0f, 0.75f, false},
        {kWrapModePingPong, 2.25f, 0.0f, 0.25f, false},
        {kWrapModeClampForever, 0.9f, 0.5f, 1.0f, false},
        {kWrapModeOnce, 0.9f, 0.5f, 1.0f, true},
    };
    for (const Case& c : cases)
    {
        state.SetWrapMode(c.wrapMode);
        animation.Play("clip", 0);
        state.SetTime(c.setTime);
        bool stopped = false;
        if (c.advance > 0.0f)
        {
            const double now = Now();
            // The first update only gives the state a time to count from; the second then advances
            // it by exactly c.advance.
            state.UpdateAnimation(now, animation);
            stopped = state.UpdateAnimation(now + c.advance, animation);
        }
        // Stopping puts the state back at its start, so its wrapped time says nothing about the
        // clamping.
        if (!c.stops)
        {
            EXPECT_NEAR(state.GetWrappedTime(), c.wrapped, 1e-5f) << c.wrapMode << " " << c.setTime;
        }
        EXPECT_EQ(stopped, c.stops) << c.wrapMode;
        // Stopped between cases so that the next Play begins afresh on the shared state.
        animation.Stop();
    }
}

TEST_F(AnimationTest, AOnceStatePlayedBackwardStopsAtTheStart)
{
    Animation& animation = AddAnimation(MakeHierarchy());
    animation.AddClip(&MakeLegClip("clip"), "clip");
    AnimationState& state = *animation.GetState("clip");
    state.SetWrapMode(kWrapModeOnce);
    animation.Play("clip", 0);
    state.SetTime(0.5f);
    state.SetSpeed(-1.0f);
    const double now = Now();
    state.UpdateAnimation(now, animation);
    // Both updates are measured from `now`: 0.5 - 0.3 = 0.2 is still inside the clip, 0.5 - 0.6 =
    // -0.1 lies before its start and ends the Once state.
    EXPECT_FALSE(state.UpdateAnimation(now + 0.3, animation));
    EXPECT_TRUE(state.UpdateAnimation(now + 0.6, animation));
    EXPECT_FALSE(state.GetEnabled());
}

// The auto fade-out looks at the time and the wrap mode only: a state disabled while it
// plays (an event callback may do so) still fades out and stops once it passes its end.
TEST_F(AnimationTest, TheAutoFadeOutStopsAStatePastItsEndAlsoWhenDisabled)
{
    Animation& animation = AddAnimation(MakeHierarchy());
    animation.AddClip(&MakeLegClip("clip"), "clip");
    AnimationState& state = *animation.GetState("clip");
    state.SetWrapMode(kWrapModeOnce);
    animation.Play("clip", 0);
    state.SetTime(0.9f);
    const double now = Now();
    state.UpdateAnimation(now, animation);
    // Disabled only after the first update, so the state has a time to count from and counts as
    // having played.
    state.SetEnabled(false);
    // 0.9 + 0.5 = 1.4 is past the 1 s end, so the update reports a stop although the state is no
    // longer enabled.
    EXPECT_TRUE(state.UpdateAnimation(now + 0.5, animation));
    EXPECT_FLOAT_EQ(state.GetWeight(), 0.0f);
    EXPECT_EQ(state.GetTime(), 0.0f) << "stopped: back at the start";
}

TEST_F(AnimationTest, FadesReachTheirTargetAndTheFasterOfTwoSpeedsStays)
{
    Animation& animation = AddAnimation(MakeHierarchy());
    animation.AddClip(&MakeLegClip("clip"), "clip");
    AnimationState& state = *animation.GetState("clip");
    state.SetWrapMode(kWrapModeLoop);
    // Enabled directly rather than through Play, so the weight is moved by the fades below and
    // nothing else.
    state.SetEnabled(true);
    const double now = Now();
    state.UpdateAnimation(now, animation);
    // The first argument says whether the state stops when the fade is done; here it stays enabled
    // at weight 1.
    state.FadeTo(false, 1.0f, 0.0f);
    state.UpdateAnimation(now + 0.01, animation);
    EXPECT_FLOAT_EQ(state.GetWeight(), 1.0f) << "a zero-length fade completes in the next update";

    // The first fade runs at 1 / 0.1 = 10 a second, the second asks for only 1 a second. Over the
    // next 0.05 s the weight falls to 1 - 0.05 * 10 = 0.5; at the slower speed it would still be
    // 0.95.
    state.FadeTo(true, 0.0f, 0.1f);
    state.FadeTo(true, 0.0f, 1.0f);
    state.UpdateAnimation(now + 0.06, animation);
    EXPECT_NEAR(state.GetWeight(), 0.5f, 1e-4f) << "the second, slower fade kept the first's speed";
    EXPECT_TRUE(state.UpdateAnimation(now + 0.2, animation)) << "the fade stops the state at its end";
    EXPECT_FALSE(state.GetEnabled());
}

TEST_F(AnimationTest, SpeedChangesReseekTheEventsOnlyWhenTheSignChanges)
{
    Animation& animation = AddAnimation(MakeHierarchy());
    animation.AddClip(&MakeLegClip("clip"), "clip");
    AnimationState& state = *animation.GetState("clip");
    // Set by hand so that any change made by SetSpeed shows. Going faster in the same direction
    // leaves the next event the same, but a reversal puts it on the other side of the time, so it
    // has to be sought again.
    state.m_EventMark = AnimationState::EventMark::Valid;
    state.SetSpeed(2.0f);
    EXPECT_EQ(state.m_EventMark, AnimationState::EventMark::Valid);
    state.SetSpeed(-1.0f);
    EXPECT_EQ(state.m_EventMark, AnimationState::EventMark::Reseek);
}

// A NaN or infinite value from a script (a time, a speed, a weight or a fade's target) would
// poison the wrapped time, the event seek and the sampled transforms for good: the state keeps
// what it had.
TEST_F(AnimationTest, NonFiniteTimesSpeedsAndWeightsLeaveTheStateAsItWas)
{
    Animation& animation = AddAnimation(MakeHierarchy());
    animation.AddClip(&MakeLegClip("clip"), "clip");
    AnimationState& state = *animation.GetState("clip");
    state.SetWrapMode(kWrapModeLoop);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float infinity = std::numeric_limits<float>::infinity();
    for (const float bad : {nan, infinity, -infinity})
    {
        // Good values are set again for each bad one, so a value that slips through shows up in
        // its own round.
        state.SetTime(0.25f);
        state.SetSpeed(2.0f);
        state.SetWeight(0.5f);
        state.SetTime(bad);
        state.SetNormalizedTime(bad);
        state.SetSpeed(bad);
        state.SetNormalizedSpeed(bad);
        state.SetWeight(bad);
        state.FadeTo(false, bad, 0.5f);
        // A bad target refuses the whole fade, so no fade is left running that could move the
        // weight later.
        EXPECT_FALSE(state.IsFading()) << bad;
        // Exact comparison works because 0.25, 2 and 0.5 have exact binary forms and no update
        // runs in between.
        EXPECT_EQ(state.GetTimeDouble(), 0.25) << bad;
        EXPECT_EQ(state.GetWrappedTime(), 0.25f) << bad;
        EXPECT_EQ(state.GetSpeed(), 2.0f) << bad;
        EXPECT_EQ(state.GetEffectiveSpeed(), 2.0f) << bad;
        EXPECT_EQ(state.GetWeight(), 0.5f) << bad;
    }
}

// A clip whose only key is at 0 gives a state of length 0: its normalised time and speed read
// 0 rather than a division by zero.
TEST_F(AnimationTest, AStateOfZeroLengthReadsZeroNormalisedTimeAndSpeed)
{
    Animation& animation = AddAnimation(MakeHierarchy());
    AnimationClip& still = MakeClip("still");
    // An event at 0 is all that is added to the clip here, which leaves its length at 0.
    AddEvent(still, 0.0f, "Step");
    animation.AddClip(&still, "still");
    AnimationState& state = *animation.GetState("still");
    ASSERT_EQ(state.GetLength(), 0.0f);
    for (const float time : {0.0f, 0.5f})
    {
        state.SetTime(time);
        EXPECT_EQ(state.GetNormalizedTime(), 0.0f) << time;
        EXPECT_EQ(state.GetNormalizedSpeed(), 0.0f) << time;
    }
    // The loop left the time at 0.5, so reading 0 afterwards shows that the setter did write 0.5 *
    // 0 = 0.
    state.SetNormalizedTime(0.5f);
    EXPECT_EQ(state.GetTime(), 0.0f);
}

TEST_F(AnimationTest, MixingTransformsAdmitTheirTransformAndRecursiveOnesItsDescendants)
{
    GameObject& root = MakeHierarchy();
    Animation& animation = AddAnimation(root);
    animation.AddClip(&MakeLegClip("clip"), "clip");
    AnimationState& state = *animation.GetState("clip");
    Transform& top = *root.QueryComponent<Transform>();
    // Clears the marks left by adding the clip, so the exact comparison of the mask further down
    // sees only the mixing changes.
    state.TakeDirtyMask();
    EXPECT_TRUE(state.ShouldMixTransform(top)) << "an empty set admits every transform";

    state.AddMixingTransform(Leg(), false);
    EXPECT_TRUE(state.ShouldMixTransform(Leg()));
    EXPECT_FALSE(state.ShouldMixTransform(Hip()));
    state.AddMixingTransform(Leg(), true);
    state.AddMixingTransform(Hip(), false);
    state.RemoveMixingTransform(Hip());
    EXPECT_FALSE(state.ShouldMixTransform(Hip())) << "the leg's entry kept its first, non-recursive flag";

    // A recursive entry reaches downwards only: the hip admits itself and the leg beneath it, but
    // not the root above.
    state.AddMixingTransform(Hip(), true);
    EXPECT_TRUE(state.ShouldMixTransform(Hip()));
    EXPECT_TRUE(state.ShouldMixTransform(Leg()));
    EXPECT_FALSE(state.ShouldMixTransform(top));
    EXPECT_EQ(state.TakeDirtyMask(), kAnimationRebuildBindings);

    // The root was never added, so this removal finds nothing. It logs one message with the
    // transform's name, and the mask was emptied just before, so the mark comes from this call.
    state.RemoveMixingTransform(top);
    EXPECT_EQ(state.TakeDirtyMask(), kAnimationRebuildBindings) << "a failed removal still marks the bindings";
    EXPECT_EQ(CountInConsole(std::string("RemoveMixingTransform couldn't find transform '") + top.GetName() +
                             "' in a list of mixing transforms. You can only remove transforms that have been "
                             "added through AddMixingTransform"),
              1);
}

// A cross-fade's length reaches the fade-out as it is: a NaN or infinite one must still let a
// Once state play to its end and stop there.
TEST_F(AnimationTest, ANonFiniteFadeOutLengthStopsAOnceStateAtItsEnd)
{
    Animation& animation = AddAnimation(MakeHierarchy());
    animation.AddClip(&MakeLegClip("clip"), "clip");
    AnimationState& state = *animation.GetState("clip");
    state.SetWrapMode(kWrapModeOnce);
    for (const float length : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()})
    {
        animation.Play("clip", 0);
        // Set after Play, directly on the state. A NaN makes every comparison false and an
        // infinite length would put the start of the fade before the clip itself, so neither may
        // decide when the state stops.
        state.SetFadeOutLength(length);
        const double now = Now();
        state.UpdateAnimation(now, animation);
        // At 0.5 the state must still be playing; at 1.1 it has passed its 1 s end and must stop.
        EXPECT_FALSE(state.UpdateAnimation(now + 0.5, animation)) << length;
        EXPECT_TRUE(state.UpdateAnimation(now + 1.1, animation)) << length;
        animation.Stop();
    }
}
