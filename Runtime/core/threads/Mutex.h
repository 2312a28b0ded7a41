// Locks: Mutex is a recursive platform mutex; FastMutex a cheaper non-recursive lock
// (an atomic counter, with a semaphore only under contention).
#pragma once

#include <atomic>
#include <pthread.h>

#include "Runtime/core/threads/Semaphore.h"

class Mutex
{
public:
    Mutex();
    ~Mutex();
    Mutex(const Mutex&) = delete;
    Mutex& operator=(const Mutex&) = delete;

    void Lock();
    void Unlock();
    bool TryLock();
    // True when another thread holds it; the holder itself gets false (recursive).
    bool IsLocked();

private:
    pthread_mutex_t m_Mutex;
};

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

// Holds a lock for the lifetime of a scope.
template <class Lockable>
class ScopedLock
{
public:
    explicit ScopedLock(Lockable& lock) : m_Lock(lock) { m_Lock.Lock(); }
    ~ScopedLock() { m_Lock.Unlock(); }
    ScopedLock(const ScopedLock&) = delete;
    ScopedLock& operator=(const ScopedLock&) = delete;

private:
    Lockable& m_Lock;
};

using Mutex_AutoLock = ScopedLock<Mutex>;
