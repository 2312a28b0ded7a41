/*
 * Exercises the fill, minimum-size and colour code of UIBasicSprite through a subclass whose
 * inputs are plain fields. A test takes a sprite from NewSprite, sets fields on it, and lets
 * FillOf run one fill into fresh streams; it then checks vertex counts, corner positions and
 * texture coordinates. Four vertices make a quad, so vertex index 4n is the first corner of quad
 * n. Sprites are often reused within a test, so a later step inherits whatever fields an earlier
 * one set.
 */
#include <cmath>
#include <vector>

#include "Kits/InterfaceToolkit/UI/UIBasicSprite.h"
#include "ScriptEngine/EngineAssembly.h"
#include "Tests/Kits/InterfaceToolkit/SpriteTestSupport.h"
#include "Tests/Kits/InterfaceToolkit/ToolkitTestSupport.h"

namespace SE = RevazErevav;
using namespace ToolkitTests;
using Type = UIBasicSprite::Type;
using Dir = UIBasicSprite::FillDirection;
using Adv = UIBasicSprite::AdvancedType;
using Flip = UIBasicSprite::Flip;

// A basic sprite whose drawing rectangle, border, vader size, image and alpha a test chooses.
class ToolkitTestBasicSprite : public UIBasicSprite
{
    SCRIPT_CLASS(ToolkitTestBasicSprite, UIBasicSprite, kGameAssemblyName, "", "ToolkitTestBasicSprite")
public:
    Vector4 get_drawingDimensions() override { return rect; }
    Vector4 get_border() override { return testBorder; }
    float get_vaderSize() override { return vader; }
    bool get_premultipliedAlpha() override { return pma; }
    SE::Texture* get_mainTexture() override { return texture; }

    // Left, bottom, right and top edges, not a position with a size: (0, 0, 100, 50) is 100 wide
    // and 50 high.
    Vector4 rect = Vector4(0.0f, 0.0f, 1.0f, 1.0f);
    // Border widths in the order left, bottom, right, top, counted before the vader factor is
    // applied.
    Vector4 testBorder = Vector4(0.0f, 0.0f, 0.0f, 0.0f);
    // Factor from image units to drawing units: a 32-texel image at 2/32 gives tiles of 2 units.
    float vader = 1.0f;
    bool pma = false;
    SE::Texture* texture = nullptr;

protected:
    // Overridden with nothing so that the base class's start step does not run on a sprite that
    // stands alone.
    void OnStart() override {}
};

SCRIPT_MEMBERS(ToolkitTestBasicSprite)
{
    SCRIPT_FIELD(texture).NotSerialized();
}

namespace
{
// The whole image in texture coordinates, as x, y, width and height. As the default for both
// rectangles it leaves no margin between outer and inner.
const SE::Rect kWhole(0.0f, 0.0f, 1.0f, 1.0f);

// Widens the channels to int, so that vectors can be compared in one step and a failure prints
// four numbers rather than characters.
std::vector<int> Bytes(SE::Color32 c)
{
    return {c.r, c.g, c.b, c.a};
}

class UIBasicSpriteTest : public SpriteTest
{
protected:
    ToolkitTestBasicSprite* NewSprite(Type type)
    {
        ToolkitTestBasicSprite* s = NewWidget<ToolkitTestBasicSprite>("Sprite");
        s->set_type(type);
        s->finalAlpha = 1.0f;
        return s;
    }
    // Each call starts with empty streams, so Count() belongs to this fill alone and two results
    // can be held side by side.
    Streams FillOf(ToolkitTestBasicSprite* s, SE::Rect outer = kWhole, SE::Rect inner = kWhole)
    {
        Streams streams;
        s->Fill(streams.verts, streams.uvs, streams.cols, outer, inner);
        return streams;
    }
};

TEST_F(UIBasicSpriteTest, SimpleFillIsOneQuadWithFlippedCoordinates)
{
    ToolkitTestBasicSprite* s = NewSprite(Type::Simple);
    Streams plain = FillOf(s);
    ASSERT_EQ(plain.Count(), 4);
    // Corners run bottom left, top left, top right, bottom right. The drawing rectangle is the
    // unit square here, so unflipped positions and texture coordinates coincide.
    ExpectQuad(plain, 0, {{0, 0}, {0, 1}, {1, 1}, {1, 0}});
    EXPECT_EQ(plain.U(1), SE::Vector2(0.0f, 1.0f));

    s->set_flip(Flip::Both);
    Streams flipped = FillOf(s);
    // A flip leaves the positions where they were and swaps only the texture coordinates: the
    // bottom-left corner now shows the image's top right, (1, 1).
    ExpectQuad(flipped, 0, {{0, 0}, {0, 1}, {1, 1}, {1, 0}});
    EXPECT_EQ(flipped.U(0), SE::Vector2(1.0f, 1.0f));
    EXPECT_EQ(flipped.U(2), SE::Vector2(0.0f, 0.0f));

    // A type outside the enumeration draws nothing.
    s->set_type(static_cast<Type>(7));
    EXPECT_EQ(FillOf(s).Count(), 0);
}

TEST_F(UIBasicSpriteTest, SlicedFillIsNineQuadsColumnByColumn)
{
    ToolkitTestBasicSprite* s = NewSprite(Type::Sliced);
    s->rect = SE::Vector4(0.0f, 0.0f, 100.0f, 50.0f);
    // With vader at 1 the columns are cut at 0, 4, 90 and 100 and the rows at 0, 2, 44 and 50,
    // that is 100 - 10 and 50 - 6.
    s->testBorder = SE::Vector4(4.0f, 2.0f, 10.0f, 6.0f);
    const SE::Rect inner(0.25f, 0.25f, 0.5f, 0.5f);

    Streams all = FillOf(s, kWhole, inner);
    ASSERT_EQ(all.Count(), 36);
    // Quads go up a column before moving right: vertex 0 starts the bottom-left quad, 16 the fifth
    // quad, which is the centre, and 32 the ninth, at the top right.
    ExpectQuad(all, 0, {{0, 0}, {0, 2}, {4, 2}, {4, 0}});
    ExpectQuad(all, 16, {{4, 2}, {4, 44}, {90, 44}, {90, 2}});
    ExpectQuad(all, 32, {{90, 44}, {90, 50}, {100, 50}, {100, 44}});

    s->centerType = Adv::Invisible;
    // Leaving out the centre drops one quad of the nine: 36 - 4 = 32.
    EXPECT_EQ(FillOf(s, kWhole, inner).Count(), 32);
    s->centerType = Adv::Sliced;

    // Mirrored, the left column shows the image's right border: 10 units wide.
    s->set_flip(Flip::Horizontally);
    Streams flipped = FillOf(s, kWhole, inner);
    ExpectQuad(flipped, 0, {{0, 0}, {0, 2}, {10, 2}, {10, 0}});
    // The coordinates run backwards across the mirrored column, from the image's right edge at 1
    // to the inner rectangle's right edge at 0.25 + 0.5 = 0.75.
    EXPECT_FLOAT_EQ(flipped.U(0).x, 1.0f);
    EXPECT_FLOAT_EQ(flipped.U(2).x, 0.75f);
    // Vertex 24 opens the third column, which now has the left border's 4 units: 100 - 4 = 96.
    ExpectQuad(flipped, 24, {{96, 0}, {96, 2}, {100, 2}, {100, 0}});

    // No border at all: the simple quad, its flip included.
    s->testBorder = SE::Vector4(0.0f, 0.0f, 0.0f, 0.0f);
    Streams simple = FillOf(s, kWhole, inner);
    ASSERT_EQ(simple.Count(), 4);
    EXPECT_FLOAT_EQ(simple.U(0).x, 1.0f);
}

TEST_F(UIBasicSpriteTest, AFillWithoutItsStreamsDrawsNothingAndNamesTheSpriteOnce)
{
    const SE::Rect inner(0.25f, 0.25f, 0.5f, 0.5f);
    for (Type type : {Type::Simple, Type::Sliced, Type::Tiled, Type::Filled, Type::Advanced})
    {
        ToolkitTestBasicSprite* s = NewSprite(type);
        s->set_name(Text("Damaged"));
        // Rectangle, border, texture and fill amount are chosen so that each of the five types has
        // something to draw. An empty result can then only come from the missing stream, which the
        // last check of the loop confirms.
        s->rect = SE::Vector4(0.0f, 0.0f, 40.0f, 40.0f);
        s->testBorder = SE::Vector4(4.0f, 4.0f, 4.0f, 4.0f);
        s->texture = NewTexture(16, 16);
        s->set_fillAmount(0.6f);
        Streams streams;
        // A new sprite and a new capture per type, so the single expected line is counted per
        // sprite and not over the whole loop.
        ScopedLogCapture log;
        s->Fill(nullptr, streams.uvs, streams.cols, kWhole, inner);
        s->Fill(streams.verts, nullptr, streams.cols, kWhole, inner);
        s->Fill(streams.verts, streams.uvs, nullptr, kWhole, inner);
        // The sum also covers the two streams that were passed in each call: a fill must not write
        // positions before it notices that the colours are missing.
        EXPECT_EQ(streams.verts->size + streams.uvs->size + streams.cols->size, 0) << static_cast<int>(type);
        // Three refused fills leave one line. The assertion has to stop the test here, because the
        // next line reads the first entry.
        ASSERT_EQ(log.Lines().size(), 1u) << static_cast<int>(type);
        EXPECT_NE(log.Lines()[0].find("Damaged"), std::string::npos) << log.Lines()[0];
        // The same sprite given its streams again draws as before.
        EXPECT_GT(FillOf(s, kWhole, inner).Count(), 0) << static_cast<int>(type);
    }
}

TEST_F(UIBasicSpriteTest, MinimumSizeCountsTheBordersOnlyWhenSliced)
{
    ToolkitTestBasicSprite* s = NewSprite(Type::Sliced);
    s->testBorder = SE::Vector4(3.0f, 5.0f, 4.0f, 0.0f);
    // The side borders add up to 3 + 4 = 7 and are reported as 8; bottom and top give 5 + 0 = 5,
    // reported as 6. Odd sums go up to the next even number.
    EXPECT_EQ(s->get_minWidth(), 8);
    EXPECT_EQ(s->get_minHeight(), 6);
    s->vader = 0.25f;
    // The vader factor is applied to the border first: 7 * 0.25 = 1.75, which ends up as 2.
    EXPECT_EQ(s->get_minWidth(), 2);
    s->set_type(Type::Simple);
    // Back at 1 the borders would again ask for 8, so a width of 2 shows that a simple sprite
    // leaves them out.
    s->vader = 1.0f;
    EXPECT_EQ(s->get_minWidth(), 2);
}

TEST_F(UIBasicSpriteTest, TiledFillRepeatsTheInnerRectangleFromTheBottomLeft)
{
    ToolkitTestBasicSprite* s = NewSprite(Type::Tiled);
    s->rect = SE::Vector4(0.0f, 0.0f, 100.0f, 50.0f);
    EXPECT_EQ(FillOf(s).Count(), 0) << "no texture";

    s->texture = NewTexture(32, 32);
    Streams tiles = FillOf(s);
    // Tiles are 32 units: 100 across takes 32 + 32 + 32 + 4, and 50 up takes 32 + 18. That is 4 *
    // 2 = 8 quads, or 32 vertices.
    ASSERT_EQ(tiles.Count(), 32);
    // The fourth tile of the bottom row is cut at the right edge to 4 units, and its texture
    // coordinate is cut with it: 4 / 32 = 0.125.
    ExpectQuad(tiles, 12, {{96, 0}, {96, 32}, {100, 32}, {100, 0}});
    EXPECT_FLOAT_EQ(tiles.U(14).x, 0.125f);
    // Vertex 16 is the fifth quad and lies back at x = 0, so a row is finished before the next one
    // starts. Its top is cut to 18 units.
    ExpectQuad(tiles, 16, {{0, 32}, {0, 50}, {32, 50}, {32, 32}});
    EXPECT_FLOAT_EQ(tiles.U(17).y, 18.0f / 32.0f);

    // A tile of 1.9 units draws nothing; one of exactly 2 tiles.
    s->vader = 1.9f / 32.0f;
    EXPECT_EQ(FillOf(s).Count(), 0);
    s->vader = 2.0f / 32.0f;
    EXPECT_EQ(FillOf(s).Count(), 50 * 25 * 4);

    // The tile size is made valid again, so that the zero width alone accounts for the empty
    // result.
    s->vader = 1.0f;
    s->rect = SE::Vector4(0.0f, 0.0f, 0.0f, 50.0f);
    EXPECT_EQ(FillOf(s).Count(), 0);
}

TEST_F(UIBasicSpriteTest, ATiledFillTooLargeForOneDrawCallDrawsNothingAndSaysSo)
{
    struct Case
    {
        Type type;
        SE::Vector4 rect;
    };
    // An infinite edge can never be reached by stepping tile by tile, so such a rectangle has to
    // be refused before stepping begins. That holds even when the other side is zero and no tile
    // would be drawn.
    const float inf = INFINITY;
    // 2-unit tiles; the advanced sprite tiles its bottom edge at 1 unit between borders of 4.
    const Case cases[] = {
        {Type::Tiled, SE::Vector4(0.0f, 0.0f, 200000.0f, 4.0f)},
        {Type::Tiled, SE::Vector4(0.0f, 0.0f, inf, 4.0f)},
        {Type::Tiled, SE::Vector4(0.0f, 0.0f, 0.0f, inf)},
        {Type::Tiled, SE::Vector4(-inf, 0.0f, 4.0f, 4.0f)},
        // So far out that adding a tile no longer moves the pen.
        {Type::Tiled, SE::Vector4(1073741824.0f, 0.0f, 1073742080.0f, 4.0f)},
        {Type::Advanced, SE::Vector4(0.0f, 0.0f, 100000.0f, 20.0f)},
        {Type::Advanced, SE::Vector4(0.0f, 0.0f, inf, 20.0f)},
    };
    // The first case would need 100000 columns by 2 rows, or 800000 vertices. In the case starting
    // at 1073741824, neighbouring floats are 128 apart, so adding a 2-unit tile rounds back to the
    // same number.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "type " << static_cast<int>(c.type) << " right " << c.rect.z << " top "
                                        << c.rect.w);
        ToolkitTestBasicSprite* s = NewSprite(c.type);
        s->set_name(Text("Huge"));
        s->texture = NewTexture(32, 32);
        s->rect = c.rect;
        s->vader = 2.0f / 32.0f;
        // 64 * 2 / 32 gives borders of 4 units. A 100000-unit advanced sprite keeps 99992 units of
        // bottom edge between them, hence as many 1-unit tiles.
        s->testBorder = SE::Vector4(64.0f, 64.0f, 64.0f, 64.0f);
        s->centerType = s->leftType = s->rightType = s->topType = Adv::Invisible;
        s->bottomType = Adv::Tiled;
        // One texel wide: 32 / 32 * 2 / 32 = 0.0625 units, which the advanced fill raises to 1
        // unit.
        const SE::Rect inner(0.25f, 0.25f, 1.0f / 32.0f, 0.5f);
        ScopedLogCapture log;
        const SE::Rect tile = c.type == Type::Tiled ? kWhole : inner;
        // Zero vertices means that the advanced sprite's corners are missing too, although they
        // would fit: the fill is refused as a whole. The second fill shows that the report is not
        // repeated.
        EXPECT_EQ(FillOf(s, kWhole, tile).Count(), 0);
        EXPECT_EQ(FillOf(s, kWhole, tile).Count(), 0);
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_NE(log.Lines()[0].find("Huge"), std::string::npos) << log.Lines()[0];

        // Within one draw call's reach it tiles as before.
        s->rect = SE::Vector4(0.0f, 0.0f, 200.0f, 200.0f);
        // A refusal leaves no lasting mark on the sprite. The tiled case now makes 100 * 100 quads
        // of 2 units.
        EXPECT_GT(FillOf(s, kWhole, tile).Count(), 0);
    }
}

struct FilledCase
{
    Dir direction;
    float amount;
    bool invert;
    // Four points per quad; a repeated point is a quad collapsed to a triangle, and an empty list
    // means nothing is drawn. The sprite fills the unit square, so these points serve as expected
    // texture coordinates as well.
    std::vector<SE::Vector2> corners;
};

TEST_F(UIBasicSpriteTest, FilledFillCutsStraightAndRadially)
{
    // The tangent of 30 degrees. A third of a 90-degree sweep is 30 degrees, and its edge leaves
    // the unit square at that height or, inverted, at that width.
    const float t30 = 0.57735026f;
    // Radial fills share the amount out over their parts. For Radial360, 0.3 * 4 = 1.2 is one full
    // quarter and 0.2 of the next: 18 degrees, whose edge meets the left side at 0.5 - 0.5 * tan
    // 18° = 0.3375. For Radial180, 0.75 * 2 = 1.5 is a full half and one cut along its diagonal.
    const std::vector<FilledCase> cases = {
        {Dir::Horizontal, 0.0005f, false, {}},
        {Dir::Horizontal, 0.001f, false, {{0, 0}, {0, 1}, {0.001f, 1}, {0.001f, 0}}},
        {Dir::Horizontal, 0.25f, false, {{0, 0}, {0, 1}, {0.25f, 1}, {0.25f, 0}}},
        {Dir::Horizontal, 0.25f, true, {{0.75f, 0}, {0.75f, 1}, {1, 1}, {1, 0}}},
        {Dir::Vertical, 0.25f, false, {{0, 0}, {0, 0.25f}, {1, 0.25f}, {1, 0}}},
        {Dir::Radial90, 1.0f / 3.0f, false, {{0, 0}, {1, t30}, {1, t30}, {1, 0}}},
        {Dir::Radial90, 1.0f / 3.0f, true, {{0, 0}, {0, 1}, {t30, 1}, {t30, 1}}},
        {Dir::Radial90, 0.75f, false, {{0, 0}, {0.41421354f, 1}, {1, 1}, {1, 0}}},
        {Dir::Radial90, 0.9995f, false, {{0, 0}, {0, 1}, {1, 1}, {1, 0}}},
        {Dir::Radial180, 0.75f, false, {{0, 0}, {0, 1}, {0.5f, 1}, {0.5f, 0}, {0.5f, 0}, {0.5f, 1}, {1, 1}, {1, 1}}},
        {Dir::Radial180, 0.25f, false, {{0, 0}, {0, 1}, {0, 1}, {0.5f, 0}}},
        {Dir::Radial360, 0.3f, false,
         {{0, 0.3375f}, {0, 0.5f}, {0.5f, 0.5f}, {0, 0.3375f}, {0, 0.5f}, {0, 1}, {0.5f, 1}, {0.5f, 0.5f}}},
        {Dir::Radial360, 1.0f, false, {{0, 0}, {0, 1}, {1, 1}, {1, 0}}},
    };
    ToolkitTestBasicSprite* s = NewSprite(Type::Filled);
    for (const FilledCase& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "direction " << static_cast<int>(c.direction) << " amount " << c.amount
                                        << " invert " << c.invert);
        s->set_fillDirection(c.direction);
        s->set_fillAmount(c.amount);
        s->set_invert(c.invert);
        Streams streams = FillOf(s);
        // Stops on a different count, since the loop below indexes the expected corners by the
        // vertex number.
        ASSERT_EQ(streams.Count(), static_cast<int32_t>(c.corners.size()));
        for (int32_t i = 0; i < streams.Count(); ++i)
        {
            EXPECT_NEAR(streams.V(i).x, c.corners[i].x, 1e-4f) << "vertex " << i;
            EXPECT_NEAR(streams.V(i).y, c.corners[i].y, 1e-4f) << "vertex " << i;
            // The image is cut, not squeezed: texture coordinates follow the positions.
            EXPECT_NEAR(streams.U(i).x, c.corners[i].x, 1e-4f) << "vertex " << i;
            EXPECT_NEAR(streams.U(i).y, c.corners[i].y, 1e-4f) << "vertex " << i;
        }
    }

    s->set_fillAmount(1.7f);
    EXPECT_EQ(s->get_fillAmount(), 1.0f);
    s->set_fillAmount(-0.2f);
    EXPECT_EQ(s->get_fillAmount(), 0.0f);
}

TEST_F(UIBasicSpriteTest, ARadialCutPastFourCornersRaisesBeforeCutting)
{
    // Makes a new unit square on each call, so the arrays for positions, for coordinates and for
    // the later comparison are separate objects.
    const auto quad = []() {
        ScriptArrayOf<SE::Vector2>* a = ScriptNewArray<SE::Vector2>(4);
        (*a)[0] = SE::Vector2(0.0f, 0.0f);
        (*a)[1] = SE::Vector2(0.0f, 1.0f);
        (*a)[2] = SE::Vector2(1.0f, 1.0f);
        (*a)[3] = SE::Vector2(1.0f, 0.0f);
        return a;
    };
    ScriptArrayOf<SE::Vector2>* xy = quad();
    ScriptArrayOf<SE::Vector2>* uv = quad();
    ScriptArrayOf<SE::Vector2>* shortArray = ScriptNewArray<SE::Vector2>(3);
    EXPECT_EQ(Raised([&] { UIBasicSprite::RadialCut(xy, uv, 0.5f, false, 4); }).rfind("IndexOutOfRangeException", 0), 0u);
    EXPECT_EQ(Raised([&] { UIBasicSprite::RadialCut(xy, uv, 0.5f, false, -1); }).rfind("IndexOutOfRangeException", 0), 0u);
    // Corner 0 is valid here. The coordinate array has three entries instead of four, so its
    // length has to be checked as well as the corner.
    EXPECT_EQ(Raised([&] { UIBasicSprite::RadialCut(xy, shortArray, 0.5f, false, 0); }).rfind("IndexOutOfRangeException", 0),
              0u);
    EXPECT_EQ(Raised([&] { UIBasicSprite::RadialCut(xy, nullptr, 0.5f, false, 0); }).rfind("NullReferenceException", 0),
              0u);
    EXPECT_EQ(Raised([&] { UIBasicSprite::RadialCut(xy, 0.5f, 0.5f, false, 7); }).rfind("IndexOutOfRangeException", 0),
              0u);
    // Five refused calls were given the same position array. It still equals a new square, so the
    // checks come before the first write.
    ScriptArrayOf<SE::Vector2>* untouched = quad();
    for (int32_t i = 0; i < 4; ++i)
        EXPECT_EQ((*xy)[i], (*untouched)[i]) << "corner " << i;

    // Nothing is read when nothing is cut.
    EXPECT_FALSE(UIBasicSprite::RadialCut(nullptr, nullptr, 0.0f, false, 9));
    EXPECT_TRUE(UIBasicSprite::RadialCut(nullptr, nullptr, 1.0f, false, 0));
}

TEST_F(UIBasicSpriteTest, AdvancedFillChoosesEachSideAndTheCentre)
{
    ToolkitTestBasicSprite* s = NewSprite(Type::Advanced);
    // 108 wide with borders of 4 on both sides leaves a bottom edge of exactly 100 units for the
    // tiling step at the end.
    s->rect = SE::Vector4(0.0f, 0.0f, 108.0f, 20.0f);
    s->testBorder = SE::Vector4(4.0f, 4.0f, 4.0f, 4.0f);
    const SE::Rect inner(0.25f, 0.25f, 0.5f, 0.5f);
    EXPECT_EQ(FillOf(s, kWhole, inner).Count(), 0) << "no texture: not even the corners";

    s->texture = NewTexture(16, 16);
    // A sliced sprite with the same rectangle and border is the reference: an advanced sprite on
    // which no side has been chosen must give the same 36 positions in the same order.
    ToolkitTestBasicSprite* sliced = NewSprite(Type::Sliced);
    sliced->rect = s->rect;
    sliced->testBorder = s->testBorder;
    Streams advanced = FillOf(s, kWhole, inner);
    Streams nine = FillOf(sliced, kWhole, inner);
    ASSERT_EQ(advanced.Count(), 36);
    for (int32_t i = 0; i < 36; ++i)
        EXPECT_EQ(advanced.V(i), nine.V(i)) << "vertex " << i;

    s->centerType = s->leftType = s->rightType = s->bottomType = s->topType = Adv::Invisible;
    // The four corners have no type of their own to switch off, so 4 * 4 vertices remain.
    EXPECT_EQ(FillOf(s, kWhole, inner).Count(), 16);

    // An inner rectangle of half a texel tiles at 1 unit: the 100-unit bottom edge is 100 quads.
    s->bottomType = Adv::Tiled;
    const SE::Rect halfTexel(0.25f, 0.25f, 0.5f / 16.0f, 0.5f);
    Streams tiled = FillOf(s, kWhole, halfTexel);
    EXPECT_EQ(tiled.Count(), 16 + 100 * 4);
}

TEST_F(UIBasicSpriteTest, DrawingColourTakesTheFinalAlphaAndPremultiplies)
{
    ToolkitTestBasicSprite* s = NewSprite(Type::Simple);
    s->set_color(SE::Color(1.0f, 0.5f, 0.2f, 1.0f));
    s->finalAlpha = 0.5f;
    s->pma = true;
    // The final alpha scales the colour's alpha, 1 * 0.5, and premultiplying then scales the other
    // channels by the result: 1, 0.5 and 0.2 become 0.5, 0.25 and 0.1.
    EXPECT_EQ(Bytes(s->get_drawingColor()), Bytes(SE::Color32(SE::Color(0.5f, 0.25f, 0.1f, 0.5f))));
    s->pma = false;
    EXPECT_EQ(Bytes(s->get_drawingColor()), Bytes(SE::Color32(SE::Color(1.0f, 0.5f, 0.2f, 0.5f))));
    s->pma = true;
    s->finalAlpha = 1.0f;
    // At full alpha premultiplying multiplies by 1, so the channels keep their values.
    EXPECT_EQ(Bytes(s->get_drawingColor()), Bytes(SE::Color32(SE::Color(1.0f, 0.5f, 0.2f, 1.0f))));
}
}
