/*
 * Pins the conversions between UTF-8 and UTF-16 to exact bytes and units, including malformed
 * input. The two directions differ on purpose in the expectations: a lone surrogate is encoded
 * when writing UTF-8, but its encoded form is refused when reading.
 */
#include "Runtime/serialize/TextEncoding.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
std::vector<uint8_t> ToUTF8(const std::vector<uint16_t>& units)
{
    // Four bytes per unit is more than any unit needs, and the extra one keeps the buffer
    // non-empty for empty input.
    std::vector<char> buffer(units.size() * 4 + 1);
    size_t length = 0;
    EXPECT_TRUE(UTF16ToUTF8(units.data(), units.size(), buffer.data(), &length));
    return std::vector<uint8_t>(buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(length));
}

// One input with its outcome; units is empty for each failing case, since a failure must report no
// output even after valid leading bytes.
struct UTF8Case
{
    std::vector<uint8_t> input;
    bool succeeds;
    std::vector<uint16_t> units;
};
}

TEST(TextEncoding, UTF16ToUTF8EncodesPairsAndPassesLoneSurrogates)
{
    // 0xD800 splits into the bits 1101, 100000 and 000000, which gives ED A0 80.
    EXPECT_EQ(ToUTF8({0x41, 0xD800}), (std::vector<uint8_t>{0x41, 0xED, 0xA0, 0x80}));
    // The pair joins to 0x10000 + (0x3D << 10) + 0x200 = 0x1F600, a four-byte code point.
    EXPECT_EQ(ToUTF8({0xD83D, 0xDE00}), (std::vector<uint8_t>{0xF0, 0x9F, 0x98, 0x80}));
    // A low surrogate first, and a high one followed by a plain unit, stay 3-byte units.
    EXPECT_EQ(ToUTF8({0xDE00, 0xD83D, 0x41}), (std::vector<uint8_t>{0xED, 0xB8, 0x80, 0xED, 0xA0, 0xBD, 0x41}));
    // The values on both sides of each length change: 0x7F is the last one-byte value and 0x7FF
    // the last two-byte one.
    EXPECT_EQ(ToUTF8({0x7F, 0x80, 0x7FF, 0x800, 0xFFFF}),
              (std::vector<uint8_t>{0x7F, 0xC2, 0x80, 0xDF, 0xBF, 0xE0, 0xA0, 0x80, 0xEF, 0xBF, 0xBF}));
    EXPECT_TRUE(ToUTF8({}).empty());
}

TEST(TextEncoding, UTF8ToUTF16FollowsTheLenientReferenceRules)
{
    const UTF8Case cases[] = {
        {{0xE2, 0x82, 0xAC}, true, {0x20AC}},
        {{0xF0, 0x9F, 0x98, 0x80}, true, {0xD83D, 0xDE00}},
        {{0x41, 0xE2, 0x82}, true, {0x41}},             // cut off at the end: what came before
        {{0xC0, 0x80}, false, {}},                      // overlong
        {{0x41, 0xE0, 0x80, 0x80}, false, {}},          // overlong three-byte form
        {{0x41, 0x80}, false, {}},                      // stray continuation byte
        {{0xF8, 0x88, 0x80, 0x80, 0x80}, false, {}},    // five-byte form
        {{0xF4, 0x90, 0x80, 0x80}, false, {}},          // above the last code point
        {{0xED, 0xA0, 0x80}, false, {}},                // encoded surrogate
        {{0x61, 0x62, 0xC3, 0xA9}, true, {0x61, 0x62, 0xE9}},
    };
    for (const UTF8Case& testCase : cases)
    {
        // The filler and the count of 99 are wrong on purpose: a converter that left either unset
        // would fail the comparison below.
        std::vector<uint16_t> output(testCase.input.size() + 1, 0xEEEE);
        size_t count = 99;
        const bool result = UTF8ToUTF16(reinterpret_cast<const char*>(testCase.input.data()), testCase.input.size(),
                                        output.data(), &count);
        EXPECT_EQ(result, testCase.succeeds);
        output.resize(count);
        EXPECT_EQ(output, testCase.units);
    }
}

TEST(TextEncoding, StringConversionShrinksToTheUnitsProduced)
{
    std::vector<uint16_t> units;
    // Seven bytes become four units: one for h, one for the two-byte letter and a surrogate pair
    // for the last four bytes.
    EXPECT_TRUE(UTF8ToUTF16String("h\xC3\xA9\xF0\x9F\x98\x80", units));
    EXPECT_EQ(units, (std::vector<uint16_t>{0x68, 0xE9, 0xD83D, 0xDE00}));
    // units still holds the previous result here, so the check after it proves that a failure
    // clears the output.
    EXPECT_FALSE(UTF8ToUTF16String("\xC0\x80", units));
    EXPECT_TRUE(units.empty());
    EXPECT_EQ(GetRuntimePlatform(), 8);
}
