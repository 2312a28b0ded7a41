// Sprites and sprite renderers as script code reads and drives them over the running engine:
// every rectangle, vector and texture a sprite hands out, the rectangles a tightly packed sprite
// refuses, null and destroyed sprites, and a renderer's sprite and tint set from script.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "Runtime/camera/renderers/SpriteRenderer.h"
#include "Runtime/core/objects/ObjectMap.h"
#include "Runtime/scripting/ScriptingWrapper.h"
#include "Runtime/scripting/bindings/BindingSupport.h"
#include "Runtime/textures/Sprite.h"
#include "Runtime/textures/Texture2D.h"
#include "ScriptEngine/EngineAssembly.h"
#include "Tests/ScriptEngine/ScriptEngineTestEnvironment.h"
#include "Tests/Support/ConsoleCapture.h"
#include "Tests/Support/RecordingGfxDevice.h"

namespace ScriptEngineTests
{
namespace
{
namespace SE = RevazErevav;

// Each component is checked on its own, so a failure names the one that differs. EXPECT_FLOAT_EQ
// accepts results within four units in the last place, which leaves room for rounding where the
// engine divides by the texture size.
void ExpectVector(const SE::Vector4& actual, float x, float y, float z, float w)
{
    EXPECT_FLOAT_EQ(actual.x, x);
    EXPECT_FLOAT_EQ(actual.y, y);
    EXPECT_FLOAT_EQ(actual.z, z);
    EXPECT_FLOAT_EQ(actual.w, w);
}

// Gathers the channels in r, g, b, a order so that one EXPECT_EQ compares the whole colour and
// prints all four values on a mismatch. The comparison is exact.
std::vector<float> Components(const SE::Color& color)
{
    return {color.r, color.g, color.b, color.a};
}

class SpriteScriptTest : public testing::Test
{
protected:
    // Catches what a test has not destroyed itself, for instance after a fatal assertion. After an
    // explicit DestroyMade the lists are empty and this call does nothing.
    ~SpriteScriptTest() override { DestroyMade(); }

    // Objects go before the device they were made with.
    void DestroyMade()
    {
        for (SE::Object* object : m_ScriptMade)
            SE::Object::DestroyImmediate(object, true);
        for (::Object* object : m_EngineMade)
            DestroySingleObject(object);
        // Emptying the lists is what makes a second call harmless; otherwise the destructor would
        // destroy the same objects again.
        m_ScriptMade.clear();
        m_EngineMade.clear();
    }

    // A 100 x 50 sprite at (10, 20) of a 128 x 64 texture, rectangle-packed into (16, 8, 90, 44)
    // with 6 and 2 pixels trimmed at its left and bottom.
    ::Sprite& MakeSprite(uint32_t settings = kSpritePacked | kSpritePackingRectangle)
    {
        ::Sprite* sprite = CreateObjectOfType<::Sprite>();
        // The fixture owns the sprite from here on, so the returned reference is valid only until
        // DestroyMade. A test must not destroy this sprite itself.
        m_EngineMade.push_back(sprite);
        sprite->SetRect(Rectf{10.0f, 20.0f, 100.0f, 50.0f});
        // The order is left, bottom, right, top. Four different values make a swapped side visible
        // in the border, the inner coordinates and the minimum size.
        sprite->SetBorder(Vector4f(4.0f, 3.0f, 2.0f, 1.0f));
        sprite->SetPixelsToUnits(32.0f);
        SpriteRenderData& data = sprite->GetRenderData();
        data.textureRect = Rectf{16.0f, 8.0f, 90.0f, 44.0f};
        data.textureRectOffset = Vector2f{6.0f, 2.0f};
        data.settingsRaw = settings;
        return *sprite;
    }

    // The cast is unchecked; it relies on the wrapper of an engine sprite being a script sprite.
    static SE::Sprite* ScriptSprite(::Sprite& sprite) { return static_cast<SE::Sprite*>(GetScriptingWrapper(&sprite)); }

    // Hands the object back with its own type, so a creation can be wrapped in place. T has to
    // convert to SE::Object*, the type the list holds.
    template <class T>
    T* Keep(T* object)
    {
        m_ScriptMade.push_back(object);
        return object;
    }

    std::vector<SE::Object*> m_ScriptMade;
    std::vector<::Object*> m_EngineMade;
};

TEST_F(SpriteScriptTest, ScriptsReadTheSpritesRectanglesTextureAndSlicingValues)
{
    // The device is local to the test body and is gone before the fixture's destructor runs, which
    // is why the test ends with its own DestroyMade.
    ScopedRecordingGfxDevice device;
    // Width and height differ, so dividing by the wrong one would give wrong coordinates below.
    SE::Texture2D* texture = Keep(ScriptNew<SE::Texture2D>(128, 64));
    ::Sprite& engineSprite = MakeSprite();
    // The script texture is resolved to its engine object and stored there. Reading it back
    // through the sprite must give the very same script object, not merely an equal one.
    engineSprite.GetRenderData().texture = PPtr<::Texture2D>(&ScriptingObjectToObjectOrThrow<::Texture2D>(texture));
    SE::Sprite* sprite = ScriptSprite(engineSprite);
    ASSERT_NE(sprite, nullptr);

    const SE::Rect rect = sprite->get_rect();
    EXPECT_EQ((std::vector<float>{rect.m_XMin, rect.m_YMin, rect.m_Width, rect.m_Height}),
              (std::vector<float>{10.0f, 20.0f, 100.0f, 50.0f}));
    const SE::Rect textureRect = sprite->get_textureRect();
    EXPECT_EQ((std::vector<float>{textureRect.m_XMin, textureRect.m_YMin, textureRect.m_Width, textureRect.m_Height}),
              (std::vector<float>{16.0f, 8.0f, 90.0f, 44.0f}));
    EXPECT_EQ(sprite->get_textureRectOffset().x, 6.0f);
    EXPECT_EQ(sprite->get_textureRectOffset().y, 2.0f);
    EXPECT_EQ(sprite->get_pixelsPerUnit(), 32.0f);
    EXPECT_EQ(sprite->get_texture(), texture);
    ExpectVector(sprite->get_border(), 4.0f, 3.0f, 2.0f, 1.0f);

    // Right and top padding: what the sprite's rectangle holds beyond offset plus texture rectangle.
    ExpectVector(SE::Sprites::DataUtility::GetPadding(sprite), 6.0f, 2.0f, 4.0f, 4.0f);
    // The texture rectangle as fractions of the texture: left 16, bottom 8, right 16 + 90 = 106,
    // top 8 + 44 = 52, over 128 and 64.
    ExpectVector(SE::Sprites::DataUtility::GetOuterUV(sprite), 16.0f / 128, 8.0f / 64, 106.0f / 128, 52.0f / 64);
    // The border is measured from the untrimmed sprite, whose corner in the texture lies at (16 -
    // 6, 8 - 2) = (10, 6). That gives left 10 + 4 = 14, bottom 6 + 3 = 9, right 10 + 100 - 2 = 108
    // and top 6 + 50 - 1 = 55.
    ExpectVector(SE::Sprites::DataUtility::GetInnerUV(sprite), 14.0f / 128, 9.0f / 64, 108.0f / 128, 55.0f / 64);
    // The smallest size is what the borders alone take up: 4 + 2 across and 3 + 1 down.
    const SE::Vector2 minSize = SE::Sprites::DataUtility::GetMinSize(sprite);
    EXPECT_EQ(minSize.x, 6.0f);
    EXPECT_EQ(minSize.y, 4.0f);

    // Without a texture: no texture object, and the whole texture as the outer coordinates.
    engineSprite.GetRenderData().texture = PPtr<::Texture2D>();
    EXPECT_EQ(sprite->get_texture(), nullptr);
    ExpectVector(SE::Sprites::DataUtility::GetOuterUV(sprite), 0.0f, 0.0f, 1.0f, 1.0f);
    DestroyMade();
}

// Refusal needs the packed bit set and the rectangle bit clear. With neither bit set the sprite is
// not packed at all, and its texture rectangle can be read.
TEST_F(SpriteScriptTest, OnlyATightlyPackedSpriteRefusesItsTextureRectangle)
{
    const std::string rectRefused = "RevazErevav.DarevException: Sprite is not rectangle-packed. TextureRect is invalid.";
    const std::string offsetRefused =
        "RevazErevav.DarevException: Sprite is not rectangle-packed. TextureRectOffset is invalid.";
    struct Case
    {
        uint32_t settings;
        bool refused;
    };
    // Bits above the two packing bits play no part.
    for (const Case& c : {Case{0, false}, Case{kSpritePacked, true}, Case{kSpritePackingRectangle, false},
                          Case{kSpritePacked | kSpritePackingRectangle, false},
                          Case{kSpritePacked | kSpriteUVsFromTransform, true}})
    {
        SCOPED_TRACE(c.settings);
        // Every case gets a new sprite, and all of them stay in the fixture's list until its
        // destructor runs.
        SE::Sprite* sprite = ScriptSprite(MakeSprite(c.settings));
        EXPECT_EQ(RaisedBy([&] { sprite->get_textureRect(); }), c.refused ? rectRefused : "");
        EXPECT_EQ(RaisedBy([&] { sprite->get_textureRectOffset(); }), c.refused ? offsetRefused : "");
        // The sprite's own rectangle stays readable either way.
        EXPECT_EQ(RaisedBy([&] { sprite->get_rect(); }), "");
    }
}

TEST_F(SpriteScriptTest, UnboundAndDestroyedSpritesRaiseNullReference)
{
    // Creates the script object alone, with no engine sprite behind it.
    auto* unbound = static_cast<SE::Sprite*>(ScriptRuntime::ObjectNew(ScriptClassOf<SE::Sprite>()));
    ::Sprite* engineSprite = CreateObjectOfType<::Sprite>();
    // The wrapper has to be fetched while the engine sprite exists. The sprite is made without
    // MakeSprite because the fixture would otherwise destroy it a second time.
    SE::Sprite* destroyed = ScriptSprite(*engineSprite);
    DestroySingleObject(engineSprite);

    // The order matters: the six member reads come first and the static calls after them, and
    // kFirstStaticRead depends on that split. A new member read goes before the static ones and
    // raises the constant.
    const std::vector<std::function<void(SE::Sprite*)>> reads = {
        [](SE::Sprite* s) { s->get_rect(); },
        [](SE::Sprite* s) { s->get_textureRect(); },
        [](SE::Sprite* s) { s->get_textureRectOffset(); },
        [](SE::Sprite* s) { s->get_pixelsPerUnit(); },
        [](SE::Sprite* s) { s->get_texture(); },
        [](SE::Sprite* s) { s->get_border(); },
        [](SE::Sprite* s) { SE::Sprites::DataUtility::GetInnerUV(s); },
        [](SE::Sprite* s) { SE::Sprites::DataUtility::GetOuterUV(s); },
        [](SE::Sprite* s) { SE::Sprites::DataUtility::GetPadding(s); },
        [](SE::Sprite* s) { SE::Sprites::DataUtility::GetMinSize(s); },
    };
    // A member call needs an object on the C++ side: only the static calls take a null sprite.
    constexpr size_t kFirstStaticRead = 6;
    for (size_t i = 0; i < reads.size(); ++i)
    {
        SCOPED_TRACE(i);
        for (SE::Sprite* sprite : {static_cast<SE::Sprite*>(nullptr), unbound, destroyed})
        {
            // Unbound and destroyed sprites go through all ten reads, the null one only through
            // indexes 6 to 9, which makes 24 checks.
            if (sprite != nullptr || i >= kFirstStaticRead)
            {
                EXPECT_EQ(RaisedBy([&] { reads[i](sprite); }), "System.NullReferenceException: ");
            }
        }
    }
}

TEST_F(SpriteScriptTest, ScriptsSetARenderersSpriteAndTint)
{
    ScopedRecordingGfxDevice device;
    ConsoleCapture quiet;
    SE::GameObject* holder = Keep(ScriptNew<SE::GameObject>(Text("Shown")));
    SE::SpriteRenderer* renderer = holder->AddComponent<SE::SpriteRenderer>();
    ASSERT_NE(renderer, nullptr);
    ::SpriteRenderer& engineRenderer = ScriptingObjectToObjectOrThrow<::SpriteRenderer>(renderer);
    ::Sprite& engineSprite = MakeSprite();

    // The engine renderer refers to its sprite by instance ID, and a null sprite is stored as ID
    // 0.
    renderer->set_sprite(ScriptSprite(engineSprite));
    EXPECT_EQ(engineRenderer.GetSpriteInstanceID(), engineSprite.GetInstanceID());
    renderer->set_sprite(nullptr);
    EXPECT_EQ(engineRenderer.GetSpriteInstanceID(), 0);

    EXPECT_EQ(Components(renderer->get_color()), (std::vector<float>{1.0f, 1.0f, 1.0f, 1.0f}));
    // These fractions are exact in binary, so the exact comparisons below hold if the setter and
    // getter pass them through unchanged.
    renderer->set_color(SE::Color(0.25f, 0.5f, 0.75f, 0.125f));
    EXPECT_EQ(Components(renderer->get_color()), (std::vector<float>{0.25f, 0.5f, 0.75f, 0.125f}));
    const ColorRGBAf& stored = engineRenderer.GetColor();
    EXPECT_EQ((std::vector<float>{stored.r, stored.g, stored.b, stored.a}),
              (std::vector<float>{0.25f, 0.5f, 0.75f, 0.125f}));

    // Only the component goes; its game object stays in the fixture's list. The engine references
    // taken above must not be used after this, while the script object can still be called and
    // raises.
    SE::Object::DestroyImmediate(renderer, false);
    EXPECT_EQ(RaisedBy([&] { renderer->get_color(); }), "System.NullReferenceException: ");
    EXPECT_EQ(RaisedBy([&] { renderer->set_sprite(nullptr); }), "System.NullReferenceException: ");
    DestroyMade();
}
}
}
