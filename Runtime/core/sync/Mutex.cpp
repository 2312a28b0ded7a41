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

void Mutex::Lock()
{
    pthread_mutex_lock(&m_Mutex);
}

void Mutex::Unlock()
{
    pthread_mutex_unlock(&m_Mutex);
}

bool Mutex::TryLock()
{
    return pthread_mutex_trylock(&m_Mutex) == 0;
}

bool Mutex::IsLocked()
{
    // A recursive mutex can be taken again by its holder, so only another thread's hold shows.
    if (pthread_mutex_trylock(&m_Mutex) != 0)
        return true;
    pthread_mutex_unlock(&m_Mutex);
    return false;
}
