#include "Runtime/core/threads/Semaphore.h"

#include <cerrno>
#include <cstdlib>

#include "Runtime/core/logging/Log.h"

namespace
{
// Logged, then the process ends: going on as though the call had worked is unsound. A wait
// that returns without taking a count lets two threads past a FastMutex at once, a lost post
// leaves its waiter asleep for good, and a semaphore never created fails every later call.
[[noreturn]] void SemaphoreFailure(const char* verb, int line)
{
    LogMessage(FormatString("Failed to %s a semaphore (errno:%d)\n", verb, errno), 0, "", line, kLogModeError, 0, 0);
    abort();
}
}

void Semaphore::Create()
{
    if (sem_init(&m_Semaphore, 0, 0) != 0)
        SemaphoreFailure("open", 36);
    m_Created = true;
}

void Semaphore::Destroy()
{
    if (!m_Created)
        return;
    if (sem_destroy(&m_Semaphore) != 0)
        SemaphoreFailure("close", 46);
    m_Created = false;
}

void Semaphore::WaitForSignal()
{
    // The garbage collector and profilers interrupt threads with signals: retry then.
    while (sem_wait(&m_Semaphore) != 0)
    {
        if (errno != EINTR)
            SemaphoreFailure("wait on", 56);
    }
}

void Semaphore::Signal()
{
    if (sem_post(&m_Semaphore) != 0)
        SemaphoreFailure("post to", 66);
}
