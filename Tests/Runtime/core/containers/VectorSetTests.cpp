// VectorSet: insertion keeps the values sorted and each once, reporting where the value is and
// whether it was new.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "Runtime/core/containers/VectorSet.h"

namespace
{
// Copies the set out in iteration order, so one comparison checks content, order and absence of
// duplicates.
std::vector<int32_t> Values(const VectorSet<int32_t>& set)
{
    return std::vector<int32_t>(set.begin(), set.end());
}
}

TEST(VectorSetTest, InsertKeepsOneSortedCopyAndReportsThePosition)
{
    VectorSet<int32_t> set;
    struct Case
    {
        int32_t value;
        std::ptrdiff_t position;
        bool inserted;
    };
    // Traced: 3 and -7 give {-7, 3}; 10 then lands at index 2; 5 takes index 2 and moves 10 to 3,
    // where the final duplicate insert finds it and reports false.
    const Case cases[] = {{3, 0, true}, {3, 0, false}, {-7, 0, true}, {10, 2, true}, {5, 2, true}, {10, 3, false}};
    for (const Case& c : cases)
    {
        const auto [position, inserted] = set.insert(c.value);
        EXPECT_EQ(position - set.begin(), c.position) << c.value;
        EXPECT_EQ(inserted, c.inserted) << c.value;
        EXPECT_EQ(*position, c.value);
    }
    EXPECT_EQ(Values(set), (std::vector<int32_t>{-7, 3, 5, 10}));
    EXPECT_EQ(set.count(5), 1u);
    EXPECT_EQ(set.count(4), 0u);
    // Erasing by value returns how many elements went, so an absent value gives 0 and changes
    // nothing.
    EXPECT_EQ(set.erase(4), 0u);
    EXPECT_EQ(set.erase(3), 1u);
    EXPECT_EQ(Values(set), (std::vector<int32_t>{-7, 5, 10}));
}
