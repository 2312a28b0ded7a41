/*
 * Checks that a texture id map replaces repeated registrations, forgets removed ids and keeps ids
 * beyond 32 bits apart from small ones.
 */
#include <gtest/gtest.h>

#include "Runtime/gfxdevice/GfxDeviceServices.h"

TEST(TextureIdMap, RegisterOverwritesAndUnknownIdsGiveZero)
{
    TextureIdMap map;
    EXPECT_EQ(map.Query(5), 0u);
    map.Register(5, 0x1000);
    map.Register(int64_t(1) << 40, 0x2000);
    EXPECT_EQ(map.Query(5), 0x1000u);
    map.Register(5, 0x3000);
    EXPECT_EQ(map.Query(5), 0x3000u);
    EXPECT_EQ(map.Query(int64_t(1) << 40), 0x2000u);
    map.Unregister(5);
    EXPECT_EQ(map.Query(5), 0u);
}
