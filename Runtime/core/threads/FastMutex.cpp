/*
 * The counter holds the owner plus the waiting threads: Lock waits unless it raised it from 0 to
 * 1, and Unlock signals one waiter if any remain, handing the lock over without the counter
 * returning to 0.
 */
#include "Runtime/core/threads/FastMutex.h"

FastMutex::FastMutex()
{
    m_Semaphore.Create();
}

FastMutex::~FastMutex()
{
    m_Semaphore.Destroy();
}

void FastMutex::Lock()
{
    if (m_Counter.fetch_add(1, std::memory_order_seq_cst) + 1 != 1)
        m_Semaphore.WaitForSignal();
}

void FastMutex::Unlock()
{
    if (m_Counter.fetch_sub(1, std::memory_order_seq_cst) - 1 != 0)
        m_Semaphore.Signal();
}
