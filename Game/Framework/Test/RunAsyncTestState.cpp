/*
 * Declares the state of a running step to the script runtime, with its fields marked as not
 * serialized.
 */
#include "Game/Framework/Test/RunAsyncTestState.h"

using Corvane::Test::AsyncTestFunction;
using Corvane::Test::AsyncTestResult;

SCRIPT_MEMBERS(RunAsyncTestState)
{
    SCRIPT_FIELD(test).NotSerialized();
    SCRIPT_FIELD(result).NotSerialized();
    SCRIPT_FIELD(runner).NotSerialized();
    SCRIPT_FIELD(timeout).NotSerialized();
    SCRIPT_FIELD(deadline).NotSerialized();
}
