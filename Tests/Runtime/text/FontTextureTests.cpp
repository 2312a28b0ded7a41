// Dynamic fonts render the glyphs a text asks for into their texture (here through its pixel
// copy, the road of devices that cannot update parts of a texture) and pack them by the corner
// search; a full texture is rebuilt with the glyphs in use, then grown.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "Runtime/core/objects/ObjectMap.h"
#include "Runtime/serialize/CopySerializedState.h"
#include "Runtime/text/RichText.h"
#include "Runtime/text/TextMeshGenerator.h"
#include "Runtime/graphics/image/TextureFormat.h"
#include "Runtime/textures/Texture2D.h"
#include "Tests/Runtime/text/FontTestSupport.h"
#include "Tests/Support/ConsoleCapture.h"

namespace FontTests
{
namespace
{
std::vector<uint16_t> Units(const std::u16string& text)
{
    return std::vector<uint16_t>(text.begin(), text.end());
}

bool Request(Font& font, const std::u16string& text, int size = 0, int style = 0,
             const TextFormatChanges& changes = TextFormatChanges())
{
    const std::vector<uint16_t> units = Units(text);
    return font.CacheFontForText(units.data(), static_cast<int32_t>(units.size()), size, style, changes);
}

const CharacterInfo* Glyph(const Font& font, uint32_t index, int size = 0, int style = 0)
{
    for (const CharacterInfo& info : font.GetCharacterRects())
    {
        if (info.index == index && info.size == size && info.style == style)
            return &info;
    }
    return nullptr;
}

void ExpectRect(const Rectf& rect, float x, float y, float width, float height, const char* what)
{
    EXPECT_FLOAT_EQ(rect.x, x) << what;
    EXPECT_FLOAT_EQ(rect.y, y) << what;
    EXPECT_FLOAT_EQ(rect.width, width) << what;
    EXPECT_FLOAT_EQ(rect.height, height) << what;
}

class DynamicFont : public FontTest
{
protected:
    void TearDown() override
    {
        TextMeshGenerator::Flush();
        if (m_PlainFont != nullptr)
            DestroySingleObject(m_PlainFont);
        FontTest::TearDown();
    }

    // A text of a font made in code stands for the texts laid out before a request: a rebuild
    // of the glyph texture flushes it with every other cached text.
    void LayOutAText()
    {
        if (m_PlainFont == nullptr)
            m_PlainFont = CreateObjectOfType<Font>();
        ASSERT_NE(TextMeshGenerator::Get(UTF16String("cached"), m_PlainFont, 0, 0, false, true,
                                         ColorRGBA32(255, 255, 255, 255), 0, 0.0f, 4.0f, 1.0f, 0),
                  nullptr);
        ASSERT_EQ(TextMeshGenerator::GetCacheSize(), 1u);
    }
    bool CachedTextsFlushed() const { return TextMeshGenerator::GetCacheSize() == 0; }

    Font* LoadOrSkip(int size = 16, const Json& extra = Json::object())
    {
        Font* font = LoadDejaVuSans(size, extra);
        if (font == nullptr)
            ADD_FAILURE() << "DejaVuSans.ttf (fonts-dejavu-core) is not in the system's font folders";
        return font;
    }

    Font* m_PlainFont = nullptr;
};

TEST_F(DynamicFont, AFreshTextureIsClearedAndSplitIntoCells)
{
    Font* font = LoadOrSkip();
    ASSERT_NE(font, nullptr);
    Texture2D* texture = LoadedTexture();
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->GetDataWidth(), 256);
    EXPECT_EQ(texture->GetDataHeight(), 256);
    EXPECT_EQ(texture->GetTextureFormat(), kTexFormatAlpha8);
    EXPECT_TRUE(texture->IsReadable());
    EXPECT_EQ(font->GetPacker().CellSize(), 128u);
    EXPECT_EQ(font->GetPacker().CellCount(), 4u);
    const uint8_t* pixels = texture->GetRawImageData();
    ASSERT_NE(pixels, nullptr);
    EXPECT_EQ(std::count(pixels, pixels + 256 * 256, 0), 256 * 256);
    // The font's family comes first among its names.
    EXPECT_EQ(font->GetFontNames(), (std::vector<std::string>{"DejaVu Sans"}));
}

TEST_F(DynamicFont, GlyphsGoToTheFirstFreeCornerAndWideOnesLieRotated)
{
    Font* font = LoadOrSkip();
    ASSERT_NE(font, nullptr);
    ASSERT_TRUE(Request(*font, u"H"));
    const CharacterInfo* h = Glyph(*font, 'H');
    ASSERT_NE(h, nullptr);
    ExpectRect(h->uv, 0.0f, 12.0f / 256, 10.0f / 256, -12.0f / 256, "H in the texture");
    EXPECT_FLOAT_EQ(h->vert.width, 10.0f);
    EXPECT_FLOAT_EQ(h->vert.height, -12.0f);
    EXPECT_FALSE(h->flipped);
    EXPECT_EQ(h->lastUsedFrame, GetFontFrame());
    // 11 x 13 with the spacing at (0, 0): (11, 0) comes before (0, 13).
    const std::set<FreeCorner>& corners = font->GetPacker().FreeCorners();
    EXPECT_EQ(corners.size(), 2u);
    EXPECT_EQ(corners.begin()->x, 11);
    EXPECT_EQ(corners.begin()->y, 0);

    ASSERT_TRUE(Request(*font, u"W"));
    const CharacterInfo* w = Glyph(*font, 'W');
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->flipped);
    ExpectRect(w->uv, 11.0f / 256, 16.0f / 256, 12.0f / 256, -16.0f / 256, "W, standing");
    EXPECT_FLOAT_EQ(w->vert.width, 16.0f);
    EXPECT_FLOAT_EQ(w->vert.height, -12.0f);

    // The pixels went into the texture's copy, rows as FreeType gave them: H's bars and the
    // empty column of the spacing.
    const uint8_t* pixels = LoadedTexture()->GetRawImageData();
    EXPECT_EQ(pixels[3 * 256 + 1], 255);
    EXPECT_EQ(pixels[3 * 256 + 4], 0);
    EXPECT_GT(pixels[5 * 256 + 4], 200);
    EXPECT_EQ(pixels[3 * 256 + 10], 0);
}

TEST_F(DynamicFont, PaddingKeepsAnEmptyBorderAroundEveryGlyph)
{
    Font* font = LoadOrSkip(16, {{"m_CharacterPadding", 2}});
    ASSERT_NE(font, nullptr);
    ASSERT_TRUE(Request(*font, u"H"));
    const CharacterInfo* h = Glyph(*font, 'H');
    ASSERT_NE(h, nullptr);
    EXPECT_FLOAT_EQ(h->vert.width, 14.0f);
    EXPECT_FLOAT_EQ(h->vert.height, -16.0f);
    ExpectRect(h->uv, 0.0f, 16.0f / 256, 14.0f / 256, -16.0f / 256, "H with its border");
    EXPECT_EQ(font->GetPacker().UsedRects()[0].width, 15);
    EXPECT_EQ(font->GetPacker().UsedRects()[0].height, 17);
    const uint8_t* pixels = LoadedTexture()->GetRawImageData();
    for (int i = 0; i < 14; ++i)
    {
        EXPECT_EQ(pixels[1 * 256 + i], 0) << "row 1, column " << i;
        EXPECT_EQ(pixels[(2 + i % 12) * 256 + 1], 0) << "column 1, row " << 2 + i % 12;
    }
    EXPECT_EQ(pixels[(2 + 3) * 256 + 2 + 1], 255);
}

TEST_F(DynamicFont, ControlCharactersAndCachedGlyphsAddNothing)
{
    Font* font = LoadOrSkip();
    ASSERT_NE(font, nullptr);
    LayOutAText();
    ASSERT_TRUE(Request(*font, u"\n\t\r"));
    EXPECT_TRUE(font->GetCharacterRects().empty());
    ASSERT_TRUE(Request(*font, u"HiH"));
    ASSERT_TRUE(Request(*font, u"iH"));
    EXPECT_EQ(font->GetCharacterRects().size(), 2u);
    // A space renders nothing but keeps its advance.
    ASSERT_TRUE(Request(*font, u" "));
    const CharacterInfo* space = Glyph(*font, ' ');
    ASSERT_NE(space, nullptr);
    EXPECT_GT(space->width, 0.0f);
    EXPECT_TRUE(font->HasCachedCharacter(' ', 0, 0));
    EXPECT_FALSE(CachedTextsFlushed());
}

TEST_F(DynamicFont, FormatChangesGiveTheirSizesAndStyles)
{
    Font* font = LoadOrSkip();
    ASSERT_NE(font, nullptr);
    const std::u16string text = u"<size=30>a</size><b>b</b>c";
    const std::vector<uint16_t> units = Units(text);
    TextFormatChanges changes;
    ParseRichText(units.data(), static_cast<int32_t>(units.size()), changes);
    ASSERT_EQ(changes.size(), 4u);
    ASSERT_TRUE(Request(*font, text, 0, kTextStyleItalic, changes));
    EXPECT_NE(Glyph(*font, 'a', 30, kTextStyleItalic), nullptr);
    EXPECT_NE(Glyph(*font, 'b', 0, kTextStyleBold | kTextStyleItalic), nullptr);
    EXPECT_NE(Glyph(*font, 'c', 0, kTextStyleItalic), nullptr);
    // The tags themselves are skipped.
    EXPECT_EQ(font->GetCharacterRects().size(), 3u);
    EXPECT_TRUE(font->HasCachedCharacter('a', 30, kTextStyleItalic));
    EXPECT_TRUE(font->HasCachedCharacter('c', 16, kTextStyleItalic));
}

TEST_F(DynamicFont, AFullTextureIsRebuiltOnceThenGrowsItsHeightThenItsWidth)
{
    Font* font = LoadOrSkip();
    ASSERT_NE(font, nullptr);
    // Capitals of 120 pixels are wider and taller than half of a 128-pixel cell: one a cell.
    LayOutAText();
    ASSERT_TRUE(Request(*font, u"ACDG", 120));
    EXPECT_EQ(font->GetPacker().CurrentCell(), 3u);
    EXPECT_FALSE(CachedTextsFlushed());

    // A new frame: the rebuild keeps the glyph used again and the new one, and they fit.
    AdvanceFontFrame();
    ASSERT_TRUE(Request(*font, u"A", 120));
    ASSERT_TRUE(Request(*font, u"H", 120));
    EXPECT_EQ(font->GetPacker().TextureHeight(), 256u);
    EXPECT_TRUE(CachedTextsFlushed());
    EXPECT_EQ(font->GetCharacterRects().size(), 2u);
    EXPECT_TRUE(font->HasCachedCharacter('A', 120, 0));
    EXPECT_FALSE(font->HasCachedCharacter('C', 120, 0));

    // Glyphs in use that do not fit after the rebuild: the height doubles, then the width.
    LayOutAText();
    ASSERT_TRUE(Request(*font, u"CDG", 120));
    EXPECT_EQ(font->GetPacker().TextureWidth(), 256u);
    EXPECT_EQ(font->GetPacker().TextureHeight(), 512u);
    EXPECT_EQ(LoadedTexture()->GetDataHeight(), 512);
    EXPECT_TRUE(CachedTextsFlushed());
    ASSERT_TRUE(Request(*font, u"KMNOQUVXYZ", 120));
    EXPECT_EQ(font->GetPacker().TextureWidth(), 512u);
    EXPECT_EQ(font->GetPacker().TextureHeight(), 512u);
    for (char16_t c : std::u16string(u"ACDGHKMNOQUVXYZ"))
        EXPECT_TRUE(font->HasCachedCharacter(c, 120, 0)) << char(c);
    for (const CharacterInfo& glyph : font->GetCharacterRects())
        EXPECT_LE(glyph.uv.x + glyph.uv.width, 1.0f) << char(glyph.index);
}

// Glyphs kept through a rebuild are asked for again by their characters, not by their indices.
TEST_F(DynamicFont, ARebuildKeepsTheGlyphsInUseOfAFontWithAStartOffset)
{
    Font* font = LoadOrSkip(16, {{"m_AsciiStartOffset", 32}});
    ASSERT_NE(font, nullptr);
    ASSERT_TRUE(Request(*font, u"ACDG", 120));
    LayOutAText();
    AdvanceFontFrame();
    ASSERT_TRUE(Request(*font, u"A", 120));
    ASSERT_TRUE(Request(*font, u"H", 120));
    EXPECT_TRUE(CachedTextsFlushed());
    EXPECT_TRUE(font->HasCachedCharacter('A', 120, 0));
    EXPECT_TRUE(font->HasCachedCharacter('H', 120, 0));
    EXPECT_FALSE(font->HasCachedCharacter('!', 120, 0));
    EXPECT_NE(Glyph(*font, 'A' - 32, 120), nullptr);
}

TEST_F(DynamicFont, AtTheDeviceLimitEveryFailingRequestSaysSo)
{
    GetDeviceCapabilities().maxTextureSize = 2048;
    Font* font = LoadOrSkip();
    ASSERT_NE(font, nullptr);
    ConsoleCapture console;
    // Capitals of 900 pixels: a dozen fit on 2048 x 2048; the alphabet would need 4096.
    const std::u16string alphabet = u"ABCDEFGHKLMNOPQRSTUVXYZ";
    EXPECT_FALSE(Request(*font, alphabet, 900));
    EXPECT_FALSE(Request(*font, alphabet, 900));
    const std::string message = "Failed to generate dynamic font texture, because all the needed characters do not fit "
                                "onto a single texture. Try using less text or a smaller font size.";
    const size_t first = console.Text().find(message);
    ASSERT_NE(first, std::string::npos) << console.Text();
    const size_t second = console.Text().find(message, first + 1);
    EXPECT_NE(second, std::string::npos);
    EXPECT_EQ(console.Text().find(message, second + 1), std::string::npos);
    EXPECT_EQ(font->GetPacker().TextureWidth(), 2048u);
    EXPECT_EQ(font->GetPacker().TextureHeight(), 2048u);
}

TEST_F(DynamicFont, ReadingNewFontDataClosesTheFacesOfTheOld)
{
    Font* font = LoadOrSkip();
    ASSERT_NE(font, nullptr);
    const std::string bold = SystemFontFile("DejaVuSans-Bold.ttf");
    ASSERT_FALSE(bold.empty());
    ASSERT_TRUE(Request(*font, u"H"));
    EXPECT_EQ(font->GetFontFaces().size(), 1u);

    // A second setup over the same data replaces its faces, it does not add to them.
    font->SetupDynamicFont();
    EXPECT_EQ(font->GetFontFaces().size(), 1u);
    EXPECT_EQ(font->GetFontNames(), (std::vector<std::string>{"DejaVu Sans"}));

    // New data read into the font: the faces over the old bytes go before the bytes do.
    WrittenDataFile boldFile(FontFileDescription(Json::array({FontObject(kFontID, DynamicFontFields(bold, 16)),
                                                             AlphaTextureObject(kTextureID, 4, 4)})),
                             "bold.assets");
    Font* boldFont = boldFile.Load<Font>(kFontID);
    ASSERT_NE(boldFont, nullptr);
    DynamicArray<uint8_t> data(kMemTempAlloc);
    WriteObjectToMemory(*boldFont, data, kTransferSkipObjectLinks);
    ReadObjectFromMemory(*font, data, kTransferSkipObjectLinks);
    EXPECT_TRUE(font->GetFontFaces().empty());
    GlyphBitmap glyph;
    EXPECT_FALSE(font->GetCharacterBitmap('H', 16, 0, glyph));

    // Awake again, the bold face answers for the family's bold and regular requests.
    font->AwakeFromLoad(kAwakeInstantiated);
    EXPECT_EQ(font->GetFontFaces().size(), 2u);
    EXPECT_TRUE(font->GetCharacterBitmap('H', 16, 0, glyph));
    EXPECT_TRUE(font->GetCharacterBitmap('H', 16, kTextStyleBold, glyph));
}
}
}
