/*
 * Checks text measuring, wrapping, quad generation, alignment and the lookup of characters, caret
 * and highlight. RIRIText works from class-wide settings, so each test sets the fields it depends
 * on and then calls the layout functions, which fill lists passed in by the caller. In the
 * fixture's font a character advances 10 and a line is 20 high, and nearly every expected number
 * follows from those two. Y runs downwards from 0 into negative values. Align works on vertices
 * that an earlier Print produced, and the index lookups need the positions and indices written by
 * the matching Print call.
 */
#include <string>
#include <vector>

#include "Kits/InterfaceToolkit/Internal/RIRIText.h"
#include "Tests/Kits/InterfaceToolkit/TextTestSupport.h"
#include "Tests/Kits/InterfaceToolkit/ToolkitTestSupport.h"

namespace SE = RevazErevav;
using namespace ToolkitTests;

namespace
{
class RIRITextLayoutTest : public TextTest
{
protected:
    void SetUp() override
    {
        // The base fixture is prepared before the font is chosen and before any list is created.
        TextTest::SetUp();
        UseFont();
        m_Verts = ScriptNew<BetterList<SE::Vector3>>();
        m_Uvs = ScriptNew<BetterList<SE::Vector2>>();
        m_Cols = ScriptNew<BetterList<SE::Color32>>();
        m_Indices = ScriptNew<BetterList<int32_t>>();
    }
    // The lists are emptied first, so that sizes and vertex numbers refer to this text alone.
    void Print(const char* text)
    {
        m_Verts->Clear();
        m_Uvs->Clear();
        m_Cols->Clear();
        RIRIText::Print(Text(text), m_Verts, m_Uvs, m_Cols);
    }
    // Reads the buffer without looking at size, so an index means something only below
    // m_Verts->size.
    SE::Vector3 Vert(int32_t i) const { return (*m_Verts->buffer)[i]; }
    SE::Color32 Col(int32_t i) const { return (*m_Cols->buffer)[i]; }

    BetterList<SE::Vector3>* m_Verts = nullptr;
    BetterList<SE::Vector2>* m_Uvs = nullptr;
    BetterList<SE::Color32>* m_Cols = nullptr;
    BetterList<int32_t>* m_Indices = nullptr;
};

void ExpectColor32(SE::Color32 c, int r, int g, int b, int a)
{
    EXPECT_EQ(c.r, r);
    EXPECT_EQ(c.g, g);
    EXPECT_EQ(c.b, b);
    EXPECT_EQ(c.a, a);
}
}

TEST_F(RIRITextLayoutTest, PrintedSizeKeepsTheSpacingOfLinesEndedByANewline)
{
    struct Case
    {
        const char* text;
        float spacing;
        float width, height;
    };
    // With spacing 2, "abc" takes 3 * 12 - 2 = 34, because the gap after the last character is
    // dropped. The line "ab" ended by a newline keeps its gap: 2 * 12 = 24 and not 22.
    for (const Case& c : {Case{"", 0, 0, 0}, Case{"abc", 0, 30, 20}, Case{"ab\nc", 0, 20, 40}, Case{"abc", 2, 34, 20},
                          Case{"ab\nc", 2, 24, 40}})
    {
        RIRIText::settings.spacingX = c.spacing;
        RIRIText::Update();
        const SE::Vector2 size = RIRIText::CalculatePrintedSize(Text(c.text));
        EXPECT_FLOAT_EQ(size.x, c.width) << c.text << " " << c.spacing;
        EXPECT_FLOAT_EQ(size.y, c.height) << c.text << " " << c.spacing;
    }
    RIRIText::settings.spacingX = 0.0f;
    RIRIText::settings.encoding = true;
    RIRIText::Update();
    // The tags take no width, so only the two letters count.
    EXPECT_FLOAT_EQ(RIRIText::CalculatePrintedSize(Text("[ff0000]ab[-]")).x, 20.0f);
}

TEST_F(RIRITextLayoutTest, OffsetToFitCountsTheLeadingCharactersToSkip)
{
    // Three characters of 10 fit into 35, so the first three of six are skipped and "def" remains.
    RIRIText::settings.regionWidth = 35;
    EXPECT_EQ(RIRIText::CalculateOffsetToFit(Text("abcdef")), 3);
    EXPECT_EQ(UTF8(RIRIText::GetEndOfLineThatFits(Text("abcdef"))), "def");
    // A region without width skips nothing, although no character could fit.
    RIRIText::settings.regionWidth = 0;
    EXPECT_EQ(RIRIText::CalculateOffsetToFit(Text("abcdef")), 0);
    // rfind with start 0 can only match at the very beginning, so this checks the exception's type
    // and leaves its message open.
    EXPECT_EQ(Raised([] { RIRIText::GetEndOfLineThatFits(nullptr); }).rfind("NullReferenceException", 0), 0u);
}

TEST_F(RIRITextLayoutTest, WrapBreaksAtSpacesAndInsideWordsThatCannotMove)
{
    struct Case
    {
        const char* text;
        int32_t regionWidth, regionHeight, maxLines;
        // When set, a break may replace a space but may not add a character, so a long word
        // without spaces comes back whole.
        bool keepCharCount;
        const char* wrapped;
        // Tells whether wrapping succeeded, which is not the same as the text being complete: a
        // line dropped by maxLines after a newline still counts as fitting.
        bool fits;
    };
    // A width of 65 holds six characters. "aaa bbb" needs 70, so its space turns into a newline,
    // while eight letters in a row are cut after the sixth and reported as not fitting. A height
    // of 39 holds one line and 40 holds two. Empty text wraps to a single space, and a region with
    // no width or less than one line of height gives an empty result and false.
    const Case cases[] = {
        {"aaa bbb", 65, 1000000, 0, false, "aaa\nbbb", true},
        {"aaa bbb", 65, 1000000, 0, true, "aaa\nbbb", true},
        {"aaaaaaaa", 65, 1000000, 0, false, "aaaaaa\naa", false},
        {"aaaaaaaa", 65, 1000000, 0, true, "aaaaaaaa", false},
        {"aaa bbb", 65, 1000, 1, false, "aaa bb", false},
        {"aaa\nbbb", 65, 1000, 1, false, "aaa", true},
        {"aaa\nbbb", 65, 39, 0, false, "aaa", false},
        {"aaa\nbbb", 65, 40, 0, false, "aaa\nbbb", true},
        {"", 65, 100, 0, false, " ", true},
        {"ab", 0, 100, 0, false, "", false},
        {"ab", 65, 19, 0, false, "", false},
    };
    for (const Case& c : cases)
    {
        RIRIText::settings.regionWidth = c.regionWidth;
        RIRIText::settings.regionHeight = c.regionHeight;
        RIRIText::settings.maxLines = c.maxLines;
        bool fits = false;
        EXPECT_EQ(Wrap(c.text, &fits, c.keepCharCount), c.wrapped) << c.text << " in " << c.regionWidth;
        EXPECT_EQ(fits, c.fits) << c.text << " in " << c.regionWidth;
    }
}

TEST_F(RIRITextLayoutTest, WrapMeasuresOnlyTheVisibleCharactersAndKeepsTheTags)
{
    RIRIText::settings.encoding = true;
    // 35 holds three characters. Counted with its tags the text would be 14 characters long and
    // would have to break.
    RIRIText::settings.regionWidth = 35;
    bool fits = false;
    EXPECT_EQ(Wrap("[ff0000]abc[-]", &fits), "[ff0000]abc[-]");
    EXPECT_TRUE(fits);
}

TEST_F(RIRITextLayoutTest, WideScriptBreaksAtTheOverflowingCharacterAndStillFits)
{
    auto* owner = ScriptNew<SE::GameObject>(Text("Wide"));
    UIFont* font = MakeTestFont(owner);
    for (int32_t ch : {0x4E00, 0x4E8C})
    {
        // The true argument asks for the glyph to be created, since its fields are written
        // straight away. Both get the same advance of 10 as the letters.
        BMGlyph* glyph = font->get_bmFont()->GetGlyph(ch, true);
        glyph->width = glyph->advance = 10;
    }
    RIRIText::settings.bitmapFont = font;
    RIRIText::settings.regionWidth = 25;
    ScriptString* wrapped = nullptr;
    // 25 holds two characters, so the third overflows and the space before it becomes the newline.
    // The two characters after it take 20 and fit.
    const char16_t text[] = {0x4E00, u' ', 0x4E8C, 0x4E00};
    EXPECT_TRUE(RIRIText::WrapText(ScriptRuntime::StringNewUTF16(text, 4), wrapped));
    // Compared as UTF-16 with an explicit length, so the characters are checked without a
    // conversion.
    EXPECT_EQ(std::u16string(wrapped->GetChars(), wrapped->GetLength()),
              (std::u16string{0x4E00, u'\n', 0x4E8C, 0x4E00}));
    SE::Object::DestroyImmediate(owner);
}

TEST_F(RIRITextLayoutTest, PrintMakesAQuadPerGlyphInTheTint)
{
    // 0.5 * 255 = 127.5 is cut to 127, not rounded up.
    RIRIText::settings.tint = SE::Color(1.0f, 0.5f, 0.0f, 1.0f);
    Print("ab");
    ASSERT_EQ(m_Verts->size, 8);
    // Each quad runs bottom left, top left, top right, bottom right. The glyph is 12 high and
    // starts 2 below the line's top, hence -2 and -14, and the second quad starts at the first
    // one's advance of 10.
    const float corners[8][2] = {{0, -14}, {0, -2}, {10, -2}, {10, -14}, {10, -14}, {10, -2}, {20, -2}, {20, -14}};
    for (int32_t i = 0; i < 8; ++i)
    {
        EXPECT_FLOAT_EQ(Vert(i).x, corners[i][0]) << i;
        EXPECT_FLOAT_EQ(Vert(i).y, corners[i][1]) << i;
        ExpectColor32(Col(i), 255, 127, 0, 255);
    }
    // a lies at texels (16, 64) to (26, 76) of the 256 x 256 texture, rows counted from the top.
    ASSERT_EQ(m_Uvs->size, 8);
    // Entry 0 is the bottom left corner and so uses row 76, while entry 2 is the top right and
    // uses row 64. The subtraction from 1 turns rows counted from the top into coordinates counted
    // from the bottom.
    EXPECT_FLOAT_EQ((*m_Uvs->buffer)[0].x, 16.0f / 256.0f);
    EXPECT_FLOAT_EQ((*m_Uvs->buffer)[0].y, 1.0f - 76.0f / 256.0f);
    EXPECT_FLOAT_EQ((*m_Uvs->buffer)[2].x, 26.0f / 256.0f);
    EXPECT_FLOAT_EQ((*m_Uvs->buffer)[2].y, 1.0f - 64.0f / 256.0f);

    Print("a\nb");
    ASSERT_EQ(m_Verts->size, 8);
    // The newline returns x to 0 and lowers the quad by one line: -14 - 20 = -34.
    EXPECT_FLOAT_EQ(Vert(4).x, 0.0f);
    EXPECT_FLOAT_EQ(Vert(4).y, -34.0f);
    // The space makes no quad, so there are still eight vertices, but its advance moves b to 20.
    Print("a b");
    ASSERT_EQ(m_Verts->size, 8);
    EXPECT_FLOAT_EQ(Vert(4).x, 20.0f);
}

TEST_F(RIRITextLayoutTest, MarkupChangesColoursStylesAndSizes)
{
    RIRIText::settings.encoding = true;
    RIRIText::Update();
    // The closing tag brings back the colour from before, so the second letter's quad, starting at
    // vertex 4, is white.
    Print("[ff0000]a[-]b");
    ASSERT_EQ(m_Cols->size, 8);
    ExpectColor32(Col(0), 255, 0, 0, 255);
    ExpectColor32(Col(4), 255, 255, 255, 255);

    // Bold is drawn as four copies of the glyph, shifted by a quarter to the left, right, down and
    // up. That makes 16 vertices for one letter.
    Print("[b]a");
    ASSERT_EQ(m_Verts->size, 16);
    EXPECT_FLOAT_EQ(Vert(0).x, -0.25f);
    EXPECT_FLOAT_EQ(Vert(4).x, 0.25f);
    EXPECT_FLOAT_EQ(Vert(8).y, -14.25f);
    EXPECT_FLOAT_EQ(Vert(12).y, -13.75f);

    // Subscript scales by 0.75 and then lowers by 8, so the bottom is at -10.5 - 8 = -18.5. The
    // advance shrinks too, which puts b at 7.5.
    Print("[sub]ab");
    ASSERT_EQ(m_Verts->size, 8);
    EXPECT_FLOAT_EQ(Vert(0).y, -14.0f * 0.75f - 8.0f);
    EXPECT_FLOAT_EQ(Vert(2).x, 7.5f);
    EXPECT_FLOAT_EQ(Vert(4).x, 7.5f);
    // Superscript uses the same scale but rises by 1: the top is -2 * 0.75 + 1 = -0.5.
    Print("[sup]a");
    EXPECT_FLOAT_EQ(Vert(1).y, -1.5f + 1.0f);

    // The slant moves the bottom corner left and the top corner right by the same amount, so the
    // glyph leans about its middle.
    Print("[i]a");
    EXPECT_FLOAT_EQ(Vert(0).x, -1.2f);
    EXPECT_FLOAT_EQ(Vert(1).x, 1.2f);

    // Two hexadecimal digits alone set the alpha: 0x80 is 128.
    Print("[80]a");
    EXPECT_EQ(Col(0).a, 128);
    Print("[c][ff0000]a");
    ExpectColor32(Col(0), 255, 0, 0, 255);

    // An underlined space draws its own (empty) quad and the line across its advance.
    Print("[u] ");
    ASSERT_EQ(m_Verts->size, 8);
    EXPECT_FLOAT_EQ(Vert(4).x, 0.0f);
    EXPECT_FLOAT_EQ(Vert(6).x, 10.0f);
    // G is no hexadecimal digit, so this is not a tag and all eight characters are printed,
    // brackets included.
    Print("[GG0000]");
    EXPECT_EQ(m_Verts->size, 8 * 4);
}

TEST_F(RIRITextLayoutTest, PackedGlyphsAreTintedByTheirChannel)
{
    // A glyph in channel 4 keeps red at 255 while green, blue and alpha drop to 124, so the vertex
    // colour tells which channel to show.
    m_Font->get_bmFont()->GetGlyph('a')->channel = 4;
    Print("a");
    ExpectColor32(Col(0), 255, 124, 124, 124);
}

TEST_F(RIRITextLayoutTest, GradientRunsFromTheLineTopToItsBottom)
{
    RIRIText::settings.gradient = true;
    RIRIText::settings.gradientTop = SE::Color(1.0f, 1.0f, 1.0f, 1.0f);
    RIRIText::settings.gradientBottom = SE::Color(0.0f, 0.0f, 0.0f, 1.0f);
    RIRIText::Update();
    // The glyph is stretched over the full line from 0 to 20, so its corners lie exactly on the
    // gradient's two ends and show unmixed colours.
    m_Font->get_bmFont()->GetGlyph('a')->offsetY = 0;
    m_Font->get_bmFont()->GetGlyph('a')->height = 20;
    Print("a");
    ExpectColor32(Col(0), 0, 0, 0, 255);
    ExpectColor32(Col(1), 255, 255, 255, 255);
}

TEST_F(RIRITextLayoutTest, AlignmentMovesEachLineInsideTheRectangle)
{
    struct Case
    {
        RIRIText::Alignment alignment;
        float printedWidth;
        float firstX;
    };
    // Centring 51 in 100 leaves 24.5 on the left, which becomes 25. Right alignment of a line
    // wider than the rectangle gives 0 and not -20, so text never starts left of the edge.
    for (const Case& c : {Case{RIRIText::Alignment::Center, 51, 25}, Case{RIRIText::Alignment::Center, 50, 25},
                          Case{RIRIText::Alignment::Right, 60, 40}, Case{RIRIText::Alignment::Right, 120, 0},
                          Case{RIRIText::Alignment::Left, 60, 0}})
    {
        RIRIText::settings.alignment = c.alignment;
        RIRIText::settings.rectWidth = 100;
        m_Verts->Clear();
        // A single vertex at x 0 makes its new position equal to the offset applied.
        m_Verts->Add(SE::Vector3(0.0f, 0.0f, 0.0f));
        RIRIText::Align(m_Verts, 0, c.printedWidth);
        EXPECT_FLOAT_EQ(Vert(0).x, c.firstX) << static_cast<int>(c.alignment) << " " << c.printedWidth;
    }

    // A line of 60 in a rectangle of 100 is too short to be spread, so the right edge of f, vertex
    // 22, stays at 60. The line of 70 below is spread.
    RIRIText::settings.alignment = RIRIText::Alignment::Justified;
    RIRIText::settings.regionWidth = 1000;
    Print("abcdef");
    RIRIText::Align(m_Verts, 0, 60.0f);
    EXPECT_FLOAT_EQ(Vert(22).x, 60.0f);
    // Printing with left alignment gives unmoved vertices, so the Align call that follows is the
    // only thing that spreads them.
    RIRIText::settings.alignment = RIRIText::Alignment::Left;
    Print("abcdefg");
    RIRIText::settings.alignment = RIRIText::Alignment::Justified;
    RIRIText::Align(m_Verts, 0, 70.0f);
    EXPECT_FLOAT_EQ(Vert(0).x, 0.0f);
    // The free 30 is shared among the six gaps between seven letters, 5 each. The last letter
    // moves from 60 to 90, keeps its width of 10 and ends at the rectangle's edge.
    EXPECT_FLOAT_EQ(Vert(24).x, 90.0f);
    EXPECT_FLOAT_EQ(Vert(26).x, 100.0f);
}

// Right alignment moves each line of positions, the caret and the highlight by the rectangle's
// free width on that line: 30 for "ab" in 50, 40 for "c", 20 for "abc".
TEST_F(RIRITextLayoutTest, PositionsCaretAndHighlightFollowTheLinesAlignment)
{
    RIRIText::settings.alignment = RIRIText::Alignment::Right;
    RIRIText::settings.rectWidth = 50;
    // Collects only the first size entries, since the buffer may be longer than the list's
    // content.
    const auto xs = [](BetterList<SE::Vector3>* list) {
        std::vector<float> out;
        for (int32_t i = 0; i < list->size; ++i)
            out.push_back((*list->buffer)[i].x);
        return out;
    };
    // The newline's own boundary point belongs to the line it ends.
    RIRIText::PrintApproximateCharacterPositions(Text("ab\nc"), m_Verts, m_Indices);
    EXPECT_EQ(xs(m_Verts), (std::vector<float>{30, 40, 40, 50, 50, 40, 50}));
    m_Verts->Clear();
    m_Indices->Clear();
    RIRIText::PrintExactCharacterPositions(Text("ab\nc"), m_Verts, m_Indices);
    // The exact form gives two corners for each visible character and nothing for the newline, so
    // there are six entries and not seven.
    EXPECT_EQ(xs(m_Verts), (std::vector<float>{30, 40, 40, 50, 40, 50}));
    // Alignment has moved b to the span from 40 to 50, so x 45 finds index 1.
    EXPECT_EQ(RIRIText::GetExactCharacterIndex(m_Verts, m_Indices, SE::Vector2(45.0f, -5.0f)), 1);

    auto* caret = ScriptNew<BetterList<SE::Vector3>>();
    auto* highlight = ScriptNew<BetterList<SE::Vector3>>();
    RIRIText::PrintCaretAndSelection(Text("abc"), 1, 2, caret, highlight);
    // The caret is 2 wide and centred on the position after two characters: 20 + 20 = 40, hence 39
    // to 41.
    EXPECT_EQ(xs(caret), (std::vector<float>{39, 39, 41, 41}));
    EXPECT_EQ(xs(highlight), (std::vector<float>{30, 30, 40, 40}));
}

TEST_F(RIRITextLayoutTest, AGlyphWiderThanTheRegionStopsPrinting)
{
    // Not even one character of 10 fits, so wrapping cannot help and nothing is printed. At 15
    // each letter gets a line of its own.
    RIRIText::settings.regionWidth = 5;
    Print("ab");
    EXPECT_EQ(m_Verts->size, 0);
    RIRIText::settings.regionWidth = 15;
    Print("ab");
    ASSERT_EQ(m_Verts->size, 8);
    EXPECT_FLOAT_EQ(Vert(4).x, 0.0f);
    EXPECT_FLOAT_EQ(Vert(4).y, -34.0f);
}

TEST_F(RIRITextLayoutTest, AbsentListsAndALineBeforeTheListRaise)
{
    const auto kind = [](const std::string& raised) { return raised.substr(0, raised.find(':')); };
    EXPECT_EQ(kind(Raised([&] { RIRIText::Print(Text("ab"), nullptr, m_Uvs, m_Cols); })), "NullReferenceException");
    // The exception comes before anything is written, so the two valid lists stay empty.
    EXPECT_EQ(m_Uvs->size + m_Cols->size, 0);
    Print("ab");
    RIRIText::settings.alignment = RIRIText::Alignment::Right;
    EXPECT_EQ(kind(Raised([] { RIRIText::Align(nullptr, 0, 10.0f); })), "NullReferenceException");
    // The vertices from Print are present, so it is the start index of -1 that raises.
    EXPECT_EQ(kind(Raised([&] { RIRIText::Align(m_Verts, -1, 10.0f); })), "IndexOutOfRangeException");
    EXPECT_FLOAT_EQ(Vert(0).x, 0.0f) << "nothing moved";
}

TEST_F(RIRITextLayoutTest, CharacterPositionsFindTheCharacterAtAPoint)
{
    RIRIText::PrintApproximateCharacterPositions(Text("ab"), m_Verts, m_Indices);
    ASSERT_EQ(m_Verts->size, 4);
    // Each character gives two points, its start and its end, at half the line's height, so
    // neighbours share an x.
    const float points[4] = {0, 10, 10, 20};
    for (int32_t i = 0; i < 4; ++i)
    {
        EXPECT_FLOAT_EQ(Vert(i).x, points[i]);
        EXPECT_FLOAT_EQ(Vert(i).y, -10.0f);
    }
    // The indices name caret positions: a character's end carries the index after it, which is why
    // 1 appears twice.
    EXPECT_EQ((std::vector<int32_t>{(*m_Indices->buffer)[0], (*m_Indices->buffer)[1], (*m_Indices->buffer)[2],
                                    (*m_Indices->buffer)[3]}),
              (std::vector<int32_t>{0, 1, 1, 2}));
    // x 14 is nearer to the boundary at 10 than to the one at 20, so the answer is 1.
    EXPECT_EQ(RIRIText::GetApproximateCharacterIndex(m_Verts, m_Indices, SE::Vector2(14.0f, -12.0f)), 1);

    m_Verts->Clear();
    m_Indices->Clear();
    RIRIText::PrintExactCharacterPositions(Text("ab"), m_Verts, m_Indices);
    // The exact form stores one index per character but two corners, so the corners of character i
    // are at 2 * i and 2 * i + 1.
    ASSERT_EQ(m_Indices->size, 2);
    EXPECT_FLOAT_EQ(Vert(2).x, 10.0f);
    EXPECT_FLOAT_EQ(Vert(2).y, -20.0f);
    EXPECT_FLOAT_EQ(Vert(3).x, 20.0f);
    EXPECT_EQ(RIRIText::GetExactCharacterIndex(m_Verts, m_Indices, SE::Vector2(15.0f, -5.0f)), 1);
    // A point outside every box gives 0, the same answer as a hit on the first character.
    EXPECT_EQ(RIRIText::GetExactCharacterIndex(m_Verts, m_Indices, SE::Vector2(25.0f, -5.0f)), 0);

    // The character that overflows the region starts the next line, whole.
    m_Verts->Clear();
    m_Indices->Clear();
    RIRIText::settings.regionWidth = 25;
    RIRIText::PrintExactCharacterPositions(Text("abc"), m_Verts, m_Indices);
    ASSERT_EQ(m_Indices->size, 3);
    EXPECT_FLOAT_EQ(Vert(4).x, 0.0f);
    EXPECT_FLOAT_EQ(Vert(4).y, -40.0f);
    EXPECT_EQ(RIRIText::GetExactCharacterIndex(m_Verts, m_Indices, SE::Vector2(5.0f, -30.0f)), 2);
}

TEST_F(RIRITextLayoutTest, CharacterPositionsNeedBothListsAndLeaveTheOtherUntouched)
{
    const auto kind = [](const std::string& raised) { return raised.substr(0, raised.find(':')); };
    const SE::Vector2 pos(5.0f, -5.0f);
    EXPECT_EQ(kind(Raised([&] { RIRIText::PrintApproximateCharacterPositions(Text("ab"), m_Verts, nullptr); })),
              "NullReferenceException");
    EXPECT_EQ(kind(Raised([&] { RIRIText::PrintExactCharacterPositions(Text("ab"), m_Verts, nullptr); })),
              "NullReferenceException");
    EXPECT_EQ(kind(Raised([&] { RIRIText::PrintExactCharacterPositions(Text("ab"), nullptr, m_Indices); })),
              "NullReferenceException");
    // Checked after all three calls: the list that was supplied must not have received entries
    // when the other was null.
    EXPECT_EQ(m_Verts->size + m_Indices->size, 0);
    EXPECT_EQ(kind(Raised([&] { RIRIText::GetExactCharacterIndex(nullptr, m_Indices, pos); })),
              "NullReferenceException");
    EXPECT_EQ(kind(Raised([&] { RIRIText::GetApproximateCharacterIndex(m_Verts, nullptr, pos); })),
              "NullReferenceException");
}

TEST_F(RIRITextLayoutTest, CaretFollowsTheSelectionsEndAndTheHighlightCoversIt)
{
    struct Case
    {
        const char* text;
        int32_t start, end;
        float caretLeft;
        std::vector<float> highlightXs;
    };
    // The caret is 2 wide and centred on the end index, so end 2 gives 20 - 1 = 19. Swapping start
    // and end moves the caret but not the highlight. An end of 9 in "abc" is limited to 3. In
    // "ab\ncd" from 1 to 4 the highlight covers b, then c on the next line, and the caret stands
    // after c at 9.
    const Case cases[] = {
        {"abc", 1, 2, 19, {10, 10, 20, 20}},
        {"abc", 2, 1, 9, {10, 10, 20, 20}},
        {"abc", 2, 3, 29, {20, 20, 30, 30}},
        {"abc", 0, 9, 29, {0, 0, 30, 30}},
        {"", 0, 0, -1, {}},
        {"ab\ncd", 1, 4, 9, {10, 10, 20, 20, 0, 0, 10, 10}},
        {"a\n\nb", 0, 4, 9, {0, 0, 10, 10, 0, 0, 2, 2, 0, 0, 10, 10}}, // the empty line's mark is 2 wide
    };
    for (const Case& c : cases)
    {
        auto* caret = ScriptNew<BetterList<SE::Vector3>>();
        auto* highlight = ScriptNew<BetterList<SE::Vector3>>();
        RIRIText::PrintCaretAndSelection(Text(c.text), c.start, c.end, caret, highlight);
        // The caret is always one quad, even for empty text, whereas the highlight has one quad
        // for each line it touches.
        ASSERT_EQ(caret->size, 4) << c.text;
        EXPECT_FLOAT_EQ((*caret->buffer)[0].x, c.caretLeft) << c.text << " " << c.start << " " << c.end;
        EXPECT_FLOAT_EQ((*caret->buffer)[2].x, c.caretLeft + 2.0f) << c.text;
        std::vector<float> xs;
        for (int32_t i = 0; i < highlight->size; ++i)
            xs.push_back((*highlight->buffer)[i].x);
        EXPECT_EQ(xs, c.highlightXs) << c.text << " " << c.start << " " << c.end;
    }
}
