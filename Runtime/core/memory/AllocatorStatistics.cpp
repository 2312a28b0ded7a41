#include "Runtime/core/memory/AllocatorStatistics.h"

namespace
{
std::atomic<uint32_t> gNextMemoryThreadSlot{0};
// Constant-initialised: no thread-local initialiser or destructor runs, so threads the
// engine never started, and threads that are ending, may allocate.
thread_local uint32_t tMemoryThreadSlot = UINT32_MAX;
}

uint32_t GetMemoryThreadSlot()
{
    uint32_t slot = tMemoryThreadSlot;
    if (__builtin_expect(slot == UINT32_MAX, 0))
    {
        slot = gNextMemoryThreadSlot.fetch_add(1, std::memory_order_relaxed) & 0x7FFFFFFFu;
        tMemoryThreadSlot = slot;
    }
    return slot;
}

namespace
{
// Under the shard's lock a plain load and store do; otherwise the change is atomic.
int64_t ChangeFigure(std::atomic<int64_t>& figure, int64_t delta, bool locked)
{
    if (locked)
    {
        const int64_t value = figure.load(std::memory_order_relaxed) + delta;
        figure.store(value, std::memory_order_relaxed);
        return value;
    }
    return figure.fetch_add(delta, std::memory_order_relaxed) + delta;
}
}

void ShardedStatistics::AddBlock(Shard& shard, uint64_t size, uint64_t reserved, bool locked)
{
    const int64_t allocated = ChangeFigure(shard.allocated, static_cast<int64_t>(size), locked);
    ChangeFigure(shard.count, 1, locked);
    if (reserved != 0)
        ChangeFigure(shard.reserved, static_cast<int64_t>(reserved), locked);
    // The sum is taken only when this shard is at its own highest: rarely, once a thread's
    // use has settled, so the other shards' lines are seldom read.
    if (allocated >= shard.peak.load(std::memory_order_relaxed))
    {
        shard.peak.store(allocated, std::memory_order_relaxed);
        const uint64_t total = GetAllocated();
        uint64_t peak = m_Peak.load(std::memory_order_relaxed);
        while (total > peak && !m_Peak.compare_exchange_weak(peak, total, std::memory_order_relaxed))
        {
        }
    }
}

void ShardedStatistics::RemoveBlock(Shard& shard, uint64_t size, uint64_t reserved, bool locked)
{
    ChangeFigure(shard.allocated, -static_cast<int64_t>(size), locked);
    ChangeFigure(shard.count, -1, locked);
    if (reserved != 0)
        ChangeFigure(shard.reserved, -static_cast<int64_t>(reserved), locked);
}

void ShardedStatistics::AddOverhead(int64_t bytes)
{
    CallingThreadShard().overhead.fetch_add(bytes, std::memory_order_relaxed);
}

void ShardedStatistics::AddReservedLocked(uint32_t shard, int64_t bytes)
{
    ChangeFigure(m_Shards[shard].reserved, bytes, true);
}

uint64_t ShardedStatistics::Sum(std::atomic<int64_t> Shard::*figure) const
{
    int64_t sum = 0;
    for (const Shard& shard : m_Shards)
        sum += (shard.*figure).load(std::memory_order_relaxed);
    return static_cast<uint64_t>(sum);
}

uint64_t ShardedStatistics::GetPeak() const
{
    const uint64_t peak = m_Peak.load(std::memory_order_relaxed);
    const uint64_t allocated = GetAllocated();
    return allocated > peak ? allocated : peak;
}
