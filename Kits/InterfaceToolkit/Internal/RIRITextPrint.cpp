// RIRIText's printing: glyph quads with texture coordinates and colours, the markup applied, laid
// out in lines; and the alignment of one printed line inside the rectangle.
#include "Kits/InterfaceToolkit/Internal/BMSymbol.h"
#include "Kits/InterfaceToolkit/Internal/RIRIText.h"
#include "Kits/InterfaceToolkit/UI/UIFont.h"
#include "ScriptEngine/Mathf.h"

using RevazErevav::Mathf;
using RevazErevav::Object;
using RevazErevav::Rect;

namespace
{
// The bitmap font's region of its texture and the scale from its vaders into it.
struct FontMapping
{
    // Stays false without a bitmap font, and Convert then leaves the glyph's coordinates as they
    // came.
    bool bitmap = false;
    float xMin = 0.0f, yMax = 0.0f, scaleX = 0.0f, scaleY = 0.0f;

    // Works in place, so it may run just once on each fetched glyph. The vertical axis is flipped
    // because glyph rows count down from the top of the region. With xMin 0.5 and a scale of 0.25
    // / 256, a glyph x of 128 becomes 0.625.
    void Convert(RIRITextGlyphInfo* g) const
    {
        if (!bitmap)
            return;
        g->u0.x = xMin + scaleX * g->u0.x;
        g->u1.x = xMin + scaleX * g->u1.x;
        g->u0.y = yMax - scaleY * g->u0.y;
        g->u1.y = yMax - scaleY * g->u1.y;
    }
};

template <class T>
void AddRepeated(BetterList<T>* list, const T& value, int32_t count)
{
    for (int32_t k = 0; k < count; ++k)
        list->Add(value);
}
}

// Appends four vertices per quad: bottom left, top left, top right, bottom right. uvs and cols may
// be null. When given, they get one entry for each vertex in the same order, so the lists must be
// changed together.
void RIRIText::Print(ScriptString* text, BetterList<Vector3>* verts, BetterList<Vector2>* uvs,
                     BetterList<Color32>* cols)
{
    if (text == nullptr || text->GetLength() == 0)
        return;
    // Raised before the colour stack is touched, so the next print starts clean.
    if (verts == nullptr)
        ScriptRuntime::RaiseNullReference();
    const RIRITextSettings& s = settings;
    // The vertices already in the list are the caller's, and alignment begins after them.
    int32_t lineStart = verts->size;
    Prepare(text);

    // White at the bottom of the stack leaves the tint unchanged until a tag pushes a colour.
    // Every return from here on has to call ClearColors, or the entries would still be there in
    // the next print.
    BetterList<Color>* colors = Colors();
    colors->Add(Color::get_white());
    mAlpha = 1.0f;
    // These already contain the tint, so gradientColors does not multiply by it again.
    Color bottomColor = s.tint * s.gradientBottom;
    Color topColor = s.tint * s.gradientTop;
    Color32 textColor(s.tint);
    const float gradientSize = static_cast<float>(s.finalSize) * s.vaderDensity;

    FontMapping mapping;
    if (Object::op_Implicit(s.bitmapFont.Get()))
    {
        const Rect region = s.bitmapFont->get_uvRect();
        mapping.bitmap = true;
        mapping.xMin = region.get_xMin();
        mapping.yMax = region.get_yMax();
        // Texture coordinates per unit of the glyph's own coordinates, so the division by the
        // texture size is done once and not for each glyph.
        mapping.scaleX = region.get_width() / static_cast<float>(s.bitmapFont->get_texWidth());
        mapping.scaleY = region.get_height() / static_cast<float>(s.bitmapFont->get_texHeight());
    }

    float x = 0.0f, y = 0.0f;
    int32_t prev = 0, sub = 0;
    bool bold = false, italic = false, underline = false, strike = false, ignoreColor = false;
    // x without the last character's spacing is the line's width. lineStart then moves on, so the
    // next call shifts only what is added after this one.
    const auto alignLine = [&](bool onlyWhenFilled) {
        if (s.alignment != Alignment::Left && (!onlyWhenFilled || lineStart < verts->size))
        {
            Align(verts, lineStart, x - s.finalSpacingX);
            lineStart = verts->size;
        }
    };
    // Heights are measured from the top of the line: 0 gives the top colour and -gradientSize, at
    // a font scale of 1, the bottom colour. With a size of 20, a height of -5 gives 0.75. Callers
    // pass glyph heights without y, so the gradient starts afresh on each line. s_c0 is for the
    // lower corners and s_c1 for the upper ones.
    const auto gradientColors = [&](float bottomY, float topY) {
        s_c0 = Color32(Color::Lerp(bottomColor, topColor, (gradientSize + bottomY / s.fontScale) / gradientSize));
        s_c1 = Color32(Color::Lerp(bottomColor, topColor, (gradientSize + topY / s.fontScale) / gradientSize));
    };
    const char16_t* chars = text->GetChars();
    const int32_t length = text->GetLength();

    for (int32_t i = 0; i < length; ++i)
    {
        const int32_t ch = chars[i];
        if (ch == u'\n')
        {
            alignLine(false);
            x = 0.0f;
            y += s.finalLineHeight;
            prev = 0;
            continue;
        }
        if (ch < 0x20)
        {
            prev = ch;
            continue;
        }
        if (s.encoding)
        {
            int32_t next = i;
            // A tag draws nothing itself. It changes the stack and the style flags, which apply to
            // the characters after it, and the colours derived from them are worked out again
            // right here.
            if (ParseSymbol(text, next, colors, s.premultiply, sub, bold, italic, underline, strike, ignoreColor))
            {
                const Color stackTop = (*colors->buffer)[colors->size - 1];
                Color tagColor = stackTop;
                // With ignoreColor the tag's colour keeps its own red, green and blue, and the
                // tint adds just its alpha.
                if (ignoreColor)
                    tagColor.a *= mAlpha * s.tint.a;
                else
                {
                    tagColor = s.tint * stackTop;
                    tagColor.a *= mAlpha;
                }
                // Converted before the loop below changes tagColor, so plain text is not affected
                // by the deeper alphas.
                textColor = Color32(tagColor);
                // Only the gradient sees the alphas of the colours further down the stack.
                for (int32_t j = 0; j < colors->size - 2; ++j)
                    tagColor.a *= (*colors->buffer)[j].a;
                if (s.gradient)
                {
                    // tagColor replaces the tint in both ends of the gradient, as it already
                    // includes what applies of it.
                    bottomColor = s.gradientBottom * tagColor;
                    topColor = s.gradientTop * tagColor;
                }
                i = next - 1;
                continue;
            }
        }

        if (BMSymbol* symbol = s.useSymbols ? GetSymbol(text, i, length) : nullptr; symbol != nullptr)
        {
            float left = x + static_cast<float>(symbol->get_offsetX()) * s.fontScale;
            float right = left + static_cast<float>(symbol->get_width()) * s.fontScale;
            float top = -(y + static_cast<float>(symbol->get_offsetY()) * s.fontScale);
            float bottom = top - static_cast<float>(symbol->get_height()) * s.fontScale;
            const float advance = static_cast<float>(symbol->get_advance()) * s.fontScale;
            // The box is worked out for the current line first. If it overflows, it is moved to
            // the start of the next line below.
            if (Mathf::RoundToInt(x + advance) > s.regionWidth)
            {
                // A symbol too wide for an empty line ends the print. The quads before it stay in
                // the lists.
                if (x == 0.0f)
                {
                    ClearColors();
                    return;
                }
                // Alignment needs x as the width of the line being left, and the lines below need
                // it to pull the box back to the left edge. That is why x is reset last.
                alignLine(true);
                left -= x;
                right -= x;
                top -= s.finalLineHeight;
                bottom -= s.finalLineHeight;
                x = 0.0f;
                y += s.finalLineHeight;
            }
            verts->Add(Vector3(left, bottom, 0.0f));
            verts->Add(Vector3(left, top, 0.0f));
            verts->Add(Vector3(right, top, 0.0f));
            verts->Add(Vector3(right, bottom, 0.0f));
            if (uvs != nullptr)
            {
                const Rect r = symbol->get_uvRect();
                // The corners run in the same order as the four vertices above, otherwise the
                // image would be turned or mirrored.
                uvs->Add(Vector2(r.get_xMin(), r.get_yMin()));
                uvs->Add(Vector2(r.get_xMin(), r.get_yMax()));
                uvs->Add(Vector2(r.get_xMax(), r.get_yMax()));
                uvs->Add(Vector2(r.get_xMax(), r.get_yMin()));
            }
            if (cols != nullptr)
            {
                // Symbols keep their own colours unless they are tinted like text.
                AddRepeated(cols, s.symbolStyle == SymbolStyle::Colored ? textColor : Color32(255, 255, 255, textColor.a),
                            4);
            }
            x += s.finalSpacingX + advance;
            // The symbol stands for several characters. The others are skipped so they are not
            // printed as text as well.
            i += symbol->get_length() - 1;
            prev = 0;
            continue;
        }

        // A character without a glyph prints nothing and takes no room, and prev stays at the last
        // one printed.
        GlyphInfo* g = GetGlyph(ch, prev);
        if (g == nullptr)
            continue;
        // Shrinks the glyph to three quarters and shifts it: 1 moves it down by 0.4 of the font
        // size, other values up by 0.05. With size 20 and scale 1 that is 8 down or 1 up. It has
        // to happen before the corners are copied below.
        if (sub != 0)
        {
            g->v0 = g->v0 * 0.75f;
            g->v1 = g->v1 * 0.75f;
            const float shift = sub == 1 ? -s.fontScale * static_cast<float>(s.fontSize) * 0.4f
                                         : s.fontScale * static_cast<float>(s.fontSize) * 0.05f;
            g->v0.y += shift;
            g->v1.y += shift;
        }
        // All that is needed from g is read before the dash glyph is fetched further down. Keep
        // that order, so the code does not depend on whether GetGlyph reuses its result.
        const Vector2 gv0 = g->v0, gv1 = g->v1;
        const float advance = g->advance;
        float left = gv0.x + x, bottom = gv0.y - y, right = gv1.x + x, top = gv1.y - y;
        float w = advance;
        // Negative spacing narrows the character in the fit test, while positive spacing is left
        // out of it. With x at 90, an advance of 10, spacing of 2 and a region of 100, the
        // character still fits, as the trailing gap does not show.
        if (s.finalSpacingX < 0.0f)
            w += s.finalSpacingX;
        if (Mathf::RoundToInt(x + w) > s.regionWidth)
        {
            // Not even the start of a line holds it: stop, leaving what was printed.
            if (x == 0.0f)
            {
                ClearColors();
                return;
            }
            alignLine(true);
            left -= x;
            right -= x;
            bottom -= s.finalLineHeight;
            top -= s.finalLineHeight;
            x = 0.0f;
            y += s.finalLineHeight;
        }
        int32_t c = ch;
        if (IsSpace(ch))
        {
            if (underline)
                c = u'_';
            else if (strike)
                c = u'-';
        }
        float step = s.finalSpacingX + advance;
        // The step shrinks by the same factor as the glyph, or small text would be spaced too
        // widely.
        if (sub != 0)
            step *= 0.75f;
        if (IsSpace(c))
        {
            // A plain space moves the position and adds no quad. That matters to justified
            // alignment, which counts quads.
            x += step;
            prev = ch;
            continue;
        }
        // The start of the next character is also the right end of this one's underline, so the
        // pieces of a line join up.
        const float next = x + step;
        // Bold text is the same glyph drawn four times, each copy shifted by a pair from
        // mBoldOffset. Texture coordinates, colours and vertices must all be added this many
        // times.
        const int32_t quads = bold ? 4 : 1;

        if (uvs != nullptr)
        {
            mapping.Convert(g);
            for (int32_t k = 0; k < quads; ++k)
            {
                uvs->Add(g->u0);
                // For a glyph stored turned in the texture, the second and fourth corners trade
                // places. The first and third are the same either way.
                uvs->Add(g->rotatedUVs ? Vector2(g->u1.x, g->u0.y) : Vector2(g->u0.x, g->u1.y));
                uvs->Add(g->u1);
                uvs->Add(g->rotatedUVs ? Vector2(g->u0.x, g->u1.y) : Vector2(g->u1.x, g->u0.y));
            }
        }
        if (cols != nullptr)
        {
            // Glyphs with channel 0 or 15 take the text colour or gradient directly. Other values
            // mark a glyph that shares its texture area with others.
            if (g->channel == 0 || g->channel == 15)
            {
                if (s.gradient)
                {
                    gradientColors(gv0.y, gv1.y);
                    for (int32_t k = 0; k < quads; ++k)
                    {
                        cols->Add(s_c0);
                        cols->Add(s_c1);
                        cols->Add(s_c1);
                        cols->Add(s_c0);
                    }
                }
                else
                    AddRepeated(cols, textColor, quads * 4);
            }
            else
            {
                // A font packed one glyph set per channel: the glyph's channel is lifted over the rest.
                Color col = static_cast<Color>(textColor) * 0.49f;
                // After scaling by 0.49 a colour part is at most 0.49, and the selected one is
                // raised to between 0.51 and 1. The glyph's channel can thus be told from the
                // others while each part still carries its colour.
                switch (g->channel)
                {
                case 1: col.b += 0.51f; break;
                case 2: col.g += 0.51f; break;
                case 4: col.r += 0.51f; break;
                case 8: col.a += 0.51f; break;
                default: break;
                }
                AddRepeated(cols, Color32(col), quads * 4);
            }
        }
        // The font size cancels out, so the slant is a tenth of the glyph's height. A glyph 20
        // high has its top edge moved 2 to the right and its bottom edge 2 to the left.
        const float skew = italic ? static_cast<float>(s.fontSize) * 0.1f * ((top - bottom) / static_cast<float>(s.fontSize))
                                  : 0.0f;
        for (int32_t k = 0; k < quads; ++k)
        {
            const float a = bold ? mBoldOffset[k * 2] : 0.0f;
            const float b = bold ? mBoldOffset[k * 2 + 1] : 0.0f;
            verts->Add(Vector3(left + a - skew, bottom + b, 0.0f));
            verts->Add(Vector3(left + a + skew, top + b, 0.0f));
            verts->Add(Vector3(right + a + skew, top + b, 0.0f));
            verts->Add(Vector3(right + a - skew, bottom + b, 0.0f));
        }

        if (underline || strike)
        {
            // One line is drawn per character: with both flags set the strike takes precedence.
            // Without a dash glyph the text is printed with no line.
            GlyphInfo* dash = GetGlyph(strike ? u'-' : u'_', ch);
            if (dash != nullptr)
            {
                if (uvs != nullptr)
                {
                    mapping.Convert(dash);
                    // The line takes the middle column of the dash glyph.
                    const float cx = (dash->u0.x + dash->u1.x) * 0.5f;
                    // Both left and right corners use the same column, so the dash can be
                    // stretched to any length without its rounded or faded ends showing.
                    for (int32_t k = 0; k < quads; ++k)
                    {
                        uvs->Add(Vector2(cx, dash->u0.y));
                        uvs->Add(Vector2(cx, dash->u1.y));
                        uvs->Add(Vector2(cx, dash->u1.y));
                        uvs->Add(Vector2(cx, dash->u0.y));
                    }
                }
                // The height comes from the dash glyph, not from the character. The line therefore
                // stays level along the text, also under small shifted characters.
                const float lineBottom = dash->v0.y - y;
                const float lineTop = dash->v1.y - y;
                for (int32_t k = 0; k < quads; ++k)
                {
                    const float a = bold ? mBoldOffset[k * 2] : 0.0f;
                    const float b = bold ? mBoldOffset[k * 2 + 1] : 0.0f;
                    verts->Add(Vector3(x + a, lineBottom + b, 0.0f));
                    verts->Add(Vector3(x + a, lineTop + b, 0.0f));
                    verts->Add(Vector3(next + a, lineTop + b, 0.0f));
                    verts->Add(Vector3(next + a, lineBottom + b, 0.0f));
                }
                if (cols != nullptr)
                {
                    if (s.gradient)
                    {
                        // Uses the dash's own heights, so the line gets the gradient colours of
                        // the place where it lies.
                        gradientColors(dash->v0.y, dash->v1.y);
                        for (int32_t k = 0; k < quads; ++k)
                        {
                            cols->Add(s_c0);
                            cols->Add(s_c1);
                            cols->Add(s_c1);
                            cols->Add(s_c0);
                        }
                    }
                    else
                        AddRepeated(cols, textColor, quads * 4);
                }
            }
        }
        // Moves on only after the line quads, which still need x as their left end.
        x = next;
        prev = ch;
    }
    alignLine(true);
    ClearColors();
}

// Moves the x of the vertices from indexOffset to the end of the list, so it must be called when a
// line is complete and before the next one adds anything. printedWidth is the width without the
// trailing spacing. Right and Center work for any kind of point, while Justified expects quads of
// four vertices.
void RIRIText::Align(BetterList<Vector3>* verts, int32_t indexOffset, float printedWidth)
{
    const RIRITextSettings& s = settings;
    if (verts == nullptr)
        ScriptRuntime::RaiseNullReference();
    // A line cannot start before the list does.
    if (indexOffset < 0)
        ScriptRuntime::RaiseIndexOutOfRange();
    const float rectWidth = static_cast<float>(s.rectWidth);
    switch (s.alignment)
    {
    case Alignment::Right:
    {
        const float padding = rectWidth - printedWidth;
        // A line wider than the rectangle is left at its start instead of being pushed out to the
        // left.
        if (padding < 0.0f)
            return;
        for (int32_t i = indexOffset; i < verts->size; ++i)
            (*verts->buffer)[i].x += padding;
        return;
    }
    case Alignment::Center:
    {
        float padding = (rectWidth - printedWidth) * 0.5f;
        if (padding < 0.0f)
            return;
        // Whole vaders: a free width and a rectangle of different parity shift by half a vader.
        const int32_t diff = Mathf::RoundToInt(rectWidth - printedWidth);
        const int32_t intWidth = Mathf::RoundToInt(rectWidth);
        // For a rectangle of 100 and a line of 95 the padding is 2.5. The difference 5 is odd and
        // 100 is even, so half a unit is added and, at a font scale of 1, the shift becomes 3. A
        // line of 96 gets 2 and needs no correction.
        if (((diff & 1) == 1) != ((intWidth & 1) == 1))
            padding += 0.5f * s.fontScale;
        for (int32_t i = indexOffset; i < verts->size; ++i)
            (*verts->buffer)[i].x += padding;
        return;
    }
    case Alignment::Justified:
    {
        // A line filling less than 65 percent, such as the short end of a paragraph, is not
        // stretched. In a rectangle of 200 that means below 130.
        if (printedWidth < rectWidth * 0.65f)
            return;
        // Less than 2 units of free room is not worth spreading. This also stops lines wider than
        // the rectangle, where the value is negative.
        if ((rectWidth - printedWidth) * 0.5f < 1.0f)
            return;
        const int32_t n = verts->size - indexOffset;
        if (n < 4)
            return;
        const int32_t quadCount = n / 4;
        // With a single quad the divisor is 0, but the loop starts at 1 and does not run, so the
        // result is not used.
        const float tStep = 1.0f / static_cast<float>(quadCount - 1);
        const float scale = rectWidth / printedWidth;
        // Starts at 1 because the first quad stays at the left edge. The last has t equal to 1 and
        // ends at its scaled right edge.
        for (int32_t k = 1; k < quadCount; ++k)
        {
            const int32_t i = indexOffset + k * 4;
            const float x0 = (*verts->buffer)[i].x;
            const float x1 = (*verts->buffer)[i + 2].x;
            const float w = x1 - x0;
            // Positions are scaled, widths are not, so letters move apart without growing.
            // Stretching 100 to 120, the second of three quads at 40 to 50 has left candidates 48
            // and 50. With t at 0.5 it goes to 49 and its right edge to 59.
            const float scaledLeft = x0 * scale;
            const float rightFromLeft = scaledLeft + w;
            const float scaledRight = x1 * scale;
            const float leftFromRight = scaledRight - w;
            const float t = static_cast<float>(k) * tStep;
            // Each edge is rounded separately to a whole position, so a quad with a fractional
            // width may change by up to one unit.
            const float newLeft = Mathf::Round(Mathf::Lerp(scaledLeft, leftFromRight, t));
            const float newRight = Mathf::Round(Mathf::Lerp(rightFromLeft, scaledRight, t));
            (*verts->buffer)[i].x = newLeft;
            (*verts->buffer)[i + 1].x = newLeft;
            (*verts->buffer)[i + 2].x = newRight;
            (*verts->buffer)[i + 3].x = newRight;
        }
        return;
    }
    default:
        return;
    }
}
