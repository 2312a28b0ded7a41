// Lights drawn through the OpenGL ES 2.0 device on llvmpipe: a 64 x 64 back buffer under an
// orthographic camera of size 2, one quad over the whole view whose base pass writes
// "_LightColor0" and whose additive pass adds it, each additive light scissored to its
// rectangle on screen.
#include <gtest/gtest.h>

#include <array>

#include "Runtime/camera/Camera.h"
#include "Runtime/camera/Light.h"
#include "Runtime/camera/RenderManager.h"
#include "Runtime/core/gameobjects/AddComponent.h"
#include "Runtime/gfxdevice/GpuProgram.h"
#include "Runtime/gfxdevice/opengles/GlslGpuProgramGLES.h"
#include "Runtime/gfxdevice/opengles20/GfxDeviceGLES20.h"
#include "Tests/Runtime/camera/CullingTestSupport.h"
#include "Tests/Runtime/camera/RenderLoopTestSupport.h"
#include "Tests/Support/GLES20TestDevice.h"

namespace lights_gles20_tests
{
using Pixel = std::array<uint8_t, 4>;
// The back buffer is square, so the view is too: 4 world units over 64 pixels, 16 pixels to a
// unit. ReadPixel also uses it to turn rows over.
constexpr int kSize = 64;

// Both passes of the test shader come from here and differ only in light mode and in the state
// text, which goes ahead of the programs. Both GLSL stages stand in the "vp" program, split by the
// VERTEX and FRAGMENT macros; "fp" holds nothing but its header.
std::string LitPass(const char* lightMode, const char* state)
{
    // The fragment stage writes the bare light colour, with no distance falloff and no normal. The
    // pixels are therefore plain sums of light colours, and any edge in the additive light comes
    // from its scissor rectangle.
    const std::string program = R"(
#ifdef VERTEX
attribute vec4 _glesVertex;
uniform highp mat4 glstate_matrix_mvp;
void main ()
{
  gl_Position = (glstate_matrix_mvp * _glesVertex);
}
#endif
#ifdef FRAGMENT
uniform lowp vec4 _LightColor0;
void main ()
{
  gl_FragData[0] = _LightColor0;
}
#endif
")";
    return std::string(" Pass { Tags { \"LIGHTMODE\"=\"") + lightMode + "\" } " + state +
           " Program \"vp\" { SubProgram \"gles \" { \"!!GLES" + program +
           " } } Program \"fp\" { SubProgram \"gles \" { \"!!GLES\" } } }";
}

class LightsGLES20Test : public CullingTest
{
protected:
    void SetUp() override
    {
        CullingTest::SetUp();
        std::string error;
        ASSERT_TRUE(m_GLES.Create(kSize, kSize, error)) << error;
        m_Device = m_GLES.Device();
        RegisterGpuProgramFactory(kGpuProgramGLSL, CreateGlslGpuProgramGLES);
        m_SavedWindow = GetRenderManager().GetWindowRect();
        // The window rectangle belongs to the global render manager. It has to match the back
        // buffer for the camera to fill it, and TearDown puts the saved one back.
        GetRenderManager().SetWindowRect(Rectf{0.0f, 0.0f, kSize, kSize});
        m_Materials = std::make_unique<RenderLoopTestSupport::ScopedTestMaterials>();

        GameObject& holder = Make("Main Camera");
        GameObjectTestClasses::TransformOf(holder).SetPosition(Vector3f(0, 0, -10));
        m_Camera = &GameObjectTestClasses::AttachComponent<Camera>(holder);
        m_Camera->Reset();
        m_Camera->SetOrthographic(true);
        // The size is half the view's height, so x and y both run from -2 to 2 and a quad scaled
        // to 4 fills the picture.
        m_Camera->SetOrthographicSize(2.0f);
        m_Camera->SetClearFlags(kCameraClearSolidColor);
        m_Camera->SetBackgroundColor(ColorRGBAf{0, 0, 0, 1});
        m_Camera->SetNormalizedViewportRect(Rectf{0.0f, 0.0f, 1.0f, 1.0f});
    }

    // The base fixture is torn down before the mesh and the materials go. The program factory and
    // the window rectangle are global, so they are reset here or the next test would inherit them.
    void TearDown() override
    {
        m_Camera->SetEnabled(false);
        CullingTest::TearDown();
        if (m_Mesh != nullptr)
            DestroySingleObject(m_Mesh);
        m_Materials.reset();
        RegisterGpuProgramFactory(kGpuProgramGLSL, nullptr);
        GetRenderManager().SetWindowRect(m_SavedWindow);
    }

    // Range and render mode stay at their defaults; a caller that needs others sets them on the
    // returned light, which belongs to its game object.
    Light& MakeLight(LightType type, const Vector3f& position, const ColorRGBAf& colour)
    {
        GameObject& holder = Make("Light");
        GameObjectTestClasses::TransformOf(holder).SetPosition(position);
        auto* light = static_cast<Light*>(AddComponentByClassName(&holder, "Light"));
        light->SetType(type);
        light->SetColor(colour);
        return *light;
    }

    // Callers count rows from the top, the capture from the bottom: row 32 is read as 64 - 1 - 32
    // = 31. The pixel starts zeroed, so a failed read does not leave garbage to compare.
    Pixel ReadPixel(int x, int yFromTop)
    {
        Pixel pixel{};
        EXPECT_TRUE(m_Device->CaptureScreenshot(x, kSize - 1 - yFromTop, 1, 1, pixel.data()));
        return pixel;
    }

    // Declared ahead of m_Materials and so destroyed after it. m_Device is just the pointer this
    // object hands out.
    GLES20TestDevice m_GLES;
    GfxDeviceGLES20* m_Device = nullptr;
    Rectf m_SavedWindow;
    Camera* m_Camera = nullptr;
    Mesh* m_Mesh = nullptr;
    std::unique_ptr<RenderLoopTestSupport::ScopedTestMaterials> m_Materials;
};

TEST_F(LightsGLES20Test, TheAdditivePassOfAnImportantPointLightAddsOnlyInsideItsRectangle)
{
    Shader* shader = m_Materials->Objects().Make("Shader \"Test/Lit\" { SubShader {" +
                                                 LitPass("FORWARDBASE", "") +
                                                 LitPass("FORWARDADD", "Blend One One ZWrite Off") +
                                                 " } Fallback Off }");
    // With "Fallback Off" no other shader can step in, so a program that fails to compile stops
    // the test here and not later as a puzzling colour.
    ASSERT_TRUE(shader->IsSupported());
    Darev::Material* material = m_Materials->Objects().MakeMaterial(shader);
    m_Mesh = RenderLoopTestSupport::NewColouredQuad(ColorRGBA32(255, 255, 255, 255));
    GameObject& quad = Make("Quad");
    GameObjectTestClasses::TransformOf(quad).SetLocalScale(Vector3f(4, 4, 1));
    static_cast<MeshFilter*>(AddComponentByClassName(&quad, "MeshFilter"))->SetSharedMesh(m_Mesh->GetInstanceID());
    auto* renderer = static_cast<MeshRenderer*>(AddComponentByClassName(&quad, "MeshRenderer"));
    renderer->SetMaterialCount(1);
    renderer->SetMaterial(0, material->GetInstanceID());
    Renderer::UpdatePendingRenderers();

    MakeLight(kDirectionalLight, Vector3f(0, 0, 0), ColorRGBAf{0.25f, 0.25f, 0.25f, 1.0f});
    Light& point = MakeLight(kPointLight, Vector3f(0, 0, 0), ColorRGBAf{0.5f, 0.0f, 0.0f, 1.0f});
    // Range 1 at the centre reaches 16 pixels to each side, about columns 16 to 48 of the 64.
    point.SetRange(1.0f);
    // An important light is drawn per pixel, which gives it the FORWARDADD pass.
    point.SetRenderMode(kLightRenderImportant);

    m_Device->BeginFrame();
    GetRenderManager().RenderCameras();
    m_Device->EndFrame();
    const Pixel centre = ReadPixel(32, 32);
    // Red is 0.25 + 0.5 = 0.75, or 191 of 255; green and blue get only the directional 0.25, or
    // 64. The tolerance of 1 allows for rounding in the two passes. Alpha sums to 2 and clamps to
    // 255.
    EXPECT_NEAR(centre[0], 191, 1);
    EXPECT_NEAR(centre[1], 64, 1);
    EXPECT_NEAR(centre[2], 64, 1);
    EXPECT_EQ(centre[3], 255);
    // Column 4 lies near x = -1.7, outside the point light's reach of 1. The shader has no
    // falloff, so without the scissor red would be 191 here as well.
    const Pixel side = ReadPixel(4, 32);
    EXPECT_NEAR(side[0], 64, 1);
    EXPECT_NEAR(side[1], 64, 1);
    EXPECT_NEAR(side[2], 64, 1);
    EXPECT_EQ(side[3], 255);
}
}
