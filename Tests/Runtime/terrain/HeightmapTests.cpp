// The heightmap: world heights, clamped and interpolated lookups, normals, the per-patch errors
// and ranges, and the physics height field its samples become.
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "Runtime/dynamics/PhysicMaterial.h"
#include "Runtime/dynamics/PhysicsManager.h"
#include "Runtime/dynamics/kit/KitActor.h"
#include "Runtime/dynamics/kit/KitHeightField.h"
#include "Runtime/dynamics/kit/KitScene.h"
#include "Runtime/serialize/CopySerializedState.h"
#include "Tests/Runtime/terrain/TerrainTestSupport.h"
#include "Tests/Support/ConsoleCapture.h"

namespace heightmap_tests
{
using namespace terrain_test_support;

// The sample grid has 16 * 2^levels + 1 samples a side: 17 at level count 0, 33 at 1, 65 at 2, 129
// at 3.
class HeightmapTest : public TerrainTest
{
protected:
    // Builds a heightmap from a function of the sample coordinates. The heightmap is part of a
    // terrain data object made by the fixture, so the test only borrows the reference. The check
    // is an EXPECT because gtest's ASSERT macros return without a value and cannot be used in a
    // function that returns one.
    Heightmap& MakeHeightmap(int levels, const Vector3f& scale, const std::function<int(int, int)>& height)
    {
        Heightmap& heightmap = MakeTerrainData().GetHeightmap();
        EXPECT_TRUE(heightmap.SetHeights(levels, Heights(levels, height)));
        heightmap.SetScale(scale);
        return heightmap;
    }
};
}

using namespace heightmap_tests;

TEST_F(HeightmapTest, RawHeightsBecomeWorldHeightsAndLookupsClampAndSplitEachQuadOnOneDiagonal)
{
    // 17 x 17 samples; the far corner at full height.
    Heightmap& heightmap = MakeHeightmap(0, Vector3f(2, 600, 3), [](int x, int y) {
        return x == 16 && y == 16 ? 32766 : x * 100 + y * 10;
    });
    // A raw sample of 32766 stands for the full y scale, so the corner reads 32766 * 600 / 32766 =
    // 600.
    EXPECT_EQ(heightmap.GetHeight(16, 16), 600.0f);
    EXPECT_EQ(heightmap.GetHeight(0, 0), 0.0f);
    EXPECT_EQ(heightmap.GetHeight(-5, 3), heightmap.GetHeight(0, 3));
    EXPECT_EQ(heightmap.GetHeight(17, 3), heightmap.GetHeight(16, 3));
    const Vector3f size = heightmap.GetSize();
    // The size counts the gaps between samples, not the samples: 16 gaps * 2 = 32 along x and 16 *
    // 3 = 48 along z. The y size is the height of a full sample.
    EXPECT_EQ(size.x, 32.0f);
    EXPECT_EQ(size.y, 600.0f);
    EXPECT_EQ(size.z, 48.0f);
    // Interpolated lookups take coordinates from 0 to 1 over the whole map. At exactly 1 the
    // lookup lands on the last sample, 16, which has no quad beyond it.
    EXPECT_EQ(heightmap.GetInterpolatedHeight(1.0f, 1.0f), heightmap.GetHeight(16, 16));
    // Coordinates from data beyond any map read the nearest edge.
    EXPECT_EQ(heightmap.GetInterpolatedHeight(-1.6e29f, 3e30f), heightmap.GetHeight(0, 16));
    // A NaN coordinate is read as 0, so this lands on sample (0, 16).
    EXPECT_EQ(heightmap.GetInterpolatedHeight(std::nanf(""), 1.0f), heightmap.GetHeight(0, 16));
    EXPECT_FLOAT_EQ(heightmap.GetInterpolatedNormal(7e30f, -7e30f).y, heightmap.GetNormal(16, 0).y);

    const auto h = [&](int x, int y) { return heightmap.GetHeight(x, y); };
    struct Case
    {
        float tx, ty;
        bool firstTriangle;
    };
    // In quad (2, 3): below the diagonal the (x + 1, y) corner's triangle, on it and above the other.
    for (const Case& c : {Case{0.75f, 0.25f, true}, Case{0.5f, 0.5f, false}, Case{0.25f, 0.75f, false}})
    {
        // Each triangle is walked along two of its own edges. The first goes along x at y = 3 and
        // then along y at x = 3; the second goes along y first and then along x at y = 4. For
        // (0.75, 0.25) the raw corners are 230, 330 and 340, giving 230 + 0.75 * 100 + 0.25 * 10 =
        // 307.5, or about 5.63 in world height.
        const float expected = c.firstTriangle ? h(2, 3) + c.tx * (h(3, 3) - h(2, 3)) + c.ty * (h(3, 4) - h(3, 3))
                                               : h(2, 3) + c.ty * (h(2, 4) - h(2, 3)) + c.tx * (h(3, 4) - h(2, 4));
        // Division by the 16 gaps turns a position in samples into the 0 to 1 range: x = 2.75
        // becomes 0.171875.
        EXPECT_NEAR(heightmap.GetInterpolatedHeight((2 + c.tx) / 16.0f, (3 + c.ty) / 16.0f), expected, 1e-3f)
            << c.tx << ", " << c.ty;
    }
}

TEST_F(HeightmapTest, AFlatMapHasUprightNormalsAndNoPatchErrors)
{
    Heightmap& heightmap = MakeHeightmap(2, Vector3f(1, 100, 1), [](int, int) { return 5000; });
    // Both loops start one sample outside the map, and x also ends at 65, one past the last sample
    // 64, so normals are checked where neighbours have to be clamped.
    for (int x = -1; x <= 65; x += 11)
    {
        for (int y = -1; y <= 65; y += 13)
        {
            const Vector3f normal = heightmap.GetNormal(x, y);
            EXPECT_EQ(normal.x, 0.0f);
            EXPECT_EQ(normal.y, 1.0f);
            EXPECT_EQ(normal.z, 0.0f);
        }
    }
    EXPECT_EQ(heightmap.GetInterpolatedNormal(0.3f, 0.7f).y, 1.0f);
    std::vector<int> recomputed;
    // Fills the vector with the indices of the patches it computed. New heights leave the patches
    // of every level to be computed.
    heightmap.RecomputeDirtyPatches(recomputed);
    ASSERT_EQ(recomputed.size(), 21u) << "16 + 4 + 1 patches";
    for (int index : recomputed)
        EXPECT_EQ(heightmap.GetPrecomputedError()[static_cast<size_t>(index)], 0.0f);
    // At level 1 this map has 2 x 2 patches, each 32 samples wide. Patch x = 1 covers 32 to 64,
    // hence the centre 48 and the half size 16 below.
    const AABB bounds = heightmap.GetPatchBounds(1, 0, 1);
    EXPECT_NEAR(bounds.center.y, 5000.0f * 100.0f / 32766.0f, 1e-3f);
    EXPECT_NEAR(bounds.extents.y, 0.0f, 1e-6f);
    EXPECT_EQ(bounds.center.x, 48.0f);
    EXPECT_EQ(bounds.extents.x, 16.0f);

    // The vector still holds the 21 indices of the first call, so this also requires the call to
    // empty it before adding its own.
    heightmap.RecomputeDirtyPatches(recomputed);
    EXPECT_TRUE(recomputed.empty()) << "nothing left to compute";
}

// A scale of 0 along any axis leaves the bounds and normals finite: no height range on a map of no
// height, no slope along an axis whose samples lie no distance apart.
TEST_F(HeightmapTest, AScaleOfZeroGivesFiniteBoundsAndNormals)
{
    const auto finite = [](const Vector3f& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); };
    // Zeroes one axis at a time, so that a failure points to the axis whose division was not
    // guarded.
    for (const Vector3f& scale : {Vector3f(1, 0, 1), Vector3f(0, 100, 1), Vector3f(1, 100, 0)})
    {
        const std::string what = "scale " + std::to_string(scale.x) + ", " + std::to_string(scale.y) + ", " +
                                 std::to_string(scale.z);
        // The samples rise along both x and y, so a normal would lean along both axes if the
        // scales were not 0.
        Heightmap& heightmap = MakeHeightmap(1, scale, [](int x, int y) { return x * 300 + y * 200; });
        std::vector<int> recomputed;
        heightmap.RecomputeDirtyPatches(recomputed);
        ASSERT_EQ(recomputed.size(), 5u) << what;
        for (const float range : heightmap.GetMinMaxPatchHeights())
            ASSERT_TRUE(std::isfinite(range)) << what;
        const AABB bounds = heightmap.GetPatchBounds(0, 0, 1);
        EXPECT_TRUE(finite(bounds.center) && finite(bounds.extents)) << what;
        const Vector3f normal = heightmap.GetNormal(5, 7);
        EXPECT_TRUE(finite(normal)) << what;
        // Being finite is not enough: a zero vector would pass that check, but it is no normal.
        EXPECT_NEAR(Magnitude(normal), 1.0f, 1e-6f) << what;
        // Samples that lie no distance apart have no defined slope, so the normal must not lean
        // along that axis although the raw heights differ by 300 from one x to the next.
        if (scale.x == 0.0f)
        {
            EXPECT_EQ(normal.x, 0.0f) << what;
        }
        if (scale.z == 0.0f)
        {
            EXPECT_EQ(normal.z, 0.0f) << what;
        }
        EXPECT_TRUE(finite(heightmap.GetInterpolatedNormal(0.3f, 0.6f))) << what;
    }
}

// A stored scale axis that is not finite would make every bound, normal and height of the map
// NaN or infinite: it is read as 1, the other axes as stored.
TEST_F(HeightmapTest, AStoredScaleThatIsNotFiniteIsLoggedAndReadAsOne)
{
    const auto finite = [](const Vector3f& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float infinity = std::numeric_limits<float>::infinity();
    // Each case spoils one axis with a different kind of value and keeps the other two, which must
    // come through the load unchanged.
    const struct
    {
        Vector3f stored;
        Vector3f read;
    } cases[] = {
        {Vector3f(nan, 600, 3), Vector3f(1, 600, 3)},
        {Vector3f(2, infinity, 3), Vector3f(2, 1, 3)},
        {Vector3f(2, 600, -infinity), Vector3f(2, 600, 1)},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.stored.x << ", " << c.stored.y << ", " << c.stored.z);
        // The bad scale goes in through SetScale and reaches the stored bytes as it is; the
        // replacement by 1 is expected from the read below.
        Heightmap& written = MakeHeightmap(1, c.stored, [](int x, int y) { return x * 300 + y * 200; });
        DynamicArray<uint8_t> data(kMemTempAlloc);
        WriteObjectToMemory(*written.GetOwner(), data, 0);
        TerrainData& read = MakeTerrainData();
        // Capturing starts after the write and just before the read, so the message found must
        // come from loading.
        ConsoleCapture console;
        ReadObjectFromMemory(read, data, 0);
        EXPECT_NE(console.Text().find("which is not finite; an axis that is not finite is set to 1."), std::string::npos)
            << console.Text();
        Heightmap& heightmap = read.GetHeightmap();
        EXPECT_EQ(heightmap.GetScale(), c.read);
        // Repairing the scale must leave the samples alone, since they are stored as raw values
        // that do not depend on it.
        EXPECT_EQ(heightmap.GetHeights(), written.GetHeights());
        std::vector<int> recomputed;
        heightmap.RecomputeDirtyPatches(recomputed);
        const AABB bounds = heightmap.GetPatchBounds(0, 0, 1);
        EXPECT_TRUE(finite(bounds.center) && finite(bounds.extents));
        EXPECT_TRUE(finite(heightmap.GetNormal(5, 7)));
        EXPECT_TRUE(std::isfinite(heightmap.GetInterpolatedHeight(0.3f, 0.6f)));
    }
}

TEST_F(HeightmapTest, PatchesAreIndexedLevelByLevelAndErrorsMeasureWhatACoarseLevelMisses)
{
    // Level 0 has 32 x 32 = 1024 patches and each further level a quarter of that: 1024 + 256 + 64
    // + 16 + 4 + 1 = 1365. Level 1 therefore starts at 1024, and the single patch of level 5 is
    // the last, 1364. Within a level the index runs along x first.
    Heightmap& five = MakeHeightmap(5, Vector3f(1, 1, 1), [](int, int) { return 0; });
    EXPECT_EQ(five.GetTotalPatchCount(), 1365);
    EXPECT_EQ(five.GetPatchIndex(0, 0, 5), 1364);
    EXPECT_EQ(five.GetPatchIndex(0, 0, 1), 1024);
    EXPECT_EQ(five.GetPatchIndex(3, 2, 0), 3 + 2 * 32);

    // One spike at an odd sample: the level-1 grid steps over it, the level-0 patch draws it.
    Heightmap& spike = MakeHeightmap(1, Vector3f(1, 2, 1), [](int x, int y) { return x == 1 && y == 1 ? 32766 : 0; });
    std::vector<int> recomputed;
    spike.RecomputeDirtyPatches(recomputed);
    EXPECT_EQ(recomputed.size(), 5u);
    EXPECT_EQ(spike.GetPatchError(0, 0, 0), 0.0f) << "level 0 is the full detail";
    // The coarse grid uses the even samples, all 0 here, and so draws 0 at (1, 1), where the true
    // height is 32766 * 2 / 32766 = 2. The error is that difference in world units.
    EXPECT_EQ(spike.GetPatchError(0, 0, 1), 2.0f);
    EXPECT_EQ(spike.GetPatchBounds(0, 0, 0).extents.y, 1.0f) << "ranges 0 to 2";
    EXPECT_EQ(spike.GetPatchBounds(0, 0, 1).extents.y, 0.0f) << "only the level's own samples";
}

TEST_F(HeightmapTest, OnlyPatchesStoredAsInfinityAreRecomputed)
{
    TerrainData& written = MakeTerrainData();
    Heightmap& heightmap = written.GetHeightmap();
    ASSERT_TRUE(heightmap.SetHeights(1, Heights(1, [](int x, int y) { return (x * 37 + y * 11) % 900; })));
    std::vector<int> recomputed;
    // Computes every patch before writing, so that the stored errors are finite and only the one
    // overwritten below counts as missing.
    heightmap.RecomputeDirtyPatches(recomputed);
    DynamicArray<uint8_t> data(kMemTempAlloc);
    WriteObjectToMemory(written, data, 0);

    // The stored form: the name "Terrain" (12), the splat block (16), the detail block (60),
    // then the samples and the patch arrays.
    const size_t samples = 33 * 33;
    // Each array is preceded by four bytes, and the 16-bit samples are padded to a multiple of
    // four: 1089 * 2 = 2178 becomes 2180. The errors then start at 88 + 4 + 2180 + 4 = 2276, and
    // the ranges at 2276 + 20 + 4 = 2300. A change to the stored layout of the terrain data moves
    // these offsets.
    const size_t errors = 12 + 16 + 60 + 4 + ((samples * 2 + 3) / 4) * 4 + 4;
    const size_t ranges = errors + 5 * 4 + 4;
    const auto put = [&](size_t offset, float value) { std::memcpy(data.data() + offset, &value, 4); };
    put(errors + 2 * 4, std::numeric_limits<float>::infinity()); // patch 2 to compute
    // A range is two floats, 8 bytes a patch, so patch 2 starts at float 4 and patch 3 at float 6,
    // the indices checked at the end.
    put(ranges + 2 * 8, 9.0f);                                    // its range, to be computed again
    put(ranges + 3 * 8, 9.0f);                                    // a finite patch's, left alone
    TerrainData& read = MakeTerrainData();
    ReadObjectFromMemory(read, data, 0);

    read.GetHeightmap().RecomputeDirtyPatches(recomputed);
    EXPECT_EQ(recomputed, std::vector<int>{2});
    EXPECT_EQ(read.GetHeightmap().GetPrecomputedError()[2], heightmap.GetPrecomputedError()[2]);
    EXPECT_EQ(read.GetHeightmap().GetMinMaxPatchHeights()[4], heightmap.GetMinMaxPatchHeights()[4]);
    // The false value surviving shows that patch 3 was skipped, not computed again to the same
    // result.
    EXPECT_EQ(read.GetHeightmap().GetMinMaxPatchHeights()[6], 9.0f);
}

TEST_F(HeightmapTest, TheHeightFieldTakesEverySampleWithTheDefaultMaterialAndFollowsReloads)
{
    PhysicMaterial* material = CreateObjectOfType<PhysicMaterial>();
    material->Reset();
    material->AwakeFromLoad(kAwakeDefault);
    Own(material);
    // An index above 0 keeps the material checks below from passing on a field that was simply
    // left at 0.
    ASSERT_GT(material->GetMaterialIndex(), 0);

    TerrainData& terrain = MakeTerrainData();
    Heightmap& heightmap = terrain.GetHeightmap();
    ASSERT_TRUE(heightmap.SetHeights(0, Heights(0, [](int x, int y) { return x * 1000 + y; })));
    heightmap.SetDefaultPhysicMaterial(PPtr<PhysicMaterial>(material->GetInstanceID()));
    EXPECT_EQ(heightmap.GetPhysicMaterialIndex(), material->GetMaterialIndex());
    auto* field = static_cast<KitHeightField*>(heightmap.GetHeightField());
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->GetRows(), 17u);
    // The raw sample is 5 * 1000 + 7; with the axes swapped it would be 7005.
    EXPECT_EQ(field->GetHeight(5, 7), 5007) << "rows along x, columns along z";
    EXPECT_TRUE(field->IsSplitFromFirstCorner());
    // The last argument picks one of the two triangles of the cell, and both must carry the
    // material.
    EXPECT_EQ(field->GetTriangleMaterial(3, 4, 0), material->GetMaterialIndex());
    EXPECT_EQ(field->GetTriangleMaterial(3, 4, 1), material->GetMaterialIndex());
    EXPECT_EQ(field->GetConvexEdgeThreshold(), 4.0f);

    // A later load's awake reloads the same field in place.
    ASSERT_TRUE(heightmap.SetHeights(0, Heights(0, [](int, int) { return 42; })));
    heightmap.AwakeFromLoad();
    // Shapes refer to the field by pointer, as in the ray test below, so a reload has to change
    // the contents and keep the object.
    EXPECT_EQ(heightmap.GetHeightField(), field);
    EXPECT_EQ(field->GetHeight(5, 7), 42);
}

TEST_F(HeightmapTest, RaysDownOntoTheHeightFieldLandWhereTheInterpolatedHeightSays)
{
    // 129 x 129 hills.
    Heightmap& heightmap = MakeHeightmap(3, Vector3f(1.5f, 40, 2), [](int x, int y) {
        // Raw heights stay between 3000 and 21370, inside the sample range. The remainder term
        // roughens the hills so that the corners of a quad are generally not in one plane; a
        // physics field split on the other diagonal would then give different heights.
        return static_cast<int>(12000 + 9000 * std::sin(x * 0.21f) * std::cos(y * 0.17f) + 37 * ((x * 7 + y * 3) % 11));
    });
    auto* field = static_cast<KitHeightField*>(heightmap.GetHeightField());
    ASSERT_NE(field, nullptr);
    KitActorDesc desc;
    KitShapeDesc shape;
    shape.type = kKitShapeHeightField;
    shape.heightField = field;
    // The field holds raw samples, so the shape has to carry the scaling: sample spacing along x
    // and z, and 40 / 32766 world units for each raw step.
    shape.rowScale = heightmap.GetScale().x;
    shape.heightScale = heightmap.GetScale().y / 32766.0f;
    shape.columnScale = heightmap.GetScale().z;
    // The shape is copied into the description, so its fields must be set before this.
    desc.shapes.push_back(shape);
    KitScene& scene = *GetActiveScene();
    KitActor* actor = scene.CreateActor(desc);
    ASSERT_NE(actor, nullptr);
    const Vector3f size = heightmap.GetSize();
    uint32_t state = 12345;
    // A fixed seed makes each run cast the same rays. The state wraps at 32 bits by unsigned
    // arithmetic; its upper 24 bits divided by 2^24 are exact in a float and stay below 1.
    const auto next = [&state] {
        state = state * 1664525u + 1013904223u;
        return static_cast<float>(state >> 8) / 16777216.0f;
    };
    float worst = 0.0f;
    for (int i = 0; i < 300; ++i)
    {
        const float u = next();
        const float v = next();
        KitRaycastHit hit;
        // The highest hill is about 26 units, so a ray starting at 100 begins above the surface,
        // and a length of 200 takes it well past the ground.
        ASSERT_TRUE(scene.RaycastClosestShape(Vector3f(u * size.x, 100, v * size.z), Vector3f(0, -1, 0),
                                              kKitStaticShapes, hit, 0xFFFFFFFFu, 200.0f))
            << u << ", " << v;
        worst = std::max(worst, std::fabs(hit.worldImpact.y - heightmap.GetInterpolatedHeight(u, v)));
    }
    EXPECT_LT(worst, 1e-3f);
    // The actor was created in the active scene, so the test releases it there while the height
    // field its shape points to still exists.
    scene.ReleaseActor(*actor);
}
