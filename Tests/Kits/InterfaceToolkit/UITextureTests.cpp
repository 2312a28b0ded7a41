/*
 * Checks the two widgets that draw without an atlas, one from a whole texture and one from an
 * engine sprite, through the same steps: set the image, size the widget, then read the drawn
 * rectangle, the draw region or the filled vertices. The draw region is worked out during
 * StepUpdate, so tests of the fixed aspect step the widget before reading it, while OnFill is
 * called directly with empty streams. The last test gives both widgets images without texels,
 * where the divisions by image size have no usable result.
 */
#include <string>
#include <vector>

#include "Kits/InterfaceToolkit/UI/UI2DSprite.h"
#include "Kits/InterfaceToolkit/UI/UITexture.h"
#include "ScriptEngine/EngineAssembly.h"
#include "Tests/Kits/InterfaceToolkit/SpriteTestSupport.h"
#include "Tests/Kits/InterfaceToolkit/ToolkitTestSupport.h"

namespace SE = RevazErevav;
using namespace ToolkitTests;
using Type = UIBasicSprite::Type;
using Flip = UIBasicSprite::Flip;

namespace
{
class UITextureTest : public SpriteTest
{
};

TEST_F(UITextureTest, AnOddTextureDrawsItsMissingColumnOnTheFarSide)
{
    ToolkitTestTexture* t = NewWidget<ToolkitTestTexture>("Texture");
    t->set_mainTexture(NewTexture(101, 50));
    t->set_pivot(UIWidget::Pivot::BottomLeft);
    // At one unit per texel the missing column is exactly 1 wide, so the image ends at 100.
    // Mirrored, the gap moves to the left and the image runs from 1 to 101. The bottom-left pivot
    // puts the rectangle's origin at 0.
    t->SetDimensions(101, 50);
    EXPECT_EQ(t->get_drawingDimensions(), SE::Vector4(0.0f, 0.0f, 100.0f, 50.0f));
    t->set_flip(Flip::Horizontally);
    EXPECT_EQ(t->get_drawingDimensions(), SE::Vector4(1.0f, 0.0f, 101.0f, 50.0f));

    t->set_mainTexture(NewTexture(101, 51));
    // An odd side is raised to the next even number: 101 to 102 and 51 to 52.
    t->MakeVaderPerfect();
    EXPECT_EQ(t->get_width(), 102);
    EXPECT_EQ(t->get_height(), 52);
}

TEST_F(UITextureTest, AFixedAspectNarrowsTheDrawnRegion)
{
    ToolkitTestTexture* t = NewWidget<ToolkitTestTexture>("Texture");
    t->set_mainTexture(NewTexture(200, 100));
    t->set_fixedAspect(true);
    t->StepUpdate();
    // These bounds fit a square widget: an image twice as wide as high fills the width and half
    // the height, which leaves a quarter free below and above. The tall texture gives the same
    // with the axes swapped.
    EXPECT_EQ(t->get_drawRegion(), SE::Vector4(0.0f, 0.25f, 1.0f, 0.75f));
    t->set_mainTexture(NewTexture(100, 200));
    t->StepUpdate();
    EXPECT_EQ(t->get_drawRegion(), SE::Vector4(0.25f, 0.0f, 0.75f, 1.0f));
}

TEST_F(UITextureTest, TheUVRectangleAndBorderBecomeTheFillRectangles)
{
    ToolkitTestTexture* t = NewWidget<ToolkitTestTexture>("Texture");
    t->set_mainTexture(NewTexture(256, 128));
    t->set_uvRect(SE::Rect(0.5f, 0.0f, 0.5f, 1.0f));
    t->set_border(SE::Vector4(8.0f, 0.0f, 8.0f, 0.0f));
    t->set_type(Type::Sliced);
    t->finalAlpha = 1.0f;
    Streams s;
    t->OnFill(s.verts, s.uvs, s.cols);
    // All nine patches are written although the top and bottom borders are 0 and their rows have
    // no height.
    ASSERT_EQ(s.Count(), 36);
    EXPECT_FLOAT_EQ(s.U(0).x, 0.5f);
    // The border is measured in texels of the whole texture: 0.5 + 8 / 256 = 0.53125 on the left
    // and 1 - 8 / 256 = 0.96875 on the right. The patches go column by column, so vertex 24 opens
    // the right-hand column and vertex 34 is the outer top-right corner.
    EXPECT_FLOAT_EQ(s.U(2).x, 0.53125f);
    EXPECT_FLOAT_EQ(s.U(24).x, 0.96875f);
    EXPECT_FLOAT_EQ(s.U(34).x, 1.0f);
    EXPECT_FLOAT_EQ(s.U(34).y, 1.0f);
}

TEST_F(UITextureTest, ShadersDefaultByNameAndDecidePremultipliedAlphaPerKind)
{
    SE::Shader* plain = NamedShader("Unlit/Transparent Colored");
    SE::Shader* pma = NamedShader("Unlit/Premultiplied Colored");
    ToolkitTestTexture* t = NewWidget<ToolkitTestTexture>("Texture");
    ToolkitTest2DSprite* s = NewWidget<ToolkitTest2DSprite>("Sprite");
    EXPECT_EQ(t->get_shader(), plain);
    EXPECT_EQ(s->get_shader(), plain);

    // Both widgets have the shader but no material yet, which is where they differ: the engine
    // sprite judges by the shader itself, while the texture answers true only after it gets a
    // material with that shader.
    t->set_shader(pma);
    s->set_shader(pma);
    EXPECT_FALSE(t->get_premultipliedAlpha()) << "a texture asks only its material";
    EXPECT_TRUE(s->get_premultipliedAlpha());

    t->set_material(NewMaterial(nullptr, "Unlit/Premultiplied Colored"));
    EXPECT_TRUE(t->get_premultipliedAlpha());
    EXPECT_EQ(t->get_shader(), pma);
}

TEST_F(UITextureTest, AnEngineSpriteDrawsInsideItsTrimmedMargins)
{
    SE::Texture2D* texture = NewTexture(64, 64);
    // 20 x 30 untrimmed, its pixels 16 x 24 at (8, 4) of the texture, trimmed 2 left and 5 bottom.
    SE::Sprite* sprite = NewEngineSprite(texture, 20.0f, 30.0f, SE::Rect(8.0f, 4.0f, 16.0f, 24.0f), SE::Vector2(2.0f, 5.0f));
    ToolkitTest2DSprite* s = NewWidget<ToolkitTest2DSprite>("Sprite");
    s->set_sprite2D(sprite);
    s->set_pivot(UIWidget::Pivot::BottomLeft);
    // Twice the untrimmed size, so margins count double: left 2 * 2 = 4 and bottom 5 * 2 = 10. The
    // right margin is 20 - 2 - 16 = 2, giving 40 - 4 = 36, and the top one is 30 - 5 - 24 = 1,
    // giving 60 - 2 = 58.
    s->SetDimensions(40, 60);
    EXPECT_EQ(s->get_mainTexture(), texture);
    EXPECT_EQ(s->get_drawingDimensions(), SE::Vector4(4.0f, 10.0f, 36.0f, 58.0f));

    s->finalAlpha = 1.0f;
    Streams fill;
    s->OnFill(fill.verts, fill.uvs, fill.cols);
    ASSERT_EQ(fill.Count(), 4);
    EXPECT_FLOAT_EQ(fill.U(0).x, 8.0f / 64.0f);
    // The top of the pixel rectangle: (4 + 24) / 64.
    EXPECT_FLOAT_EQ(fill.U(2).y, 28.0f / 64.0f);

    s->MakeVaderPerfect();
    EXPECT_EQ(s->get_width(), 20);
    EXPECT_EQ(s->get_height(), 30);

    // The texture comes from the engine sprite, so setting one directly raises an exception.
    EXPECT_EQ(Raised([&] { s->set_mainTexture(texture); }),
              "NotImplementedException: ToolkitTest2DSprite has no mainTexture setter");
}

TEST_F(UITextureTest, ANextSpriteSwitchesAtTheUpdate)
{
    SE::Texture2D* texture = NewTexture(32, 32);
    SE::Sprite* a = NewEngineSprite(texture, 8.0f, 8.0f, SE::Rect(0.0f, 0.0f, 8.0f, 8.0f), SE::Vector2(0.0f, 0.0f));
    SE::Sprite* b = NewEngineSprite(texture, 8.0f, 8.0f, SE::Rect(8.0f, 0.0f, 8.0f, 8.0f), SE::Vector2(0.0f, 0.0f));
    ToolkitTest2DSprite* s = NewWidget<ToolkitTest2DSprite>("Sprite");
    s->set_sprite2D(a);
    // A next sprite equal to the current one changes nothing but is still consumed by the update;
    // otherwise it would stay pending.
    s->nextSprite = a;
    s->StepUpdate();
    EXPECT_FALSE(static_cast<bool>(s->nextSprite));
    EXPECT_EQ(s->get_sprite2D(), a);
    s->nextSprite = b;
    s->StepUpdate();
    EXPECT_EQ(s->get_sprite2D(), b);
    EXPECT_FALSE(static_cast<bool>(s->nextSprite));
}
}

namespace
{
TEST_F(UITextureTest, AnImageOfNoTexelsDrawsNothingAndKeepsTheDrawRegion)
{
    ToolkitTestTexture* t = NewWidget<ToolkitTestTexture>("Blank");
    t->set_mainTexture(NewTexture(0, 0));
    t->set_fixedAspect(true);
    t->finalAlpha = 1.0f;
    // Capturing starts before the fill, because OnFill and StepUpdate both meet the empty image
    // and together may log just one line.
    ScopedLogCapture log;
    Streams fill;
    t->OnFill(fill.verts, fill.uvs, fill.cols);
    EXPECT_EQ(fill.Count(), 0) << "no texture coordinates to give";
    t->StepUpdate();
    EXPECT_EQ(t->get_drawRegion(), SE::Vector4(0.0f, 0.0f, 1.0f, 1.0f));
    ASSERT_EQ(log.Lines().size(), 1u) << "reported once";
    EXPECT_EQ(log.Lines()[0], "The image of Blank is 0 x 0 texels; it draws nothing");

    // An engine sprite of no size on a texture that has texels: its aspect is no number.
    SE::Sprite* empty = NewEngineSprite(NewTexture(64, 64), 0.0f, 0.0f, SE::Rect(8.0f, 4.0f, 0.0f, 0.0f),
                                        SE::Vector2(0.0f, 0.0f));
    ToolkitTest2DSprite* s = NewWidget<ToolkitTest2DSprite>("Hollow");
    s->set_sprite2D(empty);
    // With the fixed aspect on, the update would divide 0 by 0; the draw region must keep its full
    // range instead of taking that result.
    StoredField<bool>(s, "mFixedAspect") = true;
    ToolkitTest2DSprite* onBlank = NewWidget<ToolkitTest2DSprite>("OnBlank");
    onBlank->set_sprite2D(NewEngineSprite(NewTexture(0, 0), 0.0f, 0.0f, SE::Rect(0.0f, 0.0f, 0.0f, 0.0f),
                                          SE::Vector2(0.0f, 0.0f)));
    log.Clear();
    s->StepUpdate();
    onBlank->finalAlpha = 1.0f;
    Streams blank;
    onBlank->OnFill(blank.verts, blank.uvs, blank.cols);
    EXPECT_EQ(blank.Count(), 0);
    EXPECT_EQ(s->get_drawRegion(), SE::Vector4(0.0f, 0.0f, 1.0f, 1.0f));
    // The message is given once per widget, not once overall, and in the order the widgets were
    // used: Hollow in its update, then OnBlank in its fill.
    EXPECT_EQ(log.Lines(), (std::vector<std::string>{"The image of Hollow is 0 x 0 texels; it draws nothing",
                                                     "The image of OnBlank is 0 x 0 texels; it draws nothing"}));
}
}
