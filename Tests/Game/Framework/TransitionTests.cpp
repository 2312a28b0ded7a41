// Transitions against explicit engine times: a timed transition's delay, easing and end, the
// composites' order of steps, the global runner's frame, and the grouping of a panel's
// transition components by name.
#include <gtest/gtest.h>

#include <cmath>

#include "Game/Framework/Anim/ChainTransition.h"
#include "Game/Framework/Anim/CoroutineTransition.h"
#include "Game/Framework/Anim/DarevUpdateTransitionRunner.h"
#include "Game/Framework/Anim/JoinTransition.h"
#include "Game/Framework/Anim/TimedTransitionBase.h"
#include "Game/Framework/Anim/TransitionGroups.h"
#include "Game/Framework/Anim/TransitionRunner.h"
#include "Game/Framework/Anim/TransitionUtils.h"
#include "Game/Framework/Anim/UVWipeTransition.h"
#include "Game/Framework/CvCallback.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Framework/ScriptVector.h"
#include "Runtime/core/gameobjects/AddComponent.h"
#include "Tests/Game/Framework/FrameworkLevels.h"
#include "Tests/Support/ConsoleCapture.h"
#include "Tests/Support/ScriptExceptionText.h"

namespace FrameworkTests
{
using namespace Corvane::Anim;

// Keeps every eased value it is shown.
class RecordingTimedTransition : public TimedTransitionBase
{
    SCRIPT_CLASS(RecordingTimedTransition, TimedTransitionBase, kGameAssemblyName, "FrameworkTests",
                 "RecordingTimedTransition")
public:
    // One entry per display, so the length tells how many updates showed something and the last
    // entry is the current value.
    void set_displayPctComplete(float value) override { shown.push_back(value); }
    ScriptVector<float> shown;
};

// A transition component that does nothing but carry a name.
class NamedTransitionComponent : public RevazErevav::ScriptBehaviour, public virtual Transition
{
    SCRIPT_CLASS(NamedTransitionComponent, RevazErevav::ScriptBehaviour, kGameAssemblyName, "FrameworkTests",
                 "NamedTransitionComponent")
public:
    void add_Completed(CvCallback*) override {}
    void remove_Completed(CvCallback*) override {}
    // The name is the one piece of state here, because grouping reads it and writes a new one back
    // to unnamed components.
    ScriptString* get_transitionName() override { return transitionName; }
    void set_transitionName(ScriptString* value) override { transitionName = value; }
    void StartTransition() override {}
    void StartTransition(float) override {}
    void StartTransition(float, bool) override {}
    void UpdateTransition(float, float) override {}
    void Complete() override {}
    void CompleteEarly() override {}
    bool get_isTransitionComplete() override { return false; }
    bool get_isTransitionRunning() override { return false; }
    Transition* WithCompletedAction(CvCallback*) override { return this; }
    Transition* WithName(ScriptString* name) override
    {
        transitionName = name;
        return this;
    }

    ScriptString* transitionName = nullptr;
};

// A transition of another kind than the framework's: complete after its second update.
class TwoUpdatesTransition : public ScriptObject, public virtual Transition
{
    // Shares only the Transition interface with the timed ones, so the runner has to manage with
    // that interface alone.
    SCRIPT_CLASS(TwoUpdatesTransition, ScriptObject, kGameAssemblyName, "FrameworkTests", "TwoUpdatesTransition")
public:
    void add_Completed(CvCallback*) override {}
    void remove_Completed(CvCallback*) override {}
    ScriptString* get_transitionName() override { return nullptr; }
    void set_transitionName(ScriptString*) override {}
    void StartTransition() override {}
    void StartTransition(float) override {}
    void StartTransition(float, bool) override {}
    // Counts calls and ignores the times, so completion depends on how often the runner steps it
    // and not on the clock.
    void UpdateTransition(float, float) override { ++updates; }
    void Complete() override {}
    void CompleteEarly() override {}
    // Complete from the second update on. The count is never reset, so one object serves a single
    // run.
    bool get_isTransitionComplete() override { return updates >= 2; }
    bool get_isTransitionRunning() override { return updates < 2; }
    Transition* WithCompletedAction(CvCallback*) override { return this; }
    Transition* WithName(ScriptString*) override { return this; }

    int32_t updates = 0;
};

namespace
{
// The steps noted by the callbacks below, in call order. The fixture empties it before each test.
std::vector<std::string> g_Steps;

// The name to note travels in the callback's captured slot, so one function serves every step.
void RecordStep(const CvCallback& action)
{
    g_Steps.push_back(Framework::Utf8(static_cast<ScriptString*>(action.captured)));
}

// An action for a chain, called with no further argument.
CvCallback* StepAction(const char* name)
{
    return CvCallback::Make(&RecordStep, nullptr, Framework::Text(name));
}

// The same note as a completion handler, which is also passed the transition. A callback has to
// match the arguments its caller gives, so the two makers are not interchangeable.
CvCallback* StepOnCompleted(const char* name)
{
    return CvCallback::Make(+[](const CvCallback& callback, Transition*) { RecordStep(callback); }, nullptr,
                            Framework::Text(name));
}

// Returns the recording type itself rather than the result of the With calls, so that tests can
// read the shown values.
RecordingTimedTransition* Timed(float duration, float delay = 0.0f)
{
    auto* timed = ScriptNew<RecordingTimedTransition>();
    timed->WithDur(duration)->WithDelay(delay);
    return timed;
}

class TransitionTest : public FrameworkLevelsTest
{
protected:
    void SetUp() override
    {
        FrameworkLevelsTest::SetUp();
        // The list outlives a test, and steps left from an earlier one would spoil the
        // comparisons.
        g_Steps.clear();
    }
};
}

TEST_F(TransitionTest, ATimedTransitionWaitsItsDelayEasesOutAndCompletesAtItsEnd)
{
    RecordingTimedTransition* timed = Timed(1.0f, 0.5f);
    timed->WithCompletedAction(StepOnCompleted("completed"));
    // Started at an explicit time and then updated by hand, so the test doesn't depend on the
    // engine's clock.
    static_cast<Transition*>(timed)->StartTransition(10.0f, false);

    // The motion runs from 10.5 to 11.5 and eases as 1 - (1 - p)^2. At 10.4 the delay still holds
    // and nothing is shown. At 10.6 p is 0.1, giving 1 - 0.81 = 0.19; at 11.4 p is 0.9, giving
    // 0.99; at 11.5 it ends on 1.
    const struct
    {
        float time;
        size_t shownCount;
        float lastShown;
        bool complete;
    } rows[] = {{10.4f, 0, 0.0f, false}, {10.6f, 1, 0.19f, false}, {11.4f, 2, 0.99f, false}, {11.5f, 3, 1.0f, true}};
    for (const auto& row : rows)
    {
        static_cast<Transition*>(timed)->UpdateTransition(row.time, 0.1f);
        // Stops the test on a wrong count, because reading the last value of an empty list would
        // be undefined.
        ASSERT_EQ(timed->shown.size(), row.shownCount) << row.time;
        if (row.shownCount > 0)
        {
            EXPECT_NEAR(timed->shown.back(), row.lastShown, 1e-4f) << row.time;
        }
        EXPECT_EQ(timed->get_isTransitionComplete(), row.complete) << row.time;
    }
    // Compared exactly, unlike the rows above: the end must be 1 itself and not a rounded result
    // of the easing.
    EXPECT_EQ(timed->shown.back(), 1.0f) << "the last display is exactly the end";
    // Once complete, a further update or an early completion changes nothing: no fourth value is
    // shown and the handler isn't called again.
    static_cast<Transition*>(timed)->UpdateTransition(12.0f, 0.1f);
    static_cast<Transition*>(timed)->CompleteEarly();
    EXPECT_EQ(timed->shown.size(), 3u);
    EXPECT_EQ(g_Steps, (std::vector<std::string>{"completed"})) << "once";
}

// A delay that is no number would make the start no number: every update would show NaN and
// none would end the transition. It counts as no delay.
TEST_F(TransitionTest, ADelayThatIsNoNumberCountsAsNoDelay)
{
    RecordingTimedTransition* timed = Timed(1.0f, std::nanf(""));
    static_cast<Transition*>(timed)->StartTransition(10.0f, false);
    // Half a second after the start p is 0.5, so 1 - 0.25 = 0.75 is shown, just as with a delay of
    // 0.
    static_cast<Transition*>(timed)->UpdateTransition(10.5f, 0.5f);
    ASSERT_EQ(timed->shown.size(), 1u);
    EXPECT_FLOAT_EQ(timed->shown.back(), 0.75f);
    static_cast<Transition*>(timed)->UpdateTransition(11.0f, 0.5f);
    EXPECT_EQ(timed->shown.back(), 1.0f);
    EXPECT_TRUE(timed->get_isTransitionComplete());
}

TEST_F(TransitionTest, TheDefaultEasingWithoutADurationLogsAndStandsAtItsEnd)
{
    ConsoleCapture console;
    // The arguments are start, distance, elapsed and duration. With a duration of 0 there is
    // nothing to divide by, so the result is start + distance, here 1.
    EXPECT_EQ(TimedTransitionBase::QuadEaseOut(0.0f, 1.0f, 0.3f, 0.0f), 1.0f);
    EXPECT_NE(console.Text().find("] Duration 0 should be greater than zero."), std::string::npos) << console.Text();
    // A quarter of the way gives 1 - 0.75^2 = 0.4375, and no message is needed for a valid
    // duration.
    EXPECT_FLOAT_EQ(TimedTransitionBase::QuadEaseOut(0.0f, 1.0f, 0.25f, 1.0f), 0.4375f);
}

TEST_F(TransitionTest, AChainRunsItsActionsAroundATimedStep)
{
    auto* chain = ScriptNew<ChainTransition>();
    chain->AddAction(StepAction("A"))->Add({Timed(1.0f)})->AddAction(StepAction("B"));
    // The start runs the leading action at once and goes on to the timed step, where the chain has
    // to wait.
    static_cast<Transition*>(chain)->StartTransition(5.0f, false);
    EXPECT_EQ(g_Steps, (std::vector<std::string>{"A"})) << "inside the start";
    static_cast<Transition*>(chain)->UpdateTransition(5.9f, 0.1f);
    EXPECT_EQ(g_Steps.size(), 1u);
    EXPECT_FALSE(chain->get_isTransitionComplete());
    // The timed step began at 5 and lasts 1, so it ends at 6. The same update then runs B and
    // completes the chain, with no extra frame in between.
    static_cast<Transition*>(chain)->UpdateTransition(6.0f, 0.1f);
    EXPECT_EQ(g_Steps, (std::vector<std::string>{"A", "B"}));
    EXPECT_TRUE(chain->get_isTransitionComplete());
}

TEST_F(TransitionTest, AJoinCompletesWithItsLongestEntry)
{
    auto* join = ScriptNew<JoinTransition>();
    join->Add({Timed(1.0f), Timed(2.0f)});
    static_cast<Transition*>(join)->StartTransition(0.0f, false);
    // The first entry is finished at 1 and the second only halfway, so the join is still open.
    static_cast<Transition*>(join)->UpdateTransition(1.0f, 1.0f);
    EXPECT_FALSE(join->get_isTransitionComplete());
    static_cast<Transition*>(join)->UpdateTransition(2.0f, 1.0f);
    EXPECT_TRUE(join->get_isTransitionComplete());

    auto* empty = ScriptNew<JoinTransition>();
    static_cast<Transition*>(empty)->StartTransition(0.0f, false);
    // This differs from an empty chain, which completes only at its first update.
    EXPECT_TRUE(empty->get_isTransitionComplete()) << "an empty join completes at its start";

    // An entry that is none fails with the null-reference error instead of crashing.
    auto* holed = ScriptNew<JoinTransition>();
    // Adding the null entry is accepted; the error comes when the join starts and reaches it.
    holed->Add({Timed(1.0f), nullptr});
    EXPECT_EQ(RaisedBy([&] { static_cast<Transition*>(holed)->StartTransition(0.0f, false); }),
              "System.NullReferenceException: Object reference not set to an instance of an object");
}

// A coroutine transition needs its host and its coroutine: without either its start fails with
// the null-reference error, as a script calling through the missing one would.
TEST_F(TransitionTest, ACoroutineTransitionWithoutItsHostOrCoroutineFailsWithTheNullReferenceError)
{
    auto* host = ScriptNew<RevazErevav::GameObject>(Framework::Text("Host"))->AddComponent<RevazErevav::ScriptBehaviour>();
    // A working coroutine, so that in the first case below the host is the only thing missing. The
    // second case has the host and lacks the coroutine.
    CvCallback* coroutine = CvCallback::Make(+[](const CvCallback&) {
        return static_cast<ScriptObject*>(ScriptNew<RevazErevav::WaitForEndOfFrame>());
    });
    for (CoroutineTransition* transition :
         {ScriptNew<CoroutineTransition>(nullptr, coroutine), ScriptNew<CoroutineTransition>(host, nullptr)})
        EXPECT_EQ(RaisedBy([&] { static_cast<Transition*>(transition)->StartTransition(0.0f, false); }),
                  "System.NullReferenceException: Object reference not set to an instance of an object");
}

// A start that fails (a wipe without its renderer) leaves the transition idle, so a later start
// tries again and fails again, instead of a transition that reports itself running for good and
// takes no further start.
TEST_F(TransitionTest, AStartThatFailsLeavesTheTransitionIdle)
{
    auto* wipe = ScriptNew<UVWipeTransition>(nullptr);
    // The second attempt is the real check: a transition still marked as running would ignore the
    // start and raise nothing.
    for (int attempt = 0; attempt < 2; ++attempt)
    {
        EXPECT_EQ(RaisedBy([&] { static_cast<Transition*>(wipe)->StartTransition(0.0f, false); })
                      .rfind("System.NullReferenceException", 0),
                  0u)
            << attempt;
        EXPECT_FALSE(wipe->get_isTransitionRunning()) << attempt;
        EXPECT_FALSE(wipe->get_isTransitionComplete()) << attempt;
    }
}

TEST_F(TransitionTest, TheRunnerCompletesAnEmptyChainAtItsFirstUpdateAndForgetsIt)
{
    auto* chain = ScriptNew<ChainTransition>();
    // Started without a time, the chain is handed to the global runner, which is made on demand.
    static_cast<Transition*>(chain)->StartTransition();
    EXPECT_FALSE(chain->get_isTransitionComplete()) << "not at its start";
    // The cast reaches the concrete runner, whose count and Update the test needs. Calling Update
    // directly steps it without running a frame.
    auto* runner = dynamic_cast<DarevUpdateTransitionRunner*>(TransitionRunner::get_impl());
    ASSERT_NE(runner, nullptr);
    EXPECT_EQ(Framework::Utf8(runner->get_gameObject()->get_name()), "TransitionRunner");
    EXPECT_EQ(runner->RunningCount(), 1);
    runner->Update();
    EXPECT_TRUE(chain->get_isTransitionComplete());
    EXPECT_EQ(runner->RunningCount(), 0);

    // Removes the runner's object so that it doesn't linger into other tests, and shows that the
    // static reference is cleared with it.
    RevazErevav::Object::DestroyImmediate(runner->get_gameObject());
    EXPECT_EQ(TransitionRunner::m_impl, nullptr) << "a destroyed runner is made again on demand";
}

// The walk runs from the last entry down: "ending" completes first, and its callback appends
// "late" (left for the next frame) and completes "early", which leaves unshown.
TEST_F(TransitionTest, TheRunnerStepsEachEntryOnceAFrameAndKeepsChangesMadeDuringTheFrame)
{
    // No frame runs in this test, so the engine time stays fixed and both updates below see the
    // same moment.
    const float now = RevazErevav::Time::get_time();
    RecordingTimedTransition* early = Timed(1.0f);
    RecordingTimedTransition* halfway = Timed(1.0f);
    auto* other = ScriptNew<TwoUpdatesTransition>();
    RecordingTimedTransition* delayed = Timed(1.0f, 1.0f);
    RecordingTimedTransition* ending = Timed(1.0f);
    RecordingTimedTransition* late = Timed(1.0f);
    // What the completion handler needs. It is a plain function without captures, so the values
    // reach it through a static that is filled anew on each run.
    struct Changes
    {
        RecordingTimedTransition* late;
        RecordingTimedTransition* early;
        float now;
    };
    static Changes changes;
    changes = {late, early, now};
    ending->WithCompletedAction(CvCallback::Make(+[](const CvCallback&, Transition*) {
        // Started 5 seconds in the past with a duration of 1, so its first update will already
        // show the end.
        static_cast<Transition*>(changes.late)->StartTransition(changes.now - 5.0f);
        static_cast<Transition*>(changes.early)->CompleteEarly();
    }));
    // The starts fix the order of the entries: early, halfway, other, delayed, ending.
    static_cast<Transition*>(early)->StartTransition(now - 0.5f);
    static_cast<Transition*>(halfway)->StartTransition(now - 0.5f);
    // Added directly, because this kind's own start does nothing and would not register it.
    TransitionRunner::AddTransition(other);
    // Half a second has passed of a delay of one second, so it shows nothing in either update.
    static_cast<Transition*>(delayed)->StartTransition(now - 0.5f);
    static_cast<Transition*>(ending)->StartTransition(now - 2.0f);
    auto* runner = dynamic_cast<DarevUpdateTransitionRunner*>(TransitionRunner::get_impl());
    ASSERT_NE(runner, nullptr);
    ASSERT_EQ(runner->RunningCount(), 5);

    // The five entries lose "ending" and "early" and gain "late", which leaves four.
    runner->Update();
    EXPECT_EQ(ending->shown.size(), 1u);
    EXPECT_EQ(ending->shown.back(), 1.0f);
    EXPECT_TRUE(ending->get_isTransitionComplete());
    EXPECT_TRUE(early->get_isTransitionComplete());
    EXPECT_TRUE(early->shown.empty()) << "completed before its turn, so not updated";
    EXPECT_TRUE(late->get_isTransitionRunning());
    EXPECT_TRUE(late->shown.empty()) << "added during the frame: waits for the next";
    ASSERT_EQ(halfway->shown.size(), 1u);
    // Half of its second has passed, so easing out gives 1 - 0.5^2 = 0.75.
    EXPECT_FLOAT_EQ(halfway->shown.back(), 0.75f);
    EXPECT_TRUE(delayed->shown.empty()) << "inside its delay";
    EXPECT_EQ(other->updates, 1);
    EXPECT_EQ(runner->RunningCount(), 4) << "halfway, other, delayed, late";

    // "late" reaches its end and "other" gets its second update, so both leave and the four
    // entries become two.
    runner->Update();
    EXPECT_EQ(late->shown, (ScriptVector<float>{1.0f}));
    EXPECT_TRUE(late->get_isTransitionComplete());
    EXPECT_EQ(other->updates, 2);
    EXPECT_EQ(halfway->shown.size(), 2u) << "same time, shown again";
    EXPECT_EQ(runner->RunningCount(), 2) << "halfway, delayed";
    EXPECT_EQ(ending->shown.size(), 1u) << "gone from the runner";
}

TEST_F(TransitionTest, TheRunnerShowsAnotherCurveAndStandsAZeroDurationAtItsEnd)
{
    ConsoleCapture console;
    const float now = RevazErevav::Time::get_time();
    RecordingTimedTransition* linear = Timed(2.0f);
    // Replaces the default easing with a straight line. After 0.5 of 2 seconds it gives 0 + 1 *
    // 0.5 / 2 = 0.25, where easing out would give 0.4375.
    linear->WithEasingFunction(CvCallback::Make(
        +[](const CvCallback&, float start, float distance, float elapsed, float duration) {
            return start + distance * elapsed / duration;
        }));
    // Started at the current time with no duration, so its first update must show the end and
    // complete it instead of dividing by zero.
    RecordingTimedTransition* instant = Timed(0.0f);
    RecordingTimedTransition* noNumber = Timed(std::nanf(""));
    static_cast<Transition*>(linear)->StartTransition(now - 0.5f);
    static_cast<Transition*>(instant)->StartTransition(now);
    static_cast<Transition*>(noNumber)->StartTransition(now);
    auto* runner = dynamic_cast<DarevUpdateTransitionRunner*>(TransitionRunner::get_impl());
    ASSERT_NE(runner, nullptr);
    runner->Update();
    EXPECT_EQ(linear->shown, (ScriptVector<float>{0.25f}));
    EXPECT_EQ(instant->shown, (ScriptVector<float>{1.0f}));
    EXPECT_TRUE(instant->get_isTransitionComplete());
    EXPECT_EQ(noNumber->shown, (ScriptVector<float>{1.0f})) << "a duration that is no number counts as 0";
    EXPECT_TRUE(noNumber->get_isTransitionComplete());
    EXPECT_NE(console.Text().find("] Duration 0 should be greater than zero."), std::string::npos) << console.Text();
    // The two without a usable duration have left; the linear one has 1.5 seconds to go.
    EXPECT_EQ(runner->RunningCount(), 1);
}

TEST_F(TransitionTest, GroupingNamesUnnamedTransitionsInComponentOrder)
{
    auto* holder = ScriptNew<RevazErevav::GameObject>(Framework::Text("Panel"));
    for (const char* name : {"in", "in", "", "out", ""})
        holder->AddComponent<NamedTransitionComponent>()->transitionName = Framework::Text(name);
    // Reads the components in the order they were added, which settles both the order of the
    // groups and the numbers given to unnamed ones.
    TransitionGroups* groups = TransitionUtils::FindAndGroupTransitions(holder->get_transform());

    std::vector<std::string> names;
    std::vector<int32_t> sizes;
    for (const auto& [name, members] : groups->groups.Entries())
    {
        names.push_back(Framework::Utf8(name));
        sizes.push_back(members->GetLength());
    }
    // The number counts unnamed components and not positions: the third component becomes
    // "unset-1" and the fifth "unset-2". A group stands where its first member was found.
    EXPECT_EQ(names, (std::vector<std::string>{"in", "unset-1", "out", "unset-2"}));
    // The two named "in" share a group, while each unnamed component gets one of its own.
    EXPECT_EQ(sizes, (std::vector<int32_t>{2, 1, 1, 1}));
    auto* secondUnnamed = static_cast<NamedTransitionComponent*>((*groups->Find("unset-2"))[0]);
    EXPECT_EQ(Framework::Utf8(secondUnnamed->transitionName), "unset-2") << "the name is written back";
}
}

SCRIPT_MEMBERS(FrameworkTests::RecordingTimedTransition)
{
}

SCRIPT_MEMBERS(FrameworkTests::TwoUpdatesTransition)
{
    // Declares the interface to the script class as well, next to the C++ base class in the
    // declaration above.
    builder.Interface<Corvane::Anim::Transition>();
}

SCRIPT_MEMBERS(FrameworkTests::NamedTransitionComponent)
{
    builder.Interface<Corvane::Anim::Transition>();
}
