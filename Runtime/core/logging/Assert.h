// Invariant checks. `Assert` checks in every build: a failure goes through the engine's log
// as an assertion with its file and line, and stops a debug build. `DebugAssert` checks only
// in debug builds, for tests too costly for a release frame.
#pragma once

// Logs "Assertion failed: <condition>" with the source position; aborts in debug builds.
void ReportAssertionFailure(const char* condition, const char* file, int line);

#define Assert(condition)                                                                                          \
    do                                                                                                             \
    {                                                                                                              \
        if (!(condition)) [[unlikely]]                                                                             \
            ReportAssertionFailure(#condition, __FILE__, __LINE__);                                                \
    } while (false)

#ifdef NDEBUG
// Not evaluated, but still compiled, so a release build keeps the expression honest.
#define DebugAssert(condition)                                                                                     \
    do                                                                                                             \
    {                                                                                                              \
        (void)sizeof(!(condition));                                                                                \
    } while (false)
#else
#define DebugAssert(condition) Assert(condition)
#endif
