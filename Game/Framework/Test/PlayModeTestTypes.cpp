/*
 * Declares the members of the result and step records to the script runtime, each marked as not
 * serialized.
 */
#include "Game/Framework/Test/PlayModeTestTypes.h"

using Corvane::Test::AsyncTestFunction;
using Corvane::Test::AsyncTestResult;

SCRIPT_MEMBERS(Corvane::Test::AsyncTestResult)
{
    SCRIPT_FIELD(didTimeout).NotSerialized();
    SCRIPT_FIELD(success).NotSerialized();
}

SCRIPT_MEMBERS(Corvane::Test::AsyncTestFunction)
{
    SCRIPT_FIELD(name).NotSerialized();
    SCRIPT_FIELD(body).NotSerialized();
}
