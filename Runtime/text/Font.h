// Font (class 128): the engine's font asset. A bitmap font answers from the glyph table stored
// with it (a texture and one CharacterInfo per glyph); a dynamic font (m_ConvertCase -2) stores
// its font file and renders glyphs on demand with FreeType into a texture it owns, packs, clears
// and grows (FontTexture.cpp), telling every text that used the old glyphs to lay itself out
// again. Text layout asks a font for a glyph's quad, texture rectangle and advance and for the
// line spacing. Uses the object model, the materials, the textures and the scripting bridge (the
// rebuild notice); faces and the operating system's fonts are FontFaces.h and OSFonts.h.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "Runtime/core/math/Rect.h"
#include "Runtime/core/objects/NamedObject.h"
#include "Runtime/core/objects/PPtr.h"
#include "Runtime/serialize/SerializeMacros.h"
#include "Runtime/serialize/SerializeTraits.h"
#include "Runtime/text/FontFaces.h"
#include "Runtime/text/GlyphPacker.h"
#include "Runtime/text/TextFormat.h"

namespace Darev
{
class Material;
}
class Texture;
class Texture2D;

// One glyph. An empty entry has index -1 and everything else 0; a width of 0 counts as absent.
struct CharacterInfo
{
    uint32_t index = 0xFFFFFFFFu; // the character after case conversion, minus the start offset
    Rectf uv;                     // in the texture, 0..1; dynamic glyphs: y at their last row, height negative
    Rectf vert;                   // quad from the pen on the base line, y up: y the top edge, height negative
    float width = 0.0f;           // advance in pixels
    int32_t size = 0;             // requested size, 0 for the font's own (not stored)
    int32_t style = 0;            // style bits (not stored)
    uint32_t lastUsedFrame = 0;   // font frame of the last request that used it (not stored)
    bool flipped = false;         // stored rotated in the texture

    DECLARE_SERIALIZE(CharacterInfo)
};

// A rendered glyph: 8-bit coverage rows (valid until the next glyph is rendered), its quad from
// the pen and its advance; no pixels for a glyph without area (a space keeps its advance).
struct GlyphBitmap
{
    const uint8_t* pixels = nullptr;
    int32_t width = 0;
    int32_t rows = 0;
    int32_t pitch = 0;
    Rectf vert;
    float advance = 0.0f;
};

class Font : public NamedObject
{
    DECLARE_OBJECT_CLASS(Font, NamedObject, 128, false)
    DECLARE_OBJECT_SERIALIZE()

public:
    static constexpr int32_t kDynamicConvertCase = -2;
    static constexpr int32_t kAsciiCacheSize = 256;
    // Kerning pairs (left, right) -> amount, found by the layout.
    using KerningValues = std::map<std::pair<uint16_t, uint16_t>, float>;

    Font(MemLabel label, ObjectCreationMode mode);
    ~Font() override;
    static void RegisterClassCallbacks();
    // FreeType and the operating system's font lists start and stop with the class.
    static void InitializeClass();
    static void CleanupClass();

    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void Reset() override;

    // Glyph queries. A size equal to the font's own counts as 0; a bitmap font takes no size or
    // style and says so. A glyph that is not cached gives false, zeros and width 0.
    uint32_t ApplyConvertCase(uint32_t character) const;
    // A hit marks the glyph as used in this frame.
    bool HasCachedCharacter(uint32_t character, int32_t size, int32_t style);
    void GetCharacterRenderInfo(uint32_t character, int32_t size, int32_t style, Rectf& vert, Rectf& uv,
                                bool& flipped);
    // The cached advance times m_Kerning.
    float GetCharacterWidth(uint32_t character, int32_t size, int32_t style);
    // A dynamic font renders every character from the space up; a bitmap font has its table's.
    bool HasCharacter(uint32_t character);
    float GetLineSpacing(int32_t size) const;
    // The size whose line spacing is height; the font's own size when it has no line spacing.
    float GetSizeForLineSpacing(float height) const;

    // Dynamic glyphs (FontTexture.cpp). True when every renderable character of the text, at the
    // sizes and styles its format changes give, is in the texture afterwards; a font that is not
    // dynamic is always ready.
    bool CacheFontForText(const uint16_t* chars, int32_t length, int32_t size, int32_t style,
                          const TextFormatChanges& changes);
    // Forgets every glyph and makes the texture anew, cleared, at the current size.
    bool ResetCachedTexture();
    // Renders and packs one glyph; false when the texture has no room left.
    bool AddCharacterToTexture(uint32_t character, int32_t size, int32_t style);
    // Enlarges the texture for the next ResetCachedTexture.
    void GrowTexture(int32_t largestSize);
    // Rebuilds the lookup tables from m_CharacterRects.
    void ResetCachedCharacters();

    // Faces (FontFaces.cpp): opens m_FontData's faces into the face map.
    void SetupDynamicFont();
    // The glyph at the size (0: the font's own) and style; false when no face has it.
    bool GetCharacterBitmap(uint32_t character, int32_t size, int32_t style, GlyphBitmap& glyph);

    bool IsDynamic() const { return m_ConvertCase == kDynamicConvertCase; }
    int32_t GetFontSize() const { return m_FontSize; }
    float GetAscent() const { return m_Ascent; }
    float GetKerning() const { return m_Kerning; }
    const KerningValues& GetKerningValues() const { return m_KerningValues; }
    float GetVaderScale() const { return m_VaderScale; }
    int32_t GetCharacterSpacing() const { return m_CharacterSpacing; }
    int32_t GetCharacterPadding() const { return m_CharacterPadding; }
    int32_t GetDefaultStyle() const { return static_cast<int32_t>(m_DefaultStyle); }
    int32_t GetFontRenderingMode() const { return m_FontRenderingMode; }
    InstanceID GetDefaultMaterial() const { return m_DefaultMaterial.GetInstanceID(); }
    InstanceID GetTexture() const { return m_Texture.GetInstanceID(); }
    const std::vector<std::string>& GetFontNames() const { return m_FontNames; }
    const std::vector<PPtr<Font>>& GetFallbackFonts() const { return m_FallbackFonts; }
    const std::vector<char>& GetFontData() const { return m_FontData; }
    const std::vector<CharacterInfo>& GetCharacterRects() const { return m_CharacterRects; }
    FontFaceMap& GetFontFaces() { return m_FontFaces; }
    const GlyphPacker& GetPacker() const { return m_Packer; }

private:
    // The entry of m_CharacterRects for a normalized key, or null.
    CharacterInfo* FindCachedCharacter(uint32_t index, int32_t size, int32_t style);
    // Sizes equal to the font's own become 0; a bitmap font drops sizes and styles, saying so.
    void NormalizeSizeAndStyle(int32_t& size, int32_t& style) const;
    void AddToCharacterCache(int32_t rectIndex);
    void AddCharacterInfo(const CharacterInfo& info);
    void ConvertFromOldVaderScale();
    void CloseFontDataFaces();
    void InvokeTextureRebuiltCallback();
    void ClearTexture(Texture2D& texture, bool throughPixelCopy);
    // The text followed by every glyph used in this frame; sizes and styles of the text's own
    // characters are -1, the added glyphs' their own.
    std::vector<uint16_t> AddCharactersUsedThisFrame(const uint16_t* chars, int32_t length,
                                                     std::vector<int32_t>& sizes, std::vector<int32_t>& styles) const;

    struct UnicodeCacheEntry
    {
        uint32_t index;
        int32_t size;
        int32_t style;
        int32_t rectIndex;
    };

    KerningValues m_KerningValues;
    float m_Kerning = 1.0f;
    float m_LineSpacing = 0.1f;
    int32_t m_CharacterSpacing = 1;
    int32_t m_CharacterPadding = 0;
    int32_t m_AsciiStartOffset = 0;
    int32_t m_FontSize = 0;
    int32_t m_ConvertCase = 0;
    PPtr<Darev::Material> m_DefaultMaterial;
    PPtr<Texture> m_Texture;
    float m_VaderScale = 0.1f;
    std::vector<CharacterInfo> m_CharacterRects;
    // The glyph cache: indices into m_CharacterRects, so a request's use mark is the stored glyph's.
    std::vector<UnicodeCacheEntry> m_UnicodeCache; // sorted by (index, size, style), keys unique
    std::array<int32_t, kAsciiCacheSize> m_AsciiCache; // -1 where empty
    std::vector<char> m_FontData;
    std::vector<std::string> m_FontNames;
    std::vector<PPtr<Font>> m_FallbackFonts;
    GlyphPacker m_Packer;
    uint32_t m_DefaultStyle = 0; // added to a dynamic glyph's rendered style, not to its key
    float m_Ascent = 0.0f;
    int32_t m_FontRenderingMode = 0;
    FontFaceMap m_FontFaces;
    // The keys of the faces opened over m_FontData, which must close before the data changes.
    std::vector<FontRef> m_FontDataFaces;
    // Set up by ResetCachedTexture: glyphs go into the texture's pixel copy, uploaded once per
    // request, where the device cannot update parts of a texture.
    bool m_TextureThroughPixelCopy = false;
};

// The frame counter glyphs are stamped with; the player advances it once a frame.
uint32_t GetFontFrame();
void AdvanceFontFrame();

// The module above the fonts that must hear of a rebuilt glyph texture (the cached text
// generators are flushed directly): every text mesh (class 102) lays its text out again.
struct FontRebuildListeners
{
    void (*applyTextMesh)(Object& textMesh) = nullptr;
};
void SetFontRebuildListeners(const FontRebuildListeners& listeners);
const FontRebuildListeners& GetFontRebuildListeners();
// Every loaded text mesh rebuilds its mesh.
void RefreshAllTextMeshes();

// The built-in fonts ("Arial.ttf", the last resort for characters no face has), looked up by the
// resource table above the fonts.
using BuiltinFontLookup = Font* (*)(const char* name);
void SetBuiltinFontLookup(BuiltinFontLookup lookup);
BuiltinFontLookup GetBuiltinFontLookup();
