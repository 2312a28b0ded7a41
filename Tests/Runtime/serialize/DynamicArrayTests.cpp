#include <gtest/gtest.h>

#include <cstdint>
#include <new>

#include "Runtime/serialize/DynamicArray.h"
#include "Tests/Support/ConsoleCapture.h"

// A growth the allocators cannot serve (a block of 2 GB or more, which every allocator refuses, or a
// byte count past the address space) throws and leaves the array as it was, where it used to copy
// into and then write through a null block. The console takes the refusal's report.
TEST(DynamicArray, AGrowthNoBlockCanServeThrowsAndKeepsTheArray)
{
    ConsoleCapture console;
    DynamicArray<uint32_t> array;
    array.push_back(7);
    array.push_back(9);

    EXPECT_THROW(array.reserve(size_t(1) << 30), std::bad_alloc);
    EXPECT_THROW(array.resize_uninitialized(SIZE_MAX / 2), std::bad_alloc);

    ASSERT_EQ(array.size(), 2u);
    EXPECT_EQ(array[0], 7u);
    EXPECT_EQ(array[1], 9u);
    array.push_back(11);
    EXPECT_EQ(array[2], 11u);
}
