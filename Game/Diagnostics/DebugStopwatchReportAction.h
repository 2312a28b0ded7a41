// Asks the stopwatch for its report and finishes at once.
#pragma once

#include "Kits/StateKit/FsmStateAction.h"

namespace Corvane::Speck
{
class DebugStopwatchReportAction : public StateWorks::StateKit::FsmStateAction
{
    SCRIPT_CLASS(DebugStopwatchReportAction, StateWorks::StateKit::FsmStateAction, kGameAssemblyName, "Corvane.Speck",
                 "DebugStopwatchReportAction")
public:
    void OnEnter() override;
};
}
