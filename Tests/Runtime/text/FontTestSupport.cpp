/*
 * Builds the data files and the clean surroundings the font tests run in. JSON descriptions of a
 * font and its texture go through FontFileDescription, which adds the texture's type tree and has
 * the engine types completed, and then into a WrittenDataFile from which the objects are loaded.
 * The fixture's SetUp saves the process-wide font state before changing it, and TearDown puts it
 * back, so the two must stay in step. LoadedTexture works on the file that the last LoadFont left
 * in m_File.
 */
#include "Tests/Runtime/text/FontTestSupport.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include "Platform/Host/HostFonts.h"
#include "Runtime/graphics/image/TextureFormat.h"
#include "Runtime/text/OSFonts.h"
#include "Runtime/textures/Texture2D.h"
#include "Tools/SerializedWriter/SerializedEngineObjects.h"

namespace FontTests
{
namespace
{
// The host callback set in SetHostFontFolders captures nothing and so can be held as a plain
// function; it finds the list here each time it is called.
std::vector<std::string> gHostFontFolders;

Json TextureType()
{
    // The order of the fields is the order of the stored bytes. The three bools take one byte
    // each, so the align flag on the last one pads them to four before m_ImageCount.
    return Json::parse(R"({"class": "Texture2D", "classID": 28, "fields": [
        {"name": "m_Name", "type": "string"},
        {"name": "m_Width", "type": "int"},
        {"name": "m_Height", "type": "int"},
        {"name": "m_CompleteImageSize", "type": "int"},
        {"name": "m_TextureFormat", "type": "int"},
        {"name": "m_MipMap", "type": "bool"},
        {"name": "m_IsReadable", "type": "bool"},
        {"name": "m_ReadAllowed", "type": "bool", "align": true},
        {"name": "m_ImageCount", "type": "int"},
        {"name": "m_TextureDimension", "type": "int"},
        {"name": "m_TextureSettings", "type": "GLTextureSettings", "fields": [
          {"name": "m_FilterMode", "type": "int"},
          {"name": "m_Aniso", "type": "int"},
          {"name": "m_MipBias", "type": "float"},
          {"name": "m_WrapMode", "type": "int"}]},
        {"name": "m_LightmapFormat", "type": "int"},
        {"name": "m_ColorSpace", "type": "int"},
        {"name": "image data", "type": "TypelessData"}]})");
}
}

std::string SystemFontFile(const std::string& fileName)
{
    for (const std::string& folder : GetHostSystemFontFolders())
    {
        // The first folder holding a file of that name wins. A file that opens but has no bytes
        // gives the same empty string as one found nowhere.
        std::ifstream file(std::filesystem::path(folder) / fileName, std::ios::binary);
        if (file)
            return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }
    return std::string();
}

Json AlphaTextureObject(LocalIdentifierInFile localID, int width, int height)
{
    // The image data is written as two '0' characters for each one-byte texel: a 4 x 4 texture has
    // m_CompleteImageSize 16 and a string of 32 characters. The size_t cast comes first so that
    // the product is not computed in int.
    return Json{{"localID", localID},
                {"class", "Texture2D"},
                {"fields",
                 {{"m_Name", "Font Texture"},
                  {"m_Width", width},
                  {"m_Height", height},
                  {"m_CompleteImageSize", width * height},
                  {"m_TextureFormat", kTexFormatAlpha8},
                  {"m_MipMap", false},
                  {"m_IsReadable", true},
                  {"m_ReadAllowed", true},
                  {"m_ImageCount", 1},
                  {"m_TextureDimension", 2},
                  {"m_TextureSettings", {{"m_FilterMode", 0}, {"m_Aniso", 1}, {"m_MipBias", 0.0}, {"m_WrapMode", 1}}},
                  {"m_LightmapFormat", 0},
                  {"m_ColorSpace", 0},
                  {"image data", std::string(static_cast<size_t>(width) * height * 2, '0')}}}};
}

Json FontObject(LocalIdentifierInFile localID, const Json& fields)
{
    return Json{{"localID", localID}, {"class", "Font"}, {"fields", fields}};
}

Json FontFileDescription(const Json& objects)
{
    Json description = {{"types", Json::array({TextureType()})}, {"objects", objects}};
    std::string error;
    // A failed expansion marks the test as failed but does not stop it; the description is still
    // returned.
    EXPECT_TRUE(SerializedTools::ExpandEngineObjects(description, error)) << error;
    return description;
}

Json DynamicFontFields(const std::string& fontData, int size)
{
    // The line spacing follows the size: size 16 gives 16 * 1.1640625 = 18.625. File ID 0 with
    // kTextureID points at a texture in the same file, so the caller has to add that object.
    return Json{{"m_Name", "Dynamic"},
                {"m_ConvertCase", Font::kDynamicConvertCase},
                {"m_FontSize", size},
                {"m_LineSpacing", size * 1.1640625},
                {"m_Texture", {{"m_FileID", 0}, {"m_PathID", kTextureID}}},
                {"m_FontData", fontData},
                {"m_FontNames", Json::array({"DejaVu Sans"})}};
}

void SetHostFontFolders(const std::vector<std::string>& folders)
{
    gHostFontFolders = folders;
    // The current callbacks are copied and one entry is replaced, so the host's other callbacks go
    // on working.
    DarevHostCallbacks host = GetDarevHostCallbacks();
    host.DarevGetSystemFontFolders = [](std::vector<std::string>& list) { list = gHostFontFolders; };
    SetDarevHostCallbacks(host);
    // An index built from the former folders would go on answering for them, so it is dropped once
    // the new list is in place.
    DestroyOSFontIndex();
}

void FontTest::SetUp()
{
    // All four saves come before the first change; a save moved below SetHostFontFolders would
    // keep the test's callback as the host's own.
    m_SavedCaps = GetDeviceCapabilities();
    m_SavedHost = GetDarevHostCallbacks();
    m_SavedBuiltinFonts = GetBuiltinFontLookup();
    m_SavedListeners = GetFontRebuildListeners();
    // No built-in font unless a test gives one, and no system fonts but the test's own.
    SetBuiltinFontLookup(nullptr);
    SetHostFontFolders({});
    GetDeviceCapabilities().maxTextureSize = 4096;
    GetDeviceCapabilities().textureUploadFlag = true;
    // Glyphs stamped by earlier tests belong to another frame.
    AdvanceFontFrame();
}

void FontTest::TearDown()
{
    // The loaded file goes first, while the settings it was used under still hold.
    m_File.reset();
    GetDeviceCapabilities() = m_SavedCaps;
    SetDarevHostCallbacks(m_SavedHost);
    // The index may list the test's folders, so it is dropped after the host's own callbacks are
    // back.
    DestroyOSFontIndex();
    SetBuiltinFontLookup(m_SavedBuiltinFonts);
    SetFontRebuildListeners(m_SavedListeners);
}

Font* FontTest::LoadFont(const Json& objects)
{
    m_File = std::make_unique<WrittenDataFile>(FontFileDescription(objects), "fonts.assets");
    return m_File->Load<Font>(kFontID);
}

Texture2D* FontTest::LoadedTexture() const
{
    // LoadFont must have run in this test, since m_File is null until then.
    return m_File->Load<Texture2D>(kTextureID);
}

Font* FontTest::LoadDejaVuSans(int size, const Json& extraFields)
{
    const std::string data = SystemFontFile("DejaVuSans.ttf");
    if (data.empty())
        return nullptr;
    Json fields = DynamicFontFields(data, size);
    // Extra fields replace defaults of the same name and add the others, so {"m_FontSize", 20}
    // changes the size but leaves the line spacing computed from the size argument.
    fields.update(extraFields);
    return LoadFont(Json::array({FontObject(kFontID, fields), AlphaTextureObject(kTextureID, 4, 4)}));
}
}
