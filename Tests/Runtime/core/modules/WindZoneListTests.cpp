/*
 * Checks that the global wind zone list starts empty, with its circular head linked to itself, and
 * that an empty list yields zero force and turbulence.
 */
#include <gtest/gtest.h>

#include "Runtime/core/modules/WindZoneList.h"

TEST(WindZoneList, TheGlobalListIsEmptyAndItsWindIsZero)
{
    const WindZoneList& list = GetWindZoneList();
    EXPECT_TRUE(list.IsEmpty());
    EXPECT_EQ(list.head.previous, &list.head);
    const WindForce wind = ComputeWindForce(list, Vector3f(1.0f, 2.0f, 3.0f), Vector3f(5.0f, 5.0f, 5.0f));
    EXPECT_EQ(wind.force.x, 0.0f);
    EXPECT_EQ(wind.force.y, 0.0f);
    EXPECT_EQ(wind.force.z, 0.0f);
    EXPECT_EQ(wind.turbulence, 0.0f);
}
