/*
 * Checks where a SharedString keeps its text. Text found in the common string table is pointed at
 * there, while other text goes into a heap copy whose holder count rises and falls with the
 * strings that share it.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "Runtime/core/memory/MemLabel.h"
#include "Runtime/core/strings/SharedString.h"

namespace
{
TEST(SharedString, CommonStringsAreSharedFromTheTableOthersAreCountedCopies)
{
    ASSERT_NE(GetCommonStringTable(), nullptr) << "made at start-up";
    SharedString common;
    common.Assign("TextMesh", kMemString);
    EXPECT_FALSE(common.IsHeapCopy());
    EXPECT_EQ(common.c_str(), GetCommonStringTable()->Find("TextMesh"));
    common.Assign("", kMemString);
    EXPECT_EQ(common.c_str(), GetCommonStringTable()->GetEmptyString());

    SharedString first;
    first.Assign("Cube", kMemString);
    EXPECT_TRUE(first.IsHeapCopy());
    EXPECT_EQ(first.GetHolderCount(), 1u);
    {
        SharedString second(first);
        SharedString third;
        third = second;
        EXPECT_EQ(first.GetHolderCount(), 3u);
        EXPECT_EQ(third.c_str(), first.c_str());
        // Assigning a string to itself must leave the count at 3; a release without a matching
        // hold would lose a holder.
        const SharedString& self = third;
        third = self;
        EXPECT_EQ(first.GetHolderCount(), 3u);
    }
    EXPECT_EQ(first.GetHolderCount(), 1u);
    EXPECT_STREQ(first.c_str(), "Cube");
    first.SetEmpty();
    EXPECT_STREQ(first.c_str(), "");
    EXPECT_FALSE(first.IsHeapCopy());
}

TEST(SharedString, ManyHoldersKeepTheirCountApartFromTheLabel)
{
    SharedString source;
    source.Assign("Wheel", kMemString);
    // 70000 copies are more than 16 bits can count (65535), so a narrow counter would wrap here.
    std::vector<SharedString> holders(70000, source);
    EXPECT_EQ(source.GetHolderCount(), 70001u);
    holders.clear();
    EXPECT_EQ(source.GetHolderCount(), 1u);
    EXPECT_STREQ(source.c_str(), "Wheel");
}
}
