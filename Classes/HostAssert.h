// The host's assertions are fatal: the failed check, its source and line, then abort.
#pragma once

[[noreturn]] void DarevHostAssertionFailed(const char* message, const char* source, int line);

#define DAREV_HOST_ASSERT(condition, message, source, line)                                                    \
    do                                                                                                         \
    {                                                                                                          \
        if (!(condition))                                                                                      \
            DarevHostAssertionFailed(message, source, line);                                                   \
    } while (false)
