// Texts: their default font settings and the sizes held on load, the text setter's marks, glyph
// quads from a DejaVu Sans dynamic font placed in the rect, and a bitmap font's pixels per unit.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "Platform/Host/HostFonts.h"
#include "Runtime/core/objects/ObjectMap.h"
#include "Runtime/persistence/PersistentManager.h"
#include "Runtime/text/Font.h"
#include "ScriptEngine/UI/Text.h"
#include "Tests/Runtime/core/files/TemporaryFolder.h"
#include "Tests/ScriptEngine/UI/GraphicTestSupport.h"
#include "Tools/SerializedWriter/SerializedDescription.h"
#include "Tools/SerializedWriter/SerializedEngineObjects.h"

namespace ScriptEngineTests::UIText
{
namespace
{
namespace SE = RevazErevav;
using SerializedTools::Json;

// Ids of the objects in the file that SetUp() writes. ScriptFont() and TearDown() find the objects
// again by path and id, so the three must differ.
constexpr LocalIdentifierInFile kDejaVuID = 1;
constexpr LocalIdentifierInFile kGlyphsID = 2;
constexpr LocalIdentifierInFile kBlocksID = 3;

// Returns the bytes of the first DejaVuSans.ttf in the host's font folders, or an empty string
// when there is none, which SetUp() turns into a failure.
std::string DejaVuSansFile()
{
    for (const std::string& folder : GetHostSystemFontFolders())
    {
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

// Gives the tests real loaded fonts: SetUp() writes them to a file in a temporary folder,
// ScriptFont() brings one in through the persistent manager, and TearDown() takes the loaded
// objects out again.
class TextTest : public GraphicTest
{
protected:
    void SetUp() override
    {
        GraphicTest::SetUp();
        // Saved before the first change and before an assertion can end SetUp(), because
        // TearDown() runs even then and puts this copy back.
        m_SavedCaps = GetDeviceCapabilities();
        GetDeviceCapabilities().maxTextureSize = 4096;
        GetDeviceCapabilities().textureUploadFlag = true;
        const std::string data = DejaVuSansFile();
        ASSERT_FALSE(data.empty()) << "DejaVuSans.ttf (fonts-dejavu-core) is not installed";
        Json glyphs = Json::array();
        for (int i = 0; i < 128; ++i)
            glyphs.push_back({{"index", 0xFFFFFFFFu},
                              {"uv", BoxRect(0, 0, 0.1f, 0.1f)},
                              {"vert", BoxRect(0, 0, 8, -8)},
                              {"width", 10},
                              {"flipped", false}});
        // DejaVu is the dynamic font, with the font file's bytes and a texture found by id in this
        // same file (file id 0). Blocks is the bitmap font: it has character rects and no font
        // data.
        Json objects = Json::array(
            {Json{{"localID", kDejaVuID},
                  {"class", "Font"},
                  {"fields",
                   {{"m_Name", "DejaVu"},
                    {"m_ConvertCase", ::Font::kDynamicConvertCase},
                    {"m_FontSize", 16},
                    {"m_LineSpacing", 18.625},
                    {"m_Ascent", 15.0},
                    {"m_Texture", {{"m_FileID", 0}, {"m_PathID", kGlyphsID}}},
                    {"m_FontData", data},
                    {"m_FontNames", Json::array({"DejaVu Sans"})}}}},
             Json{{"localID", kGlyphsID}, {"class", "Texture2D"}, {"fields", {{"m_Name", "Glyphs"}}}},
             Json{{"localID", kBlocksID},
                  {"class", "Font"},
                  {"fields",
                   {{"m_Name", "Blocks"}, {"m_FontSize", 32}, {"m_LineSpacing", 12.0f}, {"m_CharacterRects", glyphs}}}}});
        Json description = {{"objects", objects}};
        std::string error;
        // The description must be expanded before it is written. Either step failing ends SetUp()
        // with its error text, and the test body does not run.
        ASSERT_TRUE(SerializedTools::ExpandEngineObjects(description, error)) << error;
        m_Path = m_Folder / "fonts.assets";
        ASSERT_TRUE(SerializedTools::WriteSerializedFile(description, m_Path, error)) << error;
    }

    void TearDown() override
    {
        // The base goes first, so that the texts made by the test are gone before the fonts they
        // use are destroyed.
        GraphicTest::TearDown();
        // A test need not have loaded these objects, the first one asks for no font at all, so an
        // id without an object in the map is passed over.
        for (LocalIdentifierInFile localID : {kDejaVuID, kGlyphsID, kBlocksID})
            if (::Object* object = FindObjectInMap(GetPersistentManager().InstanceIDForPathAndLocalID(m_Path, localID)))
                DestroySingleObject(object);
        // The manager drops its records and closes the file while the folder still exists;
        // m_Folder goes only with the fixture, after TearDown().
        GetPersistentManager().ForgetFileObjects(m_Path);
        GetPersistentManager().CloseFile(m_Path);
        GetDeviceCapabilities() = m_SavedCaps;
    }

    // Dereferencing the id brings the font in from the file on first use, and the script side gets
    // the wrapper of that engine object.
    SE::Font* ScriptFont(LocalIdentifierInFile localID) const
    {
        return static_cast<SE::Font*>(GetScriptingWrapper(
            DereferencePPtr<::Font>(GetPersistentManager().InstanceIDForPathAndLocalID(m_Path, localID))));
    }

    DeviceCapabilities m_SavedCaps;
    TemporaryFolder m_Folder;
    std::string m_Path;
};

TEST_F(TextTest, ANewTextHasTheDefaultFontSettingsAndSizesAreHeldOnLoad)
{
    SE::UI::Text* text = MakeGraphic<SE::UI::Text>("Label", m_CanvasRect, SE::Vector2(200, 40));
    EXPECT_EQ(text->get_fontSize(), 14);
    EXPECT_EQ(text->get_resizeTextMinSize(), 10);
    EXPECT_EQ(text->get_resizeTextMaxSize(), 40);
    EXPECT_EQ(text->get_lineSpacing(), 1.0f);
    EXPECT_TRUE(text->get_supportRichText());

    SE::UI::FontData loaded = SE::UI::FontData::get_defaultFontData();
    // The fields are written directly on a local copy, as loading would fill them.
    // OnAfterDeserialize() then brings 500 down to 300 and -3 up to 0.
    loaded.m_FontSize = 500;
    loaded.m_MinSize = -3;
    loaded.OnAfterDeserialize();
    EXPECT_EQ(loaded.m_FontSize, 300);
    EXPECT_EQ(loaded.m_MinSize, 0);
}

TEST_F(TextTest, HelloInDejaVuSansIsFiveGlyphQuadsInsideTheRect)
{
    // The 140 x 40 rect has its origin in the middle, so its left edge is at x -70 and its top
    // edge at y 20, the limits checked below.
    SE::UI::Text* text = MakeGraphic<SE::UI::Text>("Label", m_CanvasRect, SE::Vector2(140, 40));
    text->set_font(ScriptFont(kDejaVuID));
    text->set_text(Text("Hello"));
    RunCanvasUpdate();
    std::vector<::UI::UIVertex> vertices = Vertices(text);
    // Five letters with four vertices each.
    ASSERT_EQ(vertices.size(), 20u) << "the glyphs' quads, without the closing point of the layout";
    for (const ::UI::UIVertex& vertex : vertices)
    {
        EXPECT_GE(vertex.position.x, -70.0f);
        EXPECT_LE(vertex.position.y, 20.0f) << "upper left: below the top edge";
    }
    EXPECT_GT(text->get_preferredWidth(), 20.0f);

    // A further pass leaves the queues empty, so the counts below come from set_text() alone.
    RunCanvasUpdate();
    // Null is kept as an empty text. As the text was "Hello", this is a change, and it queues the
    // graphic but no layout.
    text->set_text(nullptr);
    EXPECT_EQ(UTF8(text->get_text()), "");
    EXPECT_EQ(SE::UI::CanvasUpdateRegistry::get_instance()->LayoutQueueCount(), 0) << "only the vertices";
    EXPECT_EQ(SE::UI::CanvasUpdateRegistry::get_instance()->GraphicQueueCount(), 1);
    RunCanvasUpdate();
    // The text is empty already, so null changes nothing and must queue nothing.
    text->set_text(nullptr);
    EXPECT_EQ(SE::UI::CanvasUpdateRegistry::get_instance()->GraphicQueueCount(), 0);
}

TEST_F(TextTest, ABitmapFontScalesByItsOwnSize)
{
    SE::UI::Text* text = MakeGraphic<SE::UI::Text>("Label", m_CanvasRect, SE::Vector2(140, 40));
    text->set_font(ScriptFont(kBlocksID));
    text->set_fontSize(16);
    // The font's own size over the text's size: 32 / 16 = 2. With a text size of 0 there is no
    // division and the result is 1.
    EXPECT_EQ(text->get_pixelsPerUnit(), 2.0f);
    text->set_fontSize(0);
    EXPECT_EQ(text->get_pixelsPerUnit(), 1.0f);
    // The pivot is x 1 for right and y 0 for the bottom.
    EXPECT_EQ(SE::UI::Text::GetTextAnchorPivot(SE::TextAnchor::LowerRight), SE::Vector2(1, 0));
}
TEST_F(TextTest, ARebuiltGlyphTextureMarksTheTextsOfItsFont)
{
    SE::UI::Text* text = MakeGraphic<SE::UI::Text>("Label", m_CanvasRect, SE::Vector2(140, 40));
    SE::Font* font = ScriptFont(kDejaVuID);
    text->set_font(font);
    text->set_text(Text("Hello"));
    RunCanvasUpdate();
    ASSERT_NE(font->get_textureRebuildCallback(), nullptr) << "tracking hooked the font";
    // Calling the hook directly stands for a rebuilt glyph texture. The pass before it emptied the
    // queue, so the count of 1 is this text, marked again.
    font->get_textureRebuildCallback()->Invoke();
    EXPECT_EQ(SE::UI::CanvasUpdateRegistry::get_instance()->GraphicQueueCount(), 1);
    // The queue is emptied once more; otherwise the mark from the first call could hide whether
    // the disabled text was marked.
    RunCanvasUpdate();
    text->set_enabled(false);
    font->get_textureRebuildCallback()->Invoke();
    EXPECT_EQ(SE::UI::CanvasUpdateRegistry::get_instance()->GraphicQueueCount(), 0) << "a disabled text is untracked";
}
}
}

