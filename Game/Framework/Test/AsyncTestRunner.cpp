/*
 * Wraps a test function in a routine that clears the completion flag, waits for the test's own
 * coroutine and then sets the flag, which the scenario polls.
 */
#include "Game/Framework/Test/AsyncTestRunner.h"

#include "Game/Framework/FrameworkErrors.h"
#include "Game/Framework/FrameworkRoutine.h"
#include "Game/Framework/Test/RunAsyncTestState.h"

using Corvane::Test::AsyncTestFunction;
using Corvane::Test::AsyncTestResult;

namespace
{
bool RunTestStep(FrameworkRoutine& routine)
{
    auto* runner = static_cast<AsyncTestRunner*>(routine.self);
    auto* run = static_cast<RunAsyncTestState*>(routine.argument);
    if (routine.state == 0)
    {
        runner->m_complete = false;
        // Started on the runner itself, so stopping the runner's coroutines stops the test.
        return routine.Yield(1, runner->StartCoroutine(run->test->Invoke(run->result)));
    }
    runner->m_complete = true;
    return false;
}
}

ScriptObject* AsyncTestRunner::RunTest(AsyncTestFunction* test, AsyncTestResult* result)
{
    auto* run = ScriptNew<RunAsyncTestState>();
    // Checked at the call and not when the routine first runs.
    run->test = Framework::Required(test);
    run->result = result;
    return FrameworkRoutine::Make(&RunTestStep, this, run);
}

SCRIPT_MEMBERS(AsyncTestRunner)
{
    SCRIPT_FIELD(m_complete).NotSerialized();
}
