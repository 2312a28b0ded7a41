// TextLayout: one pass that lays a UTF-16 text out in a font, quad by quad, into a vertex array
// its caller owns: rich-text format changes, kerning, tab stops, word wrap, line alignment,
// per-line baseline offsets, one index list per material and truncation at a maximum height.
// Pixels, y growing downward; the first line's top is y = 0 and x = 0 the anchor point of every
// line. The text mesh generator and the script text generator both run it. Uses the fonts, the
// rich-text tags and the shared vertex record.
#pragma once

#include <cfloat>
#include <cstdint>
#include <optional>
#include <vector>

#include "Platform/ScriptRuntime/ScriptRecords.h"
#include "Runtime/core/math/Rect.h"
#include "Runtime/core/math/Vector2.h"
#include "Runtime/text/TextFormat.h"
#include "Runtime/text/UTF16String.h"

class Font;

using UIVertex = ScriptRecords::UIVertex;

// Materials a text may name; every index fits one of these lists.
constexpr int kMaxTextMaterials = 8;
// Characters one layout places at most: four vertices each, so every index fits 16 bits.
constexpr int32_t kMaxLaidOutCharacters = 16382;

struct TextLayoutSettings
{
    Font* font = nullptr;
    ColorRGBA32 color{255, 255, 255, 255};
    // 0: the font's own size.
    int32_t size = 0;
    int32_t fontStyle = 0;
    float scaleFactor = 1.0f;
    float sizeRatio = 1.0f;
    // 0 left, 1 centre, 2 right.
    int32_t alignment = 0;
    // 0: no wrapping.
    float maxWidth = 0.0f;
    float maxHeight = FLT_MAX;
    bool richText = false;
    bool vaderCorrect = true;
    int32_t tabSize = 4;
    float lineSpacing = 1.0f;
    // Keep laying out past the height instead of stopping at the first line that does not fit.
    bool generateOutOfBounds = false;
};

class TextLayout
{
public:
    // vertices: four per character of the text plus four, written from the start.
    TextLayout(const UTF16String& text, const TextLayoutSettings& settings, std::vector<UIVertex>& vertices);

    // Tags, material indices, glyphs, the tab width and the default line height; whether one
    // line fits the maximum height.
    bool Prepare();
    // Lays every character out; false when the text does not fit the maximum height.
    bool Layout();

    // The widest line's box: x by the alignment, y 0, the height of all lines.
    Rectf GetTextRect() const;

    int32_t GetCharacterCount() const { return m_Count; }
    // The last position the pass reached (its cursor is set); -1 before Layout. A pass that
    // stopped early leaves the positions after it unwritten.
    int32_t GetLastPosition() const { return m_LastPosition; }
    int32_t GetMaterialCount() const { return m_MaterialCount; }
    int32_t GetVertexCount() const { return m_WritePosition; }
    float GetDefaultLineHeight() const { return m_DefaultLineHeight; }
    // The height of the line being laid out when the pass ended.
    float GetLineHeight() const { return m_LineHeight; }
    bool Fits() const { return m_Fits; }
    const std::vector<uint16_t>& GetIndices(int material) const { return m_Indices[material]; }
    const std::vector<Vector2f>& GetCursorPositions() const { return m_CursorPositions; }
    const std::vector<float>& GetAdvances() const { return m_Advances; }
    const std::vector<int32_t>& GetLineStarts() const { return m_LineStarts; }
    const std::vector<float>& GetLineHeights() const { return m_LineHeights; }

    // The amount of the kerning pair (left, right) of the font, if it has one.
    static std::optional<float> FindKerningPair(const Font& font, uint16_t left, uint16_t right);

private:
    float Round(float value) const;
    void ApplyFormatChanges(int32_t& i);
    void WriteEmptyQuad(float x, float y);
    void WriteQuad(int32_t character, const float corners[4][2], const float uvs[4][2], ColorRGBA32 color,
                   int32_t material);
    bool ProcessCharacter(uint16_t c, int32_t i);
    void ProcessSpace(int32_t i);
    bool ProcessTab(int32_t i);
    // Steps 1-5 of a line's end; a line that does not fit returns false, before the reset
    // unless out-of-bounds generation is on.
    bool EndLine(int32_t i);
    float LargestCharacterHeight(int32_t first, int32_t last) const;
    void AlignLine(int32_t first, int32_t count, float width);
    void OffsetQuads(int32_t first, int32_t count, float dx, float dy);
    float GetBaselineOffset(float lineHeight) const;

    // Inputs.
    UTF16String m_Text;
    TextLayoutSettings m_Settings;
    std::vector<UIVertex>& m_Vertices;
    TextFormatChanges m_Changes;
    std::vector<uint16_t> m_Indices[kMaxTextMaterials];
    int32_t m_VaderSize = 0;

    // Progress.
    size_t m_NextChange = 0;
    int32_t m_PreviousCharacter = -1;
    int32_t m_WordStart = 0;
    int32_t m_LineStart = 0;
    int32_t m_SpaceRunStart = 0;
    int32_t m_Count = 0;
    int32_t m_MaterialCount = 0;
    int32_t m_WritePosition = 0;
    int32_t m_LastPosition = -1;

    // Line state.
    float m_LineHeight = 0.0f;
    float m_LineWidth = 0.0f;
    float m_WordWidth = 0.0f;
    float m_WidthBeforeSpaces = 0.0f;
    float m_CursorXAtWordStart = 0.0f;
    float m_PendingSpaceWidth = 0.0f;
    int32_t m_PendingSpaceCount = 0;
    float m_WidestLine = 0.0f;
    float m_CursorX = 0.0f;
    float m_CursorY = 0.0f;
    float m_CursorZ = 0.0f;
    int32_t m_TabWidth = 0;

    // Results.
    FormatStack m_FormatStack;
    float m_DefaultLineHeight = 0.0f;
    std::vector<float> m_CharacterHeights;
    bool m_Fits = true;
    std::vector<Vector2f> m_CursorPositions;
    std::vector<int32_t> m_LineStarts;
    std::vector<float> m_LineHeights;
    std::vector<float> m_Advances;
};
