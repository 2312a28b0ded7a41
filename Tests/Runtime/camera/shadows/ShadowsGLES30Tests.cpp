// Shadows and depth textures drawn through the OpenGL ES 3.0 device on llvmpipe: an
// orthographic camera looking down on a plane with a cube above it, lit by a directional light
// at 45 degrees whose hard shadow the base pass samples from the native shadow map; and a
// camera's depth texture, shown on the back buffer by a shader that reads it.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>

#include "Runtime/camera/Blit.h"
#include "Runtime/camera/Camera.h"
#include "Runtime/camera/Light.h"
#include "Runtime/camera/RenderManager.h"
#include "Runtime/camera/RenderSettings.h"
#include "Runtime/camera/shadows/ReplacementRendering.h"
#include "Runtime/camera/shadows/ShadowKeywords.h"
#include "Runtime/core/gameobjects/AddComponent.h"
#include "Runtime/gfxdevice/VertexBuffer.h"
#include "Runtime/materials/Material.h"
#include "Runtime/gfxdevice/GpuProgram.h"
#include "Runtime/gfxdevice/opengles/GlslGpuProgramGLES.h"
#include "Runtime/shaders/ShaderKeywords.h"
#include "Runtime/textures/RenderTexture.h"
#include "Runtime/textures/TemporaryRenderTexturePool.h"
#include "Tests/Runtime/camera/CullingTestSupport.h"
#include "Tests/Runtime/camera/RenderLoopTestSupport.h"
#include "Tests/Runtime/camera/shadows/ShadowTestSupport.h"
#include "Tests/Support/GLES30TestDevice.h"
#include "Tests/Support/TestPaths.h"
#include "Runtime/gfxdevice/DeviceCapabilities.h"

namespace shadows_gles30_tests
{
using Pixel = std::array<uint8_t, 4>;
// Width and height of the back buffer and the window in pixels. The pixel positions the tests read
// are worked out for 64, so they have to change with it.
constexpr int kSize = 64;

// The base pass: twice "_LightColor0" (the lit shaders' convention), times the shadow map's comparison where the screen-space
// shadow keywords ask for it (variants pick by keyword), else unshadowed.
const char* const kShadowedBaseProgram = R"(#version 300 es
#ifdef VERTEX
in vec4 _glesVertex;
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 _Object2World;
uniform highp mat4 _World2Shadow;
out highp vec4 xlv_SHADOW;
void main ()
{
  gl_Position = glstate_matrix_mvp * _glesVertex;
  xlv_SHADOW = _World2Shadow * (_Object2World * _glesVertex);
}
#endif
#ifdef FRAGMENT
uniform lowp vec4 _LightColor0;
uniform highp sampler2DShadow _ShadowMapTexture;
in highp vec4 xlv_SHADOW;
out lowp vec4 _glesFragColor;
void main ()
{
  _glesFragColor = vec4(2.0 * _LightColor0.rgb * texture(_ShadowMapTexture, xlv_SHADOW.xyz / xlv_SHADOW.w), 1.0);
}
#endif
)";

// Has the same factor of two as the shadowed program, so a surface looks equally bright whichever
// variant draws it: colour 0.25 gives 0.5, which is stored as 128.
const char* const kUnshadowedBaseProgram = R"(#version 300 es
#ifdef VERTEX
in vec4 _glesVertex;
uniform highp mat4 glstate_matrix_mvp;
void main ()
{
  gl_Position = glstate_matrix_mvp * _glesVertex;
}
#endif
#ifdef FRAGMENT
uniform lowp vec4 _LightColor0;
out lowp vec4 _glesFragColor;
void main ()
{
  _glesFragColor = vec4(2.0 * _LightColor0.rgb, 1.0);
}
#endif
)";

// The shadow map is read through a comparison sampler, so what counts is the depth the rasteriser
// writes. The colour is a placeholder.
const char* const kCasterProgram = R"(#version 300 es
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
  _glesFragColor = vec4(0.0);
}
#endif
)";

// Wraps a program as a quoted string of the shader text, behind the marker line for GLES3. The
// GLSL must not contain a double quote, as that would end the string early.
std::string Quoted(const char* program)
{
    return std::string("\"!!GLES3\n") + program + "\"";
}

// Casters draw their back faces, so that lit faces never shadow themselves.
std::string ShadowTestShader()
{
    // Both stages travel in the one "vp" program, separated by the VERTEX and FRAGMENT defines,
    // and so "fp" holds only the marker. The base pass has two variants: the shadowed one is
    // picked only when the screen and native keywords are on together. The caster pass is what
    // GetShadowCasterPass() finds.
    return std::string("Shader \"Test/Shadowed\" { SubShader { ") +
           "Pass { Tags { \"LIGHTMODE\"=\"FORWARDBASE\" } Program \"vp\" { " +
           "SubProgram \"gles3 \" { Keywords { \"SHADOWS_OFF\" } " + Quoted(kUnshadowedBaseProgram) + " } " +
           "SubProgram \"gles3 \" { Keywords { \"SHADOWS_SCREEN\" \"SHADOWS_NATIVE\" } " +
           Quoted(kShadowedBaseProgram) + " } } " +
           "Program \"fp\" { SubProgram \"gles3 \" { \"!!GLES3\" } } } " +
           "Pass { Tags { \"LIGHTMODE\"=\"SHADOWCASTER\" } Cull Front " +
           "Program \"vp\" { SubProgram \"gles3 \" { " + Quoted(kCasterProgram) + " } } " +
           "Program \"fp\" { SubProgram \"gles3 \" { \"!!GLES3\" } } } " + "} Fallback Off }";
}

// A positive angle tips the forward axis from +z towards -y: 90 degrees looks straight down, with
// +z at the top of the picture, and 45 degrees shines down and towards +z.
Quaternionf AboutX(float degrees)
{
    return EulerToQuaternion(Vector3f(degrees * 3.14159265f / 180.0f, 0, 0));
}

// Gives each test a GLES 3.0 device with a small back buffer and a camera looking down from a
// height of 10. Much of what it touches is global (program factory, window, texture pool,
// keywords), so SetUp keeps the old window and keyword mask and TearDown puts them back. Tests add
// objects through MakeMeshObject, render between BeginFrame and EndFrame, and check single pixels.
class ShadowsGLES30Test : public CullingTest
{
protected:
    void SetUp() override
    {
        CullingTest::SetUp();
        std::string error;
        ASSERT_TRUE(m_GLES.Create(kSize, kSize, error)) << error;
        m_Device = m_GLES.Device();
        // Has to be registered before a test makes its first shader, since GLSL programs are
        // created through this factory.
        RegisterGpuProgramFactory(kGpuProgramGLSL, CreateGlslGpuProgramGLES);
        m_SavedWindow = GetRenderManager().GetWindowRect();
        GetRenderManager().SetWindowRect(Rectf{0.0f, 0.0f, kSize, kSize});
        // The pool is global and may exist already. Only a pool made here is destroyed in
        // TearDown.
        m_OwnsPool = GetTemporaryRenderTexturePool() == nullptr;
        if (m_OwnsPool)
            CreateTemporaryRenderTexturePool();
        m_Materials = std::make_unique<RenderLoopTestSupport::ScopedTestMaterials>();
        m_SavedKeywords = g_ShaderKeywords.GetMask();

        GameObject& holder = Make("Main Camera");
        GameObjectTestClasses::TransformOf(holder).SetPosition(Vector3f(0, 10, 0));
        GameObjectTestClasses::TransformOf(holder).SetRotation(AboutX(90.0f));
        m_Camera = &GameObjectTestClasses::AttachComponent<Camera>(holder);
        m_Camera->Reset();
        m_Camera->SetOrthographic(true);
        // This is half the height of the view, so 10 world units fill 64 pixels: 6.4 pixels to the
        // unit.
        m_Camera->SetOrthographicSize(5.0f);
        m_Camera->SetClearFlags(kCameraClearSolidColor);
        m_Camera->SetBackgroundColor(ColorRGBAf{0, 0, 0, 1});
        m_Camera->SetNormalizedViewportRect(Rectf{0.0f, 0.0f, 1.0f, 1.0f});
    }

    // Everything that may hold device resources is released here, while m_GLES still exists: as a
    // member it is destroyed only with the fixture, after this method has returned.
    void TearDown() override
    {
        m_Camera->SetEnabled(false);
        ReleaseBuiltinShadowMaterials();
        ReleaseBlitCopyMaterial();
        CullingTest::TearDown();
        for (Mesh* mesh : m_Meshes)
            DestroySingleObject(mesh);
        m_Materials.reset();
        if (TemporaryRenderTexturePool* pool = GetTemporaryRenderTexturePool())
        {
            // Textures in the pool were made on this test's device and must not outlive it, so
            // they are released even when the pool belongs to somebody else.
            pool->ReleaseAll();
            if (m_OwnsPool)
                DestroyTemporaryRenderTexturePool();
        }
        g_ShaderKeywords.SetMask(m_SavedKeywords);
        // Clears the registration made in SetUp, so that no later test creates programs through a
        // factory meant for this device.
        RegisterGpuProgramFactory(kGpuProgramGLSL, nullptr);
        GetRenderManager().SetWindowRect(m_SavedWindow);
    }

    // Makes an object with a mesh filter and a renderer with one material. The fixture takes over
    // the mesh and destroys it in TearDown, so each call needs a mesh of its own: passing one
    // twice would destroy it twice. After the last object a test calls
    // Renderer::UpdatePendingRenderers() before it renders or culls.
    MeshRenderer& MakeMeshObject(const char* name, Mesh* mesh, Darev::Material& material, const Vector3f& position,
                                 const Quaternionf& rotation, const Vector3f& scale)
    {
        m_Meshes.push_back(mesh);
        GameObject& object = Make(name);
        Transform& transform = GameObjectTestClasses::TransformOf(object);
        transform.SetPosition(position);
        transform.SetRotation(rotation);
        transform.SetLocalScale(scale);
        static_cast<MeshFilter*>(AddComponentByClassName(&object, "MeshFilter"))->SetSharedMesh(mesh->GetInstanceID());
        auto* renderer = static_cast<MeshRenderer*>(AddComponentByClassName(&object, "MeshRenderer"));
        // The slot has to exist before a material can be put into it.
        renderer->SetMaterialCount(1);
        renderer->SetMaterial(0, material.GetInstanceID());
        return *renderer;
    }

    // Takes y counted from the top, as one reads a picture, while the capture counts from the
    // bottom: 22 becomes 64 - 1 - 22 = 41. If the capture fails the test is marked as failed, and
    // the pixel starts out as zeros.
    Pixel ReadPixel(int x, int yFromTop)
    {
        Pixel pixel{};
        EXPECT_TRUE(m_Device->CaptureScreenshot(x, kSize - 1 - yFromTop, 1, 1, pixel.data()));
        return pixel;
    }

    GLES30TestDevice m_GLES;
    GfxDeviceGLES30* m_Device = nullptr;
    Rectf m_SavedWindow;
    Camera* m_Camera = nullptr;
    // True only if SetUp created the pool.
    bool m_OwnsPool = false;
    uint64_t m_SavedKeywords = 0;
    // Meshes handed to MakeMeshObject, owned by the fixture until TearDown.
    std::vector<Mesh*> m_Meshes;
    std::unique_ptr<RenderLoopTestSupport::ScopedTestMaterials> m_Materials;
};

TEST_F(ShadowsGLES30Test, ACubeCastsAHardShadowOfADirectionalLightOnThePlaneBelow)
{
    shadow_test_support::ScopedShadowQuality quality({1, 20.0f, 1, 0, 1});
    Shader* shader = m_Materials->Objects().Make(ShadowTestShader());
    // A shader that did not compile, or that lacks a caster pass, would only show up later as
    // wrong pixels, so the test stops here with a clear cause.
    ASSERT_TRUE(shader->IsSupported());
    ASSERT_NE(shader->GetShadowCasterPass(), nullptr);
    Darev::Material* material = m_Materials->Objects().MakeMaterial(shader);
    // The quad stands upright by default, so it is turned by 90 degrees to lie flat and scaled to
    // the 10 units the camera sees.
    MakeMeshObject("Plane", RenderLoopTestSupport::NewColouredQuad(ColorRGBA32(255, 255, 255, 255)), *material,
                   Vector3f(0, 0, 0), AboutX(90.0f), Vector3f(10, 10, 1));
    MakeMeshObject("Cube", shadow_test_support::NewCube(), *material, Vector3f(0, 1.5f, 0), Quaternionf::Identity(),
                   Vector3f(1, 1, 1));
    Renderer::UpdatePendingRenderers();

    GameObject& lightObject = Make("Light");
    GameObjectTestClasses::TransformOf(lightObject).SetRotation(AboutX(45.0f));
    auto* light = static_cast<Light*>(AddComponentByClassName(&lightObject, "Light"));
    light->SetType(kDirectionalLight);
    // The base pass doubles the colour, so a lit pixel is 2 * 0.25 * 255 = 127.5, read back as
    // 128.
    light->SetColor(ColorRGBAf{0.25f, 0.25f, 0.25f, 1.0f});
    light->SetShadowType(1);
    light->SetShadowStrength(1.0f);

    m_Device->BeginFrame();
    GetRenderManager().RenderCameras();
    m_Device->EndFrame();

    struct Expected
    {
        int x, y, value;
    };
    // The cube spans y from 1 to 2 and z from -0.5 to 0.5, and at 45 degrees a point moves towards
    // +z by its height, so the shadow covers z from 0.5 to 2.5. Row 22 lies at (32 - 22.5) / 6.4 =
    // 1.48, in the shadow. Row 48 lies at -2.58, on the open plane, and row 32 is the cube's own
    // lit top.
    const Expected expected[] = {{32, 22, 0}, {32, 48, 128}, {32, 32, 128}};
    for (const Expected& e : expected)
    {
        const Pixel pixel = ReadPixel(e.x, e.y);
        for (int c = 0; c < 3; ++c)
            EXPECT_NEAR(pixel[c], e.value, 1) << "pixel (" << e.x << ", " << e.y << ") channel " << c;
        EXPECT_EQ(pixel[3], 255);
    }
    // Rendering must leave the shadow keywords as it found them. If one stayed on, the next draw
    // without shadows would pick the shadowed variant.
    const ShadowKeywordIDs& ids = GetShadowKeywordIDs();
    EXPECT_TRUE(g_ShaderKeywords.IsEnabled(ids.off));
    for (int keyword : {ids.depth, ids.screen, ids.cube, ids.soft, ids.splitSpheres, ids.native})
        EXPECT_FALSE(g_ShaderKeywords.IsEnabled(keyword));
}
}

namespace shadows_gles30_tests
{
// Holds both stages despite its name. It serves the depth pass as well as the test's own objects,
// and writes white, which the depth test never looks at.
const char* const kPositionOnlyVertex = R"(#version 300 es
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
  _glesFragColor = vec4(1.0);
}
#endif
)";

// The depth texture's value at each pixel, in red.
const char* const kShowDepthProgram = R"(#version 300 es
#ifdef VERTEX
in vec4 _glesVertex;
in vec4 _glesMultiTexCoord0;
out highp vec2 xlv_UV;
void main ()
{
  gl_Position = _glesVertex;
  xlv_UV = _glesMultiTexCoord0.xy;
}
#endif
#ifdef FRAGMENT
uniform highp sampler2D _CameraDepthTexture;
in highp vec2 xlv_UV;
out lowp vec4 _glesFragColor;
void main ()
{
  _glesFragColor = vec4(texture(_CameraDepthTexture, xlv_UV).r, 0.0, 0.0, 1.0);
}
#endif
)";

// The tags go into the sub-shader, where the render type is looked up for replacement, and the
// state into the pass. Empty tags give a shader without a render type.
std::string OnePassShader(const char* name, const char* tags, const char* program, const char* state = "")
{
    return std::string("Shader \"") + name + "\" { SubShader { " + tags + " Pass { " + state + " Program \"vp\" { " +
           "SubProgram \"gles3 \" { " + Quoted(program) + " } } " +
           "Program \"fp\" { SubProgram \"gles3 \" { \"!!GLES3\" } } } } Fallback Off }";
}

// Draws over the whole target with the pass that is currently set. The corners are given in clip
// space, so this suits only shaders that pass the position through, as the one showing the depth
// does.
void DrawFullScreenQuad(const ChannelBindings& channels)
{
    struct Vertex
    {
        float x, y, z;
        float u, v;
    };
    const Vertex quad[4] = {{-1, -1, 0, 0, 0}, {1, -1, 0, 1, 0}, {1, 1, 0, 1, 1}, {-1, 1, 0, 0, 1}};
    DynamicVBO& buffer = GetGfxDevice().GetDynamicVBO();
    void* vertices = nullptr;
    void* indices = nullptr;
    // The two channels asked for have to match the two parts of Vertex, three floats of position
    // and two of texture coordinates, because the vertices are copied in as raw bytes below.
    ASSERT_TRUE(buffer.GetChunk(0b1001, 4, 0, DynamicVBO::kDrawQuads, &vertices, &indices));
    std::memcpy(vertices, quad, sizeof(quad));
    // The chunk has to be given back, with the number of vertices really written, before it can be
    // drawn.
    buffer.ReleaseChunk(4, 0);
    buffer.DrawChunk(channels);
}

// Opaque objects are drawn into the depth texture by a replacement shader whose sub-shader has the
// same render type. An object without that tag finds no match and is left out, so its pixel keeps
// the cleared depth.
TEST_F(ShadowsGLES30Test, TheDepthTextureHoldsOpaqueObjectsNearerSmallerAndLeavesUntaggedOnesOut)
{
    // Undoes the fixture's downward view: the camera now looks along +z from z = -10, so the
    // object at z = 0 is 10 units away and the one at z = 5 is 15 away.
    Transform& cameraTransform = GameObjectTestClasses::TransformOf(*m_Camera->GetGameObject());
    cameraTransform.SetPosition(Vector3f(0, 0, -10));
    cameraTransform.SetRotation(Quaternionf::Identity());
    m_Camera->SetOrthographic(false);
    m_Camera->SetDepthTextureMode(1);
    // The returned shader is not kept: it is made under this name so that the depth pass has it to
    // draw with.
    m_Materials->Objects().Make(
        OnePassShader("Hidden/Camera-DepthTexture", "Tags { \"RenderType\"=\"Opaque\" }", kPositionOnlyVertex));
    Shader* opaque = m_Materials->Objects().Make(
        OnePassShader("Test/Opaque", "Tags { \"RenderType\"=\"Opaque\" }", kPositionOnlyVertex));
    Shader* untagged = m_Materials->Objects().Make(OnePassShader("Test/Untagged", "", kPositionOnlyVertex));
    Darev::Material* opaqueMaterial = m_Materials->Objects().MakeMaterial(opaque);
    Darev::Material* untaggedMaterial = m_Materials->Objects().MakeMaterial(untagged);
    const ColorRGBA32 white(255, 255, 255, 255);
    const Quaternionf none = Quaternionf::Identity();
    MakeMeshObject("Near", RenderLoopTestSupport::NewColouredQuad(white), *opaqueMaterial, Vector3f(-1.5f, 0, 0), none,
                   Vector3f(2, 2, 1));
    MakeMeshObject("Far", RenderLoopTestSupport::NewColouredQuad(white), *opaqueMaterial, Vector3f(3, 0, 5), none,
                   Vector3f(3, 3, 1));
    MakeMeshObject("Untagged", RenderLoopTestSupport::NewColouredQuad(white), *untaggedMaterial, Vector3f(0, 3, 0),
                   none, Vector3f(1, 1, 1));
    Renderer::UpdatePendingRenderers();

    m_Device->BeginFrame();
    CullResults results;
    // The depth pass draws from the culling results, so culling comes first, and the camera is
    // made current before its depth textures are updated.
    m_Camera->Cull(results);
    GetRenderManager().SetCurrentCamera(m_Camera);
    m_Camera->UpdateDepthTextures(results);
    ASSERT_NE(m_Camera->GetDepthTexture(), nullptr);

    Shader* show = m_Materials->Objects().Make(OnePassShader("Test/ShowDepth", "", kShowDepthProgram, "ZTest Always Cull Off"));
    Darev::Material* showMaterial = m_Materials->Objects().MakeMaterial(show);
    // The depth pass drew into a texture. Target, viewport and clear are set again here, so that
    // the quad below goes to the whole back buffer.
    RenderTexture::SetActive(nullptr);
    GfxDevice& device = GetGfxDevice();
    device.SetViewport(0, 0, kSize, kSize);
    const float black[4] = {0, 0, 0, 1};
    device.Clear(kGfxClearColor | kGfxClearDepth, black, 1.0f, 0);
    const ChannelBindings* channels = showMaterial->SetPass(0, 0);
    ASSERT_NE(channels, nullptr);
    DrawFullScreenQuad(*channels);
    // The quad reads the depth texture, so the texture may be released only after the draw.
    m_Camera->ReleaseDepthTextures();
    GetRenderManager().SetCurrentCamera(nullptr);
    m_Device->EndFrame();

    // Field of view 60: half the view is 5.77 units wide at the near quad, 8.66 at the far one.
    const Pixel nearer = ReadPixel(24, 32);
    // Pixel 43 lies (43.5 - 32) / 32 * 8.66 = 3.1 units right of the centre at the far quad, which
    // is centred on 3. Pixel 24 lies at -1.35 on the near quad, centred on -1.5, and row 15 at a
    // height of 2.98 on the untagged one, centred on 3.
    const Pixel farther = ReadPixel(43, 32);
    const Pixel untaggedPixel = ReadPixel(32, 15);
    EXPECT_LT(nearer[0], farther[0]);
    EXPECT_LT(farther[0], 255);
    // 255 is the cleared depth of 1, so nothing was drawn there, although the object is in view.
    EXPECT_EQ(untaggedPixel[0], 255);
    EXPECT_EQ(m_Camera->GetDepthTexture(), nullptr);
}
}

namespace shadows_gles30_tests
{
// Pre-pass passes lighting the way the forward base pass above does: the base pass writes
// nothing the test's lighting reads, the lighting pass multiplies exp2(-light) into the buffer
// (light = the light's colour, times the screen-space shadow) and the final pass decodes it.
const char* const kPrePassBaseProgram = R"(#version 300 es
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
  _glesFragColor = vec4(0.5, 1.0, 0.5, 1.0);
}
#endif
)";

// Undoes the encoding of the light buffer: the buffer holds 2^-light, and the negative logarithm
// gives back the light. The clip position is divided by w for each fragment, not for each vertex,
// because the quotient does not vary linearly over a triangle seen in perspective.
const char* const kPrePassFinalProgram = R"(#version 300 es
#ifdef VERTEX
in vec4 _glesVertex;
uniform highp mat4 glstate_matrix_mvp;
out highp vec4 xlv_SCREEN;
void main ()
{
  gl_Position = glstate_matrix_mvp * _glesVertex;
  xlv_SCREEN = gl_Position;
}
#endif
#ifdef FRAGMENT
uniform highp sampler2D _LightBuffer;
in highp vec4 xlv_SCREEN;
out lowp vec4 _glesFragColor;
void main ()
{
  highp vec2 uv = xlv_SCREEN.xy / xlv_SCREEN.w * 0.5 + 0.5;
  _glesFragColor = vec4(-log2(texture(_LightBuffer, uv).rgb), 1.0);
}
#endif
)";

// Writes 2^-light, so that multiplying into the buffer adds lights up: 2^-a * 2^-b = 2^-(a + b). A
// light of 0.5 is stored as 0.707 and decoded as 0.5 again. Full shadow gives 2^0 = 1, which
// leaves the buffer unchanged, as does the alpha of 1. Unlike the forward pass there is no factor
// of two here, so the colour has to arrive already doubled for both paths to match.
const char* const kTestLightingProgram = R"(#version 300 es
#ifdef VERTEX
in vec4 _glesVertex;
uniform highp mat4 glstate_matrix_mvp;
out highp vec4 xlv_SCREEN;
void main ()
{
  gl_Position = glstate_matrix_mvp * _glesVertex;
  xlv_SCREEN = gl_Position;
}
#endif
#ifdef FRAGMENT
uniform highp vec4 _LightColor;
uniform highp sampler2D _ShadowMapTexture;
in highp vec4 xlv_SCREEN;
out lowp vec4 _glesFragColor;
void main ()
{
  highp vec2 uv = xlv_SCREEN.xy / xlv_SCREEN.w * 0.5 + 0.5;
  _glesFragColor = exp2(-vec4(_LightColor.rgb * texture(_ShadowMapTexture, uv).r, 0.0));
}
#endif
)";

// Builds one pass as text, to be set among the passes of a sub-shader. The light mode tag is what
// tells the renderer which step the pass belongs to.
std::string PassText(const char* lightMode, const char* state, const char* program)
{
    return std::string("Pass { Tags { \"LIGHTMODE\"=\"") + lightMode + "\" } " + state + " Program \"vp\" { " +
           "SubProgram \"gles3 \" { " + Quoted(program) + " } } " +
           "Program \"fp\" { SubProgram \"gles3 \" { \"!!GLES3\" } } } ";
}

// A perspective camera looking down from (0, 10, 0) through the light pre-pass where asked;
// the test's lighting shader, the built-in screen-space shadow collection and a material with
// forward, caster and pre-pass passes.
Darev::Material* SetUpPrePassScene(Camera& camera, RenderLoopTestSupport::ScopedTestMaterials& materials,
                                   bool builtinLighting = false)
{
    // The capability has to be on before a test asks for path 2.
    GetDeviceCapabilities().hasPrePassRenderLoop = true;
    Transform& cameraTransform = GameObjectTestClasses::TransformOf(*camera.GetGameObject());
    cameraTransform.SetPosition(Vector3f(0, 10, 0));
    camera.SetOrthographic(false);
    camera.SetFar(50.0f);
    materials.Objects().Make(DemoAssetText("Internal-BlitCopy.shader"));
    materials.Objects().Make(DemoAssetText("Internal-PrePassCollectShadows.shader"));
    // Both branches provide a lighting shader, and the test's own one takes the built-in name so
    // that the renderer uses it in the same place.
    if (builtinLighting)
        materials.Objects().Make(DemoAssetText("Internal-PrePassLighting.shader"));
    else
        materials.Objects().Make(std::string("Shader \"Hidden/Internal-PrePassLighting\" { SubShader { ") +
                                 PassText("ALWAYS", "ZWrite Off Blend DstColor Zero", kTestLightingProgram) +
                                 "} Fallback Off }");
    const std::string forward = ShadowTestShader();
    // Cuts the closing text off the forward shader, adds two passes and closes it again. The
    // searched text must match the end of ShadowTestShader() exactly: if it is not found, rfind
    // returns npos, nothing is cut, and the new passes land behind the shader's end.
    const std::string prePass = forward.substr(0, forward.rfind("} Fallback Off }")) +
                                PassText("PREPASSBASE", "", kPrePassBaseProgram) +
                                PassText("PREPASSFINAL", "ZWrite Off ZTest LEqual", kPrePassFinalProgram) +
                                "} Fallback Off }";
    Shader* shader = materials.Objects().Make(prePass);
    // The fatal assertions of GoogleTest return without a value, so a function that returns a
    // pointer can use only the EXPECT form.
    EXPECT_TRUE(shader->IsSupported());
    return materials.Objects().MakeMaterial(shader);
}

// Renders one scene first with path 1, forward, and then with path 2, the pre-pass, and compares
// the same two pixels. The forward picture is checked against known values first, so that two
// equally wrong pictures cannot pass.
TEST_F(ShadowsGLES30Test, ThePrePassPathShadowsAndLightsAsTheForwardPathDoes)
{
    shadow_test_support::ScopedShadowQuality quality({1, 20.0f, 1, 0, 1});
    Darev::Material* material = SetUpPrePassScene(*m_Camera, *m_Materials);
    MakeMeshObject("Plane", RenderLoopTestSupport::NewColouredQuad(ColorRGBA32(255, 255, 255, 255)), *material,
                   Vector3f(0, 0, 0), AboutX(90.0f), Vector3f(10, 10, 1));
    MakeMeshObject("Cube", shadow_test_support::NewCube(), *material, Vector3f(0, 1.5f, 0), Quaternionf::Identity(),
                   Vector3f(1, 1, 1));
    Renderer::UpdatePendingRenderers();
    GameObject& lightObject = Make("Light");
    GameObjectTestClasses::TransformOf(lightObject).SetRotation(AboutX(45.0f));
    auto* light = static_cast<Light*>(AddComponentByClassName(&lightObject, "Light"));
    light->SetType(kDirectionalLight);
    light->SetColor(ColorRGBAf{0.25f, 0.25f, 0.25f, 1.0f});
    light->SetShadowType(1);

    Pixel shadowed[2];
    Pixel lit[2];
    for (const int path : {1, 2})
    {
        m_Camera->SetRenderingPathSetting(path);
        // Makes sure the requested path is really in use. If the camera fell back to another one,
        // the comparison would be of a path with itself.
        ASSERT_EQ(m_Camera->GetRenderingPath(), path);
        m_Device->BeginFrame();
        GetRenderManager().RenderCameras();
        m_Device->EndFrame();
        // The view is now in perspective, and at the plane half of it is 5.77 units: row 22 lies
        // at z = 1.71, within the shadow from 0.5 to 2.5, and row 48 at -2.98, in the light.
        shadowed[path - 1] = ReadPixel(32, 22);
        lit[path - 1] = ReadPixel(32, 48);
    }
    EXPECT_LT(shadowed[0][0], 10);
    EXPECT_NEAR(lit[0][0], 128, 1);
    for (int c = 0; c < 3; ++c)
    {
        // The light passes through a stored exponential and back, so rounding may move it a
        // little: the two paths agree within 2 steps, not exactly.
        EXPECT_NEAR(shadowed[1][c], shadowed[0][c], 2) << "shadowed, channel " << c;
        EXPECT_NEAR(lit[1][c], lit[0][c], 2) << "lit, channel " << c;
    }
}
}

namespace shadows_gles30_tests
{
// Uses the same left pixel twice, first without a light and then with one, so its brightness can
// come only from the light. The right pixel differs just in its object's layer.
TEST_F(ShadowsGLES30Test, APrePassLightLeavesTheLayersItExcludesDarkAndNoLightLeavesAllDark)
{
    shadow_test_support::ScopedShadowQuality quality({1, 20.0f, 1, 0, 1});
    Darev::Material* material = SetUpPrePassScene(*m_Camera, *m_Materials);
    m_Camera->SetRenderingPathSetting(2);
    const ColorRGBA32 white(255, 255, 255, 255);
    MeshRenderer& left = MakeMeshObject("Layer 0", RenderLoopTestSupport::NewColouredQuad(white), *material,
                                        Vector3f(-2, 0, 0), AboutX(90.0f), Vector3f(3, 3, 1));
    MeshRenderer& right = MakeMeshObject("Layer 8", RenderLoopTestSupport::NewColouredQuad(white), *material,
                                         Vector3f(2, 0, 0), AboutX(90.0f), Vector3f(3, 3, 1));
    (void)left;
    // Has to be the layer that the light's culling mask leaves out below.
    right.GetGameObject()->SetLayer(8);
    Renderer::UpdatePendingRenderers();

    auto render = [this] {
        m_Device->BeginFrame();
        GetRenderManager().RenderCameras();
        m_Device->EndFrame();
    };
    // Without any light the light buffer holds no light.
    render();
    // With no light the buffer holds 1, and -log2(1) = 0, so the final pass draws black.
    EXPECT_LT(ReadPixel(21, 32)[0], 3);

    GameObject& lightObject = Make("Light");
    GameObjectTestClasses::TransformOf(lightObject).SetRotation(AboutX(90.0f));
    auto* light = static_cast<Light*>(AddComponentByClassName(&lightObject, "Light"));
    light->SetType(kDirectionalLight);
    light->SetColor(ColorRGBAf{0.25f, 0.25f, 0.25f, 1.0f});
    light->SetShadowType(1);
    // All bits but bit 8 are set, so the light reaches every layer except 8.
    light->SetCullingMask(~(1u << 8));
    render();
    // Left of the centre: layer 0, lit; right: layer 8, which the light excludes.
    EXPECT_NEAR(ReadPixel(21, 32)[0], 128, 2);
    // Column 43 lies 2.07 units right of the centre, on the quad centred at 2, and column 21 at
    // -1.89, on the one centred at -2.
    EXPECT_LT(ReadPixel(43, 32)[0], 3);
}
}

namespace shadows_gles30_tests
{
// The built-in lighting shader reconstructs each point from the depth buffer and the normals
// texture (the test's base pass writes the plane's world normal, up): a directional light lights
// by the angle to the normal, times the screen-space shadow; a point light around the camera,
// drawn as a screen quad, falls off with the distance to each reconstructed point.
TEST_F(ShadowsGLES30Test, TheBuiltinLightingShaderLightsReconstructedPointsByAngleShadowAndDistance)
{
    shadow_test_support::ScopedShadowQuality quality({1, 20.0f, 1, 0, 1});
    // The last argument picks the built-in lighting shader. It reads the normal the base pass
    // writes, (0.5, 1, 0.5), which is up, (0, 1, 0), packed as n * 0.5 + 0.5. The cube writes the
    // same normal on all its faces, so only pixels of the plane are compared.
    Darev::Material* material = SetUpPrePassScene(*m_Camera, *m_Materials, true);
    m_Camera->SetRenderingPathSetting(2);
    MakeMeshObject("Plane", RenderLoopTestSupport::NewColouredQuad(ColorRGBA32(255, 255, 255, 255)), *material,
                   Vector3f(0, 0, 0), AboutX(90.0f), Vector3f(10, 10, 1));
    MakeMeshObject("Cube", shadow_test_support::NewCube(), *material, Vector3f(0, 1.5f, 0), Quaternionf::Identity(),
                   Vector3f(1, 1, 1));
    Renderer::UpdatePendingRenderers();
    auto render = [this] {
        m_Device->BeginFrame();
        GetRenderManager().RenderCameras();
        m_Device->EndFrame();
    };

    GameObject& sunObject = Make("Sun");
    GameObjectTestClasses::TransformOf(sunObject).SetRotation(AboutX(45.0f));
    auto* sun = static_cast<Light*>(AddComponentByClassName(&sunObject, "Light"));
    sun->SetType(kDirectionalLight);
    sun->SetColor(ColorRGBAf{0.25f, 0.25f, 0.25f, 1.0f});
    sun->SetShadowType(1);
    render();
    // Twice the colour (the lights' convention) times cos 45 degrees where lit.
    const float lit = 0.5f * std::sqrt(0.5f) * 255.0f;
    // The lit value is 0.5 * 0.7071 * 255 = 90.2. The forward test gets 128 for the same light
    // because its base pass ignores the angle.
    const Pixel shadowed = ReadPixel(32, 22);
    const Pixel open = ReadPixel(32, 48);
    EXPECT_LT(shadowed[0], 3);
    for (int c = 0; c < 3; ++c)
        EXPECT_NEAR(open[c], lit, 3) << "channel " << c;

    // From here on the lamp must be the only light, as the values below count nothing else.
    sun->SetEnabled(false);
    GameObject& lampObject = Make("Lamp");
    const Vector3f lampPosition(0, 2, 0);
    GameObjectTestClasses::TransformOf(lampObject).SetPosition(lampPosition);
    auto* lamp = static_cast<Light*>(AddComponentByClassName(&lampObject, "Light"));
    lamp->SetType(kPointLight);
    lamp->SetColor(ColorRGBAf{0.25f, 0.25f, 0.25f, 1.0f});
    // Its range holds the whole view, near and far planes: a quad over the screen.
    const float range = 50.0f;
    lamp->SetRange(range);
    lamp->SetLightmapping(kLightmappingRealtimeOnly, false);
    render();
    struct Probe
    {
        int x, y;
    };
    // The three points differ in distance and in direction, so a point reconstructed with x and y
    // swapped or mirrored would give a wrong brightness at one of them or more.
    for (const Probe& probe : {Probe{32, 45}, Probe{48, 45}, Probe{12, 56}})
    {
        // The plane's point under the pixel's centre (the camera looks straight down from 10).
        const Vector3f point = m_Camera->ViewportToWorldPoint(
            Vector3f((probe.x + 0.5f) / kSize, 1.0f - (probe.y + 0.5f) / kSize, 10.0f));
        // The viewport's y runs upwards while the probe's counts from the top, hence the 1 minus
        // above, and the half moves to the pixel's centre. The plane is at y = 0 and the lamp at y
        // = 2, so the y of this vector is 2 for each probe.
        const Vector3f toLight = lampPosition - point;
        const float distanceSq = Dot(toLight, toLight);
        // For the first probe the point is near (0.09, 0, -2.44) and the squared distance 9.94,
        // which gives 1 / (1 + 25 * 9.94 / 2500) = 0.91.
        const float attenuation = 1.0f / (1.0f + 25.0f * distanceSq / (range * range));
        // The plane's normal is up, so the cosine of the angle is the y of the unit vector to the
        // lamp: 2 / 3.15 = 0.634 for the first probe. The expected value is then 0.5 * 0.91 *
        // 0.634 * 255, about 74.
        const float expected = 0.5f * attenuation * (toLight.y / std::sqrt(distanceSq)) * 255.0f;
        const Pixel pixel = ReadPixel(probe.x, probe.y);
        for (int c = 0; c < 3; ++c)
            EXPECT_NEAR(pixel[c], expected, 3) << "pixel (" << probe.x << ", " << probe.y << ") channel " << c;
    }
}
}
