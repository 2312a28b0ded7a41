/*
 * Marks 16-byte granules with one byte each, in leaves covering 256 KiB that are reached through a
 * region list and two levels of slots. Insert creates the missing path through FindOrMakeLeaf,
 * whereas Remove and Contains stop at the first absent node. No count of marks is kept, so a leaf
 * stays allocated after its last mark clears, and a leaf pointer remains valid until the
 * destructor.
 */
#include "Runtime/core/memory/AddressByteMap.h"

#include "Runtime/core/memory/LowLevelAllocator.h"

namespace
{
uint32_t ByteMapRegionBits(uintptr_t address)
{
    return static_cast<uint32_t>(static_cast<uint64_t>(address) >> 32);
}
uint32_t ByteMapSecondIndex(uintptr_t address)
{
    return (address >> 25) & 127;
}
uint32_t ByteMapLeafIndex(uintptr_t address)
{
    return (address >> 18) & 127;
}
// Gives 0 to 16383 from address bits 4 to 17. Address 0x112345670 is region 1, second slot 9, leaf
// slot 13 and granule 1383.
uint32_t ByteMapGranule(uintptr_t address)
{
    return (address >> 4) & 16383;
}

// Publishes a zero-filled node in an empty slot; a node another thread published first wins.
template <class Node>
Node* GetOrMakeNode(std::atomic<Node*>& slot)
{
    Node* node = slot.load(std::memory_order_acquire);
    if (node != nullptr)
        return node;
    Node* made = static_cast<Node*>(LowLevelAllocator::CallocZeroed(1, sizeof(Node)));
    if (made == nullptr)
        return nullptr;
    // On failure node receives the pointer already in the slot, so both threads end up using the
    // same node.
    if (slot.compare_exchange_strong(node, made, std::memory_order_acq_rel, std::memory_order_acquire))
        return made;
    LowLevelAllocator::Free(made);
    return node;
}
}

// No other call may be running: the nodes are freed while still linked, from the leaves up to
// their region.
AddressByteMap::~AddressByteMap()
{
    Region* region = m_Regions.load(std::memory_order_acquire);
    while (region != nullptr)
    {
        for (auto& secondSlot : region->children)
        {
            Second* second = secondSlot.load(std::memory_order_relaxed);
            if (second == nullptr)
                continue;
            for (auto& leafSlot : second->children)
                LowLevelAllocator::Free(leafSlot.load(std::memory_order_relaxed));
            LowLevelAllocator::Free(second);
        }
        Region* next = region->next;
        LowLevelAllocator::Free(region);
        region = next;
    }
}

AddressByteMap::Region* AddressByteMap::FindRegion(uint32_t upperBits) const
{
    for (Region* region = m_Regions.load(std::memory_order_acquire); region != nullptr; region = region->next)
    {
        if (region->upperBits == upperBits)
            return region;
    }
    return nullptr;
}

AddressByteMap::Leaf* AddressByteMap::FindLeaf(uintptr_t address) const
{
    const Region* region = FindRegion(ByteMapRegionBits(address));
    if (region == nullptr)
        return nullptr;
    const Second* second = region->children[ByteMapSecondIndex(address)].load(std::memory_order_acquire);
    if (second == nullptr)
        return nullptr;
    return second->children[ByteMapLeafIndex(address)].load(std::memory_order_acquire);
}

AddressByteMap::Leaf* AddressByteMap::FindOrMakeLeaf(uintptr_t address)
{
    if (Leaf* leaf = FindLeaf(address))
        return leaf;
    const uint32_t upperBits = ByteMapRegionBits(address);
    Region* region = nullptr;
    // head must be read before the search. A region added in between then makes the exchange fail;
    // in the reverse order head could already be that region, and the exchange would list a
    // duplicate. After a failure the exchange reloads head and the loop condition searches again,
    // which keeps this order.
    Region* head = m_Regions.load(std::memory_order_acquire);
    while ((region = FindRegion(upperBits)) == nullptr)
    {
        Region* made = static_cast<Region*>(LowLevelAllocator::CallocZeroed(1, sizeof(Region)));
        if (made == nullptr)
            return nullptr;
        made->upperBits = upperBits;
        made->next = head;
        // Only a head unchanged since the search may take the new region, so a region is
        // never listed twice.
        if (m_Regions.compare_exchange_strong(head, made, std::memory_order_acq_rel, std::memory_order_acquire))
            return FindOrMakeLeaf(address);
        LowLevelAllocator::Free(made);
    }
    // Reached only with an existing region. A call that adds one restarts through itself, and the
    // nested call finds that region, so the recursion goes one level deep.
    Second* second = GetOrMakeNode(region->children[ByteMapSecondIndex(address)]);
    return second != nullptr ? GetOrMakeNode(second->children[ByteMapLeafIndex(address)]) : nullptr;
}

// Marking a granule twice leaves a single mark, which one Remove clears. On a failed allocation
// the nodes already made stay linked for later calls.
bool AddressByteMap::Insert(const void* pointer)
{
    const uintptr_t address = reinterpret_cast<uintptr_t>(pointer);
    Leaf* leaf = FindOrMakeLeaf(address);
    if (leaf == nullptr)
        return false;
    // With a byte for each granule, a plain atomic store cannot disturb a neighbour's mark; bits
    // sharing a word would need an atomic OR.
    leaf->granules[ByteMapGranule(address)].store(1, std::memory_order_release);
    return true;
}

bool AddressByteMap::Remove(const void* pointer)
{
    const uintptr_t address = reinterpret_cast<uintptr_t>(pointer);
    Leaf* leaf = FindLeaf(address);
    if (leaf == nullptr)
        return false;
    std::atomic<uint8_t>& granule = leaf->granules[ByteMapGranule(address)];
    // Only the block's owner clears its mark, so the test and the store need no atomic pair.
    if (granule.load(std::memory_order_acquire) == 0)
        return false;
    // The leaf stays linked even if this was its last mark, so a lookup running elsewhere in its
    // range cannot meet freed memory.
    granule.store(0, std::memory_order_release);
    return true;
}

bool AddressByteMap::Contains(const void* pointer) const
{
    const uintptr_t address = reinterpret_cast<uintptr_t>(pointer);
    const Leaf* leaf = FindLeaf(address);
    return leaf != nullptr && leaf->granules[ByteMapGranule(address)].load(std::memory_order_acquire) != 0;
}
