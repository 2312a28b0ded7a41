/*
 * Fills a CallbackArray past its six slots and checks, through numbers appended to one global
 * vector, which callbacks ran and in what order.
 */
#include <gtest/gtest.h>

#include <vector>

#include "Runtime/core/modules/GlobalCallbacks.h"

namespace
{
std::vector<int> gCallbackOrder;
template <int N>
void RecordCallback()
{
    gCallbackOrder.push_back(N);
}

TEST(CallbackArrays, SixSlotsInOrderAndUnregisteringEmptiesEveryCopy)
{
    gCallbackOrder.clear();
    CallbackArray array;
    array.Register(&RecordCallback<1>);
    array.Register(&RecordCallback<2>);
    array.Register(&RecordCallback<1>);
    array.Register(&RecordCallback<3>);
    array.Register(&RecordCallback<4>);
    array.Register(&RecordCallback<5>);
    array.Register(&RecordCallback<6>);
    array.Invoke();
    EXPECT_EQ(gCallbackOrder, (std::vector<int>{1, 2, 1, 3, 4, 5})) << "the seventh is dropped";

    gCallbackOrder.clear();
    array.Unregister(&RecordCallback<1>);
    // Both copies of callback 1 are gone, leaving the first and third slots empty. Callback 6
    // takes the first, so it runs first, and the other gap is skipped.
    array.Register(&RecordCallback<6>);
    array.Invoke();
    EXPECT_EQ(gCallbackOrder, (std::vector<int>{6, 2, 3, 4, 5}));
    EXPECT_FALSE(array.IsRegistered(&RecordCallback<1>));
}
}
