/*
 * Writes one log line per callback, so the order in which objects receive them can be read from
 * the log.
 */
#include "Game/Unplaced/FunctionOrderTest.h"

#include "Game/Framework/FrameworkLog.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Framework/LogPrefixes.h"

namespace Corvane::Speck
{
void FunctionOrderTest::LogCall(const char* what)
{
    // The caller's text brings its own spaces, as in " Start on ", so the three parts join without
    // separators.
    Framework::LogInfo(Framework::RealTimeStamp() + what +
                       Framework::Utf8(get_gameObject()->get_name()));
}
}

SCRIPT_MEMBERS(Corvane::Speck::FunctionOrderTest)
{
    SCRIPT_METHOD(Start);
    SCRIPT_METHOD(FixedUpdate);
    SCRIPT_METHOD(Update);
}
