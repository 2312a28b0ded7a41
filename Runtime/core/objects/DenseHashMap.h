// An open-addressing hash map from small keys to values: power-of-two tables,
// triangular probing, tombstone deletion, growth past half load and lazy shrinking
// below a fifth. Serves the instance-id map and the texture-id map; tables are
// allocated under the "STL" memory label.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <utility>

#include "Runtime/core/memory/Allocation.h"

constexpr MemLabel kDenseHashMapLabel = 54; // "STL"

// Integer hash over the low 32 bits of a key (six shift-and-add steps).
struct IntegerIdHash
{
    template <class Key>
    uint32_t operator()(Key key) const
    {
        uint32_t h = static_cast<uint32_t>(key);
        h = (h + 0x7ED55D16u) + (h << 12);
        h = (h ^ 0xC761C23Cu) ^ (h >> 19);
        h = (h + 0x165667B1u) + (h << 5);
        h = (h + 0xD3A2646Cu) ^ (h << 9);
        h = (h + 0xFD7046C5u) + (h << 3);
        h = (h ^ 0xB55A4F09u) ^ (h >> 16);
        return h;
    }
};

template <class Key, class Value, class Hash = IntegerIdHash>
class DenseHashMap
{
public:
    // A slot has no state flag: its key alone tells whether it is empty, deleted or live. Writing
    // to first through an iterator would therefore break the probing.
    struct Pair
    {
        Key first;
        Value second;
    };

    // Walks the slots in table order. It holds raw pointers, so anything that rebuilds the table,
    // such as Insert, invalidates it; Erase leaves the table in place, so erasing during a walk is
    // possible.
    class iterator
    {
    public:
        iterator(const DenseHashMap* map, Pair* slot, Pair* end) : m_Map(map), m_Slot(slot), m_End(end)
        {
            SkipUnused();
        }
        Pair& operator*() const { return *m_Slot; }
        Pair* operator->() const { return m_Slot; }
        iterator& operator++()
        {
            ++m_Slot;
            SkipUnused();
            return *this;
        }
        bool operator==(const iterator& other) const { return m_Slot == other.m_Slot; }
        bool operator!=(const iterator& other) const { return m_Slot != other.m_Slot; }

    private:
        void SkipUnused()
        {
            while (m_Slot != m_End && m_Map->IsUnused(m_Slot->first))
                ++m_Slot;
        }

        const DenseHashMap* m_Map;
        Pair* m_Slot;
        Pair* m_End;
    };

    // Only picks the bucket count; the table itself is allocated by SetEmptyKey, which has to come
    // before the first insertion.
    explicit DenseHashMap(size_t minimumBuckets = 0) : m_BucketCount(MinimumBucketsFor(0, minimumBuckets))
    {
        ResetThresholds();
    }

    DenseHashMap(const DenseHashMap& other)
        : m_UseDeleted(other.m_UseDeleted), m_UseEmpty(other.m_UseEmpty), m_DeletedKey(other.m_DeletedKey),
          m_EmptyKey(other.m_EmptyKey), m_BucketCount(kMinimumBuckets)
    {
        // The copy is sized for the live pairs and takes over no tombstones; a source without a
        // table gives a map without one.
        ResetThresholds();
        if (other.m_Table != nullptr)
            CopyFrom(other, 0);
    }

    DenseHashMap& operator=(const DenseHashMap&) = delete;

    // Frees raw memory without running destructors, so Key and Value must be types that need none.
    ~DenseHashMap() { FreeWithLabel(m_Table, kDenseHashMapLabel); }

    // Call it on an empty map: the old table is dropped while the counts stay as they are. The key
    // given here marks free slots and must not be inserted.
    void SetEmptyKey(Key key)
    {
        m_UseEmpty = true;
        m_EmptyKey = Pair{key, Value()};
        FreeWithLabel(m_Table, kDenseHashMapLabel);
        m_Table = AllocateTable(m_BucketCount);
    }

    void SetDeletedKey(Key key)
    {
        // Tombstones carrying the previous deleted key would pass for live pairs once the key
        // changes, so they are cleared out first. A deleted key must be set before Erase is used,
        // and must not be inserted.
        SquashDeleted();
        m_UseDeleted = true;
        m_DeletedKey = Pair{key, Value()};
    }

    iterator begin() { return iterator(this, m_Table, m_Table + m_BucketCount); }
    iterator end() { return iterator(this, m_Table + m_BucketCount, m_Table + m_BucketCount); }

    iterator Find(Key key)
    {
        // With no live pair there is nothing to probe, and the table may still be null before
        // SetEmptyKey.
        if (m_ElementCount == m_DeletedCount)
            return end();
        const Position position = FindPosition(key);
        if (position.found < 0)
            return end();
        return iterator(this, m_Table + position.found, m_Table + m_BucketCount);
    }

    // The map's hot path: the value of a key, or the value-initialised default. A hit needs no
    // tombstone bookkeeping, so the probe only stops at the key or at an empty slot; the table is
    // never more than half full, so an empty slot is always reached.
    Value Lookup(Key key) const
    {
        if (m_ElementCount == m_DeletedCount)
            return Value();
        const size_t mask = m_BucketCount - 1;
        size_t slot = Hash()(key) & mask;
        for (size_t probe = 1;; ++probe)
        {
            const Pair& pair = m_Table[slot];
            if (pair.first == key)
                return pair.second;
            if (pair.first == m_EmptyKey.first)
                return Value();
            slot = (slot + probe) & mask;
        }
    }

    std::pair<iterator, bool> Insert(const Pair& pair)
    {
        // Resizing comes first because it may replace the table; the slot and the returned
        // iterator then belong to the final one.
        ResizeDelta(1, 0);
        return InsertNoResize(pair);
    }

    // An existing key keeps its value.
    std::pair<iterator, bool> InsertNoResize(const Pair& pair)
    {
        const Position position = FindPosition(pair.first);
        Pair* const tableEnd = m_Table + m_BucketCount;
        if (position.found >= 0)
            return {iterator(this, m_Table + position.found, tableEnd), false};

        Pair& slot = m_Table[position.insert];
        // m_ElementCount includes tombstones, so reusing one only lowers the deleted count, while
        // taking an empty slot raises the total.
        if (m_UseDeleted && m_DeletedCount > 0 && slot.first == m_DeletedKey.first)
            --m_DeletedCount;
        else
            ++m_ElementCount;
        slot = pair;
        return {iterator(this, &slot, tableEnd), true};
    }

    size_t Erase(Key key)
    {
        iterator position = Find(key);
        if (position == end())
            return 0;
        *position = m_DeletedKey;
        // The slot keeps counting as occupied because probe chains run through it. Shrinking is
        // left to the next ResizeDelta, so erasing does not move the table.
        ++m_DeletedCount;
        m_ConsiderShrink = true;
        return 1;
    }

    // Makes room for delta more entries, shrinking first when erasures asked for it.
    void ResizeDelta(size_t delta, size_t minimumBuckets)
    {
        if (m_ConsiderShrink)
            MaybeShrink();
        // With 32 buckets the threshold is 16: the 16th occupied slot still fits, the 17th leads
        // on to a rebuild.
        if (minimumBuckets < m_BucketCount && m_ElementCount + delta <= m_EnlargeThreshold)
            return;
        const size_t target = MinimumBucketsFor(m_ElementCount + delta, minimumBuckets);
        if (target <= m_BucketCount)
            return;
        // The need to rebuild is judged with tombstones counted, the new size without them. With
        // 32 buckets and 16 occupied slots, 10 of them deleted, one more entry asks for 64
        // buckets, but 7 live ones fit in 32, so the table is rebuilt at the same size without its
        // tombstones.
        Rebuild(MinimumBucketsFor(m_ElementCount + delta - m_DeletedCount, minimumBuckets));
    }

    void SquashDeleted()
    {
        if (m_DeletedCount > 0)
            Rebuild(0);
    }

    void Swap(DenseHashMap& other)
    {
        std::swap(m_DeletedCount, other.m_DeletedCount);
        std::swap(m_UseDeleted, other.m_UseDeleted);
        std::swap(m_UseEmpty, other.m_UseEmpty);
        std::swap(m_DeletedKey, other.m_DeletedKey);
        std::swap(m_EmptyKey, other.m_EmptyKey);
        std::swap(m_Table, other.m_Table);
        std::swap(m_BucketCount, other.m_BucketCount);
        std::swap(m_ElementCount, other.m_ElementCount);
        // The thresholds follow from the bucket counts just exchanged; recomputing them also
        // clears a pending shrink in both maps.
        ResetThresholds();
        other.ResetThresholds();
    }

    size_t Size() const { return m_ElementCount - m_DeletedCount; }
    bool Empty() const { return Size() == 0; }
    size_t BucketCount() const { return m_BucketCount; }
    size_t DeletedCount() const { return m_DeletedCount; }
    size_t ShrinkThreshold() const { return m_ShrinkThreshold; }
    size_t EnlargeThreshold() const { return m_EnlargeThreshold; }

private:
    static constexpr size_t kMinimumBuckets = 32;

    struct Position
    {
        ptrdiff_t found;  // slot holding the key, or -1
        ptrdiff_t insert; // slot an insertion would use, or -1 when found
    };

    bool IsUnused(Key key) const
    {
        // The deleted key is compared only while tombstones exist.
        return key == m_EmptyKey.first || (m_UseDeleted && m_DeletedCount > 0 && key == m_DeletedKey.first);
    }

    // Smallest power of two, at least 32 and the minimum, kept above twice the count.
    static size_t MinimumBucketsFor(size_t count, size_t minimumBuckets)
    {
        size_t buckets = kMinimumBuckets;
        // Exactly half full is already too full here: a count of 16 gives 64 buckets, not 32.
        while (buckets < minimumBuckets || static_cast<float>(count) >= static_cast<float>(buckets) * 0.5f)
            buckets *= 2;
        return buckets;
    }

    void ResetThresholds()
    {
        // Both round down: 32 buckets give a shrink threshold of 6 and an enlarge threshold of 16.
        m_ShrinkThreshold = static_cast<size_t>(static_cast<float>(m_BucketCount) * 0.2f);
        m_EnlargeThreshold = static_cast<size_t>(static_cast<float>(m_BucketCount) * 0.5f);
        m_ConsiderShrink = false;
    }

    Pair* AllocateTable(size_t buckets) const
    {
        Pair* table = static_cast<Pair*>(
            AllocateWithLabel(sizeof(Pair) * buckets, alignof(Pair), kDenseHashMapLabel, 0, __FILE__, __LINE__));
        // Every slot needs the empty key, as probing stops only there or at a match.
        for (size_t i = 0; i < buckets; ++i)
            table[i] = m_EmptyKey;
        return table;
    }

    // Goes on past tombstones until the key or an empty slot turns up, because the key may lie
    // behind a deleted slot. If it is absent, the first tombstone passed is offered for insertion,
    // which keeps chains short.
    Position FindPosition(Key key) const
    {
        const size_t mask = m_BucketCount - 1;
        size_t slot = Hash()(key) & mask;
        size_t probe = 1;
        ptrdiff_t firstDeleted = -1;
        const bool checkDeleted = m_UseDeleted && m_DeletedCount > 0;
        while (!(m_Table[slot].first == m_EmptyKey.first))
        {
            if (checkDeleted && m_Table[slot].first == m_DeletedKey.first)
            {
                if (firstDeleted < 0)
                    firstDeleted = static_cast<ptrdiff_t>(slot);
            }
            else if (m_Table[slot].first == key)
            {
                return {static_cast<ptrdiff_t>(slot), -1};
            }
            // The step grows by one each time, which on a power-of-two table reaches every slot.
            // From slot 28 of 32 the probe goes to 29, 31 and then 2.
            slot = (slot + probe) & mask;
            ++probe;
        }
        return {-1, firstDeleted >= 0 ? firstDeleted : static_cast<ptrdiff_t>(slot)};
    }

    // Re-inserts every live pair of other into a fresh table of this map; no deleted slots exist yet.
    void CopyFrom(const DenseHashMap& other, size_t minimumBuckets)
    {
        const size_t live = other.Size();
        size_t buckets = kMinimumBuckets;
        while (buckets < minimumBuckets || buckets <= live * 2)
            buckets *= 2;
        // The own table goes before the other is read, so other must be a different map.
        FreeWithLabel(m_Table, kDenseHashMapLabel);
        m_Table = AllocateTable(buckets);
        m_BucketCount = buckets;
        m_ElementCount = 0;
        m_DeletedCount = 0;
        ResetThresholds();

        const size_t mask = buckets - 1;
        for (size_t i = 0; i < other.m_BucketCount; ++i)
        {
            const Pair& pair = other.m_Table[i];
            if (other.IsUnused(pair.first))
                continue;
            // Keys of a map are unique and the new table has no tombstones, so the first empty
            // slot is the right one without comparing keys.
            size_t slot = Hash()(pair.first) & mask;
            for (size_t probe = 1; !(m_Table[slot].first == m_EmptyKey.first); ++probe)
                slot = (slot + probe) & mask;
            m_Table[slot] = pair;
            ++m_ElementCount;
        }
    }

    void Rebuild(size_t minimumBuckets)
    {
        // The marker keys are assigned directly because SetEmptyKey would allocate a table that
        // CopyFrom replaces at once. After the swap the old table is freed with the temporary.
        DenseHashMap fresh;
        fresh.m_UseDeleted = m_UseDeleted;
        fresh.m_UseEmpty = m_UseEmpty;
        fresh.m_DeletedKey = m_DeletedKey;
        fresh.m_EmptyKey = m_EmptyKey;
        fresh.CopyFrom(*this, minimumBuckets);
        Swap(fresh);
    }

    void MaybeShrink()
    {
        const size_t live = Size();
        if (live < m_ShrinkThreshold && m_BucketCount > kMinimumBuckets)
        {
            size_t size = m_BucketCount / 2;
            // Halves until the live pairs fill at least a fifth: 10 live pairs in 256 buckets pass
            // 128 and 64 and end at 32.
            while (size > kMinimumBuckets && static_cast<float>(live) < static_cast<float>(size) * 0.2f)
                size /= 2;
            Rebuild(size);
        }
        m_ConsiderShrink = false;
    }

    size_t m_DeletedCount = 0;
    bool m_UseDeleted = false;
    bool m_UseEmpty = false;
    Pair m_DeletedKey{};
    Pair m_EmptyKey{};
    Pair* m_Table = nullptr;
    // A power of two, so that hash & (count - 1) picks a slot.
    size_t m_BucketCount;
    // Live pairs plus tombstones; Size() takes the tombstones off.
    size_t m_ElementCount = 0;
    size_t m_ShrinkThreshold = 0;
    size_t m_EnlargeThreshold = 0;
    bool m_ConsiderShrink = false;
};
