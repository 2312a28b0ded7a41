// How many tracked network requests are in progress, failed and succeeded.
#pragma once

#include <string>

#include "Game/Framework/FrameworkText.h"
#include "Platform/ScriptRuntime/ScriptDeclaration.h"

namespace Corvane
{
struct NetworkRequestStatusSummary
{
    SCRIPT_STRUCT(NetworkRequestStatusSummary, kGameAssemblyName, "Corvane", "NetworkRequestStatusSummary")
public:
    // Computed on each call rather than stored, so it cannot drift from the counts: 2 in progress,
    // 1 failed and 5 succeeded give 8.
    int32_t get_countTotal() const { return countInProgress + countFailed + countSuccess; }
    std::string Text() const;
    ScriptString* ToString() const { return Framework::Text(Text()); }

    // The counts start at zero, so a fresh summary totals 0.
    int32_t countInProgress = 0;
    int32_t countFailed = 0;
    int32_t countSuccess = 0;
};
}
