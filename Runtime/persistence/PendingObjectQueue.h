// PendingObjectQueue: the records of objects read on the loading thread that the main thread
// has not taken yet, in read order, each also found by its instance id. Records sit in one
// array and the id lookup is an open-addressing table, so a level's worth of records costs
// two growing arrays instead of two heap nodes per object. Not locked: the persistent
// manager guards it with its integration mutex.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "Runtime/core/objects/Object.h"

class PendingObjectQueue
{
public:
    struct Record
    {
        InstanceID instanceID = 0;
        // Set once the loading thread has read the object and run its thread-side awake.
        bool threadAwakeDone = false;
        // Taken out of the middle of the queue; skipped by walks and by the front.
        bool removed = false;
        Object* object = nullptr;
    };
    // Names a record until it leaves the queue, whatever is added or taken meanwhile.
    using Ticket = uint64_t;

    // Room for `count` more records without growing either array.
    void Reserve(size_t count);
    // Appends a record; from now on the id's lookup finds this one (an earlier record of the
    // same id stays queued, no longer found by id).
    Ticket Push(InstanceID instanceID);
    Record& Get(Ticket ticket) { return m_Records[static_cast<size_t>(ticket - m_FirstTicket)]; }

    bool Empty() const { return m_LiveCount == 0; }
    size_t Size() const { return m_LiveCount; }
    // True when some id has more than one record queued.
    bool HasRepeatedIDs() const { return m_IndexCount != m_LiveCount; }

    // The record the id's lookup finds, or null.
    Record* Find(InstanceID instanceID);
    bool Contains(InstanceID instanceID) const { return FindSlot(instanceID) != kNoSlot; }

    // The oldest record; the queue must not be empty.
    Record& Front() { return m_Records[m_Head]; }
    // Drops the oldest record, and its id's lookup when that names it.
    void PopFront();
    // Drops the record the id's lookup finds, and the lookup.
    void Remove(InstanceID instanceID);

    // Every queued record, oldest first.
    template <typename Visit>
    void ForEach(Visit&& visit)
    {
        for (size_t i = m_Head; i < m_Records.size(); ++i)
        {
            if (!m_Records[i].removed)
                visit(m_Records[i]);
        }
    }
    // Forgets every record and gives the memory back.
    void Clear();

private:
    struct Slot
    {
        InstanceID key = 0;
        // The record's ticket plus one; 0 marks a free slot, so every id is a valid key.
        Ticket ticketPlusOne = 0;
    };
    static constexpr size_t kNoSlot = ~size_t{0};

    size_t HomeSlot(InstanceID instanceID) const;
    size_t FindSlot(InstanceID instanceID) const;
    void EraseSlot(size_t slot);
    void GrowIndex(size_t minimumCount);
    // Moves the head past removed records; an emptied queue starts its array again.
    void SkipRemovedFront();

    std::vector<Record> m_Records;
    size_t m_Head = 0;
    size_t m_LiveCount = 0;
    Ticket m_FirstTicket = 0;
    std::vector<Slot> m_Index;
    size_t m_IndexCount = 0;
    // log2 of the slot count.
    int m_IndexBits = 0;
};
