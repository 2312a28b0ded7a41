// AddressByteMap: one byte per 16-byte granule of the address space, set for each live
// block's user pointer, so that an allocator can tell exactly whether it handed a
// pointer out. A byte per granule: marking and clearing are plain stores that never
// meet another thread's change, where a shared bit word needs an atomic read-modify-write
// on every call. Three levels per 4 GiB region (32 MiB, then leaves of 256 KiB), so a
// lookup is three dependent loads and the few leaves of a busy heap stay in cache. Safe
// for concurrent use without a lock; nodes are published with compare-and-swap and stay
// once made. Nodes come zero-filled from LowLevelAllocator.
#pragma once

#include <atomic>
#include <cstdint>

class AddressByteMap
{
public:
    AddressByteMap() = default;
    // Frees the nodes; the blocks they recorded are not touched.
    ~AddressByteMap();
    AddressByteMap(const AddressByteMap&) = delete;
    AddressByteMap& operator=(const AddressByteMap&) = delete;

    // False when a node could not be made; nothing is marked then.
    bool Insert(const void* pointer);
    // False when the pointer was not marked.
    bool Remove(const void* pointer);
    bool Contains(const void* pointer) const;

private:
    // 16,384 granules: 256 KiB of addresses.
    struct Leaf
    {
        std::atomic<uint8_t> granules[16384];
    };
    struct Second
    {
        std::atomic<Leaf*> children[128];
    };
    struct Region
    {
        Region* next;
        uint32_t upperBits;
        std::atomic<Second*> children[128];
    };

    Region* FindRegion(uint32_t upperBits) const;
    Leaf* FindLeaf(uintptr_t address) const;
    Leaf* FindOrMakeLeaf(uintptr_t address);

    std::atomic<Region*> m_Regions{nullptr};
};
