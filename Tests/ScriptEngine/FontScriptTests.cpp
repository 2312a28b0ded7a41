// Fonts as script code uses them over the running engine: a dynamic DejaVu Sans font and a
// bitmap font written by the serialized-file writer, asked for characters and their placement,
// and the texture-rebuilt notice with its subscribers.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "Platform/Host/HostFonts.h"
#include "Runtime/core/objects/ObjectMap.h"
#include "Runtime/gfxdevice/DeviceCapabilities.h"
#include "Runtime/persistence/PersistentManager.h"
#include "Runtime/scripting/ScriptingWrapper.h"
#include "Runtime/text/Font.h"
#include "ScriptEngine/Font.h"
#include "Tests/Runtime/core/files/TemporaryFolder.h"
#include "Tests/ScriptEngine/ScriptEngineTestEnvironment.h"
#include "Tests/Support/ConsoleCapture.h"
#include "Tools/SerializedWriter/SerializedDescription.h"
#include "Tools/SerializedWriter/SerializedEngineObjects.h"

namespace Tests
{
// Subscribers of the rebuilt notice: each records its name; one raises.
class RebuildListener : public ScriptObject
{
    SCRIPT_CLASS(RebuildListener, ScriptObject, kGameAssemblyName, "Tests", "RebuildListener")
public:
    ScriptString* m_Name;
    // Shared by all listeners, so one list shows the order across subscribers; SetUp and TearDown
    // both empty it.
    static inline std::vector<std::string> s_Heard;

    void Hear() { s_Heard.push_back(ScriptRuntime::StringToUTF8(m_Name)); }
    void Refuse()
    {
        // Recorded before raising, so a test can tell a subscriber that was reached and refused
        // from one that was never called.
        s_Heard.push_back("refused");
        ScriptRuntime::RaiseNew("System", "InvalidOperationException", "the subscriber refuses");
    }
};

// RebuildCallback finds Hear and Refuse by these registered names, so a method left out here
// yields a null callback.
SCRIPT_MEMBERS(RebuildListener)
{
    SCRIPT_FIELD(m_Name);
    SCRIPT_METHOD(Hear);
    SCRIPT_METHOD(Refuse);
}
}

namespace ScriptEngineTests
{
namespace
{
namespace SE = RevazErevav;
using SerializedTools::Json;
using Callback = SE::Font::FontTextureRebuildCallback;

constexpr LocalIdentifierInFile kDynamicID = 1;
constexpr LocalIdentifierInFile kOtherDynamicID = 2;
constexpr LocalIdentifierInFile kBitmapID = 3;
// Each dynamic font's texture has the local ID 10 plus the font's own: 11 for font 1, 12 for font
// 2.
constexpr LocalIdentifierInFile kFirstTextureID = 10;

// The whole font file as bytes, from the first system font folder that has it. An empty string
// means no folder did, which SetUp turns into a failure.
std::string DejaVuSans()
{
    for (const std::string& folder : GetHostSystemFontFolders())
    {
        std::ifstream file(std::filesystem::path(folder) / "DejaVuSans.ttf", std::ios::binary);
        if (file)
            return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }
    return std::string();
}

// Describes one dynamic font that carries its own font file in m_FontData. Its texture reference
// is computed from localID, so SetUp must write a texture under that same ID into the same file.
Json DynamicFont(LocalIdentifierInFile localID, const std::string& data)
{
    return Json{{"localID", localID},
                {"class", "Font"},
                {"fields",
                 {{"m_Name", "DejaVu"},
                  {"m_ConvertCase", Font::kDynamicConvertCase},
                  {"m_FontSize", 16},
                  {"m_Texture", {{"m_FileID", 0}, {"m_PathID", kFirstTextureID + localID}}},
                  {"m_FontData", data},
                  {"m_FontNames", Json::array({"DejaVu Sans"})}}}};
}

// Makes a new listener called name and binds the method to it by looking through the class's
// registered methods. A misspelled method gives null, which the font would take as having no
// subscriber.
Callback* RebuildCallback(const char* name, const char* method)
{
    Tests::RebuildListener* listener = ScriptNew<Tests::RebuildListener>();
    listener->m_Name = Text(name);
    ScriptClass* klass = ScriptClassOf<Tests::RebuildListener>();
    for (int i = 0; i < ScriptRuntime::ClassGetMethodCount(klass); ++i)
    {
        ScriptMethod* candidate = ScriptRuntime::ClassGetMethod(klass, i);
        if (std::strcmp(ScriptRuntime::MethodGetName(candidate), method) == 0)
            return ScriptDelegateCreate<Callback>(listener, candidate);
    }
    return nullptr;
}

class FontScriptTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // Capabilities and rebuild listeners belong to the whole process; both are kept here and
        // put back by TearDown.
        m_SavedCaps = GetDeviceCapabilities();
        m_SavedListeners = GetFontRebuildListeners();
        // Fixed values, so the tests do not depend on the capabilities an earlier test left.
        GetDeviceCapabilities().maxTextureSize = 4096;
        GetDeviceCapabilities().textureUploadFlag = true;
        Tests::RebuildListener::s_Heard.clear();
        // Each test starts in a font frame of its own, apart from the requests made before it.
        AdvanceFontFrame();
        const std::string data = DejaVuSans();
        // A fatal failure here skips the test's body, but TearDown still runs.
        ASSERT_FALSE(data.empty()) << "DejaVuSans.ttf (fonts-dejavu-core) is not installed";
        // Two fonts with the same data but separate textures, so that one can rebuild without the
        // other. The bitmap font has a single entry, index 65 or 'A': 8 wide, 8 high and 9 of
        // advance, with no convert case that would make it dynamic.
        Json objects = Json::array({DynamicFont(kDynamicID, data), DynamicFont(kOtherDynamicID, data),
                                    Json{{"localID", kBitmapID},
                                         {"class", "Font"},
                                         {"fields",
                                          {{"m_Name", "Blocks"},
                                           {"m_CharacterRects",
                                            Json::array({{{"index", 65},
                                                          {"uv", {{"x", 0}, {"y", 0}, {"width", 1}, {"height", 1}}},
                                                          {"vert", {{"x", 0}, {"y", 0}, {"width", 8}, {"height", -8}}},
                                                          {"width", 9},
                                                          {"flipped", false}}})}}}}});
        for (LocalIdentifierInFile font : {kDynamicID, kOtherDynamicID})
            objects.push_back({{"localID", kFirstTextureID + font}, {"class", "Texture2D"}, {"fields", {{"m_Name", "Glyphs"}}}});
        Json description = {{"objects", objects}};
        std::string error;
        // The description is expanded in place, so this has to come before the writer reads it.
        ASSERT_TRUE(SerializedTools::ExpandEngineObjects(description, error)) << error;
        m_Path = m_Folder / "fonts.assets";
        ASSERT_TRUE(SerializedTools::WriteSerializedFile(description, m_Path, error)) << error;
    }

    void TearDown() override
    {
        // Looks the objects up without loading them: those the test never touched are absent from
        // the map and are skipped. This must precede ForgetFileObjects, since IDOf finds them
        // through the file's path.
        for (LocalIdentifierInFile localID : {kDynamicID, kOtherDynamicID, kBitmapID, kFirstTextureID + kDynamicID,
                                              kFirstTextureID + kOtherDynamicID})
            if (::Object* object = FindObjectInMap(IDOf(localID)))
                DestroySingleObject(object);
        PersistentManager& manager = GetPersistentManager();
        manager.ForgetFileObjects(m_Path);
        manager.CloseFile(m_Path);
        GetDeviceCapabilities() = m_SavedCaps;
        SetFontRebuildListeners(m_SavedListeners);
        Tests::RebuildListener::s_Heard.clear();
    }

    InstanceID IDOf(LocalIdentifierInFile localID) const
    {
        return GetPersistentManager().InstanceIDForPathAndLocalID(m_Path, localID);
    }
    // The first call for an ID loads the font from the written file, then hands out its script
    // wrapper.
    SE::Font* ScriptFont(LocalIdentifierInFile localID) const
    {
        return static_cast<SE::Font*>(GetScriptingWrapper(DereferencePPtr<Font>(IDOf(localID))));
    }

    // Destroyed after TearDown has closed the file inside it.
    TemporaryFolder m_Folder;
    std::string m_Path;
    DeviceCapabilities m_SavedCaps;
    FontRebuildListeners m_SavedListeners;
};

TEST_F(FontScriptTest, ADynamicFontRendersWhatIsAskedAndReportsItsPlacement)
{
    SE::Font* font = ScriptFont(kDynamicID);
    ASSERT_NE(font, nullptr);
    EXPECT_TRUE(font->get_dynamic());
    EXPECT_EQ(font->get_fontSize(), 16);
    // The description gives the font no material.
    EXPECT_EQ(font->get_material(), nullptr);
    ScriptArrayOf<ScriptString*>* names = font->get_fontNames();
    ASSERT_EQ(names->GetLength(), 1);
    EXPECT_EQ(UTF8((*names)[0]), "DejaVu Sans");
    EXPECT_TRUE(font->HasCharacter(u'x'));
    EXPECT_FALSE(font->HasCharacter(u'\n'));

    SE::CharacterInfo info{};
    // A marker value: a failed lookup must leave the caller's structure as it was.
    info.index = -7;
    EXPECT_FALSE(font->GetCharacterInfo(u'\u2588', info, 64, SE::FontStyle::Normal));
    EXPECT_EQ(info.index, -7);

    // The UTF-8 form of U+2588. The same question failed just before, so the lookup itself does
    // not render a glyph; the request does.
    font->RequestCharactersInTexture(Text("\xE2\x96\x88"), 64, SE::FontStyle::Normal);
    ASSERT_TRUE(font->GetCharacterInfo(u'\u2588', info, 64, SE::FontStyle::Normal));
    EXPECT_EQ(info.index, 0x2588);
    EXPECT_EQ(info.size, 64);
    EXPECT_EQ(info.style, SE::FontStyle::Normal);
    EXPECT_FALSE(info.flipped);
    // The height is negative because the rectangle runs downwards from its top edge.
    EXPECT_FLOAT_EQ(info.vert.m_Width, 51.0f);
    EXPECT_FLOAT_EQ(info.vert.m_Height, -77.0f);
    // The advance is kept apart from the drawn width: 49 against 51, so adjacent blocks overlap by
    // two pixels.
    EXPECT_FLOAT_EQ(info.width, 49.0f);
    EXPECT_FLOAT_EQ(info.uv.m_XMin, 0.0f);
    // The glyph takes 51 x 77 pixels in the corner of a 256-pixel texture. The rectangle starts at
    // 77/256 and has height -77/256, so it ends at 0.
    EXPECT_FLOAT_EQ(info.uv.m_YMin, 77.0f / 256);
    EXPECT_FLOAT_EQ(info.uv.m_Width, 51.0f / 256);
    EXPECT_FLOAT_EQ(info.uv.m_Height, -77.0f / 256);
    // Another size or style is another glyph.
    EXPECT_FALSE(font->GetCharacterInfo(u'\u2588', info, 64, SE::FontStyle::Bold));
}

TEST_F(FontScriptTest, ABitmapFontAnswersFromItsTable)
{
    SE::Font* font = ScriptFont(kBitmapID);
    ASSERT_NE(font, nullptr);
    EXPECT_FALSE(font->get_dynamic());
    EXPECT_TRUE(font->HasCharacter(u'A'));
    EXPECT_FALSE(font->HasCharacter(u'B'));
    ConsoleCapture console;
    SE::CharacterInfo info{};
    // Size 20 and italic cannot be honoured by a table; the lookup logs that and still answers
    // with the stored entry.
    ASSERT_TRUE(font->GetCharacterInfo(u'A', info, 20, SE::FontStyle::Italic));
    EXPECT_NE(console.Text().find("Font size and style overrides are only supported for dynamic fonts."),
              std::string::npos);
    EXPECT_FLOAT_EQ(info.width, 9.0f);
    EXPECT_FLOAT_EQ(info.vert.m_Width, 8.0f);
}

TEST_F(FontScriptTest, TheRebuiltNoticeReachesTheRebuiltFontsSubscribersInOrder)
{
    SE::Font* first = ScriptFont(kDynamicID);
    SE::Font* second = ScriptFont(kOtherDynamicID);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    // The combined callback calls its parts in the order given, "a" before "b".
    first->set_textureRebuildCallback(
        static_cast<Callback*>(ScriptDelegateCombine(RebuildCallback("a", "Hear"), RebuildCallback("b", "Hear"))));
    second->set_textureRebuildCallback(RebuildCallback("second", "Hear"));
    // Four capitals of 120 pixels fill each texture's four cells.
    first->RequestCharactersInTexture(Text("ACDG"), 120, SE::FontStyle::Normal);
    second->RequestCharactersInTexture(Text("ACDG"), 120, SE::FontStyle::Normal);
    // Filling free cells is not a rebuild, so no one has been told anything yet.
    EXPECT_TRUE(Tests::RebuildListener::s_Heard.empty());

    // In the next frame the first font rebuilds: its subscribers hear, in order, the second's not.
    AdvanceFontFrame();
    // A fifth capital finds all four cells taken, which forces the rebuild.
    first->RequestCharactersInTexture(Text("H"), 120, SE::FontStyle::Normal);
    EXPECT_EQ(Tests::RebuildListener::s_Heard, (std::vector<std::string>{"a", "b"}));

    // Without subscribers nothing is called; a raising subscriber stops the ones after it.
    SetFontRebuildListeners(FontRebuildListeners());
    Tests::RebuildListener::s_Heard.clear();
    first->set_textureRebuildCallback(nullptr);
    // Called directly, so the null callback is met without needing a rebuild.
    first->InvokeTextureRebuilt_Internal();
    EXPECT_TRUE(Tests::RebuildListener::s_Heard.empty());
    first->set_textureRebuildCallback(static_cast<Callback*>(
        ScriptDelegateCombine(RebuildCallback("r", "Refuse"), RebuildCallback("late", "Hear"))));
    ConsoleCapture console;
    AdvanceFontFrame();
    // The exact match below also proves a single notice for these four new letters, and that the
    // raised error ends in the console instead of leaving the request.
    first->RequestCharactersInTexture(Text("KMNO"), 120, SE::FontStyle::Normal);
    EXPECT_EQ(Tests::RebuildListener::s_Heard, std::vector<std::string>{"refused"});
    EXPECT_NE(console.Text().find("the subscriber refuses"), std::string::npos);
}
}
}
