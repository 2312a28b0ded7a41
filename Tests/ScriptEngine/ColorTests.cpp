// Color and Color32: the byte conversion's clamping and truncation, interpolation, the
// tolerant inequality against exact Equals, and the printed forms.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "ScriptEngine/Values/Color.h"
#include "Tests/ScriptEngine/ScriptEngineTestEnvironment.h"

namespace ScriptEngineTests
{
namespace
{
using RevazErevav::Color;
using RevazErevav::Color32;

::testing::AssertionResult SameColor32Bytes(const Color32& actual, int r, int g, int b, int a)
{
    // The channels are compared as ints, so an expected value outside 0 to 255 can never match.
    if (actual.r == r && actual.g == g && actual.b == b && actual.a == a)
        return ::testing::AssertionSuccess();
    // The casts print the channels as numbers; a byte streamed as it is would come out as a
    // character.
    return ::testing::AssertionFailure() << "(" << int(actual.r) << ", " << int(actual.g) << ", " << int(actual.b)
                                         << ", " << int(actual.a) << ")";
}

ScriptObject* BoxedColor(Color colour)
{
    return ScriptRuntime::BoxValue(ScriptClassOf<Color>(), &colour);
}

TEST(ColorTest, ConversionToBytesClampsAndTruncates)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float infinity = std::numeric_limits<float>::infinity();
    // 1.5 clamps to 1 and gives 255, -0.2 and NaN give 0, and 0.5 * 255 = 127.5 loses its
    // fraction, where rounding would give 128.
    EXPECT_TRUE(SameColor32Bytes(Color32(Color(1.5f, -0.2f, nan, 0.5f)), 255, 0, 0, 127));
    // 0.999 * 255 = 254.745 becomes 254, so a channel must reach 1.0 to give 255.
    EXPECT_TRUE(SameColor32Bytes(Color32(Color(0.999f, 1.0f, 0.0f, -0.0f)), 254, 255, 0, 0));
    // Infinities clamp like finite values, and 0.00392 * 255 = 0.9996 still truncates to 0.
    EXPECT_TRUE(SameColor32Bytes(Color32(Color(infinity, -infinity, 1.0000001f, 0.00392f)), 255, 0, 255, 0));

    // The way back divides by 255: 128 / 255 = 0.50196081.
    const Color back = Color32(255, 128, 0, 255);
    EXPECT_EQ(back.r, 1.0f);
    EXPECT_EQ(back.g, 0.50196081f);
    EXPECT_EQ(back.b, 0.0f);
    EXPECT_EQ(back.a, 1.0f);
}

TEST(ColorTest, LerpClampsTAndInterpolatesAlpha)
{
    // Black and white are both opaque, so alpha stays 1 at every t.
    const Color quarter = Color::Lerp(Color::get_black(), Color::get_white(), 0.25f);
    EXPECT_TRUE(quarter.r == 0.25f && quarter.g == 0.25f && quarter.b == 0.25f && quarter.a == 1.0f);
    const Color past = Color::Lerp(Color::get_black(), Color::get_white(), 3.0f);
    EXPECT_TRUE(past.r == 1.0f && past.a == 1.0f);
    // A NaN t acts as 0 and gives the start colour, here one whose alpha is 0 too.
    const Color fromNaN = Color::Lerp(Color::get_clear(), Color::get_white(),
                                      std::numeric_limits<float>::quiet_NaN());
    EXPECT_TRUE(fromNaN.r == 0.0f && fromNaN.a == 0.0f);
}

TEST(ColorTest, InequalityIsTolerantWhileEqualsIsExact)
{
    const Color a(0.5f, 0.5f, 0.5f, 1.0f);
    // The red channels differ by about 0.000001, which the inequality overlooks and Equals does
    // not.
    const Color nearA(0.500001f, 0.5f, 0.5f, 1.0f);
    EXPECT_FALSE(a != nearA);
    EXPECT_FALSE(a.Equals(BoxedColor(nearA)));
    EXPECT_TRUE(a.Equals(BoxedColor(a)));
    EXPECT_TRUE(a != Color(0.6f, 0.5f, 0.5f, 1.0f));

    const float nan = std::numeric_limits<float>::quiet_NaN();
    const Color withNaN(nan, 0.0f, 0.0f, 1.0f);
    // Equals takes NaN as equal to itself while the tolerant comparison fails on it, so this
    // colour both equals itself and differs from itself.
    EXPECT_TRUE(withNaN.Equals(BoxedColor(withNaN)));
    EXPECT_TRUE(withNaN != withNaN);
    // Null and an object of another class are unequal and raise nothing.
    EXPECT_FALSE(a.Equals(nullptr));
    EXPECT_FALSE(a.Equals(Text("RGBA")));
}

TEST(ColorTest, PrintsChannelsAndBytes)
{
    EXPECT_EQ(UTF8(Color::get_white().ToString()), "RGBA(1.000, 1.000, 1.000, 1.000)");
    EXPECT_EQ(UTF8(Color::get_yellow().ToString()), "RGBA(1.000, 0.922, 0.016, 1.000)");
    EXPECT_EQ(UTF8(Color32(255, 128, 0, 7).ToString()), "RGBA(255, 128, 0, 7)");
}
}
}
