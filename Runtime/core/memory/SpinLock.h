// SpinLock: the lock of the heaps' hot paths. Taking it free costs one atomic exchange,
// where the recursive platform mutex costs several calls; a waiter spins briefly, then
// yields its processor. Not recursive: a holder never calls back into what it guards.
// Constant-initialised, so a heap in the hub's static arena can lock before any
// initialiser has run.
#pragma once

#include <atomic>
#include <sched.h>

#include "Runtime/core/sync/Mutex.h"

class SpinLock
{
public:
    void Lock()
    {
        while (m_Held.exchange(true, std::memory_order_acquire))
        {
            int spins = 0;
            while (m_Held.load(std::memory_order_relaxed))
            {
                if (++spins < kSpinsBeforeYield)
                    Pause();
                else
                {
                    sched_yield();
                    spins = 0;
                }
            }
        }
    }
    bool TryLock()
    {
        return !m_Held.load(std::memory_order_relaxed) && !m_Held.exchange(true, std::memory_order_acquire);
    }
    void Unlock() { m_Held.store(false, std::memory_order_release); }

private:
    static constexpr int kSpinsBeforeYield = 64;

    static void Pause()
    {
#if defined(__x86_64__) || defined(__i386__)
        __builtin_ia32_pause();
#endif
    }

    std::atomic<bool> m_Held{false};
};

using SpinLock_AutoLock = ScopedLock<SpinLock>;
