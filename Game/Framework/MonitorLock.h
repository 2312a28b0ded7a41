// The framework's re-entrant lock. Plain C++ over the standard library's atomics and threads.
#pragma once

#include <atomic>
#include <cstdint>
#include <thread>

// The re-entrant lock a framework object holds where it locks itself (the runtime's
// monitor): taken again by its owning thread without waiting, waited for by others. Uncontended it
// costs one atomic exchange; the framework's users are the main thread.
class MonitorLock
{
public:
    void lock()
    {
        const std::thread::id self = std::this_thread::get_id();
        if (m_Owner.load(std::memory_order_relaxed) == self)
        {
            ++m_Depth;
            return;
        }
        std::thread::id none{};
        while (!m_Owner.compare_exchange_weak(none, self, std::memory_order_acquire, std::memory_order_relaxed))
        {
            none = std::thread::id{};
            std::this_thread::yield();
        }
        m_Depth = 1;
    }
    void unlock()
    {
        if (--m_Depth == 0)
            m_Owner.store(std::thread::id{}, std::memory_order_release);
    }

private:
    std::atomic<std::thread::id> m_Owner{};
    int32_t m_Depth = 0;
};
