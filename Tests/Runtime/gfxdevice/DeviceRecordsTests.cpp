/*
 * Checks the small device records and helpers that need no device object: primitive counts,
 * extension lookup, shared state objects and capability flags. The extension test swaps in its own
 * fetch function and counts the calls, so it depends on state that outlives a single query. The
 * state object test compares returned pointers, since sharing means getting the same object back
 * for an equal description. The capability test builds on one record step by step, so each
 * expectation depends on the flags set before it.
 */
#include <gtest/gtest.h>

#include <limits>

#include "Runtime/gfxdevice/DeviceCapabilities.h"
#include "Runtime/gfxdevice/GfxDeviceTypes.h"
#include "Runtime/gfxdevice/StateObjectCache.h"

TEST(DeviceRecords, PrimitiveCountsFollowTheTopology)
{
    struct Case
    {
        PrimitiveTopology topology;
        int count;
        int primitives;
    };
    // Leftover vertices are dropped: 7 give two separate triangles and 5 give two lines. A strip
    // loses only its start, so 7 give five triangles and 5 give four lines. Ten vertices form two
    // whole quads but count as 4, so a quad is not counted as one primitive.
    const Case cases[] = {{kPrimitiveTriangles, 7, 2}, {kPrimitiveTriangleStrip, 7, 5}, {kPrimitiveQuads, 10, 4},
                          {kPrimitiveLines, 5, 2},     {kPrimitiveLineStrip, 5, 4},     {kPrimitivePoints, 5, 5}};
    for (const Case& c : cases)
        EXPECT_EQ(GetPrimitiveCount(c.count, c.topology), c.primitives) << c.topology;
}

TEST(DeviceRecords, ExtensionTestMatchesWholeWordsOnly)
{
    const char* extensions = "GL_OES_depth24 GL_OES_depth_texture GL_EXT_discard_framebuffer";
    struct Case
    {
        const char* name;
        bool found;
    };
    // "GL_OES_depth" starts two entries and "OES_depth24" ends one, yet neither is a whole word.
    // "GL_OES_depth24 GL_OES" does occur in the text, but stops in the middle of the second entry.
    const Case cases[] = {
        {"GL_OES_depth24", true},          {"GL_OES_depth_texture", true}, {"GL_EXT_discard_framebuffer", true},
        {"GL_OES_depth", false},           {"GL_EXT_discard", false},      {"OES_depth24", false},
        {"GL_OES_depth24 GL_OES", false},  {"", false},                    {nullptr, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ExtensionStringHasWord(extensions, c.name), c.found) << (c.name ? c.name : "(null)");
    // A prefix that first occurs inside a longer name still matches later as a word.
    EXPECT_TRUE(ExtensionStringHasWord("GL_A_long GL_A", "GL_A"));
    EXPECT_FALSE(ExtensionStringHasWord(nullptr, "GL_A"));
}

namespace device_records_tests
{
int gExtensionFetches = 0;
const char* gDriverExtensions = nullptr;
const char* FetchExtensionsForTest()
{
    ++gExtensionFetches;
    return gDriverExtensions;
}
} // namespace device_records_tests

TEST(DeviceRecords, ExtensionStringIsFetchedOnceItExists)
{
    using namespace device_records_tests;
    // The counter and the string are globals, so they are reset in case the test runs more than
    // once in a process.
    gExtensionFetches = 0;
    gDriverExtensions = nullptr;
    SetGLExtensionStringFunction(FetchExtensionsForTest);
    EXPECT_FALSE(QueryGLExtension("GL_OES_depth24"));
    gDriverExtensions = "GL_OES_depth24 GL_EXT_x";
    EXPECT_TRUE(QueryGLExtension("GL_OES_depth24"));
    EXPECT_FALSE(QueryGLExtension("GL_EXT"));
    // The first fetch gave null and was not kept, so the second query fetched again; the third
    // used the stored string.
    EXPECT_EQ(gExtensionFetches, 2);
    SetGLExtensionStringFunction(nullptr);
    // The same name was found a moment ago, so replacing the function must also drop the stored
    // string.
    EXPECT_FALSE(QueryGLExtension("GL_OES_depth24"));
}

TEST(DeviceRecords, StateObjectsAreSharedPerWholeDescription)
{
    StateObjectCache<BlendStateDesc, BlendStateObject> cache;
    BlendStateDesc desc;
    desc.srcBlend = kBlendSrcAlpha;
    desc.dstBlend = kBlendOneMinusSrcAlpha;
    BlendStateObject* first = cache.FindOrCreate(desc);
    EXPECT_EQ(cache.FindOrCreate(desc), first);
    EXPECT_EQ(first->sourceState.dstBlend, kBlendOneMinusSrcAlpha);
    // One differing field is enough for a separate object.
    desc.alphaToCoverage = true;
    EXPECT_NE(cache.FindOrCreate(desc), first);
    EXPECT_EQ(cache.size(), 2u);

    // A NaN slope from a material keeps the order strict: its own object, found again.
    StateObjectCache<RasterStateDesc, RasterStateObject> rasters;
    RasterStateDesc raster;
    raster.slopeScaledDepthBias = 1.0f;
    RasterStateObject* sloped = rasters.FindOrCreate(raster);
    // With a plain less-than, NaN is neither below nor above 1.0, so an ordered search would treat
    // the two as equal and return the first object.
    raster.slopeScaledDepthBias = std::numeric_limits<float>::quiet_NaN();
    RasterStateObject* notANumber = rasters.FindOrCreate(raster);
    EXPECT_NE(notANumber, sloped);
    EXPECT_EQ(rasters.FindOrCreate(raster), notANumber);
    raster.slopeScaledDepthBias = 2.0f;
    EXPECT_EQ(rasters.FindOrCreate(raster)->sourceState.slopeScaledDepthBias, 2.0f);
    raster.slopeScaledDepthBias = -0.0f;
    RasterStateObject* negativeZero = rasters.FindOrCreate(raster);
    raster.slopeScaledDepthBias = 0.0f;
    // The two zeros compare equal and share one object, which leaves four: 1, NaN, 2 and zero.
    EXPECT_EQ(rasters.FindOrCreate(raster), negativeZero);
    EXPECT_EQ(rasters.size(), 4u);

    BlendStateDesc off;
    off.blendOp = kBlendOpMax;
    // The operation alone does not turn blending on; a changed destination alpha factor does.
    EXPECT_TRUE(off.IsBlendingOff());
    off.dstBlendAlpha = kBlendOne;
    EXPECT_FALSE(off.IsBlendingOff());
}

TEST(DeviceRecords, CapabilityDefaultsAndPrePassCondition)
{
    DeviceCapabilities caps;
    InitDeviceCapabilities(caps);
    EXPECT_EQ(caps.shaderCaps, 20);
    EXPECT_EQ(caps.maxRenderTextureSize, 128);
    EXPECT_TRUE(caps.supportsTextureFormat[14]);
    EXPECT_FALSE(caps.supportsTextureFormat[15]);
    EXPECT_TRUE(caps.supportsRenderTextureFormat[7]);
    EXPECT_TRUE(caps.supportsRenderTextureFormat[9]);
    EXPECT_FALSE(caps.supportsRenderTextureFormat[0]);
    EXPECT_TRUE(caps.hasViewportClear);
    EXPECT_TRUE(caps.passRenderTargetFlag);

    caps.shaderCaps = 30;
    caps.hasRenderToTexture = true;
    caps.supportsRenderTextureFormat[1] = true;
    caps.hasRenderToCubemapDepth = true;
    caps.hasTwoSidedStencil = true;
    ComputePrePassCapability(caps, 400);
    EXPECT_FALSE(caps.hasPrePassRenderLoop);
    // 0 passes although 400 does not, so the second argument is not simply compared with a
    // minimum.
    ComputePrePassCapability(caps, 0);
    EXPECT_TRUE(caps.hasPrePassRenderLoop);
    ComputePrePassCapability(caps, 1024);
    EXPECT_TRUE(caps.hasPrePassRenderLoop);
    caps.hasTwoSidedStencil = false;
    ComputePrePassCapability(caps, 1024);
    EXPECT_FALSE(caps.hasPrePassRenderLoop);
    EXPECT_EQ(GetGpuUnsupportedReason(caps), "");
}
