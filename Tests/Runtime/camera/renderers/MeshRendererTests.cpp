// Mesh filters and mesh renderers: the filter keeps the renderer's mesh in step, the
// renderer's scaled copy for non-uniform scales, dynamic-batching limits and the custom
// properties hash.
#include <gtest/gtest.h>

#include "Runtime/camera/renderers/MeshFilter.h"
#include "Runtime/camera/renderers/MeshRenderer.h"
#include "Runtime/core/gameobjects/AddComponent.h"
#include "Runtime/core/primitives/Primitives.h"
#include "Runtime/core/transform/Transform.h"
#include "Runtime/shaders/RendererPropertyBlock.h"
#include "Tests/Runtime/camera/CullingTestSupport.h"
#include "Tests/Runtime/camera/RenderLoopTestSupport.h"

namespace mesh_renderer_tests
{
// Keeps the meshes a test makes and destroys them at the end. A test that destroys one early must
// take it off m_Meshes first.
class MeshRendererTest : public CullingTest
{
protected:
    void TearDown() override
    {
        // The base teardown runs first, so the meshes are destroyed only after the culling fixture
        // has finished with its scene.
        CullingTest::TearDown();
        for (Mesh* mesh : m_Meshes)
            DestroySingleObject(mesh);
    }

    Mesh& NewQuad()
    {
        m_Meshes.push_back(RenderLoopTestSupport::NewColouredQuad({255, 255, 255, 255}));
        // The reference is to the mesh, not to the vector's element, so it stays valid when later
        // calls make the vector grow.
        return *m_Meshes.back();
    }

    std::vector<Mesh*> m_Meshes;
};

TEST_F(MeshRendererTest, TheFilterKeepsTheRenderersMeshInStep)
{
    Mesh& mesh = NewQuad();
    GameObject& gameObject = Make("object");
    auto* filter = static_cast<MeshFilter*>(AddComponentByClassName(&gameObject, "MeshFilter"));
    filter->SetSharedMesh(mesh.GetInstanceID());
    // A renderer added after its filter gets the filter's mesh.
    auto* renderer = static_cast<MeshRenderer*>(AddComponentByClassName(&gameObject, "MeshRenderer"));
    EXPECT_EQ(renderer->GetSharedMesh(), mesh.GetInstanceID());
    EXPECT_EQ(renderer->GetCachedMesh(), &mesh);

    // Instance id 0 stands for no mesh: the renderer follows the filter to id 0 and has nothing to
    // draw.
    filter->SetSharedMesh(0);
    EXPECT_EQ(renderer->GetSharedMesh(), 0);
    EXPECT_EQ(renderer->GetMeshUsedForRendering(), nullptr);

    // The primitive builder reaches the filter through its installed function.
    ASSERT_NE(GetPrimitiveFunctions().setSharedMesh, nullptr);
    GetPrimitiveFunctions().setSharedMesh(*filter, &mesh);
    EXPECT_EQ(renderer->GetCachedMesh(), &mesh);

    // A deleted mesh leaves the renderer with none.
    Mesh& other = NewQuad();
    filter->SetSharedMesh(other.GetInstanceID());
    // Takes the newest entry, which is `other`, off the list so that TearDown doesn't destroy it
    // again. Only the stored pointer goes; the mesh lives until the next line.
    m_Meshes.pop_back();
    DestroySingleObject(&other);
    EXPECT_EQ(renderer->GetCachedMesh(), nullptr);
}

// A stored subset past the mesh's sub-meshes takes the last one's bounds, as the draws take it.
TEST_F(MeshRendererTest, ASubsetPastTheSubMeshesTakesTheLastOnesBounds)
{
    Mesh& mesh = NewQuad();
    GameObject& gameObject = Make("object");
    auto* filter = static_cast<MeshFilter*>(AddComponentByClassName(&gameObject, "MeshFilter"));
    filter->SetSharedMesh(mesh.GetInstanceID());
    auto* renderer = static_cast<MeshRenderer*>(AddComponentByClassName(&gameObject, "MeshRenderer"));
    // The slot has to exist before its subset index is set, since an index for a slot outside the
    // table is ignored.
    renderer->SetMaterialCount(1);
    // The quad has one sub-mesh, so index 1000000 falls back to the last one, 0, whose bounds are
    // expected below.
    renderer->SetSubsetIndex(0, 1000000);
    renderer->UpdateTransformInfo();
    const AABB& local = renderer->GetTransformInfo().localAABB;
    const AABB& expected = mesh.GetSubMesh(0).localAABB;
    EXPECT_EQ(local.center, expected.center);
    EXPECT_EQ(local.extents, expected.extents);
}

TEST_F(MeshRendererTest, TheFiltersOwnCopyIsMadeOnce)
{
    Mesh& mesh = NewQuad();
    GameObject& gameObject = Make("object");
    auto* filter = static_cast<MeshFilter*>(AddComponentByClassName(&gameObject, "MeshFilter"));
    filter->SetSharedMesh(mesh.GetInstanceID());
    Mesh* copy = filter->GetInstantiatedMesh();
    ASSERT_NE(copy, &mesh);
    // Handed to the fixture for destruction. The assertion above must come first: if the copy were
    // the original, the same mesh would be listed twice.
    m_Meshes.push_back(copy);
    // A repeated call returns the existing copy, which by now is also the filter's shared mesh.
    EXPECT_EQ(filter->GetInstantiatedMesh(), copy);
    EXPECT_EQ(filter->GetSharedMesh(), copy);
}

TEST_F(MeshRendererTest, ANonUniformScaleDrawsAScaledCopyThatAUniformScaleFrees)
{
    Mesh& mesh = NewQuad();
    GameObject& gameObject = Make("object");
    static_cast<MeshFilter*>(AddComponentByClassName(&gameObject, "MeshFilter"))->SetSharedMesh(mesh.GetInstanceID());
    auto* renderer = static_cast<MeshRenderer*>(AddComponentByClassName(&gameObject, "MeshRenderer"));
    Transform& transform = GameObjectTestClasses::TransformOf(gameObject);

    // Stretching x alone makes the scale non-uniform, so the renderer bakes it into a copy of the
    // vertices. The corner at (-0.5, -0.5) becomes (-0.5 * 2, -0.5 * 1) = (-1, -0.5).
    transform.SetLocalScale(Vector3f(2, 1, 1));
    Mesh* scaled = renderer->GetMeshUsedForRendering();
    ASSERT_NE(scaled, &mesh);
    ASSERT_NE(scaled, nullptr);
    std::vector<Vector3f> positions;
    scaled->ExtractVertexPositions(positions);
    ASSERT_EQ(positions.size(), 4u);
    EXPECT_FLOAT_EQ(positions[0].x, -1.0f);
    EXPECT_FLOAT_EQ(positions[0].y, -0.5f);
    EXPECT_EQ(renderer->GetMeshUsedForRendering(), scaled) << "an unchanged scale keeps the copy";

    // A uniform scale needs no baked vertices, so the original mesh is drawn again. The copy is
    // released, and `scaled` must not be used after this point.
    transform.SetLocalScale(Vector3f(2, 2, 2));
    EXPECT_EQ(renderer->GetMeshUsedForRendering(), &mesh);
    EXPECT_EQ(renderer->GetScaledMesh(), nullptr);
}

TEST_F(MeshRendererTest, DynamicBatchingTakesSmallIndexedMeshesOnly)
{
    Mesh& mesh = NewQuad();
    const uint32_t threeChannels = 0x7;
    const uint32_t fourChannels = 0xF;
    struct Case
    {
        uint32_t channels;
        uint32_t vertices;
        bool batches;
    };
    // The cases fit a limit of 900 on vertices times channels: 300 * 3 = 900 and 225 * 4 = 900
    // pass, while 301 * 3 = 903 and 300 * 4 = 1200 don't. The channel count is the number of bits
    // set in the mask, three in 0x7 and four in 0xF.
    const Case cases[] = {{threeChannels, 300, true}, {fourChannels, 300, false}, {threeChannels, 301, false},
                          {fourChannels, 225, true}};
    for (const Case& c : cases)
        EXPECT_EQ(MeshRenderer::CanDynamicBatch(mesh, c.channels, c.vertices), c.batches) << c.vertices;
    // A compressed stream rules batching out whatever the size: 4 vertices * 3 channels = 12 would
    // be far below the limit.
    mesh.SetStreamCompression(1);
    EXPECT_FALSE(MeshRenderer::CanDynamicBatch(mesh, threeChannels, 4));
}

TEST_F(MeshRendererTest, TheCustomPropertiesHashFollowsTheBlocksValues)
{
    GameObject& gameObject = Make("object");
    auto* renderer = static_cast<MeshRenderer*>(AddComponentByClassName(&gameObject, "MeshRenderer"));
    // A renderer without a property block has hash 0, the value it must return to once the block
    // is cleared.
    EXPECT_EQ(renderer->GetCustomPropertiesHash(), 0u);
    RendererPropertyBlock& block = renderer->GetOrCreatePropertyBlock();
    EXPECT_EQ(renderer->GetCustomProperties(), &block);
    block.AddFloat(1, 0.5f);
    // The hash is kept in the renderer, not worked out by the getter, so it is refreshed after
    // each change to the block.
    renderer->UpdateCustomPropertiesHash();
    const uint32_t half = renderer->GetCustomPropertiesHash();
    block.SetFloat(1, 0.25f);
    renderer->UpdateCustomPropertiesHash();
    EXPECT_NE(renderer->GetCustomPropertiesHash(), half);
    // Texture handles are values of the block too: two textures hash apart.
    block.Clear();
    block.AddTexture(2, 2, TextureID{5});
    renderer->UpdateCustomPropertiesHash();
    const uint32_t five = renderer->GetCustomPropertiesHash();
    // Emptying the block first leaves the texture handle, 5 against 6, as the one difference
    // between the two hashes.
    block.Clear();
    block.AddTexture(2, 2, TextureID{6});
    renderer->UpdateCustomPropertiesHash();
    EXPECT_NE(renderer->GetCustomPropertiesHash(), five);
    // Dropping the block resets the hash to 0 by itself, with no update call.
    renderer->ClearPropertyBlock();
    EXPECT_EQ(renderer->GetCustomProperties(), nullptr);
    EXPECT_EQ(renderer->GetCustomPropertiesHash(), 0u);
}
}
