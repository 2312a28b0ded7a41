/*
 * Runs the FreeType library, finds a face for a family, style and character, and renders single
 * glyphs as 8-bit coverage. A face is sought under each of the font's names, in its own map, then
 * in its fallback fonts, then in the operating system; the system's fallback names and the
 * built-in font come last. Faces belong to the one library in gLibrary, so they are opened after
 * InitializeClass and must be closed before CleanupClass. Each map closes its own faces, and a
 * face found in a fallback font stays that font's. Keys of faces that read m_FontData in place are
 * also listed apart, so that they can close before the data changes.
 */
#include "Runtime/text/FontFaces.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>
#include <vector>

#include "Runtime/core/logging/Log.h"
#include "Runtime/core/memory/Allocation.h"
#include "Runtime/text/Font.h"
#include "Runtime/text/FreeTypeLibrary.h"
#include "Runtime/text/OSFonts.h"

#include FT_BITMAP_H
#include FT_MODULE_H

namespace font_faces
{
FT_Library gLibrary = nullptr;
bool gLibraryStarted = false;
// The memory record of each library made here, freed with it.
std::vector<std::pair<FT_Library, FT_Memory>> gMemoryRecords;
// Glyphs FreeType does not deliver as 8-bit coverage are converted into this one bitmap.
FT_Bitmap gConversionBitmap;
bool gConversionBitmapMade = false;

void* Allocate(FT_Memory, long size)
{
    // May fail by returning null, which FreeType takes as out of memory and reports as an error
    // code.
    return AllocateWithLabel(static_cast<uint64_t>(size), 16, kMemFont, kAllocateMayFail, __FILE__, __LINE__);
}

void Free(FT_Memory, void* block)
{
    FreeWithLabel(block, kMemFont);
}

void* Reallocate(FT_Memory, long, long newSize, void* block)
{
    return ReallocateWithLabel(block, static_cast<uint64_t>(newSize), 16, kMemFont, kAllocateMayFail, __FILE__,
                               __LINE__);
}

// FT_Matrix holds 16.16 fixed point, so 0x10000 is 1 and 0x14000 / 0x10000 is 1.25.
constexpr FT_Fixed kOne = 0x10000;
constexpr FT_Fixed kSyntheticBoldWidth = 0x14000; // 1.25
constexpr FT_Fixed kSyntheticItalicShear = 0x4000; // 0.25
// Style bits are combined with OR: 3 is bold and italic.
constexpr int32_t kBold = 1;
constexpr int32_t kItalic = 2;

// The name without its first occurrence of part; false when part is not in it.
bool RemoveFirst(std::string& name, const char* part)
{
    const size_t at = name.find(part);
    if (at == std::string::npos)
        return false;
    name.erase(at, std::strlen(part));
    return true;
}

// The map takes ownership of face. A different face already under the key is closed first, so no
// pointer to it may still be in use.
void ReplaceFace(FontFaceMap& faces, const FontRef& ref, FontFace face)
{
    FontFace& entry = faces[ref];
    if (entry != nullptr && entry != face)
        FT_Done_Face(entry);
    entry = face;
}
}

FT_Error InitFreeTypeLibrary(FT_Library& library, const FT_MemoryRec_& memory)
{
    library = nullptr;
    // FreeType keeps the pointer to this record for the library's whole life, so it cannot be the
    // caller's copy, which may be a temporary.
    auto* record = static_cast<FT_MemoryRec_*>(
        AllocateWithLabel(sizeof(FT_MemoryRec_), 16, kMemFont, kAllocateMayFail, __FILE__, __LINE__));
    if (record == nullptr)
    {
        LogError("FT_Init_FreeType: cannot allocate memory manager");
        return FT_Err_Out_Of_Memory;
    }
    *record = memory;
    const FT_Error error = FT_New_Library(record, &library);
    if (error != 0)
    {
        FreeWithLabel(record, kMemFont);
        library = nullptr;
        return error;
    }
    // FT_New_Library registers no modules; without this call there are no font drivers or
    // rasterizers, and no face could be opened.
    FT_Add_Default_Modules(library);
    font_faces::gMemoryRecords.emplace_back(library, record);
    return 0;
}

void DoneFreeTypeLibrary(FT_Library library)
{
    if (library == nullptr)
        return;
    // Must come before the record is freed: FreeType releases its own blocks through that record's
    // functions.
    FT_Done_Library(library);
    auto& records = font_faces::gMemoryRecords;
    const auto record = std::find_if(records.begin(), records.end(),
                                     [library](const auto& entry) { return entry.first == library; });
    if (record != records.end())
    {
        FreeWithLabel(record->second, kMemFont);
        records.erase(record);
    }
}

FT_MemoryRec_ GetEngineFreeTypeMemory()
{
    FT_MemoryRec_ memory;
    memory.user = nullptr;
    memory.alloc = &font_faces::Allocate;
    memory.free = &font_faces::Free;
    memory.realloc = &font_faces::Reallocate;
    return memory;
}

FT_Library GetFreeTypeLibrary()
{
    return font_faces::gLibrary;
}

void Font::InitializeClass()
{
    // Once until the cleanup: the faces of loaded fonts belong to the running library.
    if (font_faces::gLibraryStarted)
        return;
    InitializeOSFonts();
    if (InitFreeTypeLibrary(font_faces::gLibrary, GetEngineFreeTypeMemory()) != 0)
        LogError("Could not initialize FreeType");
    // Set even when FreeType failed to start, so there is no second try before CleanupClass.
    // gLibrary is null then, and the code that opens faces or renders tests for that.
    font_faces::gLibraryStarted = true;
}

void Font::CleanupClass()
{
    if (font_faces::gConversionBitmapMade)
    {
        // The bitmap's buffer comes from this library's memory, so it is released while the
        // library still exists.
        FT_Bitmap_Done(font_faces::gLibrary, &font_faces::gConversionBitmap);
        font_faces::gConversionBitmapMade = false;
    }
    if (font_faces::gLibraryStarted)
    {
        DoneFreeTypeLibrary(font_faces::gLibrary);
        font_faces::gLibrary = nullptr;
        font_faces::gLibraryStarted = false;
    }
    DestroyOSFontIndex();
    CleanupOSFonts();
}

// The flags also carry the render mode in bits 16 to 19: FT_LOAD_TARGET_MONO is 2 << 16, and
// GetCharacterBitmap shifts the 2 back out. The other flags returned here leave those bits 0, the
// normal antialiased mode.
int32_t GetLoadGlyphFlags(int32_t renderingMode)
{
    switch (renderingMode)
    {
    case 0:
    case 3: return FT_LOAD_NO_HINTING;
    case 1: return FT_LOAD_DEFAULT;
    case 2: return FT_LOAD_TARGET_MONO;
    default:
        LogError("Unknown font rendering mode.");
        return FT_LOAD_NO_HINTING;
    }
}

int32_t GetFaceStyleBits(FontFace face)
{
    return ((face->style_flags & FT_STYLE_FLAG_BOLD) != 0 ? font_faces::kBold : 0) |
           ((face->style_flags & FT_STYLE_FLAG_ITALIC) != 0 ? font_faces::kItalic : 0);
}

void CloseFontFaces(FontFaceMap& faces)
{
    for (auto& [ref, face] : faces)
    {
        // Null entries stand for files that could not be opened.
        if (face != nullptr)
            FT_Done_Face(face);
    }
    faces.clear();
}

FontFace GetFaceForFontRef(FontFaceMap& faces, const FontRef& ref, const std::vector<PPtr<Font>>& fallbacks)
{
    // A null entry counts as an answer too: it ends the search before the fallback fonts are
    // asked.
    if (const auto own = faces.find(ref); own != faces.end())
        return own->second;
    for (const PPtr<Font>& fallback : fallbacks)
    {
        Font* font = fallback;
        if (font == nullptr)
            continue;
        const FontFaceMap& theirs = font->GetFontFaces();
        // The face is returned but not entered in faces: both maps would then close it.
        if (const auto found = theirs.find(ref); found != theirs.end())
            return found->second;
    }
    OSFontLocation location;
    // Nothing is recorded for a font the system does not have, so the next request asks again.
    if (!FindOSFont(ref, location))
        return nullptr;
    // A file that cannot be opened keeps its null entry and is not tried again.
    FontFace face = nullptr;
    if (FT_Library library = GetFreeTypeLibrary();
        library == nullptr || FT_New_Face(library, location.path.c_str(), location.faceIndex, &face) != 0)
        face = nullptr;
    faces[ref] = face;
    return face;
}

FontFace GetFaceWithCharacter(FontFaceMap& faces, const FontRef& ref, const std::vector<PPtr<Font>>& fallbacks,
                              uint32_t character)
{
    FontFace face = GetFaceForFontRef(faces, ref, fallbacks);
    // Glyph index 0 is FreeType's mark for a character the face lacks.
    if (face != nullptr && FT_Get_Char_Index(face, character) != 0)
        return face;
    if (ref.style == 0)
        return nullptr;
    // The regular face stands in for a styled one that is absent or lacks the character;
    // GetCharacterBitmap then widens or slants its glyphs.
    face = GetFaceForFontRef(faces, FontRef{ref.family, 0}, fallbacks);
    return face != nullptr && FT_Get_Char_Index(face, character) != 0 ? face : nullptr;
}

FontFace GetFaceForCharacter(FontFaceMap& faces, const std::vector<std::string>& names,
                             const std::vector<PPtr<Font>>& fallbacks, int32_t style, uint32_t character)
{
    for (const std::string& name : names)
    {
        if (FontFace face = GetFaceWithCharacter(faces, FontRef{name, style}, fallbacks, character))
            return face;
        // "Family Bold" or "Family Italic" named as a family of its own.
        std::string family = name;
        int32_t familyStyle = style;
        // With the name "Arial Bold" and style 2, the first lookup tries "Arial Bold" with styles
        // 2 and 0; the second tries "Arial" with 3 (bold and italic) and 0. A name with neither
        // part just repeats the first lookup.
        if (font_faces::RemoveFirst(family, " Bold"))
            familyStyle |= font_faces::kBold;
        if (font_faces::RemoveFirst(family, " Italic"))
            familyStyle |= font_faces::kItalic;
        if (FontFace face = GetFaceWithCharacter(faces, FontRef{family, familyStyle}, fallbacks, character))
            return face;
    }
    for (const std::string& name : GetOSFallbacks())
    {
        if (FontFace face = GetFaceWithCharacter(faces, FontRef{name, style}, fallbacks, character))
            return face;
    }
    return nullptr;
}

void Font::CloseFontDataFaces()
{
    for (const FontRef& ref : m_FontDataFaces)
    {
        const auto entry = m_FontFaces.find(ref);
        if (entry == m_FontFaces.end())
            continue;
        if (entry->second != nullptr)
            FT_Done_Face(entry->second);
        // Erased rather than set to null, since GetFaceForFontRef would take a null entry as a
        // failed file and stop there.
        m_FontFaces.erase(entry);
    }
    m_FontDataFaces.clear();
}

void Font::SetupDynamicFont()
{
    // The faces of an earlier setup read this data too: one set of them at a time.
    CloseFontDataFaces();
    FT_Library library = GetFreeTypeLibrary();
    // A font without data of its own is no error: its names can still lead to fallback fonts or
    // the system's.
    if (m_FontData.empty() || library == nullptr)
        return;
    const auto* data = reinterpret_cast<const FT_Byte*>(m_FontData.data());
    const auto size = static_cast<FT_Long>(m_FontData.size());
    FT_Face face = nullptr;
    // FreeType does not copy the data, so m_FontData must neither change nor reallocate while this
    // face is open.
    if (FT_New_Memory_Face(library, data, size, 0, &face) != 0)
    {
        LogError("Failed to load font from memory", GetInstanceID());
        return;
    }
    // The family name is FreeType's to free: a face without one is known by this name here.
    const std::string family = face->family_name != nullptr ? face->family_name : "Unreadeable font name.";
    // The data's own family goes first so that it is tried before the other names. The test keeps
    // repeated setups from adding it each time.
    if (m_FontNames.empty() || m_FontNames.front() != family)
        m_FontNames.insert(m_FontNames.begin(), family);
    const int32_t style = GetFaceStyleBits(face);
    font_faces::ReplaceFace(m_FontFaces, FontRef{family, style}, face);
    m_FontDataFaces.push_back(FontRef{family, style});
    // A styled face also answers for the family's regular requests.
    if (style != 0)
    {
        // A second face is opened because the map closes every entry: one face under two keys
        // would be closed twice. If opening fails, only the styled entry remains.
        FT_Face regular = nullptr;
        if (FT_New_Memory_Face(library, data, size, 0, &regular) == 0)
        {
            font_faces::ReplaceFace(m_FontFaces, FontRef{family, 0}, regular);
            m_FontDataFaces.push_back(FontRef{family, 0});
        }
    }
}

bool Font::GetCharacterBitmap(uint32_t character, int32_t size, int32_t style, GlyphBitmap& glyph)
{
    using namespace font_faces;
    // Cleared first, so a failure before any glyph is rendered leaves null pixels and zero
    // measures.
    glyph = GlyphBitmap();
    FT_Library library = GetFreeTypeLibrary();
    if (library == nullptr)
        return false;
    if (size == 0)
        size = m_FontSize;
    FontFace face = GetFaceForCharacter(m_FontFaces, m_FontNames, m_FallbackFonts, style, character);
    if (face == nullptr)
    {
        // The last resort: the built-in font's faces under this font's names.
        const BuiltinFontLookup lookup = GetBuiltinFontLookup();
        Font* builtin = lookup != nullptr ? lookup("Arial.ttf") : nullptr;
        if (builtin == nullptr)
            return false;
        // Searches the built-in font's map, so a system face opened on the way is kept and closed
        // by that font, not by this one.
        face = GetFaceForCharacter(builtin->m_FontFaces, m_FontNames, builtin->m_FallbackFonts, style, character);
        if (face == nullptr)
            return false;
    }

    const int32_t faceStyle = GetFaceStyleBits(face);
    FT_Matrix matrix;
    // Styles are imitated only where the face lacks them. The bold factor makes 10 units 12.5
    // wide; the italic shear moves a point 8 units up by 2 to the right.
    matrix.xx = (style & kBold) != 0 && (faceStyle & kBold) == 0 ? kSyntheticBoldWidth : kOne;
    matrix.xy = (style & kItalic) != 0 && (faceStyle & kItalic) == 0 ? kSyntheticItalicShear : 0;
    matrix.yx = 0;
    matrix.yy = kOne;
    // The face keeps its transform between requests, so it is set each time, even to the identity;
    // otherwise a regular glyph would inherit the last slant.
    FT_Set_Transform(face, &matrix, nullptr);
    // Sizes are in 1/64 point, and at 72 dpi a point is one pixel: size 16 passes 1024 and gives
    // 16 pixels. The width of 0 means the same as the height.
    if (FT_Set_Char_Size(face, 0, static_cast<FT_F26Dot6>(size) * 64, 72, 72) != 0)
        return false;

    const FT_UInt glyphIndex = FT_Get_Char_Index(face, character);
    if (glyphIndex == 0)
        return false;
    const int32_t loadFlags = GetLoadGlyphFlags(m_FontRenderingMode);
    if (FT_Load_Glyph(face, glyphIndex, loadFlags) != 0)
        return false;
    FT_GlyphSlot slot = face->glyph;
    // A glyph that comes as an embedded bitmap has its pixels already; only other formats need
    // rendering.
    if (slot->format != FT_GLYPH_FORMAT_BITMAP &&
        FT_Render_Glyph(slot, static_cast<FT_Render_Mode>((loadFlags >> 16) & 15)) != 0)
        return false;

    const FT_Bitmap* bitmap = &slot->bitmap;
    if (bitmap->pixel_mode != FT_PIXEL_MODE_GRAY)
    {
        if (!gConversionBitmapMade)
        {
            FT_Bitmap_New(&gConversionBitmap);
            gConversionBitmapMade = true;
        }
        if (FT_Bitmap_Convert(library, bitmap, &gConversionBitmap, 4) != 0)
            return false;
        if (gConversionBitmap.num_grays != 256 && gConversionBitmap.num_grays > 1)
        {
            // Converted pixels hold grey levels, not coverage. With 2 levels the factor is 255, so
            // 1 becomes 255; with 16 it is 17, so 15 becomes 255.
            const int scale = 255 / (gConversionBitmap.num_grays - 1);
            const size_t count = static_cast<size_t>(gConversionBitmap.rows) * std::abs(gConversionBitmap.pitch);
            for (size_t i = 0; i < count; ++i)
                gConversionBitmap.buffer[i] = static_cast<uint8_t>(gConversionBitmap.buffer[i] * scale);
        }
        bitmap = &gConversionBitmap;
    }

    const int32_t width = static_cast<int32_t>(bitmap->width);
    const int32_t rows = static_cast<int32_t>(bitmap->rows);
    glyph.width = width;
    glyph.rows = rows;
    glyph.pitch = bitmap->pitch;
    // The top edge is measured from the ascent: a bitmap top of 12 with an ascent of 14 gives y =
    // -2. The height is negative because rows run downwards.
    glyph.vert = Rectf{static_cast<float>(slot->bitmap_left), static_cast<float>(slot->bitmap_top) - m_Ascent,
                       static_cast<float>(width), -static_cast<float>(rows)};
    // The advance comes in 1/64 pixel and is rounded to whole pixels, halves up: 672 / 64 = 10.5
    // gives 11.
    glyph.advance = std::floor(static_cast<float>(slot->advance.x) / 64.0f + 0.5f);
    // Rows are read top down, one pitch apart: anything else is not a glyph to copy.
    if (width * rows == 0 || bitmap->buffer == nullptr || bitmap->pitch < width)
    {
        glyph.pixels = nullptr;
        // The quad and advance are already set, so false with an advance above 0 can mean a blank
        // glyph such as a space.
        return false;
    }
    glyph.pixels = bitmap->buffer;
    return true;
}
