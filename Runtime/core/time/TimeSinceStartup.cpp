/*
 * Reads seconds elapsed since gProcessStart was initialised, measured on the steady clock, unless
 * a replacement function is set; each reading then comes from that function.
 */
#include "Runtime/core/time/TimeSinceStartup.h"

#include <chrono>

namespace
{
const std::chrono::steady_clock::time_point gProcessStart = std::chrono::steady_clock::now();
TimeSinceStartupFunction gClockOverride = nullptr;
}

double GetTimeSinceStartup()
{
    if (gClockOverride != nullptr)
        return gClockOverride();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - gProcessStart).count();
}

void SetTimeSinceStartupFunction(TimeSinceStartupFunction function)
{
    gClockOverride = function;
}
