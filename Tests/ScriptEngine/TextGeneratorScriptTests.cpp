// Text generators as the UI system's script code uses them over the running engine: the settings
// comparison that spares a layout, the warnings for bitmap fonts, best fit, the visible character
// count, the placement in the box and the records handed out, over a DejaVu Sans dynamic font and
// a bitmap font written by the serialized-file writer.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>

#include "Platform/Host/HostFonts.h"
#include "Runtime/core/objects/ObjectMap.h"
#include "Runtime/gfxdevice/DeviceCapabilities.h"
#include "Runtime/persistence/PersistentManager.h"
#include "Runtime/scripting/ScriptingWrapper.h"
#include "Runtime/text/Font.h"
#include "ScriptEngine/TextGenerator.h"
#include "Tests/Runtime/core/files/TemporaryFolder.h"
#include "Tests/ScriptEngine/ScriptEngineTestEnvironment.h"
#include "Tests/Support/ConsoleCapture.h"
#include "Tools/SerializedWriter/SerializedDescription.h"
#include "Tools/SerializedWriter/SerializedEngineObjects.h"

namespace ScriptEngineTests
{
namespace
{
namespace SE = RevazErevav;
using SerializedTools::Json;

// The local IDs tie each object written by SetUp to its later lookup by path and ID. TearDown
// walks the same three, so an object added to the file needs its ID in that loop as well.
constexpr LocalIdentifierInFile kDejaVuID = 1;
constexpr LocalIdentifierInFile kGlyphsID = 2;
constexpr LocalIdentifierInFile kBlocksID = 3;

std::string DejaVuSansFile()
{
    for (const std::string& folder : GetHostSystemFontFolders())
    {
        // Binary mode keeps the font's bytes as they are on platforms where text mode would
        // translate line ends.
        std::ifstream file(std::filesystem::path(folder) / "DejaVuSans.ttf", std::ios::binary);
        if (file)
            return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }
    return std::string();
}

Json BoxRect(float x, float y, float width, float height)
{
    return Json{{"x", x}, {"y", y}, {"width", width}, {"height", height}};
}

// 128 glyphs 10 apart, 8 x 8, on lines of 12.
Json BlockFont()
{
    // The glyphs are all alike, so the letters a test picks do not matter, only how many there
    // are. The expected numbers below follow from that: "ab" is 20 wide, twenty letters are 200
    // wide and three lines are 36 high.
    Json glyphs = Json::array();
    for (int i = 0; i < 128; ++i)
        glyphs.push_back({{"index", 0xFFFFFFFFu},
                          {"uv", BoxRect(0, 0, 0.1f, 0.1f)},
                          {"vert", BoxRect(0, 0, 8, -8)},
                          {"width", 10},
                          {"flipped", false}});
    // Unlike the DejaVu entry in SetUp, this one sets no dynamic convert case and carries no font
    // data. That makes it the bitmap font for which size overrides and best fit are dropped with a
    // warning.
    return Json{{"localID", kBlocksID},
                {"class", "Font"},
                {"fields", {{"m_Name", "Blocks"}, {"m_FontSize", 10}, {"m_LineSpacing", 12.0f}, {"m_CharacterRects", glyphs}}}};
}

// Writes both fonts into a serialized file for each test. The tests then reach them by path and
// local ID through the persistent manager, and TearDown takes the loaded objects and the file out
// of that shared manager again.
class TextGeneratorScriptTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // The capabilities are global to the process. The copy is taken before the first assertion
        // because TearDown runs even when SetUp fails, and it writes this copy back.
        m_SavedCaps = GetDeviceCapabilities();
        GetDeviceCapabilities().maxTextureSize = 4096;
        GetDeviceCapabilities().textureUploadFlag = true;
        const std::string data = DejaVuSansFile();
        // A fatal failure in SetUp makes gtest skip the test body, so no test goes on without its
        // font.
        ASSERT_FALSE(data.empty()) << "DejaVuSans.ttf (fonts-dejavu-core) is not installed";
        // The three objects refer to each other inside one file: the DejaVu font's m_Texture names
        // the Glyphs texture by its local ID, so the two IDs have to agree.
        Json objects = Json::array(
            {Json{{"localID", kDejaVuID},
                  {"class", "Font"},
                  {"fields",
                   {{"m_Name", "DejaVu"},
                    {"m_ConvertCase", Font::kDynamicConvertCase},
                    {"m_FontSize", 16},
                    {"m_LineSpacing", 18.625},
                    {"m_Ascent", 15.0},
                    {"m_Texture", {{"m_FileID", 0}, {"m_PathID", kGlyphsID}}},
                    {"m_FontData", data},
                    {"m_FontNames", Json::array({"DejaVu Sans"})}}}},
             Json{{"localID", kGlyphsID}, {"class", "Texture2D"}, {"fields", {{"m_Name", "Glyphs"}}}}, BlockFont()});
        Json description = {{"objects", objects}};
        std::string error;
        ASSERT_TRUE(SerializedTools::ExpandEngineObjects(description, error)) << error;
        // Set before the file is written because the lookups, ForgetFileObjects and CloseFile all
        // use this exact string as their key.
        m_Path = m_Folder / "fonts.assets";
        ASSERT_TRUE(SerializedTools::WriteSerializedFile(description, m_Path, error)) << error;
    }

    // The order matters: objects are found through the manager's mapping from path and local ID,
    // so they are destroyed before the file's entries are forgotten and the file is closed. The
    // temporary folder is a member and goes later still, with the fixture.
    void TearDown() override
    {
        for (LocalIdentifierInFile localID : {kDejaVuID, kGlyphsID, kBlocksID})
            if (::Object* object = FindObjectInMap(GetPersistentManager().InstanceIDForPathAndLocalID(m_Path, localID)))
                DestroySingleObject(object);
        GetPersistentManager().ForgetFileObjects(m_Path);
        GetPersistentManager().CloseFile(m_Path);
        GetDeviceCapabilities() = m_SavedCaps;
    }

    // Goes from path and local ID to an instance ID, from there to the engine's font and then to
    // its script wrapper. The cast is unchecked, so the ID must name a Font: kDejaVuID or
    // kBlocksID, not kGlyphsID.
    SE::Font* ScriptFont(LocalIdentifierInFile localID) const
    {
        return static_cast<SE::Font*>(GetScriptingWrapper(
            DereferencePPtr<Font>(GetPersistentManager().InstanceIDForPathAndLocalID(m_Path, localID))));
    }

    // Upper left in a box of the extents, pivot at the box's top left, white, nothing resized.
    SE::TextGenerationSettings Settings(SE::Font* font, float width, float height) const
    {
        // The empty braces zero every field not set below: no font size override, no best fit and
        // no updated bounds. The overflow tests rely on this too, since their zeroed modes wrap
        // and truncate.
        SE::TextGenerationSettings settings{};
        settings.font = font;
        settings.color = SE::Color(1, 1, 1, 1);
        settings.lineSpacing = 1.0f;
        settings.scaleFactor = 1.0f;
        settings.generationExtents = SE::Vector2(width, height);
        // Y runs upwards, so a pivot of 1 is the top edge. The first line then starts at y = 0 and
        // later lines have negative y.
        settings.pivot = SE::Vector2(0.0f, 1.0f);
        return settings;
    }

    TemporaryFolder m_Folder;
    std::string m_Path;
    // Copy of the global capabilities as they were before SetUp changed them.
    DeviceCapabilities m_SavedCaps;
};

// Counts matches that do not overlap, because each search resumes after the whole previous match:
// "aa" is found once in "aaa". The part must not be empty, since its length is what moves the
// search forward.
size_t Occurrences(const std::string& text, const std::string& part)
{
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
        ++count;
    return count;
}

// A layout that asks a bitmap font for a size override logs a warning, so the number of warnings
// tells how many layouts ran. Populate itself returns true whether it laid out or not.
TEST_F(TextGeneratorScriptTest, EqualSettingsLayOutOnceAndABitmapFontDropsWhatItCannotDo)
{
    SE::TextGenerator* generator = ScriptNew<SE::TextGenerator>();
    SE::TextGenerationSettings settings = Settings(ScriptFont(kBlocksID), 200, 100);
    // A size set on the bitmap font is what triggers the warning counted below.
    settings.fontSize = 14;
    settings.color.r = 0.5f;
    // One capture spans the whole test, so the counts add up: 1 after three equal calls, 2 after
    // the colour changes.
    ConsoleCapture console;
    EXPECT_TRUE(generator->Populate(Text("abc"), settings));
    EXPECT_TRUE(generator->Populate(Text("abc"), settings));
    // This flag changes together with the colour and the count still stays at one, so a difference
    // in it alone does not cause a layout.
    settings.generateOutOfBounds = true;
    settings.color.r = 0.501f; // the same 8-bit colour
    EXPECT_TRUE(generator->Populate(Text("abc"), settings));
    const std::string overrides = "Font size and style overrides are only supported for dynamic fonts.";
    EXPECT_EQ(Occurrences(console.Text(), overrides), 1u) << "one layout";

    // 0.51 * 255 is 130.05, while 0.5 and 0.501 give 127.5 and 127.755. The byte differs from
    // theirs whether the value is rounded or cut.
    settings.color.r = 0.51f;
    EXPECT_TRUE(generator->Populate(Text("abc"), settings));
    EXPECT_EQ(Occurrences(console.Text(), overrides), 2u) << "another colour, another layout";

    settings.resizeTextForBestFit = true;
    settings.resizeTextMinSize = 5;
    settings.resizeTextMaxSize = 40;
    EXPECT_TRUE(generator->Populate(Text("abc"), settings));
    // The search text has to match the logged message letter for letter, spelling included.
    EXPECT_NE(console.Text().find("BestFit is only suppoerted for dynamic fonts."), std::string::npos);
    EXPECT_EQ(generator->get_fontSizeUsedForBestFit(), 0) << "laid out at the font's own size";
    generator->Dispose();
}

TEST_F(TextGeneratorScriptTest, BestFitEndsAtTheLargestSizeThatFitsOrAtTheStartSize)
{
    SE::TextGenerator* generator = ScriptNew<SE::TextGenerator>();
    SE::TextGenerationSettings settings = Settings(ScriptFont(kDejaVuID), 400, 200);
    settings.fontSize = 20;
    settings.resizeTextForBestFit = true;
    settings.resizeTextMinSize = 10;
    settings.resizeTextMaxSize = 40;
    // "Hi" at size 40 fits easily into 400 x 200, so the search ends at the upper limit itself and
    // not at the start size of 20.
    ASSERT_TRUE(generator->Populate(Text("Hi"), settings));
    EXPECT_EQ(generator->get_fontSizeUsedForBestFit(), 40);

    // A box lower than any line: no size fits, the start size stays.
    settings.generationExtents = SE::Vector2(400, 2);
    ASSERT_TRUE(generator->Populate(Text("Hi"), settings));
    EXPECT_EQ(generator->get_fontSizeUsedForBestFit(), 20);

    // Sizes are capped at 1000 after scaling; without best fit one layout at that size.
    settings.resizeTextForBestFit = false;
    settings.fontSize = 2000;
    // The box is made far larger than two letters at size 1000 need, so the reported size comes
    // from the cap and not from the room available.
    settings.generationExtents = SE::Vector2(4000, 4000);
    ASSERT_TRUE(generator->Populate(Text("Hi"), settings));
    EXPECT_EQ(generator->get_fontSizeUsedForBestFit(), 1000);

    // A scale past the int range is capped the same; a NaN scale would place every vertex at
    // NaN: nothing is laid out.
    settings.fontSize = 20;
    // 20 * 1e30 is 2e31, far above the int limit of about 2.1e9, so the cap has to apply while the
    // size is still a float.
    settings.scaleFactor = 1e30f;
    ASSERT_TRUE(generator->Populate(Text("Hi"), settings));
    EXPECT_EQ(generator->get_fontSizeUsedForBestFit(), 1000);
    settings.scaleFactor = std::numeric_limits<float>::quiet_NaN();
    EXPECT_FALSE(generator->Populate(Text("Hi"), settings));
    // The layout before this one succeeded, so a count of 0 shows that a failed Populate also
    // clears the earlier result.
    EXPECT_EQ(generator->get_vertexCount(), 0);

    // A scale far below 0 is capped at -1000 alike: the search stays inside the int range and
    // ends after a few layouts.
    settings.resizeTextForBestFit = true;
    // 20 * -1e30 is -2e31, which ends at the lower cap. The limits of 10 and 40 are still set from
    // the first part of the test.
    settings.scaleFactor = -1e30f;
    ASSERT_TRUE(generator->Populate(Text("Hi"), settings));
    EXPECT_EQ(generator->get_fontSizeUsedForBestFit(), -1000);
    generator->Dispose();
}

// Runs one table of spoilt settings: each case breaks a single field of a good copy and expects a
// false return, an empty result and the logged error.
TEST_F(TextGeneratorScriptTest, ABoxPivotScaleOrSpacingThatIsNoFiniteNumberFailsWithAnError)
{
    SE::TextGenerator* generator = ScriptNew<SE::TextGenerator>();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const SE::TextGenerationSettings good = Settings(ScriptFont(kDejaVuID), 200, 100);
    const struct
    {
        const char* what;
        // A plain function pointer, which the lambdas convert to because they capture nothing.
        // That is why NaN and infinity arrive as arguments and each case uses just the one it
        // needs.
        void (*spoil)(SE::TextGenerationSettings&, float, float);
    } cases[] = {
        {"NaN width", [](SE::TextGenerationSettings& s, float n, float) { s.generationExtents.x = n; }},
        {"infinite height", [](SE::TextGenerationSettings& s, float, float i) { s.generationExtents.y = i; }},
        {"NaN pivot", [](SE::TextGenerationSettings& s, float n, float) { s.pivot.x = n; }},
        {"infinite scale", [](SE::TextGenerationSettings& s, float, float i) { s.scaleFactor = i; }},
        {"NaN line spacing", [](SE::TextGenerationSettings& s, float n, float) { s.lineSpacing = n; }},
    };
    for (const auto& c : cases)
    {
        // A good layout comes first in each round, so the zero counts afterwards prove that the
        // failure cleared something.
        ASSERT_TRUE(generator->Populate(Text("ab\ncd"), good)) << c.what;
        // A fresh copy for each case keeps one spoilt field from carrying over and hiding whether
        // the next one is noticed.
        SE::TextGenerationSettings settings = good;
        c.spoil(settings, nan, inf);
        // Captured per case, so a message logged by an earlier case cannot satisfy this one.
        ConsoleCapture console;
        EXPECT_FALSE(generator->Populate(Text("ab\ncd"), settings)) << c.what;
        EXPECT_EQ(generator->get_vertexCount(), 0) << c.what;
        EXPECT_EQ(generator->get_lineCount(), 0) << c.what;
        EXPECT_NE(console.Text().find("Text generation needs finite extents, pivot, scale factor and line spacing."),
                  std::string::npos)
            << c.what;
    }

    // A finite spacing whose lines pass the int range reports the largest height, not a wrapped one.
    SE::TextGenerationSettings tall = good;
    // Lines of 12 times 1e30 are 1.2e31 high, where an int ends at 2147483647.
    tall.lineSpacing = 1e30f;
    tall.verticalOverflow = SE::VerticalWrapMode::Overflow;
    ASSERT_TRUE(generator->Populate(Text("ab\ncd"), tall));
    ASSERT_GT(generator->get_lineCount(), 0);
    EXPECT_EQ((*generator->get_lines())[0].height, std::numeric_limits<int32_t>::max());
    generator->Dispose();
}

TEST_F(TextGeneratorScriptTest, TheTextSitsInTheBoxWithYUpAndOneCharacterRecordPerCharacterPlusOne)
{
    SE::TextGenerator* generator = ScriptNew<SE::TextGenerator>();
    SE::TextGenerationSettings settings = Settings(ScriptFont(kBlocksID), 200, 100);
    ASSERT_TRUE(generator->Populate(Text("ab\ncd"), settings));
    SE::TextGenerator::List<SE::UICharInfo>* characters = generator->get_characters();
    // "ab\ncd" is five characters with the line break counted, plus one closing record. Index 3 is
    // therefore 'c' and index 4 is 'd', one glyph of 10 along the second line.
    ASSERT_EQ(characters->Count(), 6);
    // Upper left about the box's top left: the first line's top at y = 0, the next one below.
    EXPECT_FLOAT_EQ((*characters)[0].cursorPos.x, 0.0f);
    EXPECT_FLOAT_EQ((*characters)[0].cursorPos.y, 0.0f);
    EXPECT_FLOAT_EQ((*characters)[4].cursorPos.x, 10.0f);
    EXPECT_FLOAT_EQ((*characters)[4].cursorPos.y, -12.0f);
    EXPECT_FLOAT_EQ((*characters)[1].charWidth, 10.0f);
    EXPECT_EQ(generator->get_characters(), characters) << "read once a layout";
    SE::TextGenerator::List<SE::UILineInfo>* lines = generator->get_lines();
    ASSERT_EQ(lines->Count(), 2);
    // The line break at index 2 belongs to the first line, so the second starts at 3.
    EXPECT_EQ((*lines)[1].startCharIdx, 3);
    EXPECT_EQ((*lines)[1].height, 12);
    // Four vertices for each of the six records.
    EXPECT_EQ(generator->get_verts()->Count(), 24);
    EXPECT_EQ(generator->GetVerticesArray()->GetLength(), 24);
    const SE::Rect extents = generator->get_rectExtents();
    // The box's extents come back slightly larger than the box. Floats near 200 are about 0.000015
    // apart and this comparison allows four such steps, so a plain 200 would not pass here.
    EXPECT_FLOAT_EQ(extents.get_width(), 200.0001f);

    // Middle centre about the box's centre: the text is centred on the origin.
    settings.textAnchor = SE::TextAnchor::MiddleCenter;
    settings.pivot = SE::Vector2(0.5f, 0.5f);
    ASSERT_TRUE(generator->Populate(Text("ab"), settings));
    const SE::UIVertex first = (*generator->get_verts())[0];
    // "ab" is 20 wide and one line is 12 high. Centred on the origin, its left edge is at -10 and
    // its top at 6, which is where the first vertex sits.
    EXPECT_NEAR(first.position.x, -10.0f, 0.001f);
    EXPECT_NEAR(first.position.y, 6.0f, 0.001f);
    EXPECT_EQ(RaisedBy([&] { generator->GetCharacters(nullptr); }),
              "System.ArgumentException: The results list cannot be null");
    generator->Dispose();
}

// The records go into a caller's list: one with room keeps its item array (only its size and
// version change), and a missing list is named before a disposed generator's missing record.
// The list capacities follow the initial capacity; one whose sums wrap below 0 (a negative
// capacity, or one past the int range once counted in vertices) is refused before anything is made.
TEST_F(TextGeneratorScriptTest, AnInitialCapacityGivesTheListsRoomAndOneThatWrapsIsRefused)
{
    SE::TextGenerator* sized = ScriptNew<SE::TextGenerator>(int32_t{3});
    // A capacity of 3 gives (3 + 1) * 4 = 16 vertices and 3 + 1 = 4 characters. The room for lines
    // is 20 here and does not follow from those sums.
    EXPECT_EQ(sized->m_Verts->_items->GetLength(), 16);
    EXPECT_EQ(sized->m_Characters->_items->GetLength(), 4);
    EXPECT_EQ(sized->m_Lines->_items->GetLength(), 20);
    sized->Dispose();
    // Each value wraps at a different step: -2 + 1 is already -1, the largest int plus 1 becomes
    // the smallest, and 0x20000000 + 1 is still positive but passes the int range once multiplied
    // by 4.
    for (const int32_t capacity : {-2, std::numeric_limits<int32_t>::max(), 0x20000000})
    {
        ConsoleCapture console;
        EXPECT_EQ(RaisedBy([&] { ScriptNew<SE::TextGenerator>(capacity); }),
                  "System.ArgumentOutOfRangeException: Argument is out of range.")
            << capacity;
        // This message would show that an array had been requested with the negative size, so its
        // absence proves the refusal came first.
        EXPECT_EQ(console.Text().find("Negative length"), std::string::npos) << capacity;
    }
}

TEST_F(TextGeneratorScriptTest, RecordsFillAListThatHasRoomInPlaceAndAMissingListIsNamedFirst)
{
    SE::TextGenerator* generator = ScriptNew<SE::TextGenerator>();
    // A generator that was never populated answers with zeros and empty arrays, unlike a disposed
    // one, which raises.
    EXPECT_EQ(generator->get_vertexCount(), 0) << "never populated";
    EXPECT_EQ(generator->get_characterCount(), 0);
    EXPECT_EQ(generator->GetVerticesArray()->GetLength(), 0);
    EXPECT_EQ(generator->GetLinesArray()->GetLength(), 0);

    ASSERT_TRUE(generator->Populate(Text("ab"), Settings(ScriptFont(kBlocksID), 200, 100)));
    auto* roomy = ScriptNew<SE::TextGenerator::List<SE::UIVertex>>();
    // "ab" needs 12 vertices, four for each of its three records, so a list already holding twelve
    // items has an array large enough to be reused.
    for (int i = 0; i < 12; ++i)
        roomy->Add(SE::UIVertex{});
    ScriptArrayOf<SE::UIVertex>* items = roomy->_items;
    const int32_t version = roomy->_version;
    generator->GetVertices(roomy);
    EXPECT_EQ(roomy->_items, items) << "the array had room";
    EXPECT_EQ(roomy->Count(), generator->get_vertexCount());
    // The whole fill counts as one change of the list, not one per vertex.
    EXPECT_EQ(roomy->_version, version + 1);

    generator->Dispose();
    // After Dispose both the list and the generator's record are missing, so the message tells
    // which check runs first.
    EXPECT_EQ(RaisedBy([&] { generator->GetVertices(nullptr); }),
              "System.ArgumentException: The results list cannot be null");
    EXPECT_EQ(RaisedBy([&] { generator->GetCharacters(nullptr); }),
              "System.ArgumentException: The results list cannot be null");
    EXPECT_EQ(RaisedBy([&] { generator->GetLines(nullptr); }),
              "System.ArgumentException: The results list cannot be null");
    // With a valid list the call gets past the argument check and reaches the missing record.
    EXPECT_EQ(RaisedBy([&] { generator->GetVertices(roomy); }), "System.NullReferenceException: GetRef");
}

TEST_F(TextGeneratorScriptTest, OverflowTurnsWrapAndTruncationOffAndUpdatedBoundsAreTheTextsOwn)
{
    SE::TextGenerator* generator = ScriptNew<SE::TextGenerator>();
    // Twenty glyphs of 10 in a box 100 wide: wrapped onto two lines, or one line of 200 past it.
    SE::TextGenerationSettings settings = Settings(ScriptFont(kBlocksID), 100, 50);
    const std::string twenty(20, 'a');
    ASSERT_TRUE(generator->Populate(Text(twenty.c_str()), settings));
    EXPECT_EQ(generator->get_lineCount(), 2);
    settings.horizontalOverflow = SE::HorizontalWrapMode::Overflow;
    ASSERT_TRUE(generator->Populate(Text(twenty.c_str()), settings));
    EXPECT_EQ(generator->get_lineCount(), 1);
    EXPECT_FLOAT_EQ(generator->get_rectExtents().get_width(), 100.0001f) << "bounds not updated: the box";
    // Only updateBounds changes and the extents still follow, so this flag is not ignored when
    // settings are compared.
    settings.updateBounds = true;
    ASSERT_TRUE(generator->Populate(Text(twenty.c_str()), settings));
    EXPECT_FLOAT_EQ(generator->get_rectExtents().get_width(), 200.0f);
    // Each axis is judged on its own: the width overflows and becomes the text's 200, while the
    // height still truncates and keeps the box's 50.
    EXPECT_FLOAT_EQ(generator->get_rectExtents().get_height(), 50.0001f) << "truncated height: the box";

    // Three lines of 12 in a box 20 high: truncated after the first, or all three past it.
    settings = Settings(ScriptFont(kBlocksID), 100, 20);
    ASSERT_TRUE(generator->Populate(Text("a\nb\nc"), settings));
    // One line of 12 fits into 20, a second would need 24.
    EXPECT_EQ(generator->get_lineCount(), 1);
    settings.verticalOverflow = SE::VerticalWrapMode::Overflow;
    settings.updateBounds = true;
    ASSERT_TRUE(generator->Populate(Text("a\nb\nc"), settings));
    EXPECT_EQ(generator->get_lineCount(), 3);
    EXPECT_FLOAT_EQ(generator->get_rectExtents().get_height(), 36.0f);
    EXPECT_FLOAT_EQ(generator->get_rectExtents().get_width(), 100.0001f) << "wrapped width: the box";
    generator->Dispose();
}

TEST_F(TextGeneratorScriptTest, ABoxLowerThanALinePutsMiddleAndLowerTextsAtTheTopOfTheirColumn)
{
    SE::TextGenerator* generator = ScriptNew<SE::TextGenerator>();
    SE::TextGenerationSettings settings = Settings(ScriptFont(kBlocksID), 100, 5);
    // The line is 12 high and the box 5, so truncation would leave no first vertex to compare.
    settings.verticalOverflow = SE::VerticalWrapMode::Overflow;
    const struct
    {
        // Each anchor is paired with the upper one of the same column, because the column alone
        // decides x and the comparison should isolate y.
        SE::TextAnchor anchor, top;
    } cases[] = {{SE::TextAnchor::MiddleLeft, SE::TextAnchor::UpperLeft},
                 {SE::TextAnchor::LowerCenter, SE::TextAnchor::UpperCenter},
                 {SE::TextAnchor::LowerRight, SE::TextAnchor::UpperRight}};
    for (const auto& c : cases)
    {
        settings.textAnchor = c.top;
        ASSERT_TRUE(generator->Populate(Text("ab"), settings));
        // Taken by value so that it survives the next Populate, which replaces the generator's
        // vertices.
        const SE::UIVertex atTop = (*generator->get_verts())[0];
        settings.textAnchor = c.anchor;
        ASSERT_TRUE(generator->Populate(Text("ab"), settings));
        const SE::UIVertex placed = (*generator->get_verts())[0];
        EXPECT_FLOAT_EQ(placed.position.x, atTop.position.x) << static_cast<int>(c.anchor);
        EXPECT_FLOAT_EQ(placed.position.y, atTop.position.y) << static_cast<int>(c.anchor);
    }
    generator->Dispose();
}

TEST_F(TextGeneratorScriptTest, VisibleCharactersFollowTheVerticesOfATruncatedLayout)
{
    SE::TextGenerator* generator = ScriptNew<SE::TextGenerator>();
    EXPECT_EQ(generator->get_characterCountVisible(), 0) << "nothing laid out";
    // One line of ten characters fits: the eleventh of twenty stops the layout at 40 vertices.
    SE::TextGenerationSettings settings = Settings(ScriptFont(kBlocksID), 100, 15);
    EXPECT_TRUE(generator->Populate(Text("aaaaaaaaaaaaaaaaaaaa"), settings)) << "populated, though cut short";
    EXPECT_EQ(generator->get_vertexCount(), 40);
    // Forty vertices are ten groups of four, and the visible count is one less than that.
    EXPECT_EQ(generator->get_characterCountVisible(), 9);
    // Counts the full text of twenty plus the closing record, regardless of where the layout
    // stopped.
    EXPECT_EQ(generator->get_characterCount(), 21);
    // Characters the layout never reached: at the origin, no width.
    const SE::UICharInfo unreached = (*generator->get_characters())[15];
    EXPECT_FLOAT_EQ(unreached.cursorPos.x, 0.0f);
    EXPECT_FLOAT_EQ(unreached.charWidth, 0.0f);

    // A null text counts as populated with nothing visible, whereas a null font below makes
    // Populate fail.
    ASSERT_TRUE(generator->Populate(nullptr, settings));
    EXPECT_EQ(generator->get_characterCountVisible(), 0);

    // Without a font nothing is populated and every count reads 0.
    settings.font = nullptr;
    EXPECT_FALSE(generator->Populate(Text("x"), settings));
    EXPECT_EQ(generator->get_vertexCount(), 0);
    EXPECT_EQ(generator->get_lineCount(), 0);

    generator->Dispose();
    // Disposal removes the record the getters read, so even a plain count raises from here on.
    EXPECT_EQ(RaisedBy([&] { generator->get_vertexCount(); }), "System.NullReferenceException: GetRef");
    EXPECT_EQ(RaisedBy([&] { generator->Dispose(); }), "") << "a second disposal does nothing";
}
}
}
