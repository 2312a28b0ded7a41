/*
 * Calls the report on entry and finishes in the same call, without waiting for a later frame.
 */
#include "Game/Diagnostics/DebugStopwatchReportAction.h"

#include "Game/Diagnostics/DebugStopwatch.h"

namespace Corvane::Speck
{
void DebugStopwatchReportAction::OnEnter()
{
    DebugStopwatch::Report();
    Finish();
}
}

SCRIPT_MEMBERS(Corvane::Speck::DebugStopwatchReportAction) {}
