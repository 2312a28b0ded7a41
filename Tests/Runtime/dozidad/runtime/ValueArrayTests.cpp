// Value arrays and masks: sizing by type, neutral values, copies, masks, moves by id and the
// named value ids.
#include <gtest/gtest.h>

#include <zlib.h>

#include "Runtime/dozidad/memory/ChainedAllocator.h"
#include "Runtime/dozidad/runtime/ValueArray.h"

namespace dozidad_ValueArrayTests
{
using namespace dozidad;

namespace
{
// The index counts within the group of values of one kind, not within the entry list. The second
// field is 0 because no test here reads it.
ValueConstant Entry(uint32_t id, uint32_t type, uint32_t index)
{
    return ValueConstant{id, 0, type, index};
}
}

// Entry 3 has index 2 because bools and triggers share one group, where the two triggers take
// slots 0 and 1. Entries 7 and 8 add nothing to the counts checked here.
TEST(ValueArray, GroupsAreSizedByTypeAndStartNeutral)
{
    memory::ChainedAllocator allocator(4096);
    const ValueConstant entries[] = {Entry(1, kTriggerType, 0), Entry(2, kTriggerType, 1), Entry(3, kBoolType, 2),
                                     Entry(4, kFloatType, 0),   Entry(5, kQuaternionType, 0), Entry(6, kScaleType, 0),
                                     Entry(7, kLastType, 0),    Entry(8, 2, 0)};
    ValueArray* values = CreateValueArray(entries, 8, allocator);
    ASSERT_NE(values, nullptr);
    EXPECT_EQ(values->m_BoolCount, 3u) << "two triggers and a bool are three bools";
    EXPECT_EQ(values->m_IntCount, 0u);
    EXPECT_EQ(values->m_FloatCount, 1u);
    // Neutral is the identity, not zero, for rotations and scales: a zero quaternion is no
    // rotation, and a zero scale would collapse what it is applied to.
    EXPECT_EQ(values->m_QuaternionValues[0].w, 1.0f);
    EXPECT_EQ(values->m_ScaleValues[0].x, 1.0f);
    EXPECT_FALSE(values->m_BoolValues[2]);

    ValueArrayMask* mask = CreateValueArrayMask(entries, 8, allocator);
    ASSERT_NE(mask, nullptr);
    EXPECT_EQ(mask->m_BoolCount, 0u) << "masks carry no bool flags";
    EXPECT_TRUE(mask->m_BoolValues.IsNull());
    EXPECT_EQ(mask->m_FloatCount, 1u);
    EXPECT_EQ(mask->m_QuaternionCount, 1u);
    EXPECT_FALSE(mask->m_FloatValues[0]);

    // The result is the position in the entry list, 4 for id 5, and not that entry's m_Index,
    // which is 0.
    EXPECT_EQ(FindValueIndex(entries, 8, 5), 4);
    EXPECT_EQ(FindValueIndex(entries, 8, 99), -1);
    EXPECT_EQ(FindValueIndex(nullptr, 0, 5), -1);
    // Both destroy functions have to accept null.
    DestroyValueArray(nullptr, allocator);
    DestroyValueArrayMask(nullptr, allocator);
}

TEST(ValueArray, CopiesMasksAndMovesById)
{
    memory::ChainedAllocator allocator(4096);
    ValueConstant three[3] = {Entry(10, kFloatType, 0), Entry(11, kFloatType, 1), Entry(12, kFloatType, 2)};
    // Shares ids 10, 11 and 12 with the list of three, but in another order and with 11 as an int;
    // 20 and 21 have no partner.
    ValueConstant five[5] = {Entry(12, kFloatType, 0), Entry(11, kInt32Type, 0), Entry(10, kFloatType, 1),
                             Entry(20, kFloatType, 2), Entry(21, kFloatType, 3)};
    ValueArray* small = CreateValueArray(three, 3, allocator);
    ValueConstant fiveFloats[5] = {Entry(1, 1, 0), Entry(2, 1, 1), Entry(3, 1, 2), Entry(4, 1, 3), Entry(5, 1, 4)};
    ValueArray* large = CreateValueArray(fiveFloats, 5, allocator);
    for (uint32_t i = 0; i < 3; ++i)
        small->m_FloatValues[i] = 1.0f + static_cast<float>(i);
    for (uint32_t i = 0; i < 5; ++i)
        large->m_FloatValues[i] = -1.0f;
    CopyValueArray(*small, *large);
    EXPECT_EQ(large->m_FloatValues[2], 3.0f);
    EXPECT_EQ(large->m_FloatValues[3], -1.0f) << "only min(3, 5) floats are copied";

    // By id: the destination's int entry 11 has a float source and is skipped.
    ValueArray* shaped = CreateValueArray(five, 5, allocator);
    shaped->m_IntValues[0] = 77;
    // Maps each destination entry to a source entry, -1 for none. Entry 0 (id 12) takes source 2,
    // so 3.0 lands in float 0. Entry 2 (id 10) takes source 0, so 1.0 lands in float 1, its
    // m_Index.
    const int32_t map[5] = {2, 1, 0, -1, -1};
    CopyValuesById(three, *small, five, 5, *shaped, map);
    EXPECT_EQ(shaped->m_FloatValues[0], 3.0f);
    EXPECT_EQ(shaped->m_FloatValues[1], 1.0f);
    EXPECT_EQ(shaped->m_IntValues[0], 77) << "a different type leaves the destination unchanged";
    // The map is still indexed by the list of five, but now those values go to the entries it
    // names: 30 to float 2 of small and 10 to float 0.
    const int32_t reverse[5] = {2, 1, 0, -1, -1};
    shaped->m_FloatValues[0] = 30.0f;
    shaped->m_FloatValues[1] = 10.0f;
    CopyValuesByIdReverse(five, 5, *shaped, three, *small, reverse);
    EXPECT_EQ(small->m_FloatValues[2], 30.0f);
    EXPECT_EQ(small->m_FloatValues[0], 10.0f);

    // Masks: set, invert, and, or, copy; masked copies touch flagged values only.
    ValueArrayMask* a = CreateValueArrayMask(three, 3, allocator);
    ValueArrayMask* b = CreateValueArrayMask(three, 3, allocator);
    // Written as flags for floats 0 to 2: a goes from 010 to 101. Then b is 111 and 101 = 101,
    // next 010 or 101 = 111, and after the copy 101 again.
    a->m_FloatValues[1] = true;
    InvertValueArrayMask(*a);
    EXPECT_TRUE(a->m_FloatValues[0]);
    EXPECT_FALSE(a->m_FloatValues[1]);
    SetValueArrayMask(*b, true);
    AndValueArrayMask(*b, *a);
    EXPECT_FALSE(b->m_FloatValues[1]);
    EXPECT_TRUE(b->m_FloatValues[2]);
    SetValueArrayMask(*b, false);
    b->m_FloatValues[1] = true;
    OrValueArrayMask(*b, *a);
    EXPECT_TRUE(b->m_FloatValues[0] && b->m_FloatValues[1] && b->m_FloatValues[2]);
    CopyValueArrayMask(*b, *a);
    EXPECT_FALSE(b->m_FloatValues[1]);

    // Float 1 is unflagged in a and keeps the 0 it was created with, while float 0 receives 10
    // from small.
    ValueArray* target = CreateValueArray(three, 3, allocator);
    CopyMaskedValues(*small, *target, *a);
    EXPECT_EQ(target->m_FloatValues[0], small->m_FloatValues[0]);
    EXPECT_EQ(target->m_FloatValues[1], 0.0f) << "an unflagged value keeps its own";
}

TEST(ValueArray, NamedConstantIdsAreTheStandardCrc32)
{
    // The length 13 leaves out the terminating zero, which would change the checksum.
    const char* gravity = "GravityWeight";
    EXPECT_EQ(NamedConstantId(kGravityWeightNamedConstant),
              static_cast<uint32_t>(crc32(0L, reinterpret_cast<const Bytef*>(gravity), 13)));
    EXPECT_STREQ(NamedConstantName(0), "T");
    EXPECT_STREQ(NamedConstantName(102), "DynamicCurve");
    // A known check value of the standard CRC-32.
    EXPECT_EQ(StringToHash("123456789"), 0xCBF43926u);
    EXPECT_EQ(StringToHash(""), 0u);
}

TEST(ValueArray, ConstantsAreBuiltClonedAndSearched)
{
    memory::ChainedAllocator allocator(4096);
    // Each entry gets the requested type and its own position as index, so the entries describe
    // one group without gaps.
    ValueArrayConstant* constant = CreateValueArrayConstant(kFloatType, 3, allocator);
    ASSERT_NE(constant, nullptr);
    ASSERT_EQ(constant->m_Count, 3u);
    EXPECT_EQ(constant->m_ValueArray[2].m_Type, kFloatType);
    EXPECT_EQ(constant->m_ValueArray[2].m_Index, 2u);
    constant->m_ValueArray[1].m_ID = 55;
    // Keeps the first two of three entries, so id 55 at position 1 survives the cut.
    ValueArrayConstant* clone = CloneValueArrayConstant(*constant, 2, allocator);
    ASSERT_EQ(clone->m_Count, 2u);
    EXPECT_EQ(FindValueIndex(clone, 55), 1);
    EXPECT_EQ(FindValueIndex(static_cast<const ValueArrayConstant*>(nullptr), 55), -1);
    ValueArray* values = CreateValueArray(*constant, allocator);
    EXPECT_EQ(values->m_FloatCount, 3u);
    // Refilling replaces the clone's two float entries by a single position entry, and a mask
    // built from it has to follow.
    ASSERT_TRUE(FillValueArrayConstant(*clone, kPositionType, 1, allocator));
    EXPECT_EQ(CreateValueArrayMask(*clone, allocator)->m_PositionCount, 1u);
    DestroyValueArrayConstant(nullptr, allocator);
}
}
