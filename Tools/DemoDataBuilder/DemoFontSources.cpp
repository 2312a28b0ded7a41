#include "Tools/DemoDataBuilder/DemoFontSources.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "Platform/Host/HostFonts.h"
#include "Runtime/core/objects/ObjectMap.h"
#include "Runtime/graphics/image/TextureFormat.h"
#include "Runtime/serialize/CopySerializedState.h"
#include "Runtime/serialize/TransferFlags.h"
#include "Runtime/text/Font.h"
#include "Runtime/textures/Texture2D.h"
#include "Tools/DemoDataBuilder/DemoSourceFiles.h"

namespace DemoData
{
using SerializedTools::Json;

namespace
{
constexpr int kDynamicFontTextureSize = 256;

bool ReadSystemFontFile(const std::string& fileName, std::string& bytes)
{
    if (fileName.empty() || fileName.find('/') != std::string::npos)
        return false;
    for (const std::string& folder : GetHostSystemFontFolders())
    {
        std::ifstream file(std::filesystem::path(folder) / fileName, std::ios::binary);
        if (file)
        {
            bytes.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
            return !bytes.empty();
        }
    }
    return false;
}

struct FaceMetrics
{
    std::string family;
    float ascent = 0.0f;
    float lineSpacing = 0.0f;
};

// The face's family, and its ascent and line height at the size, from its design units.
bool ReadFaceMetrics(const std::string& bytes, int size, FaceMetrics& metrics)
{
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0)
        return false;
    FT_Face face = nullptr;
    const bool opened = FT_New_Memory_Face(library, reinterpret_cast<const FT_Byte*>(bytes.data()),
                                           static_cast<FT_Long>(bytes.size()), 0, &face) == 0;
    const bool scalable = opened && face->units_per_EM != 0 && face->family_name != nullptr;
    if (scalable)
    {
        const float scale = static_cast<float>(size) / static_cast<float>(face->units_per_EM);
        metrics.family = face->family_name;
        metrics.ascent = static_cast<float>(face->ascender) * scale;
        metrics.lineSpacing = static_cast<float>(face->height) * scale;
    }
    if (opened)
        FT_Done_Face(face);
    FT_Done_FreeType(library);
    return scalable;
}

// A cleared, clamped Alpha8 texture in the texture's own stored form.
std::string GlyphTextureData(const std::string& name)
{
    Texture2D* texture = CreateObjectOfType<Texture2D>();
    texture->SetName(name.c_str());
    texture->InitTexture(kDynamicFontTextureSize, kDynamicFontTextureSize, kTexFormatAlpha8, 0);
    if (uint8_t* pixels = texture->GetRawImageData())
        std::fill(pixels, pixels + kDynamicFontTextureSize * kDynamicFontTextureSize, uint8_t(0));
    // Glyphs sit side by side: sampling never wraps onto the opposite edge.
    texture->SetWrapMode(kTexWrapClamp);
    DynamicArray<uint8_t> bytes;
    WriteObjectToMemory(*texture, bytes, kTransferReadWriteFromSerializedFile);
    DestroySingleObject(texture);
    return BytesAsHex(bytes);
}
}

bool ExpandDynamicFontSources(Json& objects, std::string& error)
{
    if (!objects.is_array())
        return true;
    Json textures = Json::array();
    for (Json& object : objects)
    {
        if (!object.is_object() || !object.contains("dynamicFont"))
            continue;
        const std::string where = "dynamic font " + object.value("localID", Json()).dump();
        const Json& font = object["dynamicFont"];
        if (!font.is_object() || !font.contains("system") || !font["system"].is_string() || !font.contains("size") ||
            !font["size"].is_number_integer() || font["size"].get<int>() < 1 || !font.contains("texture") ||
            !font["texture"].is_number_integer())
        {
            error = where + ": needs a \"system\" font file name, a positive integer \"size\" and a \"texture\" id";
            return false;
        }
        const std::string fileName = font["system"].get<std::string>();
        const int size = font["size"].get<int>();
        std::string bytes;
        if (!ReadSystemFontFile(fileName, bytes))
        {
            error = where + ": the font file '" + fileName + "' is not in the system's font folders";
            return false;
        }
        FaceMetrics metrics;
        if (!ReadFaceMetrics(bytes, size, metrics))
        {
            error = where + ": '" + fileName + "' is not a scalable font with a family name";
            return false;
        }

        const Json given = object.value("fields", Json::object());
        Json fields = {{"m_Name", metrics.family},
                       {"m_ConvertCase", Font::kDynamicConvertCase},
                       {"m_Kerning", 1.0},
                       {"m_FontSize", size},
                       {"m_Ascent", metrics.ascent},
                       {"m_LineSpacing", metrics.lineSpacing},
                       {"m_FontNames", Json::array({metrics.family})},
                       {"m_Texture", {{"m_FileID", 0}, {"m_PathID", font["texture"]}}}};
        fields.update(given);
        fields["m_FontData"] = bytes;
        textures.push_back({{"localID", font["texture"]},
                            {"classID", Texture2D::kClassID},
                            {"data", GlyphTextureData(fields["m_Name"].get<std::string>())}});
        object["class"] = "Font";
        object["fields"] = std::move(fields);
        object.erase("dynamicFont");
    }
    objects.insert(objects.end(), textures.begin(), textures.end());
    return true;
}

bool ExpandBlockFontSources(Json& objects, std::string& error)
{
    if (!objects.is_array())
        return true;
    for (Json& object : objects)
    {
        if (!object.is_object() || !object.contains("blockFont"))
            continue;
        const Json& font = object["blockFont"];
        const Json codes = font.value("codes", Json(128));
        const Json advance = font.value("advance", Json(1.0));
        const Json lineHeight = font.value("lineHeight", Json(1.0));
        if (!codes.is_number_integer() || codes.get<int>() < 1 || !advance.is_number() || !lineHeight.is_number() ||
            !object.contains("script"))
        {
            error = "block font " + object.value("localID", Json()).dump() +
                    ": needs a positive integer \"codes\", numbers \"advance\" and \"lineHeight\" and a \"script\"";
            return false;
        }
        const Json zero2 = {{"x", 0}, {"y", 0}};
        Json chars = Json::array();
        for (int code = 0; code < codes.get<int>(); ++code)
            chars.push_back({{"p0", {{"x", 0}, {"y", 0}, {"z", 0}}},
                             {"p1", {{"x", 1}, {"y", 1}, {"z", 0}}},
                             {"uv0", {{"x", 0}, {"y", 0}, {"z", 0}}},
                             {"uv1", {{"x", 1}, {"y", 1}, {"z", 0}}},
                             {"flipped", false},
                             {"gradientUv", Json::array({zero2, zero2, zero2, zero2})},
                             {"advance", advance},
                             {"channel", 0}});
        Json& fields = object["fields"];
        fields["chars"] = chars;
        fields["lineHeight"] = lineHeight;
        object.erase("blockFont");
    }
    return true;
}
}
