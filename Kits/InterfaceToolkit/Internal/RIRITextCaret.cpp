// RIRIText's character positions: one point per character boundary or one rectangle per
// character, laid out as printing lays out the text, the lookups of the character at a point,
// and the quads of a caret and a selection.
#include <cfloat>

#include "Kits/InterfaceToolkit/Internal/BMSymbol.h"
#include "Kits/InterfaceToolkit/Internal/RIRIText.h"
#include "ScriptEngine/Mathf.h"

using RevazErevav::Mathf;

namespace
{
// The position lists are written as the text is walked; checking them first leaves them untouched.
void RequireLists(const void* verts, const void* indices)
{
    if (verts == nullptr || indices == nullptr)
        ScriptRuntime::RaiseNullReference();
}

// Null and empty text become one space, so the walk below has a character to visit and the caller
// still gets a position for index 0.
ScriptString* TextOrSingleSpace(ScriptString* text)
{
    return text == nullptr || text->GetLength() == 0 ? ScriptRuntime::StringNewUTF8(" ") : text;
}

// Callers pass the lower edge as y0 and the upper one as y1, which gives bottom left, top left,
// top right, bottom right. A selection quad built in two halves by PrintCaretAndSelection has the
// same corner order.
void AddCaretQuad(BetterList<RevazErevav::Vector3>* list, float x0, float y0, float x1, float y1)
{
    list->Add(RevazErevav::Vector3(x0, y0, 0.0f));
    list->Add(RevazErevav::Vector3(x0, y1, 0.0f));
    list->Add(RevazErevav::Vector3(x1, y1, 0.0f));
    list->Add(RevazErevav::Vector3(x1, y0, 0.0f));
}
}

// Both lists grow together, so the point at position k belongs to the index at position k. A
// printed character adds a point before it with its own index and one after it with the next
// index. With widths of 10 and no spacing, "ab" gives x 0, 10, 10, 20 with indices 0, 1, 1, 2.
void RIRIText::PrintApproximateCharacterPositions(ScriptString* text, BetterList<Vector3>* verts,
                                                  BetterList<int32_t>* indices)
{
    RequireLists(verts, indices);
    text = TextOrSingleSpace(text);
    Prepare(text);
    const RIRITextSettings& s = settings;
    float x = 0.0f, y = 0.0f;
    int32_t prev = 0;
    // Points sit at the middle height of the line. GetApproximateCharacterIndex compares vertical
    // distances, so a point halfway up the line is the fair reference for choosing a line.
    const float half = static_cast<float>(s.fontSize) * s.fontScale * 0.5f;
    int32_t lineStart = verts->size;
    // Shifts the finished line and moves lineStart past it, so no line is shifted twice. The last
    // character's trailing spacing is taken off the width, as it is not visible.
    const auto alignLine = [&](bool onlyWhenFilled) {
        if (s.alignment != Alignment::Left && (!onlyWhenFilled || lineStart < verts->size))
        {
            Align(verts, lineStart, x - s.finalSpacingX);
            lineStart = verts->size;
        }
    };
    const char16_t* chars = text->GetChars();
    for (int32_t i = 0; i < text->GetLength(); ++i)
    {
        // Added before the character is classified, so line breaks, control characters and tags
        // get a point too. If the character then wraps, this point stays on the old line and the
        // one after it lands on the new line.
        verts->Add(Vector3(x, -y - half, 0.0f));
        indices->Add(i);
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
            prev = 0;
            continue;
        }
        if (s.encoding)
        {
            int32_t next = i;
            // On success next stands just past the tag. The loop adds one itself, hence next - 1.
            if (ParseSymbol(text, next))
            {
                i = next - 1;
                continue;
            }
        }
        BMSymbol* symbol = s.useSymbols ? GetSymbol(text, i, text->GetLength()) : nullptr;
        float w = 0.0f;
        if (symbol != nullptr)
            w = static_cast<float>(symbol->get_advance()) * s.fontScale + s.finalSpacingX;
        else
        {
            w = GetGlyphWidth(ch, prev);
            // A character without width adds no second point and leaves prev alone, so the next
            // glyph is still measured against the last one that had a width.
            if (w == 0.0f)
                continue;
            w += s.finalSpacingX;
        }
        // The sum is rounded before the comparison, so a line may exceed the region by a fraction:
        // 100.4 still fits a region of 100.
        if (Mathf::RoundToInt(x + w) > s.regionWidth)
        {
            // The character does not fit even on an empty line, so the walk ends and the points
            // added so far are kept.
            if (x == 0.0f)
                return;
            // Must run before x is replaced, because the old x is the width of the line being
            // aligned.
            alignLine(true);
            x = w;
            y += s.finalLineHeight;
        }
        else
            x += w;
        verts->Add(Vector3(x, -y - half, 0.0f));
        indices->Add(i + 1);
        if (symbol != nullptr)
        {
            i += symbol->get_length() - 1;
            prev = 0;
        }
        else
            prev = ch;
    }
    alignLine(true);
}

// Each printed character adds one index and two points, the bottom left and top right corners, so
// the rectangle of entry k is at 2k and 2k + 1. Line breaks, control characters and tags add
// nothing, so the indices can have gaps.
void RIRIText::PrintExactCharacterPositions(ScriptString* text, BetterList<Vector3>* verts,
                                            BetterList<int32_t>* indices)
{
    RequireLists(verts, indices);
    text = TextOrSingleSpace(text);
    Prepare(text);
    const RIRITextSettings& s = settings;
    float x = 0.0f, y = 0.0f;
    int32_t prev = 0;
    const float height = static_cast<float>(s.fontSize) * s.fontScale;
    int32_t lineStart = verts->size;
    const auto alignLine = [&](bool onlyWhenFilled) {
        if (s.alignment != Alignment::Left && (!onlyWhenFilled || lineStart < verts->size))
        {
            Align(verts, lineStart, x - s.finalSpacingX);
            lineStart = verts->size;
        }
    };
    const char16_t* chars = text->GetChars();
    for (int32_t i = 0; i < text->GetLength(); ++i)
    {
        const int32_t ch = chars[i];
        if (ch == u'\n')
        {
            // After two breaks in a row the second line has no points. Align then walks an empty
            // range and changes nothing.
            alignLine(false);
            x = 0.0f;
            y += s.finalLineHeight;
            prev = 0;
            continue;
        }
        if (ch < 0x20)
        {
            prev = 0;
            continue;
        }
        if (s.encoding)
        {
            int32_t next = i;
            if (ParseSymbol(text, next))
            {
                i = next - 1;
                continue;
            }
        }
        BMSymbol* symbol = s.useSymbols ? GetSymbol(text, i, text->GetLength()) : nullptr;
        float w = 0.0f;
        if (symbol != nullptr)
            w = static_cast<float>(symbol->get_advance()) * s.fontScale + s.finalSpacingX;
        else
        {
            const float glyphWidth = GetGlyphWidth(ch, prev);
            if (glyphWidth == 0.0f)
                continue;
            w = glyphWidth + s.finalSpacingX;
        }
        if (Mathf::RoundToInt(x + w) > s.regionWidth)
        {
            // This return also ends the retry below: a character wider than the region would
            // otherwise be sent to a new line without end.
            if (x == 0.0f)
                return;
            alignLine(true);
            x = 0.0f;
            y += s.finalLineHeight;
            // The retried character is measured with no predecessor, so its width may differ from
            // the one that overflowed.
            prev = 0;
            --i; // the same character again, on the new line
            continue;
        }
        indices->Add(i);
        verts->Add(Vector3(x, -y - height, 0.0f));
        // The right edge includes the spacing, so neighbouring rectangles on a line touch and a
        // point between two letters still hits one of them.
        verts->Add(Vector3(x + w, -y, 0.0f));
        x += w;
        if (symbol != nullptr)
        {
            i += symbol->get_length() - 1;
            prev = 0;
        }
        else
            prev = ch;
    }
    alignLine(true);
}

// Expects the lists as PrintExactCharacterPositions fills them. Edges count as inside and the
// first match wins, so a point on a shared edge gives the left character. A miss returns 0, the
// same value as a hit on the first character.
int32_t RIRIText::GetExactCharacterIndex(BetterList<Vector3>* verts, BetterList<int32_t>* indices, Vector2 pos)
{
    RequireLists(verts, indices);
    for (int32_t i = 0; i < indices->size && i * 2 + 1 < verts->size; ++i)
    {
        const Vector3 bottomLeft = (*verts->buffer)[i * 2];
        const Vector3 topRight = (*verts->buffer)[i * 2 + 1];
        if (pos.x >= bottomLeft.x && pos.x <= topRight.x && pos.y >= bottomLeft.y && pos.y <= topRight.y)
            return (*indices->buffer)[i];
    }
    return 0;
}

// Picks the nearest line first and the nearest point on it second. This relies on all points of a
// line having exactly the same y. With lines at -10 and -30, a position at -18 is 8 and 12 away,
// so the first line wins however far off its points are sideways.
int32_t RIRIText::GetApproximateCharacterIndex(BetterList<Vector3>* verts, BetterList<int32_t>* indices, Vector2 pos)
{
    RequireLists(verts, indices);
    float bestX = FLT_MAX, bestY = FLT_MAX;
    int32_t best = 0;
    for (int32_t i = 0; i < verts->size; ++i)
    {
        const Vector3 point = (*verts->buffer)[i];
        const float dy = Mathf::Abs(pos.y - point.y);
        if (dy > bestY)
            continue;
        const float dx = Mathf::Abs(pos.x - point.x);
        if (dy < bestY)
        {
            // A closer line discards the horizontal best of the line before it, which says nothing
            // about this one.
            bestY = dy;
            bestX = dx;
            best = i;
        }
        else if (dx < bestX)
        {
            bestX = dx;
            best = i;
        }
    }
    // With empty lists best is still 0 and fails this test, so the result is 0 and no element is
    // read.
    return best < indices->size ? (*indices->buffer)[best] : 0;
}

// The caret stands at end, and the selection covers the characters from the smaller index up to
// but not including the larger. Either list may be null, and that part is then skipped.
void RIRIText::PrintCaretAndSelection(ScriptString* text, int32_t start, int32_t end, BetterList<Vector3>* caret,
                                      BetterList<Vector3>* highlight)
{
    text = TextOrSingleSpace(text);
    Prepare(text);
    const RIRITextSettings& s = settings;
    // Taken before the swap, so a selection dragged backwards keeps its caret at the end the
    // caller passed.
    const int32_t caretIndex = end;
    if (start > end)
    {
        const int32_t swap = start;
        start = end;
        end = swap;
    }
    float x = 0.0f, y = 0.0f;
    int32_t prev = 0;
    const float h = static_cast<float>(s.fontSize) * s.fontScale;
    // Entries already in the lists belong to the caller. Alignment starts from these offsets and
    // leaves them where they are.
    const int32_t caretStart = caret != nullptr ? caret->size : 0;
    int32_t highlightStart = highlight != nullptr ? highlight->size : 0;
    bool selectionOpen = false, caretPlaced = false;
    Vector3 lastBottomRight(0.0f, 0.0f, 0.0f), lastTopRight(0.0f, 0.0f, 0.0f);
    const bool aligned = s.alignment != Alignment::Left;
    const int32_t length = text->GetLength();

    // Adds the right half of a quad whose left half was added when the selection opened, using the
    // edges of the last measured character. A run of selected characters on one line thus shares
    // one quad.
    const auto closeSelection = [&]() {
        selectionOpen = false;
        highlight->Add(lastTopRight);
        highlight->Add(lastBottomRight);
    };
    // Must run while x and y still describe the line that ends, since both the marks and the
    // alignment are taken from them.
    const auto endLine = [&](int32_t index) {
        if (caret != nullptr && caretPlaced)
        {
            if (aligned)
                Align(caret, caretStart, x - s.finalSpacingX);
            caret = nullptr; // the caret is final
        }
        if (highlight != nullptr)
        {
            if (selectionOpen)
                closeSelection();
            else if (start <= index && index < end)
                AddCaretQuad(highlight, x, -y - h, x + 2.0f, -y); // a selected line with nothing selected on it
            if (aligned && highlightStart < highlight->size)
            {
                Align(highlight, highlightStart, x - s.finalSpacingX);
                highlightStart = highlight->size;
            }
        }
    };

    const char16_t* chars = text->GetChars();
    for (int32_t index = 0; index < length; ++index)
    {
        // Tested with <= because tags skip indices. If a tag covers 2 to 8 and the caret index is
        // 3, the caret is placed when the walk reaches 9.
        if (caret != nullptr && !caretPlaced && caretIndex <= index)
        {
            caretPlaced = true;
            AddCaretQuad(caret, x - 1.0f, -y - h, x + 1.0f, -y);
        }
        const int32_t ch = chars[index];
        if (ch == u'\n')
        {
            endLine(index);
            x = 0.0f;
            y += s.finalLineHeight;
            prev = 0;
            continue;
        }
        if (ch < 0x20)
        {
            prev = 0;
            continue;
        }
        if (s.encoding)
        {
            int32_t next = index;
            if (ParseSymbol(text, next))
            {
                index = next - 1;
                continue;
            }
        }
        BMSymbol* symbol = s.useSymbols ? GetSymbol(text, index, length) : nullptr;
        const float w = symbol != nullptr ? static_cast<float>(symbol->get_advance()) * s.fontScale
                                          : GetGlyphWidth(ch, prev);
        if (w == 0.0f)
            continue;
        // The edges are worked out for the current line and moved afterwards if the character
        // wraps. The spacing counts in the fit test but not in the right edge.
        float left = x, right = x + w, bottom = -y - h, top = -y;
        if (Mathf::RoundToInt(right + s.finalSpacingX) > s.regionWidth)
        {
            if (x == 0.0f)
                return;
            endLine(index);
            // x is still the old line's width here, so subtracting it brings the left edge to 0.
            // It must be reset after these lines, not before.
            left -= x;
            right -= x;
            bottom -= s.finalLineHeight;
            top -= s.finalLineHeight;
            x = 0.0f;
            y += s.finalLineHeight;
        }
        x += w + s.finalSpacingX;
        if (highlight != nullptr)
        {
            // endLine has closed the quad at a wrap, so the first selected character on the new
            // line opens another one here.
            if (index < start || index >= end)
            {
                if (selectionOpen)
                    closeSelection();
            }
            else if (!selectionOpen)
            {
                selectionOpen = true;
                highlight->Add(Vector3(left, bottom, 0.0f));
                highlight->Add(Vector3(left, top, 0.0f));
            }
        }
        lastBottomRight = Vector3(right, bottom, 0.0f);
        lastTopRight = Vector3(right, top, 0.0f);
        prev = ch;
    }

    // Still set when the caret is on the last line or behind the last character. In the second
    // case the loop has found no place for it and it goes to the end of the line.
    if (caret != nullptr)
    {
        if (!caretPlaced)
            AddCaretQuad(caret, x - 1.0f, -y - h, x + 1.0f, -y);
        if (aligned)
            Align(caret, caretStart, x - s.finalSpacingX);
    }
    if (highlight != nullptr)
    {
        // A selection that reaches the end of a text closing with a line break has no open quad
        // here. For "ab\n" selected from 0 to 3, the empty last line gets a narrow mark of its
        // own.
        if (selectionOpen)
            closeSelection();
        else if (start < length && end == length)
            AddCaretQuad(highlight, x, -y - h, x + 2.0f, -y);
        if (aligned && highlightStart < highlight->size)
            Align(highlight, highlightStart, x - s.finalSpacingX);
    }
}
