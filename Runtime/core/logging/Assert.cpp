#include "Runtime/core/logging/Assert.h"

#include <cstdlib>

#include "Runtime/core/logging/Log.h"

void ReportAssertionFailure(const char* condition, const char* file, int line)
{
    LogMessage(std::string("Assertion failed: ") + condition, 0, file, line, kLogAssert, 0, 0);
#ifndef NDEBUG
    // A broken invariant makes everything after it suspect: stop where it was found.
    std::abort();
#endif
}
