/*
 * Turns a string and a font into a mesh with one quad per character: sk2dTextGeomGen wraps, lays
 * out and tints the text, and sk2dTextMesh owns the properties, the arrays and the mesh. A
 * property setter writes into data, adds bits to updateFlags and queues the component; the update
 * manager later calls DoNotUse__CommitInternal, which redoes what the bits ask for. Text goes
 * through FormatText, then SetTextMeshGeom, then TintColors, or a plain copy for packed fonts. The
 * generator keeps its current colours and GeomData in static members, so one text must be finished
 * before the next starts.
 */
#include "Kits/Sk2d/TextMesh.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "Kits/Sk2d/Camera.h"
#include "Kits/Sk2d/UpdateManager.h"
#include "ScriptEngine/TypedLookups.h"

namespace SE = RevazErevav;
using Sk2d::At;
using Sk2d::Required;
using GeomData = sk2dTextGeomGen::GeomData;

namespace
{
// Vertex colours for packed fonts, indexed by glyph->channel & 3. Each has one component at 255
// and the rest at 0, in the order blue, green, red, alpha, so the colour names a texture channel
// instead of tinting.
const SE::Color32 kChannelSelectColors[4] = {{0, 0, 255, 0}, {0, 255, 0, 0}, {255, 0, 0, 0}, {0, 0, 0, 255}};
// Opaque magenta, shown when the hex digits of a colour code cannot be read.
const SE::Color32 kErrorColor{255, 0, 255, 255};

// A null string reads as empty, so the passes below need no null test of their own.
std::u16string TmChars(const ScriptString* text)
{
    if (text == nullptr)
        return std::u16string();
    return std::u16string(ScriptRuntime::StringChars(text), static_cast<size_t>(ScriptRuntime::StringLength(text)));
}

ScriptString* TmString(const std::u16string& chars)
{
    return ScriptRuntime::StringNewUTF16(chars.data(), static_cast<int32_t>(chars.size()));
}

// Returns -1 for a character that is not a hex digit, so the sign must be tested before the value
// is used. 'b' gives 1 + 10 = 11.
int32_t TmHexDigit(char16_t c)
{
    if (c >= u'0' && c <= u'9')
        return c - u'0';
    if (c >= u'a' && c <= u'f')
        return c - u'a' + 10;
    if (c >= u'A' && c <= u'F')
        return c - u'A' + 10;
    return -1;
}

// The characters an inline code takes after its '^': 5, 9, 9, 17 for the colour codes, 1 for a
// gradient row or an escaped caret, 0 for anything else (the caret alone is dropped).
int32_t TmCodeLength(char16_t selector)
{
    switch (selector)
    {
    case u'c': return 5;
    case u'C': return 9;
    case u'g': return 9;
    case u'G': return 17;
    case u'^': return 1;
    default: return selector >= u'0' && selector <= u'9' ? 1 : 0;
    }
}

// count colours of `digits` hex digits each from text[start..]; false when a character is missing
// or is not a hex digit.
bool TmParseColors(const std::u16string& text, size_t start, int32_t digits, int32_t count, SE::Color32* out)
{
    for (int32_t k = 0; k < count; ++k)
    {
        uint8_t channels[4];
        for (int32_t ch = 0; ch < 4; ++ch)
        {
            int32_t value = 0;
            for (int32_t d = 0; d < digits; ++d)
            {
                // Digits lie back to back, channel after channel and colour after colour. With two
                // digits a channel, the first digit of channel 2 in colour 1 is at start + (1 * 4
                // + 2) * 2 = start + 12.
                const size_t at = start + static_cast<size_t>((k * 4 + ch) * digits + d);
                const int32_t digit = at < text.size() ? TmHexDigit(text[at]) : -1;
                if (digit < 0)
                    return false;
                value = value * 16 + digit;
            }
            // A single digit is spread over the full byte range: 17 * 15 is 255, and 8 becomes
            // 136, the same as the pair 88.
            channels[ch] = static_cast<uint8_t>(digits == 1 ? value * 17 : value);
        }
        out[k] = SE::Color32(channels[0], channels[1], channels[2], channels[3]);
    }
    return true;
}

// Applies the code whose selector is at text[i + 1] (the geometry pass); returns the index after it.
size_t TmApplyCode(const std::u16string& text, size_t i)
{
    // The caller must have checked that a character follows the caret; this line reads it without
    // a test.
    const char16_t selector = text[i + 1];
    const int32_t length = TmCodeLength(selector);
    SE::Color32 colors[2];
    // One bad digit turns both edges magenta, even when the first of two colours was read
    // correctly.
    auto setBoth = [&](bool ok, SE::Color32 top, SE::Color32 bottom) {
        sk2dTextGeomGen::meshTopColor = ok ? top : kErrorColor;
        sk2dTextGeomGen::meshBottomColor = ok ? bottom : kErrorColor;
    };
    switch (selector)
    {
    case u'c':
    {
        const bool ok = TmParseColors(text, i + 2, 1, 1, colors);
        setBoth(ok, colors[0], colors[0]);
        break;
    }
    case u'C':
    {
        const bool ok = TmParseColors(text, i + 2, 2, 1, colors);
        setBoth(ok, colors[0], colors[0]);
        break;
    }
    case u'g':
    {
        const bool ok = TmParseColors(text, i + 2, 1, 2, colors);
        setBoth(ok, colors[0], colors[1]);
        break;
    }
    case u'G':
    {
        const bool ok = TmParseColors(text, i + 2, 2, 2, colors);
        setBoth(ok, colors[0], colors[1]);
        break;
    }
    default:
        // A digit picks a gradient row as a fraction of the row count: with 4 rows, ^2 gives 2 / 4
        // = 0.5. A count of 0 is taken as 1 to avoid dividing by zero.
        if (selector >= u'0' && selector <= u'9')
        {
            const int32_t count = sk2dTextGeomGen::curGradientCount;
            sk2dTextGeomGen::meshGradientTexU =
                static_cast<float>(selector - u'0') / static_cast<float>(count > 0 ? count : 1);
        }
        break;
    }
    // The full length is skipped even when digits are bad or missing, so the index can lie past
    // the end of the text. The caller must compare it with size() before reading again.
    return i + 1 + static_cast<size_t>(length);
}

float TmLineHeight(sk2dTextMeshData* data, sk2dFontData* font)
{
    return (font->lineHeight + data->lineSpacing) * data->scale.y;
}

// Floor rounds toward negative infinity, not toward zero: -1.3 with a step of 0.5 becomes -1.5. A
// zero step leaves the value alone instead of dividing by it.
float TmSnapDown(float value, float step)
{
    return step != 0.0f ? std::floor(value / step) * step : value;
}

// Distance from this character's origin to the next one. Kerning pairs text[i] with the character
// right after it in the raw text, so the last character gets none. Measuring and geometry must
// pass the same index, or the anchored text would not match its measured width.
float TmAdvance(sk2dTextMeshData* data, sk2dFontData* font, const std::u16string& text, size_t i, sk2dFontChar* glyph)
{
    float advance = (glyph->advance + data->spacing) * data->scale.x;
    if (data->kerning && i + 1 < text.size())
        advance += font->KerningAmount(text[i], text[i + 1]) * data->scale.x;
    return advance;
}

// Visits the characters that take a glyph (measuring and counting): line breaks and inline codes
// are reported apart; an escaped caret is one character.
template <class OnGlyph, class OnBreak>
void TmWalk(const std::u16string& text, bool inlineStyling, OnGlyph onGlyph, OnBreak onBreak)
{
    // Either callback can end the walk by returning false, which is how a character limit is
    // applied.
    size_t i = 0;
    while (i < text.size())
    {
        const char16_t c = text[i];
        if (c == u'\n')
        {
            if (!onBreak())
                return;
            ++i;
            continue;
        }
        if (inlineStyling && c == u'^')
        {
            // A lone caret at the end of the text ends the walk, matching the break in
            // SetTextMeshGeom.
            if (i + 1 >= text.size())
                return;
            if (text[i + 1] == u'^')
            {
                // The index of the second caret is reported, so that kerning pairs it with the
                // character after the escape.
                if (!onGlyph(i + 1))
                    return;
                i += 2;
                continue;
            }
            i += 1 + static_cast<size_t>(TmCodeLength(text[i + 1]));
            continue;
        }
        if (!onGlyph(i))
            return;
        ++i;
    }
}

// Returns the widest line as x and the height as a negative y, because lines run downward from 0.
// Three lines of height 2 give y = -6; an empty text still counts as one line and gives -2.
SE::Vector2 TmMeasure(const std::u16string& text, sk2dTextMeshData* data, sk2dFontData* font)
{
    const float lh = TmLineHeight(data, font);
    float widest = 0.0f, x = 0.0f, y = 0.0f;
    int32_t measured = 0;
    TmWalk(
        text, data->inlineStyling,
        [&](size_t i) {
            // Characters past maxChars get no quad, so they must not widen the text or add lines
            // either.
            if (measured >= data->maxChars)
                return false;
            x += TmAdvance(data, font, text, i, font->GlyphFor(text[i]));
            ++measured;
            return true;
        },
        [&]() {
            if (measured >= data->maxChars)
                return false;
            widest = std::max(widest, x);
            x = 0.0f;
            y -= lh;
            return true;
        });
    // The last line has no break after it, so its width is compared here.
    widest = std::max(widest, x);
    return SE::Vector2(widest, y - lh);
}
}

// ---- records ----

sk2dTextMeshData::sk2dTextMeshData()
    : version(0), text(Sk2d::Text("")), color(1.0f, 1.0f, 1.0f, 1.0f), color2(1.0f, 1.0f, 1.0f, 1.0f),
      useGradient(false), textureGradient(0), anchor(TextAnchor::LowerLeft), renderLayer(0), scale(1.0f, 1.0f, 1.0f),
      kerning(false), maxChars(16), inlineStyling(false), formatting(false), wordWrapWidth(0), spacing(0.0f),
      lineSpacing(0.0f)
{
}

// ---- generator ----

GeomData* sk2dTextGeomGen::Data(sk2dTextMeshData* textMeshData, sk2dFontData* fontData, ScriptString* formattedText)
{
    // One GeomData is created on first use and refilled by each call. The returned pointer
    // therefore changes its contents at the next call and must not be kept across it.
    if (tmpData == nullptr)
        tmpData = ScriptNew<GeomData>();
    tmpData->textMeshData = textMeshData;
    tmpData->fontInst = fontData;
    tmpData->formattedText = formattedText;
    return tmpData;
}

// Sizes follow maxChars and not the length of the text, so the text can change without new
// buffers. SetTextMeshGeom blanks the quads that are left over.
void sk2dTextGeomGen::GetTextMeshGeomDesc(int32_t& numVertices, int32_t& numIndices, GeomData* geomData)
{
    const int32_t maxChars = Required(Required(geomData)->textMeshData)->maxChars;
    numVertices = 4 * maxChars;
    numIndices = 6 * maxChars;
}

// Measures str, not the formattedText held in geomData; from there just the settings and the font
// are used.
SE::Vector2 sk2dTextGeomGen::GetMeshDimensionsForString(ScriptString* str, GeomData* geomData)
{
    return TmMeasure(TmChars(str), Required(geomData)->textMeshData, Required(geomData->fontInst));
}

// Expects the negative height that TmMeasure returns, and gives the offset of the first line.
// Dividing the anchor by 3 picks the row. For three lines of height 2 (textHeight -6) the rows
// give -2, 6 / 2 - 2 = 1 and 6 - 2 = 4; in the last case the third line lands on 4 - 4 = 0.
float sk2dTextGeomGen::GetYAnchorForHeight(float textHeight, GeomData* geomData)
{
    sk2dTextMeshData* data = geomData->textMeshData;
    sk2dFontData* font = geomData->fontInst;
    const float lh = TmLineHeight(data, font);
    switch (static_cast<int32_t>(data->anchor) / 3)
    {
    case 0: return -lh;
    case 1:
    {
        const float y = -textHeight / 2.0f - lh;
        // Half a height can fall between texels, so fonts from version 2 on are moved down to a
        // whole scaled texel.
        return font->version >= 2 ? TmSnapDown(y, font->texelSize.y * data->scale.y) : y;
    }
    case 2: return -textHeight - lh;
    default: return 0.0f;
    }
}

float sk2dTextGeomGen::GetXAnchorForWidth(float lineWidth, GeomData* geomData)
{
    sk2dTextMeshData* data = geomData->textMeshData;
    sk2dFontData* font = geomData->fontInst;
    switch (static_cast<int32_t>(data->anchor) % 3)
    {
    case 0: return 0.0f;
    case 1:
    {
        const float x = -lineWidth / 2.0f;
        return font->version >= 2 ? TmSnapDown(x, font->texelSize.x * data->scale.x) : x;
    }
    case 2: return -lineWidth;
    default: return 0.0f;
    }
}

// Writes four vertices per character from offset on and returns how many characters were drawn.
// The arrays must have room for offset + 4 * maxChars entries, because the unused quads are
// written too; uv2 may be null. The colours are untinted: the colour properties are applied
// afterwards by TintColors.
int32_t sk2dTextGeomGen::SetTextMeshGeom(ScriptArrayOf<SE::Vector3>* pos, ScriptArrayOf<SE::Vector2>* uv,
                                         ScriptArrayOf<SE::Vector2>* uv2, ScriptArrayOf<SE::Color32>* color,
                                         int32_t offset, GeomData* geomData)
{
    sk2dTextMeshData* data = Required(Required(geomData)->textMeshData);
    sk2dFontData* font = Required(geomData->fontInst);
    const std::u16string text = TmChars(geomData->formattedText);
    const bool gradients = font->textureGradients && uv2 != nullptr;
    // The current colours and gradient row are static and are changed by inline codes, so they are
    // reset here. Otherwise the last code of one text would colour the start of the next.
    meshTopColor = SE::Color32(255, 255, 255, 255);
    meshBottomColor = meshTopColor;
    meshGradientTexU = static_cast<float>(data->textureGradient) /
                       static_cast<float>(font->gradientCount < 1 ? 1 : font->gradientCount);
    curGradientCount = font->gradientCount;

    const float lh = TmLineHeight(data, font);
    // The vertical anchor depends on the height of the whole text, so that is measured before the
    // first quad is placed. Horizontal anchoring waits until a line's width is known.
    const float ya = GetYAnchorForHeight(TmMeasure(text, data, font).y, geomData);
    const float sx = data->scale.x, sy = data->scale.y;
    float x = 0.0f, y = 0.0f;
    int32_t n = 0, lineStart = 0;
    // Moves the finished quads from..to-1 sideways by the anchor shift of their line.
    auto shiftLine = [&](int32_t from, int32_t to, float lineWidth) {
        const float shift = GetXAnchorForWidth(lineWidth, geomData);
        for (int32_t q = from; q < to; ++q)
            for (int32_t v = 0; v < 4; ++v)
                At(pos, offset + 4 * q + v).x += shift;
    };
    size_t i = 0;
    while (i < text.size() && n < data->maxChars)
    {
        const char16_t c = text[i];
        // A line break breaks the line whether or not the font has a glyph for it, as the
        // measuring and wrapping passes do.
        if (c == u'\n')
        {
            // The line is complete, so x is its width. The break itself takes no quad, so the next
            // line starts at the same n.
            shiftLine(lineStart, n, x);
            y -= lh;
            x = 0.0f;
            lineStart = n;
            ++i;
            continue;
        }
        size_t glyphAt = i;
        if (data->inlineStyling && c == u'^')
        {
            // Leaves the loop instead of returning, so that the last line is still shifted and the
            // unused quads are still cleared.
            if (i + 1 >= text.size())
                break;
            if (text[i + 1] != u'^')
            {
                // A code changes the current colours or gradient row for the characters after it;
                // it takes no quad and does not move x.
                i = TmApplyCode(text, i);
                continue;
            }
            glyphAt = i + 1;
        }
        sk2dFontChar* glyph = font->GlyphFor(text[glyphAt]);
        const int32_t base = offset + 4 * n;
        // Corner order is fixed: 0 and 1 share p0.y, 2 and 3 share p1.y, while 0 and 2 share p0.x.
        // The texture coordinates, the top and bottom colours and SetTextMeshIndices rely on it.
        At(pos, base + 0) = SE::Vector3(x + glyph->p0.x * sx, ya + y + glyph->p0.y * sy, 0.0f);
        At(pos, base + 1) = SE::Vector3(x + glyph->p1.x * sx, ya + y + glyph->p0.y * sy, 0.0f);
        At(pos, base + 2) = SE::Vector3(x + glyph->p0.x * sx, ya + y + glyph->p1.y * sy, 0.0f);
        At(pos, base + 3) = SE::Vector3(x + glyph->p1.x * sx, ya + y + glyph->p1.y * sy, 0.0f);
        // A flipped glyph lies turned in the texture: going from corner 0 to corner 1 changes v
        // instead of u.
        if (glyph->flipped)
        {
            At(uv, base + 0) = SE::Vector2(glyph->uv1.x, glyph->uv1.y);
            At(uv, base + 1) = SE::Vector2(glyph->uv1.x, glyph->uv0.y);
            At(uv, base + 2) = SE::Vector2(glyph->uv0.x, glyph->uv1.y);
            At(uv, base + 3) = SE::Vector2(glyph->uv0.x, glyph->uv0.y);
        }
        else
        {
            At(uv, base + 0) = SE::Vector2(glyph->uv0.x, glyph->uv0.y);
            At(uv, base + 1) = SE::Vector2(glyph->uv1.x, glyph->uv0.y);
            At(uv, base + 2) = SE::Vector2(glyph->uv0.x, glyph->uv1.y);
            At(uv, base + 3) = SE::Vector2(glyph->uv1.x, glyph->uv1.y);
        }
        // The glyph's own gradient coordinates are moved sideways to the current row by the same
        // amount at each corner.
        if (gradients)
            for (int32_t k = 0; k < 4; ++k)
                At(uv2, base + k) = At(glyph->gradientUv, k) + SE::Vector2(meshGradientTexU, 0.0f);
        // For packed fonts the vertex colour carries the channel choice, so colours set by inline
        // codes do not show.
        if (font->isPacked)
        {
            const SE::Color32 select = kChannelSelectColors[glyph->channel & 3];
            for (int32_t k = 0; k < 4; ++k)
                At(color, base + k) = select;
        }
        else
        {
            At(color, base + 0) = meshTopColor;
            At(color, base + 1) = meshTopColor;
            At(color, base + 2) = meshBottomColor;
            At(color, base + 3) = meshBottomColor;
        }
        // glyphAt is passed rather than i, so an escaped caret uses the second caret, as TmMeasure
        // does.
        x += TmAdvance(data, font, text, glyphAt, glyph);
        ++n;
        i = glyphAt + 1;
    }
    // The last line has no break to trigger its shift.
    shiftLine(lineStart, n, x);
    // The mesh keeps maxChars quads whatever the text, so the rest are collapsed to a point and
    // cover no area. Without this, the end of a longer earlier text would stay visible.
    for (int32_t q = n; q < data->maxChars; ++q)
    {
        const int32_t base = offset + 4 * q;
        for (int32_t k = 0; k < 4; ++k)
        {
            At(pos, base + k) = SE::Vector3::get_zero();
            At(uv, base + k) = SE::Vector2(0.0f, 0.0f);
            if (gradients)
                At(uv2, base + k) = SE::Vector2(0.0f, 0.0f);
            At(color, base + k) = font->isPacked ? SE::Color32(0, 0, 0, 0) : (k < 2 ? meshTopColor : meshBottomColor);
        }
    }
    return n;
}

// Index values depend on maxChars and vStart but not on the text, so they are needed again only
// when the buffers are remade. With vStart 100, character 2 starts at vertex 108 and gives 108,
// 109, 111, 110, 108, 111.
void sk2dTextGeomGen::SetTextMeshIndices(ScriptArrayOf<int32_t>* indices, int32_t offset, int32_t vStart,
                                         GeomData* geomData, int32_t)
{
    // Two triangles, 0-1-3 and 2-0-3, that wind the same way, so both face the same side.
    const int32_t quad[6] = {0, 1, 3, 2, 0, 3};
    const int32_t maxChars = Required(Required(geomData)->textMeshData)->maxChars;
    for (int32_t k = 0; k < maxChars; ++k)
        for (int32_t j = 0; j < 6; ++j)
            At(indices, offset + 6 * k + j) = vStart + 4 * k + quad[j];
}

// Multiplies the untinted colours by the text colours into a separate array, so a new tint starts
// from the original colours and repeated changes do not add up. offset must be the start of a
// quad, because i % 4 tells the top corners (0, 1) from the bottom ones (2, 3).
void sk2dTextGeomGen::TintColors(ScriptArrayOf<SE::Color32>* untinted, ScriptArrayOf<SE::Color32>* colors,
                                 int32_t offset, int32_t count, sk2dTextMeshData* data, bool premultipliedAlpha)
{
    const SE::Color32 top(data->color);
    const SE::Color32 bottom(data->useGradient ? data->color2 : data->color);
    for (int32_t i = 0; i < count; ++i)
    {
        const SE::Color32 u = At(untinted, offset + i);
        const SE::Color32 t = i % 4 < 2 ? top : bottom;
        // Whole-number product scaled back to a byte and cut, not rounded: 200 * 128 / 255 gives
        // 100.
        SE::Color32 c(static_cast<uint8_t>(u.r * t.r / 255), static_cast<uint8_t>(u.g * t.g / 255),
                      static_cast<uint8_t>(u.b * t.b / 255), static_cast<uint8_t>(u.a * t.a / 255));
        // Uses the alpha that has already been tinted, so this has to come after the
        // multiplication above; alpha itself stays as it is.
        if (premultipliedAlpha)
        {
            c.r = static_cast<uint8_t>(c.r * c.a / 255);
            c.g = static_cast<uint8_t>(c.g * c.a / 255);
            c.b = static_cast<uint8_t>(c.b * c.a / 255);
        }
        At(colors, offset + i) = c;
    }
}

// Wraps words by inserting line breaks. When formatting is off, the width is 0 or the font has no
// texel size, the string passed in is returned itself, without a copy.
ScriptString* sk2dTextGeomGen::FormatText(ScriptString* unformatted, sk2dTextMeshData* data, sk2dFontData* font)
{
    if (!data->formatting || data->wordWrapWidth == 0 || (font->texelSize.x == 0.0f && font->texelSize.y == 0.0f))
        return unformatted;
    const std::u16string text = TmChars(unformatted);
    // wordWrapWidth is counted in texels: 200 with a texel size of 0.05 gives a limit of 10.
    const float limit = font->texelSize.x * static_cast<float>(data->wordWrapWidth);
    const float sx = data->scale.x;
    std::u16string out;
    // w is the width of the current line; ws is its width up to and including the last space, or 0
    // while there is none. spaceOut and spaceSrc hold that space's place in the output and in the
    // source.
    float w = 0.0f, ws = 0.0f;
    size_t spaceOut = 0, spaceSrc = 0;
    size_t i = 0;
    while (i < text.size())
    {
        const char16_t c = text[i];
        if (data->inlineStyling && c == u'^')
        {
            if (i + 1 < text.size() && text[i + 1] == u'^')
            {
                out += u"^^";
                i += 2;
                continue;
            }
            // A code is copied whole and adds no width, since it draws nothing. The end is held to
            // the text size, so a code cut short is copied as far as it goes.
            const size_t end = std::min(text.size(), i + 1 + (i + 1 < text.size() ? TmCodeLength(text[i + 1]) : 0));
            out.append(text, i, end - i);
            i = end;
            continue;
        }
        if (c == u'\n')
        {
            spaceOut = out.size();
            spaceSrc = i;
            // Clearing ws keeps a later wrap from going back to a space before this break.
            w = ws = 0.0f;
            out += c;
            ++i;
            continue;
        }
        sk2dFontChar* glyph = font->GlyphFor(c);
        const float advance = (glyph->advance + data->spacing) * sx;
        // A space is added without testing the limit, so it can hang past the end of a line but
        // does not start a new one.
        if (c == u' ')
        {
            spaceOut = out.size();
            spaceSrc = i;
            w += advance;
            ws = w;
            out += c;
            ++i;
            continue;
        }
        // A character the font lacks is written as U+0000, so the later passes look that up
        // instead; its width here comes from the glyph that GlyphFor returned.
        const char16_t written = font->HasGlyph(c) ? c : u'\0';
        // Tests the right edge of the glyph and not its advance, so the gap after the last
        // character does not force a wrap.
        if (w + glyph->p1.x * sx <= limit)
        {
            w += advance;
            out += written;
            ++i;
        }
        else if (ws > 0.0f)
        {
            // The word moves to the next line; the space stays at the end of this one.
            out.resize(spaceOut + 1);
            out += u'\n';
            // Goes back to the start of the word and lays it out again on the new line. With
            // advances and glyph edges of 1 and a limit of 4, "aa bb" overflows at the second b,
            // is cut back to "aa " and ends as "aa ", a break and "bb". Because ws is now 0, the
            // same space cannot be chosen twice.
            i = spaceSrc + 1;
            w = ws = 0.0f;
        }
        else
        {
            // With no space on the line the word is split before this character. The character is
            // consumed even if it is wider than the limit itself, so the loop keeps moving.
            out += u'\n';
            out += written;
            w = advance;
            ++i;
        }
    }
    return TmString(out);
}

// ---- sk2dTextMesh ----

sk2dTextMesh::sk2dTextMesh()
    : _text(nullptr), _color(1.0f, 1.0f, 1.0f, 1.0f), _color2(1.0f, 1.0f, 1.0f, 1.0f), _useGradient(false),
      _textureGradient(0), _anchor(TextAnchor::LowerLeft), _scale(1.0f, 1.0f, 1.0f), _kerning(false), _maxChars(16),
      _inlineStyling(false), _formatting(false), _wordWrapWidth(0), spacing(0.0f), lineSpacing(0.0f),
      data(ScriptNew<sk2dTextMeshData>()), _formattedText(Sk2d::Text("")), vertices(nullptr), uvs(nullptr),
      uv2(nullptr), colors(nullptr), untintedColors(nullptr), updateFlags(UpdateBuffers)
{
}

// Copies the separately stored fields into data once; from version 1 on, data alone counts and
// those fields are ignored. Setters must call this before they write, or the copy would overwrite
// the new value.
void sk2dTextMesh::UpgradeData()
{
    if (data->version == 1)
        return;
    data->font = _font;
    data->text = _text != nullptr ? _text : Sk2d::Text("");
    data->color = _color;
    data->color2 = _color2;
    data->useGradient = _useGradient;
    data->textureGradient = _textureGradient;
    data->anchor = _anchor;
    data->scale = _scale;
    data->kerning = _kerning;
    data->maxChars = _maxChars;
    data->inlineStyling = _inlineStyling;
    data->formatting = _formatting;
    data->wordWrapWidth = _wordWrapWidth;
    data->spacing = spacing;
    data->lineSpacing = lineSpacing;
    data->version = 1;
}

void sk2dTextMesh::SetNeedUpdate(int32_t flags)
{
    // Queued once per commit however many properties change.
    if (updateFlags == UpdateNone)
        sk2dUpdateManager::QueueCommit(this);
    // Has to follow the test above, which needs the flags as they were. The bits pile up until a
    // build or commit clears them; as the constructor starts with UpdateBuffers, changes made
    // before Awake are not queued.
    updateFlags |= flags;
}

sk2dFontData* sk2dTextMesh::get_font()
{
    UpgradeData();
    return data->font.Get();
}

// The instance and the material change at once, while the glyph quads wait for the next commit.
void sk2dTextMesh::set_font(sk2dFontData* value)
{
    UpgradeData();
    data->font = value;
    _fontInst = Required(value)->get_inst();
    SetNeedUpdate(UpdateText);
    UpdateMaterial();
}

ScriptString* sk2dTextMesh::get_text()
{
    UpgradeData();
    return data->text;
}

void sk2dTextMesh::set_text(ScriptString* value)
{
    UpgradeData();
    data->text = value;
    SetNeedUpdate(UpdateText);
}

// Defines a getter and setter over a field of data. The setter queues an update even if the value
// is the same; flag says how much has to be redone.
#define SK2D_TEXT_PROPERTY(Type, name, field, flag)                                                                    \
    Type sk2dTextMesh::get_##name()                                                                                    \
    {                                                                                                                  \
        UpgradeData();                                                                                                 \
        return data->field;                                                                                            \
    }                                                                                                                  \
    void sk2dTextMesh::set_##name(Type value)                                                                          \
    {                                                                                                                  \
        UpgradeData();                                                                                                 \
        data->field = value;                                                                                           \
        SetNeedUpdate(flag);                                                                                           \
    }

// Same pair, but setting an equal value does nothing, which spares another wrap and layout of the
// text.
#define SK2D_TEXT_PROPERTY_IF_CHANGED(Type, name, field)                                                               \
    Type sk2dTextMesh::get_##name()                                                                                    \
    {                                                                                                                  \
        UpgradeData();                                                                                                 \
        return data->field;                                                                                            \
    }                                                                                                                  \
    void sk2dTextMesh::set_##name(Type value)                                                                          \
    {                                                                                                                  \
        UpgradeData();                                                                                                 \
        if (value != data->field)                                                                                      \
        {                                                                                                              \
            data->field = value;                                                                                       \
            SetNeedUpdate(UpdateText);                                                                                 \
        }                                                                                                              \
    }

// UpdateColors repeats the tint, UpdateText also lays the glyphs out again, and UpdateBuffers
// makes new arrays. maxChars needs the last, because the array lengths are 4 and 6 times its
// value.
SK2D_TEXT_PROPERTY(SE::Color, color, color, UpdateColors)
SK2D_TEXT_PROPERTY(SE::Color, color2, color2, UpdateColors)
SK2D_TEXT_PROPERTY(bool, useGradient, useGradient, UpdateColors)
SK2D_TEXT_PROPERTY(sk2dTextMesh::TextAnchor, anchor, anchor, UpdateText)
SK2D_TEXT_PROPERTY(SE::Vector3, scale, scale, UpdateText)
SK2D_TEXT_PROPERTY(bool, kerning, kerning, UpdateText)
SK2D_TEXT_PROPERTY(int32_t, maxChars, maxChars, UpdateBuffers)
SK2D_TEXT_PROPERTY(bool, inlineStyling, inlineStyling, UpdateText)
SK2D_TEXT_PROPERTY_IF_CHANGED(bool, formatting, formatting)
SK2D_TEXT_PROPERTY_IF_CHANGED(int32_t, wordWrapWidth, wordWrapWidth)
SK2D_TEXT_PROPERTY_IF_CHANGED(float, Spacing, spacing)
SK2D_TEXT_PROPERTY_IF_CHANGED(float, LineSpacing, lineSpacing)

#undef SK2D_TEXT_PROPERTY
#undef SK2D_TEXT_PROPERTY_IF_CHANGED

int32_t sk2dTextMesh::get_textureGradient()
{
    // The rows are read from data->font, so data must be filled before the count is taken.
    UpgradeData();
    return data->textureGradient;
}

void sk2dTextMesh::set_textureGradient(int32_t value)
{
    UpgradeData();
    const int32_t count = data->font ? data->font->gradientCount : 0;
    // Sk2d::Remainder: a font stored with -1 rows would make the lowest int's % -1 trap.
    data->textureGradient = count != 0 ? Sk2d::Remainder(value, count) : value;
    SetNeedUpdate(UpdateText);
}

// Looks the renderer up on first use and keeps it; while none is found, each call looks again.
SE::Renderer* sk2dTextMesh::CachedRenderer()
{
    if (!_cachedRenderer)
        _cachedRenderer = GetComponent<SE::Renderer>();
    return _cachedRenderer.Get();
}

int32_t sk2dTextMesh::get_SortingOrder()
{
    return Required(CachedRenderer())->get_sortingOrder();
}

void sk2dTextMesh::set_SortingOrder(int32_t value)
{
    UpgradeData();
    SE::Renderer* renderer = Required(CachedRenderer());
    // renderLayer is stored together with the renderer's own order, and AdjustBounds later derives
    // the depth of the bounds from it.
    if (renderer->get_sortingOrder() != value)
    {
        data->renderLayer = value;
        renderer->set_sortingOrder(value);
    }
}

// Returns the result of the last formatting, so a text that is still waiting for its commit is not
// in it yet.
ScriptString* sk2dTextMesh::get_FormattedText()
{
    UpgradeData();
    return _formattedText;
}

// Flushes the shared queues of the update manager rather than building just this mesh.
void sk2dTextMesh::Commit()
{
    sk2dUpdateManager::FlushQueues();
}

void sk2dTextMesh::FormatTextInternal()
{
    _formattedText = FormatText(data->text);
}

ScriptString* sk2dTextMesh::FormatText(ScriptString* unformattedString)
{
    UpgradeData();
    // Needs _fontInst, since wrapping measures glyphs; a font set on data is not enough.
    return sk2dTextGeomGen::FormatText(unformattedString, data, Required(_fontInst.operator->()));
}

// Must run after the vertices are set, since it recalculates the bounds from them. Then just the
// centre's z is replaced, -0.03 for layer 3; the vertices stay where they are.
void sk2dTextMesh::AdjustBounds()
{
    mesh->RecalculateBounds();
    SE::Bounds bounds = mesh->get_bounds();
    SE::Vector3 center = bounds.get_center();
    center.z = -static_cast<float>(data->renderLayer) * 0.01f;
    bounds.set_center(center);
    mesh->set_bounds(bounds);
}

// Builds arrays and mesh from nothing. Without a font instance it does nothing, and an existing
// mesh is kept unless UpdateBuffers is set, which force does.
void sk2dTextMesh::Init(bool force)
{
    if (force)
        updateFlags |= UpdateBuffers;
    if (!_fontInst)
        return;
    if ((updateFlags & UpdateBuffers) == 0 && mesh)
        return;
    sk2dFontData* font = _fontInst.Get();
    font->InitDictionary();
    FormatTextInternal();
    // A mesh holds at most 65000 vertices, four a character: a stored count past that (or below
    // 0) would size buffers that the mesh refuses or that memory cannot hold.
    constexpr int32_t kMostChars = 65000 / 4;
    // 65000 / 4 is 16250, so 20000 becomes 16250 and -5 becomes 0. The corrected count is written
    // back to data, and the array sizes below are taken from it.
    if (data->maxChars < 0 || data->maxChars > kMostChars)
    {
        Sk2d::LogError("Text mesh '" + Sk2d::UTF8(get_gameObject()->get_name()) + "' cannot hold " +
                       std::to_string(data->maxChars) + " characters; it holds " +
                       std::to_string(std::clamp(data->maxChars, 0, kMostChars)));
        data->maxChars = std::clamp(data->maxChars, 0, kMostChars);
    }
    const int32_t count = 4 * data->maxChars;
    vertices = Sk2d::NewArray<SE::Vector3>(count);
    uvs = Sk2d::NewArray<SE::Vector2>(count);
    colors = Sk2d::NewArray<SE::Color32>(count);
    untintedColors = Sk2d::NewArray<SE::Color32>(count);
    // Left null when the font has no texture gradients; SetTextMeshGeom and the mesh upload both
    // test for that.
    uv2 = font->textureGradients ? Sk2d::NewArray<SE::Vector2>(count) : nullptr;
    auto* indices = Sk2d::NewArray<int32_t>(6 * data->maxChars);
    GeomData* geom = sk2dTextGeomGen::Data(data, font, _formattedText);
    sk2dTextGeomGen::SetTextMeshGeom(vertices, uvs, uv2, untintedColors, 0, geom);
    // The colours of a packed font choose a channel, and tinting would damage them, so they are
    // copied as they are.
    if (font->isPacked)
        for (int32_t i = 0; i < count; ++i)
            (*colors)[i] = (*untintedColors)[i];
    else
        sk2dTextGeomGen::TintColors(untintedColors, colors, 0, count, data, font->premultipliedAlpha);
    sk2dTextGeomGen::SetTextMeshIndices(indices, 0, 0, geom, 0);
    if (!mesh)
    {
        meshFilter = GetComponent<SE::MeshFilter>();
        mesh = ScriptNew<SE::Mesh>();
        // The mesh can be rebuilt from the text and font, so it is marked not to be saved.
        mesh->set_hideFlags(SE::HideFlags::DontSave);
        Required(meshFilter.operator->())->set_mesh(mesh.Get());
    }
    else
    {
        // Emptied first, because after maxChars has shrunk the old triangles would point past the
        // new vertices.
        mesh->Clear();
    }
    // Vertices go in before the rest, since texture coordinates, triangles and colours refer to
    // them.
    mesh->set_vertices(vertices);
    mesh->set_uv(uvs);
    if (uv2 != nullptr)
        mesh->set_uv2(uv2);
    mesh->set_triangles(indices);
    mesh->set_colors32(colors);
    AdjustBounds();
    updateFlags = UpdateNone;
}

// Called by the update manager for a queued text. It does the least work the flags allow: a full
// Init for UpdateBuffers, new glyph quads for UpdateText, or just a tint for UpdateColors. Each
// way out leaves updateFlags at UpdateNone, without which SetNeedUpdate would not queue the text
// again.
void sk2dTextMesh::DoNotUse__CommitInternal()
{
    UpgradeData();
    if (!_fontInst && data->font)
        _fontInst = data->font->get_inst();
    if (!_fontInst)
    {
        // Nothing to draw with; cleared so that a later font queues the text again.
        updateFlags = UpdateNone;
        return;
    }
    sk2dFontData* font = _fontInst.Get();
    font->InitDictionary();
    // A missing mesh is treated like a buffer change, because there is nothing to update in place.
    if ((updateFlags & UpdateBuffers) != 0 || !mesh)
    {
        updateFlags |= UpdateBuffers;
        Init();
        updateFlags = UpdateNone;
        return;
    }
    if ((updateFlags & UpdateText) != 0)
    {
        FormatTextInternal();
        GeomData* geom = sk2dTextGeomGen::Data(data, font, _formattedText);
        // Reuses the arrays from Init, which still fit because a new maxChars takes the branch
        // above. The triangles are left alone for the same reason.
        sk2dTextGeomGen::SetTextMeshGeom(vertices, uvs, uv2, untintedColors, 0, geom);
        mesh->set_vertices(vertices);
        mesh->set_uv(uvs);
        if (uv2 != nullptr)
            mesh->set_uv2(uv2);
        if (font->isPacked)
        {
            for (int32_t i = 0; i < Sk2d::Length(colors); ++i)
                (*colors)[i] = (*untintedColors)[i];
            mesh->set_colors32(colors);
        }
        // Inline codes put their colours into untintedColors, so the tint below has to run again
        // to carry them into colors.
        if (data->inlineStyling)
            updateFlags |= UpdateColors;
        AdjustBounds();
    }
    if (!font->isPacked && (updateFlags & UpdateColors) != 0)
    {
        sk2dTextGeomGen::TintColors(untintedColors, colors, 0, Sk2d::Length(colors), data, font->premultipliedAlpha);
        mesh->set_colors32(colors);
    }
    updateFlags = UpdateNone;
}

// Does nothing without a renderer or a font instance, and assigns the material just when it
// differs from the one in use.
void sk2dTextMesh::UpdateMaterial()
{
    SE::Renderer* renderer = CachedRenderer();
    if (!SE::Object::op_Implicit(renderer) || !_fontInst)
        return;
    if (!(SE::ObjectRef<SE::Material>(renderer->get_sharedMaterial()) == _fontInst->materialInst))
        renderer->set_material(_fontInst->materialInst.Get());
}

bool sk2dTextMesh::UsesSpriteCollection(sk2dSpriteCollectionData* spriteCollection)
{
    sk2dFontData* font = get_font();
    // With no font, or a font without a collection, there is nothing to compare, so the answer is
    // true for whatever collection is asked about.
    if (!SE::Object::op_Implicit(font) || !font->spriteCollection)
        return true;
    return font->spriteCollection == SE::ObjectRef<sk2dSpriteCollectionData>(spriteCollection);
}

void sk2dTextMesh::ForceBuild()
{
    UpgradeData();
    if (!data->font)
        return;
    // Fetches the instance anew instead of keeping the old one, then rebuilds at once without
    // going through the queue.
    _fontInst = data->font->get_inst();
    UpdateMaterial();
    Init(true);
}

// Counts characters of the formatted text, leaving out inline codes. With inline styling on,
// "a^^b" counts 3 and "^1ab" counts 2.
int32_t sk2dTextMesh::NumTotalCharacters()
{
    UpgradeData();
    // A pending change is formatted here so that the count is current. The flags stay set, so the
    // mesh is still rebuilt at the commit.
    if ((updateFlags & (UpdateText | UpdateBuffers)) != 0)
        FormatTextInternal();
    const std::u16string text = TmChars(_formattedText);
    int32_t count = 0;
    size_t i = 0;
    while (i < text.size())
    {
        const char16_t c = text[i];
        if (c == u'\n' && _fontInst && _fontInst->HasGlyph(10))
        {
            ++i;
            continue;
        }
        if (data->inlineStyling && c == u'^')
        {
            if (i + 1 < text.size() && text[i + 1] == u'^')
            {
                ++count;
                i += 2;
                continue;
            }
            i += 1 + (i + 1 < text.size() ? static_cast<size_t>(TmCodeLength(text[i + 1])) : 0);
            continue;
        }
        ++count;
        ++i;
    }
    return count;
}

int32_t sk2dTextMesh::NumDrawnCharacters()
{
    // Characters past maxChars get no quad and are not counted as drawn.
    return std::min(NumTotalCharacters(), data->maxChars);
}

// Measures str as given, without wrapping it; GetEstimatedMeshBoundsForString wraps first. The
// height comes back negative, as from TmMeasure.
SE::Vector2 sk2dTextMesh::GetMeshDimensionsForString(ScriptString* str)
{
    UpgradeData();
    return sk2dTextGeomGen::GetMeshDimensionsForString(
        str, sk2dTextGeomGen::Data(data, Required(_fontInst.operator->()), _formattedText));
}

// Works out the bounds from measurements without touching the mesh.
SE::Bounds sk2dTextMesh::GetEstimatedMeshBoundsForString(ScriptString* str)
{
    UpgradeData();
    sk2dFontData* font = Required(_fontInst.operator->());
    ScriptString* formatted = FormatText(str);
    GeomData* geom = sk2dTextGeomGen::Data(data, font, formatted);
    const SE::Vector2 dims = sk2dTextGeomGen::GetMeshDimensionsForString(formatted, geom);
    const float ya = sk2dTextGeomGen::GetYAnchorForHeight(dims.y, geom);
    const float xa = sk2dTextGeomGen::GetXAnchorForWidth(dims.x, geom);
    const float lh = TmLineHeight(data, font);
    // dims.y is negative, so adding half of it moves the centre down and negating it gives a
    // positive size. Three lines of height 2 with ya = 4 give a centre of 4 - 3 + 2 = 3 and a size
    // of 6, which spans 0 to 6.
    return SE::Bounds(SE::Vector3(xa + dims.x / 2.0f, ya + dims.y / 2.0f + lh, 0.0f),
                      SE::Vector3(dims.x, -dims.y, 0.0f));
}

// Derives the text scale from how much the camera shows at the text's depth and from the font's
// own size factors. It prefers the sk2dCamera for this object's layer and falls back to the main
// camera; with neither, s is the font's invOrthoSize.
void sk2dTextMesh::MakeVaderPerfect()
{
    UpgradeData();
    sk2dFontData* font = Required(_fontInst.operator->());
    const float z = get_transform()->get_position().z;
    float s = 1.0f;
    if (sk2dCamera* camera = sk2dCamera::CameraForLayer(get_gameObject()->get_layer()); SE::Object::op_Implicit(camera))
    {
        if (font->version < 1)
            Sk2d::LogError("Need to rebuild font.");
        s = camera->GetSizeAtDistance(z - camera->get_transform()->get_position().z) * font->halfTargetHeight *
            font->invOrthoSize;
    }
    else
    {
        if (SE::Camera* main = SE::Camera::get_main(); SE::Object::op_Implicit(main))
        {
            if (main->get_orthographic())
                s = main->get_orthographicSize();
            else
                s = std::fabs((z - main->get_transform()->get_position().z) *
                              std::tan(main->get_fieldOfView() * 0.017453292f * 0.5f));
        }
        s *= font->invOrthoSize;
    }
    const SE::Vector3 old = data->scale;
    auto sign = [](float v) { return v >= 0.0f ? 1.0f : -1.0f; };
    // Each axis keeps its sign, so mirrored text stays mirrored: (-2, 1, 1) with s = 0.5 becomes
    // (-0.5, 0.5, 0.5). A zero counts as positive. Going through set_scale queues the new layout.
    set_scale(SE::Vector3(s * sign(old.x), s * sign(old.y), s * sign(old.z)));
}

void sk2dTextMesh::Awake()
{
    UpgradeData();
    if (data->font)
    {
        _fontInst = data->font->get_inst();
        // Set so that Init does not return early when a mesh already exists.
        updateFlags = UpdateBuffers;
        Init();
        UpdateMaterial();
    }
    // Clear either way: a font given later queues the text like any other change.
    updateFlags = UpdateNone;
}

void sk2dTextMesh::OnDestroy()
{
    // meshFilter is filled when Init creates the mesh, so for a text that never got that far the
    // filter is looked up here.
    SE::MeshFilter* filter = meshFilter ? meshFilter.Get() : GetComponent<SE::MeshFilter>();
    if (!SE::Object::op_Implicit(filter))
        return;
    if (SE::Mesh* shown = filter->get_sharedMesh(); SE::Object::op_Implicit(shown))
        SE::Object::DestroyImmediate(shown);
    // Cleared after the mesh is destroyed, so that the filter does not go on referring to it.
    filter->set_mesh(nullptr);
}

// ---- registration ----

SCRIPT_ENUM_MEMBERS(sk2dTextMeshData::TextAnchor)
{
    // The names run row by row with three columns in each, the layout that GetYAnchorForHeight
    // (value / 3) and GetXAnchorForWidth (value % 3) count on.
    SCRIPT_ENUM_MEMBER(UpperLeft);
    SCRIPT_ENUM_MEMBER(UpperCenter);
    SCRIPT_ENUM_MEMBER(UpperRight);
    SCRIPT_ENUM_MEMBER(MiddleLeft);
    SCRIPT_ENUM_MEMBER(MiddleCenter);
    SCRIPT_ENUM_MEMBER(MiddleRight);
    SCRIPT_ENUM_MEMBER(LowerLeft);
    SCRIPT_ENUM_MEMBER(LowerCenter);
    SCRIPT_ENUM_MEMBER(LowerRight);
}

SCRIPT_MEMBERS(sk2dTextMeshData)
{
    builder.Serializable();
    // Registered with the values it describes: UpgradeData reads it to tell whether data has
    // already been filled.
    SCRIPT_FIELD(version);
    SCRIPT_FIELD(font);
    SCRIPT_FIELD(text);
    SCRIPT_FIELD(color);
    SCRIPT_FIELD(color2);
    SCRIPT_FIELD(useGradient);
    SCRIPT_FIELD(textureGradient);
    SCRIPT_FIELD(anchor);
    SCRIPT_FIELD(renderLayer);
    SCRIPT_FIELD(scale);
    SCRIPT_FIELD(kerning);
    SCRIPT_FIELD(maxChars);
    SCRIPT_FIELD(inlineStyling);
    SCRIPT_FIELD(formatting);
    SCRIPT_FIELD(wordWrapWidth);
    SCRIPT_FIELD(spacing);
    SCRIPT_FIELD(lineSpacing);
}

SCRIPT_MEMBERS(sk2dTextGeomGen::GeomData)
{
    SCRIPT_FIELD(textMeshData);
    SCRIPT_FIELD(fontInst);
    SCRIPT_FIELD(formattedText);
}

SCRIPT_MEMBERS(sk2dTextGeomGen)
{
    SCRIPT_STATIC_FIELD(tmpData).Private();
}

namespace
{
// Text meshes are what the update manager commits: its queue holds them as components.
void CommitQueuedTextMesh(SE::ScriptBehaviour& component)
{
    // The cast holds because this function is registered for the sk2dTextMesh class alone.
    static_cast<sk2dTextMesh&>(component).DoNotUse__CommitInternal();
}
// The variable exists for its initialiser, which registers the commit function during static
// initialisation, before a text can be queued from running scripts.
[[maybe_unused]] const bool s_TextMeshCommittable =
    sk2dUpdateManager::RegisterCommittable(ScriptClassOf<sk2dTextMesh>(), &CommitQueuedTextMesh);
}

SCRIPT_MEMBERS(sk2dTextMesh)
{
    builder.Interface<ISpriteCollectionForceBuild>();
    // The fields from here to lineSpacing stay serialized because UpgradeData still reads them
    // when data is not at version 1.
    SCRIPT_FIELD(_font).Private().Attribute<SE::SerializeField>();
    SCRIPT_FIELD(_text).Private().Attribute<SE::SerializeField>();
    SCRIPT_FIELD(_color).Private().Attribute<SE::SerializeField>();
    SCRIPT_FIELD(_color2).Private().Attribute<SE::SerializeField>();
    SCRIPT_FIELD(_useGradient).Private().Attribute<SE::SerializeField>();
    SCRIPT_FIELD(_textureGradient).Private().Attribute<SE::SerializeField>();
    SCRIPT_FIELD(_anchor).Private().Attribute<SE::SerializeField>();
    SCRIPT_FIELD(_scale).Private().Attribute<SE::SerializeField>();
    SCRIPT_FIELD(_kerning).Private().Attribute<SE::SerializeField>();
    SCRIPT_FIELD(_maxChars).Private().Attribute<SE::SerializeField>();
    SCRIPT_FIELD(_inlineStyling).Private().Attribute<SE::SerializeField>();
    SCRIPT_FIELD(_formatting).Private().Attribute<SE::SerializeField>();
    SCRIPT_FIELD(_wordWrapWidth).Private().Attribute<SE::SerializeField>();
    SCRIPT_FIELD(spacing).Private().Attribute<SE::SerializeField>();
    SCRIPT_FIELD(lineSpacing).Private().Attribute<SE::SerializeField>();
    SCRIPT_FIELD(data).Private().Attribute<SE::SerializeField>();
    // From here on the fields are working state without the serialize attribute; Awake and Init
    // fill them again from data.
    SCRIPT_FIELD(_fontInst).Private();
    SCRIPT_FIELD(_formattedText).Private();
    SCRIPT_FIELD(vertices).Private();
    SCRIPT_FIELD(uvs).Private();
    SCRIPT_FIELD(uv2).Private();
    SCRIPT_FIELD(colors).Private();
    SCRIPT_FIELD(untintedColors).Private();
    SCRIPT_FIELD(updateFlags).Private();
    SCRIPT_FIELD(mesh).Private();
    SCRIPT_FIELD(meshFilter).Private();
    SCRIPT_FIELD(_cachedRenderer).Private();
    SCRIPT_METHOD(get_text);
    SCRIPT_METHOD(set_text);
    SCRIPT_METHOD(Commit);
    SCRIPT_METHOD(DoNotUse__CommitInternal);
    SCRIPT_METHOD(UsesSpriteCollection);
    SCRIPT_METHOD(ForceBuild);
    SCRIPT_METHOD(Awake);
    SCRIPT_METHOD(OnDestroy);
}
