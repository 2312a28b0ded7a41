/*
 * Keeps a font's glyph table, answers layout queries from it, and loads and saves the font's data.
 * A query first folds size and style, then converts the character to an index, then searches two
 * lookup tables, so its key has the form under which the glyph was entered. The tables hold
 * positions in m_CharacterRects rather than pointers: appending leaves them valid, but replacing
 * or reordering the glyphs calls for ResetCachedCharacters. On loading, Transfer fills the members
 * and AwakeFromLoad then corrects them, rebuilds the tables and, for a dynamic font, opens the
 * faces before it makes the texture.
 */
#include "Runtime/text/Font.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "Runtime/core/logging/Log.h"
#include "Runtime/core/math/SaturatingInt.h"
#include "Runtime/core/objects/ClassRegistry.h"
#include "Runtime/core/objects/ObjectMap.h"
#include "Runtime/materials/Material.h"
#include "Runtime/serialize/SerializeMath.h"
#include "Runtime/serialize/TransferFunctions.h"
#include "Runtime/shaders/FastPropertyName.h"
#include "Runtime/textures/Texture.h"
#include "Runtime/textures/Texture2D.h"

namespace font
{
uint32_t gFontFrame = 0;
FontRebuildListeners gRebuildListeners;
BuiltinFontLookup gBuiltinFontLookup = nullptr;

constexpr ClassID kTextMeshClassID = 102;

const char* const kOverrideMessage = "Font size and style overrides are only supported for dynamic fonts.";
}

uint32_t GetFontFrame()
{
    return font::gFontFrame;
}

void AdvanceFontFrame()
{
    // Unsigned, so after 4294967295 the count goes back to 0: a larger stamp is not always the
    // later one.
    ++font::gFontFrame;
}

void SetFontRebuildListeners(const FontRebuildListeners& listeners)
{
    // Replaces the whole set; a default-constructed one turns the text mesh refresh off.
    font::gRebuildListeners = listeners;
}

const FontRebuildListeners& GetFontRebuildListeners()
{
    return font::gRebuildListeners;
}

void RefreshAllTextMeshes()
{
    if (font::gRebuildListeners.applyTextMesh == nullptr)
        return;
    // The pointers are gathered before the first call, so a listener must not destroy other text
    // meshes: their later entries would dangle.
    std::vector<Object*> textMeshes;
    FindObjectPointersOfClassID(font::kTextMeshClassID, &textMeshes, false);
    for (Object* textMesh : textMeshes)
        font::gRebuildListeners.applyTextMesh(*textMesh);
}

void SetBuiltinFontLookup(BuiltinFontLookup lookup)
{
    font::gBuiltinFontLookup = lookup;
}

BuiltinFontLookup GetBuiltinFontLookup()
{
    return font::gBuiltinFontLookup;
}

template <class TransferFunction>
void CharacterInfo::Transfer(TransferFunction& transfer)
{
    // Size, style and lastUsedFrame are not transferred. A glyph read into a new entry therefore
    // keeps their 0 defaults and is found under the key (index, 0, 0).
    transfer.SetVersion(2);
    TRANSFER(index);
    TRANSFER(uv);
    TRANSFER(vert);
    TRANSFER(width);
    TRANSFER(flipped);
    transfer.Align();
}

Font::Font(MemLabel label, ObjectCreationMode mode) : NamedObject(label, mode)
{
    // 0 is a valid position in m_CharacterRects, so empty slots need -1, and the array has no
    // initial values of its own.
    m_AsciiCache.fill(-1);
}

Font::~Font()
{
    // The body runs before the members are destroyed, so faces that read m_FontData in place close
    // while it still exists.
    CloseFontFaces(m_FontFaces);
}

void Font::RegisterClassCallbacks()
{
    ::RegisterClassCallbacks(kClassID, &RegisterClass, &InitializeClass, nullptr, &CleanupClass);
}

void Font::Reset()
{
    Super::Reset();
    m_Kerning = 1.0f;
    m_LineSpacing = 0.1f;
    m_AsciiStartOffset = 0;
    m_ConvertCase = 0;
}

uint32_t Font::ApplyConvertCase(uint32_t character) const
{
    // Only the ASCII letters change case. With mode 2 and a start offset of 32, 'A' (65) becomes
    // 97 and then index 65.
    if (m_ConvertCase == 2 && character >= 'A' && character <= 'Z')
        character += 'a' - 'A';
    else if (m_ConvertCase == 1 && character >= 'a' && character <= 'z')
        character -= 'a' - 'A';
    // Unsigned arithmetic: a character below the offset wraps to a huge index (10 - 32 gives
    // 4294967274), which misses the ASCII table and goes to the sorted one.
    return character - static_cast<uint32_t>(m_AsciiStartOffset);
}

void Font::NormalizeSizeAndStyle(int32_t& size, int32_t& style) const
{
    // One glyph must not be kept under two keys: with a font size of 16, requests for 16 and for 0
    // both look up 0. This comes before the check below, so a bitmap font asked for its own size
    // logs nothing.
    if (size == m_FontSize)
        size = 0;
    if (!IsDynamic() && (size != 0 || style != 0))
    {
        LogError(font::kOverrideMessage);
        size = 0;
        style = 0;
    }
}

// Expects a size and style from NormalizeSizeAndStyle and an index from ApplyConvertCase. The
// pointer holds only until m_CharacterRects grows or is replaced.
CharacterInfo* Font::FindCachedCharacter(uint32_t index, int32_t size, int32_t style)
{
    if (index < kAsciiCacheSize && size == 0 && style == 0)
    {
        // An ASCII entry of width 0 falls through to the sorted search. AddToCharacterCache never
        // enters such a key there, so the result is null.
        const int32_t rect = m_AsciiCache[index];
        if (rect >= 0 && m_CharacterRects[rect].width != 0.0f)
            return &m_CharacterRects[rect];
    }
    // The comparison must order keys exactly as the one in AddToCharacterCache, or the binary
    // search misses entries. It ignores rectIndex, so the 0 here has no effect, and it returns the
    // first key not below the wanted one, hence the equality test after it.
    const auto found = std::lower_bound(m_UnicodeCache.begin(), m_UnicodeCache.end(), UnicodeCacheEntry{index, size, style, 0},
                                        [](const UnicodeCacheEntry& a, const UnicodeCacheEntry& b) {
                                            if (a.index != b.index)
                                                return a.index < b.index;
                                            return a.size != b.size ? a.size < b.size : a.style < b.style;
                                        });
    if (found == m_UnicodeCache.end() || found->index != index || found->size != size || found->style != style)
        return nullptr;
    return &m_CharacterRects[found->rectIndex];
}

bool Font::HasCachedCharacter(uint32_t character, int32_t size, int32_t style)
{
    NormalizeSizeAndStyle(size, style);
    CharacterInfo* info = FindCachedCharacter(ApplyConvertCase(character), size, style);
    if (info == nullptr)
        return false;
    // This is more than a test: the stamp counts the glyph among those used this frame.
    // GetCharacterRenderInfo and GetCharacterWidth leave it alone.
    info->lastUsedFrame = GetFontFrame();
    return true;
}

void Font::GetCharacterRenderInfo(uint32_t character, int32_t size, int32_t style, Rectf& vert, Rectf& uv,
                                  bool& flipped)
{
    // All three outputs are written on every path. Zeros alone do not prove that a glyph is
    // missing; HasCachedCharacter tells that.
    NormalizeSizeAndStyle(size, style);
    const uint32_t index = ApplyConvertCase(character);
    const CharacterInfo* info = nullptr;
    if (index < kAsciiCacheSize && size == 0 && style == 0)
    {
        // The ASCII part answers as it is, an empty or zero-width entry with zeros.
        const int32_t rect = m_AsciiCache[index];
        info = rect >= 0 ? &m_CharacterRects[rect] : nullptr;
    }
    else
        info = FindCachedCharacter(index, size, style);
    vert = info != nullptr ? info->vert : Rectf();
    uv = info != nullptr ? info->uv : Rectf();
    flipped = info != nullptr && info->flipped;
}

float Font::GetCharacterWidth(uint32_t character, int32_t size, int32_t style)
{
    NormalizeSizeAndStyle(size, style);
    const CharacterInfo* info = FindCachedCharacter(ApplyConvertCase(character), size, style);
    // m_Kerning is a factor on the advance, not an amount added: a width of 10 with 1.5 gives 15.
    return info != nullptr ? info->width * m_Kerning : 0.0f;
}

bool Font::HasCharacter(uint32_t character)
{
    // For a dynamic font the character alone decides. No face is asked, and true does not mean
    // that the glyph is in the texture.
    if (IsDynamic())
        return IsRenderableCharacter(character);
    return HasCachedCharacter(character, 0, 0);
}

float Font::GetLineSpacing(int32_t size) const
{
    // Scales in proportion to the font's own size: with size 16 and line spacing 18, a request for
    // 32 gives 32 * 18 / 16 = 36. A font size of 0 would divide by zero and takes the plain value.
    if (size != 0 && m_FontSize != 0)
        return static_cast<float>(size) * m_LineSpacing / static_cast<float>(m_FontSize);
    return m_LineSpacing;
}

float Font::GetSizeForLineSpacing(float height) const
{
    // A font stored without line spacing has every line 0 high: no height tells a size, and
    // the division would put NaN into the base lines of the layout.
    if (m_LineSpacing == 0.0f)
        return static_cast<float>(m_FontSize);
    // The inverse of GetLineSpacing: with size 16 and line spacing 18, a height of 36 gives 16 *
    // 36 / 18 = 32.
    return static_cast<float>(m_FontSize) * height / m_LineSpacing;
}

void Font::AddToCharacterCache(int32_t rectIndex)
{
    const CharacterInfo& info = m_CharacterRects[rectIndex];
    if (info.index < kAsciiCacheSize && info.size == 0 && info.style == 0)
    {
        // The slot is overwritten, so of several glyphs with the same ASCII index the last one
        // added is found.
        m_AsciiCache[info.index] = rectIndex;
        return;
    }
    const UnicodeCacheEntry entry{info.index, info.size, info.style, rectIndex};
    // Inserting at the lower bound keeps the vector sorted without a sort, as FindCachedCharacter
    // requires.
    const auto place = std::lower_bound(m_UnicodeCache.begin(), m_UnicodeCache.end(), entry,
                                        [](const UnicodeCacheEntry& a, const UnicodeCacheEntry& b) {
                                            if (a.index != b.index)
                                                return a.index < b.index;
                                            return a.size != b.size ? a.size < b.size : a.style < b.style;
                                        });
    // The first glyph under a key stays.
    if (place != m_UnicodeCache.end() && place->index == entry.index && place->size == entry.size &&
        place->style == entry.style)
        return;
    m_UnicodeCache.insert(place, entry);
}

void Font::AddCharacterInfo(const CharacterInfo& info)
{
    // The glyph goes in first because AddToCharacterCache reads it back by position.
    m_CharacterRects.push_back(info);
    AddToCharacterCache(static_cast<int32_t>(m_CharacterRects.size()) - 1);
}

void Font::ResetCachedCharacters()
{
    m_UnicodeCache.clear();
    m_AsciiCache.fill(-1);
    for (size_t i = 0; i < m_CharacterRects.size(); ++i)
    {
        // A glyph stored without an index takes its position as index: the entry at position 65
        // answers for index 65. The value is written into the glyph itself, so later rebuilds keep
        // it.
        if (m_CharacterRects[i].index == 0xFFFFFFFFu)
            m_CharacterRects[i].index = static_cast<uint32_t>(i);
        AddToCharacterCache(static_cast<int32_t>(i));
    }
}

// Fonts of the old form store glyph sizes in pixels of their texture with a negated scale.
void Font::ConvertFromOldVaderScale()
{
    Texture* texture = m_Texture;
    if (texture == nullptr)
    {
        // Without a texture of its own, the font is measured by the main texture of its default
        // material.
        if (Darev::Material* material = m_DefaultMaterial)
            texture = material->GetTexture(InternPropertyName("_MainTex"));
    }
    // A texture without width (its data did not load) gives no scale, as no texture gives none.
    const int32_t textureWidth = texture != nullptr ? texture->GetDataWidth() : 0;
    // AwakeFromLoad calls this only for a negative m_VaderScale, so the result is positive. With
    // -32 and a texture 256 wide, scale is 0.125: each quad becomes 8 by -8, and a width of 2
    // becomes 16.
    const float scale = textureWidth > 0 ? -m_VaderScale / static_cast<float>(textureWidth) : 1.0f;
    // Storing the positive scale keeps the next AwakeFromLoad from converting the same glyphs
    // again.
    m_VaderScale = scale;
    for (CharacterInfo& info : m_CharacterRects)
    {
        info.vert = Rectf{0.0f, 0.0f, 1.0f / scale, -1.0f / scale};
        info.width /= scale;
    }
    m_LineSpacing /= scale;
}

namespace
{
// A glyph takes its size plus the spacing and twice the padding in the font texture, its pixels
// written inside the padding: a negative one writes them before the glyph's place (outside the
// texture for the first row or column), and one past the largest texture side places no glyph
// and takes that sum past an int.
void KeepWithinTextureSide(int32_t& value, int32_t defaultValue, const char* what, const Font& font)
{
    if (value >= 0 && value <= kMaxTexture2DSize)
        return;
    LogError(std::string("Font '") + font.GetName() + "' stores a character " + what + " of " + std::to_string(value) +
                 ", outside 0 to the largest texture side: " + std::to_string(defaultValue) + " is used.",
             font.GetInstanceID());
    value = defaultValue;
}
}

void Font::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Super::AwakeFromLoad(mode);
    KeepWithinTextureSide(m_CharacterSpacing, 1, "spacing", *this);
    KeepWithinTextureSide(m_CharacterPadding, 0, "padding", *this);
    if (m_VaderScale < 0.0f)
        ConvertFromOldVaderScale();
    // Transfer may have replaced m_CharacterRects, and the old tables could then point past its
    // end.
    ResetCachedCharacters();
    if (IsDynamic())
    {
        if (m_FontNames.empty())
        {
            LogError("Font does not contain font names!", GetInstanceID());
            // Faces are looked up by the names in m_FontNames, so an empty list would leave only
            // the operating system's fallbacks to search.
            m_FontNames.push_back("Arial");
        }
        SetupDynamicFont();
        // Comes after SetupDynamicFont, so glyphs rendered from the earlier faces are dropped once
        // the new ones are open.
        ResetCachedTexture();
    }
    // An awake that is not a load from disk can change a font already in use, so existing text
    // meshes must lay out again.
    if ((mode & kAwakeLoadedFromDisk) == 0)
        RefreshAllTextMeshes();
}

// A dynamic font's glyphs are made at run time: none are written, and stored ones are skipped.
template <class TransferFunction>
void Font::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(4);
    TRANSFER(m_AsciiStartOffset);
    TRANSFER(m_Kerning);
    TRANSFER(m_LineSpacing);
    TRANSFER(m_CharacterSpacing);
    TRANSFER(m_CharacterPadding);
    // Must be read before the glyphs: IsDynamic depends on it and decides below whether the stored
    // ones are kept.
    TRANSFER(m_ConvertCase);
    TRANSFER(m_DefaultMaterial);
    if constexpr (TransferFunction::IsReading())
    {
        std::vector<CharacterInfo> stored;
        // Read into a local even for a dynamic font, so that the stored glyphs are consumed and
        // the fields after them are read from the right place.
        transfer.Transfer(stored, "m_CharacterRects");
        if (!IsDynamic())
            m_CharacterRects = std::move(stored);
    }
    else if constexpr (TransferFunction::IsWriting())
    {
        std::vector<CharacterInfo> none;
        // Both operands are lvalues of one type, so the choice is made by reference and no glyph
        // is copied.
        transfer.Transfer(IsDynamic() ? none : m_CharacterRects, "m_CharacterRects");
    }
    else
        TRANSFER(m_CharacterRects);
    transfer.Transfer(m_Texture, "m_Texture", kHideInEditorMetaFlag);
    transfer.Transfer(m_KerningValues, "m_KerningValues", kHideInEditorMetaFlag);
    transfer.Transfer(m_VaderScale, "m_VaderScale", kHideInEditorMetaFlag);
    transfer.Align();
    // Faces read the font data in place: those made from the old data close before it goes.
    if constexpr (TransferFunction::IsReading())
        CloseFontDataFaces();
    transfer.Transfer(m_FontData, "m_FontData", kHideInEditorMetaFlag);
    // A float holds whole numbers exactly only up to 16777216; larger sizes may be rounded when
    // written.
    float fontSize = static_cast<float>(m_FontSize);
    transfer.Transfer(fontSize, "m_FontSize", kHideInEditorMetaFlag);
    // Stored as a float: truncated, held at the ends of the range where no integer holds it.
    if constexpr (TransferFunction::IsReading())
        m_FontSize = SaturatingInt32(fontSize);
    transfer.Transfer(m_Ascent, "m_Ascent", kHideInEditorMetaFlag);
    transfer.Transfer(m_DefaultStyle, "m_DefaultStyle", kHideInEditorMetaFlag);
    transfer.Transfer(m_FontNames, "m_FontNames", kHideInEditorMetaFlag);
    transfer.Transfer(m_FallbackFonts, "m_FallbackFonts", kHideInEditorMetaFlag);
    transfer.Align();
    TRANSFER(m_FontRenderingMode);
}

IMPLEMENT_OBJECT_SERIALIZE(Font)
