// The usage figures of an allocator that many threads use at once, split over shards of
// one cache line each so that threads allocating together do not fight over one line.
// Every figure is the sum over the shards: exact whenever no other thread changes it,
// approximate while several threads do (as the thread allocator's sums are). The peak is
// raised when a shard reaches its own highest figure: exact for a heap used by one
// thread, a lower bound of the true peak otherwise.
#pragma once

#include <atomic>
#include <cstdint>

// The calling thread's number, handed out in the order in which threads first ask;
// spreads the threads over shards and heap arenas. Any thread may ask, engine or not.
uint32_t GetMemoryThreadSlot();

class ShardedStatistics
{
public:
    static constexpr uint32_t kShardCount = 16;

    // Every block costs the same overhead figure; only other bookkeeping is added apart.
    // With reservedFollowsBlocks every block reserves its size and the overhead figure
    // (an allocator that takes each block from the system heap), and the reserved bytes
    // passed in are what comes on top.
    ShardedStatistics(uint64_t blockOverhead, bool reservedFollowsBlocks)
        : m_BlockOverhead(static_cast<int64_t>(blockOverhead)), m_ReservedFollowsBlocks(reservedFollowsBlocks)
    {
    }

    // A block of size bytes, with the reserved bytes it brings, counted in the calling
    // thread's shard.
    void AddBlock(uint64_t size, uint64_t reserved) { AddBlock(CallingThreadShard(), size, reserved, false); }
    void RemoveBlock(uint64_t size, uint64_t reserved) { RemoveBlock(CallingThreadShard(), size, reserved, false); }
    // The same in a shard that the caller's lock guards (shard below kShardCount): no
    // atomic read-modify-write needed.
    void AddBlockLocked(uint32_t shard, uint64_t size, uint64_t reserved)
    {
        AddBlock(m_Shards[shard], size, reserved, true);
    }
    void RemoveBlockLocked(uint32_t shard, uint64_t size, uint64_t reserved)
    {
        RemoveBlock(m_Shards[shard], size, reserved, true);
    }
    // Bookkeeping or system memory that belongs to no block.
    void AddOverhead(int64_t bytes);
    void AddReservedLocked(uint32_t shard, int64_t bytes);

    uint64_t GetAllocated() const { return Sum(&Shard::allocated); }
    uint64_t GetOverhead() const { return Sum(&Shard::overhead) + Sum(&Shard::count) * m_BlockOverhead; }
    uint64_t GetReserved() const
    {
        return Sum(&Shard::reserved) + (m_ReservedFollowsBlocks ? GetAllocated() + Sum(&Shard::count) * m_BlockOverhead : 0);
    }
    uint32_t GetCount() const { return static_cast<uint32_t>(Sum(&Shard::count)); }
    uint64_t GetPeak() const;

private:
    // Signed: a block released by another thread than its allocator leaves the two shards
    // off by the same amount in opposite directions.
    struct alignas(64) Shard
    {
        std::atomic<int64_t> allocated{0};
        // Beyond the per-block figure.
        std::atomic<int64_t> overhead{0};
        std::atomic<int64_t> reserved{0};
        std::atomic<int64_t> count{0};
        std::atomic<int64_t> peak{0};
    };

    Shard& CallingThreadShard() { return m_Shards[GetMemoryThreadSlot() % kShardCount]; }
    void AddBlock(Shard& shard, uint64_t size, uint64_t reserved, bool locked);
    void RemoveBlock(Shard& shard, uint64_t size, uint64_t reserved, bool locked);
    uint64_t Sum(std::atomic<int64_t> Shard::*figure) const;

    Shard m_Shards[kShardCount];
    std::atomic<uint64_t> m_Peak{0};
    int64_t m_BlockOverhead;
    bool m_ReservedFollowsBlocks;
};
