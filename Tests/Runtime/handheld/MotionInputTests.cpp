// The acceleration buffer: time deltas, the per-frame emptying and the current sample, also with
// samples arriving on another thread.
#include <gtest/gtest.h>

#include <thread>

#include "Runtime/handheld/MotionInput.h"
#include "Runtime/handheld/TouchInput.h"

TEST(AccelerationInput, FirstSampleHasNoDeltaAndLaterOnesTheGapEvenAcrossFrames)
{
    AccelerationInput input;
    // The third sample belongs to frame 1, so it empties the buffer of frame 0 and stands alone.
    // Its delta is still taken from the sample before: 10.75 - 10.25 = 0.5.
    input.Add(Vector3f(1, 0, 0), 10.0, 0);
    input.Add(Vector3f(2, 0, 0), 10.25, 0);
    input.Add(Vector3f(3, 0, 0), 10.75, 1);
    EXPECT_EQ(input.GetEventCount(), 1u);
    EXPECT_FLOAT_EQ(input.GetEvent(0).deltaTime, 0.5f);
    input.Clear();
    EXPECT_EQ(input.GetCurrent(), Vector3f(0, 0, 0));
    // Clearing keeps the last sample time.
    input.Add(Vector3f(4, 0, 0), 11.0, 1);
    EXPECT_FLOAT_EQ(input.GetEvent(0).deltaTime, 0.25f);

    AccelerationInput fresh;
    fresh.Add(Vector3f(1, 0, 0), 10.0, 0);
    EXPECT_EQ(fresh.GetEvent(0).deltaTime, 0.0f);
    // An index past the last event answers with a zero sample.
    EXPECT_EQ(fresh.GetEvent(5).acceleration, Vector3f(0, 0, 0));
}

TEST(AccelerationInput, ThreeSamplesThenANewFrameKeepThreeThenOne)
{
    AccelerationInput input;
    uint32_t frame = 7;
    std::thread sensorQueue([&] {
        for (int i = 1; i <= 3; ++i)
            input.Add(Vector3f(static_cast<float>(i), 0, 0), 1.0 + i, frame);
    });
    // The thread reads frame through a reference, so it has to be joined before ++frame below and
    // before the buffer is checked.
    sensorQueue.join();
    EXPECT_EQ(input.GetEventCount(), 3u);
    EXPECT_EQ(input.GetCurrent(), Vector3f(3, 0, 0));
    ++frame;
    input.Add(Vector3f(0, 1, 0), 5.0, frame);
    EXPECT_EQ(input.GetEventCount(), 1u);
    EXPECT_EQ(input.GetCurrent(), Vector3f(0, 1, 0));
}

TEST(AccelerationInput, ProcessBufferFollowsTheTouchFrameCounter)
{
    InitInput();
    AddAcceleration(Vector3f(1, 0, 0), 1.0);
    AddAcceleration(Vector3f(2, 0, 0), 2.0);
    EXPECT_EQ(GetAccelerationInput().GetEventCount(), 2u);
    // The free functions stamp samples with the touch frame counter, which this call advances. The
    // next sample therefore replaces the two earlier ones.
    UpdateInputFrame();
    AddAcceleration(Vector3f(3, 0, 0), 3.0);
    EXPECT_EQ(GetAccelerationInput().GetEventCount(), 1u);
    EXPECT_EQ(GetAcceleration(), Vector3f(3, 0, 0));
    // This buffer and the touches outlive the test, so they are emptied for the tests that follow.
    ClearAccelerationEvents();
    ResetTouches();
}
