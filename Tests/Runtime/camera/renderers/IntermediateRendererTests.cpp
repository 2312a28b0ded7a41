// Intermediate renderers: what queueing clamps, the list that owns them, a mesh deleted
// within the frame, and a camera's own renderers drawn by its render loop and dropped after.
#include <gtest/gtest.h>

#include "Runtime/camera/RenderLoop.h"
#include "Runtime/camera/culling/RendererScene.h"
#include "Runtime/camera/renderers/IntermediateRenderer.h"
#include "Tests/Runtime/camera/CameraTestFixture.h"
#include "Tests/Runtime/camera/CullingTestSupport.h"
#include "Tests/Runtime/camera/RenderLoopTestSupport.h"

namespace intermediate_renderer_tests
{
using namespace RenderLoopTestSupport;

// Counts destructions in an int owned by the test, so the tally can still be read once the
// renderers are gone. That int must outlive each renderer that refers to it.
class CountedIntermediateRenderer : public IntermediateRenderer
{
public:
    explicit CountedIntermediateRenderer(int& destroyed) : m_Destroyed(destroyed) {}
    ~CountedIntermediateRenderer() override { ++m_Destroyed; }
    void Render(int, const ChannelBindings&) override {}
    void OnAssetDeleted() override {}

private:
    int& m_Destroyed;
};

Matrix4x4f Translation(float x)
{
    Matrix4x4f matrix;
    matrix.SetIdentity();
    // Element 12 is the x component of the translation column; the identity set before it leaves
    // rotation and scale neutral.
    matrix.m_Data[12] = x;
    return matrix;
}

class IntermediateRendererTest : public CamerasOnRecordingDeviceTest<CullingTest>
{
protected:
    void SetUp() override
    {
        CamerasOnRecordingDeviceTest::SetUp();
        m_Device->makesCombiners = true; // the test materials are fixed function
        m_Mesh = NewColouredQuad({255, 255, 255, 255});
        // Two sub-meshes let a test tell a fallback to the first (0) from a clamp to the last (1).
        m_Mesh->SetSubMeshCount(2, false);
    }
    void TearDown() override
    {
        // Queued renderers may still refer to m_Mesh, so they are cleared before the mesh is
        // destroyed. A test that destroys the mesh itself must set m_Mesh to null, or it would be
        // destroyed twice here.
        GetRendererScene().ClearIntermediateRenderers();
        CamerasOnRecordingDeviceTest::TearDown();
        if (m_Mesh != nullptr)
            DestroySingleObject(m_Mesh);
    }

    Mesh* m_Mesh = nullptr;
    ScopedTestMaterials m_Materials;
};

TEST_F(IntermediateRendererTest, QueueingClampsLayerAndSubMesh)
{
    Matrix4x4f matrix;
    matrix.SetScale(Vector3f(2, 2, 2));
    // Layer 40 is out of range and becomes 0, which gives the mask 1 << 0 = 1. Sub-mesh 3 of a
    // two-sub-mesh mesh becomes 0, not 1. The uniform scale of 2 gives an inverse scale of 1 / 2 =
    // 0.5. With a null camera the renderer lands in the scene's own list.
    MeshIntermediateRenderer* renderer = AddMeshIntermediateRenderer(matrix, m_Mesh, 0, 40, true, true, 3, nullptr);
    EXPECT_EQ(renderer->GetLayer(), 0);
    EXPECT_EQ(renderer->GetLayerMask(), 1u);
    EXPECT_EQ(renderer->GetSubsetIndex(0), 0);
    EXPECT_FLOAT_EQ(renderer->GetTransformInfo().invScale, 0.5f);
    EXPECT_TRUE(renderer->IsVisibleInScene());
    EXPECT_EQ(GetRendererScene().GetIntermediateRenderers().GetCount(), 1);

    // Without a mesh the sub-mesh index stays as given and the bounds are empty.
    MeshIntermediateRenderer* bare = AddMeshIntermediateRenderer(matrix, nullptr, 0, 5, true, true, 3, nullptr);
    EXPECT_EQ(bare->GetSubsetIndex(0), 3);
    EXPECT_EQ(bare->GetLayer(), 5);
}

TEST_F(IntermediateRendererTest, ShrinkingTheListDestroysTheRenderersPastTheNewEnd)
{
    // Declared before the list, so the counter is still alive when the list is destructed.
    int destroyed = 0;
    IntermediateRendererList list;
    for (int i = 0; i < 5; ++i)
    {
        auto* renderer = new CountedIntermediateRenderer(destroyed);
        renderer->Initialize(Translation(static_cast<float>(i)), AABB{}, 0, 0, false, false);
        list.Add(renderer, 0);
    }
    // Five renderers cut to two destroys those at positions 2, 3 and 4; the later cut to zero
    // takes the count from 3 to 5.
    list.Resize(2);
    EXPECT_EQ(destroyed, 3);
    EXPECT_EQ(list.GetCount(), 2);
    list.Resize(0);
    EXPECT_EQ(destroyed, 5);
}

TEST_F(IntermediateRendererTest, ACamerasRenderersDrawOnceAndADeletedMeshDrawsNothing)
{
    Camera& camera = MakeCamera("camera");
    camera.SetOrthographic(true);
    GameObjectTestClasses::TransformOf(*camera.GetGameObject()).SetPosition(Vector3f(0, 0, -10));
    ScopedBatchRecorder recorder;
    const InstanceID material = m_Materials.Add({});
    // Passing a camera queues the renderer in that camera's render loop instead of the scene's
    // list, which is why the count is read from the loop.
    AddMeshIntermediateRenderer(Translation(0), m_Mesh, material, 0, false, false, 0, &camera);
    GetRenderManager().RenderCameras();
    EXPECT_EQ(recorder.singles, 1);
    EXPECT_EQ(camera.GetRenderLoop().GetIntermediateRenderers().GetCount(), 0) << "dropped after the render";

    MeshIntermediateRenderer* renderer =
        AddMeshIntermediateRenderer(Translation(0), m_Mesh, material, 0, false, false, 0, &camera);
    // The mesh goes while a queued renderer still points at it. The renderer must answer null from
    // then on, and it has to be asked before RenderCameras, which drops it from the list.
    DestroySingleObject(m_Mesh);
    m_Mesh = nullptr;
    EXPECT_EQ(renderer->GetMesh(), nullptr);
    GetRenderManager().RenderCameras();
    EXPECT_EQ(camera.GetRenderLoop().GetIntermediateRenderers().GetCount(), 0);
}
}
