/*
 * Turns three kinds of font description in a demo source into plain objects for the serialized
 * writer, working directly on the source's object array. Bitmap and dynamic fonts read a font file
 * from the host's font folders and hand its bytes to FreeType; block fonts are computed from
 * numbers alone. A bitmap font paints a sprite onto a UI atlas source in the same array, so it has
 * to run while that atlas is still unexpanded. Dynamic and block fonts are rewritten in place.
 * Expansion stops at the first entry reported as bad, with the reason in `error`.
 */
#include "Tools/DemoDataBuilder/DemoFontSources.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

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
// Side of the square glyph texture in texels. At one byte per Alpha8 texel, the clear in
// GlyphTextureData covers 256 x 256 = 65536 bytes.
constexpr int kDynamicFontTextureSize = 256;

// Takes the first folder that can open the name, in the order the host lists them. An empty file
// found there ends the search with false; later folders are not tried.
bool ReadSystemFontFile(const std::string& fileName, std::string& bytes)
{
    // Only a bare file name is accepted: a slash could lead out of the font folders, and an empty
    // name would address the folder itself.
    if (fileName.empty() || fileName.find('/') != std::string::npos)
        return false;
    for (const std::string& folder : GetHostSystemFontFolders())
    {
        std::ifstream file(std::filesystem::path(folder) / fileName, std::ios::binary);
        if (file)
        {
            // Assigned as raw binary, so zero bytes inside the font are kept and the string's size
            // is the file's size.
            bytes.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
            return !bytes.empty();
        }
    }
    return false;
}

// Values already scaled to the requested size. They are filled only when ReadFaceMetrics returns
// true.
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
    // FreeType reads from the caller's memory without copying it, so `bytes` must stay unchanged
    // until the face is released.
    const bool opened = FT_New_Memory_Face(library, reinterpret_cast<const FT_Byte*>(bytes.data()),
                                           static_cast<FT_Long>(bytes.size()), 0, &face) == 0;
    // A bitmap-only face has no design units, and dividing by zero units would give no usable
    // scale. The family is required because it becomes the font's default name.
    const bool scalable = opened && face->units_per_EM != 0 && face->family_name != nullptr;
    if (scalable)
    {
        // Design units to pixels: at size 16 with 2048 units per em the scale is 1/128, so an
        // ascender of 1536 units becomes 12. The result stays fractional, unlike the rounded
        // metrics of RasteriseFace.
        const float scale = static_cast<float>(size) / static_cast<float>(face->units_per_EM);
        metrics.family = face->family_name;
        metrics.ascent = static_cast<float>(face->ascender) * scale;
        metrics.lineSpacing = static_cast<float>(face->height) * scale;
    }
    // The face goes before its library, which owns it. The family name has been copied into
    // `metrics` by then, so nothing points into the released face.
    if (opened)
        FT_Done_Face(face);
    FT_Done_FreeType(library);
    return scalable;
}

// A cleared, clamped Alpha8 texture in the texture's own stored form.
std::string GlyphTextureData(const std::string& name)
{
    // A real engine texture is built only to be written out, so the stored layout comes from the
    // engine's own transfer code. It is destroyed once its bytes are in the array.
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

// One rendered character: where it sits in the packed region, and how it is placed when drawn. `x`
// and `y` count from the region's top left corner, not from the atlas's; a glyph without pixels
// keeps them at zero.
struct RasterGlyph
{
    int code = 0;
    int x = 0, y = 0, width = 0, height = 0;
    int offsetX = 0, offsetY = 0, advance = 0;
    std::vector<int> coverage;   // width x height, top row first
    Json kerning;                // previous character, amount, ...; null without a pair
};

// Rounds FreeType's 26.6 fixed point to whole pixels, where 64 units are one pixel. Adding half a
// pixel first gives 96 (1.5 pixels) -> 128 >> 6 = 2, and 95 -> 127 >> 6 = 1.
int RoundFixed(FT_Pos value)
{
    return static_cast<int>((value + 32) >> 6);
}

// The characters first to last of the face at the pixel size, their coverage packed in shelves
// (a texel apart) into a region of the given size; false when they do not fit.
bool RasteriseFace(const std::string& bytes, int size, int first, int last, int regionWidth, int regionHeight,
                   std::vector<RasterGlyph>& glyphs, int& base, std::string& error)
{
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0)
    {
        error = "the font library did not start";
        return false;
    }
    FT_Face face = nullptr;
    bool ok = FT_New_Memory_Face(library, reinterpret_cast<const FT_Byte*>(bytes.data()),
                                 static_cast<FT_Long>(bytes.size()), 0, &face) == 0 &&
              FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(size)) == 0;
    if (!ok)
        error = "the face cannot be set to that size";
    // The rounded ascender is the distance from the line's top to the baseline; each glyph's
    // vertical offset is measured from it.
    base = ok ? RoundFixed(face->size->metrics.ascender) : 0;
    int penX = 0, penY = 0, shelf = 0;
    for (int code = first; ok && code <= last; ++code)
    {
        // A character the face lacks yields index 0, the face's missing-glyph shape, so it is
        // rendered like the others instead of stopping the loop.
        const FT_UInt index = FT_Get_Char_Index(face, static_cast<FT_ULong>(code));
        if (FT_Load_Glyph(face, index, FT_LOAD_RENDER) != 0)
        {
            error = "character " + std::to_string(code) + " cannot be rendered";
            ok = false;
            break;
        }
        // The face has a single glyph slot that the next load overwrites, so sizes, offsets and
        // pixels are copied out within this pass.
        const FT_GlyphSlot slot = face->glyph;
        RasterGlyph glyph;
        glyph.code = code;
        glyph.width = static_cast<int>(slot->bitmap.width);
        glyph.height = static_cast<int>(slot->bitmap.rows);
        glyph.offsetX = slot->bitmap_left;
        // FreeType measures the bitmap's top upward from the baseline, while the stored offset
        // runs downward from the line's top. With a base of 15 and a top of 12 the glyph starts 3
        // pixels down.
        glyph.offsetY = base - slot->bitmap_top;
        glyph.advance = RoundFixed(slot->advance.x);
        // A space has no bitmap: it takes no room in the region but is still recorded below for
        // its advance and kerning.
        if (glyph.width > 0 && glyph.height > 0)
        {
            // Starts a new shelf under the tallest glyph of the current one. In a region 64 wide,
            // glyphs 10 wide start at 0, 11, 22, 33 and 44; the next would start at 55 and end at
            // 65, so it wraps.
            if (penX + glyph.width > regionWidth)
            {
                penX = 0;
                penY += shelf + 1;
                shelf = 0;
            }
            // Checked after the wrap, when the position is final. The width test catches a glyph
            // wider than the whole region, which no new shelf can help.
            if (glyph.width > regionWidth || penY + glyph.height > regionHeight)
            {
                error = "the glyphs do not fit in the region";
                ok = false;
                break;
            }
            glyph.x = penX;
            glyph.y = penY;
            penX += glyph.width + 1;
            shelf = std::max(shelf, glyph.height);
            // Rows are addressed through the pitch, which can exceed the width, so padding bytes
            // at a row's end are left out.
            for (int row = 0; row < glyph.height; ++row)
                for (int column = 0; column < glyph.width; ++column)
                    glyph.coverage.push_back(slot->bitmap.buffer[row * slot->bitmap.pitch + column]);
        }
        // Tries each character of the range as the left neighbour, so the work grows with the
        // square of the range: 95 characters mean 9025 lookups. Pairs whose amount rounds to zero
        // pixels are dropped.
        if (FT_HAS_KERNING(face))
            for (int previous = first; previous <= last; ++previous)
            {
                FT_Vector delta{};
                const FT_UInt previousIndex = FT_Get_Char_Index(face, static_cast<FT_ULong>(previous));
                if (FT_Get_Kerning(face, previousIndex, index, FT_KERNING_DEFAULT, &delta) == 0 &&
                    RoundFixed(delta.x) != 0)
                {
                    if (glyph.kerning.is_null())
                        glyph.kerning = Json::array();
                    glyph.kerning.push_back(previous);
                    glyph.kerning.push_back(RoundFixed(delta.x));
                }
            }
        glyphs.push_back(std::move(glyph));
    }
    // The face may be open even when `ok` is false, for instance after a refused size, so the
    // pointer decides here.
    if (face != nullptr)
        FT_Done_Face(face);
    FT_Done_FreeType(library);
    return ok;
}

// A key that is absent arrives here as null and fails like a string or a fraction would, which
// lets one test cover both missing and mistyped ids.
bool IsLocalID(const Json& value)
{
    return value.is_number_integer();
}

// Rasterises one font, appends its sprite to the atlas source inside `objects` and its three new
// objects to `expanded`. `object` and `source` refer into `objects`, so that array must not grow
// or shrink during the call.
bool BuildBitmapFont(Json& object, Json& objects, Json& expanded, std::string& error)
{
    const Json& source = object["bitmapFont"];
    const Json& gameObject = object.value("localID", Json());
    const Json& rect = source.value("rect", Json());
    if (!source.is_object() || !source.value("name", Json()).is_string() ||
        !source.value("face", Json()).is_string() || !source.value("size", Json()).is_number_integer() ||
        source["size"].get<int>() < 1 || !IsLocalID(gameObject) || !IsLocalID(source.value("atlas", Json())) ||
        !IsLocalID(source.value("transform", Json())) || !IsLocalID(source.value("component", Json())) ||
        !source.value("script", Json()).is_object() || !rect.is_array() || rect.size() != 4 ||
        !std::all_of(rect.begin(), rect.end(), [](const Json& v) { return v.is_number_integer() && v.get<int>() >= 0; }))
    {
        error = "a bitmap font needs a \"name\", a \"face\", a positive \"size\", the local ids \"atlas\", "
                "\"transform\" and \"component\", a \"script\" reference and a \"rect\" [x, y, w, h] in the atlas";
        return false;
    }
    // The defaults 32 to 126 give 95 characters. Zero is excluded and the upper bound keeps codes
    // within 16 bits.
    const int first = source.value("first", 32);
    const int last = source.value("last", 126);
    if (first < 1 || last < first || last > 0xFFFF)
    {
        error = "\"first\" and \"last\" must be characters in order";
        return false;
    }
    // The atlas must still carry its "uiAtlas" description, since the sprite is added to that and
    // not to finished atlas data. With a repeated local id the last match is taken.
    Json* atlas = nullptr;
    for (Json& candidate : objects)
        if (candidate.is_object() && candidate.value("localID", Json()) == source["atlas"] &&
            candidate.contains("uiAtlas") && candidate["uiAtlas"].value("sprites", Json()).is_array())
            atlas = &candidate;
    if (atlas == nullptr)
    {
        error = "the \"atlas\" is not a UI atlas of this file";
        return false;
    }
    const std::string fileName = source["face"].get<std::string>();
    std::string bytes;
    if (!ReadSystemFontFile(fileName, bytes))
    {
        error = "the font file '" + fileName + "' is not in the system's font folders";
        return false;
    }
    // Only the rectangle's size matters for packing; its position is passed on with the sprite for
    // the atlas to apply.
    const int width = rect[2].get<int>();
    const int height = rect[3].get<int>();
    std::vector<RasterGlyph> glyphs;
    int base = 0;
    if (!RasteriseFace(bytes, source["size"].get<int>(), first, last, width, height, glyphs, base, error))
    {
        error = "'" + fileName + "': " + error;
        return false;
    }

    // Starts fully transparent, so the gaps between glyphs and the unused end of the region stay
    // at zero.
    Json coverage = Json::array();
    for (int i = 0; i < width * height; ++i)
        coverage.push_back(0);
    Json saved = Json::array();
    for (const RasterGlyph& glyph : glyphs)
    {
        // Copies the glyph to its packed place, row by row. In a region 64 wide, a glyph at (11,
        // 20) puts its row 2, column 3 at (20 + 2) * 64 + 11 + 3 = 1422.
        for (int row = 0; row < glyph.height; ++row)
            for (int column = 0; column < glyph.width; ++column)
                coverage[static_cast<size_t>((glyph.y + row) * width + glyph.x + column)] =
                    glyph.coverage[static_cast<size_t>(row * glyph.width + column)];
        saved.push_back({{"index", glyph.code},
                         {"x", glyph.x},
                         {"y", glyph.y},
                         {"width", glyph.width},
                         {"height", glyph.height},
                         {"offsetX", glyph.offsetX},
                         {"offsetY", glyph.offsetY},
                         {"advance", glyph.advance},
                         {"channel", 0},
                         {"kerning", glyph.kerning}});
    }
    const std::string name = source["name"].get<std::string>();
    (*atlas)["uiAtlas"]["sprites"].push_back({{"name", name}, {"rect", rect}, {"coverage", coverage}});

    // Just the two checked strings of a symbol are carried over. The sprite name is not looked up
    // in the atlas here.
    Json symbols = Json::array();
    for (const Json& symbol : source.value("symbols", Json::array()))
    {
        if (!symbol.is_object() || !symbol.value("sequence", Json()).is_string() ||
            !symbol.value("spriteName", Json()).is_string())
        {
            error = "every symbol needs a \"sequence\" and a \"spriteName\"";
            return false;
        }
        symbols.push_back({{"sequence", symbol["sequence"]}, {"spriteName", symbol["spriteName"]}});
    }
    // File id 0 means this same file. Both the transform and the font component point back to the
    // game object through this reference.
    const Json ref = {{"m_FileID", 0}, {"m_PathID", gameObject}};
    // The component list names the transform and the font component by the ids the source gave,
    // which must match the two objects added next.
    expanded.push_back({{"localID", gameObject},
                        {"class", "GameObject"},
                        {"fields",
                         {{"m_Name", name},
                          {"m_IsActive", true},
                          {"m_Component",
                           Json::array({Json{{"first", 4}, {"second", {{"m_FileID", 0}, {"m_PathID", source["transform"]}}}},
                                        Json{{"first", 114},
                                             {"second", {{"m_FileID", 0}, {"m_PathID", source["component"]}}}}})}}}});
    expanded.push_back({{"localID", source["transform"]}, {"class", "Transform"}, {"fields", {{"m_GameObject", ref}}}});
    // The width and height stored here are the region's, because glyph positions are relative to
    // the sprite. The atlas reference uses the id of the atlas's component, not that of the atlas
    // source object.
    expanded.push_back({{"localID", source["component"]},
                        {"script", {{"assembly", "InterfaceToolkit.dll"}, {"namespace", ""}, {"class", "UIFont"}}},
                        {"fields",
                         {{"m_GameObject", ref},
                          {"m_Enabled", true},
                          {"m_Script", source["script"]},
                          {"mFont",
                           {{"mSize", source["size"]},
                            {"mBase", base},
                            {"mWidth", width},
                            {"mHeight", height},
                            {"mSpriteName", name},
                            {"mSaved", saved}}},
                          {"mAtlas", {{"m_FileID", 0}, {"m_PathID", (*atlas)["uiAtlas"].value("component", Json())}}},
                          {"mSymbols", symbols}}}});
    return true;
}
}

// Works in two passes: fonts are built first, then the array is rebuilt without their
// descriptions. Other objects keep their order and the new ones follow at the end.
bool ExpandBitmapFontSources(Json& objects, std::string& error)
{
    if (!objects.is_array())
        return true;
    // New objects wait here because appending to `objects` during the loop could move its elements
    // and break the references BuildBitmapFont holds.
    Json expanded = Json::array();
    for (Json& object : objects)
    {
        if (!object.is_object() || !object.contains("bitmapFont"))
            continue;
        if (!BuildBitmapFont(object, objects, expanded, error))
        {
            error = "bitmap font " + object.value("localID", Json()).dump() + ": " + error;
            return false;
        }
    }
    Json result = Json::array();
    for (Json& object : objects)
        if (!object.is_object() || !object.contains("bitmapFont"))
            result.push_back(std::move(object));
    result.insert(result.end(), expanded.begin(), expanded.end());
    objects = std::move(result);
    return true;
}

// Rewrites each description as a Font object under the same local id, and adds one texture object
// per font under the id the source chose.
bool ExpandDynamicFontSources(Json& objects, std::string& error)
{
    if (!objects.is_array())
        return true;
    // Collected apart and appended after the loop, since growing `objects` while iterating over it
    // would invalidate `object`.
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

        // The source's fields are laid over the defaults key by key. Giving "m_Name": "Menu"
        // changes the name alone; m_FontNames still lists the face's family.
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
        // Set after the merge, so the stored font data is the file that was measured even if the
        // source has a field of that name.
        fields["m_FontData"] = bytes;
        // Has to come after the merge too, because the texture takes the font's final name. The id
        // is read through `font`, which ends with the erase below.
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

// Changes each object in place and adds none. The glyphs need no font file, as they differ only in
// their index.
bool ExpandBlockFontSources(Json& objects, std::string& error)
{
    if (!objects.is_array())
        return true;
    for (Json& object : objects)
    {
        if (!object.is_object() || !object.contains("blockFont"))
            continue;
        const Json& font = object["blockFont"];
        // These are copies, so they stay valid while "fields" is added to the object and
        // "blockFont" is removed from it.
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
        // A glyph's position in the table is its character code: 128 codes fill entries 0 to 127.
        for (int code = 0; code < codes.get<int>(); ++code)
            chars.push_back({{"p0", {{"x", 0}, {"y", 0}, {"z", 0}}},
                             {"p1", {{"x", 1}, {"y", 1}, {"z", 0}}},
                             {"uv0", {{"x", 0}, {"y", 0}, {"z", 0}}},
                             {"uv1", {{"x", 1}, {"y", 1}, {"z", 0}}},
                             {"flipped", false},
                             {"gradientUv", Json::array({zero2, zero2, zero2, zero2})},
                             {"advance", advance},
                             {"channel", 0}});
        // Creates "fields" when the source has none. The glyph table and line height replace
        // entries of the same name, and other fields are kept.
        Json& fields = object["fields"];
        fields["chars"] = chars;
        fields["lineHeight"] = lineHeight;
        object.erase("blockFont");
    }
    return true;
}
}
