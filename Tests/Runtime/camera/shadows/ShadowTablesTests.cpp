// The shadow code's tables and small decisions: split distances, map sizes and layouts,
// cascade cells, caster sort keys, the shadow keywords per light and device, the caster
// culling planes a light gets from a frustum, and the order replacement-shader records draw in.
#include <gtest/gtest.h>

#include <cmath>
#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "Runtime/camera/DeviceMatrices.h"
#include "Runtime/camera/Light.h"
#include "Runtime/camera/shadows/ShadowCascades.h"
#include "Runtime/camera/shadows/ShadowCasterCulling.h"
#include "Runtime/camera/shadows/ShadowKeywords.h"
#include "Runtime/camera/shadows/ShadowMap.h"
#include "Runtime/camera/shadows/ReplacementRendering.h"
#include "Runtime/gfxdevice/DeviceCapabilities.h"
#include "Runtime/shaders/ShaderKeywords.h"
#include "Tests/Runtime/camera/shadows/ShadowTestSupport.h"

namespace shadow_tables_tests
{
// Holds copies of the two process-wide states the keyword code reads and writes, and puts them
// back when the scope ends, also when an assertion leaves the test early. A test that writes
// through GetDeviceCapabilities() or switches keywords needs one declared before its first write,
// or its changes would reach the tests that run after it.
class ScopedCapsAndKeywords
{
public:
    ScopedCapsAndKeywords() : m_Caps(GetDeviceCapabilities()), m_Keywords(g_ShaderKeywords.GetMask()) {}
    ~ScopedCapsAndKeywords()
    {
        // The function returns a reference, so this assignment overwrites the whole global struct,
        // including fields the test never touched.
        GetDeviceCapabilities() = m_Caps;
        g_ShaderKeywords.SetMask(m_Keywords);
    }

private:
    DeviceCapabilities m_Caps;
    uint64_t m_Keywords;
};

// Each cascade is twice as deep as the one before, so four cascades divide the range in parts of
// 1, 2, 4 and 8 fifteenths. From 1 to 101 the range is 100: the first split is 1 + 100 / 15 =
// 7.67, the second 1 + 300 / 15 = 21 and the third 1 + 700 / 15 = 47.67. There is one more
// distance than there are cascades, since both ends are stored.
TEST(ShadowSplits, FourCascadesSplitAtOneFifteenthThreeAndSeven)
{
    float distances[5] = {};
    float fractions[5] = {};
    CalculateShadowSplits(4, distances, fractions, 1.0f, 101.0f);
    const float expected[5] = {1.0f, 7.666667f, 21.0f, 47.666667f, 101.0f};
    for (int i = 0; i < 5; ++i)
        EXPECT_NEAR(distances[i], expected[i], 1e-4f) << i;
    // Two cascades share the range as one third and two thirds: 1 + 100 / 3 = 34.33. The fraction
    // at the index equal to the cascade count is the end of the range, hence 1.
    CalculateShadowSplits(2, distances, fractions, 1.0f, 101.0f);
    EXPECT_NEAR(distances[1], 34.333333f, 1e-4f);
    EXPECT_FLOAT_EQ(fractions[2], 1.0f);
}

TEST(ShadowMapSize, FollowsTheScreenTheDeviceAndTheVideoMemory)
{
    DeviceCapabilities caps;
    caps.maxRenderTextureSize = 4096;
    caps.maxCubeMapSize = 2048;
    struct Case
    {
        int lightType;
        float videoMemoryMB;
        Rectf screenRect;
        int shift;
        int size;
    };
    // On a 1000 by 600 screen a rectangle 0.25 wide covers 250 pixels: the spot light gets 512 for
    // it and the point light 256. A rectangle of a single pixel's width still gets 16. Directional
    // rows pass an empty rectangle and still get the full size, so the rectangle does not count
    // for them. A shift of 3 divides by eight, 4096 to 512, and less video memory lowers the upper
    // limit.
    const Case cases[] = {
        {kDirectionalLight, 1024.0f, {}, 0, 4096},
        {kDirectionalLight, 256.0f, {}, 0, 2048},
        {kDirectionalLight, 1024.0f, {}, 3, 512},
        {kSpotLight, 1024.0f, {0.0f, 0.0f, 0.25f, 0.1f}, 0, 512},
        {kSpotLight, 1024.0f, {0.0f, 0.0f, 0.001f, 0.001f}, 0, 16},
        {kPointLight, 1024.0f, {0.0f, 0.0f, 0.25f, 0.1f}, 0, 256},
        {kPointLight, 256.0f, {0.0f, 0.0f, 1.0f, 1.0f}, 0, 512},
        {kAreaLight, 256.0f, {}, 0, 128},
    };
    for (const Case& c : cases)
    {
        caps.videoMemoryMB = c.videoMemoryMB;
        EXPECT_EQ(CalculateShadowMapSize(c.lightType, 1000.0f, 600.0f, c.screenRect, c.shift, caps), c.size)
            << "light type " << c.lightType << ", " << c.videoMemoryMB << " MB";
    }
    // Rounding goes up to the next power, and a value that is already a power of two must come
    // back unchanged rather than doubled.
    EXPECT_EQ(NextPowerOfTwo(3800), 4096);
    EXPECT_EQ(NextPowerOfTwo(4096), 4096);
}

// The width and height are passed by reference and shrunk in place, both by the same factor, until
// the map fits the share of video memory it may use. The return value tells whether a usable size
// was found, so a caller has to check it before it uses the sizes.
TEST(ShadowMapSize, HalvesUntilItFitsAndRefusesMapsNarrowerThanFive)
{
    DeviceCapabilities caps;
    caps.hasNativeShadowMap = false;
    caps.videoMemoryMB = 16.0f; // 4.8 MB to spend: a 4 MB map of 4-byte texels is the most
    int width = 4096;
    int height = 4096;
    // At 4 bytes a texel, 4096 squared takes 64 MB, 2048 squared 16 MB and 1024 squared 4 MB, so
    // two halvings are needed. The sizes below mean something only after success, hence the
    // assertion.
    ASSERT_TRUE(FitShadowMapToMemory(width, height, kRTFormatDepth, 2, caps, 0, 0));
    EXPECT_EQ(width, 1024);
    EXPECT_EQ(height, 1024);
    // This is about a thousand bytes in all, while a 64 by 64 map takes 16384. The call must give
    // up here instead of handing back a tiny map.
    caps.videoMemoryMB = 0.001f;
    width = height = 64;
    EXPECT_FALSE(FitShadowMapToMemory(width, height, kRTFormatDepth, 2, caps, 0, 0));
}

// Layout and format are chosen together from the light type, the cascade count and the device. Two
// cascades lie side by side in one row, so the second row is left out and 1024 becomes 1024 by
// 512.
TEST(ShadowMapLayout, TwoCascadesMakeAMapHalfAsHighAndPointLightsACube)
{
    DeviceCapabilities caps;
    caps.hasNativeShadowMap = true;
    const ShadowMapLayout two = ChooseShadowMapLayout(kDirectionalLight, 2, 1024, caps);
    EXPECT_EQ(two.width, 1024);
    EXPECT_EQ(two.height, 512);
    EXPECT_EQ(two.format, kRTFormatShadowMap);
    // The device still has native shadow maps at this point, yet the point light gets a colour
    // format: its cube does not use the native format.
    const ShadowMapLayout point = ChooseShadowMapLayout(kPointLight, 1, 256, caps);
    EXPECT_EQ(point.dimension, 4);
    EXPECT_EQ(point.format, kRTFormatARGB32);
    caps.hasNativeShadowMap = false;
    EXPECT_EQ(ChooseShadowMapLayout(kSpotLight, 1, 256, caps).format, kRTFormatDepth);
}

// The viewport says where a cascade is drawn in the map, and the crop matrix moves shadow
// coordinates from 0..1 into the same cell. The two must agree, or a cascade would be sampled from
// its neighbour's texels.
TEST(ShadowCascadeCells, CascadesLieSideBySideRowByRow)
{
    struct Case
    {
        int k;
        int count;
        int viewport[4];
        float scaleX, scaleY, offsetX, offsetY;
    };
    // The column is k % 2 and the row k / 2: cascade 3 of 4 is column 1, row 1, so it starts at
    // texel 256, 256 and at offset 0.5, 0.5. A single cascade is drawn one texel inside the map's
    // border, 510 of 512, while its crop matrix stays the identity.
    const Case cases[] = {
        {0, 1, {1, 1, 510, 510}, 1.0f, 1.0f, 0.0f, 0.0f},
        {0, 2, {0, 0, 256, 256}, 0.5f, 1.0f, 0.0f, 0.0f},
        {1, 2, {256, 0, 256, 256}, 0.5f, 1.0f, 0.5f, 0.0f},
        {2, 4, {0, 256, 256, 256}, 0.5f, 0.5f, 0.0f, 0.5f},
        {3, 4, {256, 256, 256, 256}, 0.5f, 0.5f, 0.5f, 0.5f},
    };
    for (const Case& c : cases)
    {
        // Two cascades use a map half as high as it is wide, as ChooseShadowMapLayout makes it.
        // The cells are then still square, 256 by 256.
        const int mapHeight = c.count == 2 ? 256 : 512;
        int viewport[4] = {};
        Matrix4x4f crop;
        GetCascadeCell(c.k, c.count, 512, mapHeight, viewport, crop);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(viewport[i], c.viewport[i]) << "cascade " << c.k << " of " << c.count;
        // The scale sits on the diagonal and the offset in column 3. For cascade 1 of 2, x from 0
        // to 1 becomes 0.5 to 1.
        EXPECT_FLOAT_EQ(crop.Get(0, 0), c.scaleX);
        EXPECT_FLOAT_EQ(crop.Get(1, 1), c.scaleY);
        EXPECT_FLOAT_EQ(crop.Get(0, 3), c.offsetX);
        EXPECT_FLOAT_EQ(crop.Get(1, 3), c.offsetY);
    }
}

// The key packs its arguments into one integer, so that comparing two keys compares the fourth
// argument first, then the third, the second, and the depth last.
TEST(ShadowCasterKeys, DepthMaterialMeshAndTransformTypeTakeTheirBits)
{
    // Depth fills the low 14 bits, whose largest value is 0x3FFF = 16383. Input outside 0 to 1 is
    // clamped, so it cannot spill into the bits above.
    EXPECT_EQ(MakeShadowCasterKey(2.0f, 0, 0, 0) & 0x3FFF, 0x3FFFu);
    EXPECT_EQ(MakeShadowCasterKey(-1.0f, 0, 0, 0) & 0x3FFF, 0u);
    // 0.5 * 16383 = 8191.5, and the fraction is cut off, not rounded.
    EXPECT_EQ(MakeShadowCasterKey(0.5f, 0, 0, 0) & 0x3FFF, 8191u);
    // Converting a NaN or an infinity to an integer is undefined in C++, so both have to be dealt
    // with before the conversion. NaN counts as depth 0, and infinity is clamped like any other
    // large value.
    EXPECT_EQ(MakeShadowCasterKey(std::numeric_limits<float>::quiet_NaN(), 0, 0, 0) & 0x3FFF, 0u);
    EXPECT_EQ(MakeShadowCasterKey(std::numeric_limits<float>::infinity(), 0, 0, 0) & 0x3FFF, 0x3FFFu);
    // The second argument lands in bits 14 and 15, where 2 reads as 0x8000, the third in bits 16
    // to 31, and the fourth from bit 32 up.
    const uint64_t key = MakeShadowCasterKey(0.0f, 2, 0x1234, 7);
    EXPECT_EQ(key >> 32, 7u);
    EXPECT_EQ((key >> 16) & 0xFFFF, 0x1234u);
    EXPECT_EQ(key & 0xC000, 0x8000u);
    // Nearer casters of one material sort first.
    EXPECT_LT(MakeShadowCasterKey(0.1f, 0, 1, 7), MakeShadowCasterKey(0.9f, 0, 1, 7));
}

// Each case starts from the disabled state, makes one call and then compares every shadow keyword,
// so a keyword left on by mistake fails the test just as a missing one does.
TEST(ShadowKeywords, EachLightAndDeviceSwitchItsKeywords)
{
    ScopedCapsAndKeywords restore;
    // The fields are shadows, distance, projection, resolution and cascades in that order. The
    // directional rows expect the split-spheres keyword with projection 1.
    shadow_test_support::ScopedShadowQuality quality({2, 20.0f, 1, 0, 1});
    const ShadowKeywordIDs& ids = GetShadowKeywordIDs();
    struct Case
    {
        const char* name;
        bool native;
        bool screenCollect;
        int lightType;
        int shadowType;
        bool screen;
        bool soft;
        std::vector<int> on;
    };
    // The hard rows pass soft as true but have shadow type 1, and must not get the soft keyword:
    // both are needed. The point light does not get the native keyword even on a device with
    // native maps. In the last two rows the device cannot or can collect in screen space, which
    // swaps the native keyword for plain sampling.
    const Case cases[] = {
        {"point hard", true, false, kPointLight, 1, false, true, {ids.cube}},
        {"spot, native maps", true, false, kSpotLight, 1, false, true, {ids.depth, ids.native}},
        {"spot, no native maps", false, false, kSpotLight, 1, false, true, {ids.depth}},
        {"directional soft, screen, stable", true, true, kDirectionalLight, 2, true, true,
         {ids.screen, ids.soft, ids.splitSpheres}},
        {"directional soft, screen, sampled natively", true, false, kDirectionalLight, 2, true, false,
         {ids.screen, ids.splitSpheres, ids.native}},
    };
    for (const Case& c : cases)
    {
        GetDeviceCapabilities().hasNativeShadowMap = c.native;
        GetDeviceCapabilities().hasScreenSpaceShadows = c.screenCollect;
        // Keywords are global and stay on, so without this the cube keyword of the first row would
        // still be enabled in the rows after it.
        DisableShadowKeywords();
        SetShadowKeywords(c.lightType, c.shadowType, c.screen, c.soft);
        // No row lists the off keyword, so the loop also checks that setting any shadow keywords
        // switches it off.
        for (int keyword : {ids.off, ids.depth, ids.screen, ids.cube, ids.soft, ids.splitSpheres, ids.native})
        {
            const bool expected = std::find(c.on.begin(), c.on.end(), keyword) != c.on.end();
            EXPECT_EQ(g_ShaderKeywords.IsEnabled(keyword), expected) << c.name << ", keyword " << keyword;
        }
    }
    DisableShadowKeywords();
    EXPECT_TRUE(g_ShaderKeywords.IsEnabled(ids.off));
    EXPECT_FALSE(g_ShaderKeywords.IsEnabled(ids.cube));
}

// The first row meets all the conditions, and each later row breaks just one of them, so a failure
// names the condition that is not looked at.
TEST(ShadowKeywords, SoftShadowsNeedTheDeviceAllShadowsAndADistance)
{
    ScopedCapsAndKeywords restore;
    struct Case
    {
        bool blurUnsupported;
        int shadows;
        float distance;
        bool enabled;
    };
    const Case cases[] = {{false, 2, 20.0f, true}, {true, 2, 20.0f, false}, {false, 1, 20.0f, false},
                          {false, 2, 0.0f, false}};
    for (const Case& c : cases)
    {
        // The object lives for one pass of the loop: its destructor puts the settings back before
        // the next row installs its own.
        shadow_test_support::ScopedShadowQuality quality({c.shadows, c.distance, 1, 0, 1});
        GetDeviceCapabilities().noScreenSpaceShadowBlur = c.blurUnsupported;
        EXPECT_EQ(SoftShadowsEnabled(), c.enabled) << c.blurUnsupported << " " << c.shadows << " " << c.distance;
    }
}

TEST(ShadowKeywords, ShadowsNeedRenderTexturesCubesDepthAndNonPowerOfTwoTargets)
{
    ScopedCapsAndKeywords restore;
    DeviceCapabilities& caps = GetDeviceCapabilities();
    caps.shaderCaps = 30;
    caps.hasRenderToTexture = caps.hasRenderToCubemap = true;
    caps.supportsRenderTextureFormat[1] = true;
    caps.npotRT = 1;
    EXPECT_TRUE(DeviceSupportsShadows());
    caps.npotRT = 0;
    EXPECT_FALSE(DeviceSupportsShadows());
    // The setting broken above is repaired before the next one is broken, so each refusal has a
    // single cause.
    caps.npotRT = 1;
    caps.supportsRenderTextureFormat[1] = false;
    EXPECT_FALSE(DeviceSupportsShadows());
}

// A camera at the origin looking down -z: its frustum planes and clip-to-world matrix.
struct TestFrustum
{
    // Ordered left, right, bottom, top, near, far. The normals point into the frustum, so a point
    // inside has a positive distance to each plane.
    Plane planes[6];
    Matrix4x4f clipToWorld;
};

// The camera sits at the origin without rotation, so the projection alone is the world-to-clip
// matrix. Planes taken from it are already in world space, and its inverse leads from clip space
// straight to the world.
TestFrustum PerspectiveFrustum()
{
    TestFrustum frustum;
    Matrix4x4f projection;
    projection.SetPerspective(60.0f, 1.0f, 1.0f, 100.0f);
    ExtractProjectionPlanes(projection, frustum.planes);
    projection.InvertFull(frustum.clipToWorld);
    return frustum;
}

// A plane built from a zero-length cross product gets NaN or infinite components when it is
// normalised. Such a plane compares false with every point, so it has to be caught by looking at
// all four numbers.
bool IsFinitePlane(const Plane& plane)
{
    return std::isfinite(plane.normal.x) && std::isfinite(plane.normal.y) && std::isfinite(plane.normal.z) &&
           std::isfinite(plane.distance);
}

TEST(ShadowCasterPlanes, ADirectionalLightKeepsItsFacingPlanesAndTheirSilhouette)
{
    const TestFrustum frustum = PerspectiveFrustum();
    const bool noSkip[6] = {};
    struct Case
    {
        Vector3f direction;
        int count;
    };
    // Along the view only the far plane faces the light, with its four edges; from the side
    // the right plane faces it, its two neighbours in the ring and near and far give edges.
    const Case cases[] = {{Vector3f(0, 0, -1), 5}, {Vector3f(1, 0, 0), 5}};
    for (const Case& c : cases)
    {
        ShadowCasterPlanes planes;
        BuildShadowCasterCullingPlanes(frustum.planes, frustum.clipToWorld, Vector3f(0, 0, 0), kDirectionalLight,
                                       c.direction, planes, noSkip, 1.0f, 1.0f);
        EXPECT_EQ(planes.count, c.count);
        for (int i = 0; i < planes.count; ++i)
            EXPECT_TRUE(IsFinitePlane(planes.planes[i]));
    }
    // Facing planes are written before the silhouette planes, so with the light along the view the
    // first one must be the frustum's own far plane, unchanged.
    ShadowCasterPlanes along;
    BuildShadowCasterCullingPlanes(frustum.planes, frustum.clipToWorld, Vector3f(0, 0, 0), kDirectionalLight,
                                   Vector3f(0, 0, -1), along, noSkip, 1.0f, 1.0f);
    EXPECT_FLOAT_EQ(along.planes[0].normal.z, frustum.planes[5].normal.z);
    EXPECT_FLOAT_EQ(along.planes[0].distance, frustum.planes[5].distance);
}

// An edge between a plane that faces the light and one that does not gives a plane through the
// edge and the light. When the light nearly lies in one of the planes, that plane would be poorly
// defined, so edges of a plane closer than 0.01 are left out.
TEST(ShadowCasterPlanes, ALightWithinAHundredthOfAPlaneMakesNoEdgesThere)
{
    const TestFrustum frustum = PerspectiveFrustum();
    const bool noSkip[6] = {};
    const Plane& left = frustum.planes[0];
    // Behind the camera: near and the sides do not face it, only far and (depending on the
    // distance h) the left plane.
    const Vector3f behind(0, 0, 1);
    struct Case
    {
        float h;
        int count;
    };
    // Far and left, the ring edges and the near edge of left, far's edges with the other three sides;
    // within a hundredth of the left plane only far's three edges remain besides the two planes.
    const Case cases[] = {{0.5f, 8}, {0.005f, 5}};
    for (const Case& c : cases)
    {
        // Moving a point by t times the normal changes its distance by t times the normal's
        // squared length, so this puts the light at exactly h, whatever the normal's length. With
        // a unit normal the left plane gives -0.5 here, and h = 0.5 moves the light by 1.
        const float now = left.GetDistanceToPoint(behind);
        const Vector3f light = behind + left.normal * ((c.h - now) / Dot(left.normal, left.normal));
        ShadowCasterPlanes planes;
        BuildShadowCasterCullingPlanes(frustum.planes, frustum.clipToWorld, Vector3f(0, 0, 0), kPointLight, light,
                                       planes, noSkip, 1.0f, 1.0f);
        EXPECT_EQ(planes.count, c.count) << "h " << c.h;
    }
}

// The light lies on the line through the edge's two corners, so the three points span no plane and
// their cross product is zero. That edge has to be dropped instead of being written as a plane of
// NaNs.
TEST(ShadowCasterPlanes, ALightOnTheLineOfAnEdgeAddsNoPlaneForIt)
{
    // Planes not bound to the matrix, so that the light can sit on the line of the left-bottom
    // edge while only the bottom plane faces it.
    Plane planes[6] = {{Vector3f(1, 0, 0), 0.0f},   {Vector3f(-1, 0, 0), 10.0f}, {Vector3f(0, 1, 0), 2.0f},
                       {Vector3f(0, -1, 0), 10.0f}, {Vector3f(0, 0, 1), 10.0f},  {Vector3f(0, 0, -1), 10.0f}};
    // With the identity the corners are those of the clip cube, at -1 and 1, so the left-bottom
    // edge runs along z at x = -1, y = -1, right through the light.
    Matrix4x4f identity;
    identity.SetIdentity();
    // Near and far are skipped, which leaves the ring of four side planes. At the light the left
    // plane gives -1, right 11, bottom 1 and top 11, so only left faces away.
    const bool skip[6] = {false, false, false, false, true, true};
    ShadowCasterPlanes out;
    BuildShadowCasterCullingPlanes(planes, identity, Vector3f(0, 0, 0), kPointLight, Vector3f(-1, -1, 5), out, skip,
                                   1.0f, 1.0f);
    for (int i = 0; i < out.count; ++i)
        EXPECT_TRUE(IsFinitePlane(out.planes[i])) << i;
    // Bottom, right and top face the light; of the silhouette edges (left-bottom and top-left)
    // only top-left gives a plane.
    EXPECT_EQ(out.count, 4);
}

TEST(ShadowCasterCascades, TheStableFitOfFourCascadesGivesCastersOnlyTheCascadesTheyReach)
{
    // A camera at the origin looking down -z (60 degrees, near 1, far 100, shadows to 100) and a
    // light straight down, whose x and y axes are the world's x and z.
    const TestFrustum frustum = PerspectiveFrustum();
    const shadow_test_support::QualityValues quality{2, 100.0f, 1, 0, 4};
    const shadow_test_support::ScopedShadowQuality scoped(quality);
    // The shadow distance equals the far plane, so the shadow frustum and the camera frustum are
    // the same here.
    LightCullingContext context;
    for (int i = 0; i < 6; ++i)
        context.shadowFrustumPlanes[i] = context.cameraFrustumPlanes[i] = frustum.planes[i];
    context.cullClipToWorld = frustum.clipToWorld;
    context.projectionNear = 1.0f;
    context.projectionFar = context.shadowDistance = 100.0f;
    context.shadowDistanceOverFar = 1.0f;

    float distances[5] = {};
    float fractions[5] = {};
    // The range is 99, which puts the splits at 7.6, 20.8 and 47.2.
    CalculateShadowSplits(4, distances, fractions, 1.0f, 100.0f);
    ShadowCascadeInfo cascades[4];
    const float halfWidth = std::tan(30.0f * 3.14159265f / 180.0f);
    for (int i = 0; i < 4; ++i)
    {
        // The sphere over the slice: centred on the view axis, through the far corners.
        const float from = distances[i];
        const float to = distances[i + 1];
        cascades[i].valid = true;
        cascades[i].splitNear = from;
        cascades[i].splitFar = to;
        cascades[i].sphereCentre = Vector3f(0, 0, -(from + to) * 0.5f);
        cascades[i].sphereRadius =
            Magnitude(Vector3f(halfWidth * to, halfWidth * to, -to) - cascades[i].sphereCentre);
    }
    Matrix4x4f rotation;
    rotation.SetIdentity();
    // Column c of the rotation is the light's axis c, so the third column is the light's
    // direction. The same vector is passed on its own to the call below and has to match.
    const Vector3f axes[3] = {Vector3f(1, 0, 0), Vector3f(0, 0, 1), Vector3f(0, -1, 0)};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            rotation.Get(r, c) = (&axes[c].x)[r];

    struct Case
    {
        Vector3f centre;
        float extent;
        int32_t mask;
    };
    // Bit i stands for cascade i. The spheres overlap: the second has its centre at z = -14.2 and
    // radius 18.2, so it also holds the caster at -3, whose mask still has only bit 0. A caster's
    // place in a sphere is therefore not enough to set the bit.
    const Case cases[] = {
        {Vector3f(0, 0, -3), 0.5f, 0x1},     // small and near the camera
        {Vector3f(0, 0, -60), 0.5f, 0x8},    // small, beyond the third split
        {Vector3f(0, 0, -50), 60.0f, 0xF},   // over the whole view
        {Vector3f(500, 0, -30), 1.0f, 0x0},  // far to the side of every cascade
    };
    std::vector<AABB> bounds;
    for (const Case& c : cases)
        bounds.push_back(AABB{c.centre, Vector3f(c.extent, c.extent, c.extent)});
    std::vector<ShadowCaster> casters(bounds.size());
    // The casters keep pointers into the bounds vector, so it must be complete first: a later
    // push_back could move its elements and leave the pointers dangling.
    for (size_t i = 0; i < casters.size(); ++i)
        casters[i].bounds = &bounds[i];
    ComputeCasterCascadeMasks(casters, cascades, 4, rotation, axes[2], context);
    for (size_t i = 0; i < casters.size(); ++i)
        EXPECT_EQ(casters[i].cascadeMask, cases[i].mask) << "caster " << i;
}

// The layering data decides first, then the sub-shader, then the distance with larger values
// first, and at equal distances the larger custom order. A NaN compares false with everything,
// which would break the strict ordering std::stable_sort requires, so the comparison has to give
// it a fixed place, last in its sub-shader.
TEST(ReplacementRecordOrder, LayerThenSubShaderThenNearestFirstWithBrokenDistancesLast)
{
    struct Named
    {
        std::string name;
        ReplacementRecord record;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const auto make = [](const char* name, uint32_t layering, int subShader, float distance, uint32_t custom) {
        ReplacementRecord record;
        record.layeringData = layering;
        record.subShader = subShader;
        record.distance = distance;
        record.customSortOrder = custom;
        return Named{name, record};
    };
    // The low half of the layering data is a signed layer, so 0xFFFF is -1 and sorts before 0, and
    // the high half holds the order. The records with distances 10 and 50 still come last, since
    // sub-shader and layering outrank distance.
    std::vector<Named> records = {
        make("far", 0, 0, 1.0f, 0),           make("broken", 0, 0, nan, 0),
        make("near", 0, 0, 3.0f, 0),          make("middle", 0, 0, 2.0f, 0),
        make("middle, custom 5", 0, 0, 2.0f, 5), make("layer -1", 0xFFFFu, 0, -5.0f, 0),
        make("sub-shader 1", 0, 1, 10.0f, 0), make("order 1", 1u << 16, 0, 50.0f, 0)};
    std::stable_sort(records.begin(), records.end(),
                     [](const Named& a, const Named& b) { return ReplacementRecordLess(a.record, b.record); });
    std::vector<std::string> order;
    for (const Named& named : records)
        order.push_back(named.name);
    EXPECT_EQ(order, (std::vector<std::string>{"layer -1", "near", "middle, custom 5", "middle", "far", "broken",
                                               "sub-shader 1", "order 1"}));
}
}
