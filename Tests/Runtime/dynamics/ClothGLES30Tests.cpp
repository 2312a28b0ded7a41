// The cloth renderer on the OpenGL ES 3.0 device: the grid that hung from its box for 3 s,
// drawn both-sided by a camera in front of it, covers the middle of the view below the box
// and leaves the view above it to the background.
#include <gtest/gtest.h>

#include <array>
#include <memory>

#include "Runtime/camera/Camera.h"
#include "Runtime/camera/RenderManager.h"
#include "Runtime/core/gameobjects/DestroyObject.h"
#include "Runtime/dynamics/BoxCollider.h"
#include "Runtime/dynamics/ClothRenderer.h"
#include "Runtime/dynamics/InteractiveCloth.h"
#include "Runtime/gfxdevice/GpuProgram.h"
#include "Runtime/gfxdevice/opengles/GlslGpuProgramGLES.h"
#include "Runtime/materials/Material.h"
#include "Tests/Runtime/camera/RenderLoopTestSupport.h"
#include "Tests/Runtime/camera/mesh/MeshTestSupport.h"
#include "Tests/Runtime/dynamics/PhysicsSceneTest.h"
#include "Tests/Support/GLES30TestDevice.h"

using namespace PhysicsSceneTests;

namespace cloth_gles30_tests
{
constexpr int kSize = 64;
using Pixel = std::array<uint8_t, 4>;

const char* const kRedProgram = R"(#version 300 es
#ifdef VERTEX
in vec4 _glesVertex;
uniform highp mat4 glstate_matrix_mvp;
void main ()
{
  gl_Position = glstate_matrix_mvp * _glesVertex;
}
#endif
#ifdef FRAGMENT
out lowp vec4 _glesFragColor;
void main ()
{
  _glesFragColor = vec4(1.0, 0.0, 0.0, 1.0);
}
#endif
)";

std::string RedShader()
{
    return std::string("Shader \"Test/Cloth Red\" { SubShader { Pass { Cull Off Program \"vp\" { ") +
           "SubProgram \"gles3 \" { \"!!GLES3\n" + kRedProgram + "\" } } " +
           "Program \"fp\" { SubProgram \"gles3 \" { \"!!GLES3\" } } } } Fallback Off }";
}

// An 11 x 11 grid of side 2 at y 1 with normals up.
Mesh* NewGrid()
{
    Mesh* mesh = MeshTestSupport::NewMesh();
    std::vector<Vector3f> positions, normals;
    for (int row = 0; row < 11; ++row)
    {
        for (int column = 0; column < 11; ++column)
        {
            positions.emplace_back(-1.0f + 0.2f * column, 1.0f, -1.0f + 0.2f * row);
            normals.emplace_back(0.0f, 1.0f, 0.0f);
        }
    }
    std::vector<uint16_t> triangles;
    for (int row = 0; row < 10; ++row)
    {
        for (int column = 0; column < 10; ++column)
        {
            const auto a = static_cast<uint16_t>(row * 11 + column);
            triangles.insert(triangles.end(), {a, static_cast<uint16_t>(a + 11), static_cast<uint16_t>(a + 1),
                                               static_cast<uint16_t>(a + 1), static_cast<uint16_t>(a + 11),
                                               static_cast<uint16_t>(a + 12)});
        }
    }
    mesh->SetVertices(positions.data(), static_cast<uint32_t>(positions.size()));
    mesh->SetNormals(normals.data(), static_cast<uint32_t>(normals.size()));
    mesh->SetIndices(triangles.data(), static_cast<uint32_t>(triangles.size()), 0, kPrimitiveTriangles, kIndices16Bit);
    return mesh;
}

class ClothGLES30Test : public PhysicsSceneTest
{
protected:
    void TearDown() override
    {
        // Everything drawn with the device goes before it, and the device before the fixture's.
        for (GameObject* gameObject : m_Drawn)
            DestroyObjectImmediate(gameObject, true);
        m_Materials.reset();
        if (m_GLES != nullptr)
        {
            RegisterGpuProgramFactory(kGpuProgramGLSL, nullptr);
            GetRenderManager().SetWindowRect(m_SavedWindow);
            m_GLES.reset();
        }
        PhysicsSceneTest::TearDown();
        if (m_Mesh != nullptr)
            DestroySingleObject(m_Mesh);
    }

    bool StartDevice()
    {
        std::string error;
        m_GLES = std::make_unique<GLES30TestDevice>();
        if (!m_GLES->Create(kSize, kSize, error))
        {
            ADD_FAILURE() << error;
            return false;
        }
        RegisterGpuProgramFactory(kGpuProgramGLSL, CreateGlslGpuProgramGLES);
        m_SavedWindow = GetRenderManager().GetWindowRect();
        GetRenderManager().SetWindowRect(Rectf{0.0f, 0.0f, kSize, kSize});
        m_Materials = std::make_unique<RenderLoopTestSupport::ScopedTestMaterials>();
        return true;
    }

    Pixel ReadPixel(int x, int yFromTop)
    {
        Pixel pixel{};
        EXPECT_TRUE(m_GLES->Device()->CaptureScreenshot(x, kSize - 1 - yFromTop, 1, 1, pixel.data()));
        return pixel;
    }

    std::unique_ptr<GLES30TestDevice> m_GLES;
    std::unique_ptr<RenderLoopTestSupport::ScopedTestMaterials> m_Materials;
    std::vector<GameObject*> m_Drawn;
    Rectf m_SavedWindow;
    Mesh* m_Mesh = nullptr;
};

TEST_F(ClothGLES30Test, TheHangingClothIsDrawnBelowItsBoxAndNotAboveIt)
{
    BoxCollider& box = MakeBox("holder", Vector3f(0.0f, 1.0f, -1.0f), Vector3f(3.0f, 0.5f, 0.2f));
    m_Mesh = NewGrid();
    GameObject& clothObject = MakeObject("cloth", Vector3f::Zero());
    auto& cloth = Add<Darev::InteractiveCloth>(clothObject);
    cloth.SetMesh(PPtr<Mesh>(m_Mesh->GetInstanceID()));
    cloth.SetDamping(0.2f);
    cloth.GetAttachedColliders().push_back(ClothAttachment{PPtr<Collider>(box.GetInstanceID()), false, false});
    cloth.AwakeFromLoad(kAwakeDefault);
    RunFrames(150, 0.02);

    ASSERT_TRUE(StartDevice());
    m_Drawn.push_back(&clothObject);
    Shader* shader = m_Materials->Objects().Make(RedShader());
    ASSERT_TRUE(shader->IsSupported());
    Darev::Material* material = m_Materials->Objects().MakeMaterial(shader);
    auto& renderer = Add<ClothRenderer>(clothObject);
    renderer.SetMaterialCount(1);
    renderer.SetMaterial(0, material->GetInstanceID());
    renderer.SetPauseWhenNotVisible(false);
    renderer.AwakeFromLoad(kAwakeDefault);

    GameObject& cameraObject = MakeObject("Main Camera", Vector3f(0.0f, 0.0f, -10.0f));
    m_Drawn.insert(m_Drawn.begin(), &cameraObject);
    auto& camera = Add<Camera>(cameraObject);
    camera.Reset();
    camera.SetOrthographic(true);
    camera.SetOrthographicSize(3.0f);
    camera.SetClearFlags(kCameraClearSolidColor);
    camera.SetBackgroundColor(ColorRGBAf{0.0f, 0.0f, 1.0f, 1.0f});
    camera.SetNormalizedViewportRect(Rectf{0.0f, 0.0f, 1.0f, 1.0f});
    Renderer::UpdatePendingRenderers();

    m_GLES->Device()->BeginFrame();
    GetRenderManager().RenderCameras();
    m_GLES->Device()->EndFrame();
    EXPECT_GT(renderer.GetUploadCount(), 0u);

    // y 0.5 in the middle of the hanging sheet, y 1.9 above the box.
    const Pixel sheet = ReadPixel(32, 26);
    EXPECT_EQ(sheet[0], 255);
    EXPECT_EQ(sheet[1], 0);
    EXPECT_EQ(sheet[2], 0);
    const Pixel above = ReadPixel(32, 11);
    EXPECT_EQ(above[0], 0);
    EXPECT_EQ(above[2], 255);
    camera.SetEnabled(false);
}
}
