// The particle renderer's draws as the recording device's dynamic buffer keeps them: quad corners,
// texture coordinates and normals, sheet tiles, the size limit, sorting, chunks and batch groups,
// mesh particles, hierarchies, a refused chunk, and the scene membership and bounds hand-over.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "Runtime/camera/RenderManager.h"
#include "Runtime/camera/mesh/Mesh.h"
#include "Runtime/core/gameobjects/AddComponent.h"
#include "Runtime/core/gameobjects/DestroyObject.h"
#include "Runtime/core/gameobjects/GameObject.h"
#include "Runtime/core/objects/ObjectMap.h"
#include "Runtime/core/transform/Transform.h"
#include "Runtime/particles/ParticleRandom.h"
#include "Tests/Runtime/particles/ParticleRendererTestSupport.h"

using namespace particle_tests;

namespace particle_renderer_tests
{
// Compares component by component with an absolute tolerance of 1e-5, so it suits values of a few
// units rather than very large ones.
void ExpectNear(const Vector3f& actual, const Vector3f& expected, const char* what)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-5f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-5f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-5f) << what;
}

// Pins the vertex layout that the later tests rely on: corners run top left, top right, bottom
// right, bottom left, v is 1 at the top, and the tangent carries the next frame's coordinates with
// the blend in its third component.
TEST_F(ParticleRendererTest, ABillboardIsASquareOfItsSizeAroundTheParticleFacingTheCamera)
{
    ParticleSystem& system = LoadOne(Still());
    ParticleSystemRenderer& renderer = AddRenderer(system);
    TestParticle particle;
    particle.position = Vector3f(1.0f, 2.0f, 3.0f);
    particle.size = 2.0f;
    particle.color = ColorRGBA32(10, 20, 30, 40);
    SetParticles(system, {particle});
    renderer.Render(0, AllChannels());

    ASSERT_EQ(Buffer().chunks.size(), 1u);
    const RecordingDynamicVBO::Chunk& chunk = Buffer().chunks[0];
    EXPECT_EQ(chunk.channelMask, kParticleVertexChannelMask);
    EXPECT_EQ(chunk.drawMode, DynamicVBO::kDrawQuads);
    EXPECT_EQ(chunk.vertexCount, 4u);
    EXPECT_EQ(chunk.indexCount, 0u);
    EXPECT_EQ(chunk.draws, 1);
    // Vertices are recorded in camera space, where the view looks down negative z. The particle at
    // z = 3 is 13 units in front of the camera at z = -10, so the expected centre is (1, 2, -13).
    const Vector3f p = m_Camera->GetWorldToCameraMatrix().MultiplyPoint3(particle.position);
    const ParticleVertex* v = VerticesOf(0);
    // Size 2 puts each corner 1 unit from the centre along both axes.
    const Vector3f corners[4] = {{-1, 1, 0}, {1, 1, 0}, {1, -1, 0}, {-1, -1, 0}};
    const float uvs[4][2] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    // With m_NormalDirection 1 every normal is the camera's backward axis in the world.
    Matrix4x4f cameraToWorld = m_Camera->GetCameraToWorldMatrix();
    // Normals are in world space, unlike the positions. This camera looks along positive z, so its
    // backward axis is (0, 0, -1).
    const Vector3f backward = cameraToWorld.MultiplyVector3(Vector3f(0, 0, 1));
    for (int i = 0; i < 4; ++i)
    {
        SCOPED_TRACE(i);
        ExpectNear(v[i].position, p + corners[i], "corner");
        EXPECT_EQ(v[i].uv[0], uvs[i][0]);
        EXPECT_EQ(v[i].uv[1], uvs[i][1]);
        EXPECT_EQ(v[i].tangent[0], uvs[i][0]) << "without a sheet the next frame is the same";
        EXPECT_EQ(v[i].tangent[2], 0.0f);
        ExpectNear(v[i].normal, backward, "normal");
        EXPECT_EQ(v[i].color, particle.color);
    }
    // The quads are in camera space: the view goes back after the draw.
    EXPECT_EQ(std::memcmp(m_Device.GetViewMatrix(), m_Camera->GetWorldToCameraMatrix().GetPtr(), 64), 0);
}

// The first half checks that normals stay of unit length at m_NormalDirection 0; the second
// measures the two flat modes.
TEST_F(ParticleRendererTest, SphericalNormalsGoThroughTheCornersAndFlatQuadsHaveAHalfDiagonalOfTheHalfSize)
{
    ParticleSystem& system = LoadOne(Still());
    ParticleSystemRenderer& renderer = AddRenderer(system);
    TestParticle particle;
    particle.size = 2.0f;
    SetParticles(system, {particle});
    renderer.m_NormalDirection = 0.0f;
    renderer.Render(0, AllChannels());
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(Magnitude(VerticesOf(0)[i].normal), 1.0f, 1e-5f);

    for (int mode : {kParticleRenderHorizontalBillboard, kParticleRenderVerticalBillboard})
    {
        SCOPED_TRACE(mode);
        renderer.m_RenderMode = mode;
        renderer.Render(0, AllChannels());
        // Each Render appends a chunk, so the last one belongs to the mode just drawn.
        const ParticleVertex* v = VerticesOf(Buffer().chunks.size() - 1);
        const Vector3f p = m_Camera->GetWorldToCameraMatrix().MultiplyPoint3(particle.position);
        // In these modes size 2 gives corners 1 unit from the centre and sides of sqrt(2), while a
        // billboard facing the camera has sides of 2. Distances are the same in camera space as in
        // the world, so the way the quad lies does not matter here.
        for (int i = 0; i < 4; ++i)
            EXPECT_NEAR(Magnitude(v[i].position - p), 1.0f, 1e-5f);
        EXPECT_NEAR(Magnitude(v[0].position - v[1].position), std::sqrt(2.0f), 1e-5f);
    }
}

// With no velocity there is no direction to stretch along, and the quad collapses to a segment:
// all four corners share the particle's y and z, and size 2 reaches 1 unit to either side in x.
TEST_F(ParticleRendererTest, AStretchedParticleAtRestLiesOnTheCamerasXAxis)
{
    ParticleSystem& system = LoadOne(Still());
    ParticleSystemRenderer& renderer = AddRenderer(system);
    renderer.m_RenderMode = kParticleRenderStretched;
    TestParticle particle;
    particle.size = 2.0f;
    SetParticles(system, {particle});
    renderer.Render(0, AllChannels());
    const Vector3f p = m_Camera->GetWorldToCameraMatrix().MultiplyPoint3(particle.position);
    const ParticleVertex* v = VerticesOf(0);
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_EQ(v[i].position.y, p.y);
        EXPECT_EQ(v[i].position.z, p.z);
    }
    EXPECT_EQ(v[0].position.x, p.x + 1.0f);
    EXPECT_EQ(v[3].position.x, p.x - 1.0f);
    // The mode was written straight into the field, so the system's view of its renderer is
    // refreshed before it is asked about culling.
    system.RefreshRendererLook();
    EXPECT_FALSE(system.CanBeCulled()) << "a stretched system is never culled";
}

// Follows a frame value through to texture coordinates. Tiles count from the top left while v
// grows upwards, so row r of 4 runs from v = 1 - r / 4 down to 1 - (r + 1) / 4. Vertex 0 is a
// tile's top left corner and vertex 2 its bottom right.
TEST_F(ParticleRendererTest, SheetFramesPickTilesAndTheirSuccessors)
{
    Json fields = Still();
    SetStoredField(fields, {"UVModule", "enabled"}, true);
    SetStoredField(fields, {"UVModule", "tilesX"}, 4);
    SetStoredField(fields, {"UVModule", "tilesY"}, 4);
    SetStoredField(fields, {"UVModule", "frameOverTime", "scalar"}, 0.5);
    ParticleSystem& system = LoadOne(fields);
    ParticleSystemRenderer& renderer = AddRenderer(system);
    SetParticles(system, {TestParticle{}});
    renderer.Render(0, AllChannels());
    const ParticleVertex* v = VerticesOf(0);
    // Tile 8: column 0, row 2.
    EXPECT_EQ(v[0].uv[0], 0.0f);
    // 0.5 * 16 is tile 8 exactly, hence a blend of 0. Row 2 starts at v = 1 - 2 / 4 = 0.5 and ends
    // at 0.25.
    EXPECT_EQ(v[0].uv[1], 0.5f);
    EXPECT_EQ(v[2].uv[0], 0.25f);
    EXPECT_EQ(v[2].uv[1], 0.25f);
    // Tile 9 in the tangent, blend 0.
    EXPECT_EQ(v[0].tangent[0], 0.25f);
    // Tile 9 is one column to the right in the same row: u runs from 0.25 to 0.5, and v is
    // unchanged.
    EXPECT_EQ(v[2].tangent[0], 0.5f);
    EXPECT_EQ(v[2].tangent[1], 0.25f);
    EXPECT_EQ(v[0].tangent[2], 0.0f);

    // Near the end of the sheet: tile 15, whose successor lies below the sheet (tile 16: column 0,
    // row 4).
    system.uvModule->frameOverTime.scalar = 0.99f;
    // 0.99 * 16 = 15.84 gives tile 15 and a blend of 0.84. The successor is not wrapped to tile 0:
    // row 4 ends at v = 1 - 5 / 4 = -0.25.
    renderer.Render(0, AllChannels());
    const ParticleVertex* last = VerticesOf(1);
    EXPECT_EQ(last[2].uv[0], 1.0f);
    EXPECT_EQ(last[2].uv[1], 0.0f);
    EXPECT_EQ(last[2].tangent[0], 0.25f);
    EXPECT_EQ(last[2].tangent[1], -0.25f);
    EXPECT_NEAR(last[0].tangent[2], 0.84f, 1e-4f);

    // A frame value that is not a number shows the first tile with no blend.
    system.uvModule->frameOverTime.scalar = NAN;
    // Tile 0 ends at u = 0.25 and v = 0.75, and its successor, tile 1, at u = 0.5.
    renderer.Render(0, AllChannels());
    const ParticleVertex* first = VerticesOf(2);
    EXPECT_EQ(first[2].uv[0], 0.25f);
    EXPECT_EQ(first[2].uv[1], 0.75f);
    EXPECT_EQ(first[2].tangent[0], 0.5f);
    EXPECT_EQ(first[0].tangent[2], 0.0f);
}

// 65536 * 65536 is 2^32, which a 32-bit product would turn into 0. The frame value 0.5 has to
// reach tile 2^31, in row 2^31 / 65536 = 32768, whose top edge is v = 1 - 32768 / 65536 = 0.5.
TEST_F(ParticleRendererTest, TileCountsWhoseProductPassesThirtyTwoBitsStillPickTheirTiles)
{
    Json fields = Still();
    SetStoredField(fields, {"UVModule", "enabled"}, true);
    SetStoredField(fields, {"UVModule", "tilesX"}, 65536);
    SetStoredField(fields, {"UVModule", "tilesY"}, 65536);
    SetStoredField(fields, {"UVModule", "frameOverTime", "scalar"}, 0.5);
    ParticleSystem& system = LoadOne(fields);
    ParticleSystemRenderer& renderer = AddRenderer(system);
    SetParticles(system, {TestParticle{}});
    renderer.Render(0, AllChannels());
    // Half way through the sheet: the first tile of its middle row.
    const ParticleVertex* v = VerticesOf(0);
    EXPECT_EQ(v[0].uv[0], 0.0f);
    // A row is 1 / 65536 high, about 1.5e-5, so this tolerance still tells one row from the next.
    EXPECT_NEAR(v[0].uv[1], 0.5f, 1e-6f);
    EXPECT_EQ(v[0].tangent[2], 0.0f);
}

TEST_F(ParticleRendererTest, ParticlesAreNoLargerOnScreenThanTheirShareOfTheView)
{
    ParticleSystem& system = LoadOne(Still());
    ParticleSystemRenderer& renderer = AddRenderer(system);
    TestParticle particle;
    particle.size = 8.0f;
    SetParticles(system, {particle});
    // A view 10 units wide: half of it is 5 units.
    renderer.Render(0, AllChannels());
    // The limit acts on the drawn quad: the width falls from 8 to 5, measured between the two top
    // corners.
    EXPECT_NEAR(VerticesOf(0)[1].position.x - VerticesOf(0)[0].position.x, 5.0f, 1e-4f);
    // A size this large leaves both widths below to the limit. If the size decided them, they
    // would come out equal.
    system.particles.size[0] = 100.0f;

    // Through a perspective camera the limit grows with the depth.
    m_Camera->SetOrthographic(false);
    renderer.Render(0, AllChannels());
    const float nearWidth = VerticesOf(1)[1].position.x - VerticesOf(1)[0].position.x;
    // Moving the particle from z = 0 to z = 10 takes it from 10 to 20 units in front of the
    // camera. The view is twice as wide there, and so is the largest quad allowed.
    system.particles.position[0] = Vector3f(0, 0, 10);
    renderer.Render(0, AllChannels());
    const float farWidth = VerticesOf(2)[1].position.x - VerticesOf(2)[0].position.x;
    EXPECT_NEAR(farWidth, 2.0f * nearWidth, 1e-3f);
}

// Each case fills the store in the opposite order to the one expected, so a sort that left the
// particles alone would fail in all three.
TEST_F(ParticleRendererTest, SortModesOrderTheStoreByDepthOrAge)
{
    struct Case
    {
        int mode;
        float firstDrawnDepth;
    };
    ParticleSystem& system = LoadOne(Still());
    ParticleSystemRenderer& renderer = AddRenderer(system);
    for (const Case& test : {Case{kParticleSortByDistance, -5.0f}, Case{kParticleSortYoungestFirst, -2.0f},
                             Case{kParticleSortOldestFirst, -5.0f}})
    {
        SCOPED_TRACE(test.mode);
        // Depth -2, age 0.1; depth -5, age 2.0.
        TestParticle nearYoung;
        // The camera stands at z = -10, so z = -8 is 2 units away and z = -5 is 5 units away. The
        // ages are 5 - 4.9 = 0.1 and 5 - 3 = 2.
        nearYoung.position = Vector3f(0, 0, -8);
        nearYoung.lifetime = 4.9f;
        TestParticle farOld;
        farOld.position = Vector3f(0, 0, -5);
        farOld.lifetime = 3.0f;
        SetParticles(system, test.mode == kParticleSortYoungestFirst ? std::vector<TestParticle>{farOld, nearYoung}
                                                                     : std::vector<TestParticle>{nearYoung, farOld});
        renderer.m_SortMode = test.mode;
        renderer.Render(0, AllChannels());
        // The first vertex of the newest chunk belongs to the particle drawn first, and a
        // billboard's corners share its depth.
        EXPECT_NEAR(VerticesOf(Buffer().chunks.size() - 1)[0].position.z, test.firstDrawnDepth, 1e-5f);
    }
}

TEST_F(ParticleRendererTest, ASortLargerThanTheStackAndKeysBeyondTheIntegerRangeStillOrder)
{
    ParticleSystem& system = LoadOne(Still());
    ParticleSystemRenderer& renderer = AddRenderer(system);
    renderer.m_SortMode = kParticleSortByDistance;
    std::vector<TestParticle> particles(600);
    // 37 and 600 have no common factor, so i * 37 modulo 600 takes each value from 0 to 599 once:
    // the depths are shuffled without duplicates, 10 units for the nearest and 1000 more for each
    // one after it.
    for (size_t i = 0; i < particles.size(); ++i)
        particles[i].position = Vector3f(0, 0, static_cast<float>((i * 37) % 600) * 1000.0f);
    SetParticles(system, particles);
    renderer.Render(0, AllChannels());
    const ParticleVertex* v = VerticesOf(0);
    // Keys saturate past about 53,687 units: the far ones keep any order among themselves, the
    // near ones come last, nearest last.
    EXPECT_NEAR(v[4 * 599].position.z, -10.0f, 1e-3f);
    // The two nearest particles lie 10 and 1010 units away and close the draw, since farther ones
    // are drawn first.
    EXPECT_NEAR(v[4 * 598].position.z, -1010.0f, 1e-2f);
    // Depths of 10, 1010 and so on up to 53010 stay under the saturation point, which makes 54
    // particles; the next, at 54010, is past it. The first 546 drawn are therefore checked only
    // for being far away.
    const size_t firstUnsaturated = 600 - 54;
    for (size_t i = 0; i < firstUnsaturated; ++i)
        EXPECT_LT(v[4 * i].position.z, -53687.0f) << i;
    // Starts one past the first unsaturated particle, because each step compares with the one
    // before it, and that one must have an exact key too.
    for (size_t i = firstUnsaturated + 1; i < particles.size(); ++i)
        EXPECT_LT(v[4 * (i - 1)].position.z, v[4 * i].position.z) << i;
}

TEST_F(ParticleRendererTest, LargeSystemsDrawInChunksAndBatchesGroupUpToTheChunkSize)
{
    std::vector<SceneEntry> entries(4);
    for (size_t i = 0; i < entries.size(); ++i)
    {
        entries[i].name = "System" + std::to_string(i);
        entries[i].fields = Still();
    }
    std::vector<ParticleSystem*> systems = Load(entries);
    // Chosen around a chunk limit of 5333 particles: 3000 + 3000 passes it, 3000 + 100 does not,
    // and 6000 is too many for one chunk by itself.
    const size_t counts[4] = {3000, 3000, 100, 6000};
    std::vector<RendererBatchEntry> batch;
    for (size_t i = 0; i < 4; ++i)
    {
        SetRow(*systems[i], counts[i]);
        batch.push_back(EntryOf(AddRenderer(*systems[i])));
    }
    // Only the first three systems go in. The second would bring the first group to 6000
    // particles, so that group closes at 3000 and the next one takes 3000 + 100 in a single draw.
    ParticleSystemRenderer::RenderMultiple(batch.data(), 3, AllChannels());
    ASSERT_EQ(Buffer().chunks.size(), 2u);
    EXPECT_EQ(Buffer().chunks[0].vertexCount, 4u * 3000);
    EXPECT_EQ(Buffer().chunks[1].vertexCount, 4u * 3100);
    EXPECT_EQ(Buffer().chunks[1].draws, 1);
    // The second group holds the second and third systems one after the other.
    EXPECT_NEAR(VerticesOf(1)[4 * 3000].position.x, VerticesOf(0)[0].position.x, 1e-4f);

    // Cleared so that the next batch's chunks count from 0 again.
    Buffer().chunks.clear();
    ParticleSystemRenderer::RenderMultiple(&batch[3], 1, AllChannels());
    ASSERT_EQ(Buffer().chunks.size(), 2u);
    // A system over the limit is split: 6000 particles become one full chunk of 5333 and a rest of
    // 667.
    EXPECT_EQ(Buffer().chunks[0].vertexCount, 4u * 5333);
    EXPECT_EQ(Buffer().chunks[1].vertexCount, 4u * 667);
}

// Goes through both Render and RenderMultiple with the buffer turning chunks away. Apart from
// drawing nothing, the view matrix must be the camera's again, even though no draw took place.
TEST_F(ParticleRendererTest, ARefusedChunkDrawsNothing)
{
    ParticleSystem& system = LoadOne(Still());
    ParticleSystemRenderer& renderer = AddRenderer(system);
    SetRow(system, 10);
    Buffer().acceptChunks = false;
    renderer.Render(0, AllChannels());
    RendererBatchEntry entry = EntryOf(renderer);
    ParticleSystemRenderer::RenderMultiple(&entry, 1, AllChannels());
    EXPECT_TRUE(Buffer().chunks.empty());
    EXPECT_EQ(std::memcmp(m_Device.GetViewMatrix(), m_Camera->GetWorldToCameraMatrix().GetPtr(), 64), 0);
}

TEST_F(ParticleRendererTest, WithoutACameraOrASystemNothingDraws)
{
    ParticleSystem& system = LoadOne(Still());
    ParticleSystemRenderer& renderer = AddRenderer(system);
    SetRow(system, 3);
    // The store has particles and the renderer is set up, so the missing current camera is the
    // only reason for nothing to be drawn.
    GetRenderManager().SetCurrentCamera(nullptr);
    renderer.Render(0, AllChannels());
    EXPECT_TRUE(Buffer().chunks.empty());

    GameObject& bare = MakeGameObject("Bare");
    auto* lone = static_cast<ParticleSystemRenderer*>(AddComponentByClassName(&bare, "ParticleSystemRenderer"));
    // Renderers enter the scene when the pending ones are processed, so the check would mean
    // little without this call. One with no particle system on its object stays out.
    Renderer::UpdatePendingRenderers();
    EXPECT_FALSE(lone->IsInScene());
    EXPECT_FALSE(lone->GetRenderable());
}

TEST_F(ParticleRendererTest, AParentsRendererDrawsItsRendererlessChildrenPlacedByTheirTransforms)
{
    std::vector<SceneEntry> entries(2);
    entries[0].name = "Parent";
    entries[0].fields = Still();
    entries[1].name = "Child";
    entries[1].fields = Still();
    entries[1].parent = 0;
    entries[1].position = SceneFileDescription::Vector3Value(3, 0, 0);
    std::vector<ParticleSystem*> systems = Load(entries);
    // A scale far from 1 makes a mistake visible: if it were applied, the child's particle would
    // land at 3 + 4 * 1 = 7 rather than at 3 + 1 = 4.
    TransformOf(1).SetLocalScale(Vector3f(4, 4, 4));
    ParticleSystemRenderer& renderer = AddRenderer(*systems[0]);
    TestParticle own;
    own.color = ColorRGBA32(255, 0, 0, 255);
    TestParticle child;
    child.position = Vector3f(1, 0, 0);
    child.color = ColorRGBA32(0, 255, 0, 255);
    SetParticles(*systems[0], {own});
    SetParticles(*systems[1], {child});
    renderer.Render(0, AllChannels());
    // The parent's quad takes vertices 0 to 3 and the child's 4 to 7. Vertices 4 and 6 are
    // opposite corners, so their mean is the centre of the child's quad.
    ASSERT_EQ(Buffer().chunks[0].vertexCount, 8u);
    const Matrix4x4f& view = m_Camera->GetWorldToCameraMatrix();
    const ParticleVertex* v = VerticesOf(0);
    EXPECT_EQ(v[4].color, child.color);
    // The child's position and rotation place its particle, not its scale.
    const Vector3f centre = (v[4].position + v[6].position) * 0.5f;
    ExpectNear(centre, view.MultiplyPoint3(Vector3f(4, 0, 0)), "child particle");

    AddRenderer(*systems[1]);
    renderer.Render(0, AllChannels());
    EXPECT_EQ(Buffer().chunks[1].vertexCount, 4u) << "a child with a renderer of its own draws itself";
}

TEST_F(ParticleRendererTest, EveryUpdateHandsTheBoundsToTheRendererInItsSpace)
{
    Json fields;
    // The system has to play, because it is the update in RunFrames that hands the bounds over.
    // With an emission rate of 0, the particle written by hand is the only one that shapes them.
    fields["playOnAwake"] = true;
    fields["moveWithTransform"] = false;
    SetStoredField(fields, {"EmissionModule", "rate", "scalar"}, 0);
    SceneEntry entry;
    entry.fields = fields;
    entry.position = SceneFileDescription::Vector3Value(10, 0, 0);
    ParticleSystem& system = *Load({entry}).at(0);
    ParticleSystemRenderer& renderer = AddRenderer(system);
    TestParticle particle;
    particle.position = Vector3f(12, 0, 0);
    SetParticles(system, {particle});
    RunFrames(1, 0.02f);
    const AABB& bounds = renderer.GetLocalAABB();
    // The store is in world space here: the particle at x = 12 under an object at x = 10 gives a
    // local centre of 2, and the object's position brings it back to 12 in the world bounds.
    EXPECT_NEAR(bounds.center.x, 2.0f, 1e-4f) << "world bounds taken into the renderer's space";
    Renderer::UpdatePendingRenderers();
    EXPECT_TRUE(renderer.IsInScene());
    AABB world;
    renderer.GetWorldAABB(world);
    EXPECT_NEAR(world.center.x, 12.0f, 1e-4f);
    // The system is still playing, so it is stopped, emptied and given one more frame before the
    // teardown.
    system.Stop();
    system.Clear(true);
    RunFrames(1, 0.02f);
}

// Culling removes the particles and takes the system off the manager's list, which shows as an
// index of -1. Becoming visible again puts it back on the list, since it was playing.
TEST_F(ParticleRendererTest, AnInvisibleRendererCullsItsSystemAndAVisibleOneLetsItPlayOn)
{
    Json fields;
    fields["playOnAwake"] = true;
    SetStoredField(fields, {"EmissionModule", "rate", "scalar"}, 10);
    ParticleSystem& system = LoadOne(fields);
    ASSERT_TRUE(system.CanBeCulled());
    ParticleSystemRenderer& renderer = AddRenderer(system);
    RunFrames(2, 0.1f);
    ASSERT_TRUE(renderer.IsInScene());
    ASSERT_GT(system.GetParticleCount(), 0u);
    // Made visible first, so that the next call is a real change from visible to invisible.
    renderer.RendererBecameVisible();
    renderer.RendererBecameInvisible();
    EXPECT_TRUE(system.state->culled);
    EXPECT_EQ(system.GetParticleCount(), 0u);
    EXPECT_EQ(system.GetManagerIndex(), -1) << "a culled system is not updated";
    renderer.RendererBecameVisible();
    EXPECT_FALSE(system.state->culled);
    EXPECT_NE(system.GetManagerIndex(), -1) << "a playing system plays on";

    // A stretching renderer keeps its system from being culled.
    renderer.m_RenderMode = kParticleRenderStretched;
    renderer.RendererBecameInvisible();
    EXPECT_FALSE(system.state->culled);
    system.Stop();
    system.Clear(true);
    RunFrames(1, 0.1f);
}

// Two meshes of three and four vertices as m_Mesh and m_Mesh2, with m_Mesh1 empty.
class MeshParticleTest : public ParticleRendererTest
{
protected:
    // The base teardown comes first, so that the meshes are destroyed after the fixture's own
    // cleanup of what used them.
    void TearDown() override
    {
        ParticleRendererTest::TearDown();
        for (Mesh* mesh : m_Meshes)
            DestroySingleObject(mesh);
    }

    // Vertex i lies at (i, i % 2, 0), which lets a test work out where a given vertex must land.
    // The mesh is recorded in m_Meshes, which TearDown destroys.
    Mesh& MakeMesh(int vertices, int subMeshes = 1)
    {
        Mesh* mesh = CreateObjectOfType<Mesh>();
        m_Meshes.push_back(mesh);
        std::vector<Vector3f> positions;
        for (int i = 0; i < vertices; ++i)
            positions.push_back(Vector3f(static_cast<float>(i), static_cast<float>(i % 2), 0.0f));
        mesh->SetVertices(positions.data(), static_cast<uint32_t>(positions.size()));
        const uint16_t indices[6] = {0, 1, 2, 0, 2, static_cast<uint16_t>(vertices - 1)};
        mesh->SetSubMeshCount(static_cast<uint32_t>(subMeshes), false);
        // Only three indices are passed on, so each sub mesh is the single triangle 0, 1, 2,
        // however many vertices the mesh has.
        for (int s = 0; s < subMeshes; ++s)
            mesh->SetIndices(indices, 3, static_cast<uint32_t>(s), kPrimitiveTriangles, kIndices16Bit);
        return *mesh;
    }

    // A seed whose mesh choice value lies below or above one half.
    static uint32_t SeedChoosing(bool firstHalf)
    {
        // Returns the smallest seed that fits. The constant must match the one the renderer uses
        // for its mesh choice, or the seeds found here would pick other meshes.
        for (uint32_t seed = 0;; ++seed)
        {
            const float r = ParticleRandomValue(seed, 0xBC524E5Fu);
            if ((r < 0.5f) == firstHalf)
                return seed;
        }
    }

    std::vector<Mesh*> m_Meshes;
};

TEST_F(MeshParticleTest, EachParticleCopiesTheMeshItsSeedChooses)
{
    ParticleSystem& system = LoadOne(Still());
    ParticleSystemRenderer& renderer = AddRenderer(system);
    renderer.m_RenderMode = kParticleRenderMesh;
    renderer.m_Mesh = &MakeMesh(3);
    renderer.m_Mesh2 = &MakeMesh(4);
    // The renderer draws from its cached meshes, so the cache is rebuilt after the fields are set.
    // The empty m_Mesh1 is skipped and m_Mesh2 moves up into slot 1.
    renderer.CacheMeshes();
    EXPECT_EQ(renderer.GetCachedMesh(1), renderer.m_Mesh2.Get()) << "usable meshes close up";
    TestParticle first;
    first.seed = SeedChoosing(true);
    first.size = 2.0f;
    first.position = Vector3f(5, 0, 0);
    TestParticle second;
    second.seed = SeedChoosing(false);
    // Needed ahead of SetParticles, which fills the rotation axes only for a store that already
    // has them.
    system.EnsureAxisOfRotation();
    SetParticles(system, {first, second});
    renderer.Render(0, AllChannels());
    ASSERT_EQ(Buffer().chunks.size(), 1u);
    const RecordingDynamicVBO::Chunk& chunk = Buffer().chunks[0];
    // The meshes bring 3 + 4 vertices but one triangle each, hence 7 vertices and 6 indices.
    EXPECT_EQ(chunk.vertexCount, 7u);
    EXPECT_EQ(chunk.indexCount, 6u);
    EXPECT_EQ(chunk.drawMode, DynamicVBO::kDrawIndexedTriangles);
    // Five channels: position, normal, colour, texture coordinate and tangent. That is 12 + 12 + 4
    // + 8 + 16 = 52 bytes a vertex.
    EXPECT_EQ(chunk.channelMask, 0x2Fu);
    // The second particle's indices follow the first one's three vertices.
    EXPECT_EQ(chunk.indices[3], 3u);
    EXPECT_EQ(chunk.indices[5], 5u);
    Vector3f vertex1;
    // Byte 52 is the start of vertex 1, which the mesh holds at (1, 1, 0). Times size 2 that is
    // (2, 2, 0), and the particle's position of (5, 0, 0) moves it to (7, 2, 0).
    std::memcpy(&vertex1, chunk.vertices.data() + 52, sizeof(vertex1));
    ExpectNear(vertex1, Vector3f(7, 2, 0), "placed and scaled by the particle");
    EXPECT_EQ(std::memcmp(m_Device.GetWorldMatrix(), kIdentityMatrix4x4f.GetPtr(), 64), 0)
        << "a world-space store draws under the identity";

    // Positions, colours and uvs alone when the pass reads nothing else.
    ChannelBindings plain;
    plain.Bind(kShaderChannelVertex, 0);
    plain.Bind(kShaderChannelColor, 2);
    renderer.Render(0, plain);
    // Normals and tangents drop out, which leaves 12 + 4 + 8 = 24 bytes a vertex. The texture
    // coordinates are written although this pass does not bind them.
    EXPECT_EQ(Buffer().chunks[1].channelMask, 0x0Du);
    EXPECT_EQ(Buffer().chunks[1].vertices.size(), 7u * 24);

    Buffer().acceptChunks = false;
    renderer.Render(0, AllChannels());
    // The two chunks are those of the earlier draws; the refused one added nothing.
    EXPECT_EQ(Buffer().chunks.size(), 2u);
}

// Two copies of a mesh of 40000 vertices would need 80000, more than the 65536 a 16-bit index can
// address. Each of the three particles therefore gets a chunk of its own, with its indices
// starting again at 0.
TEST_F(MeshParticleTest, AChunkClosesBeforeItsVerticesWouldPassSixteenBitIndices)
{
    ParticleSystem& system = LoadOne(Still());
    ParticleSystemRenderer& renderer = AddRenderer(system);
    renderer.m_RenderMode = kParticleRenderMesh;
    renderer.m_Mesh = &MakeMesh(40000);
    renderer.CacheMeshes();
    system.EnsureAxisOfRotation();
    SetRow(system, 3);
    ChannelBindings plain;
    plain.Bind(kShaderChannelVertex, 0);
    renderer.Render(0, plain);
    ASSERT_EQ(Buffer().chunks.size(), 3u);
    for (const RecordingDynamicVBO::Chunk& chunk : Buffer().chunks)
    {
        EXPECT_EQ(chunk.vertexCount, 40000u);
        EXPECT_EQ(chunk.indices[0], 0u) << "every chunk's indices start at its own vertices";
    }
}

TEST_F(MeshParticleTest, MeshesWithoutOneSubMeshOrDeletedAreNotDrawn)
{
    ParticleSystem& system = LoadOne(Still());
    ParticleSystemRenderer& renderer = AddRenderer(system);
    renderer.m_RenderMode = kParticleRenderMesh;
    // A mesh of two sub meshes is left out when the cache is built, so slot 0 stays null and the
    // particles have nothing to draw.
    renderer.m_Mesh = &MakeMesh(3, 2);
    renderer.CacheMeshes();
    EXPECT_EQ(renderer.GetCachedMesh(0), nullptr);
    system.EnsureAxisOfRotation();
    SetRow(system, 2);
    renderer.Render(0, AllChannels());
    EXPECT_TRUE(Buffer().chunks.empty());

    Mesh& kept = MakeMesh(3);
    renderer.m_Mesh = &kept;
    renderer.CacheMeshes();
    ASSERT_EQ(renderer.GetCachedMesh(0), &kept);
    // The test destroys this mesh itself, so it is taken off the list first; TearDown would
    // otherwise destroy it a second time. It is the last entry, as MakeMesh appends.
    m_Meshes.pop_back();
    DestroySingleObject(&kept);
    // CacheMeshes is not called again here: the cached pointer must become null through the
    // deletion alone, or the next Render would read a destroyed mesh.
    EXPECT_EQ(renderer.GetCachedMesh(0), nullptr) << "the deletion notice reached the renderer";
    renderer.Render(0, AllChannels());
    EXPECT_TRUE(Buffer().chunks.empty());
}
}
