// The legacy GUI elements on the recording device: GUI texture rectangles, the GUI layer's
// drawing order and hit test, DrawGUITexture's quad grids, and GUI text placement through the
// text module's generators.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <utility>

#include "Runtime/camera/gui/GUILayer.h"
#include "Runtime/camera/gui/GUIText.h"
#include "Runtime/camera/gui/GUITexture.h"
#include "Runtime/core/gameobjects/AddComponent.h"
#include "Runtime/core/gameobjects/GameObject.h"
#include "Runtime/gfxdevice/DeviceCapabilities.h"
#include "Runtime/graphics/image/TextureFormat.h"
#include "Runtime/materials/Material.h"
#include "Runtime/materials/Shader.h"
#include "Runtime/text/Font.h"
#include "Runtime/text/TextMeshGenerator.h"
#include "Runtime/textures/Texture2D.h"
#include "Tests/Runtime/camera/CameraTestFixture.h"
#include "Tests/Support/ShaderObjectTestSupport.h"

namespace gui_element_tests
{
// Draws GUI textures and texts through the real components and checks the recorded chunks: their
// order, vertex and index counts and colours, next to screen rectangles and hit results. The
// fixtures install a lookup for the built-in shader; its lambda captures nothing, so it reaches
// the shader through this variable, which must be set before anything draws. What a fixture
// replaces globally it saves in SetUp and puts back in TearDown. The text fixture builds on the
// texture one, while the one for a shader without programs sets up its own.
Shader* gGUITextureShader = nullptr;

// Gives each test a fixed function shader under the built-in name, a 64 x 64 texture and a dynamic
// buffer that accepts chunks.
class GUIElementTest : public CameraTest
{
protected:
    void SetUp() override
    {
        CameraTest::SetUp();
        // The capabilities are global and outlive the test, so the old value is kept for TearDown.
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
        // The base is torn down first, while the material, the lookup and the texture are still in
        // place.
        CameraTest::TearDown();
        if (Darev::Material* material = GetGUITextureMaterial())
            DestroySingleObject(material);
        // Forgetting follows the destruction, so that the next test does not find a pointer to a
        // dead material made with this test's shader.
        ForgetGUITextureMaterial();
        SetBuiltinShaderLookup(m_SavedLookup);
        DestroySingleObject(m_Texture);
        GetDeviceCapabilities().hasFixedFunction = m_SavedFixedFunction;
    }

    // The z of the position is the element's depth, and red serves as its mark: the tests read it
    // back from the vertices to tell which element drew which chunk.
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
    // A vertex takes 24 bytes: three position floats in bytes 0 to 11, the colour from byte 12,
    // then two uv floats. Byte 12 is thus the red of the chunk's first vertex.
    static uint8_t FirstVertexRed(const RecordingDynamicVBO::Chunk& chunk) { return chunk.vertices[12]; }

    bool m_SavedFixedFunction = false;
    BuiltinShaderLookup m_SavedLookup = nullptr;
    shader_object_test_support::ShaderObjects m_Shaders;
    Texture2D* m_Texture = nullptr;
};

// The position is the rectangle's centre and the scale its size, both as fractions of the camera's
// rectangle. Across: centre 0.5 x 1024 = 512, half width 0.25 x 1024 = 256, so 256 to 768. Up: 384
// with half height 192, so 192 to 576.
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
    // Each of these points lies within the rectangle on the other axis, so one edge alone decides
    // the miss.
    EXPECT_FALSE(element.HitTest(Vector2f{768, 300}, Rectf{0, 0, 1024, 768}));
    EXPECT_FALSE(element.HitTest(Vector2f{300, 576}, Rectf{0, 0, 1024, 768}));
}

// Lower z draws first, so higher z ends up on top, and the hit test looks from the top down. The
// elements share one rectangle, which leaves depth, layer and the enabled state to decide.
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
    // The near, far and ignored elements; the disabled one adds no chunk.
    ASSERT_EQ(Chunks().size(), 3u);
    EXPECT_EQ(FirstVertexRed(Chunks()[0]), 0) << "z 1 first";
    EXPECT_EQ(FirstVertexRed(Chunks()[1]), 255);
    // A grid of 4 x 4 vertices has 3 x 3 cells, and two triangles a cell make 9 x 6 = 54 indices.
    EXPECT_EQ(Chunks()[0].vertexCount, 16u);
    EXPECT_EQ(Chunks()[0].indexCount, 54u);

    // Layer 2 draws but is never hit: the z 2 element is.
    GUIElement* hit = layer->HitTest(Vector2f{512, 384});
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->GetGameObject()->GetName(), std::string("far"));
    // The point lies left of x 256 and below y 192, outside every element.
    EXPECT_EQ(layer->HitTest(Vector2f{10, 10}), nullptr);
}

// A depth that is no number (a script's) counts as below every other, so the order stays a
// strict one: such an element draws first and is hit only where nothing else is.
TEST_F(GUIElementTest, AnElementWhoseDepthIsNoNumberIsBelowTheOthers)
{
    Camera& camera = MakeCamera("camera");
    auto* layer = static_cast<GUILayer*>(AddComponentByClassName(camera.GetGameObject(), "GUILayer"));
    // Every comparison with NaN is false, so a plain less-than would call it equal to both 1 and
    // 2, which are not equal to each other. Sorting needs a consistent order, hence the rule that
    // puts it below them.
    MakeGUITexture("no depth", Vector3f(0.5f, 0.5f, NAN), Vector3f(0.5f, 0.5f, 1), 0.5f);
    MakeGUITexture("far", Vector3f(0.5f, 0.5f, 2), Vector3f(0.5f, 0.5f, 1), 1.0f);
    MakeGUITexture("near", Vector3f(0.5f, 0.5f, 1), Vector3f(0.5f, 0.5f, 1), 0.0f);

    layer->RenderGUILayer();
    ASSERT_EQ(Chunks().size(), 3u);
    // Red 0.5 becomes 0.5 x 255 = 127.5, stored as 128, which sets this element apart from the 0
    // and 255 of the others.
    EXPECT_EQ(FirstVertexRed(Chunks()[0]), 128) << "no depth first";
    EXPECT_EQ(FirstVertexRed(Chunks()[1]), 0);
    EXPECT_EQ(FirstVertexRed(Chunks()[2]), 255);
    GUIElement* hit = layer->HitTest(Vector2f{512, 384});
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->GetGameObject()->GetName(), std::string("far"));
}

// Covers both overloads: without border widths the texture is a single quad, with them a
// nine-slice grid.
TEST_F(GUIElementTest, DrawGUITextureWritesAQuadOrANineSliceGrid)
{
    DrawGUITexture(Rectf{10, 10, 100, 50}, m_Texture, ColorRGBA32(255, 255, 255, 255), nullptr);
    ASSERT_EQ(Chunks().size(), 1u);
    EXPECT_EQ(Chunks()[0].vertexCount, 4u);
    EXPECT_EQ(Chunks()[0].indexCount, 6u);
    // Two triangles, 0-2-1 and 1-2-3, which share the edge between vertices 1 and 2.
    EXPECT_EQ(Chunks()[0].indices, (std::vector<uint16_t>{0, 2, 1, 1, 2, 3}));
    EXPECT_EQ(Chunks()[0].draws, 1);

    // One border width other than zero is enough to switch from the quad to the grid.
    DrawGUITexture(Rectf{10, 10, 100, 50}, m_Texture, 1, 0, 0, 0, ColorRGBA32(255, 255, 255, 255), nullptr);
    EXPECT_EQ(Chunks().back().vertexCount, 16u);
    EXPECT_EQ(Chunks().back().indexCount, 54u);

    ConsoleCapture console;
    DrawGUITexture(Rectf{10, 10, 100, 50}, nullptr, ColorRGBA32(255, 255, 255, 255), nullptr);
    EXPECT_NE(console.Text().find("DrawGUITexture: texture is null"), std::string::npos);
    // Still the two chunks from the calls above: a null texture is reported and draws nothing.
    EXPECT_EQ(Chunks().size(), 2u);
}

// GUI texts in a font made in code: no glyphs, so every character is a quad of no size, but
// each has its indices, so the text draws one chunk.
// A damaged default-resources file can leave the GUI texture shader without programs, not even
// the error shader's: the texture takes no property sheet and the layer draws nothing for it.
class GUITextureWithoutProgramsTest : public CameraTest
{
protected:
    void SetUp() override
    {
        CameraTest::SetUp();
        // Created as a bare object with no source parsed into it, which is how it comes to have no
        // programs.
        gGUITextureShader = CreateObjectOfType<Shader>();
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
        // This shader was not made through a ShaderObjects helper, so the fixture destroys it
        // itself, after the lookup that could return it is replaced. Clearing the pointer keeps a
        // later test from reaching the dead shader.
        DestroySingleObject(gGUITextureShader);
        gGUITextureShader = nullptr;
        DestroySingleObject(m_Texture);
    }

    BuiltinShaderLookup m_SavedLookup = nullptr;
    Texture2D* m_Texture = nullptr;
};

TEST_F(GUITextureWithoutProgramsTest, TheTextureTakesNoSheetAndDrawsNothing)
{
    // The rest of the test is about a shader that yields no property sheet, so it stops here if
    // this one does.
    ASSERT_EQ(gGUITextureShader->MakeProperties(), nullptr);
    Camera& camera = MakeCamera("camera");
    auto* layer = static_cast<GUILayer*>(AddComponentByClassName(camera.GetGameObject(), "GUILayer"));
    GameObject& holder = Make("bare");
    auto* element = static_cast<GUITexture*>(AddComponentByClassName(&holder, "GUITexture"));
    element->SetTexture(m_Texture->GetInstanceID());
    element->SetColor(ColorRGBAf{0.5f, 0.5f, 0.5f, 0.5f});
    layer->RenderGUILayer();
    EXPECT_TRUE(m_Device->GetRecordingDynamicVBO().chunks.empty());
}

class GUITextTest : public GUIElementTest
{
protected:
    void SetUp() override
    {
        GUIElementTest::SetUp();
        m_Font = CreateObjectOfType<Font>();
        // Uses the shader that the base SetUp stored, so the base has to run first.
        m_Material = m_Shaders.MakeMaterial(gGUITextureShader);
        m_SavedFontLookup = GetBuiltinFontLookup();
    }
    void TearDown() override
    {
        // The generators are dropped before the font they were made with is destroyed; the base
        // goes last, in the reverse order of SetUp.
        TextMeshGenerator::Flush();
        SetBuiltinFontLookup(m_SavedFontLookup);
        DestroySingleObject(m_Font);
        GUIElementTest::TearDown();
    }

    // Places the text at the middle of the viewport, which is (512, 384) in the 1024 x 768
    // rectangle the tests use.
    GUIText& MakeText(const char* text)
    {
        GameObject& holder = Make("text");
        GameObjectTestClasses::TransformOf(holder).SetLocalPosition(Vector3f(0.5f, 0.5f, 0));
        auto* element = static_cast<GUIText*>(AddComponentByClassName(&holder, "GUIText"));
        element->SetText(text);
        element->SetFont(m_Font->GetInstanceID());
        element->SetMaterial(m_Material->GetInstanceID());
        return *element;
    }

    Font* m_Font = nullptr;
    Darev::Material* m_Material = nullptr;
    BuiltinFontLookup m_SavedFontLookup = nullptr;
};

TEST_F(GUITextTest, VaderCorrectTextSitsOnWholePixelsAndDrawsItsQuads)
{
    GUIText& text = MakeText("Score");
    // The anchor is at 512, so the offsets give 512.3 and 512.6. The expected 512 and 513 show
    // that the place is rounded to the nearest pixel, not cut off.
    for (const auto& [offsetX, x] : {std::pair{0.3f, 512.0f}, std::pair{0.6f, 513.0f}})
    {
        text.SetVaderOffset(Vector2f{offsetX, 0});
        EXPECT_EQ(text.GetScreenRect(Rectf{0, 0, 1024, 768}).x, x) << offsetX;
    }
    text.RenderGUIElement(Rectf{0, 0, 1024, 768});
    ASSERT_EQ(Chunks().size(), 1u);
    // Five quads and the closing line's, 24 bytes each; indices only for the five characters.
    EXPECT_EQ(Chunks()[0].vertexCount, 24u);
    // Two triangles a character: 5 x 6 = 30. With the closing line's quad counted as well it would
    // be 36.
    EXPECT_EQ(Chunks()[0].indexCount, 30u);
    EXPECT_EQ(Chunks()[0].vertices.size(), 24u * 24u);

    text.SetText("");
    text.RenderGUIElement(Rectf{0, 0, 1024, 768});
    // The one chunk is still that of "Score".
    EXPECT_EQ(Chunks().size(), 1u) << "an empty text draws nothing";
    EXPECT_EQ(text.GetScreenRect(Rectf{0, 0, 1024, 768}).width, 0.0f);
}

TEST_F(GUITextTest, WithoutFontsATextDrawsNothingAndSaysWhy)
{
    // Closes both ways to a font: the built-in lookup goes here and the text's own font below.
    // MakeText assigns m_Font, so SetFont(0) has to come after it. TearDown puts the lookup back.
    SetBuiltinFontLookup(nullptr);
    GUIText& text = MakeText("Score");
    text.SetFont(0);
    ConsoleCapture console;
    text.RenderGUIElement(Rectf{0, 0, 1024, 768});
    EXPECT_NE(console.Text().find("Couldn't load default font!"), std::string::npos);
    EXPECT_TRUE(Chunks().empty());
}
}
