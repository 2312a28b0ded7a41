/*
 * Registers delayed calls on a manager, moves a hand-driven clock and runs passes by mask, then
 * checks which callbacks and cleanups ran and in what order. The callbacks write to one shared
 * event list, which the fixture empties before each test. User data is passed as the address of a
 * label, so a label has to outlive its call; tests that leave calls pending clear the manager
 * before their labels go out of scope.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Runtime/core/delayedcalls/DelayedCallManager.h"
#include "Runtime/core/time/TimeManager.h"
#include "Tests/Runtime/core/objects/ObjectTestClasses.h"
#include "Tests/Runtime/core/time/ServicesTestSupport.h"
#include "Tests/Support/ConsoleCapture.h"

using ObjectTestClasses::TestObject;

namespace
{
// What the callbacks saw, in order: the label each call carries as its user data.
std::vector<std::string> gEvents;

struct Label
{
    const char* name;
};

// Dereferences the user data without a check, so a call that may really run with this callback
// needs a live label.
void Record(Object*, void* userData)
{
    gEvents.push_back(static_cast<Label*>(userData)->name);
}

// The prefix lets one list show cleanups interleaved with runs, so a test can tell that a cleanup
// directly follows its own callback.
void RecordCleanup(void* userData)
{
    gEvents.push_back(std::string("cleanup ") + static_cast<Label*>(userData)->name);
}

class DelayedCalls : public testing::Test
{
protected:
    DelayedCalls()
    {
        gEvents.clear();
        m_Time->Update();
        m_Time->Update(); // frame 2, time 0.02
    }
    // A test may already have destroyed the object, which leaves m_Object dangling; looking it up
    // by id decides whether there is still something to destroy. The managers are members and so
    // still exist while this body runs.
    ~DelayedCalls() override
    {
        if (Object* object = FindObjectInMap(m_ObjectID))
            DestroySingleObject(object);
    }

    // Moves the clock before the time manager samples it. No delayed call runs here: the test
    // picks its passes itself.
    void NextFrame(double seconds = 0.02)
    {
        m_Clock.Advance(seconds);
        m_Time->Update();
    }

    // Stores the label's address as user data and registers RecordCleanup, so a finished or
    // cancelled call leaves a cleanup event. With the default repeat rate of 0 the call runs once.
    void Call(Label& label, float delay, int mode, float repeatRate = 0.0f, DelayedCallCallback callback = &Record)
    {
        CallDelayed(callback, PPtr<Object>(m_Object), delay, &label, repeatRate, &RecordCleanup, mode);
    }

    ManualClock m_Clock;
    ScopedManager<TimeManager> m_Time{kTimeManagerSlot};
    ScopedManager<DelayedCallManager> m_Calls{kDelayedCallManagerSlot};
    // Members are built in declaration order: both managers have to stand before the object is
    // created, and the id below is read from the object, so it comes last.
    TestObject* m_Object = CreateObjectOfType<TestObject>();
    InstanceID m_ObjectID = m_Object->GetInstanceID();
};

using DelayedCallEvents = std::vector<std::string>;
}

TEST_F(DelayedCalls, PassesRunOnlyTheCallsOfTheirMask)
{
    Label fixed{"fixed"}, dynamic{"dynamic"}, start{"start"}, loaded{"loaded"}, end{"end"};
    Call(fixed, 0.0f, kRunFixedFrameRate);
    Call(dynamic, 0.0f, kRunDynamicFrameRate);
    Call(start, 0.0f, kRunStartupFrame);
    Call(loaded, 0.0f, kAfterLoadingCompleted);
    Call(end, 0.0f, kEndOfFrame);

    // The passes run in another order than the registrations, so a pass that ignored its mask
    // would show up as a foreign label. The second dynamic pass expects nothing, because a call
    // without repeat is removed once it has run.
    const struct
    {
        int mask;
        DelayedCallEvents expected;
    } passes[] = {
        {kEndOfFrame, {"end", "cleanup end"}},
        {kRunStartupFrame, {"start", "cleanup start"}},
        {kRunDynamicFrameRate, {"dynamic", "cleanup dynamic"}},
        {kRunDynamicFrameRate, {}},
        {kAfterLoadingCompleted, {"loaded", "cleanup loaded"}},
        {kRunFixedFrameRate, {"fixed", "cleanup fixed"}},
    };
    for (const auto& pass : passes)
    {
        gEvents.clear();
        m_Calls->Update(pass.mask);
        EXPECT_EQ(gEvents, pass.expected) << pass.mask;
    }
    EXPECT_TRUE(m_Calls->GetCalls().empty());
}

TEST_F(DelayedCalls, OrderByDueTimeThenRegistration)
{
    Label later{"positive delay"}, first{"zero A"}, second{"zero B"}, start{"start -10"}, notDue{"not due"};
    // Registered first but due last. From time 0.02 the due times are 0.021 for this call, 0.02
    // for both zero delays, -9.98 for the negative delay and 5.02 for the last. The next frame
    // brings the time to 0.04, so four are due and one stays.
    Call(later, 0.001f, kRunDynamicFrameRate);
    Call(first, 0.0f, kRunDynamicFrameRate);
    Call(second, 0.0f, kRunDynamicFrameRate);
    Call(start, -10.0f, 7);
    Call(notDue, 5.0f, kRunDynamicFrameRate);
    NextFrame();
    m_Calls->Update(kRunDynamicFrameRate);
    EXPECT_EQ(gEvents, (DelayedCallEvents{"start -10", "cleanup start -10", "zero A", "cleanup zero A", "zero B",
                               "cleanup zero B", "positive delay", "cleanup positive delay"}));
    EXPECT_EQ(m_Calls->GetCalls().size(), 1u);
    m_Calls->ClearAll(); // before the labels go
}

namespace
{
Label gInner{"inner"};
PPtr<Object> gOwner;

// Registers a call that is due at once while a pass is still running. The inner label is global
// because it has to outlive this callback, and the null cleanup means that "inner" leaves a single
// event. The test has to set gOwner first.
void RegisterFromCallback(Object* object, void* userData)
{
    Record(object, userData);
    CallDelayed(&Record, gOwner, 0.0f, &gInner, 0.0f, nullptr, kRunDynamicFrameRate);
}
}

TEST_F(DelayedCalls, CallRegisteredDuringAPassWaitsForTheNextPass)
{
    gOwner = PPtr<Object>(m_Object);
    Label outer{"outer"};
    Call(outer, 0.0f, kRunDynamicFrameRate, 0.0f, &RegisterFromCallback);
    // The inner call is due and matches the mask, yet it has to wait: if a pass took in calls
    // registered during it, a callback that registers itself again could keep the pass from
    // ending.
    m_Calls->Update(kRunDynamicFrameRate);
    EXPECT_EQ(gEvents, (DelayedCallEvents{"outer", "cleanup outer"}));
    gEvents.clear();
    // A pass with another mask does not release the waiting call either.
    m_Calls->Update(kRunFixedFrameRate);
    EXPECT_TRUE(gEvents.empty());
    m_Calls->Update(kRunDynamicFrameRate);
    EXPECT_EQ(gEvents, (DelayedCallEvents{"inner"}));
}

TEST_F(DelayedCalls, NextFrameModeWaitsForTheFollowingFrame)
{
    Label coroutine{"coroutine"};
    Call(coroutine, 0.0f, kRunDynamicFrameRate | kWaitForNextFrame);
    m_Calls->Update(kRunDynamicFrameRate);
    // Both passes fall in the frame of registration. The first matches the mask and the zero delay
    // is over, so the next-frame bit alone holds the call back.
    m_Calls->Update(kEndOfFrame);
    EXPECT_TRUE(gEvents.empty());
    NextFrame();
    // A new frame is not enough: the mask still has to match.
    m_Calls->Update(kRunStartupFrame);
    EXPECT_TRUE(gEvents.empty());
    m_Calls->Update(kRunDynamicFrameRate);
    EXPECT_EQ(gEvents, (DelayedCallEvents{"coroutine", "cleanup coroutine"}));
}

TEST_F(DelayedCalls, CallOfADestroyedObjectIsOnlyCleanedUp)
{
    Label orphan{"orphan"};
    Call(orphan, 0.0f, kRunDynamicFrameRate);
    // The call refers to its object through a PPtr, which no longer finds one afterwards. The
    // callback is then skipped, but the user data still gets its cleanup, and the second pass
    // shows that this happens once.
    DestroySingleObject(m_Object);
    m_Calls->Update(kRunDynamicFrameRate);
    m_Calls->Update(kRunDynamicFrameRate);
    EXPECT_EQ(gEvents, (DelayedCallEvents{"cleanup orphan"}));
    EXPECT_TRUE(m_Calls->GetCalls().empty());
}

namespace
{
Label gVictim{"victim"};
InstanceID gVictimOwner = 0;

// Cancels by owner, callback and user data together. The owner and Record alone would also match
// the "after" call, so the predicate compares the data pointer with the address of gVictim.
void CancelVictim(Object* object, void* userData)
{
    Record(object, userData);
    CancelCallDelayed(gVictimOwner, &Record, [](void* data, void* wanted) { return data == wanted; }, &gVictim);
}
}

TEST_F(DelayedCalls, CancellingTheNextEntryFromACallbackContinuesAfterIt)
{
    gVictimOwner = m_ObjectID;
    Label canceller{"canceller"}, after{"after"}, kept{"kept"};
    // The three calls share a due time and run in registration order, so the victim is the entry
    // right behind the running one. Removing it must not cost the pass its place in the list.
    Call(canceller, 0.0f, kRunDynamicFrameRate, 0.0f, &CancelVictim);
    Call(gVictim, 0.0f, kRunDynamicFrameRate);
    Call(after, 0.0f, kRunDynamicFrameRate);
    m_Calls->Update(kRunDynamicFrameRate);
    // The victim's cleanup happens inside the cancelling callback, hence before the canceller's
    // own cleanup, which follows once its callback has returned.
    EXPECT_EQ(gEvents, (DelayedCallEvents{"canceller", "cleanup victim", "cleanup canceller", "after", "cleanup after"}));

    // Either form of cancellation; other callbacks of the object stay.
    gEvents.clear();
    // This call uses a callback that is not among the two cancelled below, so it is the one that
    // stays. With a delay of one second and no pass run, the events can come from the cancellation
    // alone.
    Call(kept, 1.0f, kRunDynamicFrameRate, 0.0f, &RegisterFromCallback);
    Call(after, 1.0f, kRunDynamicFrameRate, 0.5f);
    Call(gVictim, 1.0f, kRunDynamicFrameRate, 0.0f, &CancelVictim);
    CancelCallDelayedEither(m_ObjectID, &Record, &CancelVictim);
    EXPECT_EQ(gEvents, (DelayedCallEvents{"cleanup after", "cleanup victim"}));
    ASSERT_EQ(m_Calls->GetCalls().size(), 1u);
    EXPECT_EQ(m_Calls->GetCalls().begin()->second.userData, &kept);
    m_Calls->ClearAll();
}

TEST_F(DelayedCalls, OverdueRepeatingCallCatchesUpInOnePass)
{
    // The limit has to exceed the step of 2.75 s below, or the time manager would clamp it and
    // fewer repeats would be due.
    m_Time->SetMaximumDeltaTime(10.0f);
    const float rate = 0.5f;
    Label invoke{"invoke"};
    Call(invoke, 1.0f, kRunFixedFrameRate | kRunDynamicFrameRate, rate);
    // The list is keyed by due time, and the sole entry gives the exact float from which the
    // repeats are counted.
    const float firstDue = m_Calls->GetCalls().begin()->first;
    // Now lies 3.5 rates past the first due time.
    NextFrame(1.0 + 3.5 * rate);
    ASSERT_NEAR(m_Time->GetCurTime() - firstDue, 3.5 * rate, 1e-4);
    m_Calls->Update(kRunDynamicFrameRate);
    // Runs fall due at 0, 0.5, 1.0 and 1.5 s after the first due time and now is at 1.75 s, which
    // makes four, with the next at 2.0 s. No cleanup appears, as the repeating call stays
    // registered.
    EXPECT_EQ(gEvents, DelayedCallEvents(4, "invoke"));
    ASSERT_EQ(m_Calls->GetCalls().size(), 1u);
    EXPECT_FLOAT_EQ(m_Calls->GetCalls().begin()->first, firstDue + 4 * rate);

    // A repeating call with the next-frame bit runs at most once per frame.
    gEvents.clear();
    Label poll{"poll"};
    Call(poll, 0.0f, kRunDynamicFrameRate | kWaitForNextFrame, -1.0f);
    // This brings the time to 1.77 s after the first due time, so the older call, next due at 2.0
    // s, adds no event.
    NextFrame();
    m_Calls->Update(kRunDynamicFrameRate);
    m_Calls->Update(kRunDynamicFrameRate);
    EXPECT_EQ(gEvents, (DelayedCallEvents{"poll"}));
    m_Calls->ClearAll();
}

TEST_F(DelayedCalls, RepeatRateBelowTheClockSpacingStillEndsEveryPass)
{
    // The smallest rate Invoke accepts. Near 500 s it still moves a float due time (by one
    // float step, 3.05e-5, per call); past 512 s it no longer does, and the call is then held
    // back to one run per pass instead of keeping the pass from ending.
    m_Time->SetMaximumDeltaTime(2000.0f);
    // The two clocks lie on either side of 512, where the spacing of floats doubles to about
    // 6.1e-5. Half of that exceeds the rate of 2e-5, so adding the rate rounds back to the same
    // due time.
    for (double clock : {500.0, 1000.0})
    {
        gEvents.clear();
        NextFrame(clock - m_Time->GetCurTime());
        Label invoke{"invoke"};
        Call(invoke, 0.0002f, kRunDynamicFrameRate, 0.00002f);
        NextFrame(0.0004);
        m_Calls->Update(kRunDynamicFrameRate);
        const size_t firstPass = gEvents.size();
        m_Calls->Update(kRunDynamicFrameRate);
        const size_t secondPass = gEvents.size() - firstPass;
        if (clock < 512.0)
        {
            // About 0.0002 s are overdue at one float step of 3.05e-5 per run, so roughly seven
            // runs are expected; the bounds leave room for rounding.
            EXPECT_GE(firstPass, 2u);
            EXPECT_LE(firstPass, 10u);
            EXPECT_EQ(secondPass, 0u);
        }
        else
        {
            EXPECT_EQ(firstPass, 1u);
            EXPECT_EQ(secondPass, 1u);
        }
        // The repeating call would outlast the label, which goes out of scope with this turn of
        // the loop.
        m_Calls->ClearAll();
    }
}

TEST_F(DelayedCalls, ClearAllCleansUpOnlyCallsWithUserData)
{
    Label a{"a"};
    Call(a, 3.0f, kRunDynamicFrameRate, 1.0f);
    // This call has a cleanup but null user data, and the next has user data but no cleanup.
    // Neither leaves an event, so the first call's cleanup stands alone.
    CallDelayed(&Record, PPtr<Object>(m_Object), 1.0f, nullptr, 0.0f, &RecordCleanup, kRunDynamicFrameRate);
    CallDelayed(&Record, PPtr<Object>(m_Object), 2.0f, &a, 0.0f, nullptr, kRunDynamicFrameRate);
    m_Calls->ClearAll();
    EXPECT_EQ(gEvents, (DelayedCallEvents{"cleanup a"}));
    EXPECT_TRUE(m_Calls->GetCalls().empty());
}

TEST_F(DelayedCalls, NaNDelayIsReportedAndRunsAtOnce)
{
    Label nan{"nan"}, due{"due"};
    ConsoleCapture console;
    Call(due, 0.0f, kRunDynamicFrameRate);
    // NaN compares false with every number, so as a due time it could not be ordered. Treated as a
    // zero delay, the call runs behind the one registered before it.
    Call(nan, std::nanf(""), kRunDynamicFrameRate);
    EXPECT_NE(console.Text().find("A delayed call was given a delay that is not a number; it runs without delay"),
              std::string::npos)
        << console.Text();
    m_Calls->Update(kRunDynamicFrameRate);
    EXPECT_EQ(gEvents, (DelayedCallEvents{"due", "cleanup due", "nan", "cleanup nan"}));
    EXPECT_TRUE(m_Calls->GetCalls().empty());
}
