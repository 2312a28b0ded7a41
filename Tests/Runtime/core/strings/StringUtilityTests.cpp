/*
 * Checks the string helpers against known inputs: splitting, comparing, joining, number and hex
 * conversion, and bounded formatting. The larger tests loop over a local table of cases and print
 * the input that failed.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "Runtime/core/strings/StringUtility.h"

namespace
{
// FormatToBuffer takes a va_list, so this variadic wrapper opens one for it and must close it in
// the same function.
int FormatInto(char* buffer, size_t size, const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    const int written = FormatToBuffer(buffer, size, format, arguments);
    va_end(arguments);
    return written;
}
}

TEST(StringUtility, SplitStringDropsEmptyPieces)
{
    struct Case
    {
        const char* text;
        std::vector<std::string> pieces;
    };
    const Case cases[] = {
        {",a,,b,", {"a", "b"}},
        {"a", {"a"}},
        {"", {}},
        {",,,", {}},
        {"x,y z", {"x", "y z"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SplitString(c.text, strlen(c.text), ','), c.pieces) << c.text;
    // The length bounds the text: the separator after it is not seen.
    EXPECT_EQ(SplitString("ab,cd", 3, ','), (std::vector<std::string>{"ab"}));
}

TEST(StringUtility, ComparisonsFoldOnlyASCIICapitals)
{
    struct Case
    {
        const char* a;
        const char* b;
        // Both results are the exact difference of the first unequal bytes, not just a sign. "ABC"
        // against "abd" folds to 'c' - 'd' = -1, but without folding it already stops at 'A' - 'a'
        // = -32. A string that ends first counts as 0 there, hence -'c'.
        int icmp;
        int cmp;
    };
    const Case cases[] = {
        {"ABC", "abd", 'c' - 'd', 'A' - 'a'},
        {"abc", "ABC", 0, 'a' - 'A'},
        {"ab", "abc", -'c', -'c'},
        {"", "", 0, 0},
        // An accented capital and its small form differ in their second byte and are
        // compared as signed bytes, without folding.
        {"\xC3\x89", "\xC3\xA9", int(static_cast<signed char>(0x89)) - int(static_cast<signed char>(0xA9)),
         int(static_cast<signed char>(0x89)) - int(static_cast<signed char>(0xA9))},
        {"\xC3", "a", int(static_cast<signed char>(0xC3)) - 'a', int(static_cast<signed char>(0xC3)) - 'a'},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(StrICmp(c.a, c.b), c.icmp) << c.a << " / " << c.b;
        EXPECT_EQ(StrCmp(c.a, c.b), c.cmp) << c.a << " / " << c.b;
    }
    EXPECT_LT(StrICmp("ABC", "abd"), 0);
    EXPECT_LT(StrICmp("\xC3", "a"), 0);
}

TEST(StringUtility, BeginsWithAndConcatenation)
{
    EXPECT_TRUE(BeginsWith("level10", "level"));
    EXPECT_TRUE(BeginsWith("abc", ""));
    EXPECT_FALSE(BeginsWith("le", "level"));
    EXPECT_EQ(ConcatCStrings("sharedassets", "0.assets"), "sharedassets0.assets");
    EXPECT_EQ(ConcatStringCString(std::string("level"), "3"), "level3");
}

TEST(StringUtility, DecimalConversions)
{
    EXPECT_EQ(StringToInt("42"), 42);
    EXPECT_EQ(StringToInt("  -17xyz"), -17);
    EXPECT_EQ(StringToInt("x"), 0);
    // The smallest int is spelled as a subtraction because 2147483648 does not fit in an int. For
    // the same reason a conversion that negated the value first would overflow.
    EXPECT_EQ(IntToString(-2147483647 - 1), "-2147483648");
    EXPECT_EQ(IntToString(0), "0");
}

TEST(StringUtility, StringToFloatSimple)
{
    struct Case
    {
        const char* text;
        float value;
        // Characters read, the sign included. Exponents are not read, so "1e3" gives 1 and stops
        // after one character.
        int consumed;
    };
    const Case cases[] = {
        {"-12.5x", -12.5f, 5}, {"1e3", 1.0f, 1},    {"7.", 7.0f, 2},     {"+0.25", 0.25f, 5},
        {".5", 0.5f, 2},       {"abc", 0.0f, 0},    {"-", -0.0f, 1},     {"3.14159 ", 3.14159f, 7},
    };
    for (const Case& c : cases)
    {
        // No case expects -1, so a call that leaves the count unwritten fails.
        int consumed = -1;
        EXPECT_FLOAT_EQ(StringToFloatSimple(c.text, &consumed), c.value) << c.text;
        EXPECT_EQ(consumed, c.consumed) << c.text;
    }
    EXPECT_FLOAT_EQ(StringToFloatSimple("2.5", nullptr), 2.5f);
}

TEST(StringUtility, HexRoundTripIsLowercaseHighHalfFirst)
{
    const uint8_t bytes[] = {0x00, 0x1A, 0xFF, 0x7c};
    EXPECT_EQ(BytesToHexString(bytes, 4), "001aff7c");

    uint8_t decoded[4] = {};
    HexToBytes("001AfF7C", 4, decoded);
    EXPECT_EQ(0, memcmp(decoded, bytes, 4));

    // One input byte fills two characters; the third is there to show a write past them.
    char out[3] = {'?', '?', '?'};
    BytesToHex(bytes + 1, 1, out);
    EXPECT_EQ(std::string(out, 3), "1a?");  // no terminator written
}

TEST(StringUtility, FormatToBufferIsBounded)
{
    char buffer[8];
    // The result is the full length, 10 for "label-1234", although only seven characters and the
    // terminator fit in the buffer.
    EXPECT_EQ(FormatInto(buffer, sizeof(buffer), "%s-%d", "label", 1234), 10);
    EXPECT_STREQ(buffer, "label-1");
}
