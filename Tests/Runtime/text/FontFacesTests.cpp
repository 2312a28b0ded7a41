// Faces of dynamic fonts: from their own data, from the operating system's fonts (here a
// temporary folder the host lists, holding copies of DejaVu files), synthetic bold and italic,
// and the built-in font as the last resort.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "Runtime/core/device/DeviceInfo.h"
#include "Runtime/text/FreeTypeLibrary.h"
#include "Runtime/text/OSFonts.h"
#include "Tests/Runtime/core/files/TemporaryFolder.h"
#include "Tests/Runtime/text/FontTestSupport.h"
#include "Tests/Support/ConsoleCapture.h"

namespace FontTests
{
namespace
{
// Follows a font's request for a character to a face and on to a glyph bitmap. The fixture reads
// two real font files, writes their bytes, or bytes that are no font, under chosen names into a
// temporary folder and makes that the host's font folder; the index and fonts without data of
// their own then find faces there. A shared table of known system files can answer for a file by
// name before FreeType opens it. That table outlives a test, so TearDown empties it.
void WriteFile(const std::string& path, const std::string& bytes)
{
    std::ofstream file(path, std::ios::binary);
    file << bytes;
}

class FontFaces : public FontTest
{
protected:
    void SetUp() override
    {
        FontTest::SetUp();
        m_Regular = SystemFontFile("DejaVuSans.ttf");
        m_Bold = SystemFontFile("DejaVuSans-Bold.ttf");
        if (m_Regular.empty() || m_Bold.empty())
            GTEST_FAIL() << "DejaVuSans.ttf and DejaVuSans-Bold.ttf (fonts-dejavu-core) are not installed";
    }
    void TearDown() override
    {
        // Rows added for invented files would otherwise answer for equal names in a later test; an
        // empty table is also what makes the next lookup load the platform's rows.
        GetSystemFontTable().clear();
        FontTest::TearDown();
    }

    // The folder holds these files; the host lists it alone.
    void UseFolder(const std::vector<std::pair<std::string, std::string>>& files)
    {
        for (const auto& [name, bytes] : files)
            WriteFile(m_Folder / name, bytes);
        SetHostFontFolders({m_Folder.Path()});
    }

    // A dynamic font without data of its own, known by these names.
    Font* NamedFont(const std::vector<std::string>& names, const Json& extra = Json::object())
    {
        // With empty font data, the names are what leads to a face. extra is merged last and so
        // wins over the names and the defaults.
        Json fields = DynamicFontFields("", 16);
        fields["m_FontNames"] = names;
        fields.update(extra);
        return LoadFont(Json::array({FontObject(kFontID, fields), AlphaTextureObject(kTextureID, 4, 4)}));
    }

    TemporaryFolder m_Folder;
    std::string m_Regular;
    std::string m_Bold;
};

TEST_F(FontFaces, TheIndexHoldsEachScalableFaceOfTheFoldersFontFiles)
{
    UseFolder({{"DejaVuSans.ttf", m_Regular}, {"DejaVuSans-Bold.TTF", m_Bold}, {"Type1.pfb", m_Regular},
               {"notes.txt", "not a font"}});
    std::vector<std::string> paths;
    GetOSFontPaths(paths);
    // The extension decides, in upper or lower case: Type1.pfb holds a good font and is still left
    // out. '-' sorts before '.', which puts the bold file first.
    EXPECT_EQ(paths, (std::vector<std::string>{m_Folder / "DejaVuSans-Bold.TTF", m_Folder / "DejaVuSans.ttf"}));

    BuildOSFontIndex();
    const OSFontIndex* index = GetOSFontIndex();
    ASSERT_NE(index, nullptr);
    ASSERT_EQ(index->size(), 2u);
    EXPECT_EQ(index->at(FontRef{"DejaVu Sans", 0}).path, m_Folder / "DejaVuSans.ttf");
    EXPECT_EQ(index->at(FontRef{"DejaVu Sans", 1}).path, m_Folder / "DejaVuSans-Bold.TTF");
}

TEST_F(FontFaces, TheSystemFontTableAnswersForTheFilesItLists)
{
    // The table knows "Listed" has faces 0 to 3 and "Gapped" faces 0 and 2: neither file is
    // opened (their bytes are no font at all).
    SystemFontTable& table = GetSystemFontTable();
    for (int face = 0; face < 4; ++face)
        AddSystemFontTableEntry(table, "Listed", face, ("Listed " + std::to_string(face)).c_str(), "Regular", 0,
                                FT_FACE_FLAG_SCALABLE);
    AddSystemFontTableEntry(table, "Gapped", 0, "Gapped", "Regular", 0, FT_FACE_FLAG_SCALABLE);
    // Face 1 is missing here, so the highest index, 2, gives a face count of 3 although only two
    // faces exist.
    AddSystemFontTableEntry(table, "Gapped", 2, "Gapped", "Bold", FT_STYLE_FLAG_BOLD, FT_FACE_FLAG_SCALABLE);
    // Two files of one family and style: the first stays unless a later one has the canonical name.
    AddSystemFontTableEntry(table, "Fam1", 0, "Fam", "Book", 0, FT_FACE_FLAG_SCALABLE);
    // "Regular" is the canonical name that displaces Book from Fam1; Light comes later and does
    // not displace it. Among the italics, Slanted does not displace Oblique.
    AddSystemFontTableEntry(table, "Fam2", 0, "Fam", "Regular", 0, FT_FACE_FLAG_SCALABLE);
    AddSystemFontTableEntry(table, "Fam3", 0, "Fam", "Light", 0, FT_FACE_FLAG_SCALABLE);
    AddSystemFontTableEntry(table, "Fam4", 0, "Fam", "Oblique", FT_STYLE_FLAG_ITALIC, FT_FACE_FLAG_SCALABLE);
    AddSystemFontTableEntry(table, "Fam5", 0, "Fam", "Slanted", FT_STYLE_FLAG_ITALIC, FT_FACE_FLAG_SCALABLE);
    AddSystemFontTableEntry(table, "Bitmap", 0, "Bitmap", "Regular", 0, 0);
    UseFolder({{"Listed.ttc", "x"}, {"Gapped.ttc", "x"}, {"Fam1.ttf", "x"}, {"Fam2.ttf", "x"}, {"Fam3.ttf", "x"},
               {"Fam4.ttf", "x"}, {"Fam5.ttf", "x"}, {"Bitmap.ttf", "x"}});

    SystemFontFaceInfo info;
    bool present = true;
    // Two answers: the return value says the table knows the file, present says whether it has
    // that face. Known but absent settles the matter without opening the file, as
    // GetFontFileFaceInfo shows next.
    ASSERT_TRUE(FindInSystemFontTable(m_Folder / "Gapped.ttc", 1, info, present));
    EXPECT_FALSE(present);
    EXPECT_EQ(info.faceCount, 3);
    EXPECT_FALSE(GetFontFileFaceInfo(m_Folder / "Gapped.ttc", 1, info));

    BuildOSFontIndex();
    const OSFontIndex& index = *GetOSFontIndex();
    for (int face = 0; face < 4; ++face)
        EXPECT_EQ(index.at(FontRef{"Listed " + std::to_string(face), 0}).faceIndex, face);
    EXPECT_EQ(index.at(FontRef{"Gapped", 0}).faceIndex, 0);
    EXPECT_EQ(index.at(FontRef{"Gapped", 1}).faceIndex, 2);
    EXPECT_EQ(index.at(FontRef{"Fam", 0}).path, m_Folder / "Fam2.ttf");
    EXPECT_EQ(index.at(FontRef{"Fam", 2}).path, m_Folder / "Fam4.ttf");
    EXPECT_EQ(index.count(FontRef{"Bitmap", 0}), 0u);
    // Four Listed families, two styles of Gapped and two of Fam; the bitmap face lacks the
    // scalable flag and is left out.
    EXPECT_EQ(index.size(), 4u + 2u + 2u);
}

TEST_F(FontFaces, TheFirstLookupFillsTheTableWithThePlatformVersionsRows)
{
    // A destructor restores the flags even when an ASSERT leaves the test early; saved is read as
    // the object is built, before onVersion changes anything.
    struct RestoreFlags
    {
        ~RestoreFlags() { iphone::SetPlatformVersionFlags(saved); }
        iphone::PlatformVersionFlags saved = iphone::GetPlatformVersionFlags();
    } restore;
    const auto onVersion = [](bool atLeast8_0, bool atLeast8_1, bool atLeast8_2) {
        iphone::PlatformVersionFlags flags;
        flags.atLeast6_0 = flags.atLeast7_0 = true;
        flags.atLeast8_0 = atLeast8_0;
        flags.atLeast8_1 = atLeast8_1;
        flags.atLeast8_2 = atLeast8_2;
        iphone::SetPlatformVersionFlags(flags);
        // The rows are loaded when a lookup finds the table empty, so without this the previous
        // version's rows would go on answering.
        GetSystemFontTable().clear();
    };
    // DejaVu bytes under a Helvetica Neue name: the family reported tells whether the table or the
    // file answered.
    UseFolder({{"HelveticaNeue.ttc", m_Regular}});

    onVersion(true, true, true);
    SystemFontFaceInfo info;
    bool present = false;
    // The file name is what counts: this directory is not the test's own, and Zapfino.ttf below
    // has none. Faces run from 0, so 12 is the last of 13.
    ASSERT_TRUE(FindInSystemFontTable("/System/Library/Fonts/Cache/HelveticaNeue.ttc", 12, info, present));
    EXPECT_TRUE(present);
    EXPECT_EQ(info.family, ".Helvetica Neue Interface");
    EXPECT_EQ(info.styleName, "Bold Italic");
    // FreeType's flags, italic 1 and bold 2, together 3. The style bits of a FontRef are the other
    // way round, bold 1 and italic 2, so the two must not be mixed.
    EXPECT_EQ(info.styleFlags, 3);
    EXPECT_EQ(info.faceFlags, 2137);
    EXPECT_EQ(info.faceCount, 13);
    ASSERT_TRUE(FindInSystemFontTable("Zapfino.ttf", 0, info, present));
    EXPECT_EQ(info.styleFlags, 1) << "italic, whatever its style name says";

    // 8.1 files the collection under "_H_HelveticaNeue": the plain file is FreeType's to read.
    onVersion(true, true, false);
    // False means the table has no row for the file, which sends GetFontFileFaceInfo to the file
    // itself.
    EXPECT_FALSE(FindInSystemFontTable(m_Folder / "HelveticaNeue.ttc", 0, info, present));
    SystemFontFaceInfo read;
    ASSERT_TRUE(GetFontFileFaceInfo(m_Folder / "HelveticaNeue.ttc", 0, read));
    EXPECT_EQ(read.family, "DejaVu Sans");

    onVersion(true, false, false);
    ASSERT_TRUE(FindInSystemFontTable("AlNile.ttc", 2, info, present));
    EXPECT_FALSE(present) << "face 3 comes with 8.1";
    EXPECT_EQ(info.faceCount, 2);
}

TEST_F(FontFaces, AStyleInTheNameFindsThatFaceOfTheFamily)
{
    UseFolder({{"DejaVuSans.ttf", m_Regular}, {"DejaVuSans-Bold.ttf", m_Bold}});
    Font* font = NamedFont({"DejaVu Sans Bold"});
    ASSERT_NE(font, nullptr);
    // Style 0 is asked for, yet the bold face comes back: the style word at the end of the name
    // picks it.
    FontFace face = GetFaceForCharacter(font->GetFontFaces(), font->GetFontNames(), font->GetFallbackFonts(), 0, 'H');
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(GetFaceStyleBits(face), 1);
    // A real bold face is not widened again.
    GlyphBitmap bold;
    ASSERT_TRUE(font->GetCharacterBitmap('H', 16, kTextStyleBold, bold));
    // Widening this face by 1.25 would give about 14, and widening the regular one, 10 wide, about
    // 12.5.
    EXPECT_EQ(bold.width, 11);

    // A family that has no face anywhere: nothing, and nothing kept for it.
    EXPECT_EQ(GetFaceForFontRef(font->GetFontFaces(), FontRef{"Nowhere", 0}, {}), nullptr);
    // Unlike a file that fails to open, an unknown family leaves no empty entry behind.
    EXPECT_EQ(font->GetFontFaces().count(FontRef{"Nowhere", 0}), 0u);
}

TEST_F(FontFaces, WithoutAStyledFaceTheRegularOneIsWidenedOrSheared)
{
    UseFolder({{"DejaVuSans.ttf", m_Regular}});
    Font* font = NamedFont({"DejaVu Sans"});
    ASSERT_NE(font, nullptr);
    GlyphBitmap regular;
    GlyphBitmap bold;
    GlyphBitmap italic;
    ASSERT_TRUE(font->GetCharacterBitmap('H', 16, 0, regular));
    ASSERT_TRUE(font->GetCharacterBitmap('H', 16, kTextStyleBold, bold));
    ASSERT_TRUE(font->GetCharacterBitmap('H', 16, kTextStyleItalic, italic));
    // 10 x 12 regular; bold 1.25 times as wide (and its advance too); italic leans by a quarter
    // of its height.
    EXPECT_EQ(regular.width, 10);
    EXPECT_EQ(regular.rows, 12);
    // 10 * 1.25 = 12.5 and, for the italic, 10 + 12 / 4 = 13; the tolerance of 1 allows for the
    // outline's edges being taken to whole pixels.
    EXPECT_NEAR(bold.width, 12.5, 1.0);
    EXPECT_EQ(bold.rows, 12);
    // The widened advance is rounded to a whole pixel; shearing leaves the advance as it was.
    EXPECT_FLOAT_EQ(bold.advance, std::floor(regular.advance * 1.25f + 0.5f));
    EXPECT_NEAR(italic.width, 10 + 12 * 0.25, 1.0);
    EXPECT_EQ(italic.rows, 12);
    EXPECT_FLOAT_EQ(italic.advance, regular.advance);
}

TEST_F(FontFaces, AFaceThatCannotBeOpenedIsTriedOnce)
{
    // The row puts Broken into the index unopened, so the failure comes only when the face itself
    // is wanted.
    AddSystemFontTableEntry(GetSystemFontTable(), "Broken", 0, "Broken", "Regular", 0, FT_FACE_FLAG_SCALABLE);
    UseFolder({{"Broken.ttf", "not a font"}});
    Font* font = NamedFont({"Broken"});
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(GetFaceForFontRef(font->GetFontFaces(), FontRef{"Broken", 0}, {}), nullptr);
    ASSERT_EQ(font->GetFontFaces().count(FontRef{"Broken", 0}), 1u);
    // The null kept under its key marks a failed attempt, so that a later lookup need not open the
    // file again.
    EXPECT_EQ(font->GetFontFaces().at(FontRef{"Broken", 0}), nullptr);
    // A fallback font's own faces answer for the key.
    std::remove((m_Folder / "Broken.ttf").c_str());
    EXPECT_EQ(GetFaceForFontRef(font->GetFontFaces(), FontRef{"Broken", 0}, {}), nullptr);
}

TEST_F(FontFaces, GlyphsRenderAtTheFontsSizeInTheChosenMode)
{
    Font* font = LoadDejaVuSans(16, {{"m_FontRenderingMode", 2}});
    ASSERT_NE(font, nullptr);
    GlyphBitmap own;
    GlyphBitmap sized;
    // Size 0 means the font's own size, 16, so this bitmap must agree with the one asked for at 16
    // below.
    ASSERT_TRUE(font->GetCharacterBitmap('W', 0, 0, own));
    // Monochrome: full or empty, nothing between (read before the next glyph reuses the pixels).
    bool onlyFullOrEmpty = true;
    for (int r = 0; r < own.rows; ++r)
        for (int k = 0; k < own.width; ++k)
            onlyFullOrEmpty &= own.pixels[r * own.pitch + k] == 0 || own.pixels[r * own.pitch + k] == 255;
    EXPECT_TRUE(onlyFullOrEmpty);
    ASSERT_TRUE(font->GetCharacterBitmap('W', 16, 0, sized));
    EXPECT_EQ(own.width, sized.width);
    EXPECT_EQ(own.rows, sized.rows);

    // Smoothed, a space has no pixels, only its advance.
    font = LoadDejaVuSans(16);
    ASSERT_NE(font, nullptr);
    GlyphBitmap space;
    // False says there is nothing to draw, not that the character is unknown: the advance is still
    // filled in for layout.
    EXPECT_FALSE(font->GetCharacterBitmap(' ', 16, 0, space));
    EXPECT_EQ(space.pixels, nullptr);
    EXPECT_EQ(space.rows, 0);
    EXPECT_GT(space.advance, 0.0f);
}

TEST_F(FontFaces, LoadFlagsFollowTheRenderingMode)
{
    ConsoleCapture console;
    EXPECT_EQ(GetLoadGlyphFlags(0), FT_LOAD_NO_HINTING);
    EXPECT_EQ(GetLoadGlyphFlags(1), FT_LOAD_DEFAULT);
    EXPECT_EQ(GetLoadGlyphFlags(2), FT_LOAD_TARGET_MONO);
    EXPECT_EQ(GetLoadGlyphFlags(3), FT_LOAD_NO_HINTING);
    EXPECT_EQ(console.Text(), "");
    // An unknown mode is reported and then treated like 0.
    EXPECT_EQ(GetLoadGlyphFlags(7), FT_LOAD_NO_HINTING);
    EXPECT_NE(console.Text().find("Unknown font rendering mode."), std::string::npos);
}

TEST_F(FontFaces, SetupNamesTheFontAfterItsFamily)
{
    ConsoleCapture console;
    Font* unnamed = LoadFont(Json::array({FontObject(kFontID, [&] {
                                              Json fields = DynamicFontFields(m_Regular, 16);
                                              // Replaces the name that DynamicFontFields brings,
                                              // which the broken font below keeps. With an empty
                                              // list, setup takes the family from the font data
                                              // and puts Arial after it.
                                              fields["m_FontNames"] = Json::array();
                                              return fields;
                                          }()),
                                          AlphaTextureObject(kTextureID, 4, 4)}));
    ASSERT_NE(unnamed, nullptr);
    EXPECT_NE(console.Text().find("Font does not contain font names!"), std::string::npos);
    EXPECT_EQ(unnamed->GetFontNames(), (std::vector<std::string>{"DejaVu Sans", "Arial"}));

    console.Clear();
    Font* broken = LoadFont(Json::array({FontObject(kFontID, DynamicFontFields("not a font", 16)),
                                         AlphaTextureObject(kTextureID, 4, 4)}));
    ASSERT_NE(broken, nullptr);
    EXPECT_NE(console.Text().find("Failed to load font from memory"), std::string::npos);
    EXPECT_TRUE(broken->GetFontFaces().empty());
    EXPECT_EQ(broken->GetFontNames(), (std::vector<std::string>{"DejaVu Sans"}));
}

TEST_F(FontFaces, TheBuiltInFontIsTheLastResort)
{
    // Static so that the lambda below can use it without a capture. It is assigned apart from the
    // declaration because a static initialiser runs once, and a repeated test would keep the font
    // of the earlier run.
    static Font* builtin;
    builtin = LoadDejaVuSans(16);
    ASSERT_NE(builtin, nullptr);
    WrittenDataFile own(FontFileDescription(Json::array({FontObject(kFontID, [] {
                                                            Json fields = DynamicFontFields("", 16);
                                                            fields["m_FontNames"] = Json::array({"DejaVu Sans"});
                                                            return fields;
                                                        }()),
                                                        AlphaTextureObject(kTextureID, 4, 4)})),
                        "own.assets");
    Font* font = own.Load<Font>(kFontID);
    ASSERT_NE(font, nullptr);
    GlyphBitmap glyph;
    // The font has no data and this test has listed no folder and set no lookup, so nothing
    // supplies a face. The same call succeeds once the lookup is there: the first miss is not
    // final.
    EXPECT_FALSE(font->GetCharacterBitmap('H', 16, 0, glyph));
    SetBuiltinFontLookup([](const char* name) { return std::string(name) == "Arial.ttf" ? builtin : nullptr; });
    EXPECT_TRUE(font->GetCharacterBitmap('H', 16, 0, glyph));
    EXPECT_EQ(glyph.width, 10);
    // A character no face has renders as nothing.
    EXPECT_FALSE(font->GetCharacterBitmap(0xE000, 16, 0, glyph));
    EXPECT_EQ(glyph.width * glyph.rows, 0);
}

TEST_F(FontFaces, TheFallbackFamiliesAreFilledOnce)
{
    const std::vector<std::string>& fallbacks = GetOSFallbacks();
    EXPECT_EQ(fallbacks.front(), "Arial");
    EXPECT_EQ(fallbacks.back(), "LastResort");
    EXPECT_EQ(fallbacks.size(), 11u);
    // The same address, so callers share one list and may keep the reference.
    EXPECT_EQ(&GetOSFallbacks(), &fallbacks);
}
}
}

namespace FontTests
{
namespace
{
// The class starts FreeType once: initialising the classes again keeps the running library,
// whose faces open fonts hold.
TEST_F(FontFaces, ASecondClassInitialisationKeepsTheRunningLibrary)
{
    Font* font = LoadDejaVuSans(16);
    ASSERT_NE(font, nullptr);
    // A FreeType face belongs to its library and dies with it; a fresh library here would leave
    // the open font with faces of the old one.
    FT_Library library = GetFreeTypeLibrary();
    ASSERT_NE(library, nullptr);
    Font::InitializeClass();
    EXPECT_EQ(GetFreeTypeLibrary(), library);
    GlyphBitmap glyph;
    EXPECT_TRUE(font->GetCharacterBitmap('H', 16, 0, glyph));
}
}
}
