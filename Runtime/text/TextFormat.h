// The format state of text and its rich-text changes: TextFormat (style bits, colour, size,
// material, quad rectangle), TextFormatChange (one parsed tag: where it stands, how many
// characters it covers, what it sets) and FormatStack, the formats in effect while a text is
// walked. The glyph requests of dynamic fonts and the text layout read them. Uses core/math.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "Runtime/core/math/Color.h"

// Style bits of text, the script side's FontStyle values.
enum TextStyleBits : int32_t
{
    kTextStyleNormal = 0,
    kTextStyleBold = 1,
    kTextStyleItalic = 2,
};

// Flags of a TextFormatChange: the tag's own bit (1 << tag index below 6), the closing mark.
enum TextFormatChangeFlags : int32_t
{
    kFormatBold = 1,
    kFormatItalic = 2,
    kFormatColor = 4,
    kFormatSize = 8,
    kFormatMaterial = 16,
    kFormatImage = 32,
    kFormatClosing = 0x8000,
};

struct TextFormat
{
    int32_t style = kTextStyleNormal;
    ColorRGBA32 color{255, 255, 255, 255};
    int32_t size = 0;
    int32_t material = 0;
    float quadX = 0.0f;
    float quadY = 0.0f;
    float quadWidth = 1.0f;
    float quadHeight = 1.0f;
};

struct TextFormatChange
{
    int32_t start = 0;  // index of the tag's "<"
    int32_t length = 0; // characters the tag covers, "<" to ">"; 0 for a quad's closing record
    TextFormat format;
    int32_t flags = 0;

    bool IsClosing() const { return (flags & kFormatClosing) != 0; }
};

using TextFormatChanges = std::vector<TextFormatChange>;

class FormatStack
{
public:
    // One base entry with the colour, size and style.
    FormatStack(ColorRGBA32 color, int32_t size, int32_t style);

    // A closing change pops the top entry; any other pushes a copy of the top with the
    // change's style bits added and the colour, size or material it sets replaced.
    void PushFormat(const TextFormatChange& change);

    const TextFormat& Top() const { return m_Formats.back(); }
    std::size_t Depth() const { return m_Formats.size(); }

private:
    std::vector<TextFormat> m_Formats;
};
