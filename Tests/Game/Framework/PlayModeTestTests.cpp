// The scenario harness run inside the player loop on the test clock: steps that succeed, steps
// that overrun their limit, waits and checks.
#include <gtest/gtest.h>

#include <cmath>

#include "Game/Framework/CvCallback.h"
#include "Game/Framework/FrameworkObjects.h"
#include "Game/Framework/FrameworkRoutine.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Framework/Test/CvPlayModeTest.h"
#include "Game/Framework/Test/CvPlayModeTestRunner.h"
#include "Game/Framework/Test/PlayModeTestTypes.h"
#include "ScriptEngine/YieldInstructions.h"
#include "Tests/Game/Framework/ScreensFixture.h"
#include "Tests/Support/ConsoleCapture.h"

namespace FrameworkTests
{
// Runs a step that succeeds at once, one that never ends, then waits for an event its source
// does not have.
class ProbeScenario : public CvPlayModeTest
{
    SCRIPT_CLASS(ProbeScenario, CvPlayModeTest, kGameAssemblyName, "FrameworkTests", "ProbeScenario")
public:
    ScriptObject* RunAll() override;

    // Set by the last state of RunAllStep; the test runs frames until it turns true.
    bool finished = false;
    // Kept so that the test can ask after the run whether the marked object was destroyed.
    RevazErevav::GameObject* marked = nullptr;
};

namespace
{
// Leaves two objects behind, one for each way of cleaning up: "Marked" is handed to
// MarkForCleanup, "Contained" is just parented to the test container. Success is reported through
// the result passed as the routine's argument, and returning false ends the routine without a
// single wait.
bool QuickStep(FrameworkRoutine& routine)
{
    auto* scenario = static_cast<ProbeScenario*>(routine.self);
    auto* marked = ScriptNew<RevazErevav::GameObject>(Framework::Text("Marked"));
    scenario->marked = marked;
    scenario->MarkForCleanup(marked->get_transform());
    ScriptNew<RevazErevav::GameObject>(Framework::Text("Contained"))->get_transform()->set_parent(scenario->get_TestContainer());
    static_cast<Corvane::Test::AsyncTestResult*>(routine.argument)->success = true;
    return false;
}

bool StuckStep(FrameworkRoutine& routine)
{
    // Yields back to state 0 each time, so the routine never ends and never touches its result.
    // Only the harness's time limit can stop it.
    return routine.Yield(0, ScriptNew<RevazErevav::WaitForEndOfFrame>());
}

// A state machine: each Yield names the state to resume in and the coroutine to wait for, so a
// step starts only after the one before it has finished or been stopped.
bool RunAllStep(FrameworkRoutine& routine)
{
    auto* scenario = static_cast<ProbeScenario*>(routine.self);
    // Wraps a plain step function as a named test. The callback takes a captureless function, so
    // the step travels in its captured slot, cast to ScriptObject*. The pointer is never used as
    // an object here and is cast back before the routine is made.
    auto step = [scenario](const char* name, FrameworkRoutine::Step body) {
        return ScriptNew<Corvane::Test::AsyncTestFunction>(
            Framework::Text(name),
            CvCallback::Make(+[](const CvCallback& c, Corvane::Test::AsyncTestResult* result) -> ScriptObject* {
                return FrameworkRoutine::Make(reinterpret_cast<FrameworkRoutine::Step>(c.captured), c.target, result);
            }, scenario, reinterpret_cast<ScriptObject*>(body)));
    };
    switch (routine.state)
    {
    case 0:
        return routine.Yield(1, scenario->StartCoroutine(scenario->RunAsyncTest(step("QuickStep", &QuickStep))));
    case 1:
        return routine.Yield(2, scenario->StartCoroutine(scenario->RunAsyncTest(step("StuckStep", &StuckStep))));
    case 2:
        // The scenario passes itself as the source although it has no event "Clicked", so the half
        // second is bound to run out.
        return routine.Yield(3, scenario->StartCoroutine(scenario->WaitForEvent(scenario, Framework::Text("Clicked"), 0.5f)));
    default:
        scenario->finished = true;
        return false;
    }
}
}

ScriptObject* ProbeScenario::RunAll()
{
    // The scenario becomes the routine's self, which is where RunAllStep gets it back from.
    return FrameworkRoutine::Make(&RunAllStep, this);
}
}

SCRIPT_MEMBERS(FrameworkTests::ProbeScenario)
{
}

namespace FrameworkTests
{
namespace
{
using PlayModeTestTest = ScreensTest;

TEST_F(PlayModeTestTest, StepsAreLoggedWithTheirResultAndAStepPastItsLimitIsStopped)
{
    Frames(2);
    auto* runner = ScriptNew<RevazErevav::GameObject>(Framework::Text("Scenarios"))->AddComponent<CvPlayModeTestRunner>();
    // Opened before the scenario is started so that the first "Running test..." line is caught as
    // well.
    ConsoleCapture console;
    ProbeScenario* scenario = runner->RunPlayModeTest<ProbeScenario>();
    // The frame bound has to cover StuckStep's 5 seconds and the half-second wait together;
    // lengthening either calls for more frames.
    ASSERT_TRUE(FramesUntil([&] { return scenario->finished; }, 120));
    const std::string& log = console.Text();
    EXPECT_NE(log.find("[ProbeScenario:: QuickStep][0.02] Running test..."), std::string::npos) << log;
    // The time stamp sits between the step's name and its result, so the two ends of the line are
    // searched separately.
    EXPECT_NE(log.find("[ProbeScenario:: QuickStep]["), std::string::npos);
    EXPECT_NE(log.find("] RESULT=SUCCESS"), std::string::npos) << log;
    EXPECT_NE(log.find("[ProbeScenario:: StuckStep]["), std::string::npos);
    EXPECT_NE(log.find("] RESULT=FAIL(TIMEOUT after 5 seconds)"), std::string::npos) << log;
    // The missing event is reported but does not end the wait. It goes on until its limit, and
    // then both the inner WaitFor, under the condition name EventReceived, and WaitForEvent itself
    // log the failure.
    EXPECT_NE(log.find("No event 'Clicked' on source type FrameworkTests.ProbeScenario"), std::string::npos) << log;
    EXPECT_NE(log.find("ProbeScenario::WaitFor(). Expected condidition EventReceived did not occur in 0.5 seconds"),
              std::string::npos)
        << log;
    EXPECT_NE(log.find("ProbeScenario::WaitForEvent(). Expected event Clicked did not dispatch in 0.5 seconds"),
              std::string::npos)
        << log;
    // Torn down: the container, the marked object and the runners are gone.
    EXPECT_FALSE(Framework::IsAlive(scenario->marked));
    // This object was never marked; it has to disappear together with the container that holds it.
    EXPECT_EQ(RevazErevav::GameObject::Find(Framework::Text("Contained")), nullptr);
    EXPECT_EQ(scenario->get_transform()->get_childCount(), 0);
}

TEST_F(PlayModeTestTest, AWaitThatRunsOutGivesItsTimeAsAskedAndMarkingOutsideAStepRaises)
{
    // Added directly, without the runner, so RunAll is not involved and no step is in progress.
    // The second half of the test relies on that.
    auto* scenario = ScriptNew<RevazErevav::GameObject>(Framework::Text("Waits"))->AddComponent<ProbeScenario>();
    ConsoleCapture console;
    CvCallback* never = CvCallback::Make(+[](const CvCallback&) { return false; });
    // 0.0625 is a power of two and so exact as a float, which lets the message show the time digit
    // for digit as it was asked for.
    scenario->StartCoroutine(scenario->WaitFor(Framework::Text("Never"), never, 0.0625f));
    ASSERT_TRUE(FramesUntil([&] { return console.Text().find("::WaitFor()") != std::string::npos; }, 20));
    EXPECT_NE(console.Text().find("ProbeScenario::WaitFor(). Expected condidition Never did not occur in 0.0625 seconds"),
              std::string::npos)
        << console.Text();

    // No step runs, so there is no list to mark into.
    EXPECT_EQ(RaisedMessage([&] { scenario->MarkForCleanup(scenario->get_transform()); }),
              "NullReferenceException: Object reference not set to an instance of an object");
    // Null is dismissed before the list is touched, so it raises nothing even when no step runs.
    EXPECT_EQ(RaisedMessage([&] { scenario->MarkForCleanup(nullptr); }), "nothing raised");
}

TEST_F(PlayModeTestTest, ChecksLogTheirFailureAndAnswerFalse)
{
    auto* scenario = ScriptNew<RevazErevav::GameObject>(Framework::Text("Checks"))->AddComponent<ProbeScenario>();
    ConsoleCapture console;
    EXPECT_TRUE(scenario->MatchesRange(1.0f, 2.0f, 2.0f, "m"));
    // The difference equals the allowed 0.5 exactly and still passes: the limit is inclusive.
    EXPECT_TRUE(scenario->MatchesWithPrecision(1.0f, 1.5f, 0.5f, "m"));
    EXPECT_TRUE(scenario->Matches<int32_t>(3, 3, "m"));
    // Floats compare as the script side's Equals and CompareTo: not a number equals itself and
    // ranks below every number.
    const float nan = std::nanf("");
    EXPECT_TRUE(scenario->Matches<float>(nan, nan, "m"));
    EXPECT_TRUE(scenario->Contains<float>(nan, {1.0f, nan}, "m"));
    // The first argument is the bound and the second the value tested: 1 is greater than
    // not-a-number, which ranks lowest. The failing calls further down follow the same order.
    EXPECT_TRUE(scenario->GreaterThan<float>(nan, 1.0f, "m"));
    EXPECT_TRUE(scenario->LessThan<float>(1.0f, nan, "m"));
    // Checks that pass write nothing, so the failure texts searched later can only stem from the
    // calls after this point.
    EXPECT_TRUE(console.Text().empty()) << console.Text();
    int calls = 0;
    // The lengths 2 and 3 differ, so the lists are rejected before any element is compared. The
    // comparer would accept each pair and count it; calls staying 0 shows that it never ran.
    EXPECT_FALSE(scenario->ListsMatch<int32_t>({1, 2}, {1, 2, 3},
                                               [&](const int32_t&, const int32_t&, const std::string&) { return ++calls > 0; },
                                               "lengths"));
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(scenario->Contains<int32_t>(1, {}, "m"));
    EXPECT_FALSE(scenario->Matches<float>(1.0f, 2.5f, "floats"));
    EXPECT_FALSE(scenario->GreaterThan<float>(1.0f, nan, "m"));
    // Two not-a-number values count as equal, so neither is less than the other.
    EXPECT_FALSE(scenario->LessThan<float>(nan, nan, "m"));
    const std::string& log = console.Text();
    EXPECT_NE(log.find("FAIL: expected list with length [2] got list with length 3 - lengths"), std::string::npos) << log;
    EXPECT_NE(log.find("FAIL: expected '1' in enumerable got '\n"), std::string::npos) << log;
    EXPECT_NE(log.find("FAIL: expected '1', got '2.5' - floats"), std::string::npos) << log;
}
}
}
