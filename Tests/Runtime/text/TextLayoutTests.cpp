// One layout pass over a text: word wrap, tab stops, alignment, line heights with their base
// line offsets, format changes, the character limit. Most cases use a bitmap font whose glyphs
// are 10 pixels apart and 8 high on 12-pixel lines, so positions read as whole numbers.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "Runtime/text/TextLayout.h"
#include "Tests/Runtime/text/FontTestSupport.h"
#include "Tests/Support/ConsoleCapture.h"

namespace FontTests
{
namespace
{
Json LayoutGlyphRect(float x, float y, float width, float height)
{
    return Json{{"x", x}, {"y", y}, {"width", width}, {"height", height}};
}

// Every ASCII glyph: index i at position i, advance 10, an 8 x 8 quad from the line's top.
Json EvenGlyphs()
{
    Json table = Json::array();
    for (int i = 0; i < 128; ++i)
        table.push_back(Json{{"index", 0xFFFFFFFFu},
                             {"uv", LayoutGlyphRect(0, 0, 0.1f, 0.1f)},
                             {"vert", LayoutGlyphRect(0, 0, 8, -8)},
                             {"width", 10},
                             {"flipped", false}});
    return table;
}

class TextLayoutTest : public FontTest
{
protected:
    Font* LoadBitmapFont(int fontSize = 10)
    {
        return LoadFont(Json::array({FontObject(kFontID, {{"m_FontSize", fontSize},
                                                          {"m_LineSpacing", 12.0f},
                                                          {"m_Ascent", 8.0f},
                                                          {"m_CharacterRects", EvenGlyphs()}})}));
    }

    // Lays the text out; false when it did not fit.
    bool Lay(const std::u16string& text, TextLayoutSettings settings)
    {
        std::string utf8;
        for (char16_t c : text)
            utf8 += static_cast<char>(c);
        m_Text.InitFromUTF8(utf8.c_str());
        m_Vertices.assign(4 * (text.size() + 1), UIVertex{});
        m_Layout.emplace(m_Text, settings, m_Vertices);
        if (!m_Layout->Prepare())
            return false;
        return m_Layout->Layout();
    }

    TextLayoutSettings Settings(Font* font) const
    {
        TextLayoutSettings settings;
        settings.font = font;
        return settings;
    }

    Vector2f Cursor(int index) const { return m_Layout->GetCursorPositions()[static_cast<size_t>(index)]; }
    // The top-left corner of a character's quad.
    Vector2f Corner(int index) const
    {
        const UIVertex& vertex = m_Vertices[static_cast<size_t>(index) * 4];
        return Vector2f{vertex.position.x, vertex.position.y};
    }

    UTF16String m_Text;
    std::vector<UIVertex> m_Vertices;
    std::optional<TextLayout> m_Layout;
};

void ExpectLaidOutAt(const Vector2f& actual, float x, float y, const std::string& what)
{
    EXPECT_FLOAT_EQ(actual.x, x) << what;
    EXPECT_FLOAT_EQ(actual.y, y) << what;
}

TEST_F(TextLayoutTest, AnEmptyTextIsOneDefaultLineWithOneEmptyQuad)
{
    Font* font = LoadBitmapFont();
    ASSERT_NE(font, nullptr);
    ASSERT_TRUE(Lay(u"", Settings(font)));
    EXPECT_EQ(m_Layout->GetVertexCount(), 4);
    EXPECT_TRUE(m_Layout->GetIndices(0).empty());
    const Rectf rect = m_Layout->GetTextRect();
    EXPECT_FLOAT_EQ(rect.width, 0.0f);
    EXPECT_FLOAT_EQ(rect.height, 12.0f);
    EXPECT_EQ(m_Layout->GetLineStarts(), std::vector<int32_t>{0});
}

TEST_F(TextLayoutTest, WordWrapMovesACrossingWordWholeAndBreaksALoneWordAtTheCrossingCharacter)
{
    Font* font = LoadBitmapFont();
    ASSERT_NE(font, nullptr);
    TextLayoutSettings settings = Settings(font);
    settings.maxWidth = 60.0f;

    // "bbb" would end at 70: it starts the second line; the space stays behind.
    ASSERT_TRUE(Lay(u"aaa bbb", settings));
    ExpectLaidOutAt(Cursor(4), 0, 12, "first b");
    ExpectLaidOutAt(Corner(6), 20, 12, "last b");
    EXPECT_EQ(m_Layout->GetLineStarts(), (std::vector<int32_t>{0, 4}));
    EXPECT_FLOAT_EQ(m_Layout->GetTextRect().height, 24.0f);
    // The trailing space does not count in the width a line is aligned by.
    settings.alignment = 2;
    ASSERT_TRUE(Lay(u"aaa bbb", settings));
    ExpectLaidOutAt(Corner(0), -30, 0, "first a, right-aligned");
    settings.alignment = 0;

    // One word longer than the line breaks before the seventh character.
    ASSERT_TRUE(Lay(u"aaaaaaaaa", settings));
    ExpectLaidOutAt(Cursor(5), 50, 0, "last of the first line");
    ExpectLaidOutAt(Cursor(6), 0, 12, "first of the second line");
    EXPECT_EQ(m_Layout->GetLineStarts(), (std::vector<int32_t>{0, 6}));

    // Spaces never wrap: they run past the width on their line.
    ASSERT_TRUE(Lay(u"aaaaa     b", settings));
    ExpectLaidOutAt(Cursor(9), 90, 0, "last space");
    ExpectLaidOutAt(Cursor(10), 0, 12, "b");
}

TEST_F(TextLayoutTest, ATabStopsAtTheNextMultipleAndPastTheWrapWidthStartsALine)
{
    Font* font = LoadBitmapFont();
    ASSERT_NE(font, nullptr);
    TextLayoutSettings settings = Settings(font);
    // Stops every 4 spaces: 40 pixels.
    ASSERT_TRUE(Lay(u"a\tb\tc", settings));
    ExpectLaidOutAt(Cursor(2), 40, 0, "after one stop");
    ExpectLaidOutAt(Cursor(4), 80, 0, "after two");

    settings.maxWidth = 60.0f;
    ASSERT_TRUE(Lay(u"a\tb\tc", settings));
    ExpectLaidOutAt(Cursor(2), 40, 0, "the first stop fits");
    ExpectLaidOutAt(Cursor(4), 0, 12, "the second would be at 80: a new line");
    EXPECT_EQ(m_Layout->GetLineStarts(), (std::vector<int32_t>{0, 4}));

    // Stops far out stay in order: the second of 10^9-pixel stops is at 2 x 10^9.
    settings.maxWidth = 0.0f;
    settings.tabSize = 100000000;
    ASSERT_TRUE(Lay(u"a\t\tb", settings));
    ExpectLaidOutAt(Cursor(3), 2e9f, 0, "after two far stops");
    settings.tabSize = 4;

    // Without a tab width there is no stop: the tab advances nothing.
    settings.maxWidth = 0.0f;
    settings.tabSize = 0;
    ASSERT_TRUE(Lay(u"a\tb", settings));
    ExpectLaidOutAt(Cursor(2), 10, 0, "b right after a");
}

TEST_F(TextLayoutTest, CentredAndRightAlignedLinesAreCentredOnAndEndAtTheAnchor)
{
    Font* font = LoadBitmapFont();
    ASSERT_NE(font, nullptr);
    TextLayoutSettings settings = Settings(font);
    const struct
    {
        int alignment;
        float firstX;
        float rectX;
    } cases[] = {{0, 0, 0}, {1, -20, -20}, {2, -40, -40}};
    for (const auto& c : cases)
    {
        settings.alignment = c.alignment;
        ASSERT_TRUE(Lay(u"abcd\nab", settings));
        ExpectLaidOutAt(Corner(0), c.firstX, 0, "first line, alignment " + std::to_string(c.alignment));
        EXPECT_FLOAT_EQ(m_Layout->GetTextRect().x, c.rectX) << c.alignment;
        EXPECT_FLOAT_EQ(m_Layout->GetTextRect().width, 40.0f) << c.alignment;
    }
    // The second line, 20 wide, by its own width.
    EXPECT_FLOAT_EQ(Corner(5).x, -20.0f);
}

TEST_F(TextLayoutTest, MaterialsOutsideTheEightListsAreRefusedAndLinesTooHighAreTruncated)
{
    Font* font = LoadBitmapFont();
    ASSERT_NE(font, nullptr);
    TextLayoutSettings settings = Settings(font);
    settings.richText = true;
    // The refused index of a glyph or a quad goes to material 0; b, on material 2, stays there.
    const std::u16string refused[] = {u"<material=9>a</material><material=2>b</material>",
                                      u"<material=-1>a</material><material=2>b</material>",
                                      u"<quad material=-1>x<material=2>b</material>"};
    for (const std::u16string& text : refused)
    {
        const std::string what(text.begin(), text.end());
        ConsoleCapture console;
        ASSERT_TRUE(Lay(text, settings)) << what;
        EXPECT_NE(console.Text().find("Only 8 materials are allowed per TextMesh."), std::string::npos) << what;
        EXPECT_EQ(m_Layout->GetMaterialCount(), 3) << what;
        EXPECT_EQ(m_Layout->GetIndices(0).size(), text.find(u"quad") != std::u16string::npos ? 12u : 6u) << what;
        EXPECT_EQ(m_Layout->GetIndices(2).size(), 6u) << what;
    }

    // Room for two lines of 12: the third word stops the pass; its quad is taken back.
    settings.richText = false;
    settings.maxWidth = 30.0f;
    settings.maxHeight = 30.0f;
    EXPECT_FALSE(Lay(u"aa bb cc", settings));
    EXPECT_FALSE(m_Layout->Fits());
    EXPECT_EQ(m_Layout->GetLineStarts(), (std::vector<int32_t>{0, 3}));
    EXPECT_EQ(m_Layout->GetVertexCount(), 4 * 6);
    EXPECT_EQ(m_Layout->GetIndices(0).size(), 4u * 6u);
    // Characters after the stop keep their unwritten place and width.
    ExpectLaidOutAt(Cursor(7), 0, 0, "not laid out");
    EXPECT_FLOAT_EQ(m_Layout->GetAdvances()[7], 0.0f);
}

TEST_F(TextLayoutTest, AQuadIsTheAscentHighOnAFontWithoutASize)
{
    Font* font = LoadBitmapFont(0);
    ASSERT_NE(font, nullptr);
    TextLayoutSettings settings = Settings(font);
    settings.richText = true;
    ASSERT_TRUE(Lay(u"a<quad width=2 height=1>b", settings));
    // The quad stands in place of its tag's last character, 8 high and twice as wide. The line
    // takes the quad's width, 16, as its height, which moves the whole line down by 16 - 12.
    const int quad = 23;
    ExpectLaidOutAt(Corner(quad), 10, 4, "quad top left");
    const UIVertex& bottomRight = m_Vertices[quad * 4 + 2];
    EXPECT_FLOAT_EQ(bottomRight.position.x, 26.0f);
    EXPECT_FLOAT_EQ(bottomRight.position.y, 12.0f);
    ExpectLaidOutAt(Cursor(quad + 1), 26, 4, "b after the quad");
    EXPECT_EQ(m_Layout->GetLineHeights(), std::vector<float>{16.0f});
}

TEST_F(TextLayoutTest, AQuadWithoutAnAspectTakesNoWidth)
{
    Font* font = LoadBitmapFont();
    ASSERT_NE(font, nullptr);
    TextLayoutSettings settings = Settings(font);
    settings.richText = true;
    for (const std::u16string& text : {std::u16string(u"a<quad width=1 height=0>b"),
                                       std::u16string(u"a<quad width=3e38 height=0.001>b")})
    {
        const std::string what(text.begin(), text.end());
        ASSERT_TRUE(Lay(text, settings)) << what;
        // b follows a at once, and the text keeps the box of its two glyphs.
        const int b = static_cast<int>(text.size()) - 1;
        ExpectLaidOutAt(Cursor(b), 10, 0, what);
        const Rectf rect = m_Layout->GetTextRect();
        EXPECT_FLOAT_EQ(rect.width, 20.0f) << what;
        EXPECT_FLOAT_EQ(rect.height, 12.0f) << what;
        for (const UIVertex& vertex : m_Vertices)
            ASSERT_TRUE(std::isfinite(vertex.position.x) && std::isfinite(vertex.position.y)) << what;
    }
}

// A kerning pair moves the second glyph after the last glyph laid out, across a space or a line
// break too.
TEST_F(TextLayoutTest, KerningAppliesAfterTheLastGlyphAcrossSpacesAndLineBreaks)
{
    Font* font = LoadFont(Json::array({FontObject(
        kFontID, {{"m_FontSize", 10},
                  {"m_LineSpacing", 12.0f},
                  {"m_Ascent", 8.0f},
                  {"m_CharacterRects", EvenGlyphs()},
                  {"m_KerningValues", Json::array({Json{{"first", Json{{"first", 97}, {"second", 98}}},
                                                        {"second", -2.0f}}})}})}));
    ASSERT_NE(font, nullptr);
    ASSERT_EQ(font->GetKerningValues().size(), 1u);
    const struct
    {
        std::u16string text;
        float x, y;
    } cases[] = {{u"ab", 8, 0}, {u"a b", 18, 0}, {u"a\nb", -2, 12}, {u"ba", 10, 0}};
    for (const auto& c : cases)
    {
        const std::string what(c.text.begin(), c.text.end());
        ASSERT_TRUE(Lay(c.text, Settings(font))) << what;
        ExpectLaidOutAt(Corner(static_cast<int>(c.text.size()) - 1), c.x, c.y, what);
    }
}

TEST_F(TextLayoutTest, ALargerRichTextSizeMakesItsLineTallerAndMovesItDownByTheBaseLineOffset)
{
    Font* font = LoadDejaVuSans(16, {{"m_Ascent", 15.0f}});
    ASSERT_NE(font, nullptr) << "DejaVuSans.ttf (fonts-dejavu-core) is not in the system's font folders";
    TextLayoutSettings settings = Settings(font);
    settings.richText = true;
    ASSERT_TRUE(Lay(u"a<size=32>b</size>\nc", settings));
    // Line spacing 18.625 at 16, twice that at 32, rounded.
    EXPECT_EQ(m_Layout->GetLineHeights(), (std::vector<float>{37.0f, 19.0f}));
    // The tall line's glyphs go down by ascent x (size for its height / 16 - 1), rounded.
    const float offset = std::floor(15.0f * (font->GetSizeForLineSpacing(37.0f) / 16.0f - 1.0f) + 0.5f);
    EXPECT_FLOAT_EQ(offset, 15.0f);
    ExpectLaidOutAt(Cursor(0), 0, offset, "a on the tall line");
    // The next line starts below the tall one and keeps the default height.
    const int c = 19;
    ExpectLaidOutAt(Cursor(c), 0, 37, "c");
    EXPECT_FLOAT_EQ(m_Layout->GetTextRect().height, 56.0f);
}

TEST_F(TextLayoutTest, SizesPastAnIntAreHeldAtTheEndsOfTheRange)
{
    // A stored font size held at the largest int, or a size or ratio from a script, whose product
    // is no int: the layout takes the end of the range (0 for NaN) and its positions stay finite.
    Font* font = LoadBitmapFont();
    ASSERT_NE(font, nullptr);
    const float inf = std::numeric_limits<float>::infinity();
    const struct
    {
        int32_t size;
        float sizeRatio;
        float scaleFactor;
        const char16_t* text;
    } cases[] = {
        {INT_MAX, 1.0f, 1.0f, u"ab"},
        {INT_MIN, 1.0f, 1.0f, u"ab"},
        {10, 1e30f, 1.0f, u"ab"},
        {10, -inf, 1.0f, u"ab"},
        {10, std::numeric_limits<float>::quiet_NaN(), 1.0f, u"ab"},
        {0, 1.0f, 1e30f, u"a<size=2147483647>b</size><size>c</size>"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.size << " x " << c.sizeRatio << " x " << c.scaleFactor);
        TextLayoutSettings settings = Settings(font);
        settings.size = c.size;
        settings.sizeRatio = c.sizeRatio;
        settings.scaleFactor = c.scaleFactor;
        settings.richText = true;
        ConsoleCapture console;
        Lay(c.text, settings);
        for (const UIVertex& vertex : m_Vertices)
        {
            EXPECT_TRUE(std::isfinite(vertex.position.x));
            EXPECT_TRUE(std::isfinite(vertex.position.y));
        }
    }
}

TEST_F(TextLayoutTest, AtMost16382CharactersAreLaidOut)
{
    Font* font = LoadBitmapFont();
    ASSERT_NE(font, nullptr);
    const std::u16string text(16383, u'a');
    ASSERT_TRUE(Lay(text, Settings(font)));
    EXPECT_EQ(m_Layout->GetCharacterCount(), 16382);
    EXPECT_EQ(m_Layout->GetIndices(0).size(), 16382u * 6u);
    // The last character laid out and the closing line's quad; the one after has none.
    EXPECT_EQ(m_Layout->GetVertexCount(), 4 * 16383);
    EXPECT_EQ(m_Layout->GetCursorPositions().size(), 16383u);
}
}
}
