#include "Runtime/text/TextGenerator.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>

#include "Runtime/core/logging/Log.h"
#include "Runtime/core/math/SaturatingInt.h"
#include "Runtime/text/UTF16String.h"

namespace text_generator
{
// Position (0, 0, 0), facing -z, opaque white, no texture coordinates, tangent (1, 0, 0, -1).
const UIVertex kDefaultVertex = {{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, -1.0f}, {255, 255, 255, 255}, {0.0f, 0.0f},
                                 {0.0f, 0.0f},       {1.0f, 0.0f, 0.0f, -1.0f}};

float RoundHalfUp(float value)
{
    return std::floor(value + 0.5f);
}

// floor(size x scale), at most the largest size. A size below 0 is held to the same magnitude:
// the best-fit search steps by the difference of its bounds and by one below a size, which past
// the int range would wrap into a search of billions of layouts. The float is bounded before the
// cast, which is undefined past the int range: a NaN scale gives 0 (the font's own size).
int32_t ScaledSize(int32_t size, float scaleFactor)
{
    const float scaled = std::floor(static_cast<float>(size) * scaleFactor);
    if (std::isnan(scaled))
        return 0;
    constexpr float kLargest = static_cast<float>(TextGenerator::kMaxFontSize);
    return static_cast<int32_t>(std::clamp(scaled, -kLargest, kLargest));
}
}

void TextGenerator::ResetVertices(size_t count)
{
    m_Vertices.assign(count, text_generator::kDefaultVertex);
}

void TextGenerator::Populate(const char* utf8, const TextGenerationRequest& request)
{
    using namespace text_generator;
    m_Populated = false;
    if (request.font == nullptr)
        return;
    // A box, pivot, scale or spacing that is not a finite number places every vertex at NaN or
    // infinity (or lays out nothing): the populate fails instead of handing such a mesh on.
    const float placement[] = {request.extents.x, request.extents.y, request.pivot.x, request.pivot.y,
                               request.scaleFactor, request.lineSpacing};
    for (float value : placement)
    {
        if (!std::isfinite(value))
        {
            LogError("Text generation needs finite extents, pivot, scale factor and line spacing.");
            return;
        }
    }

    const int32_t column = request.textAnchor % 3;
    const int32_t alignment = request.textAnchor >= 0 && request.textAnchor <= 8 && column != 0 ? column : 0;
    const float boxWidth = request.extents.x * request.scaleFactor + 0.0001f;
    const float boxHeight = request.extents.y * request.scaleFactor + 0.0001f;

    const int32_t baseSize = ScaledSize(request.fontSize, request.scaleFactor);
    const int32_t lowBound = ScaledSize(request.resizeTextMinSize, request.scaleFactor);
    const int32_t highBound =
        ScaledSize(std::max(request.resizeTextMinSize, request.resizeTextMaxSize), request.scaleFactor);
    int32_t startSize = baseSize;
    if (request.resizeTextForBestFit)
        startSize = std::max(std::min(startSize, highBound), lowBound);

    const size_t byteCount = utf8 != nullptr ? std::strlen(utf8) : 0;
    const size_t vertexCount = 4 * byteCount + 4;
    ResetVertices(vertexCount);
    const UTF16String text(utf8 != nullptr ? utf8 : "");

    TextLayoutSettings settings;
    settings.font = request.font;
    settings.color = request.color;
    settings.fontStyle = request.fontStyle;
    settings.scaleFactor = request.scaleFactor;
    settings.lineSpacing = request.lineSpacing;
    settings.alignment = alignment;
    settings.maxWidth = request.horizontalOverflow == 1 ? FLT_MAX : boxWidth;
    settings.maxHeight = request.verticalOverflow == 1 ? FLT_MAX : boxHeight;
    settings.richText = request.richText;
    settings.tabSize = 4;
    settings.vaderCorrect = true;
    settings.generateOutOfBounds = request.generateOutOfBounds;

    int32_t current = startSize;
    int32_t lastFitting = startSize;
    int32_t low = lowBound;
    int32_t high = highBound;
    bool done = false;
    std::optional<TextLayout> layout;
    for (;;)
    {
        // The size ratio makes the vader size the current size; a start size of 0 (the font's
        // own) has no ratio to scale by, so the current size goes in as it is.
        settings.size = startSize != 0 ? startSize : current;
        settings.sizeRatio = startSize != 0 ? static_cast<float>(current) / static_cast<float>(startSize) : 1.0f;
        layout.emplace(text, settings, m_Vertices);
        bool fits = layout->Prepare();
        if (fits)
            fits = layout->Layout();
        if (!request.resizeTextForBestFit || done)
            break;
        if (fits)
        {
            lastFitting = current;
            low = current;
        }
        else
            high = current - 1;
        if (high < low)
            high = low = lowBound;
        const int32_t step = (high - low + 1) / 2;
        ResetVertices(vertexCount);
        done = high == low;
        current = done ? lastFitting : low + step;
    }

    m_FontSizeUsedForBestFit = current;
    int32_t anchor = request.textAnchor;
    // A box lower than the line puts middle and lower texts at the top of their column.
    if (layout->GetLineHeight() > boxHeight && anchor >= 3 && anchor <= 8)
        anchor %= 3;
    const Rectf textRect = layout->GetTextRect();
    m_Extents.x = request.horizontalOverflow == 1 && request.updateBounds ? textRect.width : boxWidth;
    m_Extents.y = request.verticalOverflow == 1 && request.updateBounds ? textRect.height : boxHeight;
    const Vector2f offset =
        GetTextGeneratorOffset(m_Extents, anchor, request.pivot, true, m_Extents.y - textRect.height);
    for (UIVertex& vertex : m_Vertices)
    {
        vertex.position.x += offset.x;
        vertex.position.y = -(vertex.position.y + offset.y);
    }

    const std::vector<Vector2f>& cursors = layout->GetCursorPositions();
    const std::vector<float>& advances = layout->GetAdvances();
    m_Characters.resize(cursors.size());
    for (size_t i = 0; i < cursors.size(); ++i)
    {
        // Characters after a pass that stopped early were never placed.
        if (static_cast<int32_t>(i) > layout->GetLastPosition())
            m_Characters[i] = UICharInfo{{0.0f, 0.0f}, 0.0f};
        else
            m_Characters[i] = UICharInfo{{cursors[i].x + offset.x, -(cursors[i].y + offset.y)}, advances[i]};
    }
    const std::vector<int32_t>& starts = layout->GetLineStarts();
    const std::vector<float>& heights = layout->GetLineHeights();
    m_Lines.resize(starts.size());
    for (size_t i = 0; i < starts.size(); ++i)
        m_Lines[i] = UILineInfo{starts[i], SaturatingInt32(heights[i])};

    m_VertexCount = layout->GetVertexCount();
    m_Vertices.resize(static_cast<size_t>(m_VertexCount));
    m_Populated = true;
}

Vector2f GetTextGeneratorOffset(Vector2f extents, int32_t anchor, Vector2f pivot, bool vaderCorrect, float freeHeight)
{
    float horizontal = 0.0f;
    float vertical = 0.0f;
    if (anchor >= 0 && anchor <= 8)
    {
        const int32_t column = anchor % 3;
        const int32_t row = anchor / 3;
        horizontal = column == 1 ? extents.x / 2.0f : column == 2 ? extents.x : 0.0f;
        vertical = row == 2 ? freeHeight : row == 1 ? freeHeight / 2.0f : 0.0f;
        if (vaderCorrect)
        {
            horizontal = text_generator::RoundHalfUp(horizontal);
            vertical = text_generator::RoundHalfUp(vertical);
        }
    }
    return Vector2f{horizontal - pivot.x * extents.x, vertical - (1.0f - pivot.y) * extents.y};
}
