#include <cmath>

#include <gtest/gtest.h>

#include "Runtime/core/math/Gradient.h"

namespace
{
struct Table
{
    uint32_t words[kGradientEvaluationTableSize];
    uint32_t Count() const { return words[kGradientTableCountOffset]; }
    uint32_t Time(int k) const { return words[kGradientTableTimesOffset + k]; }
    ColorRGBA32 Color(int k) const { return ColorRGBA32::FromPacked(words[kGradientTableColorsOffset + k]); }
    uint32_t InverseDifference(int k) const { return words[kGradientTableInverseDifferencesOffset + k - 1]; }
};

Table BuildTable(const GradientNEW& gradient)
{
    Table table;
    gradient.BuildEvaluationTable(table.words);
    return table;
}

const ColorRGBA32 kWhite(255, 255, 255, 255);
} // namespace

TEST(Gradient, DefaultGradientTable)
{
    GradientNEW gradient;
    EXPECT_EQ(gradient.m_NumColorKeys, 2);
    EXPECT_EQ(gradient.m_NumAlphaKeys, 2);
    EXPECT_EQ(gradient.m_Keys[2], ColorRGBA32(0, 0, 0, 0));

    // Colour and alpha keys share 0 and 65535: two entries, not four.
    Table table = BuildTable(gradient);
    ASSERT_EQ(table.Count(), 2u);
    EXPECT_EQ(table.Time(0), 0u);
    EXPECT_EQ(table.Time(1), 65535u);
    EXPECT_EQ(table.Color(0), kWhite);
    EXPECT_EQ(table.Color(1), kWhite);
    EXPECT_EQ(table.InverseDifference(1), 257u);
}

TEST(Gradient, RedToBlueWithAlphaFadingOutAtHalfTime)
{
    GradientNEW gradient;
    gradient.m_Keys[0] = ColorRGBA32(255, 0, 0, 255);
    gradient.m_Keys[1] = ColorRGBA32(0, 0, 255, 0);
    gradient.m_AlphaTimes[1] = 32768;

    Table table = BuildTable(gradient);
    ASSERT_EQ(table.Count(), 3u);
    EXPECT_EQ(table.Time(0), 0u);
    EXPECT_EQ(table.Time(1), 32768u);
    EXPECT_EQ(table.Time(2), 65535u);
    EXPECT_EQ(table.Color(0), ColorRGBA32(255, 0, 0, 255));
    // f = 128 between red and blue in the packed lanes; alpha has reached its 0 key.
    EXPECT_EQ(table.Color(1), ColorRGBA32(127, 0, 127, 0));
    EXPECT_EQ(table.Color(2), ColorRGBA32(0, 0, 255, 0));
    EXPECT_EQ(table.InverseDifference(1), 0x1000000u / 32768 + 1);
    EXPECT_EQ(table.InverseDifference(2), 0x1000000u / 32767 + 1);
}

TEST(Gradient, TimesAreDeduplicatedAndSorted)
{
    GradientNEW gradient;
    gradient.m_NumColorKeys = 3;
    gradient.m_ColorTimes[0] = 0;
    gradient.m_ColorTimes[1] = 20000;
    gradient.m_ColorTimes[2] = 65535;
    gradient.m_Keys[2] = kWhite;
    gradient.m_NumAlphaKeys = 3;
    gradient.m_AlphaTimes[0] = 0;
    gradient.m_AlphaTimes[1] = 10000;
    gradient.m_AlphaTimes[2] = 20000;

    Table table = BuildTable(gradient);
    ASSERT_EQ(table.Count(), 4u);
    const uint32_t expected[] = {0, 10000, 20000, 65535};
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(table.Time(k), expected[k]);
    // Past the last alpha key the alpha holds that key's value.
    EXPECT_EQ(table.Color(3).a, gradient.m_Keys[2].a);
}

TEST(Gradient, KeysOutOfOrderGiveKeyColours)
{
    // Stored colour times that run backwards: the first key's time lies after the last one's,
    // so clamped times fall before a segment's start. The table holds the first key's colour
    // there instead of a wrapped-around mix.
    GradientNEW gradient;
    gradient.m_NumColorKeys = 3;
    gradient.m_ColorTimes[0] = 50000;
    gradient.m_ColorTimes[1] = 60000;
    gradient.m_ColorTimes[2] = 10000;
    gradient.m_Keys[0] = ColorRGBA32(255, 0, 0, 255);
    gradient.m_Keys[1] = ColorRGBA32(0, 255, 0, 255);
    gradient.m_Keys[2] = ColorRGBA32(0, 0, 255, 255);

    Table table = BuildTable(gradient);
    ASSERT_EQ(table.Count(), 5u);
    for (uint32_t k = 0; k < table.Count(); ++k)
        EXPECT_EQ(table.Color(k), ColorRGBA32(255, 0, 0, 255)) << table.Time(k);
}

TEST(Gradient, RepairAfterRead)
{
    // One colour key: it is repeated over the whole range.
    GradientNEW gradient;
    gradient.m_Keys[0] = ColorRGBA32(10, 20, 30, 40);
    gradient.m_Keys[1] = ColorRGBA32(90, 90, 90, 90);
    gradient.m_ColorTimes[0] = 500;
    gradient.m_NumColorKeys = 1;
    gradient.m_NumAlphaKeys = 0;
    gradient.RepairKeyCounts();
    EXPECT_EQ(gradient.m_NumColorKeys, 2);
    EXPECT_EQ(gradient.m_Keys[1], ColorRGBA32(10, 20, 30, 40));
    EXPECT_EQ(gradient.m_ColorTimes[0], 0);
    EXPECT_EQ(gradient.m_ColorTimes[1], 65535);
    EXPECT_EQ(gradient.m_NumAlphaKeys, 2);
    EXPECT_EQ(gradient.m_AlphaTimes[1], 65535);

    // More keys than the arrays hold are cut to 8.
    GradientNEW tooMany;
    tooMany.m_NumColorKeys = 200;
    tooMany.m_NumAlphaKeys = 9;
    tooMany.RepairKeyCounts();
    EXPECT_EQ(tooMany.m_NumColorKeys, 8);
    EXPECT_EQ(tooMany.m_NumAlphaKeys, 8);
}

TEST(ColorRGBA32, ChannelsAreClampedRoundedAndNaNIsZero)
{
    const ColorRGBA32 color = ToColorRGBA32(ColorRGBAf{-0.5f, 0.5f, 2.0f, std::nanf("")});
    EXPECT_EQ(color.r, 0);
    EXPECT_EQ(color.g, 128);
    EXPECT_EQ(color.b, 255);
    EXPECT_EQ(color.a, 0);
}
