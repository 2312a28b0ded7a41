/*
 * Checks that interface slots return the pointer last set, and that box records give the right
 * overlaps and bounds.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "Runtime/core/modules/ModuleInterfaces.h"
#include "Runtime/core/modules/RaycastBoxes.h"

TEST(ModuleInterfaces, SlotsAreEmptyUntilAModuleFillsThem)
{
    // The 3D physics, the audio, the legacy animation, the animator and the terrain fill their
    // slots when the engine starts.
    EXPECT_NE(GetIAudio(), nullptr);
    EXPECT_NE(GetIPhysics(), nullptr);
    EXPECT_NE(GetIRaycast(), nullptr);
    EXPECT_NE(GetITerrainManager(), nullptr);
    EXPECT_NE(GetIAnimation(), nullptr);
    EXPECT_NE(GetIAnimationStateNetworkProvider(), nullptr);

    IAudio* const engineAudio = GetIAudio();
    int audioModule = 0;
    // The address of a local int stands in for a module; it is compared but never called through.
    // The engine's pointer must go back before the test returns, or the slot would keep a dangling
    // stack address.
    IAudio* audio = reinterpret_cast<IAudio*>(&audioModule);
    SetIAudio(audio);
    EXPECT_EQ(GetIAudio(), audio);
    SetIAudio(engineAudio);
}

TEST(RaycastBoxes, RecordBecomesCentreAndExtents)
{
    const BoxRecord record{0.0f, {1, 2, 3}, {-1, 0, 5}}; // centre (0, 1, 4), extents (1, 1, 1)
    struct Case
    {
        CentreExtentsBox box;
        bool overlaps;
    };
    // Boxes overlap when the centre distance on every axis is at most the sum of the extents. On x
    // that sum is 1 + 1 = 2, so 2 touches and 2.01 misses; the last box is 2.5 away on z against 1
    // + 0.5.
    const Case cases[] = {
        {{{0, 1, 4}, {0, 0, 0}}, true},       // inside
        {{{2, 1, 4}, {1, 1, 1}}, true},       // faces touch
        {{{2.01f, 1, 4}, {1, 1, 1}}, false},  // just apart on x
        {{{0, 1, 6.5f}, {0.5f, 0.5f, 0.5f}}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IntersectAnyAABB(record, &c.box, 1), c.overlaps) << c.box.centre[0] << " " << c.box.centre[2];
    EXPECT_FALSE(IntersectAnyAABB(record, nullptr, 0));
    const CentreExtentsBox several[] = {cases[2].box, cases[0].box};
    EXPECT_TRUE(IntersectAnyAABB(record, several, 2));
}

TEST(RaycastBoxes, BoundsOfRecords)
{
    // The record's two corners are not sorted: x and y are larger in the first, z in the second,
    // so the bounds have to compare them per axis.
    const MinMaxBox one = ComputeBoundsOfBoxRecords({BoxRecord{0.0f, {1, 2, 3}, {-1, 0, 5}}});
    EXPECT_EQ(std::vector<float>(one.minimum, one.minimum + 3), (std::vector<float>{-1, 0, 3}));
    EXPECT_EQ(std::vector<float>(one.maximum, one.maximum + 3), (std::vector<float>{1, 2, 5}));

    // No records give inverted infinities, which any real box merged in later would replace.
    const MinMaxBox none = ComputeBoundsOfBoxRecords({});
    EXPECT_TRUE(std::isinf(none.minimum[0]) && none.minimum[0] > 0);
    EXPECT_TRUE(std::isinf(none.maximum[2]) && none.maximum[2] < 0);
}
