// Bitmap fonts answer from the glyph table stored with them; the serialized form itself.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Runtime/core/objects/ObjectMap.h"
#include "Runtime/serialize/TypeTree.h"
#include "Tests/Runtime/serialize/SerializeTestUtilities.h"
#include "Tests/Runtime/text/FontTestSupport.h"
#include "Tests/Support/ConsoleCapture.h"

namespace FontTests
{
namespace
{
Json Rect(float x, float y, float width, float height)
{
    return Json{{"x", x}, {"y", y}, {"width", width}, {"height", height}};
}

// A glyph whose texture x is its own tag, so lookups can tell glyphs apart.
Json Glyph(uint32_t index, float width, float tag = 0.0f)
{
    // The negative height makes the glyph's rectangle run downwards from y 0. The index is stored
    // unsigned, so a caller passes -1 as 0xFFFFFFFF.
    return Json{{"index", index},
                {"uv", Rect(tag, 0, 0.1f, 0.1f)},
                {"vert", Rect(0, 0, 8, -8)},
                {"width", width},
                {"flipped", false}};
}

// -1 indices take their place in the list: glyph i of the table is index i.
Json GlyphTable(int count, float width)
{
    // The tag is also the position, so GlyphTable(96, 5) holds tags 0 to 95 and TagOf returns the
    // table index that a lookup arrived at.
    Json table = Json::array();
    for (int i = 0; i < count; ++i)
        table.push_back(Glyph(0xFFFFFFFFu, width, static_cast<float>(i)));
    return table;
}

class BitmapFont : public FontTest
{
protected:
    // The file holds no texture object, which is enough for tests that read only the glyph table
    // and the font's numbers. Each call replaces m_File, so a test should finish with one font
    // before it loads the next.
    Font* Load(const Json& fields) { return LoadFont(Json::array({FontObject(kFontID, fields)})); }

    // Size 0 and style 0 ask for the font's own. A character without a glyph gives 0, the same as
    // the glyph tagged 0, so tests that tell the two apart use other tags.
    static float TagOf(Font& font, uint32_t character)
    {
        Rectf vert;
        Rectf uv;
        bool flipped = false;
        font.GetCharacterRenderInfo(character, 0, 0, vert, uv, flipped);
        return uv.x;
    }
};

TEST_F(BitmapFont, ASpacingOrPaddingOutsideZeroToTheLargestTextureSideIsRefusedForItsDefault)
{
    // Each value is judged by itself: a refused spacing becomes 1, a refused padding becomes 0,
    // and the other one stays. {2, -1} keeps spacing 2 and logs one error, while {INT32_MIN,
    // 10001} loses both and logs two. The limit is 10000 inclusive, not the maxTextureSize of 4096
    // that the fixture sets.
    const struct
    {
        int32_t spacing, padding;
        int32_t keptSpacing, keptPadding;
        int errors;
    } cases[] = {
        {0, 3, 0, 3, 0},
        {10000, 10000, 10000, 10000, 0},
        {2, -1, 2, 0, 1},
        {-1, 2, 1, 2, 1},
        {INT32_MAX, 0, 1, 0, 1},
        {INT32_MIN, 10001, 1, 0, 2},
        {1, INT32_MAX, 1, 0, 1},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.spacing << ", " << c.padding);
        // A new capture for each case keeps the messages of earlier cases out of the count.
        ConsoleCapture console;
        Font* font = Load({{"m_CharacterSpacing", c.spacing}, {"m_CharacterPadding", c.padding}});
        ASSERT_NE(font, nullptr);
        EXPECT_EQ(font->GetCharacterSpacing(), c.keptSpacing);
        EXPECT_EQ(font->GetCharacterPadding(), c.keptPadding);
        int errors = 0;
        // The search resumes one character past the last hit, so each message is counted once and
        // two refusals in one load are told from one.
        for (size_t at = console.Text().find("outside 0 to the largest texture side"); at != std::string::npos;
             at = console.Text().find("outside 0 to the largest texture side", at + 1))
            ++errors;
        EXPECT_EQ(errors, c.errors) << console.Text();
    }
}

TEST_F(BitmapFont, CaseConversionAndTheStartOffsetGiveTheGlyphIndex)
{
    // Mode 1 raises to upper case before the offset is taken off: 'a' (97) becomes 'A' (65), and
    // 65 - 32 = 33. With 96 glyphs from offset 32 the table covers characters 32 to 127.
    Font* font = Load({{"m_AsciiStartOffset", 32}, {"m_ConvertCase", 1}, {"m_CharacterRects", GlyphTable(96, 5)}});
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->ApplyConvertCase('a'), 33u);
    EXPECT_EQ(font->ApplyConvertCase('A'), 33u);
    EXPECT_TRUE(font->HasCharacter('a'));
    EXPECT_FLOAT_EQ(TagOf(*font, 'a'), 33.0f);
    EXPECT_FLOAT_EQ(font->GetCharacterWidth('a', 0, 0), 5.0f);
    // Only ASCII letters change case.
    for (uint32_t character : {uint32_t('5'), uint32_t('['), 0xE9u, 0xC9u, 0x2588u})
        EXPECT_EQ(font->ApplyConvertCase(character), character - 32) << character;

    // Mode 2 lowers instead. No start offset is given here, and 'q' coming back as itself shows
    // that nothing is subtracted by default.
    Font* lower = Load({{"m_ConvertCase", 2}});
    ASSERT_NE(lower, nullptr);
    EXPECT_EQ(lower->ApplyConvertCase('Q'), uint32_t('q'));
    EXPECT_EQ(lower->ApplyConvertCase('q'), uint32_t('q'));
}

TEST_F(BitmapFont, TheTableFillsTheCacheFirstGlyphOfAKeyKept)
{
    // The first three entries take indices 0 to 2, so the explicit entries for 1 and 2 below
    // collide with them, while 300 lies beyond the ASCII part and collides only with its own
    // repeat.
    Json table = GlyphTable(3, 4);
    table.push_back(Glyph(300, 6, 10));
    table.push_back(Glyph(300, 7, 11)); // same key: the first stays
    table.push_back(Glyph(1, 9, 12));   // the ASCII part takes the last
    table.push_back(Glyph(2, 0, 13));   // no advance: counts as absent
    // Kerning multiplies the advance: 300 keeps the first entry's 6 and gives 6 * 0.5 = 3, and
    // character 1 takes the later entry's 9 and gives 4.5.
    Font* font = Load({{"m_CharacterRects", table}, {"m_Kerning", 0.5f}});
    ASSERT_NE(font, nullptr);
    // The stored -1 has been replaced by the entry's position during loading.
    EXPECT_EQ(font->GetCharacterRects()[1].index, 1u);
    EXPECT_FLOAT_EQ(font->GetCharacterWidth(300, 0, 0), 3.0f);
    EXPECT_FLOAT_EQ(TagOf(*font, 300), 10.0f);
    EXPECT_FLOAT_EQ(font->GetCharacterWidth(1, 0, 0), 4.5f);
    EXPECT_FALSE(font->HasCachedCharacter(2, 0, 0));
    EXPECT_FLOAT_EQ(font->GetCharacterWidth(2, 0, 0), 0.0f);
    // The ASCII part answers with its entry as it is, even one without advance.
    EXPECT_FLOAT_EQ(TagOf(*font, 2), 13.0f);
    // 301 has no entry at all, so in contrast to character 2 its render info is empty as well.
    EXPECT_FALSE(font->HasCachedCharacter(301, 0, 0));
    EXPECT_FLOAT_EQ(TagOf(*font, 301), 0.0f);
}

TEST_F(BitmapFont, SizeAndStyleOverridesAreRefusedButTheOwnSizeIsNone)
{
    Font* font = Load({{"m_FontSize", 12}, {"m_CharacterRects", GlyphTable(128, 4)}});
    ASSERT_NE(font, nullptr);
    ConsoleCapture console;
    // 12 is the font's own size, so asking for it by number is no override and logs nothing.
    EXPECT_TRUE(font->HasCachedCharacter('x', 12, 0));
    EXPECT_EQ(console.Text(), "");
    // An override is reported and then ignored: the answer is the one for the stored glyph, here
    // still cached and, in the next call, still 4 wide.
    EXPECT_TRUE(font->HasCachedCharacter('x', 20, 1));
    EXPECT_FLOAT_EQ(font->GetCharacterWidth('x', 0, 2), 4.0f);
    const std::string message = "Font size and style overrides are only supported for dynamic fonts.";
    EXPECT_NE(console.Text().find(message), std::string::npos) << console.Text();
    // The first and last hits differ only if the message was logged at least twice, so the cache
    // query and the width query are both shown to report it.
    EXPECT_NE(console.Text().rfind(message), console.Text().find(message));
    // A request of a bitmap font always counts as cached.
    EXPECT_TRUE(font->CacheFontForText(nullptr, 0, 20, 1, TextFormatChanges()));
}

TEST_F(BitmapFont, LineSpacingScalesWithTheRequestedSize)
{
    // The spacing grows in proportion to the size: 20 * 32 / 16 = 40. GetSizeForLineSpacing goes
    // the other way, 40 / 20 * 16 = 32, and size 0 means the stored spacing unchanged.
    Font* sized = Load({{"m_FontSize", 16}, {"m_LineSpacing", 20.0f}});
    ASSERT_NE(sized, nullptr);
    EXPECT_FLOAT_EQ(sized->GetLineSpacing(0), 20.0f);
    EXPECT_FLOAT_EQ(sized->GetLineSpacing(32), 40.0f);
    EXPECT_FLOAT_EQ(sized->GetSizeForLineSpacing(40.0f), 32.0f);
    // With a font size of 0 there is no ratio to scale by, so a requested size of 32 still gets
    // the stored 20.
    Font* unsized = Load({{"m_FontSize", 0}, {"m_LineSpacing", 20.0f}});
    ASSERT_NE(unsized, nullptr);
    EXPECT_FLOAT_EQ(unsized->GetLineSpacing(0), 20.0f);
    EXPECT_FLOAT_EQ(unsized->GetLineSpacing(32), 20.0f);
    // Without a line spacing no line height tells a size: the font's own, not a division by 0.
    Font* flat = Load({{"m_FontSize", 16}, {"m_LineSpacing", 0.0f}});
    ASSERT_NE(flat, nullptr);
    EXPECT_FLOAT_EQ(flat->GetSizeForLineSpacing(0.0f), 16.0f);
    EXPECT_FLOAT_EQ(flat->GetSizeForLineSpacing(20.0f), 16.0f);
}

TEST_F(BitmapFont, TheOldFormIsScaledByItsTexturesWidth)
{
    Json table = Json::array({Glyph(0, 0.5f), Glyph(1, 0.25f)});
    // A scale of -1 marks the old form, whose sizes are fractions of the texture's width. Loading
    // turns them into pixels, so the font's file must also hold the texture it refers to.
    Font* font = LoadFont(Json::array(
        {FontObject(kFontID, {{"m_VaderScale", -1.0f},
                              {"m_LineSpacing", 0.125f},
                              {"m_Texture", {{"m_FileID", 0}, {"m_PathID", kTextureID}}},
                              {"m_CharacterRects", table}}),
         AlphaTextureObject(kTextureID, 256, 2)}));
    ASSERT_NE(font, nullptr);
    // The marker is replaced by one over the width, 1 / 256. Advances and line spacing are
    // multiplied by 256: 0.5 gives 128, 0.25 gives 64 and 0.125 gives 32.
    EXPECT_FLOAT_EQ(font->GetVaderScale(), 1.0f / 256);
    for (const CharacterInfo& glyph : font->GetCharacterRects())
    {
        EXPECT_FLOAT_EQ(glyph.vert.x, 0.0f);
        EXPECT_FLOAT_EQ(glyph.vert.y, 0.0f);
        EXPECT_FLOAT_EQ(glyph.vert.width, 256.0f);
        EXPECT_FLOAT_EQ(glyph.vert.height, -256.0f);
    }
    EXPECT_FLOAT_EQ(font->GetCharacterWidth(0, 0, 0), 128.0f);
    EXPECT_FLOAT_EQ(font->GetCharacterWidth(1, 0, 0), 64.0f);
    EXPECT_FLOAT_EQ(font->GetLineSpacing(0), 32.0f);

    // A texture without width gives no scale: the font keeps its sizes, as without a texture.
    Font* unscaled = LoadFont(Json::array(
        {FontObject(kFontID, {{"m_VaderScale", -1.0f},
                              {"m_LineSpacing", 0.125f},
                              {"m_Texture", {{"m_FileID", 0}, {"m_PathID", kTextureID}}},
                              {"m_CharacterRects", table}}),
         AlphaTextureObject(kTextureID, 0, 0)}));
    ASSERT_NE(unscaled, nullptr);
    EXPECT_FLOAT_EQ(unscaled->GetVaderScale(), 1.0f);
    EXPECT_FLOAT_EQ(unscaled->GetCharacterWidth(0, 0, 0), 0.5f);
    EXPECT_FLOAT_EQ(unscaled->GetLineSpacing(0), 0.125f);
}

TEST_F(BitmapFont, StoredSizesAreTruncatedToWholePixels)
{
    const struct
    {
        // The size is stored as a float but handed out as an integer. Truncation goes towards
        // zero, so -0.5 gives 0, and values beyond the integer range stop at its ends. The lowest
        // int is written as a subtraction because 2147483648 does not fit an int literal.
        float stored;
        int32_t size;
    } cases[] = {{12.9f, 12}, {-0.5f, 0}, {1e30f, 2147483647}, {-1e30f, -2147483647 - 1}};
    for (const auto& c : cases)
    {
        Font* font = Load({{"m_FontSize", c.stored}});
        ASSERT_NE(font, nullptr);
        EXPECT_EQ(font->GetFontSize(), c.size) << c.stored;
    }
}

// The stored fields in order, with their type names and meta flags.
TEST_F(BitmapFont, TheTypeTreeListsTheStoredFieldsInOrder)
{
    Font* font = Load(Json::object());
    ASSERT_NE(font, nullptr);
    TypeTree tree;
    // The tree is built from a loaded font with its default fields, as the layout does not depend
    // on the values.
    BuildTypeTree(*font, tree, kTransferReadWriteFromSerializedFile);
    EXPECT_EQ(tree.m_Version, 4);
    std::vector<std::string> fields;
    // Name, type and the one masked flag are joined into a string, so a single vector comparison
    // covers order, spelling and visibility. A trailing 1 means the field is hidden in the editor.
    for (const TypeTree& child : tree.m_Children)
        fields.push_back(std::string(child.m_Name.c_str()) + " " + child.m_Type.c_str() + " " +
                         std::to_string(child.m_MetaFlag & kHideInEditorMetaFlag));
    // Adding, moving or retyping a stored field changes this list, and the version expected above
    // belongs to the same layout.
    const std::vector<std::string> expected = {
        "m_Name string 1",        "m_AsciiStartOffset int 0",  "m_Kerning float 0",
        "m_LineSpacing float 0",  "m_CharacterSpacing int 0",  "m_CharacterPadding int 0",
        "m_ConvertCase int 0",    "m_DefaultMaterial PPtr<Material> 0", "m_CharacterRects vector 0",
        "m_Texture PPtr<Texture> 1", "m_KerningValues map 1",  "m_VaderScale float 1",
        "m_FontData vector 1",    "m_FontSize float 1",        "m_Ascent float 1",
        "m_DefaultStyle unsigned int 1", "m_FontNames vector 1", "m_FallbackFonts vector 1",
        "m_FontRenderingMode int 0"};
    EXPECT_EQ(fields, expected);
    // A vector is stored as an Array node with a data child describing one element, hence the two
    // extra steps in the path.
    const TypeTree* glyph = TypeTree::FindChildByPath(tree, "m_CharacterRects.Array.data");
    ASSERT_NE(glyph, nullptr);
    EXPECT_EQ(std::string(glyph->m_Type.c_str()), "CharacterInfo");
    EXPECT_EQ(glyph->m_Version, 2);
    std::vector<std::string> glyphFields;
    for (const TypeTree& child : glyph->m_Children)
        glyphFields.push_back(std::string(child.m_Name.c_str()) + " " + child.m_Type.c_str());
    EXPECT_EQ(glyphFields, (std::vector<std::string>{"index unsigned int", "uv Rectf", "vert Rectf", "width float",
                                                    "flipped bool"}));
}
}
}
