#include "Runtime/core/sync/Mutex.h"

Mutex::Mutex()
{
    pthread_mutexattr_t attributes;
    pthread_mutexattr_init(&attributes);
    pthread_mutexattr_settype(&attributes, PTHREAD_MUTEX_RECURSIVE);
    pthread_mutex_init(&m_Mutex, &attributes);
    pthread_mutexattr_destroy(&attributes);
}

Mutex::~Mutex()
{
    pthread_mutex_destroy(&m_Mutex);
}

void Mutex::NoteAcquired()
{
    if (m_Depth++ == 0)
        m_Owner.store(pthread_self(), std::memory_order_relaxed);
}

void Mutex::NoteReleasing()
{
    if (--m_Depth == 0)
        m_Owner.store(pthread_t{}, std::memory_order_relaxed);
}

void Mutex::Lock()
{
    pthread_mutex_lock(&m_Mutex);
    NoteAcquired();
}

void Mutex::Unlock()
{
    NoteReleasing();
    pthread_mutex_unlock(&m_Mutex);
}

bool Mutex::TryLock()
{
    if (pthread_mutex_trylock(&m_Mutex) != 0)
        return false;
    NoteAcquired();
    return true;
}

bool Mutex::IsHeldByCurrentThread() const
{
    // Another thread may change the owner at any time, but never to or from this thread.
    return pthread_equal(m_Owner.load(std::memory_order_relaxed), pthread_self()) != 0;
}

bool Mutex::IsLocked()
{
    // A recursive mutex can be taken again by its holder, so only another thread's hold shows.
    if (pthread_mutex_trylock(&m_Mutex) != 0)
        return true;
    pthread_mutex_unlock(&m_Mutex);
    return false;
}
