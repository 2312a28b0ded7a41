// AddressBitTree: one bit per 16-byte granule of the address space, set for each live
// block's user pointer, so that an allocator can tell exactly whether it handed a
// pointer out. Each 4 GiB region has a four-level tree (128, 128, 32 children, then
// leaves of 16 x 32 bits covering 8 KiB); regions are kept in a list without limit.
// Nodes come zero-filled from LowLevelAllocator.
#pragma once

#include <atomic>
#include <cstdint>

class AddressBitTree
{
public:
    // Overhead figures of each node kind, as the memory statistics count them.
    static constexpr uint64_t kRootOverhead = 1032;
    static constexpr uint64_t kSecondOverhead = 1032;
    static constexpr uint64_t kThirdOverhead = 264;
    static constexpr uint64_t kLeafOverhead = 136;

    // Nodes are published with compare-and-swap and bits change atomically, so calls on
    // different leaves may run at once. A leaf whose last bit clears is freed, so the
    // owner serialises the calls on each leaf (a lock chosen by the leaf's address).
    AddressBitTree() = default;
    // Frees the nodes; the blocks they recorded are not touched.
    ~AddressBitTree();
    AddressBitTree(const AddressBitTree&) = delete;
    AddressBitTree& operator=(const AddressBitTree&) = delete;

    // False when a node could not be made; the tree is then unchanged for the pointer.
    // overheadAdded receives the bytes of the nodes made.
    bool Insert(const void* pointer, uint64_t& overheadAdded);
    // False when the bit was not set. overheadRemoved receives the bytes of a freed leaf.
    bool Remove(const void* pointer, uint64_t& overheadRemoved);
    bool Contains(const void* pointer) const;

    int GetRegionCount() const { return m_RegionCount.load(std::memory_order_relaxed); }

private:
    struct Leaf
    {
        std::atomic<uint32_t> words[16];
        uint32_t count;
    };
    struct Third
    {
        std::atomic<Leaf*> children[32];
    };
    struct Second
    {
        std::atomic<Third*> children[128];
    };
    struct Root
    {
        std::atomic<Second*> children[128];
    };
    struct Region
    {
        Region* next;
        uint32_t upperBits;
        Root root;
    };

    Region* FindRegion(uint32_t upperBits) const;
    Region* FindOrAddRegion(uint32_t upperBits, uint64_t& overheadAdded);
    Leaf* FindLeaf(uintptr_t address) const;

    template <class Child>
    static Child* GetOrMakeChild(std::atomic<Child*>& slot, uint64_t overhead, uint64_t& overheadAdded);

    std::atomic<Region*> m_Regions{nullptr};
    std::atomic<int> m_RegionCount{0};
};
