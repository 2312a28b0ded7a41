// RIRIText: the toolkit's text engine, class-wide. A caller fills the one settings record
// (`RIRIText::settings`: font, size, scale, region, alignment, colours, markup switches), calls
// `Update` for the derived values, then measures, wraps, prints or hit-tests a text and releases
// the fonts it set. Glyphs come from a bitmap font (UIFont) or an engine TrueType font; inline
// markup covers colour codes with a colour stack, alpha codes, bold, italic, underline,
// strike-through, ignore-colour, sub- and superscript and links. Main thread only; every
// operation shares the record, one scratch glyph and the colour stack.
#pragma once

#include <cstdint>

#include "Kits/InterfaceToolkit/Internal/BetterList.h"
#include "ScriptEngine/Font.h"
#include "ScriptEngine/ObjectModel.h"
#include "ScriptEngine/Values/Color.h"
#include "ScriptEngine/Values/Vectors.h"

class BMSymbol;
class UIFont;

enum class RIRITextAlignment : int32_t
{
    Automatic = 0, // treated as Left here; labels resolve it from their pivot
    Left = 1,
    Center = 2,
    Right = 3,
    Justified = 4,
};
SCRIPT_ENUM(RIRITextAlignment, kInterfaceToolkitAssemblyName, "", "RIRIText/Alignment");

enum class RIRITextSymbolStyle : int32_t
{
    None = 0,
    Normal = 1,  // symbols keep their colours, only the text's alpha applies
    Colored = 2, // symbols are tinted like text
};
SCRIPT_ENUM(RIRITextSymbolStyle, kInterfaceToolkitAssemblyName, "", "RIRIText/SymbolStyle");

// One glyph ready to place, relative to the pen and the line's top.
class RIRITextGlyphInfo : public ScriptObject
{
    SCRIPT_CLASS(RIRITextGlyphInfo, ScriptObject, kInterfaceToolkitAssemblyName, "", "RIRIText/GlyphInfo")
public:
    RevazErevav::Vector2 v0{};
    RevazErevav::Vector2 v1{};
    // Bitmap fonts: vader coordinates of the font texture (y down) until printing converts them.
    RevazErevav::Vector2 u0{};
    RevazErevav::Vector2 u1{};
    float advance = 0.0f;
    int32_t channel = 0;
    bool rotatedUVs = false;
};

// Everything a caller writes before an operation, and what `Update` derives from it.
struct RIRITextSettings
{
    RevazErevav::ObjectRef<UIFont> bitmapFont;
    RevazErevav::ObjectRef<RevazErevav::Font> dynamicFont;
    int32_t fontSize = 16;
    float fontScale = 1.0f;
    float vaderDensity = 1.0f;
    RevazErevav::FontStyle fontStyle = RevazErevav::FontStyle::Normal;
    RIRITextAlignment alignment = RIRITextAlignment::Left;
    RevazErevav::Color tint{1.0f, 1.0f, 1.0f, 1.0f};
    int32_t rectWidth = 1000000;
    int32_t rectHeight = 1000000;
    int32_t regionWidth = 1000000;
    int32_t regionHeight = 1000000;
    int32_t maxLines = 0;
    bool gradient = false;
    RevazErevav::Color gradientBottom{1.0f, 1.0f, 1.0f, 1.0f};
    RevazErevav::Color gradientTop{1.0f, 1.0f, 1.0f, 1.0f};
    bool encoding = false;
    float spacingX = 0.0f;
    float spacingY = 0.0f;
    bool premultiply = false;
    RIRITextSymbolStyle symbolStyle = RIRITextSymbolStyle::None;
    // Derived by Update.
    int32_t finalSize = 0;
    float finalSpacingX = 0.0f;
    float finalLineHeight = 0.0f;
    float baseline = 0.0f;
    bool useSymbols = false;
};

class RIRIText : public ScriptObject
{
    SCRIPT_CLASS(RIRIText, ScriptObject, kInterfaceToolkitAssemblyName, "", "RIRIText")
public:
    using Alignment = RIRITextAlignment;
    using SymbolStyle = RIRITextSymbolStyle;
    using GlyphInfo = RIRITextGlyphInfo;
    using Color = RevazErevav::Color;
    using Color32 = RevazErevav::Color32;
    using Vector2 = RevazErevav::Vector2;
    using Vector3 = RevazErevav::Vector3;

    static inline RIRITextSettings settings;
    // The one record GetGlyph fills; read it before the next call.
    static inline GlyphInfo* glyph = nullptr;

    static void Update() { Update(true); }
    // request: a dynamic font renders the baseline's characters and measures them.
    static void Update(bool request);
    static void Prepare(ScriptString* text);
    // The bitmap font's symbol whose sequence stands at index, absent without one.
    static BMSymbol* GetSymbol(ScriptString* text, int32_t index, int32_t textLength);
    static float GetGlyphWidth(int32_t ch, int32_t prev);
    // The shared record filled for ch after prev, absent when the font has no such glyph.
    static GlyphInfo* GetGlyph(int32_t ch, int32_t prev);

    static float ParseAlpha(ScriptString* text, int32_t index);
    static Color ParseColor(ScriptString* text, int32_t offset) { return ParseColor24(text, offset); }
    static Color ParseColor24(ScriptString* text, int32_t offset);
    static Color ParseColor32(ScriptString* text, int32_t offset);
    static ScriptString* EncodeColor(Color c) { return EncodeColor24(c); }
    static ScriptString* EncodeColor24(Color c);
    static ScriptString* EncodeColor32(Color c);
    static ScriptString* EncodeAlpha(float a);
    // A tag at index: moves index past it. The flags it sets are dropped.
    static bool ParseSymbol(ScriptString* text, int32_t& index);
    // On false nothing changes; colour codes push onto colors when it is present.
    static bool ParseSymbol(ScriptString* text, int32_t& index, BetterList<Color>* colors, bool premultiply,
                            int32_t& sub, bool& bold, bool& italic, bool& underline, bool& strike,
                            bool& ignoreColor);
    static bool IsHex(char16_t ch);
    static ScriptString* StripSymbols(ScriptString* text);

    // Measuring and wrapping.
    static Vector2 CalculatePrintedSize(ScriptString* text);
    static int32_t CalculateOffsetToFit(ScriptString* text);
    static ScriptString* GetEndOfLineThatFits(ScriptString* text);
    static bool WrapText(ScriptString* text, ScriptString*& finalText) { return WrapText(text, finalText, false); }
    // keepCharCount: breaks only replace spaces, so the result has the input's length.
    static bool WrapText(ScriptString* text, ScriptString*& finalText, bool keepCharCount);

    // Printing: four vertices per quad appended; uvs and cols may be absent.
    static void Print(ScriptString* text, BetterList<Vector3>* verts, BetterList<Vector2>* uvs,
                      BetterList<Color32>* cols);
    // Shifts one line's vertices, from indexOffset to the end, inside rectWidth.
    static void Align(BetterList<Vector3>* verts, int32_t indexOffset, float printedWidth);

    // Character positions, caret and selection.
    static void PrintApproximateCharacterPositions(ScriptString* text, BetterList<Vector3>* verts,
                                                   BetterList<int32_t>* indices);
    static void PrintExactCharacterPositions(ScriptString* text, BetterList<Vector3>* verts,
                                             BetterList<int32_t>* indices);
    static int32_t GetExactCharacterIndex(BetterList<Vector3>* verts, BetterList<int32_t>* indices, Vector2 pos);
    static int32_t GetApproximateCharacterIndex(BetterList<Vector3>* verts, BetterList<int32_t>* indices,
                                                Vector2 pos);
    static void PrintCaretAndSelection(ScriptString* text, int32_t start, int32_t end, BetterList<Vector3>* caret,
                                       BetterList<Vector3>* highlight);

    // U+0020 and the thin, hair and zero-width spaces.
    static bool IsSpace(int32_t ch) { return ch == 0x20 || ch == 0x2009 || ch == 0x200A || ch == 0x200B; }

private:
    static bool ReadCharacter(char16_t ch, RevazErevav::CharacterInfo& info);
    static BetterList<Color>* Colors();
    static void ClearColors();

    static inline Color mInvisible{0.0f, 0.0f, 0.0f, 0.0f};
    static inline BetterList<Color>* mColors = nullptr;
    static inline float mAlpha = 1.0f;
    static inline RevazErevav::CharacterInfo mTempChar{};
    static inline BetterList<float>* mSizes = nullptr;
    static inline Color32 s_c0{};
    static inline Color32 s_c1{};
    static inline float mBoldOffset[8] = {-0.25f, 0.0f, 0.25f, 0.0f, 0.0f, -0.25f, 0.0f, 0.25f};
};
