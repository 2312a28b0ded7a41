/*
 * Checks the open-addressing hash map and the hashes used with it: bucket counts, growth,
 * shrinking, reuse of deleted slots, copying and swapping. MakeMap sets the two reserved keys and
 * InsertRange stores ten times the key as the value, so that a lookup can be verified from the key
 * alone. Erasing leaves a tombstone behind, which keeps later entries on the same probe path
 * reachable until an insertion reuses the slot or the table is rebuilt. The last two tests use the
 * instance-id hash and the object map's own settings.
 */
#include <gtest/gtest.h>

#include <vector>

#include "Runtime/core/objects/DenseHashMap.h"
#include "Runtime/core/objects/ObjectMap.h"

namespace
{
using IdMap = DenseHashMap<int32_t, intptr_t>;

IdMap MakeMap(size_t minimumBuckets = 0)
{
    IdMap map(minimumBuckets);
    // Both marker keys have to be set before the map is used, and -1 and -2 can then never be
    // stored as real keys.
    map.SetEmptyKey(-1);
    map.SetDeletedKey(-2);
    return map;
}

void InsertRange(IdMap& map, int32_t first, int32_t count)
{
    for (int32_t key = first; key < first + count; ++key)
        map.Insert(IdMap::Pair{key, key * 10});
}
}

TEST(DenseHashMap, HashMatchesKnownValues)
{
    // Worked through the six multiply-add steps.
    EXPECT_EQ(IntegerIdHash()(0), 0x6B4ED927u);
    EXPECT_EQ(IntegerIdHash()(int64_t(0x100000000)), IntegerIdHash()(0)); // only the low 32 bits count
}

TEST(DenseHashMap, BucketCountsAndThresholds)
{
    struct Case
    {
        size_t minimum;
        size_t buckets;
        size_t shrink;
        size_t enlarge;
    };
    // Buckets are a power of two, at least 32, so 33 rounds up to 64. Growth starts past half of
    // them and shrinking below a fifth, rounded down: 64 gives 32 and 12.
    const Case cases[] = {{0, 32, 6, 16}, {33, 64, 12, 32}, {0x20000, 0x20000, 26214, 65536}};
    for (const Case& c : cases)
    {
        IdMap map = MakeMap(c.minimum);
        EXPECT_EQ(map.BucketCount(), c.buckets);
        EXPECT_EQ(map.ShrinkThreshold(), c.shrink);
        EXPECT_EQ(map.EnlargeThreshold(), c.enlarge);
    }
}

TEST(DenseHashMap, GrowsOnlyPastHalfLoad)
{
    IdMap map = MakeMap();
    // Sixteen entries in 32 buckets are exactly at the threshold and do not grow the table; the
    // seventeenth does.
    InsertRange(map, 0, 16);
    EXPECT_EQ(map.BucketCount(), 32u);
    map.Insert(IdMap::Pair{16, 160});
    EXPECT_EQ(map.BucketCount(), 64u);
    EXPECT_EQ(map.Size(), 17u);
    for (int32_t key = 0; key < 17; ++key)
        EXPECT_EQ(map.Lookup(key), key * 10);
}

TEST(DenseHashMap, ShrinksLazilyOnTheNextInsertion)
{
    IdMap map = MakeMap(1024);
    InsertRange(map, 0, 300);
    ASSERT_EQ(map.BucketCount(), 1024u);
    for (int32_t key = 0; key < 300; ++key)
        ASSERT_EQ(map.Erase(key), 1u);
    EXPECT_EQ(map.BucketCount(), 1024u); // erasing never shrinks by itself
    // The table is now far below its shrink threshold of 204, so this insertion rebuilds it at the
    // smallest size, which also drops the 300 tombstones.
    map.Insert(IdMap::Pair{5000, 1});
    EXPECT_EQ(map.BucketCount(), 32u);
    EXPECT_EQ(map.Size(), 1u);
    EXPECT_EQ(map.DeletedCount(), 0u);
}

TEST(DenseHashMap, InsertKeepsExistingValue)
{
    IdMap map = MakeMap();
    EXPECT_TRUE(map.Insert(IdMap::Pair{8, 1}).second);
    // A duplicate key returns the position of the existing entry with false, and the new value 2
    // is discarded.
    auto [position, inserted] = map.Insert(IdMap::Pair{8, 2});
    EXPECT_FALSE(inserted);
    EXPECT_EQ(position->second, 1);
    EXPECT_EQ(map.Lookup(8), 1);
}

TEST(DenseHashMap, InsertionReusesTombstoneOnItsProbePath)
{
    IdMap map = MakeMap();
    // Find two keys that start probing at the same bucket.
    const uint32_t mask = 31;
    int32_t first = 0;
    int32_t second = 1;
    // The smallest table has 32 buckets, so the low five bits of the hash choose the first one.
    // The search goes on until both keys agree in them.
    while ((IntegerIdHash()(second) & mask) != (IntegerIdHash()(first) & mask))
        ++second;
    map.Insert(IdMap::Pair{first, 1});
    map.Erase(first);
    ASSERT_EQ(map.DeletedCount(), 1u);
    // Inserting without the resize step means the tombstone can vanish only by being reused, not
    // by a rebuild of the table.
    map.InsertNoResize(IdMap::Pair{second, 2});
    EXPECT_EQ(map.DeletedCount(), 0u);
    EXPECT_EQ(map.Size(), 1u);
    EXPECT_EQ(map.Lookup(second), 2);
    EXPECT_EQ(map.Find(first), map.end());
}

TEST(DenseHashMap, FindAndIterationSkipDeletedSlots)
{
    IdMap map = MakeMap();
    InsertRange(map, 0, 4);
    for (int32_t key = 0; key < 4; ++key)
        map.Erase(key);
    EXPECT_EQ(map.Find(2), map.end());
    // Iteration has to step over tombstones at the very start too, or begin would point at a
    // deleted entry in this emptied map.
    EXPECT_EQ(map.begin(), map.end());

    map.Insert(IdMap::Pair{7, 70});
    std::vector<int32_t> keys;
    for (const IdMap::Pair& pair : map)
        keys.push_back(pair.first);
    EXPECT_EQ(keys, std::vector<int32_t>{7});
}

TEST(DenseHashMap, CopyAndSwapKeepContents)
{
    IdMap map = MakeMap();
    InsertRange(map, 100, 40);
    map.Erase(120);
    // Copying carries over the 39 live entries and leaves the tombstone of 120 behind.
    IdMap copy(map);
    EXPECT_EQ(copy.Size(), 39u);
    EXPECT_EQ(copy.DeletedCount(), 0u);
    EXPECT_EQ(copy.Lookup(139), 1390);
    EXPECT_EQ(copy.Find(120), copy.end());

    IdMap other = MakeMap();
    other.Insert(IdMap::Pair{1, 1});
    // The bucket count and thresholds must travel with the contents; otherwise copy would hold a
    // 32-bucket table with the limits of a larger one.
    other.Swap(copy);
    EXPECT_EQ(other.Size(), 39u);
    EXPECT_EQ(copy.Size(), 1u);
    EXPECT_EQ(copy.BucketCount(), 32u);
    EXPECT_EQ(copy.EnlargeThreshold(), 16u);
}

TEST(InstanceIDHash, RunsOfIdsFillDistinctSlotsAndGroupsOfFourShareALine)
{
    constexpr uint32_t kMask = kObjectMapInitialBuckets - 1;
    // Run-time ids downward from -12 and file ids upward from 2, each run as long as the table.
    for (const InstanceID start : {InstanceID(-12), InstanceID(2)})
    {
        const InstanceID step = start < 0 ? -2 : 2;
        // One flag per bucket. As many ids as buckets without a repeat means that the run fills
        // the table completely, with no probing needed.
        std::vector<bool> used(kObjectMapInitialBuckets, false);
        for (uint32_t i = 0; i < kObjectMapInitialBuckets; ++i)
        {
            const uint32_t slot = InstanceIDHash()(start + step * static_cast<InstanceID>(i)) & kMask;
            ASSERT_FALSE(used[slot]) << "id " << start + step * static_cast<InstanceID>(i) << " collides";
            used[slot] = true;
        }
    }
    // Even ids from 8 to 14 take four consecutive hash values: 14 gives first + (14 - 8) / 2 =
    // first + 3.
    const uint32_t first = InstanceIDHash()(8);
    for (InstanceID id : {10, 12, 14})
        EXPECT_EQ(InstanceIDHash()(id), first + static_cast<uint32_t>(id - 8) / 2);
}

TEST(InstanceIDHash, MapFindsEveryIdOfARunAfterEveryOtherIsErased)
{
    ObjectMap map(kObjectMapInitialBuckets);
    map.SetEmptyKey(kObjectMapEmptyKey);
    map.SetDeletedKey(kObjectMapDeletedKey);
    std::vector<InstanceID> ids;
    for (InstanceID id = -12; id > -12 - 2 * 70000; id -= 2)
        ids.push_back(id);
    // The value is the negated id dressed up as a pointer. It is unique and never null, so it can
    // be compared with the lookup result, but must not be dereferenced.
    for (InstanceID id : ids)
        map.Insert({id, reinterpret_cast<Object*>(static_cast<intptr_t>(-id))});
    for (size_t i = 0; i < ids.size(); i += 2)
        ASSERT_EQ(map.Erase(ids[i]), 1u);
    // Erased ids, at the even positions, must look up as null, while their neighbours must still
    // be found past the tombstones.
    for (size_t i = 0; i < ids.size(); ++i)
    {
        Object* expected = i % 2 == 0 ? nullptr : reinterpret_cast<Object*>(static_cast<intptr_t>(-ids[i]));
        ASSERT_EQ(map.Lookup(ids[i]), expected) << "id " << ids[i];
    }
}
