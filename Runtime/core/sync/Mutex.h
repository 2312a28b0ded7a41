// Plain locks below every other engine module: Mutex is a recursive platform mutex and
// ScopedLock holds any lock for a scope. Includes nothing of the engine, so the memory
// system and the logging routine can lock too.
#pragma once

#include <pthread.h>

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
