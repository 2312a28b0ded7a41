// The legacy GUI elements on the recording device: GUI texture rectangles, the GUI layer's
// drawing order and hit test, DrawGUITexture's quad grids, and GUI text placement through an
// installed text generator.
#include <gtest/gtest.h>

#include <cstring>

#include "Runtime/camera/gui/GUILayer.h"
#include "Runtime/camera/gui/GUIText.h"
#include "Runtime/camera/gui/GUITexture.h"
#include "Runtime/core/gameobjects/AddComponent.h"
#include "Runtime/core/gameobjects/GameObject.h"
#include "Runtime/gfxdevice/DeviceCapabilities.h"
#include "Runtime/graphics/image/TextureFormat.h"
#include "Runtime/materials/Material.h"
#include "Runtime/materials/Shader.h"
#include "Runtime/textures/Texture2D.h"
#include "Tests/Runtime/camera/CameraTestFixture.h"
#include "Tests/Runtime/materials/ShaderObjectTestSupport.h"

namespace gui_element_tests
{
Shader* gGUITextureShader = nullptr;

class GUIElementTest : public CameraTest
{
protected:
    void SetUp() override
    {
        CameraTest::SetUp();
        m_SavedFixedFunction = GetDeviceCapabilities().hasFixedFunction;
        GetDeviceCapabilities().hasFixedFunction = true;
        m_Device->makesCombiners = true; // the test shader is fixed function
        m_Device->GetRecordingDynamicVBO().acceptChunks = true;
        m_Shaders.LoadErrorShader(shader_object_test_support::kFixedFunctionErrorShader);
        gGUITextureShader = m_Shaders.Make(
            "Shader \"Hidden/Internal-GUITexture\" { SubShader { Pass { Lighting Off ColorMaterial AmbientAndDiffuse } } }");
        m_SavedLookup = GetBuiltinShaderLookup();
        SetBuiltinShaderLookup([](const char* name) {
            return std::strcmp(name, "Internal-GUITexture.shader") == 0 ? gGUITextureShader : nullptr;
        });
        m_Texture = CreateObjectOfType<Texture2D>();
        m_Texture->InitTexture(64, 64, kTexFormatRGBA32, 0);
    }
    void TearDown() override
    {
        CameraTest::TearDown();
        if (Darev::Material* material = GetGUITextureMaterial())
            DestroySingleObject(material);
        ForgetGUITextureMaterial();
        SetBuiltinShaderLookup(m_SavedLookup);
        DestroySingleObject(m_Texture);
        GetDeviceCapabilities().hasFixedFunction = m_SavedFixedFunction;
    }

    GUITexture& MakeGUITexture(const char* name, const Vector3f& position, const Vector3f& scale, float red)
    {
        GameObject& holder = Make(name);
        Transform& transform = GameObjectTestClasses::TransformOf(holder);
        transform.SetLocalPosition(position);
        transform.SetLocalScale(scale);
        auto* element = static_cast<GUITexture*>(AddComponentByClassName(&holder, "GUITexture"));
        element->SetTexture(m_Texture->GetInstanceID());
        element->SetColor(ColorRGBAf{red, 0.5f, 0.5f, 0.5f});
        return *element;
    }

    std::vector<RecordingDynamicVBO::Chunk>& Chunks() { return m_Device->GetRecordingDynamicVBO().chunks; }
    static uint8_t FirstVertexRed(const RecordingDynamicVBO::Chunk& chunk) { return chunk.vertices[12]; }

    bool m_SavedFixedFunction = false;
    BuiltinShaderLookup m_SavedLookup = nullptr;
    shader_object_test_support::ShaderObjects m_Shaders;
    Texture2D* m_Texture = nullptr;
};

TEST_F(GUIElementTest, AGUITextureCoversItsScaledRectangleOfTheCamera)
{
    GUITexture& element = MakeGUITexture("hud", Vector3f(0.5f, 0.5f, 0), Vector3f(0.5f, 0.5f, 1), 0.5f);
    const Rectf rect = element.GetScreenRect(Rectf{0, 0, 1024, 768});
    EXPECT_EQ(rect.x, 256.0f);
    EXPECT_EQ(rect.x + rect.width, 768.0f);
    EXPECT_EQ(rect.y, 192.0f);
    EXPECT_EQ(rect.y + rect.height, 576.0f);
    // The right and top edges are outside.
    EXPECT_TRUE(element.HitTest(Vector2f{256, 192}, Rectf{0, 0, 1024, 768}));
    EXPECT_FALSE(element.HitTest(Vector2f{768, 300}, Rectf{0, 0, 1024, 768}));
    EXPECT_FALSE(element.HitTest(Vector2f{300, 576}, Rectf{0, 0, 1024, 768}));
}

TEST_F(GUIElementTest, TheLayerDrawsByDepthAndHitsTheTopmost)
{
    Camera& camera = MakeCamera("camera");
    auto* layer = static_cast<GUILayer*>(AddComponentByClassName(camera.GetGameObject(), "GUILayer"));
    MakeGUITexture("far", Vector3f(0.5f, 0.5f, 2), Vector3f(0.5f, 0.5f, 1), 1.0f);
    MakeGUITexture("near", Vector3f(0.5f, 0.5f, 1), Vector3f(0.5f, 0.5f, 1), 0.0f);
    GUITexture& ignored = MakeGUITexture("ignored", Vector3f(0.5f, 0.5f, 3), Vector3f(0.5f, 0.5f, 1), 0.5f);
    ignored.GetGameObject()->SetLayer(2);
    GUITexture& toggled = MakeGUITexture("toggled", Vector3f(0.5f, 0.5f, 4), Vector3f(0.5f, 0.5f, 1), 0.5f);
    toggled.SetEnabled(false); // added and removed before any render: never in the set

    layer->RenderGUILayer();
    ASSERT_EQ(Chunks().size(), 3u);
    EXPECT_EQ(FirstVertexRed(Chunks()[0]), 0) << "z 1 first";
    EXPECT_EQ(FirstVertexRed(Chunks()[1]), 255);
    EXPECT_EQ(Chunks()[0].vertexCount, 16u);
    EXPECT_EQ(Chunks()[0].indexCount, 54u);

    // Layer 2 draws but is never hit: the z 2 element is.
    GUIElement* hit = layer->HitTest(Vector2f{512, 384});
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->GetGameObject()->GetName(), std::string("far"));
    EXPECT_EQ(layer->HitTest(Vector2f{10, 10}), nullptr);
}

TEST_F(GUIElementTest, DrawGUITextureWritesAQuadOrANineSliceGrid)
{
    DrawGUITexture(Rectf{10, 10, 100, 50}, m_Texture, ColorRGBA32(255, 255, 255, 255), nullptr);
    ASSERT_EQ(Chunks().size(), 1u);
    EXPECT_EQ(Chunks()[0].vertexCount, 4u);
    EXPECT_EQ(Chunks()[0].indexCount, 6u);
    EXPECT_EQ(Chunks()[0].indices, (std::vector<uint16_t>{0, 2, 1, 1, 2, 3}));
    EXPECT_EQ(Chunks()[0].draws, 1);

    DrawGUITexture(Rectf{10, 10, 100, 50}, m_Texture, 1, 0, 0, 0, ColorRGBA32(255, 255, 255, 255), nullptr);
    EXPECT_EQ(Chunks().back().vertexCount, 16u);
    EXPECT_EQ(Chunks().back().indexCount, 54u);

    ConsoleCapture console;
    DrawGUITexture(Rectf{10, 10, 100, 50}, nullptr, ColorRGBA32(255, 255, 255, 255), nullptr);
    EXPECT_NE(console.Text().find("DrawGUITexture: texture is null"), std::string::npos);
    EXPECT_EQ(Chunks().size(), 2u);
}

// A text generator whose block has no size, so the text origin is the view translation.
struct TestGenerator
{
    static TextMeshGenerator* Instance() { return reinterpret_cast<TextMeshGenerator*>(&sInstance); }
    static int sInstance;
    static Vector2f sOrigin;
    static int sDraws;
};
int TestGenerator::sInstance = 0;
Vector2f TestGenerator::sOrigin;
int TestGenerator::sDraws = 0;

class GUITextTest : public GUIElementTest
{
protected:
    void SetUp() override
    {
        GUIElementTest::SetUp();
        m_SavedFunctions = GetTextMeshGeneratorFunctions();
        sFont = m_Texture;
        sMaterial = m_Shaders.MakeMaterial(gGUITextureShader);
        TextMeshGeneratorFunctions functions;
        functions.loadDefaultFont = [] { return static_cast<Object*>(sFont); };
        functions.getFontDefaultMaterial = [](Object*) { return sMaterial->GetInstanceID(); };
        functions.get = [](const TextGeneratorSettings&) { return TestGenerator::Instance(); };
        functions.getSize = [](TextMeshGenerator&) { return Vector2f{0, 0}; };
        functions.hasMesh = [](TextMeshGenerator&) { return true; };
        functions.getTextOffset = [](TextMeshGenerator&, const Rectf&) { return Vector2f{0, 0}; };
        functions.render = [](TextMeshGenerator&, const ChannelBindings&) {
            const float* view = GetGfxDevice().GetViewMatrix();
            TestGenerator::sOrigin = Vector2f{view[12], view[13]};
            ++TestGenerator::sDraws;
        };
        SetTextMeshGeneratorFunctions(functions);
    }
    void TearDown() override
    {
        SetTextMeshGeneratorFunctions(m_SavedFunctions);
        GUIElementTest::TearDown();
    }

    static Object* sFont;
    static Darev::Material* sMaterial;
    TextMeshGeneratorFunctions m_SavedFunctions;
};
Object* GUITextTest::sFont = nullptr;
Darev::Material* GUITextTest::sMaterial = nullptr;

TEST_F(GUITextTest, VaderCorrectTextSitsOnWholePixels)
{
    GameObject& holder = Make("text");
    GameObjectTestClasses::TransformOf(holder).SetLocalPosition(Vector3f(0.5f, 0.5f, 0));
    auto* text = static_cast<GUIText*>(AddComponentByClassName(&holder, "GUIText"));
    text->SetText("Score");
    struct Case
    {
        float offsetX;
        Vector2f origin;
    };
    for (const Case& c : {Case{0.3f, Vector2f{512, 384}}, Case{0.6f, Vector2f{513, 384}}})
    {
        text->SetVaderOffset(Vector2f{c.offsetX, 0});
        text->RenderGUIElement(Rectf{0, 0, 1024, 768});
        EXPECT_EQ(TestGenerator::sOrigin.x, c.origin.x) << c.offsetX;
        EXPECT_EQ(TestGenerator::sOrigin.y, c.origin.y) << c.offsetX;
    }
    text->SetText("");
    const int draws = TestGenerator::sDraws;
    text->RenderGUIElement(Rectf{0, 0, 1024, 768});
    EXPECT_EQ(TestGenerator::sDraws, draws) << "an empty text draws nothing";
    EXPECT_EQ(text->GetScreenRect(Rectf{0, 0, 1024, 768}).width, 0.0f);
}

TEST_F(GUIElementTest, WithoutFontsATextDrawsNothingAndSaysWhy)
{
    const TextMeshGeneratorFunctions saved = GetTextMeshGeneratorFunctions();
    SetTextMeshGeneratorFunctions(TextMeshGeneratorFunctions());
    GameObject& holder = Make("text");
    auto* text = static_cast<GUIText*>(AddComponentByClassName(&holder, "GUIText"));
    text->SetText("Score");
    ConsoleCapture console;
    text->RenderGUIElement(Rectf{0, 0, 1024, 768});
    EXPECT_NE(console.Text().find("Couldn't load default font!"), std::string::npos);
    EXPECT_TRUE(Chunks().empty());
    SetTextMeshGeneratorFunctions(saved);
}
}
