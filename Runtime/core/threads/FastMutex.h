// FastMutex: a cheaper non-recursive lock than Mutex, an atomic counter with a
// semaphore only under contention. Hold it with ScopedLock<FastMutex>.
#pragma once

#include <atomic>

#include "Runtime/core/sync/Mutex.h"
#include "Runtime/core/threads/Semaphore.h"

class FastMutex
{
public:
    FastMutex();
    ~FastMutex();
    FastMutex(const FastMutex&) = delete;
    FastMutex& operator=(const FastMutex&) = delete;

    void Lock();
    void Unlock();
    int Counter() const { return m_Counter.load(); }

private:
    std::atomic<int> m_Counter{0};
    Semaphore m_Semaphore;
};
