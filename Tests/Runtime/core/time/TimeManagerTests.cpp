/*
 * Checks how TimeManager turns clock readings into game, unscaled and fixed time. The fixture
 * installs a hand-moved clock and a fresh manager, so time passes only through Advance, and Update
 * takes it up as one frame. After a reset or level load the first clocked frame adds nothing and
 * the second adds a nominal step, so many tests run both before measuring. StepFixedTime then
 * walks the fixed steps up to the frame time. The loading tests fill the stored fields from bytes
 * and check what awake makes of them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "Runtime/core/time/TimeManager.h"
#include "Tests/Runtime/core/time/ServicesTestSupport.h"
#include "Tests/Runtime/serialize/SerializeTestUtilities.h"
#include "Tests/Support/ConsoleCapture.h"

namespace
{
class TimeManagerTest : public testing::Test
{
protected:
    // Declared before the manager, so the clock is in place when the manager is built and is
    // removed only after the manager is gone. The manager's zero is then the clock's start, 100.0.
    ManualClock m_Clock;
    ScopedManager<TimeManager> m_Time{kTimeManagerSlot};

    // Runs the two frames after a reset (no advance, then the nominal 0.02 x scale).
    void SkipStartFrames()
    {
        m_Time->Update();
        m_Time->Update();
    }
};
}

TEST_F(TimeManagerTest, DefaultsAndSlot)
{
    EXPECT_EQ(GetTimeManagerPointer(), m_Time.Get());
    EXPECT_STREQ(m_Time->GetName(), "TimeManager");
    EXPECT_FLOAT_EQ(m_Time->GetFixedDeltaTime(), 0.02f);
    EXPECT_EQ(m_Time->GetMaximumDeltaTime(), 0.33333334f);
    EXPECT_EQ(m_Time->GetTimeScale(), 1.0f);
    EXPECT_EQ(m_Time->GetCurTime(), 0.0);
    // The player is always in play mode: a nominal first delta.
    EXPECT_FLOAT_EQ(m_Time->GetDeltaTime(), 0.02f);
    EXPECT_FLOAT_EQ(m_Time->GetInvDeltaTime(), 50.0f);
}

TEST_F(TimeManagerTest, FirstFramesAfterResetStandStillThenTakeTheNominalStep)
{
    ASSERT_TRUE(m_Time->GetTimeScale() == 1.0f);
    m_Time->SetTimeScale(2.0f);
    // Five seconds pass before the first frame, yet neither start frame shows them: the first
    // leaves time at 0 and the second adds 0.02 * 2 = 0.04.
    m_Clock.Advance(5.0);
    m_Time->Update();
    EXPECT_EQ(m_Time->GetCurTime(), 0.0);
    EXPECT_EQ(m_Time->GetFrameCount(), 1);
    EXPECT_EQ(m_Time->GetUpdateCount(), 1);

    m_Time->Update();
    EXPECT_FLOAT_EQ(static_cast<float>(m_Time->GetCurTime()), 0.04f);
    EXPECT_FLOAT_EQ(m_Time->GetDeltaTime(), 0.04f);
    EXPECT_FLOAT_EQ(m_Time->GetSmoothDeltaTime(), 0.04f);
    EXPECT_EQ(m_Time->GetDynamicTime().m_SmoothingWeight, 0.0f);
    EXPECT_EQ(m_Time->GetFrameCount(), 2);
}

TEST_F(TimeManagerTest, StallAdvancesByTheMaximumStepOnly)
{
    SkipStartFrames();
    const double before = m_Time->GetCurTime();
    m_Clock.Advance(2.0);
    m_Time->Update();
    // Only 0.33333334 of the 2.0 seconds reaches game time. The rest is dropped: were it carried
    // over, the next 0.016 frame would be cut to the maximum as well.
    EXPECT_DOUBLE_EQ(m_Time->GetCurTime() - before, static_cast<double>(0.33333334f));
    EXPECT_FLOAT_EQ(m_Time->GetDeltaTime(), 0.33333334f);
    // Unscaled time follows the clock whatever the clamping.
    EXPECT_DOUBLE_EQ(m_Time->GetUnscaledDeltaTime(), 2.0);

    // The next frame is measured from the new anchor, not from the stalled clock.
    const double anchored = m_Time->GetCurTime();
    m_Clock.Advance(0.016);
    m_Time->Update();
    EXPECT_NEAR(m_Time->GetCurTime() - anchored, 0.016, 1e-9);
}

TEST_F(TimeManagerTest, ScaleOneFollowsTheClockAndScaleZeroStandsStill)
{
    SkipStartFrames();
    // The clock reading at which game time would be 0, here about 100 - 0.02 = 99.98. The exact
    // comparisons below need time taken as the clock minus this anchor; adding up deltas would
    // collect rounding errors.
    const double zero = m_Clock.Now() - m_Time->GetCurTime();
    for (int frame = 0; frame < 5; ++frame)
    {
        m_Clock.Advance(0.0171);
        m_Time->Update();
        EXPECT_EQ(m_Time->GetCurTime(), m_Clock.Now() - zero);
    }

    m_Time->SetTimeScale(1.0000005f); // within 0.000001 of 1: treated as 1
    m_Clock.Advance(0.0171);
    m_Time->Update();
    EXPECT_EQ(m_Time->GetCurTime(), m_Clock.Now() - zero);

    m_Time->SetTimeScale(0.0f);
    const double frozen = m_Time->GetCurTime();
    const double unscaled = m_Time->GetUnscaledTime();
    // A scale of 0 gives a delta of 0 whether or not the clock moved, and its inverse is reported
    // as 1, so nothing divides by zero.
    for (double step : {0.02, 0.0})
    {
        m_Clock.Advance(step);
        m_Time->Update();
        EXPECT_EQ(m_Time->GetCurTime(), frozen);
        EXPECT_EQ(m_Time->GetDeltaTime(), 0.0f);
        EXPECT_EQ(m_Time->GetInvDeltaTime(), 1.0f);
    }
    EXPECT_NEAR(m_Time->GetUnscaledTime() - unscaled, 0.02, 1e-9);
}

TEST_F(TimeManagerTest, FixedStepsForAFrameOfFiftyMilliseconds)
{
    SkipStartFrames(); // frame time 0.02
    m_Clock.Advance(0.03);
    m_Time->Update();
    ASSERT_NEAR(m_Time->GetCurTime(), 0.05, 1e-6);

    // The frame ends at 0.05, so steps are due at 0, 0.02 and 0.04; the first is at 0, since none
    // has run yet. During a step the plain getters return the fixed time and delta.
    const double expected[] = {0.0, 0.02, 0.04};
    for (double fixedTime : expected)
    {
        ASSERT_TRUE(m_Time->StepFixedTime());
        EXPECT_NEAR(m_Time->GetCurTime(), fixedTime, 1e-6);
        EXPECT_FLOAT_EQ(m_Time->GetDeltaTime(), 0.02f);
        EXPECT_TRUE(m_Time->IsUsingFixedTimeStep());
    }
    // The next step, 0.06, lies past the frame. This refusing call also switches the getters back
    // to 0.05 and the frame's own 0.03, so a loop must run until it returns false.
    EXPECT_FALSE(m_Time->StepFixedTime());
    EXPECT_FALSE(m_Time->IsUsingFixedTimeStep());
    EXPECT_NEAR(m_Time->GetCurTime(), 0.05, 1e-6);
    EXPECT_FLOAT_EQ(m_Time->GetDeltaTime(), 0.03f);
}

TEST_F(TimeManagerTest, SettersClamp)
{
    struct Case
    {
        float fixed, maximumBefore, expectedFixed, expectedMaximum;
    };
    // The step is held between 0.0001 and 10, and the maximum is raised whenever it would fall
    // below the step: 20 becomes 10 and lifts the maximum from 1/3 to 10.
    const Case cases[] = {
        {0.0f, 1.0f / 3.0f, 0.0001f, 1.0f / 3.0f},
        {20.0f, 1.0f / 3.0f, 10.0f, 10.0f},
        {0.5f, 1.0f / 3.0f, 0.5f, 0.5f},
    };
    for (const Case& c : cases)
    {
        // The step goes back to 0.02 first. After the second row it is 10, and a maximum of 1/3
        // set at that point would be raised to 10, spoiling the third row.
        m_Time->SetFixedTimestep(0.02f);
        m_Time->SetMaximumDeltaTime(c.maximumBefore);
        m_Time->SetFixedTimestep(c.fixed);
        EXPECT_EQ(m_Time->GetFixedDeltaTime(), c.expectedFixed) << c.fixed;
        EXPECT_EQ(m_Time->GetMaximumDeltaTime(), c.expectedMaximum) << c.fixed;
        EXPECT_EQ(m_Time->GetFixedTime().m_InvDeltaTime, 1.0f / c.expectedFixed);
    }

    m_Time->SetFixedTimestep(0.02f);
    m_Time->SetMaximumDeltaTime(0.01f);
    EXPECT_EQ(m_Time->GetMaximumDeltaTime(), 0.02f);
    // NaN is never larger: it takes the fixed timestep, so a stall is still clamped.
    m_Time->SetMaximumDeltaTime(std::nanf(""));
    EXPECT_EQ(m_Time->GetMaximumDeltaTime(), 0.02f);
    m_Time->SetFixedTimestep(0.05f);
    EXPECT_EQ(m_Time->GetMaximumDeltaTime(), 0.05f);
}

TEST_F(TimeManagerTest, TimeScaleOutOfRangeIsRefused)
{
    m_Time->SetTimeScale(100.0f);
    EXPECT_EQ(m_Time->GetTimeScale(), 100.0f);
    // The limit of 100 is itself accepted, and a refused value leaves the last good scale. NaN is
    // neither below 0 nor above 100, so two plain comparisons would let it through.
    for (float scale : {100.5f, -0.1f, std::nanf("")})
    {
        ConsoleCapture console;
        m_Time->SetTimeScale(scale);
        EXPECT_EQ(m_Time->GetTimeScale(), 100.0f);
        EXPECT_NE(console.Text().find("Time.timeScale is out of range. Needs to be between 0 and 100."),
                  std::string::npos)
            << console.Text();
    }
}

TEST_F(TimeManagerTest, LevelLoadAndPause)
{
    SkipStartFrames();
    m_Clock.Advance(0.1);
    m_Time->Update();
    const double atLoad = m_Time->GetCurTime();
    m_Time->DidLoadLevel();
    EXPECT_EQ(m_Time->GetTimeSinceLevelLoad(), 0.0);
    // The load makes the next frame stand still although 0.1 seconds passed, and the frame after
    // it takes the nominal 0.02.
    m_Clock.Advance(0.1);
    m_Time->Update();
    EXPECT_EQ(m_Time->GetCurTime(), atLoad);
    m_Time->Update();
    EXPECT_NEAR(m_Time->GetTimeSinceLevelLoad(), 0.02, 1e-6);

    // A pause change brings no standing frame: the next one takes the nominal 0.02 at once, and
    // the 30 seconds do not reach game time.
    m_Time->NotifyPauseChanged(true);
    const double beforePause = m_Time->GetCurTime();
    m_Clock.Advance(30.0);
    m_Time->Update();
    EXPECT_NEAR(m_Time->GetCurTime() - beforePause, 0.02, 1e-6);
}

TEST_F(TimeManagerTest, AFrameStepAdvancesEveryFrameByExactlyTheStepWhateverTheClock)
{
    const float step = 0.0333333f;
    m_Time->SetFrameTimeStep(step);
    // With a frame step set, a reset brings no standing frame either: the first Update already
    // advances.
    m_Time->ResetTime();
    for (int frame = 1; frame <= 30; ++frame)
    {
        // The real clock may race or stall: none of it shows.
        m_Clock.Advance(frame % 2 == 0 ? 5.0 : 0.0);
        m_Time->Update();
        EXPECT_EQ(m_Time->GetDeltaTime(), step) << "frame " << frame;
    }
    EXPECT_EQ(m_Time->GetFrameCount(), 30);
    // Thirty single-precision steps add up exactly in double precision.
    EXPECT_EQ(m_Time->GetCurTime(), 30.0 * static_cast<double>(step));
    // The step has 24 significant bits and a count up to 30 adds at most 5, well within the 53 of
    // a double, so no addition rounds.
    EXPECT_EQ(static_cast<float>(m_Time->GetCurTime()), static_cast<float>(30.0 * static_cast<double>(step)));
    EXPECT_EQ(m_Time->GetUnscaledTime(), 30.0 * static_cast<double>(step));
    EXPECT_EQ(m_Time->GetRealtimeSinceStartup(), 30.0 * static_cast<double>(step));

    // A level load or a pause lets no frame stand still; the scale applies to game time only.
    m_Time->DidLoadLevel();
    m_Time->NotifyPauseChanged(true);
    m_Time->SetTimeScale(2.0f);
    const double before = m_Time->GetCurTime();
    m_Time->Update();
    EXPECT_EQ(m_Time->GetCurTime() - before, static_cast<double>(step * 2.0f));
    EXPECT_EQ(m_Time->GetUnscaledDeltaTime(), static_cast<double>(step));
    EXPECT_EQ(m_Time->GetTimeSinceLevelLoad(), m_Time->GetCurTime() - before);

    // Fixed steps follow the stepped frame time.
    int fixedSteps = 0;
    while (m_Time->StepFixedTime())
        ++fixedSteps;
    EXPECT_GT(fixedSteps, 0);
    EXPECT_LE(m_Time->GetFixedTime().m_CurFrameTime, m_Time->GetCurTime());

    // Step 0 (or below, or NaN) gives the frames back to the clock.
    for (float off : {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN()})
    {
        m_Time->SetFrameTimeStep(off);
        EXPECT_EQ(m_Time->GetFrameTimeStep(), 0.0f);
    }
    m_Time->SetTimeScale(1.0f);
    m_Time->ResetTime();
    SkipStartFrames();
    const double clocked = m_Time->GetCurTime();
    m_Clock.Advance(0.05);
    m_Time->Update();
    EXPECT_NEAR(m_Time->GetCurTime() - clocked, 0.05, 1e-9);

    // A step set in the middle of a run goes on from the real time of the last frame.
    const double realtime = m_Time->GetUnscaledTime();
    // These 7 seconds fall between the last frame and the switch and are left out: real time stays
    // at that frame's value, then grows by the 0.5 step.
    m_Clock.Advance(7.0);
    m_Time->SetFrameTimeStep(0.5f);
    EXPECT_DOUBLE_EQ(m_Time->GetRealtimeSinceStartup(), realtime);
    m_Time->Update();
    EXPECT_DOUBLE_EQ(m_Time->GetUnscaledTime(), realtime + 0.5);
}

TEST_F(TimeManagerTest, ConsistencyAndAwakeAfterLoad)
{
    // A delta this small gives 1 and not 100000, the same answer as for a delta of 0.
    EXPECT_EQ(CalcInvDeltaTime(0.00001f), 1.0f);
    EXPECT_EQ(CalcInvDeltaTime(0.5f), 2.0f);
    m_Time->SetFixedTimestep(0.05f);
    m_Time->SetMaximumDeltaTime(0.05f);
    m_Time->CheckConsistency();
    m_Time->AwakeFromLoad(kAwakeDefault);
    EXPECT_EQ(m_Time->GetFixedTime().m_SmoothDeltaTime, 0.05f);
    EXPECT_EQ(m_Time->GetFixedTime().m_InvDeltaTime, 1.0f / 0.05f);
    m_Clock.Advance(3.0);
    EXPECT_DOUBLE_EQ(m_Time->GetRealtimeSinceStartup(), 3.0);
}

TEST_F(TimeManagerTest, StoredFieldsAreReadInOrder)
{
    // The 12 bytes hold no field names, so the order of the values alone decides which field gets
    // which, and the type tree below must list the same order.
    Bytes bytes;
    AppendValue(bytes, 0.05f);  // "Fixed Timestep"
    AppendValue(bytes, 0.25f);  // "Maximum Allowed Timestep"
    AppendValue(bytes, 0.5f);   // "m_TimeScale"
    DynamicArray<uint8_t> array = ToArray(bytes);
    MemoryCacheReader cacher(array);
    BinaryReadTransfer reader;
    reader.GetCachedReader().InitRead(cacher, 0, array.size());
    m_Time->VirtualTransferRead(reader);
    EXPECT_EQ(reader.GetCachedReader().End(), bytes.size());
    m_Time->AwakeFromLoad(kAwakeDefault);
    EXPECT_EQ(m_Time->GetFixedDeltaTime(), 0.05f);
    EXPECT_EQ(m_Time->GetMaximumDeltaTime(), 0.25f);
    EXPECT_EQ(m_Time->GetTimeScale(), 0.5f);
    EXPECT_EQ(m_Time->GetFixedTime().m_InvDeltaTime, 20.0f);

    TypeTree root;
    TypeTreeTransfer typeTree(root, 0);
    m_Time->VirtualTransferTypeTree(typeTree);
    ASSERT_EQ(root.m_Children.size(), 3u);
    const char* names[] = {"Fixed Timestep", "Maximum Allowed Timestep", "m_TimeScale"};
    size_t i = 0;
    for (const TypeTree& field : root.m_Children)
    {
        EXPECT_EQ(field.m_Name, names[i++]);
        EXPECT_EQ(field.m_Type, "float");
        EXPECT_EQ(field.m_ByteSize, 4);
        EXPECT_EQ(field.m_MetaFlag & 0x800u, 0x800u);
    }
}

// Data that would stall the frame loop (a step of 0, a NaN step or scale) is clamped when read,
// with an error naming the field; the frame then runs a bounded number of fixed steps.
TEST_F(TimeManagerTest, StallingValuesReadFromDataAreClampedWithAnError)
{
    struct Case
    {
        float fixedTimestep;
        float timeScale;
        float expectedTimestep;
        float expectedScale;
        const char* field;
        // Rows that leave out the last two fields get these defaults, a valid maximum expected
        // back unchanged. The infinity row sets them because its step of 10 lifts the maximum to
        // 10.
        float maximumTimestep = 0.33333334f;
        float expectedMaximum = 0.33333334f;
    };
    const float nan = std::nanf("");
    const float infinity = std::numeric_limits<float>::infinity();
    const Case cases[] = {
        {0.0f, 1.0f, 0.0001f, 1.0f, "\"Fixed Timestep\" is 0; clamped to 0.0001"},
        {-1.0f, 1.0f, 0.0001f, 1.0f, "\"Fixed Timestep\" is -1; clamped to 0.0001"},
        {nan, 1.0f, 0.0001f, 1.0f, "\"Fixed Timestep\" is nan"},
        {infinity, 1.0f, 10.0f, 1.0f, "\"Fixed Timestep\" is inf; clamped to 10", 0.33333334f, 10.0f},
        {0.02f, nan, 0.02f, 1.0f, "\"m_TimeScale\" is nan; kept at 1"},
        {0.02f, 1e30f, 0.02f, 1.0f, "\"m_TimeScale\" is 1e+30; kept at 1"},
        {0.02f, 1.0f, 0.02f, 1.0f, "\"Maximum Allowed Timestep\" is nan; raised to 0.02", nan, 0.02f},
    };
    for (const Case& entry : cases)
    {
        // A fresh manager takes over the slot for each row, so a scale kept at 1 is the
        // constructed default and not left from an earlier row.
        ScopedManager<TimeManager> time{kTimeManagerSlot};
        Bytes bytes;
        AppendValue(bytes, entry.fixedTimestep);
        AppendValue(bytes, entry.maximumTimestep);
        AppendValue(bytes, entry.timeScale);
        DynamicArray<uint8_t> array = ToArray(bytes);
        MemoryCacheReader cacher(array);
        BinaryReadTransfer reader;
        reader.GetCachedReader().InitRead(cacher, 0, array.size());
        time->VirtualTransferRead(reader);
        ConsoleCapture console;
        time->AwakeFromLoad(kAwakeDefault);
        SCOPED_TRACE(entry.field);
        EXPECT_EQ(time->GetFixedDeltaTime(), entry.expectedTimestep);
        EXPECT_EQ(time->GetTimeScale(), entry.expectedScale);
        EXPECT_EQ(time->GetMaximumDeltaTime(), entry.expectedMaximum);
        EXPECT_NE(console.Text().find(entry.field), std::string::npos) << console.Text();

        time->Update();
        time->Update();
        m_Clock.Advance(0.1);
        time->Update();
        int steps = 0;
        // The count stops the loop itself, since a step of 0 would never reach the frame time. At
        // the smallest step, 0.0001, the 0.1 second frame takes about 1000 steps, far below the
        // limit.
        while (time->StepFixedTime() && steps < 100000)
            ++steps;
        EXPECT_LT(steps, 100000);
    }

    // The script setter shares the clamp.
    m_Time->SetFixedTimestep(nan);
    EXPECT_EQ(m_Time->GetFixedDeltaTime(), 0.0001f);
}

TEST_F(TimeManagerTest, ValidValuesReadFromDataLogNothing)
{
    ConsoleCapture console;
    // No bytes are loaded here: awake checks the constructed values, which are in range and must
    // pass without a message.
    m_Time->AwakeFromLoad(kAwakeDefault);
    EXPECT_EQ(console.Text(), "");
}
