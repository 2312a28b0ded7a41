// TextGenerator: the engine record behind a script text generator. Every populate lays the text
// out again (TextLayout) into plain arrays, placed in a box of given extents about a pivot with y
// up: the vertices, the cursor and advance of each character, the start and height of each line;
// best fit searches the largest whole size between two bounds at which the text fits the box.
// Nothing is cached. Uses the text layout and the shared vertex records.
#pragma once

#include <cstdint>
#include <vector>

#include "Platform/ScriptRuntime/ScriptRecords.h"
#include "Runtime/core/math/Color.h"
#include "Runtime/core/math/Vector2.h"
#include "Runtime/text/TextLayout.h"

class Font;

using UICharInfo = ScriptRecords::UICharInfo;
using UILineInfo = ScriptRecords::UILineInfo;

struct TextGenerationRequest
{
    Font* font = nullptr;
    ColorRGBA32 color{255, 255, 255, 255};
    int32_t fontSize = 0;
    int32_t fontStyle = 0;
    bool richText = false;
    bool resizeTextForBestFit = false;
    float scaleFactor = 1.0f;
    float lineSpacing = 1.0f;
    int32_t resizeTextMinSize = 0;
    int32_t resizeTextMaxSize = 0;
    // 0 truncate, 1 overflow.
    int32_t verticalOverflow = 0;
    // 0 wrap, 1 overflow.
    int32_t horizontalOverflow = 0;
    bool updateBounds = false;
    int32_t textAnchor = 0;
    Vector2f extents;
    Vector2f pivot;
    bool generateOutOfBounds = false;
};

class TextGenerator
{
public:
    // The largest size any layout of a populate takes, after scaling.
    static constexpr int32_t kMaxFontSize = 1000;

    // Lays the UTF-8 text out; without a font nothing is populated.
    void Populate(const char* utf8, const TextGenerationRequest& request);

    bool IsPopulated() const { return m_Populated; }
    // (0, 0, width, height) of the box or, where it overflows with bounds updated, of the text.
    Vector2f GetExtents() const { return m_Extents; }
    // Every count reads 0 until a populate succeeds.
    int32_t GetVertexCount() const { return m_Populated ? m_VertexCount : 0; }
    int32_t GetCharacterCount() const { return m_Populated ? static_cast<int32_t>(m_Characters.size()) : 0; }
    int32_t GetLineCount() const { return m_Populated ? static_cast<int32_t>(m_Lines.size()) : 0; }
    int32_t GetFontSizeUsedForBestFit() const { return m_FontSizeUsedForBestFit; }
    const std::vector<UIVertex>& GetVertices() const { return m_Vertices; }
    const std::vector<UICharInfo>& GetCharacters() const { return m_Characters; }
    const std::vector<UILineInfo>& GetLines() const { return m_Lines; }

private:
    void ResetVertices(size_t count);

    std::vector<UIVertex> m_Vertices;
    std::vector<UICharInfo> m_Characters;
    std::vector<UILineInfo> m_Lines;
    bool m_Populated = false;
    Vector2f m_Extents;
    int32_t m_VertexCount = 0;
    int32_t m_FontSizeUsedForBestFit = 0;
};

// Where text laid out with its top at y = 0 and x = 0 at its anchor point goes in a box of the
// extents about the pivot; freeHeight is the box's height less the text's.
Vector2f GetTextGeneratorOffset(Vector2f extents, int32_t anchor, Vector2f pivot, bool vaderCorrect, float freeHeight);
