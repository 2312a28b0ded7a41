// The engine's clock: seconds since the process started, from the monotonic platform
// clock. Tests may put a clock of their own in its place.
#pragma once

using TimeSinceStartupFunction = double (*)();

double GetTimeSinceStartup();
// Null restores the platform clock.
void SetTimeSinceStartupFunction(TimeSinceStartupFunction function);
