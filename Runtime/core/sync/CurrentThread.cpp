#include "Runtime/core/sync/CurrentThread.h"

#include <atomic>

namespace
{
std::atomic<ThreadID> gMainThreadID;

// Program load runs on the main thread, before main().
const bool gRecordedAtLoad = (RecordMainThreadID(), true);
}

ThreadID GetCurrentThreadID()
{
    return pthread_self();
}

void RecordMainThreadID()
{
    gMainThreadID.store(pthread_self(), std::memory_order_release);
}

bool IsMainThread()
{
    return pthread_equal(pthread_self(), gMainThreadID.load(std::memory_order_acquire)) != 0;
}
