/*
 * Checks the toolkit's numeric helpers against worked values: index and angle wrapping,
 * hexadecimal and colour packing, rectangle conversion, springs, distances, pivots and screen
 * density. The helpers are static and are called directly, most of them over small tables of input
 * and expected result. Much of the weight is on edges: zero sizes, out-of-range digits and enum
 * values, infinite angles and time steps beyond the limit. Only the density test needs engine
 * state, a screen manager that lives for the length of the test.
 */
#include <cmath>

#include "Kits/InterfaceToolkit/Internal/RIRIMath.h"
#include "ScriptEngine/Screen.h"
#include "Tests/Kits/InterfaceToolkit/ToolkitTestSupport.h"

namespace SE = RevazErevav;
using namespace ToolkitTests;

namespace
{
TEST(RIRIMathTest, IndicesAndAnglesWrapIntoTheirRanges)
{
    struct IndexCase
    {
        int32_t val, max, repeated, clamped;
    };
    // With 4 entries, 9 repeats to 9 - 8 = 1 but clamps to 3, and -1 repeats to 3 but clamps to 0.
    // With no entries, repeating gives 0 while clamping gives -1, so a clamped result may still be
    // no valid index.
    for (const IndexCase& c : {IndexCase{-1, 4, 3, 0}, IndexCase{9, 4, 1, 3}, IndexCase{5, 0, 0, -1},
                               IndexCase{7, 4, 3, 3}, IndexCase{2, 4, 2, 2}})
    {
        EXPECT_EQ(RIRIMath::RepeatIndex(c.val, c.max), c.repeated) << c.val << " " << c.max;
        EXPECT_EQ(RIRIMath::ClampIndex(c.val, c.max), c.clamped) << c.val << " " << c.max;
    }
    struct AngleCase
    {
        float angle, wrapped;
    };
    // 540 - 360 = 180 and -190 + 360 = 170. Both 180 and -180 come back unchanged, so the range
    // includes its two ends.
    for (const AngleCase& c : {AngleCase{540, 180}, AngleCase{-190, 170}, AngleCase{180, 180}, AngleCase{-180, -180},
                               AngleCase{725, 5}})
        EXPECT_FLOAT_EQ(RIRIMath::WrapAngle(c.angle), c.wrapped) << c.angle;
    EXPECT_FLOAT_EQ(RIRIMath::Wrap01(-0.25f), 0.75f);
    // The plain difference is -340, which wraps to 20. That is limited to 5, so the angle goes up
    // to 175 and not down.
    EXPECT_FLOAT_EQ(RIRIMath::RotateTowards(170, -170, 5), 175) << "the short way, across 180";
    // The 2 degrees left are less than the step of 5, so it lands on the goal without passing it.
    EXPECT_FLOAT_EQ(RIRIMath::RotateTowards(10, 12, 5), 12);
    EXPECT_FLOAT_EQ(RIRIMath::Lerp(2, 4, 1.5f), 5) << "the factor is not limited";
}

TEST(RIRIMathTest, AnglesOfManyTurnsWrapExactlyAndAnInfiniteOneGivesNaN)
{
    // 2^30 degrees is 2982616 turns and 64 degrees; one subtraction of 360 at a time rounds at
    // every step up there and drifts, or never moves at all further out.
    EXPECT_EQ(RIRIMath::WrapAngle(1073741824.0f), 64.0f);
    EXPECT_EQ(RIRIMath::WrapAngle(-1073741824.0f), -64.0f);
    // Neighbouring floats of this size are far more than 360 apart, so only the bound on the
    // result is checked.
    EXPECT_LE(std::fabs(RIRIMath::WrapAngle(1e30f)), 180.0f);
    EXPECT_TRUE(std::isnan(RIRIMath::WrapAngle(INFINITY)));
    EXPECT_TRUE(std::isnan(RIRIMath::RotateTowards(0.0f, -INFINITY, 5.0f)));
}

TEST(RIRIMathTest, HexadecimalTextAndPackedColours)
{
    // A character beyond the hexadecimal digits counts as 15, and a number above 15 likewise
    // prints as F.
    EXPECT_EQ(RIRIMath::HexToDecimal(u'g'), 15);
    EXPECT_EQ(RIRIMath::HexToDecimal(u'b'), 11);
    EXPECT_EQ(RIRIMath::HexToDecimal(u'7'), 7);
    EXPECT_EQ(RIRIMath::DecimalToHexChar(12), u'C');
    EXPECT_EQ(RIRIMath::DecimalToHexChar(20), u'F');
    EXPECT_EQ(RIRIMath::DecimalToHexChar(3), u'3');
    // 511 is 0x1FF and only its low eight bits are printed. The 24-bit form likewise drops the
    // leading 1 of 0x1234567.
    EXPECT_EQ(UTF8(RIRIMath::DecimalToHex8(511)), "FF");
    EXPECT_EQ(UTF8(RIRIMath::DecimalToHex24(0x1234567)), "234567");
    EXPECT_EQ(UTF8(RIRIMath::DecimalToHex32(-1)), "FFFFFFFF");
    EXPECT_EQ(UTF8(RIRIMath::DecimalToHex32(10)), "0000000A");

    EXPECT_EQ(RIRIMath::ColorToInt(SE::Color::get_white()), -1);
    // The alpha of 2 becomes 2 * 255 = 510, or 0x1FE, which no longer fits the low byte and sets a
    // bit of the blue channel above it.
    EXPECT_EQ(RIRIMath::ColorToInt(SE::Color(0, 0, 0, 2)), 510) << "an out-of-range channel spills";
    // Red sits in the top byte and alpha in the lowest.
    const SE::Color red = RIRIMath::HexToColor(0xFF0000FFu);
    EXPECT_EQ(red.r, 1.0f);
    EXPECT_EQ(red.g, 0.0f);
    EXPECT_EQ(red.a, 1.0f);
    // 0.4 * 255 is 102, so the trip through a byte loses almost nothing and a tight tolerance
    // holds.
    const SE::Color back = RIRIMath::IntToColor(RIRIMath::ColorToInt(SE::Color(0.2f, 0.4f, 0.6f, 0.8f)));
    EXPECT_NEAR(back.g, 0.4f, 1e-6f);

    EXPECT_EQ(UTF8(RIRIMath::IntToBinary(5, 4)), "0101");
    // Groups of eight are counted from the lowest bit, so the ninth digit stands alone at the
    // front.
    EXPECT_EQ(UTF8(RIRIMath::IntToBinary(1, 9)), "0 00000001");
    EXPECT_EQ(UTF8(RIRIMath::IntToBinary(-1, 32)), "11111111 11111111 11111111 11111111");
    EXPECT_EQ(UTF8(RIRIMath::IntToBinary(0xFFF, 12)), "1111 11111111");
}

TEST(RIRIMathTest, VaderRectanglesAndTextureCoordinatesRunOppositeWays)
{
    // Pixel rows count from the top and texture coordinates from the bottom: rows 0 to 16 of 64
    // become 1 - 16/64 = 0.75 up to 1.
    const SE::Rect uv = RIRIMath::ConvertToTexCoords(SE::Rect(0, 0, 32, 16), 64, 64);
    EXPECT_FLOAT_EQ(uv.get_xMin(), 0.0f);
    EXPECT_FLOAT_EQ(uv.get_xMax(), 0.5f);
    EXPECT_FLOAT_EQ(uv.get_yMin(), 0.75f);
    EXPECT_FLOAT_EQ(uv.get_yMax(), 1.0f);
    // A zero width leaves the rectangle as it came, which avoids a division by zero.
    const SE::Rect same = RIRIMath::ConvertToTexCoords(SE::Rect(1, 2, 3, 4), 0, 64);
    EXPECT_EQ(same.get_width(), 3.0f);
    EXPECT_EQ(same.get_y(), 2.0f);

    const SE::Rect pixels = RIRIMath::ConvertToPixels(uv, 64, 64, true);
    EXPECT_FLOAT_EQ(pixels.get_xMax(), 32.0f);
    EXPECT_FLOAT_EQ(pixels.get_yMax(), 16.0f);
    // The edges are rounded, not the size: the right edge 0.4 + 10.2 = 10.6 becomes 11, so the
    // width grows from 10.2 to 11.
    const SE::Rect perfect = RIRIMath::MakeVaderPerfect(SE::Rect(0.4f, 1.5f, 10.2f, 2.0f));
    EXPECT_EQ(perfect.get_xMin(), 0.0f);
    EXPECT_EQ(perfect.get_yMin(), 2.0f);
    EXPECT_EQ(perfect.get_xMax(), 11.0f);
    EXPECT_EQ(perfect.get_yMax(), 4.0f) << "3.5 rounds away from zero";
    // With a texture size the rounding happens in pixels: 0.01 * 10 = 0.1 goes to 0, and the far
    // edge 0.51 * 10 = 5.1 goes to 5, which is 0.5 again.
    const SE::Rect snapped = RIRIMath::MakeVaderPerfect(SE::Rect(0.01f, 0.0f, 0.5f, 0.5f), 10, 10);
    EXPECT_FLOAT_EQ(snapped.get_xMin(), 0.0f);
    EXPECT_FLOAT_EQ(snapped.get_xMax(), 0.5f);

    struct Case
    {
        SE::Vector2 minRect, maxRect, minArea, maxArea, offset;
    };
    // The first rectangle is pushed in by 5 on both axes, and the third is pulled back from 105 to
    // 100. The second is 30 wide in an area of 10 and cannot fit; it already lies centred on it,
    // so it stays.
    for (const Case& c : {Case{{0, 0}, {10, 10}, {5, 5}, {100, 100}, {5, 5}},
                          Case{{-10, 0}, {20, 10}, {0, 0}, {10, 10}, {0, 0}},
                          Case{{95, 0}, {105, 10}, {0, 0}, {100, 100}, {-5, 0}}})
    {
        const SE::Vector2 offset = RIRIMath::ConstrainRect(c.minRect, c.maxRect, c.minArea, c.maxArea);
        EXPECT_FLOAT_EQ(offset.x, c.offset.x) << c.minRect.x;
        EXPECT_FLOAT_EQ(offset.y, c.offset.y) << c.minRect.x;
    }
}

TEST(RIRIMathTest, SpringsStepPerWholeMillisecondUpToOneSecond)
{
    EXPECT_EQ(RIRIMath::SpringLerp(0.0f, 10.0f, 8.0f, 0.0004f), 0.0f) << "rounds to 0 ms";
    float expected = 0.0f;
    // Each millisecond covers 8 * 0.001 = 0.008 of the remaining way. Five seconds would be 5000
    // such steps, but the loop stops at the limit of 1000.
    for (int i = 0; i < 1000; ++i)
        expected = expected + (10.0f - expected) * 0.008f;
    EXPECT_FLOAT_EQ(RIRIMath::SpringLerp(0.0f, 10.0f, 8.0f, 5.0f), expected) << "limited to 1000 steps";
    // The form without end points returns the fraction of the way covered, the same as moving from
    // 0 to 1.
    EXPECT_FLOAT_EQ(RIRIMath::SpringLerp(8.0f, 1.0f), RIRIMath::SpringLerp(0.0f, 1.0f, 8.0f, 1.0f));
    const SE::Vector3 moved = RIRIMath::SpringLerp(SE::Vector3(0, 0, 0), SE::Vector3(10, 0, 0), 8.0f, 5.0f);
    EXPECT_FLOAT_EQ(moved.x, 10.0f * RIRIMath::SpringLerp(8.0f, 1.0f));

    SE::Vector2 velocity(100.0f, 0.0f);
    // The velocity is passed by reference and damped in place, while the return value is the
    // distance travelled.
    const SE::Vector2 distance = RIRIMath::SpringDampen(velocity, 9.0f, 0.1f);
    // One millisecond keeps 1 - 0.009 = 0.991 of the speed, so 100 of them keep about 0.405. The
    // distance is the integral of that decay, hence the division by its logarithm.
    const float d = 1.0f - 9.0f * 0.001f;
    const float total = std::pow(d, 100.0f);
    EXPECT_NEAR(velocity.x, 100.0f * total, 1e-3f);
    EXPECT_NEAR(distance.x, 100.0f * (total - 1.0f) / std::log(d) * 0.06f, 1e-2f);

    // Without damping the velocity keeps going: 100 ms at 100 a millisecond.
    SE::Vector3 undamped(100.0f, 0.0f, 0.0f);
    // With no damping the factor is 1 and its logarithm 0, so the formula above would be 0 / 0.
    // The expected result is the plain product, 600.
    const SE::Vector3 travelled = RIRIMath::SpringDampen(undamped, 0.0f, 0.1f);
    EXPECT_EQ(undamped.x, 100.0f);
    EXPECT_FLOAT_EQ(travelled.x, 100.0f * 100.0f * 0.06f);
    EXPECT_EQ(travelled.y, 0.0f);
}

TEST(RIRIMathTest, DistanceToAScreenQuadrilateral)
{
    // The corners go round the outline in order, so consecutive entries share an edge.
    ScriptArrayOf<SE::Vector2>* square = ScriptNewArray<SE::Vector2>(4);
    (*square)[0] = SE::Vector2(0, 0);
    (*square)[1] = SE::Vector2(0, 10);
    (*square)[2] = SE::Vector2(10, 10);
    (*square)[3] = SE::Vector2(10, 0);
    struct Case
    {
        SE::Vector2 point;
        float distance;
    };
    // An inside point has distance 0. (13, 14) is nearest to the corner (10, 10), 3 and 4 away,
    // which gives 5.
    for (const Case& c : {Case{{5, 5}, 0}, Case{{15, 5}, 5}, Case{{13, 14}, 5}, Case{{5, -2}, 2}})
        EXPECT_FLOAT_EQ(RIRIMath::DistanceToRectangle(square, c.point), c.distance) << c.point.x << " " << c.point.y;
}

TEST(RIRIMathTest, PivotsAndTheirOffsets)
{
    struct Case
    {
        UIWidgetPivot pivot;
        float x, y;
    };
    for (const Case& c : {Case{UIWidgetPivot::TopLeft, 0, 1}, Case{UIWidgetPivot::Top, 0.5f, 1},
                          Case{UIWidgetPivot::TopRight, 1, 1}, Case{UIWidgetPivot::Left, 0, 0.5f},
                          Case{UIWidgetPivot::Center, 0.5f, 0.5f}, Case{UIWidgetPivot::Right, 1, 0.5f},
                          Case{UIWidgetPivot::BottomLeft, 0, 0}, Case{UIWidgetPivot::Bottom, 0.5f, 0},
                          Case{UIWidgetPivot::BottomRight, 1, 0}})
    {
        const SE::Vector2 offset = RIRIMath::GetPivotOffset(c.pivot);
        EXPECT_EQ(offset.x, c.x) << static_cast<int>(c.pivot);
        EXPECT_EQ(offset.y, c.y) << static_cast<int>(c.pivot);
        // The offset must lead back to the same pivot, so the two functions are inverses for all
        // nine values.
        EXPECT_EQ(RIRIMath::GetPivot(offset), c.pivot);
    }
    // A y of 0.25 matches no row exactly and falls to the middle one, while x is still judged by
    // itself.
    EXPECT_EQ(RIRIMath::GetPivot(SE::Vector2(0.5f, 0.25f)), UIWidgetPivot::Center);
    EXPECT_EQ(RIRIMath::GetPivot(SE::Vector2(0.0f, 0.25f)), UIWidgetPivot::Left);
    // A value outside the enum gives (0, 0), which cannot be told apart from BottomLeft.
    const SE::Vector2 outside = RIRIMath::GetPivotOffset(static_cast<UIWidgetPivot>(42));
    EXPECT_EQ(outside.x, 0.0f);
    EXPECT_EQ(outside.y, 0.0f);
}

TEST(RIRIMathTest, SizesAdjustToTheScreenDensityAndComeOutEven)
{
    // The test engine's screen reports the phone's 326 dots per inch.
    ScopedScreenManager screen;
    // The sizes below hold for this density only, so a different one ends the test here.
    ASSERT_EQ(SE::Screen::get_dpi(), 326.0f);
    struct Case
    {
        float height;
        int32_t adjusted;
    };
    // 300 to 88 is a scale of about 0.29. At that scale 25 would be about 7.4 and comes out as 8,
    // and -3 would be about -0.9 and comes out as 0, so odd results move up to the next even
    // number.
    for (const Case& c : {Case{25, 8}, Case{20, 6}, Case{-3, 0}, Case{300, 88}})
        EXPECT_EQ(RIRIMath::AdjustByDPI(c.height), c.adjusted) << c.height;
}
}
