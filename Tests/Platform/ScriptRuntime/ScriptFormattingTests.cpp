// Composite formatting and the numeric formats: placeholders, alignment, escapes, the
// significant digits of singles and doubles, rounding, and the exceptions of bad formats; the
// integer parse with its white space, sign, range and errors.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "Platform/ScriptRuntime/ScriptFormatting.h"
#include "Tests/Platform/ScriptRuntime/ScriptTestClasses.h"

namespace ScriptFormattingTests
{
namespace
{
namespace SR = ScriptRuntime;

// Feeds numbers, boxed arguments and text through the runtime's formatting and parsing functions
// and compares the results with literal strings. Number formats are called directly, while
// composite formats go through Format, which packs boxed values into a script array. Failures are
// checked with ExceptionOf, which turns a script exception into its class and message, so the
// exact wording is part of the expectation. The fixture starts the runtime before the first test,
// because strings, arrays and boxes are script objects.
class ScriptFormattingTest : public testing::Test
{
protected:
    static void SetUpTestSuite() { ScriptTests::StartRuntime(); }
};

// The C++ type picks the script class of the box, so the type of the literal matters: int16_t and
// int32_t print differently in hexadecimal.
template <class T>
ScriptObject* Boxed(T value)
{
    return SR::BoxValue(ScriptClassOf<T>(), &value);
}

// A nullptr in args stays a null array element, which is how a test passes a null argument.
std::string Format(const char* format, std::vector<ScriptObject*> args)
{
    ScriptArrayOf<ScriptObject*>* array = ScriptNewArray<ScriptObject*>(static_cast<int32_t>(args.size()));
    for (std::size_t i = 0; i < args.size(); ++i)
        (*array)[static_cast<int32_t>(i)] = args[i];
    return SR::StringToUTF8(SR::FormatComposite(SR::StringNewUTF8(format), array));
}

// "Class: message" of the script exception the call raised, or "" when none.
template <class Call>
std::string ExceptionOf(Call&& call)
{
    // Catches script exceptions alone; returning "" makes a call that wrongly succeeds fail
    // against an expected message.
    try
    {
        call();
    }
    catch (const ScriptThrownException& thrown)
    {
        return std::string(SR::ClassGetName(SR::ObjectGetClass(thrown.GetException()))) + ": " +
               SR::StringToUTF8(SR::ExceptionGetMessage(thrown.GetException()));
    }
    return "";
}
}

// The value is first reduced to seven significant digits and then formatted, which explains rows
// such as 0.1f with F10: the digits after the seventh are zeros, not the float's binary remainder.
TEST_F(ScriptFormattingTest, SinglesKeepSevenDigitsAndRoundHalfAwayFromZero)
{
    struct Case
    {
        float value;
        const char* format;
        const char* expected;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float infinity = std::numeric_limits<float>::infinity();
    // 2.25 is an exact tie and goes to 2.3, and -2.25 to -2.3. A value that rounds to zero loses
    // its sign, so -0.00001 gives 0.0. Without a format, 1234567 still fits seven digits, while
    // 12345678 does not and becomes 1.234568E+07.
    const Case cases[] = {
        {1.0f, "F1", "1.0"},
        {0.0f, "F5", "0.00000"},
        {1.0f, "F5", "1.00000"},
        {2.25f, "F1", "2.3"},
        {-2.25f, "F1", "-2.3"},
        {0.05f, "F1", "0.1"},
        {9.96f, "F1", "10.0"},
        {0.1f, "F10", "0.1000000000"},
        {-4.371139e-8f, "F5", "0.00000"},
        {-0.00001f, "F1", "0.0"},
        {1234.5f, "F", "1234.50"},
        {3.0f, "F0", "3"},
        {1.5f, "", "1.5"},
        {100000.0f, "", "100000"},
        {1234567.0f, "", "1234567"},
        {12345678.0f, "", "1.234568E+07"},
        {1e-8f, "", "1E-08"},
        {0.0001f, "", "0.0001"},
        {0.00001f, "", "1E-05"},
        {-0.0f, "", "0"},
        {1.0f / 3.0f, "G", "0.3333333"},
        {1.0f / 3.0f, "G3", "0.333"},
        {0.1f, "R", "0.1"},
        {16777216.0f, "R", "16777216"},
        {1234567.0f, "N1", "1,234,567.0"},
        {0.256f, "P1", "25.6 %"},
        {12345.678f, "E2", "1.23E+004"},
        {12345.678f, "e", "1.234568e+004"},
        {3.14159f, "0.00", "3.14"},
        {0.5f, "#.##", ".5"},
        {2.0f, "0.0#", "2.0"},
        {2.125f, "0.0#", "2.13"},
        {-7.0f, "000", "-007"},
        {nan, "F1", "NaN"},
        {infinity, "F1", "Infinity"},
        {-infinity, "", "-Infinity"},
    };
    for (const Case& test : cases)
        EXPECT_EQ(SR::FormatFloat(test.value, test.format), test.expected) << test.value << " " << test.format;
}

TEST_F(ScriptFormattingTest, DoublesAndIntegers)
{
    EXPECT_EQ(SR::FormatDouble(0.1, ""), "0.1");
    // Doubles keep fifteen significant digits by default, against seven for singles.
    EXPECT_EQ(SR::FormatDouble(1.0 / 3.0, ""), "0.333333333333333");
    EXPECT_EQ(SR::FormatDouble(1234567.891, "N2"), "1,234,567.89");
    EXPECT_EQ(SR::FormatDouble(0.1, "R"), "0.1");
    EXPECT_EQ(SR::FormatInt64(42, ""), "42");
    // The precision of D counts digits and not the sign, so five digits follow the minus.
    EXPECT_EQ(SR::FormatInt64(-42, "D5"), "-00042");
    EXPECT_EQ(SR::FormatInt64(255, "X4"), "00FF");
    EXPECT_EQ(SR::FormatInt64(1234, "N0"), "1,234");
    EXPECT_EQ(SR::FormatInt64(7, "F2"), "7.00");
    // The magnitude of the smallest int64 does not fit an int64, so negating the value first would
    // overflow.
    EXPECT_EQ(SR::FormatInt64(std::numeric_limits<int64_t>::min(), ""), "-9223372036854775808");
    EXPECT_EQ(SR::FormatUInt64(std::numeric_limits<uint64_t>::max(), ""), "18446744073709551615");
}

TEST_F(ScriptFormattingTest, CompositeFormattingPlacesAlignsAndEscapes)
{
    EXPECT_EQ(Format("({0:F1}, {1:F1})", {Boxed(1.0f), Boxed(2.0f)}), "(1.0, 2.0)");
    EXPECT_EQ(Format("{1}{0}{1}", {Boxed(1), Boxed(2)}), "212");
    EXPECT_EQ(Format("[{0,5}]", {Boxed(42)}), "[   42]");
    // Blanks around the alignment are allowed. D3 makes 042 first, and the negative width then
    // pads it on the right to five characters.
    EXPECT_EQ(Format("[{0 , -5:D3}]", {Boxed(42)}), "[042  ]");
    // The doubled braces are literals around an ordinary placeholder: "{{", "{0}", "}}".
    EXPECT_EQ(Format("{{{0}}}", {Boxed(true)}), "{True}");
    // A null argument writes nothing, and the character leaves as UTF-8.
    EXPECT_EQ(Format("{0}|{1}|{2}", {SR::StringNewUTF8("text"), nullptr, Boxed(u'\u00e9')}), "text||\u00e9");
    // Negative values print as two's complement in the width of the boxed type: eight digits for
    // int32, four for the int16 below.
    EXPECT_EQ(Format("{0:X}", {Boxed(int32_t{-1})}), "FFFFFFFF");
    EXPECT_EQ(Format("{0:X}", {Boxed(int16_t{-1})}), "FFFF");
    EXPECT_EQ(Format("no placeholders", {}), "no placeholders");
    // A type without a ToString of its own prints its full name.
    ScriptTests::Stats stats{};
    EXPECT_EQ(Format("{0}", {SR::BoxValue(ScriptClassOf<ScriptTests::Stats>(), &stats)}), "Tests.Stats");
}

TEST_F(ScriptFormattingTest, BadFormatsRaise)
{
    const std::string badFormat = "FormatException: Input string was not in a correct format.";
    const std::string badIndex = "FormatException: Index (zero based) must be greater than or equal to zero and less "
                                 "than the size of the argument list.";
    const std::string badSpecifier = "FormatException: Format specifier was invalid.";
    struct Case
    {
        const char* format;
        std::string expected;
    };
    // Two floats are passed, so 2 is the first index out of range. "D2" is refused because D is
    // for integers, and "Q" because it names no format.
    const Case cases[] = {
        {"{2}", badIndex}, {"{0", badFormat},      {"}", badFormat},          {"{a}", badFormat},
        {"{0,}", badFormat}, {"{0:F1{}", badFormat}, {"{0:Q}", badSpecifier}, {"{0:D2}", badSpecifier},
    };
    for (const Case& test : cases)
        EXPECT_EQ(ExceptionOf([&] { Format(test.format, {Boxed(1.5f), Boxed(2.5f)}); }), test.expected) << test.format;

    // The two null checks name different parameters, so the text shows which argument was missing.
    EXPECT_EQ(ExceptionOf([] { SR::FormatComposite(nullptr, ScriptNewArray<ScriptObject*>(0)); }),
              "ArgumentNullException: Argument cannot be null.\nParameter name: format");
    EXPECT_EQ(ExceptionOf([] { SR::FormatComposite(SR::StringNewUTF8("{0}"), nullptr); }),
              "ArgumentNullException: Argument cannot be null.\nParameter name: args");
}

TEST_F(ScriptFormattingTest, Int32ParseTakesBlanksAndASignAndRaisesOnAnythingElse)
{
    struct Case
    {
        const char* text;
        int32_t value;
    };
    // Blanks may stand on both sides and leading zeros are ignored; the last two rows are the
    // limits of an int32.
    const Case parsed[] = {{"42", 42}, {" \t-42\r\n", -42}, {"+7", 7}, {"007", 7}, {"2147483647", 2147483647},
                           {"-2147483648", std::numeric_limits<int32_t>::min()}};
    for (const Case& test : parsed)
        EXPECT_EQ(SR::ParseInt32(SR::StringNewUTF8(test.text)), test.value) << test.text;

    const std::string badFormat = "FormatException: Input string was not in a correct format.";
    const std::string overflow = "OverflowException: Value was either too large or too small for an Int32.";
    // A bad character outranks the range: "99999999999x" is a format error although its digits
    // alone would overflow. The overflow rows begin one past each limit.
    const std::pair<const char*, std::string> failures[] = {
        {"", badFormat},         {"  ", badFormat},      {"-", badFormat},        {"1.5", badFormat},
        {"1 2", badFormat},      {"--1", badFormat},     {"0x10", badFormat},     {"2147483648", overflow},
        {"-2147483649", overflow}, {"99999999999999999999", overflow}, {"99999999999x", badFormat},
    };
    for (const auto& failure : failures)
    {
        const char* text = failure.first;
        EXPECT_EQ(ExceptionOf([text] { SR::ParseInt32(SR::StringNewUTF8(text)); }), failure.second) << '"' << text << '"';
    }
    // The cast gives the null its pointer type, so the call names a script string and not a bare
    // nullptr.
    EXPECT_EQ(ExceptionOf([] { SR::ParseInt32(static_cast<const ScriptString*>(nullptr)); }),
              "ArgumentNullException: Argument cannot be null.\nParameter name: s");
}

TEST_F(ScriptFormattingTest, SingleParseTakesPointsExponentsAndTheNamedValuesAndRaisesOnAnythingElse)
{
    struct Case
    {
        const char* text;
        float value;
    };
    // Exact comparison works because the finite values here are representable as floats. "1e40" is
    // too large for a single and becomes infinity instead of raising an overflow.
    const Case parsed[] = {{"2.5", 2.5f}, {" -0.25 ", -0.25f}, {"+3", 3.0f}, {".5", 0.5f}, {"5.", 5.0f},
                           {"1e3", 1000.0f}, {"2.5E-1", 0.25f}, {"1e40", std::numeric_limits<float>::infinity()},
                           {"-Infinity", -std::numeric_limits<float>::infinity()}};
    for (const Case& test : parsed)
        EXPECT_EQ(SR::ParseSingle(SR::StringNewUTF8(test.text)), test.value) << test.text;
    // NaN is unequal to itself, so it cannot be a row of the table above.
    EXPECT_TRUE(std::isnan(SR::ParseSingle(SR::StringNewUTF8("NaN"))));
    // Each text lacks a needed digit or holds a character out of place; "1,5" shows that a comma
    // followed by one digit is refused.
    for (const char* text : {"", "-", ".", "1e", "1.5.2", "e5", "1,5", "abc", "1 2"})
        EXPECT_EQ(ExceptionOf([text] { SR::ParseSingle(SR::StringNewUTF8(text)); }),
                  "FormatException: Input string was not in a correct format.")
            << '"' << text << '"';
}
}
