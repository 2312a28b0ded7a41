// The vertex-lit loop's pass choice for an object whose lightmap is missing and its pass setups
// and batches, and the skybox drawn one face per pass or as one cube, on the recording device.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "Runtime/camera/Lightmaps.h"
#include "Runtime/camera/renderers/MeshFilter.h"
#include "Runtime/camera/renderers/MeshRenderer.h"
#include "Runtime/core/gameobjects/AddComponent.h"
#include "Runtime/materials/Material.h"
#include "Runtime/shaders/runtime/Pass.h"
#include "Tests/Runtime/camera/CameraTestFixture.h"
#include "Tests/Runtime/camera/CullingTestSupport.h"
#include "Tests/Runtime/camera/RenderLoopTestSupport.h"

namespace vertex_lit_and_skybox_tests
{
using namespace RenderLoopTestSupport;

// Quads made by this fixture share one mesh, so whether they batch depends on their materials and
// passes and not on their geometry.
class VertexLitTest : public CamerasOnRecordingDeviceTest<CullingTest>
{
protected:
    void SetUp() override
    {
        CamerasOnRecordingDeviceTest::SetUp();
        m_Device->makesCombiners = true; // the test materials are fixed function
        m_Camera = &MakeCamera("camera");
        m_Camera->SetOrthographic(true);
        // Path 0 selects the vertex-lit loop, which these tests are about.
        m_Camera->SetRenderingPathSetting(0);
        GameObjectTestClasses::TransformOf(*m_Camera->GetGameObject()).SetPosition(Vector3f(0, 0, -10));
        m_Mesh = NewColouredQuad({255, 255, 255, 255});
    }
    void TearDown() override
    {
        // The mesh goes last, because the mesh filters still refer to it while the base fixture
        // tears down.
        CamerasOnRecordingDeviceTest::TearDown();
        DestroySingleObject(m_Mesh);
    }

    // The quad starts at the origin and is already flushed to the scene on return. A caller that
    // then moves it or sets its lightmap index has to call UpdatePendingRenderers again before
    // rendering.
    MeshRenderer& MakeQuad(const char* name, InstanceID material)
    {
        GameObject& gameObject = Make(name);
        static_cast<MeshFilter*>(AddComponentByClassName(&gameObject, "MeshFilter"))
            ->SetSharedMesh(m_Mesh->GetInstanceID());
        auto* renderer = static_cast<MeshRenderer*>(AddComponentByClassName(&gameObject, "MeshRenderer"));
        renderer->SetMaterialCount(1);
        renderer->SetMaterial(0, material);
        Renderer::UpdatePendingRenderers();
        return *renderer;
    }

    Camera* m_Camera = nullptr;
    Mesh* m_Mesh = nullptr;
    ScopedTestMaterials m_Materials;
};

TEST_F(VertexLitTest, AnObjectWhoseLightmapIsMissingDrawsItsVertexPass)
{
    // Lightmap index 0, but the scene has no such lightmap: the object counts as unlit. Apart,
    // so that the recorder tells their draws apart.
    MakeQuad("vertex", m_Materials.Add({2000, 1, {ShaderLab::kLightModeVertex}})).SetLightmapIndex(0);
    // This material has only the pass for lightmapped objects. Index 0 names no lightmap here, so
    // the object counts as unlit and that pass is not chosen.
    MeshRenderer& lightmapped = MakeQuad("vertexlm", m_Materials.Add({2000, 1, {ShaderLab::kLightModeVertexLM}}));
    lightmapped.SetLightmapIndex(0);
    GameObjectTestClasses::TransformOf(*lightmapped.GetGameObject()).SetPosition(Vector3f(1, 0, 0));
    // A material with a forward pass alone offers the vertex-lit loop nothing to draw.
    MeshRenderer& forward = MakeQuad("forward", m_Materials.Add({2000, 1, {ShaderLab::kLightModeForwardBase}}));
    GameObjectTestClasses::TransformOf(*forward.GetGameObject()).SetPosition(Vector3f(2, 0, 0));
    // The positions and lightmap indices were changed after MakeQuad had flushed its renderers.
    Renderer::UpdatePendingRenderers();
    ScopedBatchRecorder recorder;
    GetRenderManager().RenderCameras();
    // The whole list is compared, so a draw of either other quad would fail the test too.
    EXPECT_EQ(recorder.order, (std::vector<std::string>{"draw vertex"}));
}

TEST_F(VertexLitTest, EqualStatesShareOneSetupAndBatchAndTwoPassEntriesSetUpEachKey)
{
    struct Case
    {
        int passCount;
        std::vector<int> batches;
        int singles;
        int setups;
    };
    // One pass: three quads of equal state make one batch of 3 after one setup. Two passes: 3
    // quads x 2 passes give 6 single draws, each with its own setup, and no batch.
    const Case cases[] = {{1, {3}, 0, 1}, {2, {}, 6, 6}};
    for (const Case& c : cases)
    {
        TestMaterialLook look{2000, c.passCount, {ShaderLab::kLightModeVertex, ShaderLab::kLightModeVertex}};
        const InstanceID material = m_Materials.Add(look);
        std::vector<GameObject*> quads;
        for (int i = 0; i < 3; ++i)
        {
            MeshRenderer& quad = MakeQuad("quad", material);
            // The quads differ in x alone, at 0, 1 and 2, and keep the same distance along the
            // view.
            GameObjectTestClasses::TransformOf(*quad.GetGameObject()).SetPosition(Vector3f(static_cast<float>(i), 0, 0));
            quads.push_back(quad.GetGameObject());
        }
        Renderer::UpdatePendingRenderers();
        ScopedBatchRecorder recorder;
        // Drops the calls of the setup and of the case before, so that CountPassSetups counts this
        // render only.
        m_Device->ClearCalls();
        GetRenderManager().RenderCameras();
        EXPECT_EQ(recorder.batches, c.batches) << c.passCount;
        EXPECT_EQ(recorder.singles, c.singles) << c.passCount;
        EXPECT_EQ(CountPassSetups(m_Device->calls), c.setups) << c.passCount;
        // Quads left active would be drawn again in the next case, which would then see six of
        // them and not three.
        for (GameObject* quad : quads)
            quad->SetActive(false);
    }
}

class SkyboxTest : public CameraTest
{
protected:
    void SetUp() override
    {
        CameraTest::SetUp();
        m_Device->makesCombiners = true;
        // The six-pass skybox sends its faces through the dynamic VBO, so the recorder has to
        // accept chunks for them to show up.
        m_Device->GetRecordingDynamicVBO().acceptChunks = true;
    }
    // The passes are identical, so their number alone decides between single faces and the whole
    // cube. The number is also part of the shader's name, which keeps the two shaders apart.
    Darev::Material* SkyboxMaterial(int passCount)
    {
        std::string text = "Shader \"Test/Skybox " + std::to_string(passCount) + "\" { SubShader {";
        for (int pass = 0; pass < passCount; ++pass)
            text += " Pass { Lighting Off ColorMaterial AmbientAndDiffuse }";
        Shader* shader = m_Materials.Objects().Make(text + " } Fallback Off }");
        return m_Materials.Objects().MakeMaterial(shader);
    }
    ScopedTestMaterials m_Materials;
};

TEST_F(SkyboxTest, SixPassesDrawOneFaceEachOnePassDrawsTheCube)
{
    Camera& camera = MakeCamera("camera");
    RenderSkybox(SkyboxMaterial(6), camera);
    // A reference and not a copy, so the size check after the second draw sees chunks added since.
    const auto& chunks = m_Device->GetRecordingDynamicVBO().chunks;
    ASSERT_EQ(chunks.size(), 6u);
    for (const RecordingDynamicVBO::Chunk& chunk : chunks)
    {
        EXPECT_EQ(chunk.vertexCount, 4u);
        EXPECT_EQ(chunk.draws, 1);
    }
    // Face 1 (-z) starts at (1, 1, -1).
    float first[3];
    // The position leads each vertex, so the first 12 bytes of the chunk are x, y and z of the
    // face's first corner.
    std::memcpy(first, chunks[1].vertices.data(), sizeof(first));
    EXPECT_EQ(first[0], 1.0f);
    EXPECT_EQ(first[2], -1.0f);

    m_Device->ClearCalls();
    RenderSkybox(SkyboxMaterial(1), camera);
    // Still the six chunks of the first skybox: ClearCalls leaves them, and the single-pass draw
    // adds none. It goes through immediate mode, where a single begin of quads covers all the
    // faces.
    EXPECT_EQ(chunks.size(), 6u);
    EXPECT_EQ(std::count(m_Device->calls.begin(), m_Device->calls.end(),
                         "ImmediateBegin(" + std::to_string(kPrimitiveQuads) + ")"),
              1);
}
}
