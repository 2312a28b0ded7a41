/*
 * Records 16-byte granules as bits in leaves, reached through a region list and three levels of
 * child slots indexed by successive address fields. Insert builds the nodes missing on the path
 * and sets the bit, while Remove and Contains only follow existing nodes. Nodes are published by
 * compare-and-swap, but a leaf's plain count relies on the caller serialising calls on that leaf.
 * An emptied leaf is freed at once; regions and the levels between stay until the destructor.
 */
#include "Runtime/core/memory/AddressBitTree.h"

#include "Runtime/core/memory/LowLevelAllocator.h"

namespace
{
// Address 0x112345670 lies in region 1 and splits into root slot 9, second slot 13, third slot 2,
// word 11 and bit 7. The low four bits are dropped.
uint32_t RootIndex(uintptr_t address)
{
    return (address >> 25) & 127;
}
uint32_t SecondIndex(uintptr_t address)
{
    return (address >> 18) & 127;
}
uint32_t ThirdIndex(uintptr_t address)
{
    return (address >> 13) & 31;
}
uint32_t WordIndex(uintptr_t address)
{
    return (address >> 9) & 15;
}
uint32_t BitMask(uintptr_t address)
{
    return 1u << ((address >> 4) & 31);
}
uint32_t UpperBits(uintptr_t address)
{
    // Widening first keeps the shift by 32 defined where uintptr_t has 32 bits; the region number
    // is then 0.
    return static_cast<uint32_t>(static_cast<uint64_t>(address) >> 32);
}
}

// Needs exclusive access, since nodes are freed while still linked. Children go before the parent
// whose slots hold their addresses, and next is read before its region is freed.
AddressBitTree::~AddressBitTree()
{
    Region* region = m_Regions.load(std::memory_order_acquire);
    while (region != nullptr)
    {
        for (auto& secondSlot : region->root.children)
        {
            Second* second = secondSlot.load(std::memory_order_relaxed);
            if (second == nullptr)
                continue;
            for (auto& thirdSlot : second->children)
            {
                Third* third = thirdSlot.load(std::memory_order_relaxed);
                if (third == nullptr)
                    continue;
                for (auto& leafSlot : third->children)
                    LowLevelAllocator::Free(leafSlot.load(std::memory_order_relaxed));
                LowLevelAllocator::Free(third);
            }
            LowLevelAllocator::Free(second);
        }
        Region* next = region->next;
        LowLevelAllocator::Free(region);
        region = next;
    }
}

template <class Child>
Child* AddressBitTree::GetOrMakeChild(std::atomic<Child*>& slot, uint64_t overhead, uint64_t& overheadAdded)
{
    Child* child = slot.load(std::memory_order_acquire);
    if (child != nullptr)
        return child;
    Child* made = static_cast<Child*>(LowLevelAllocator::CallocZeroed(1, sizeof(Child)));
    if (made == nullptr)
        return nullptr;
    // The strong form matters: it fails only when the slot is really taken, and child then holds
    // the winner's node. A spurious failure would leave child null and look like a failed
    // allocation. Only the winner adds the overhead, so a node is counted once.
    if (slot.compare_exchange_strong(child, made, std::memory_order_acq_rel, std::memory_order_acquire))
    {
        overheadAdded += overhead;
        return made;
    }
    // Another thread published the node first.
    LowLevelAllocator::Free(made);
    return child;
}

AddressBitTree::Region* AddressBitTree::FindRegion(uint32_t upperBits) const
{
    // The walk needs no lock, because next is set before a region is published and no region is
    // unlinked before the destructor.
    for (Region* region = m_Regions.load(std::memory_order_acquire); region != nullptr; region = region->next)
    {
        if (region->upperBits == upperBits)
            return region;
    }
    return nullptr;
}

AddressBitTree::Region* AddressBitTree::FindOrAddRegion(uint32_t upperBits, uint64_t& overheadAdded)
{
    Region* head = m_Regions.load(std::memory_order_acquire);
    for (;;)
    {
        for (Region* region = head; region != nullptr; region = region->next)
        {
            if (region->upperBits == upperBits)
                return region;
        }
        Region* made = static_cast<Region*>(LowLevelAllocator::CallocZeroed(1, sizeof(Region)));
        if (made == nullptr)
            return nullptr;
        made->upperBits = upperBits;
        made->next = head;
        // Only a head unchanged since the search may take the new region, so a region is
        // never listed twice.
        if (m_Regions.compare_exchange_strong(head, made, std::memory_order_acq_rel, std::memory_order_acquire))
        {
            m_RegionCount.fetch_add(1, std::memory_order_relaxed);
            overheadAdded += kRootOverhead;
            return made;
        }
        // The failed exchange has reloaded head, so the next pass also searches the regions added
        // meanwhile before trying again.
        LowLevelAllocator::Free(made);
    }
}

// Adds to overheadAdded without resetting it, so the caller sets the starting value. If a deeper
// node cannot be allocated, the upper nodes already made stay linked and counted, ready for a
// later call.
bool AddressBitTree::Insert(const void* pointer, uint64_t& overheadAdded)
{
    const uintptr_t address = reinterpret_cast<uintptr_t>(pointer);
    Region* region = FindOrAddRegion(UpperBits(address), overheadAdded);
    if (region == nullptr)
        return false;
    Second* second = GetOrMakeChild(region->root.children[RootIndex(address)], kSecondOverhead, overheadAdded);
    if (second == nullptr)
        return false;
    Third* third = GetOrMakeChild(second->children[SecondIndex(address)], kThirdOverhead, overheadAdded);
    if (third == nullptr)
        return false;
    Leaf* leaf = GetOrMakeChild(third->children[ThirdIndex(address)], kLeafOverhead, overheadAdded);
    if (leaf == nullptr)
        return false;
    const uint32_t previous = leaf->words[WordIndex(address)].fetch_or(BitMask(address), std::memory_order_release);
    // Inserting a granule that is already marked must not raise count, or Remove could never bring
    // it to zero and the leaf would not be freed.
    if ((previous & BitMask(address)) == 0)
        leaf->count += 1;
    return true;
}

AddressBitTree::Leaf* AddressBitTree::FindLeaf(uintptr_t address) const
{
    const Region* region = FindRegion(UpperBits(address));
    if (region == nullptr)
        return nullptr;
    const Second* second = region->root.children[RootIndex(address)].load(std::memory_order_acquire);
    if (second == nullptr)
        return nullptr;
    const Third* third = second->children[SecondIndex(address)].load(std::memory_order_acquire);
    if (third == nullptr)
        return nullptr;
    return third->children[ThirdIndex(address)].load(std::memory_order_acquire);
}

bool AddressBitTree::Remove(const void* pointer, uint64_t& overheadRemoved)
{
    const uintptr_t address = reinterpret_cast<uintptr_t>(pointer);
    Leaf* leaf = FindLeaf(address);
    if (leaf == nullptr)
        return false;
    const uint32_t mask = BitMask(address);
    const uint32_t previous = leaf->words[WordIndex(address)].fetch_and(~mask, std::memory_order_acq_rel);
    if ((previous & mask) == 0)
        return false;
    if (--leaf->count == 0)
    {
        // FindLeaf returns the leaf but not its slot, so the path is walked again. That lookup
        // already acquired these nodes on this thread, and they outlive their leaves, so relaxed
        // loads without null checks suffice.
        Region* region = FindRegion(UpperBits(address));
        Second* second = region->root.children[RootIndex(address)].load(std::memory_order_relaxed);
        Third* third = second->children[SecondIndex(address)].load(std::memory_order_relaxed);
        // Emptying the slot first makes a later Insert in these 8 KiB build a new leaf instead of
        // reaching the freed one.
        third->children[ThirdIndex(address)].store(nullptr, std::memory_order_relaxed);
        LowLevelAllocator::Free(leaf);
        overheadRemoved += kLeafOverhead;
    }
    return true;
}

bool AddressBitTree::Contains(const void* pointer) const
{
    const uintptr_t address = reinterpret_cast<uintptr_t>(pointer);
    const Leaf* leaf = FindLeaf(address);
    if (leaf == nullptr)
        return false;
    return (leaf->words[WordIndex(address)].load(std::memory_order_acquire) & BitMask(address)) != 0;
}
