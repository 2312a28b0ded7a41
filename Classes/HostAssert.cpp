/*
 * Reports a failed check on standard error, then aborts, so control never returns.
 */
#include "Classes/HostAssert.h"

#include <cstdio>
#include <cstdlib>

void DarevHostAssertionFailed(const char* message, const char* source, int line)
{
    std::fprintf(stderr, "Assertion failure: %s (%s:%d)\n", message, source, line);
    std::fflush(stderr);
    std::abort();
}
