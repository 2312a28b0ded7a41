/*
 * Checks the bracket markup of the toolkit's text: which tags the symbol parser accepts, how far
 * it moves the index, and what it does to the style flags and the colour stack. It also checks how
 * colours are written and read as hexadecimal, and which reads past the text raise. The helpers
 * wrap the parser's long list of reference parameters, so a test can give one tag and look at the
 * state it leaves. The glyph test at the end depends on the font and scale in the static text
 * settings, so it runs in a fixture that supplies a font.
 */
#include <functional>
#include <string>

#include "Kits/InterfaceToolkit/Internal/RIRIText.h"
#include "Kits/InterfaceToolkit/Internal/RIRITools.h"
#include "Tests/Kits/InterfaceToolkit/TextTestSupport.h"
#include "Tests/Kits/InterfaceToolkit/ToolkitTestSupport.h"

namespace SE = RevazErevav;
using namespace ToolkitTests;

namespace
{
struct ParseResult
{
    bool recognized;
    // Goes in as the position to parse at and comes out just past an accepted tag, or unchanged
    // when the tag is refused.
    int32_t index;
    // 0 for normal text, 1 after [sub], 2 after [sup].
    int32_t sub;
    bool bold, italic, underline, strike, ignoreColor;
};

// Starts with the flags cleared, so it shows what a tag sets; a clearing tag needs a ParseResult
// filled by hand. Colour tags are recognised even when no stack is passed.
ParseResult ParseAt(const char* text, int32_t at, BetterList<SE::Color>* colors = nullptr, bool premultiply = false)
{
    ParseResult r{false, at, 0, false, false, false, false, false};
    r.recognized = RIRIText::ParseSymbol(Text(text), r.index, colors, premultiply, r.sub, r.bold, r.italic,
                                         r.underline, r.strike, r.ignoreColor);
    return r;
}

// Two entries, so the given colour is on top and the first colour a test pushes lands at index 2.
BetterList<SE::Color>* Stack(SE::Color top)
{
    auto* colors = ScriptNew<BetterList<SE::Color>>();
    colors->Add(SE::Color::get_white());
    colors->Add(top);
    return colors;
}

void ExpectColor(SE::Color actual, SE::Color expected)
{
    EXPECT_FLOAT_EQ(actual.r, expected.r);
    EXPECT_FLOAT_EQ(actual.g, expected.g);
    EXPECT_FLOAT_EQ(actual.b, expected.b);
    EXPECT_FLOAT_EQ(actual.a, expected.a);
}
}

TEST(RIRITextMarkupTest, TagsAreRecognizedByTheirExactSpelling)
{
    struct Case
    {
        const char* text;
        int32_t at;
        bool recognized;
        int32_t index;
    };
    // Tag names must be lower case, while hex digits may be either. Two digits set the alpha, six
    // a colour and eight a colour with alpha; four match nothing. An unclosed [url=abc is accepted
    // up to the end of the text, index 8, but [url= with nothing after it is refused.
    const Case cases[] = {
        {"[b]", 0, true, 3},          {"x[b]", 1, true, 4},      {"[b", 0, false, 0},
        {"[/b]", 0, true, 4},         {"[B]", 0, false, 0},      {"[SUB]", 0, false, 0},
        {"[ff00]", 0, false, 0},      {"[sub]", 0, true, 5},     {"[/sup]", 0, true, 6},
        {"[/url]x", 0, true, 6},      {"[url=abc]x", 0, true, 9}, {"[url=abc", 0, true, 8},
        {"[url=", 0, false, 0},       {"[80]", 0, true, 4},      {"[8g]", 0, false, 0},
        {"[GG0000]", 0, false, 0},    {"[FfFfFf]", 0, true, 8},  {"[ff000080]", 0, true, 10},
        {"[x]", 0, false, 0},         {"a[b]", 0, false, 0},
    };
    for (const Case& c : cases)
    {
        const ParseResult r = ParseAt(c.text, c.at);
        EXPECT_EQ(r.recognized, c.recognized) << c.text;
        EXPECT_EQ(r.index, c.index) << c.text;
    }
}

TEST(RIRITextMarkupTest, StyleTagsSetAndClearTheirFlags)
{
    EXPECT_TRUE(ParseAt("[b]", 0).bold);
    EXPECT_TRUE(ParseAt("[i]", 0).italic);
    EXPECT_TRUE(ParseAt("[u]", 0).underline);
    EXPECT_TRUE(ParseAt("[s]", 0).strike);
    EXPECT_TRUE(ParseAt("[c]", 0).ignoreColor);
    EXPECT_EQ(ParseAt("[sub]", 0).sub, 1);
    EXPECT_EQ(ParseAt("[sup]", 0).sub, 2);

    // Bold and superscript start out set so that there is something to clear. The index carries
    // over between the two calls: [/b] ends at 4, and the six characters of [/sup] bring it to 10.
    ParseResult r{false, 0, 2, true, false, false, false, false};
    r.recognized = RIRIText::ParseSymbol(Text("[/b][/sup]"), r.index, nullptr, false, r.sub, r.bold, r.italic,
                                         r.underline, r.strike, r.ignoreColor);
    EXPECT_FALSE(r.bold);
    RIRIText::ParseSymbol(Text("[/b][/sup]"), r.index, nullptr, false, r.sub, r.bold, r.italic, r.underline,
                          r.strike, r.ignoreColor);
    EXPECT_EQ(r.sub, 0);
    EXPECT_EQ(r.index, 10);
}

TEST(RIRITextMarkupTest, ColourCodesPushOntoTheStackWithTheTopsAlpha)
{
    BetterList<SE::Color>* colors = Stack(SE::Color(1.0f, 1.0f, 1.0f, 0.5f));
    ASSERT_TRUE(ParseAt("[ff8000]", 0, colors).recognized);
    // Six digits carry no alpha, so the 0.5 of the previous top is kept; hex 80 is 128 / 255 =
    // 0.5019608.
    ExpectColor((*colors->buffer)[2], SE::Color(1.0f, 0.5019608f, 0.0f, 0.5f));

    colors = Stack(SE::Color(1.0f, 1.0f, 1.0f, 0.5f));
    ParseAt("[ff8000]", 0, colors, true);
    // Premultiplying scales the alpha too, 0.5 * 0.5 = 0.25, whereas RIRITools::ApplyPMA leaves
    // alpha alone.
    ExpectColor((*colors->buffer)[2], SE::Color(0.5f, 0.2509804f, 0.0f, 0.25f));

    colors = Stack(SE::Color(1.0f, 1.0f, 1.0f, 0.5f));
    ParseAt("[FF0000FF]", 0, colors);
    // Eight digits bring their own alpha, which replaces the 0.5 on top.
    ExpectColor((*colors->buffer)[2], SE::Color(1.0f, 0.0f, 0.0f, 1.0f));
    ParseAt("[FF000080]", 0, colors);
    ExpectColor((*colors->buffer)[3], SE::Color(1.0f, 0.0f, 0.0f, 0.5019608f));

    // "[-]" pops, but never the last colour.
    auto* white = ScriptNew<BetterList<SE::Color>>();
    white->Add(SE::Color::get_white());
    const ParseResult pop = ParseAt("[-]", 0, white);
    EXPECT_TRUE(pop.recognized);
    EXPECT_EQ(pop.index, 3);
    EXPECT_EQ(white->size, 1);
    // Two pushes onto the two starting entries made four, so this pop leaves three.
    EXPECT_TRUE(ParseAt("[-]", 0, colors).recognized);
    EXPECT_EQ(colors->size, 3);
}

TEST(RIRITextMarkupTest, StripSymbolsRemovesEveryTagAndKeepsOtherBrackets)
{
    struct Case
    {
        const char* text;
        const char* stripped;
    };
    // In [[b]] the first bracket opens no tag and stays, [b] goes, and the last bracket is left
    // over, giving [].
    for (const Case& c : {Case{"[ff0000]Red[-]", "Red"}, Case{"[b]bold[/b]", "bold"}, Case{"[[b]]", "[]"},
                          Case{"[url=x]link[/url] [80]a", "link a"}, Case{"[GG0000]", "[GG0000]"}})
        EXPECT_EQ(UTF8(RIRIText::StripSymbols(Text(c.text))), c.stripped) << c.text;
    EXPECT_EQ(RIRIText::StripSymbols(nullptr), nullptr);
    EXPECT_EQ(UTF8(RIRITools::StripSymbols(Text("[b]x[/b]"))), "x");
    // Colour parsers take the index of the first digit, hence 1 to step over the bracket.
    EXPECT_FLOAT_EQ(RIRITools::ParseColor(Text("[ff8000]"), 1).g, 0.5019608f);
}

TEST(RIRITextMarkupTest, ColoursEncodeAsUpperCaseHexadecimal)
{
    // 0.5 * 255 = 127.5 rounds up to 128, hex 80.
    EXPECT_EQ(UTF8(RIRIText::EncodeColor24(SE::Color(1.0f, 0.5f, 0.0f, 1.0f))), "FF8000");
    EXPECT_EQ(UTF8(RIRIText::EncodeColor(SE::Color(0.0f, 0.0f, 1.0f, 1.0f))), "0000FF");
    EXPECT_EQ(UTF8(RIRIText::EncodeColor32(SE::Color::get_white())), "FFFFFFFF");
    EXPECT_EQ(UTF8(RIRIText::EncodeAlpha(0.5f)), "80");
    // Values outside 0 to 1 are clamped, so the result stays two digits long.
    EXPECT_EQ(UTF8(RIRIText::EncodeAlpha(1.2f)), "FF");
    EXPECT_EQ(UTF8(RIRIText::EncodeAlpha(-1.0f)), "00");
    ExpectColor(RIRIText::ParseColor(Text("x804020"), 1), SE::Color(128 / 255.0f, 64 / 255.0f, 32 / 255.0f, 1.0f));
    // ParseAlpha takes the index of the bracket and reads the two digits after it: ab is 10 * 16 +
    // 11 = 171.
    EXPECT_FLOAT_EQ(RIRIText::ParseAlpha(Text("[ab]"), 0), 171.0f / 255.0f);
}

TEST(RIRITextMarkupTest, ParsesReadingPastTheTextRaise)
{
    // Keeps the exception's type name, the part before the first colon, so the message wording
    // does not matter.
    const auto kind = [](const std::string& raised) { return raised.substr(0, raised.find(':')); };
    // ParseSymbol takes its index by reference, so these need to be variables; a call that raises
    // must leave the index as it was.
    int32_t before = -1;
    int32_t past = 0;
    struct Case
    {
        const char* what;
        std::function<void()> call;
        const char* raised;
    };
    // In "[8" the second digit would be at index 2, which is already the length. The colour32 case
    // has six digits where eight are read.
    const Case cases[] = {
        {"alpha cut", [] { RIRIText::ParseAlpha(Text("[8"), 0); }, "IndexOutOfRangeException"},
        {"colour cut", [] { RIRIText::ParseColor24(Text("[ff00"), 1); }, "IndexOutOfRangeException"},
        {"colour before", [] { RIRIText::ParseColor(Text("ff0000"), -1); }, "IndexOutOfRangeException"},
        {"colour32 cut", [] { RIRIText::ParseColor32(Text("ff0000"), 0); }, "IndexOutOfRangeException"},
        {"tools colour cut", [] { RIRITools::ParseColor(Text("[ff"), 1); }, "IndexOutOfRangeException"},
        {"colour of none", [] { RIRIText::ParseColor24(nullptr, 0); }, "NullReferenceException"},
        {"tag before", [&] { RIRIText::ParseSymbol(Text("[b]"), before); }, "IndexOutOfRangeException"},
        {"tag of none", [&] { RIRIText::ParseSymbol(nullptr, past); }, "NullReferenceException"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(kind(Raised(c.call)), c.raised) << c.what;
    EXPECT_EQ(before, -1);

    // Digits that end the text exactly are read.
    EXPECT_FLOAT_EQ(RIRIText::ParseColor32(Text("x00ff0080"), 1).a, 128 / 255.0f);
    EXPECT_FLOAT_EQ(RIRIText::ParseAlpha(Text("[ff"), 0), 1.0f);
}

TEST(RIRITextMarkupTest, OnlyTheFourSpacesCountAsSpace)
{
    for (int32_t ch : {0x20, 0x2009, 0x200A, 0x200B})
        EXPECT_TRUE(RIRIText::IsSpace(ch)) << ch;
    // Tab, line feed and the no-break space are not spaces here, so code that needs them must test
    // for them separately.
    for (int32_t ch : {0x09, 0x0A, 0x61, 0xA0})
        EXPECT_FALSE(RIRIText::IsSpace(ch)) << ch;
}

class RIRITextGlyphTest : public TextTest
{
};

TEST_F(RIRITextGlyphTest, BitmapGlyphsArePlacedFromThePenWithKerningAndScale)
{
    UseFont();
    // The kerning is stored on V against A, the pair passed to GetGlyph. It shifts the quad 2 to
    // the left, from 0..10 to -2..8, and shortens the advance from 10 to 8.
    m_Font->get_bmFont()->GetGlyph('V')->SetKerning('A', -2);
    RIRIText::GlyphInfo* g = RIRIText::GetGlyph('V', 'A');
    ASSERT_NE(g, nullptr);
    EXPECT_FLOAT_EQ(g->v0.x, -2.0f);
    EXPECT_FLOAT_EQ(g->v0.y, -14.0f);
    EXPECT_FLOAT_EQ(g->v1.x, 8.0f);
    EXPECT_FLOAT_EQ(g->v1.y, -2.0f);
    EXPECT_FLOAT_EQ(g->advance, 8.0f);
    EXPECT_FLOAT_EQ(RIRIText::GetGlyphWidth('V', 'A'), 8.0f);
    // A character without a glyph gives null and a width of 0 instead of raising.
    EXPECT_EQ(RIRIText::GetGlyph(0x4E00, 0), nullptr);
    EXPECT_FLOAT_EQ(RIRIText::GetGlyphWidth(0x4E00, 0), 0.0f);

    RIRIText::settings.fontScale = 0.5f;
    EXPECT_FLOAT_EQ(RIRIText::GetGlyph('a', 0)->advance, 5.0f);
    // A thin space is half a space, rounded down before scaling.
    m_Font->get_bmFont()->GetGlyph(' ')->advance = 7;
    // Half of 7 rounds down to 3, and 3 * 0.5 = 1.5; without the rounding it would be 1.75.
    EXPECT_FLOAT_EQ(RIRIText::GetGlyphWidth(0x2009, 0), 1.5f);
    EXPECT_FLOAT_EQ(RIRIText::GetGlyphWidth(0x2009, 'a'), 1.5f);
}
