/*
 * Runs the steps of a play-mode scenario as resumable routines: a step function returns through
 * Yield with the state to resume at and the thing to wait for, or returns false to end.
 * RunAsyncTest chains set-up, the test on a runner of its own, a polled time limit and tear-down.
 * Set-up creates the test container and opens the clean-up list, and tear-down destroys what both
 * hold. The check methods log a failure and return the verdict, so a test goes on after a failed
 * check unless it acts on the result.
 */
#include "Game/Framework/Test/CvPlayModeTest.h"

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "Game/Framework/CvCallback.h"
#include "Game/Framework/FrameworkErrors.h"
#include "Game/Framework/FrameworkLog.h"
#include "Game/Framework/FrameworkObjects.h"
#include "Game/Framework/FrameworkReflection.h"
#include "Game/Framework/FrameworkRoutine.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Framework/RoutineState.h"
#include "Game/Framework/Test/AsyncTestRunner.h"
#include "Game/Framework/Test/RunAsyncTestState.h"
#include "Game/Framework/Test/WaitForEventCondition.h"
#include "Game/Framework/Test/WaitForState.h"
#include "Platform/ScriptRuntime/ScriptFormatting.h"
#include "ScriptEngine/Resources.h"
#include "ScriptEngine/Textures.h"
#include "ScriptEngine/YieldInstructions.h"

using Corvane::Test::AsyncTestFunction;
using Corvane::Test::AsyncTestResult;

namespace
{
float ScenarioNow()
{
    // Engine time follows the time scale: while that is 0, deadlines do not come closer.
    return RevazErevav::Time::get_time();
}

std::string ScenarioNumber(float value)
{
    return ScriptRuntime::FormatFloat(value, "");
}

std::string StepPrefix(const CvPlayModeTest* scenario, const AsyncTestFunction* test)
{
    return "[" + Framework::TypeNameOf(scenario) + ":: " + Framework::Utf8(test->name) + "][" + ScenarioNumber(ScenarioNow()) +
           "] ";
}

// 0: set up; 1: start the step on a new runner; 2: check every 0.1 s until complete or the
// time limit; 3: tear down; 4: destroy the runner.
bool RunAsyncTestStep(FrameworkRoutine& routine)
{
    auto* scenario = static_cast<CvPlayModeTest*>(routine.self);
    auto* run = static_cast<RunAsyncTestState*>(routine.argument);
    switch (routine.state)
    {
    // Set-up runs as a coroutine of the scenario, and state 1 is entered once it has ended.
    case 0:
        Framework::LogInfo(StepPrefix(scenario, run->test) + "Running test...");
        return routine.Yield(1, scenario->StartCoroutine(scenario->SetUp()));
    case 1:
    {
        // A separate object for each run, so that destroying it at the end also removes the runner
        // and the coroutines on it.
        auto* holder = ScriptNew<RevazErevav::GameObject>();
        holder->get_transform()->set_parent(scenario->get_transform());
        auto* runner = holder->AddComponent<AsyncTestRunner>();
        run->runner = runner;
        run->result = ScriptNew<AsyncTestResult>();
        // Not yielded on: waiting for the test here would keep the time limit from being checked.
        scenario->StartCoroutine(runner->RunTest(run->test, run->result));
        // Counted from here, so the time spent in set-up is not charged to the test.
        run->deadline = ScenarioNow() + run->timeout;
        [[fallthrough]];
    }
    case 2:
        if (!static_cast<AsyncTestRunner*>(run->runner)->get_isComplete())
        {
            // A limit is noticed at the next check: with 0.25 s starting at 10.0, the checks near
            // 10.1 and 10.2 wait again and the one near 10.3 gives up.
            if (ScenarioNow() < run->deadline)
                return routine.Yield(2, ScriptNew<RevazErevav::WaitForSeconds>(0.1f));
            run->result->Timeout();
            // Ends the test's own coroutine, which runs on the runner, before tear-down destroys
            // objects it may still be using.
            run->runner->StopAllCoroutines();
        }
        if (run->result->didTimeout)
            Framework::LogInfo(StepPrefix(scenario, run->test) + "RESULT=FAIL(TIMEOUT after " +
                               ScenarioNumber(run->timeout) + " seconds)");
        else
            Framework::LogInfo(StepPrefix(scenario, run->test) + "RESULT=" + (run->result->success ? "SUCCESS" : "FAIL"));
        // Reached after success, failure and timeout alike, so the objects of a failed test are
        // cleaned up too.
        return routine.Yield(3, scenario->StartCoroutine(scenario->TearDown()));
    case 3:
        // Destroyed at once and not at the end of the frame, so nothing of this runner is left
        // when the routine ends.
        RevazErevav::Object::DestroyImmediate(run->runner->get_gameObject());
        return false;
    default:
        return false;
    }
}

bool WaitOneFrameStep(FrameworkRoutine& routine)
{
    // Yielding null waits one frame; the second entry, in state 1, ends the routine.
    return routine.state == 0 ? routine.Yield(1, nullptr) : false;
}

bool SetUpStep(FrameworkRoutine& routine)
{
    auto* scenario = static_cast<CvPlayModeTest*>(routine.self);
    if (routine.state != 0)
        return false;
    // The container and the list are ready before DoSetUp starts, so it can already place objects
    // in the one and mark them for the other.
    scenario->m_testContainer = ScriptNew<RevazErevav::GameObject>();
    scenario->m_cleanupComponents.clear();
    scenario->m_hasCleanupList = true;
    return routine.Yield(1, scenario->StartCoroutine(scenario->DoSetUp()));
}

bool TearDownStep(FrameworkRoutine& routine)
{
    auto* scenario = static_cast<CvPlayModeTest*>(routine.self);
    // DoTearDown goes first, while the container and the marked objects still exist.
    if (routine.state == 0)
        return routine.Yield(1, scenario->StartCoroutine(scenario->DoTearDown()));
    if (scenario->m_testContainer != nullptr)
        RevazErevav::Object::DestroyImmediate(scenario->m_testContainer);
    scenario->m_testContainer = nullptr;
    // A marked object may be gone by now: destroyed by the test, with the container as its child,
    // or through an earlier entry for the same object. The tests skip it.
    for (RevazErevav::Transform* t : scenario->m_cleanupComponents)
        if (Framework::IsAlive(t) && Framework::IsAlive(t->get_gameObject()))
            RevazErevav::Object::DestroyImmediate(t->get_gameObject());
    scenario->m_cleanupComponents.clear();
    scenario->m_hasCleanupList = false;
    return false;
}

bool WaitForStep(FrameworkRoutine& routine)
{
    auto* wait = static_cast<WaitForState*>(routine.argument);
    // The condition is asked before the clock, so one that already holds ends the wait without a
    // frame's delay, even with a time limit of zero.
    if (!wait->condition->Call<bool>() && ScenarioNow() < wait->deadline)
        return routine.Yield(1, ScriptNew<RevazErevav::WaitForEndOfFrame>());
    // Asked again and not remembered from above, so a condition has to give the same answer when
    // called twice in a row; one that resets itself on reading would be reported as missed.
    if (!wait->condition->Call<bool>())
        Framework::LogWarning("[" + ScenarioNumber(ScenarioNow()) + "] " + Framework::TypeNameOf(routine.self) +
                              "::WaitFor(). Expected condidition " + Framework::Utf8(wait->conditionName) +
                              " did not occur in " + ScenarioNumber(wait->maxTime) + " seconds");
    return false;
}

// State: object = the WaitForEventCondition, text = the event's name, time = the wait.
bool WaitForEventStep(FrameworkRoutine& routine)
{
    auto* scenario = static_cast<CvPlayModeTest*>(routine.self);
    RoutineState* wait = Framework::StateOf(routine);
    auto* condition = static_cast<WaitForEventCondition*>(wait->object);
    if (routine.state == 0)
    {
        // The condition object is the callback's target, which lets a function without captures
        // poll it through WaitFor.
        CvCallback* received = CvCallback::Make(
            +[](const CvCallback& c) { return static_cast<WaitForEventCondition*>(c.target)->EventReceived(); }, condition);
        return routine.Yield(1, scenario->StartCoroutine(scenario->WaitFor(Framework::Text("EventReceived"), received, wait->time)));
    }
    // If the event never comes, two warnings are logged: the one from WaitFor names
    // "EventReceived", and this one names the event itself.
    if (!condition->EventReceived())
        Framework::LogWarning("[" + ScenarioNumber(ScenarioNow()) + "] " + Framework::TypeNameOf(scenario) +
                              "::WaitForEvent(). Expected event " + Framework::Utf8(wait->text) + " did not dispatch in " +
                              ScenarioNumber(wait->time) + " seconds");
    return false;
}
}

ScriptObject* CvPlayModeTest::RunAsyncTest(AsyncTestFunction* test, float timeout)
{
    auto* run = ScriptNew<RunAsyncTestState>();
    run->test = Framework::Required(test);
    // Kept as a duration, because the deadline can be fixed only after set-up has ended.
    run->timeout = timeout;
    return FrameworkRoutine::Make(&RunAsyncTestStep, this, run);
}

ScriptObject* CvPlayModeTest::DoSetUp()
{
    return FrameworkRoutine::Make(&WaitOneFrameStep, this);
}

ScriptObject* CvPlayModeTest::DoTearDown()
{
    return FrameworkRoutine::Make(&WaitOneFrameStep, this);
}

ScriptObject* CvPlayModeTest::SetUp()
{
    return FrameworkRoutine::Make(&SetUpStep, this);
}

ScriptObject* CvPlayModeTest::TearDown()
{
    return FrameworkRoutine::Make(&TearDownStep, this);
}

ScriptObject* CvPlayModeTest::WaitFor(ScriptString* conditionName, CvCallback* condition, float maxTime)
{
    auto* wait = ScriptNew<WaitForState>();
    wait->condition = Framework::Required(condition);
    wait->conditionName = conditionName;
    // Counted from this call and not from the first poll: called at 12.0 with a maximum of 3, the
    // wait ends at 15.0 however late the routine is started.
    wait->deadline = ScenarioNow() + maxTime;
    wait->maxTime = maxTime;
    return FrameworkRoutine::Make(&WaitForStep, this, wait);
}

ScriptObject* CvPlayModeTest::WaitForEvent(ScriptObject* eventSource, ScriptString* eventName, float maxTime)
{
    auto* wait = ScriptNew<RoutineState>();
    // The condition is made at the call, but the time limit begins with the routine's first step,
    // where WaitFor works out the deadline.
    wait->object = ScriptNew<WaitForEventCondition>(eventSource, eventName);
    wait->text = eventName;
    wait->time = maxTime;
    return FrameworkRoutine::Make(&WaitForEventStep, this, wait);
}

RevazErevav::Transform* CvPlayModeTest::get_TestContainer()
{
    // For use between set-up and tear-down; TearDown sets the container back to null.
    return Framework::Required(m_testContainer)->get_transform();
}

// The list exists only while a step runs: an object marked outside one would never be
// destroyed, so marking it raises the null-reference error instead.
void CvPlayModeTest::MarkForCleanup(RevazErevav::Transform* t)
{
    // This test comes first, so a null or destroyed object is ignored even when no list is open.
    if (!Framework::IsAlive(t))
        return;
    if (!m_hasCleanupList)
        ScriptRuntime::RaiseNullReference();
    m_cleanupComponents.push_back(t);
}

RevazErevav::GameObject* CvPlayModeTest::LoadGameObjectResource(ScriptString* path)
{
    // Gives the loaded asset itself, not a copy in the scene; a test that wants to change it
    // should instantiate it first.
    return ScriptViewAs<RevazErevav::GameObject>(
        RevazErevav::Resources::Load(path, ScriptSystemTypeOf<RevazErevav::GameObject>()));
}

// The failure text is an ordinary argument, so it is built before the call even when the check
// passes.
bool CvPlayModeTest::Check(bool passed, const std::string& failure)
{
    if (!passed)
        Framework::LogError(failure);
    return passed;
}

bool CvPlayModeTest::Assert(bool tf, const std::string& message)
{
    return Check(tf, "FAIL: " + message);
}

bool CvPlayModeTest::Fail(const std::string& message)
{
    return Check(false, "FAIL: " + message);
}

bool CvPlayModeTest::IsNull(ScriptObject* got, const std::string& message)
{
    return Check(got == nullptr, "FAIL: value should be null. Got '" + ScriptRuntime::ObjectToStringUTF8(got, "") +
                                     "' - " + message);
}

bool CvPlayModeTest::IsNotNull(ScriptObject* got, const std::string& message)
{
    // Compares the pointer alone: an engine object that was destroyed but is still referenced
    // counts as not null.
    return Check(got != nullptr, "FAIL: value should not be null. " + message);
}

bool CvPlayModeTest::MatchesRange(float fromVal, float toVal, float got, const std::string& message)
{
    // Both ends belong to the range. A NaN fails, and so does every value when fromVal is greater
    // than toVal.
    return Check(fromVal <= got && got <= toVal, "FAIL: expected between [" + TextOf(fromVal) + "," + TextOf(toVal) +
                                                     "] got '" + TextOf(got) + "' - " + message);
}

bool CvPlayModeTest::MatchesWithPrecision(float expected, float got, float maxError, const std::string& message)
{
    return Check(WithinError(expected, got, maxError), "FAIL: expected " + TextOf(expected) + " with maxError " +
                                                           TextOf(maxError) + " got '" + TextOf(got) + "' - " + message);
}

bool CvPlayModeTest::MatchesColorWithPrecision(RevazErevav::Color expected, RevazErevav::Color got, float maxError,
                                               const std::string& message)
{
    // Each channel has to pass on its own, alpha included; a close match in one does not make up
    // for an error in another.
    const bool within = WithinError(expected.r, got.r, maxError) && WithinError(expected.g, got.g, maxError) &&
                        WithinError(expected.b, got.b, maxError) && WithinError(expected.a, got.a, maxError);
    return Check(within, "FAIL: expected " + TextOf(expected) + " with maxError " + TextOf(maxError) + " got '" +
                             TextOf(got) + "' - " + message);
}

bool CvPlayModeTest::ReadableTexturesMatch(RevazErevav::Texture2D* expected, RevazErevav::Texture2D* got,
                                           const std::string& message)
{
    // GetPixels needs readable textures, so one made non-readable when it was applied cannot be
    // compared here.
    ScriptArrayOf<RevazErevav::Color>* want = Framework::Required(expected)->GetPixels();
    ScriptArrayOf<RevazErevav::Color>* have = Framework::Required(got)->GetPixels();
    // Equal lengths come first, because the loop below reads both arrays with one index.
    if (want->GetLength() != have->GetLength())
        return Check(false, "FAIL: mismatch in vader count: expected[" + std::to_string(want->GetLength()) + "] got[" +
                                std::to_string(have->GetLength()) + "] " + message);
    // Stops at the first difference, so at most one pixel is reported. Pixels run row by row from
    // the bottom left: in a texture 4 wide, index 6 is column 2 of row 1, both counted from 0.
    for (int32_t i = 0; i < want->GetLength(); ++i)
        if (!(static_cast<RevazErevav::Vector4>((*want)[i]) == static_cast<RevazErevav::Vector4>((*have)[i])))
            return Check(false, "FAIL: mismatch in color of vader [" + std::to_string(i) + "]: expected[" +
                                    TextOf((*want)[i]) + "] got[" + TextOf((*have)[i]) + "] " + message);
    return true;
}

std::string CvPlayModeTest::TextOf(float value)
{
    return ScenarioNumber(value);
}

SCRIPT_MEMBERS(CvPlayModeTest)
{
    builder.Abstract();
    // Live state of one step, so it is not saved with the component.
    SCRIPT_FIELD(m_testContainer).NotSerialized();
}
