// Raw images (the quad shortened for an odd texture size, the native size) and the vertex
// effects: shadow and outline copies in their order and colours, positions into uv1.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "ScriptEngine/UI/Image.h"
#include "ScriptEngine/UI/RawImage.h"
#include "Tests/ScriptEngine/UI/GraphicTestSupport.h"
#include "Tests/Support/ConsoleCapture.h"

namespace ScriptEngineTests
{
namespace
{
namespace SE = RevazErevav;

TEST_F(GraphicTest, ARawImageOfAnOddTextureShortensItsQuad)
{
    SE::UI::RawImage* raw = MakeGraphic<SE::UI::RawImage>("Raw", m_CanvasRect, SE::Vector2(200, 100));
    // With the pivot at the bottom left, local positions start at 0, so a corner's x and y read
    // directly as the drawn width and height.
    raw->get_rectTransform()->set_pivot(SE::Vector2(0, 0));
    auto* texture = ScriptNew<SE::Texture2D>(101, 100);
    raw->set_texture(texture);
    RunCanvasUpdate();
    std::vector<::UI::UIVertex> quad = Vertices(raw);
    ASSERT_EQ(quad.size(), 4u);
    // The texture width 101 is padded to the even 102 and the quad covers only the real share: 200
    // x 101 / 102, about 198.04. The height 100 is even already, so the top stays at 100. Vertex 2
    // is the corner opposite vertex 0.
    EXPECT_FLOAT_EQ(quad[2].position.x, 200.0f * 101 / 102);
    EXPECT_FLOAT_EQ(quad[2].position.y, 100.0f);

    auto* wide = ScriptNew<SE::Texture2D>(256, 64);
    raw->set_texture(wide);
    raw->set_uvRect(SE::Rect(0, 0, 0.5f, 1));
    // The native size is the texture size times the uv size: 256 x 0.5 = 128 and 64 x 1 = 64. The
    // anchors must come together as well, because sizeDelta equals the size only when they do not
    // stretch.
    raw->SetNativeSize();
    EXPECT_EQ(raw->get_rectTransform()->get_sizeDelta(), SE::Vector2(128, 64));
    EXPECT_EQ(raw->get_rectTransform()->get_anchorMax(), raw->get_rectTransform()->get_anchorMin());

    // 256 x 0.001 is 0.256 pixels, which rounds to a width of 0.
    raw->set_uvRect(SE::Rect(0, 0, 0.001f, 1));
    RunCanvasUpdate();
    EXPECT_EQ(Vertices(raw).size(), 0u) << "a texture area rounding to 0 adds no quad";

    // A flipped texture area pads its size's magnitude: the quad keeps its finite share of the rect.
    raw->set_texture(texture);
    // SetNativeSize() left the rect at 128 x 64, and the right edges expected below are shares of
    // a width of 200.
    raw->get_rectTransform()->set_sizeDelta(SE::Vector2(200, 100));
    const struct
    {
        float uvWidth;
        // Times the width 101 the areas are -1, -3 and -101 pixels. Their magnitudes pad to 2, 4
        // and 102, so the right edge lies at 1/2, 3/4 and 101/102 of 200.
        float right;
    } flipped[] = {{-1.0f / 101, 100.0f}, {-3.0f / 101, 150.0f}, {-1.0f, 200.0f * 101 / 102}};
    for (const auto& c : flipped)
    {
        // The area starts at u 1 and runs left by its negative width.
        raw->set_uvRect(SE::Rect(1, 0, c.uvWidth, 1));
        RunCanvasUpdate();
        quad = Vertices(raw);
        ASSERT_EQ(quad.size(), 4u) << c.uvWidth;
        EXPECT_FLOAT_EQ(quad[2].position.x, c.right) << c.uvWidth;
        // Padding shortens the quad at its right side only, also when the area is flipped.
        EXPECT_FLOAT_EQ(quad[0].position.x, 0.0f) << c.uvWidth;
    }
    SE::Object::DestroyImmediate(texture);
    SE::Object::DestroyImmediate(wide);
}

TEST_F(GraphicTest, ARawImageKeepsItsSizeForAUvRectNoIntegerHolds)
{
    SE::UI::RawImage* raw = MakeGraphic<SE::UI::RawImage>("Raw", m_CanvasRect, SE::Vector2(200, 100));
    auto* texture = ScriptNew<SE::Texture2D>(256, 64);
    raw->set_texture(texture);
    const float infinity = std::numeric_limits<float>::infinity();
    // NaN and the infinities have no integer value, and 1e10 x 256 is far past the range of a
    // 32-bit one. The rect must then stay at 200 x 100 and the reason be logged.
    for (float uvWidth : {std::numeric_limits<float>::quiet_NaN(), infinity, -infinity, 1e10f, -1e10f})
    {
        raw->set_uvRect(SE::Rect(0, 0, uvWidth, 1));
        // A capture made anew in each pass proves that this width logged the message, not an
        // earlier one.
        ConsoleCapture console;
        raw->SetNativeSize();
        EXPECT_EQ(raw->get_rectTransform()->get_sizeDelta(), SE::Vector2(200, 100)) << uvWidth;
        EXPECT_NE(console.Text().find("RawImage.SetNativeSize needs a texture size times uv rect size"),
                  std::string::npos)
            << uvWidth;
    }
    // 256 x -0.5 is -128, which an integer holds, so the negative size is applied.
    raw->set_uvRect(SE::Rect(0, 0, -0.5f, 1));
    raw->SetNativeSize();
    EXPECT_EQ(raw->get_rectTransform()->get_sizeDelta(), SE::Vector2(-128, 64)) << "a flipped area keeps its sign";
    SE::Object::DestroyImmediate(texture);
}

TEST_F(GraphicTest, ShadowsAndOutlinesDrawTheirCopiesFirst)
{
    SE::UI::Image* image = MakeGraphic<SE::UI::Image>("Shadowed", m_CanvasRect, SE::Vector2(10, 10));
    // The half transparent graphic shows that a copy's alpha is the effect's alpha multiplied by
    // the graphic's: 127 x 128 / 255 is 63.7, cut to 63.
    image->set_color(SE::Color(1, 1, 1, 128.0f / 255));
    SE::UI::Shadow* shadow = Add<SE::UI::Shadow>(image);
    RunCanvasUpdate();
    std::vector<::UI::UIVertex> shadowed = Vertices(image);
    // Two quads of four vertices. The 10 x 10 rect has its first corner at (-5, -5), so the copy's
    // first corner lies at (-4, -6).
    ASSERT_EQ(shadowed.size(), 8u);
    EXPECT_EQ(shadowed[0].position.x, -4.0f) << "the shadow quad first, moved by (1, -1)";
    EXPECT_EQ(shadowed[0].position.y, -6.0f);
    EXPECT_EQ(shadowed[0].color.a, 63) << "127 x 128 / 255";
    EXPECT_EQ(shadowed[4].position.x, -5.0f) << "the graphic's own quad last";
    EXPECT_EQ(shadowed[4].color.r, 255);

    // The setter holds each component between -600 and 600.
    shadow->set_effectDistance(SE::Vector2(1000, -1000));
    EXPECT_EQ(shadow->get_effectDistance(), SE::Vector2(600, -600));
    // The shadow is switched off so that the count of 20 below is the outline's alone: four copies
    // and the graphic's own quad.
    shadow->set_enabled(false);
    SE::UI::Outline* outline = Add<SE::UI::Outline>(image);
    outline->set_effectDistance(SE::Vector2(2, 3));
    RunCanvasUpdate();
    std::vector<::UI::UIVertex> outlined = Vertices(image);
    ASSERT_EQ(outlined.size(), 20u);
    // The copies come in this order, the sign of y changing fastest.
    const float offsets[4][2] = {{2, 3}, {2, -3}, {-2, 3}, {-2, -3}};
    for (int copy = 0; copy < 4; ++copy)
    {
        EXPECT_EQ(outlined[copy * 4].position.x, -5.0f + offsets[copy][0]) << copy;
        EXPECT_EQ(outlined[copy * 4].position.y, -5.0f + offsets[copy][1]) << copy;
    }
    EXPECT_EQ(outlined[16].position.x, -5.0f);

    // The outline is still enabled, so the moved copies are checked too: uv1 must hold their final
    // positions, not those before the offset.
    Add<SE::UI::PositionAsUV1>(image);
    RunCanvasUpdate();
    for (const ::UI::UIVertex& vertex : Vertices(image))
        EXPECT_EQ(vertex.uv1.x, vertex.position.x);
}

// A distance that is no number would hand the canvas NaN vertices: a script's NaN leaves that
// component as it was, and one that stored data brings draws as no offset; endless ones go to the edge.
TEST_F(GraphicTest, AShadowDistanceThatIsNoNumberDrawsNoNaN)
{
    SE::UI::Image* image = MakeGraphic<SE::UI::Image>("Shadowed", m_CanvasRect, SE::Vector2(10, 10));
    SE::UI::Shadow* shadow = Add<SE::UI::Shadow>(image);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float endless = std::numeric_limits<float>::infinity();
    // The components are judged one by one: from the default (1, -1) the NaN leaves x at 1 while y
    // becomes 4.
    shadow->set_effectDistance(SE::Vector2(nan, 4));
    EXPECT_EQ(shadow->get_effectDistance(), SE::Vector2(1, 4)) << "x keeps its value";
    shadow->set_effectDistance(SE::Vector2(endless, nan));
    EXPECT_EQ(shadow->get_effectDistance(), SE::Vector2(600, 4));

    const struct
    {
        SE::Vector2 stored;
        // The expected first corner is (-5, -5) plus the offset, with NaN counted as 0: (NaN, 2)
        // gives (-5, -3), and an endless distance is held to 600, giving -605 and 595.
        float x, y;
    } cases[] = {{SE::Vector2(nan, 2), -5.0f, -3.0f},
                 {SE::Vector2(3, nan), -2.0f, -5.0f},
                 {SE::Vector2(-endless, endless), -605.0f, 595.0f}};
    for (const auto& c : cases)
    {
        // Writing the field goes past the setter's checks, as loaded data does. It also marks
        // nothing, so the vertices are marked by hand for the next pass to build them again.
        shadow->m_EffectDistance = c.stored;
        image->SetVerticesDirty();
        RunCanvasUpdate();
        std::vector<::UI::UIVertex> shadowed = Vertices(image);
        ASSERT_EQ(shadowed.size(), 8u);
        EXPECT_EQ(shadowed[0].position.x, c.x) << c.stored.x << ", " << c.stored.y;
        EXPECT_EQ(shadowed[0].position.y, c.y) << c.stored.x << ", " << c.stored.y;
        EXPECT_EQ(shadowed[4].position.x, -5.0f) << "the graphic's own quad stays";
    }
}
}
}
