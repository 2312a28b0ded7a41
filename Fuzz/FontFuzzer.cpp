// libFuzzer entry over fonts, outside data twice over: the first byte picks what the rest is.
// Even: a font file, read by FreeType as the data of a dynamic font at size 16, whose glyphs a
// text asks for in every style at three sizes (with rich-text changes), packed into its texture
// through the pixel copy (no device), then queried. Odd: a font's stored form, read into a font
// and woken (bitmap glyph tables, the old pixel-scale form, kerning, names, a dynamic font's
// data), then queried and asked for the same text. Seeds: DejaVu Sans from the system's font
// folders, and stored fonts the writer library lays out from the class's own type.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "Fuzz/Support/FuzzSupport.h"
#include "Platform/Host/HostFonts.h"
#include "Runtime/core/objects/ObjectMap.h"
#include "Runtime/gfxdevice/DeviceCapabilities.h"
#include "Runtime/serialize/CopySerializedState.h"
#include "Runtime/text/Font.h"
#include "Runtime/text/RichText.h"
#include "Runtime/textures/Texture2D.h"
#include "Tools/SerializedWriter/SerializedEngineObjects.h"
#include "Tools/SerializedWriter/SerializedEngineTypes.h"
#include "Tools/SerializedWriter/SerializedObjectData.h"

namespace
{
using SerializedTools::Json;

constexpr uint8_t kFontFileInput = 0;
constexpr uint8_t kStoredFontInput = 1;
// Sizes a stored font may carry and still be asked for at its own size: larger glyphs cannot
// be packed into any texture, and rendering them first only costs the fuzzer its memory.
constexpr int32_t kLargestAskedSize = 256;

struct FuzzedFonts
{
    SerializedTools::ClassType fontType;
    Json defaults;
    Texture2D* texture = nullptr;
};

const FuzzedFonts& Fonts()
{
    static const FuzzedFonts fonts = [] {
        EngineStartOptions options;
        options.startScripting = false;
        StartEngineForFuzzing(options);
        // The texture road of devices that cannot update parts of a texture: all on the CPU.
        GetDeviceCapabilities().textureUploadFlag = true;
        GetDeviceCapabilities().maxTextureSize = 1024;
        FuzzedFonts made;
        std::string error;
        SerializedTools::EngineClassType(Font::kClassID, made.fontType);
        SerializedTools::EngineClassDefaultValues(made.fontType, made.defaults, error);
        made.texture = CreateObjectOfType<Texture2D>();
        return made;
    }();
    return fonts;
}

// The stored form of a font: the class's defaults with these fields laid over.
std::vector<uint8_t> StoredFont(const Json& fields)
{
    const FuzzedFonts& fonts = Fonts();
    Json values = fonts.defaults;
    std::string error;
    SerializedTools::ApplyFieldChanges(values, fields, "Font", error);
    SerializedTools::ObjectDataWriter writer;
    SerializedTools::WriteObjectData(fonts.fontType.root, values, writer, error);
    return writer.Bytes();
}

Json DynamicFontFields(const std::string& fontFile)
{
    return Json{{"m_ConvertCase", Font::kDynamicConvertCase},
                {"m_FontSize", 16},
                {"m_LineSpacing", 18.5},
                {"m_Texture", {{"m_FileID", Fonts().texture->GetInstanceID()}, {"m_PathID", 0}}},
                {"m_FontData", fontFile},
                {"m_FontNames", Json::array({"Fuzzed"})}};
}

void Ask(Font& font, const std::u16string& text, int32_t size, int32_t style, const TextFormatChanges& changes)
{
    const std::vector<uint16_t> units(text.begin(), text.end());
    font.CacheFontForText(units.data(), static_cast<int32_t>(units.size()), size, style, changes);
    for (char16_t c : text)
    {
        Rectf vert;
        Rectf uv;
        bool flipped = false;
        font.HasCachedCharacter(c, size, style);
        font.GetCharacterRenderInfo(c, size, style, vert, uv, flipped);
        font.GetCharacterWidth(c, size, style);
        font.HasCharacter(c);
    }
}

void Exercise(Font& font)
{
    static const std::u16string kText = u"<b>Ag</b> W\u00e9 <size=30>j\u2588</size><i>\u4e2d</i>\t\n#";
    const std::vector<uint16_t> units(kText.begin(), kText.end());
    TextFormatChanges changes;
    ParseRichText(units.data(), static_cast<int32_t>(units.size()), changes);
    const bool ownSizeFits = font.GetFontSize() >= 0 && font.GetFontSize() <= kLargestAskedSize;
    for (int32_t size : {0, 8, 40})
    {
        if (size == 0 && !ownSizeFits)
            continue;
        for (int32_t style = 0; style < 4; ++style)
            Ask(font, kText, size, style, changes);
    }
    font.GetLineSpacing(12);
    AdvanceFontFrame();
}

void ReadAndExercise(std::vector<uint8_t> stored)
{
    Font* font = CreateObjectOfType<Font>();
    DynamicArray<uint8_t> data;
    data.assign(stored.data(), stored.data() + stored.size());
    ReadObjectFromMemory(*font, data, 0);
    font->AwakeFromLoad(kAwakeDefault);
    Exercise(*font);
    DestroySingleObject(font);
}

std::string SystemFontFile(const std::string& fileName)
{
    for (const std::string& folder : GetHostSystemFontFolders())
    {
        std::ifstream file(std::filesystem::path(folder) / fileName, std::ios::binary);
        if (file)
            return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }
    return std::string();
}

std::vector<uint8_t> Tagged(uint8_t tag, const std::vector<uint8_t>& bytes)
{
    std::vector<uint8_t> input{tag};
    input.insert(input.end(), bytes.begin(), bytes.end());
    return input;
}

Json Glyph(uint32_t index, float width)
{
    return Json{{"index", index},
                {"uv", {{"x", 0.25}, {"y", 0.5}, {"width", 0.125}, {"height", -0.125}}},
                {"vert", {{"x", 0}, {"y", 0}, {"width", 8}, {"height", -8}}},
                {"width", width},
                {"flipped", false}};
}
}

void WriteFuzzSeeds(FuzzSeeds& seeds)
{
    const std::string dejaVu = SystemFontFile("DejaVuSans.ttf");
    if (dejaVu.empty())
        seeds.Fail("DejaVuSans.ttf is not in the system's font folders");
    else
        seeds.Add("dejavu-sans.input", Tagged(kFontFileInput, std::vector<uint8_t>(dejaVu.begin(), dejaVu.end())));

    Json table = Json::array();
    for (uint32_t index : {0xFFFFFFFFu, 33u, 33u, 300u, 300u, 0xFFFFFFFFu})
        table.push_back(Glyph(index, 6));
    seeds.Add("bitmap.input",
              Tagged(kStoredFontInput,
                     StoredFont({{"m_AsciiStartOffset", 32},
                                 {"m_ConvertCase", 1},
                                 {"m_CharacterRects", table},
                                 {"m_KerningValues", Json::array({{{"first", {{"first", 65}, {"second", 86}}},
                                                                   {"second", -1.5}}})},
                                 {"m_FontNames", Json::array({"Blocks", "Blocks Bold"})}})));
    seeds.Add("old-form.input", Tagged(kStoredFontInput, StoredFont({{"m_VaderScale", -1.0},
                                                                      {"m_LineSpacing", 0.125},
                                                                      {"m_CharacterRects", table}})));
    seeds.Add("dynamic-without-data.input",
              Tagged(kStoredFontInput, StoredFont({{"m_ConvertCase", Font::kDynamicConvertCase},
                                                    {"m_FontSize", 12.5},
                                                    {"m_CharacterPadding", 2},
                                                    {"m_FontRenderingMode", 2}})));
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Fonts();
    if (size == 0)
        return 0;
    const std::vector<uint8_t> rest(data + 1, data + size);
    if ((data[0] & 1) == kFontFileInput)
        ReadAndExercise(StoredFont(DynamicFontFields(std::string(rest.begin(), rest.end()))));
    else
        ReadAndExercise(rest);
    return 0;
}
