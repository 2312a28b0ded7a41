// The legacy GUI elements and Graphics.DrawTexture as script code uses them over the running
// engine: a script-made GUI texture drawn by its camera's GUI layer through the built-in GUI
// texture shader on the OpenGL ES 2.0 device, its hit tests against the camera or the window,
// textures drawn at once into screen rectangles, and a GUI text's material and text.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "Runtime/camera/RenderManager.h"
#include "Runtime/camera/gui/GUIText.h"
#include "Runtime/camera/gui/GUITexture.h"
#include "Runtime/core/math/Matrix4x4.h"
#include "Runtime/gfxdevice/GpuProgram.h"
#include "Runtime/gfxdevice/opengles/GlslGpuProgramGLES.h"
#include "Runtime/materials/Material.h"
#include "Runtime/text/Font.h"
#include "Runtime/text/TextMeshGenerator.h"
#include "Runtime/scripting/bindings/BindingSupport.h"
#include "Runtime/textures/Texture2D.h"
#include "ScriptEngine/EngineAssembly.h"
#include "Tests/Support/ShaderObjectTestSupport.h"
#include "Tests/ScriptEngine/ScriptEngineTestEnvironment.h"
#include "Tests/Support/ConsoleCapture.h"
#include "Tests/Support/GLES20TestDevice.h"
#include "Tests/Support/RecordingGfxDevice.h"
#include "Tests/Support/TestPaths.h"

namespace ScriptEngineTests
{
namespace
{
namespace SE = RevazErevav;
using Pixel = std::array<uint8_t, 4>;
constexpr int kSide = 64;

std::string DemoShaderText(const char* name)
{
    std::ifstream file(ProjectSourceDirectory() / "Assets" / "Demos" / "EngineTour" / name, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

// Draws constant blue, whatever the texture: shows that a given material replaces the GUI one.
const char* const kBlueShader = R"(Shader "Test/Blue" {
SubShader { Pass {
 Program "vp" { SubProgram "gles " { "!!GLES
#ifdef VERTEX
attribute vec4 _glesVertex;
uniform highp mat4 glstate_matrix_mvp;
void main () { gl_Position = glstate_matrix_mvp * _glesVertex; }
#endif
#ifdef FRAGMENT
void main () { gl_FragData[0] = vec4 (0.0, 0.0, 1.0, 1.0); }
#endif
" } }
 Program "fp" { SubProgram "gles " { "!!GLES" } }
} }
Fallback Off
})";

bool Near(const Pixel& actual, const Pixel& expected)
{
    for (size_t i = 0; i < actual.size(); ++i)
        if (std::abs(int(actual[i]) - int(expected[i])) > 1)
            return false;
    return true;
}

// A pixel expected at (x, y), y counted from the top.
struct PixelProbe
{
    int x;
    int y;
    Pixel expected;
};

std::string Show(const Pixel& pixel)
{
    return "(" + std::to_string(pixel[0]) + ", " + std::to_string(pixel[1]) + ", " + std::to_string(pixel[2]) + ", " +
           std::to_string(pixel[3]) + ")";
}

void ExpectRect(const SE::Rect& rect, float x, float y, float width, float height)
{
    EXPECT_EQ(rect.get_x(), x);
    EXPECT_EQ(rect.get_y(), y);
    EXPECT_EQ(rect.get_width(), width);
    EXPECT_EQ(rect.get_height(), height);
}

class GUIScriptTest : public testing::Test
{
protected:
    ~GUIScriptTest() override { DestroyMade(); }

    // Objects go before the device and shaders they were made with; the element set forgets
    // the destroyed elements at once instead of at the next GUI layer render.
    void DestroyMade()
    {
        for (SE::Object* object : m_Made)
            if (SE::Object::op_Implicit(object))
                SE::Object::DestroyImmediate(object, true);
        m_Made.clear();
        if (GUIElementSet* set = GetGUIElementSet())
            set->ApplyPending();
    }

    template <class T>
    T* Keep(T* object)
    {
        m_Made.push_back(object);
        return object;
    }

    SE::GameObject* Holder(const char* name) { return Keep(ScriptNew<SE::GameObject>(Text(name))); }

    // A texture of one row of texels, point-sampled.
    SE::Texture2D* RowTexture(std::initializer_list<SE::Color> texels)
    {
        SE::Texture2D* texture = Keep(ScriptNew<SE::Texture2D>(static_cast<int32_t>(texels.size()), 1));
        texture->set_filterMode(SE::FilterMode::Point);
        auto* colors = ScriptNewArray<SE::Color>(static_cast<int32_t>(texels.size()));
        int32_t i = 0;
        for (const SE::Color& texel : texels)
            (*colors)[i++] = texel;
        texture->SetPixels(colors);
        texture->Apply();
        return texture;
    }

    std::vector<SE::Object*> m_Made;
};

// The OpenGL ES 2.0 device with the demo's built-in GUI texture shader answering for
// "Internal-GUITexture.shader".
class GUIScriptGLTest : public GUIScriptTest
{
protected:
    void SetUp() override
    {
        std::string error;
        ASSERT_TRUE(m_GLES.Create(kSide, kSide, error)) << error;
        // The built-in shaders are GLSL programs, which the device's program factory makes.
        RegisterGpuProgramFactory(kGpuProgramGLSL, CreateGlslGpuProgramGLES);
        m_Shaders.emplace();
        std::string console;
        s_GUITextureShader = m_Shaders->Make(DemoShaderText("Internal-GUITexture.shader"), &console);
        ASSERT_EQ(console, "");
        m_Shaders->Make(kBlueShader, &console);
        ASSERT_EQ(console, "");
        s_ShaderObjectsLookup = GetBuiltinShaderLookup();
        SetBuiltinShaderLookup([](const char* name) {
            return std::strcmp(name, "Internal-GUITexture.shader") == 0 ? s_GUITextureShader
                                                                         : s_ShaderObjectsLookup(name);
        });
        m_SavedWindow = GetRenderManager().GetWindowRect();
        GetRenderManager().SetWindowRect(Rectf{0.0f, 0.0f, kSide, kSide});
    }
    void TearDown() override
    {
        DestroyMade();
        if (Darev::Material* material = GetGUITextureMaterial())
            DestroySingleObject(material);
        ForgetGUITextureMaterial();
        SetBuiltinShaderLookup(s_ShaderObjectsLookup);
        m_Shaders.reset();
        RegisterGpuProgramFactory(kGpuProgramGLSL, nullptr);
        GetRenderManager().SetWindowRect(m_SavedWindow);
    }

    Pixel ReadPixel(int x, int yFromTop)
    {
        Pixel pixel{};
        EXPECT_TRUE(m_GLES.Device()->CaptureScreenshot(x, kSide - 1 - yFromTop, 1, 1, pixel.data()));
        return pixel;
    }

    void ExpectPixels(std::initializer_list<PixelProbe> probes)
    {
        for (const PixelProbe& probe : probes)
        {
            const Pixel actual = ReadPixel(probe.x, probe.y);
            EXPECT_TRUE(Near(actual, probe.expected)) << probe.x << ", " << probe.y << ": " << Show(actual);
        }
    }

    void RenderFrame()
    {
        m_GLES.Device()->BeginFrame();
        GetRenderManager().RenderCameras();
        m_GLES.Device()->EndFrame();
    }

    // What Graphics.DrawTexture expects loaded: pixels, y down, over the whole target.
    void LoadPixelMatrix()
    {
        GfxDevice& device = GetGfxDevice();
        device.SetViewport(0, 0, kSide, kSide);
        Matrix4x4f projection;
        projection.SetOrtho(0.0f, kSide, kSide, 0.0f, -1.0f, 100.0f);
        const Matrix4x4f identity = kIdentityMatrix4x4f;
        device.SetProjectionMatrix(projection.m_Data);
        device.SetViewMatrix(identity.m_Data);
        device.SetWorldMatrix(identity.m_Data);
        const float black[4] = {0, 0, 0, 1};
        device.Clear(7, black, 1.0f, 0);
    }

    static inline Shader* s_GUITextureShader = nullptr;
    static inline BuiltinShaderLookup s_ShaderObjectsLookup = nullptr;
    GLES20TestDevice m_GLES;
    std::optional<shader_object_test_support::ShaderObjects> m_Shaders;
    Rectf m_SavedWindow;
};

TEST_F(GUIScriptGLTest, AScriptMadeGUITextureDrawsOverItsCameraAndAnswersHitTests)
{
    SE::GameObject* eye = Holder("Eye");
    SE::Camera* camera = eye->AddComponent<SE::Camera>();
    camera->set_clearFlags(SE::CameraClearFlags::SolidColor);
    camera->set_backgroundColor(SE::Color(0, 0, 1, 1));
    SE::GUILayer* layer = eye->AddComponent<SE::GUILayer>();

    SE::GameObject* hud = Holder("Hud");
    hud->get_transform()->set_position(SE::Vector3(0.5f, 0.5f, 0));
    hud->get_transform()->set_localScale(SE::Vector3(0.5f, 0.5f, 1));
    SE::GUITexture* element = hud->AddComponent<SE::GUITexture>();
    element->set_texture(RowTexture({SE::Color(1, 0, 0, 1)}));
    const SE::Color colour = element->get_color();
    EXPECT_EQ(colour.r, 0.5f);
    EXPECT_EQ(colour.a, 0.5f);
    ExpectRect(element->get_vaderInset(), 0, 0, 0, 0);

    // The default colour shows the texture as it is over x and y 16..48; the right and top
    // edges are outside.
    RenderFrame();
    ExpectPixels({{32, 32, {255, 0, 0, 255}}, {16, 16, {255, 0, 0, 255}}, {47, 47, {255, 0, 0, 255}},
                  {48, 32, {0, 0, 255, 255}}, {32, 15, {0, 0, 255, 255}}, {2, 2, {0, 0, 255, 255}}});

    // The colour reaches the element's own property sheet: red 0.25 × 2 is half the texture.
    element->set_color(SE::Color(0.25f, 0.5f, 0.5f, 0.5f));
    RenderFrame();
    EXPECT_TRUE(Near(ReadPixel(32, 32), Pixel{128, 0, 0, 255})) << Show(ReadPixel(32, 32));

    // The layer has taken the element into its set while drawing.
    EXPECT_EQ(layer->HitTest(SE::Vector3(32, 32, 0)), element);
    EXPECT_EQ(layer->HitTest(SE::Vector3(4, 4, 0)), nullptr);
    EXPECT_TRUE(element->HitTest(SE::Vector3(16, 16, 0)));
    EXPECT_FALSE(element->HitTest(SE::Vector3(48, 32, 0)));

    // The camera's rectangle when one is given, the window without one.
    camera->set_rect(SE::Rect(0, 0, 0.5f, 1));
    ExpectRect(element->GetScreenRect(camera), 8, 16, 16, 32);
    ExpectRect(element->GetScreenRect(), 16, 16, 32, 32);
    EXPECT_FALSE(element->HitTest(SE::Vector3(30, 32, 0), camera));
    EXPECT_TRUE(element->HitTest(SE::Vector3(30, 32, 0)));

    // No texture: nothing drawn.
    element->set_texture(nullptr);
    camera->set_rect(SE::Rect(0, 0, 1, 1));
    RenderFrame();
    EXPECT_TRUE(Near(ReadPixel(32, 32), Pixel{0, 0, 255, 255})) << Show(ReadPixel(32, 32));
}

TEST_F(GUIScriptGLTest, DrawTexturePutsTheSourceRectangleIntoTheScreenRectangle)
{
    SE::Texture2D* texture = RowTexture({SE::Color(1, 0, 0, 1), SE::Color(0, 1, 0, 1)});
    LoadPixelMatrix();
    SE::InternalDrawTextureArguments arguments{};
    arguments.screenRect = SE::Rect(0, 0, 32, 16);
    arguments.texture = texture;
    arguments.sourceRect = SE::Rect(0, 0, 1, 1);
    arguments.color = SE::Color32(128, 128, 128, 128);
    SE::Graphics::DrawTexture(arguments);

    // The right half of the texture only, lower down.
    arguments.screenRect = SE::Rect(0, 32, 32, 16);
    arguments.sourceRect = SE::Rect(0.5f, 0, 0.5f, 1);
    SE::Graphics::DrawTexture(arguments);

    // A material of its own instead of the GUI texture material.
    SE::Material* blue = Keep(ScriptNew<SE::Material>(SE::Shader::Find(Text("Test/Blue"))));
    arguments.screenRect = SE::Rect(48, 48, 16, 16);
    arguments.mat = blue;
    SE::Graphics::DrawTexture(arguments);

    ExpectPixels({{8, 8, {255, 0, 0, 255}}, {24, 8, {0, 255, 0, 255}}, {40, 8, {0, 0, 0, 255}},
                  {8, 20, {0, 0, 0, 255}}, {8, 40, {0, 255, 0, 255}}, {24, 40, {0, 255, 0, 255}},
                  {56, 56, {0, 0, 255, 255}}});

    // A missing or destroyed texture is refused with the message and draws nothing.
    SE::Texture2D* gone = Keep(ScriptNew<SE::Texture2D>(2, 2));
    SE::Object::DestroyImmediate(gone, true);
    arguments.mat = nullptr;
    arguments.screenRect = SE::Rect(32, 16, 32, 16);
    for (SE::Texture* missing : {static_cast<SE::Texture*>(nullptr), static_cast<SE::Texture*>(gone)})
    {
        ConsoleCapture console;
        arguments.texture = missing;
        SE::Graphics::DrawTexture(arguments);
        EXPECT_NE(console.Text().find("DrawGUITexture: texture is null"), std::string::npos);
    }
    EXPECT_TRUE(Near(ReadPixel(48, 24), Pixel{0, 0, 0, 255})) << Show(ReadPixel(48, 24));
}

class GUITextScriptTest : public GUIScriptTest
{
protected:
    void SetUp() override
    {
        m_SavedFontLookup = GetBuiltinFontLookup();
        SetBuiltinFontLookup([](const char*) { return s_BuiltinFont; });
        m_SavedMaterialLookup = Darev::GetBuiltinMaterialLookup();
        Darev::SetBuiltinMaterialLookup([](const char* name) {
            return std::strcmp(name, "Font.mat") == 0 ? s_BuiltinFontMaterial : nullptr;
        });
        m_Shader = m_Shaders.Make("Shader \"Test/Text\" { SubShader { Pass { } } }");
    }
    void TearDown() override
    {
        DestroyMade();
        s_BuiltinFontMaterial = nullptr;
        Darev::SetBuiltinMaterialLookup(m_SavedMaterialLookup);
        TextMeshGenerator::Flush();
        SetBuiltinFontLookup(m_SavedFontLookup);
        if (s_BuiltinFont != nullptr)
            DestroySingleObject(s_BuiltinFont);
        s_BuiltinFont = nullptr;
    }

    SE::GUIText* MakeText(const char* name) { return Holder(name)->AddComponent<SE::GUIText>(); }

    // The material as script code gets it, kept for destruction.
    SE::Material* MaterialOf(SE::GUIText* text)
    {
        SE::Material* material = text->get_material();
        if (material != nullptr)
            Keep(material);
        return material;
    }

    static inline Darev::Material* s_BuiltinFontMaterial = nullptr;
    static inline Font* s_BuiltinFont = nullptr;
    ScopedRecordingGfxDevice m_Device;
    shader_object_test_support::ShaderObjects m_Shaders;
    Shader* m_Shader = nullptr;
    BuiltinFontLookup m_SavedFontLookup = nullptr;
    Darev::BuiltinMaterialLookup m_SavedMaterialLookup = nullptr;
};

TEST_F(GUITextScriptTest, TheTextIsStoredAndWithoutFontsTheMaterialIsNullAndSaysWhy)
{
    SE::GUIText* text = MakeText("Score");
    text->set_text(Text("Score 10"));
    EXPECT_EQ(ScriptingObjectToObjectOrThrow<GUIText>(text).GetText(), "Score 10");

    ConsoleCapture console;
    EXPECT_EQ(text->get_material(), nullptr);
    EXPECT_NE(console.Text().find("Couldn't load default font!"), std::string::npos);
    EXPECT_NE(console.Text().find("GUIText.material is null: the built-in font material \"Font.mat\" could not be "
                                  "loaded"),
              std::string::npos);
    // Without a font there is no rectangle to hit.
    ExpectRect(text->GetScreenRect(), 0, 0, 0, 0);
    EXPECT_FALSE(text->HitTest(SE::Vector3(0, 0, 0)));
}

TEST_F(GUITextScriptTest, TheMaterialIsTheElementsOwnCopyOfTheBuiltInOne)
{
    Darev::Material* builtin = m_Shaders.MakeMaterial(m_Shader);
    builtin->SetName("Font");
    s_BuiltinFontMaterial = builtin;

    // Without fonts, the built-in "Font.mat"; read again, the same copy.
    {
        ConsoleCapture fontNotes;
        SE::GUIText* text = MakeText("Fallback");
        SE::Material* own = MaterialOf(text);
        ASSERT_NE(own, nullptr);
        EXPECT_EQ(UTF8(own->get_name()), "Font (Instance)");
        EXPECT_EQ(MaterialOf(text), own);
        EXPECT_EQ(ScriptingObjectToObjectOrThrow<GUIText>(text).GetStoredMaterial(),
                  ScriptingObjectToObjectOrThrow<Darev::Material>(own).GetInstanceID());
    }

    // A built-in font without a material of its own says so, and the text keeps the copy of
    // the built-in "Font.mat".
    s_BuiltinFont = CreateObjectOfType<Font>();
    ConsoleCapture console;
    SE::GUIText* text = MakeText("Fonted");
    SE::Material* own = MaterialOf(text);
    ASSERT_NE(own, nullptr);
    EXPECT_NE(console.Text().find("Couldn't load default font material!"), std::string::npos);
    EXPECT_EQ(UTF8(own->get_name()), "Font (Instance)");
    EXPECT_EQ(MaterialOf(text), own);
}
}
}
