// Plain locks below every other engine module: Mutex is a recursive platform mutex and
// ScopedLock holds any lock for a scope. Includes nothing of the engine, so the memory
// system and the logging routine can lock too.
#pragma once

#include <pthread.h>

#include <atomic>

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
    // True when the calling thread holds it: what "the caller holds the lock" checks.
    bool IsHeldByCurrentThread() const;

private:
    void NoteAcquired();
    void NoteReleasing();

    pthread_mutex_t m_Mutex;
    // Written only by the holder; others only compare it with themselves.
    std::atomic<pthread_t> m_Owner{};
    int m_Depth = 0;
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
