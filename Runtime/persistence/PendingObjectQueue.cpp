#include "Runtime/persistence/PendingObjectQueue.h"

namespace
{
constexpr size_t kPendingIndexMinimumSlots = 64;
// Records taken from the front are only moved out of the array once they are this many and
// at least half of it, so a queue that is drained while it fills moves each record once.
constexpr size_t kPendingCompactThreshold = 1024;
}

void PendingObjectQueue::Reserve(size_t count)
{
    m_Records.reserve(m_Records.size() + count);
    GrowIndex(m_IndexCount + count);
}

PendingObjectQueue::Ticket PendingObjectQueue::Push(InstanceID instanceID)
{
    const Ticket ticket = m_FirstTicket + m_Records.size();
    Record record;
    record.instanceID = instanceID;
    m_Records.push_back(record);
    ++m_LiveCount;

    GrowIndex(m_IndexCount + 1);
    size_t slot = HomeSlot(instanceID);
    const size_t mask = m_Index.size() - 1;
    while (m_Index[slot].ticketPlusOne != 0 && m_Index[slot].key != instanceID)
        slot = (slot + 1) & mask;
    if (m_Index[slot].ticketPlusOne == 0)
        ++m_IndexCount;
    m_Index[slot].key = instanceID;
    m_Index[slot].ticketPlusOne = ticket + 1;
    return ticket;
}

PendingObjectQueue::Record* PendingObjectQueue::Find(InstanceID instanceID)
{
    const size_t slot = FindSlot(instanceID);
    return slot == kNoSlot ? nullptr : &Get(m_Index[slot].ticketPlusOne - 1);
}

void PendingObjectQueue::PopFront()
{
    const Ticket ticket = m_FirstTicket + m_Head;
    const size_t slot = FindSlot(m_Records[m_Head].instanceID);
    if (slot != kNoSlot && m_Index[slot].ticketPlusOne == ticket + 1)
        EraseSlot(slot);
    m_Records[m_Head].removed = true;
    --m_LiveCount;
    SkipRemovedFront();
}

void PendingObjectQueue::Remove(InstanceID instanceID)
{
    const size_t slot = FindSlot(instanceID);
    if (slot == kNoSlot)
        return;
    Get(m_Index[slot].ticketPlusOne - 1).removed = true;
    --m_LiveCount;
    EraseSlot(slot);
    SkipRemovedFront();
}

void PendingObjectQueue::Clear()
{
    m_FirstTicket += m_Records.size();
    std::vector<Record>().swap(m_Records);
    std::vector<Slot>().swap(m_Index);
    m_Head = 0;
    m_LiveCount = 0;
    m_IndexCount = 0;
    m_IndexBits = 0;
}

size_t PendingObjectQueue::HomeSlot(InstanceID instanceID) const
{
    // Ids are even and mostly consecutive (a file's ids, a level's preallocated range): halved
    // they fill neighbouring slots, so a level's inserts walk the table in order instead of
    // missing the cache on each. The bits above the table's size are folded in, so ids that
    // lie a multiple of the table apart do not share a slot.
    const uint32_t key = static_cast<uint32_t>(instanceID) >> 1;
    return static_cast<size_t>(key ^ (key >> m_IndexBits)) & (m_Index.size() - 1);
}

size_t PendingObjectQueue::FindSlot(InstanceID instanceID) const
{
    if (m_IndexCount == 0)
        return kNoSlot;
    const size_t mask = m_Index.size() - 1;
    for (size_t slot = HomeSlot(instanceID);; slot = (slot + 1) & mask)
    {
        if (m_Index[slot].ticketPlusOne == 0)
            return kNoSlot;
        if (m_Index[slot].key == instanceID)
            return slot;
    }
}

void PendingObjectQueue::EraseSlot(size_t slot)
{
    // Backward-shift deletion: each later entry of the probe run that may sit in the hole
    // moves into it, so lookups never need tombstones.
    const size_t mask = m_Index.size() - 1;
    size_t hole = slot;
    for (size_t next = (hole + 1) & mask; m_Index[next].ticketPlusOne != 0; next = (next + 1) & mask)
    {
        const size_t home = HomeSlot(m_Index[next].key);
        const bool homeAfterHole = next > hole ? (home > hole && home <= next) : (home > hole || home <= next);
        if (!homeAfterHole)
        {
            m_Index[hole] = m_Index[next];
            hole = next;
        }
    }
    m_Index[hole] = Slot();
    --m_IndexCount;
}

void PendingObjectQueue::GrowIndex(size_t minimumCount)
{
    // At most half full: probe runs stay short even for clustered ids.
    if (minimumCount * 2 <= m_Index.size())
        return;
    size_t slotCount = m_Index.empty() ? kPendingIndexMinimumSlots : m_Index.size();
    while (minimumCount * 2 > slotCount)
        slotCount *= 2;
    std::vector<Slot> old;
    old.swap(m_Index);
    m_Index.assign(slotCount, Slot());
    m_IndexBits = 0;
    while ((size_t{1} << m_IndexBits) < slotCount)
        ++m_IndexBits;
    const size_t mask = slotCount - 1;
    for (const Slot& entry : old)
    {
        if (entry.ticketPlusOne == 0)
            continue;
        size_t slot = HomeSlot(entry.key);
        while (m_Index[slot].ticketPlusOne != 0)
            slot = (slot + 1) & mask;
        m_Index[slot] = entry;
    }
}

void PendingObjectQueue::SkipRemovedFront()
{
    while (m_Head < m_Records.size() && m_Records[m_Head].removed)
        ++m_Head;
    if (m_Head == m_Records.size())
    {
        // No ticket is outstanding once every record has left: the array starts again.
        m_FirstTicket += m_Records.size();
        m_Records.clear();
        m_Head = 0;
    }
    else if (m_Head >= kPendingCompactThreshold && m_Head * 2 >= m_Records.size())
    {
        m_Records.erase(m_Records.begin(), m_Records.begin() + static_cast<std::ptrdiff_t>(m_Head));
        m_FirstTicket += m_Head;
        m_Head = 0;
    }
}
