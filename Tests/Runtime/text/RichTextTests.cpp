/*
 * Checks that rich text markup turns into a flat list of changes, each with a start, a length,
 * flags and a format, and that a stack of formats applies such changes. The parser cases go from
 * an ASCII string through 16-bit units into the parser, then compare either where the changes lie
 * or the values they carry. The stack case builds its changes by hand, so it does not depend on
 * the parser. An empty list stands for text whose tags are all kept as plain characters.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Runtime/text/RichText.h"
#include "Runtime/text/TextFormat.h"

namespace
{
std::vector<uint16_t> Units(const std::string& ascii)
{
    // One char becomes one unit, so the starts and lengths in the changes can be counted directly
    // in the literal. This holds for ASCII only: where char is signed, a byte above 127 would
    // widen to a unit of 0xFF80 or more.
    return std::vector<uint16_t>(ascii.begin(), ascii.end());
}

TextFormatChanges Parse(const std::string& text)
{
    const std::vector<uint16_t> units = Units(text);
    TextFormatChanges changes;
    ParseRichText(units.data(), static_cast<int32_t>(units.size()), changes);
    return changes;
}

// Leaves out the format values, so a test that cares about a colour or size has to check them
// separately.
struct Placement
{
    int32_t start;
    int32_t length;
    int32_t flags;
};

std::vector<Placement> Placements(const TextFormatChanges& changes)
{
    std::vector<Placement> placements;
    for (const TextFormatChange& change : changes)
        placements.push_back({change.start, change.length, change.flags});
    return placements;
}

// Has to stay in the namespace of Placement: comparing two vectors finds it there by
// argument-dependent lookup.
bool operator==(const Placement& a, const Placement& b)
{
    return a.start == b.start && a.length == b.length && a.flags == b.flags;
}

// GoogleTest finds this by its name and argument type, and prints readable triples when a
// comparison fails. The switch back to decimal matters because std::hex stays set on the stream.
void PrintTo(const Placement& p, std::ostream* out)
{
    *out << "(" << p.start << ", " << p.length << ", 0x" << std::hex << p.flags << std::dec << ")";
}

void ExpectColor(const ColorRGBA32& color, int r, int g, int b, int a, const std::string& what)
{
    EXPECT_EQ(color.r, r) << what;
    EXPECT_EQ(color.g, g) << what;
    EXPECT_EQ(color.b, b) << what;
    EXPECT_EQ(color.a, a) << what;
}

TEST(RichText, TagsBecomeChangesThatCoverTheirCharacters)
{
    EXPECT_EQ(Placements(Parse("<b>bold</b>")), (std::vector<Placement>{{0, 3, 1}, {7, 4, 0x8001}}));
    // Names are case-insensitive; closing and opening need not be written alike.
    EXPECT_EQ(Placements(Parse("a<COLOR=red>x</Color>")), (std::vector<Placement>{{1, 11, 4}, {13, 8, 0x8004}}));
    // An opening name followed by "=" ends the tag there: "1>x" is text in bold.
    EXPECT_EQ(Placements(Parse("<b=1>x</b>")), (std::vector<Placement>{{0, 3, 1}, {6, 4, 0x8001}}));
    // The tags cover 0-2, 3-11, 13-19 and 20-23, which leaves only the x at 12 as text. A closing
    // change has the flag of its tag plus 0x8000, so size, 8, closes as 0x8008.
    EXPECT_EQ(Placements(Parse("<i><size=20>x</size></i>")),
              (std::vector<Placement>{{0, 3, 2}, {3, 9, 8}, {13, 7, 0x8008}, {20, 4, 0x8002}}));
}

// An unknown name such as "bold" is mere text, but x, y and width, known as attributes of a quad,
// spoil the whole parse when they stand as tags of their own.
TEST(RichText, MalformedTagsArePlainTextAndBadNestingDropsEveryChange)
{
    // Plain text that leaves the other tags valid.
    for (const char* text : {"<bold><b>x</b>", "< b><b>x</b>", "<b>x</b><", "<b>x</b><b"})
        EXPECT_EQ(Parse(text).size(), 2u) << text;
    // Nesting that fails: every tag stays as text.
    for (const char* text : {"<b><i>x</b></i>", "<b>x", "x</b>", "<b>x</b><x>", "<width=2>x", "<b>x<y></b>"})
        EXPECT_TRUE(Parse(text).empty()) << text;
}

TEST(RichText, ColorValues)
{
    const struct
    {
        const char* value;
        int r, g, b, a;
    } cases[] = {
        {"#ff000080", 255, 0, 0, 128}, {"#f00", 255, 0, 0, 255},     {"#f008", 255, 0, 0, 136},
        {"#00FF00", 0, 255, 0, 255},   {"RED", 255, 0, 0, 255},     {"'red'", 255, 0, 0, 255},
        {"\"navy\"", 0, 0, 128, 255},  {"pink", 255, 255, 255, 255}, {"#12345", 255, 255, 255, 255},
        {"LightBlue", 173, 216, 230, 255},
    };
    // Short forms double each digit, so the 8 in "#f008" is 0x88, or 136, and a missing alpha
    // gives 255. An unlisted name or a wrong digit count gives opaque white, yet the tag still
    // counts as a change.
    for (const auto& c : cases)
    {
        const TextFormatChanges changes = Parse(std::string("<color=") + c.value + ">x</color>");
        // Stops the test before changes[0] would be read from an empty list.
        ASSERT_EQ(changes.size(), 2u) << c.value;
        ExpectColor(changes[0].format.color, c.r, c.g, c.b, c.a, c.value);
    }
}

TEST(RichText, SizeAndMaterialValuesAreNumbersOrZero)
{
    TextFormatChanges changes = Parse("<size=abc>x</size>");
    ASSERT_EQ(changes.size(), 2u);
    EXPECT_EQ(changes[0].format.size, 0);
    changes = Parse("<material=3>x</material>");
    ASSERT_EQ(changes.size(), 2u);
    EXPECT_EQ(changes[0].format.material, 3);
}

TEST(RichText, AQuadOpensAndClosesAtOnceWithItsAttributes)
{
    const std::string text = "a<quad material=1 size=20 x=0.5 y=0 width=0.5 height=0.25 color=#0f0>b";
    const TextFormatChanges changes = Parse(text);
    // The position and extent of the quad have no flag of their own; they are read from the format
    // alone.
    const int32_t flags = kFormatImage | kFormatSize | kFormatMaterial | kFormatColor;
    // Everything but the "a" before the tag and the "b" after it.
    const int32_t length = static_cast<int32_t>(text.size()) - 2;
    // The closing change shares the start of the opening one and has length 0, so the tag's
    // characters are covered just once.
    EXPECT_EQ(Placements(changes), (std::vector<Placement>{{1, length, flags}, {1, 0, flags | kFormatClosing}}));
    const TextFormat& format = changes[0].format;
    EXPECT_EQ(format.material, 1);
    EXPECT_EQ(format.size, 20);
    EXPECT_FLOAT_EQ(format.quadX, 0.5f);
    EXPECT_FLOAT_EQ(format.quadY, 0.0f);
    EXPECT_FLOAT_EQ(format.quadWidth, 0.5f);
    EXPECT_FLOAT_EQ(format.quadHeight, 0.25f);
    ExpectColor(format.color, 0, 255, 0, 255, "quad colour");

    // A value that is not a number keeps the default; b and i mean nothing inside a quad.
    const TextFormatChanges plain = Parse("<quad b=1 x=no>");
    ASSERT_EQ(plain.size(), 2u);
    EXPECT_EQ(plain[0].flags, kFormatImage);
    EXPECT_FLOAT_EQ(plain[0].format.quadX, 0.0f);

    // Neither are "nan" and "inf", which "%f" would take: the rectangle keeps its defaults.
    const TextFormatChanges unplaced = Parse("<quad x=nan y=inf width=-inf height=NAN>");
    ASSERT_EQ(unplaced.size(), 2u);
    const TextFormat& rect = unplaced[0].format;
    EXPECT_EQ(rect.quadX, 0.0f);
    EXPECT_EQ(rect.quadY, 0.0f);
    EXPECT_EQ(rect.quadWidth, 1.0f);
    EXPECT_EQ(rect.quadHeight, 1.0f);
}

TEST(FormatStack, ChangesPushAndClosingChangesRestore)
{
    FormatStack stack(ColorRGBA32(255, 255, 255, 255), 16, kTextStyleItalic);
    TextFormatChange bold;
    bold.flags = kFormatBold;
    bold.format.size = 99; // not set by the change: ignored
    TextFormatChange red;
    red.flags = kFormatColor | kFormatSize;
    red.format.color = ColorRGBA32(255, 0, 0, 255);
    red.format.size = 30;
    TextFormatChange close;
    // Carries only the bold flag but also closes the red entry below: closing takes off the top
    // entry without matching flags.
    close.flags = kFormatClosing | kFormatBold;

    stack.PushFormat(bold);
    EXPECT_EQ(stack.Top().style, kTextStyleBold | kTextStyleItalic);
    EXPECT_EQ(stack.Top().size, 16);
    stack.PushFormat(red);
    EXPECT_EQ(stack.Top().size, 30);
    ExpectColor(stack.Top().color, 255, 0, 0, 255, "inner");
    // Red sets no style, so its entry keeps the bold and italic of the one beneath.
    EXPECT_EQ(stack.Top().style, kTextStyleBold | kTextStyleItalic);
    stack.PushFormat(close);
    stack.PushFormat(close);
    EXPECT_EQ(stack.Top().style, kTextStyleItalic);
    EXPECT_EQ(stack.Top().size, 16);
    // The base entry stays whatever closes.
    stack.PushFormat(close);
    EXPECT_EQ(stack.Depth(), 1u);
}
}
