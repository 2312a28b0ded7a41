// The light pre-pass path's small rules: the stencil bits of excluded layers, the order of its
// objects, a light's cookie matrix and the screen-space blur's spread.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "Runtime/camera/Light.h"
#include "Runtime/camera/shadows/PrePassRenderLoop.h"
#include "Runtime/camera/shadows/ScreenSpaceShadows.h"

namespace prepass_tables_tests
{
// Checks the path's helper functions directly, with no scene or device behind them: each test
// builds small inputs by hand and compares the returned map, order, matrix or factor with exact
// values. The layer map is built first and then passed to LightExcludedStencilBits, which turns
// one light's mask into stencil bits. The ordering tests call the comparison both alone and inside
// a sort. The matrix and blur tests walk tables that include the limits, such as a zero cookie
// size.
TEST(LayerStencilMap, TheFirstFourExcludedLayersGetBitsThreeDownToZero)
{
    // One light leaves out layers 2, 5 and 9; another lights everything; a zero mask counts not.
    const uint32_t masks[] = {~((1u << 2) | (1u << 5) | (1u << 9)), 0xFFFFFFFFu, 0u};
    // Bits go out in rising layer order from 3 downwards: layer 2 takes bit 3, 5 takes 2 and 9
    // takes 1. If the zero mask counted, all 32 layers would be excluded.
    const LayerStencilMap map = BuildLayerStencilMap(masks, 3);
    EXPECT_EQ(map.excludedLayers, (1u << 2) | (1u << 5) | (1u << 9));
    EXPECT_EQ(map.stencilBit[2], 3);
    EXPECT_EQ(map.stencilBit[5], 2);
    EXPECT_EQ(map.stencilBit[9], 1);
    EXPECT_EQ(map.stencilBit[0], -1);
    EXPECT_EQ(map.assigned, 3);
    EXPECT_EQ(LightExcludedStencilBits(masks[0], map), (1u << 3) | (1u << 2) | (1u << 1));
    EXPECT_EQ(LightExcludedStencilBits(0xFFFFFFFFu, map), 0u);

    // A fifth excluded layer gets no bit: its objects are lit anyway.
    const uint32_t five[] = {~0x1Fu};
    // The mask leaves out layers 0 to 4. Layers 0 to 3 use up bits 3 to 0, so layer 4 stays at -1,
    // like a layer that no light excludes.
    const LayerStencilMap full = BuildLayerStencilMap(five, 1);
    EXPECT_EQ(full.stencilBit[3], 0);
    EXPECT_EQ(full.stencilBit[4], -1);
    // A light leaving out only layer 4 gets no bits, because a layer without a bit adds nothing to
    // the result.
    EXPECT_EQ(LightExcludedStencilBits(~(1u << 4), full), 0u);
}

TEST(PrePassOrder, LayerOrderQueueLightmapBatchThenNearestFirst)
{
    auto entry = [](int16_t layer, int16_t queue, uint16_t lightmap, int32_t batch, float distance) {
        RenderQueueEntry e;
        e.sortingLayerIndex = layer;
        e.queue = queue;
        e.lightmapIndex = lightmap;
        e.staticBatchIndex = batch;
        e.sortDistance = distance;
        return e;
    };
    struct Case
    {
        RenderQueueEntry a, b;
        bool aFirst;
    };
    // Each row ties on the earlier keys, or sets a later key against them, to show which one
    // decides. Sorting layer, queue and lightmap index rise, while batch index and sortDistance
    // fall: batch 3 goes before 1, and distance 5 before 1.
    const Case cases[] = {
        {entry(0, 2000, 0, 0, 0), entry(1, 1000, 0, 0, 0), true},
        {entry(0, 2000, 0, 0, 0), entry(0, 1000, 0, 0, 0), false},
        {entry(0, 2000, 1, 0, 0), entry(0, 2000, 2, 0, 0), true},
        {entry(0, 2000, 0, 3, 0), entry(0, 2000, 0, 1, 0), true},
        {entry(0, 2000, 0, 0, 5), entry(0, 2000, 0, 0, 1), true},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(ComparePrePassObjects(c.a, c.b), c.aFirst);
        // An entry must not come before itself, or the comparison would break the strict ordering
        // that the standard sorts require.
        EXPECT_FALSE(ComparePrePassObjects(c.a, c.a));
    }
}

TEST(PrePassOrder, ABrokenDistanceSortsLastAndKeepsTheOthersNearestFirst)
{
    // Equal in every other key, so only the distances order them.
    std::vector<RenderQueueEntry> entries(4);
    // NaN stands first on purpose: a plain comparison with it is false both ways, so a stable sort
    // could take it as equal to the rest and leave it in front.
    const float distances[] = {std::numeric_limits<float>::quiet_NaN(), 1.0f, 2.0f, 3.0f};
    for (size_t i = 0; i < entries.size(); ++i)
        entries[i].sortDistance = distances[i];
    std::stable_sort(entries.begin(), entries.end(), &ComparePrePassObjects);
    EXPECT_FLOAT_EQ(entries[0].sortDistance, 3.0f);
    EXPECT_FLOAT_EQ(entries[1].sortDistance, 2.0f);
    EXPECT_FLOAT_EQ(entries[2].sortDistance, 1.0f);
    EXPECT_TRUE(std::isnan(entries[3].sortDistance));
    EXPECT_FALSE(ComparePrePassObjects(entries[3], entries[3]));
    EXPECT_TRUE(ComparePrePassObjects(entries[2], entries[3]));
    EXPECT_FALSE(ComparePrePassObjects(entries[3], entries[2]));
}

TEST(PrePassLightMatrix, ADirectionalCookieSpreadsOverItsSizeAndASizeOfZeroStaysFinite)
{
    Matrix4x4f worldToLight;
    worldToLight.SetTranslate(Vector3f(1, 2, 3));
    struct Case
    {
        float cookieSize, scale;
    };
    // A size of 10 scales by 1/10. A size of 0 has to give scale 0, since dividing by it would put
    // infinities or NaN into the matrix.
    const Case cases[] = {{10.0f, 0.1f}, {0.0f, 0.0f}};
    for (const Case& c : cases)
    {
        const Matrix4x4f m = PrePassLightMatrix(kDirectionalLight, worldToLight, c.cookieSize, 1.0f, 10.0f);
        for (int i = 0; i < 16; ++i)
            EXPECT_TRUE(std::isfinite(m.m_Data[i])) << "cookie size " << c.cookieSize << ", element " << i;
        EXPECT_FLOAT_EQ(m.Get(0, 0), c.scale);
        // The 0.5 moves the light's axis to the cookie's centre. With scale 0.1 the offsets are
        // 0.6 and 0.7; with scale 0 both stay at 0.5.
        EXPECT_FLOAT_EQ(m.Get(0, 3), 0.5f + c.scale * 1.0f);
        EXPECT_FLOAT_EQ(m.Get(1, 3), 0.5f + c.scale * 2.0f);
        EXPECT_FLOAT_EQ(m.Get(2, 2), 0.0f);
    }
    // A point light's matrix is its world-to-light matrix.
    const Matrix4x4f point = PrePassLightMatrix(kPointLight, worldToLight, 0.0f, 1.0f, 10.0f);
    for (int i = 0; i < 16; ++i)
        EXPECT_FLOAT_EQ(point.m_Data[i], worldToLight.m_Data[i]);
}

TEST(ScreenSpaceShadowBlur, SpreadsWithTheScreenAreaWithinOneAndTwo)
{
    struct Case
    {
        float width, height, factor;
    };
    // The rows fit the pixel count over 640 x 480, held between 1 and 2: 960 x 640 gives exactly
    // 2, 1280 x 960 would give 4 and 320 x 240 a quarter.
    const Case cases[] = {{320, 240, 1.0f}, {640, 480, 1.0f}, {1280, 960, 2.0f}, {960, 640, 2.0f}};
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(ShadowBlurScreenFactor(c.width, c.height), c.factor) << c.width << "x" << c.height;
    EXPECT_FLOAT_EQ(ShadowBlurSoftness(4.0f, true), 3.2f);
    EXPECT_FLOAT_EQ(ShadowBlurSoftness(4.0f, false), 4.0f);
}
}
