/*
 * Checks how an atlas sprite gets its drawn rectangle, its sizes and its vertices from the sprite
 * data it looks up by name. Small atlases are described inline, and the tests call OnFill directly
 * with fresh streams, so vertex counts and texture coordinates can be read without a panel or a
 * renderer. A sprite caches the data it found; several tests depend on when that cache is dropped,
 * which happens through a new name or a change the atlas announces. The post-fill callback is
 * observed through a probe with static fields.
 */
#include <string>

#include "Kits/InterfaceToolkit/UI/UISprite.h"
#include "ScriptEngine/EngineAssembly.h"
#include "Tests/Kits/InterfaceToolkit/SpriteTestSupport.h"
#include "Tests/Kits/InterfaceToolkit/ToolkitTestSupport.h"

namespace SE = RevazErevav;
using namespace ToolkitTests;
using Type = UIBasicSprite::Type;

// The post-fill callback of the sprite tests: it notes what it was handed.
class SpritePostFillProbe : public ScriptObject
{
    SCRIPT_CLASS(SpritePostFillProbe, ScriptObject, kGameAssemblyName, "", "SpritePostFillProbe")
public:
    // Notes the list's size at the moment of the call, which tells whether the sprite's own
    // vertices were already in it.
    static void Seen(UIWidget* widget, int32_t offset, BetterList<SE::Vector3>* verts, BetterList<SE::Vector2>*,
                     BetterList<SE::Color32>*)
    {
        s_Widget = widget;
        s_Offset = offset;
        s_Count = verts->size;
    }
    static inline UIWidget* s_Widget = nullptr;
    // Starts at -1 because 0 is a valid offset; a callback that never ran can thus be told from
    // one handed the first vertex.
    static inline int32_t s_Offset = -1;
    static inline int32_t s_Count = -1;
};

SCRIPT_MEMBERS(SpritePostFillProbe)
{
    SCRIPT_METHOD(Seen);
}

namespace
{
class UISpriteTest : public SpriteTest
{
protected:
    ToolkitTestSprite* NewSprite(UIAtlas* atlas, const char* name, Type type = Type::Simple)
    {
        ToolkitTestSprite* s = NewWidget<ToolkitTestSprite>("Sprite");
        s->set_type(type);
        s->set_atlas(atlas);
        // The name comes after the atlas, because setting an atlas on a sprite without a name
        // adopts the atlas's first entry; this call replaces it.
        s->set_spriteName(Text(name));
        s->finalAlpha = 1.0f;
        return s;
    }
    static Streams FillOf(UISprite* s)
    {
        Streams streams;
        s->OnFill(streams.verts, streams.uvs, streams.cols);
        return streams;
    }
};

TEST_F(UISpriteTest, PaddingInsetsTheImageInWidgetUnits)
{
    UIAtlas* atlas = NewAtlas(64, 64, {{"Padded", 0, 0, 20, 30, {0, 0, 0, 0}, {2, 5, 2, 3}}});
    ToolkitTestSprite* s = NewSprite(atlas, "Padded");
    // With padding the sprite is 20 + 2 + 2 = 24 by 30 + 5 + 3 = 38, so 48 x 76 draws it at twice
    // its size. The padding runs left, bottom, right, top: the left edge is -24 + 4 = -20, the
    // bottom -38 + 10 = -28 and the top 38 - 6 = 32.
    s->SetDimensions(48, 76);
    EXPECT_EQ(s->get_drawingDimensions(), SE::Vector4(-20.0f, -28.0f, 20.0f, 32.0f));

    // An odd image width has its missing column on the right, on the left when mirrored.
    UIAtlas* odd = NewAtlas(64, 64, {{"Odd", 0, 0, 21, 30}});
    ToolkitTestSprite* o = NewSprite(odd, "Odd");
    o->SetDimensions(22, 30);
    // One texel column in widget units: 22 units spread over 21 texels. The sliced type further
    // down leaves no such gap and fills the whole rectangle.
    const float column = 22.0f / 21.0f;
    EXPECT_FLOAT_EQ(o->get_drawingDimensions().z, 11.0f - column);
    o->set_flip(UIBasicSprite::Flip::Horizontally);
    EXPECT_FLOAT_EQ(o->get_drawingDimensions().x, -11.0f + column);
    o->set_type(Type::Sliced);
    EXPECT_EQ(o->get_drawingDimensions(), SE::Vector4(-11.0f, -15.0f, 11.0f, 15.0f));
}

TEST_F(UISpriteTest, VaderPerfectSizesFollowTheSpriteAndTheAtlasVaderSize)
{
    UIAtlas* atlas = NewAtlas(64, 64, {{"Odd", 0, 0, 21, 30}, {"Framed", 0, 32, 16, 16, {4, 4, 4, 4}}});
    ToolkitTestSprite* s = NewSprite(atlas, "Odd");
    // Both sides end up even: 21 becomes 22 and 30 stays. At a vader size of 0.5, 30 halves to 15
    // and becomes 16, while 21 halves to 10.5 and ends at 12.
    s->MakeVaderPerfect();
    EXPECT_EQ(s->get_width(), 22);
    EXPECT_EQ(s->get_height(), 30);
    atlas->set_vaderSize(0.5f);
    s->MakeVaderPerfect();
    EXPECT_EQ(s->get_width(), 12);
    EXPECT_EQ(s->get_height(), 16);

    // A sliced sprite with a border keeps its size.
    ToolkitTestSprite* framed = NewSprite(atlas, "Framed", Type::Sliced);
    framed->SetDimensions(100, 40);
    framed->MakeVaderPerfect();
    EXPECT_EQ(framed->get_width(), 100);
}

TEST_F(UISpriteTest, SlicedMinimumCountsBordersAndPadding)
{
    UIAtlas* atlas = NewAtlas(64, 64, {{"Edge", 0, 0, 16, 16, {3, 2, 4, 2}, {1, 0, 1, 0}}});
    ToolkitTestSprite* s = NewSprite(atlas, "Edge", Type::Sliced);
    // Borders 3 + 4 and padding 1 + 1 make 9, raised to the even 10; vertically 2 + 2 make 4. The
    // simple type ignores the border and falls back to the minimum of 2.
    EXPECT_EQ(s->get_minWidth(), 10);
    EXPECT_EQ(s->get_minHeight(), 4);
    s->set_type(Type::Simple);
    EXPECT_EQ(s->get_minWidth(), 2);
}

TEST_F(UISpriteTest, AnUnknownNameDrawsNothingUntilAKnownOneReturns)
{
    UIAtlas* atlas = NewAtlas(64, 64, {{"Button", 0, 0, 16, 16, {4, 4, 4, 4}}});
    ToolkitTestSprite* s = NewSprite(atlas, "Missing", Type::Sliced);
    EXPECT_FALSE(s->get_isValid());
    EXPECT_EQ(s->get_border(), SE::Vector4(0.0f, 0.0f, 0.0f, 0.0f));
    EXPECT_EQ(FillOf(s).Count(), 0);
    EXPECT_EQ(UTF8(s->get_spriteName()), "Missing");

    s->set_spriteName(Text("Button"));
    s->StepUpdate();
    EXPECT_TRUE(s->get_isValid());
    Streams sliced = FillOf(s);
    // Nine patches of four vertices each. Vertex 0 is the sprite's bottom-left corner, at (64 -
    // 16) / 64 = 0.75 in height, and vertex 2 is the inner corner of that first patch, 4 texels
    // further in: (48 + 4) / 64.
    ASSERT_EQ(sliced.Count(), 36);
    // The 16-texel sprite at the atlas's top-left corner: texture rows count from the bottom.
    EXPECT_FLOAT_EQ(sliced.U(0).x, 0.0f);
    EXPECT_FLOAT_EQ(sliced.U(0).y, 0.75f);
    EXPECT_FLOAT_EQ(sliced.U(2).x, 4.0f / 64.0f);
    EXPECT_FLOAT_EQ(sliced.U(2).y, 52.0f / 64.0f);
}

TEST_F(UISpriteTest, ThePostFillCallbackGetsTheSpriteAndItsFirstVertex)
{
    UIAtlas* atlas = NewAtlas(64, 64, {{"Button", 0, 0, 16, 16, {4, 4, 4, 4}}});
    ToolkitTestSprite* s = NewSprite(atlas, "Button", Type::Sliced);
    ScriptClass* probe = ScriptClassOf<SpritePostFillProbe>();
    const ScriptMethod* seen = nullptr;
    // The delegate needs the runtime's method record, which is found by its registered name. Its
    // target is null because the method is static.
    for (int i = 0; i < ScriptRuntime::ClassGetMethodCount(probe); ++i)
    {
        if (std::string(ScriptRuntime::MethodGetName(ScriptRuntime::ClassGetMethod(probe, i))) == "Seen")
            seen = ScriptRuntime::ClassGetMethod(probe, i);
    }
    ASSERT_NE(seen, nullptr);
    s->onPostFill = ScriptDelegateCreate<UIWidget::OnPostFillCallback>(nullptr, seen);

    Streams streams;
    // Four vertices are put in first, as if another widget had filled the lists before. With empty
    // lists the offset would be 0 and a wrong one could go unnoticed.
    for (int32_t i = 0; i < 4; ++i)
    {
        streams.verts->Add(SE::Vector3(0.0f, 0.0f, 0.0f));
        streams.uvs->Add(SE::Vector2(0.0f, 0.0f));
        streams.cols->Add(SE::Color32(0, 0, 0, 0));
    }
    s->OnFill(streams.verts, streams.uvs, streams.cols);
    EXPECT_EQ(SpritePostFillProbe::s_Widget, s);
    EXPECT_EQ(SpritePostFillProbe::s_Offset, 4);
    EXPECT_EQ(SpritePostFillProbe::s_Count, 4 + 36);
    // The static field would otherwise keep pointing to the sprite after the test.
    SpritePostFillProbe::s_Widget = nullptr;
}

TEST_F(UISpriteTest, AnEmptyNameAdoptsTheAtlasFirstSprite)
{
    UIAtlas* atlas = NewAtlas(64, 64, {{"First", 0, 0, 8, 8}, {"Second", 8, 0, 8, 8}});
    // NewSprite would assign a name, so the widget is made directly and its name is still empty
    // when the atlas arrives.
    ToolkitTestSprite* s = NewWidget<ToolkitTestSprite>("Sprite");
    s->set_atlas(atlas);
    EXPECT_EQ(UTF8(s->get_spriteName()), "First");
    EXPECT_EQ(s->GetAtlasSprite()->x, 0);
    EXPECT_EQ(s->get_material(), atlas->get_spriteMaterial());
}

TEST_F(UISpriteTest, ASavedHiddenCentreTurnsIntoTheCentreType)
{
    UIAtlas* atlas = NewAtlas(64, 64, {{"Button", 0, 0, 16, 16, {4, 4, 4, 4}}});
    ToolkitTestSprite* s = NewSprite(atlas, "Button", Type::Sliced);
    // The flag is written straight into the stored field, past the setter, and Initialise then
    // translates it into the centre type. Hiding the centre removes one patch of four vertices: 36
    // - 4 = 32.
    StoredField<bool>(s, "mFillCenter") = false;
    s->Initialise();
    EXPECT_FALSE(s->get_fillCenter());
    EXPECT_EQ(s->centerType, UIBasicSprite::AdvancedType::Invisible);
    EXPECT_EQ(FillOf(s).Count(), 32);
    s->set_fillCenter(true);
    EXPECT_EQ(FillOf(s).Count(), 36);
}

TEST_F(UISpriteTest, AnAtlasChangeMakesItsSpritesLookUpAgain)
{
    UIAtlas* atlas = NewAtlas(64, 64, {{"Heart", 0, 0, 16, 16}});
    ToolkitTestSprite* s = NewSprite(atlas, "Heart");
    UISpriteData* before = s->GetAtlasSprite();

    auto* redrawn = ScriptNew<UISpriteData>();
    // The copy keeps the name, so a later lookup by name finds it. Replacing the list entry tells
    // the sprites nothing; the change of vader size below is what makes them drop their cached
    // data.
    redrawn->CopyFrom(before);
    redrawn->x = 32;
    (*atlas->get_spriteList())[0] = redrawn;
    EXPECT_EQ(s->GetAtlasSprite(), before) << "cached until the atlas says otherwise";

    atlas->set_vaderSize(2.0f);
    EXPECT_EQ(s->GetAtlasSprite(), redrawn);
    EXPECT_EQ(s->get_vaderSize(), 2.0f);
}
}
