/*
 * Lays text out as one quad of four vertices per UTF-16 unit, with y growing from line to line.
 * Prepare has to run before Layout: it reads the rich text tags, caches the glyphs, sizes the
 * arrays and sets the first line's height. Layout then walks the characters, and each handler
 * writes a quad at the cursor and moves the cursor on. A line's quads start at x = 0 and are
 * shifted for alignment and base line only when the line closes, so tags, spaces and line feeds
 * take quads too and character i stays at vertex 4 * i. GetTextRect reads the widest line and the
 * height summed on the way.
 */
#include "Runtime/text/TextLayout.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "Runtime/core/logging/Log.h"
#include "Runtime/core/logging/FormatString.h"
#include "Runtime/text/Font.h"
#include "Runtime/text/RichText.h"
#include "Runtime/core/math/SaturatingInt.h"

namespace text_layout
{
constexpr uint16_t kTab = 9;
constexpr uint16_t kLineFeed = 10;
constexpr uint16_t kSpace = 32;

float RoundHalfUp(float value)
{
    // Halves go up for negative values too: 2.5 gives 3 and -2.5 gives -2, where std::round would
    // give -3.
    return std::floor(value + 0.5f);
}

ScriptRecords::Vector3 Position(float x, float y, float z)
{
    return ScriptRecords::Vector3{x, y, z};
}
}

// A size of 0 means the font's own size; 14 with a ratio of 1.5 becomes 21. Members are
// initialised in the order the class declares them, so m_VaderSize must be declared before
// m_FormatStack, whose base format reads it.
TextLayout::TextLayout(const UTF16String& text, const TextLayoutSettings& settings, std::vector<UIVertex>& vertices)
    : m_Text(text),
      m_Settings(settings),
      m_Vertices(vertices),
      // A size or ratio from stored data or a script can take the product past an int: held at
      // the ends of the range (0 for NaN).
      m_VaderSize(SaturatingInt32(text_layout::RoundHalfUp(
          static_cast<float>(settings.size != 0 ? settings.size : settings.font->GetFontSize()) * settings.sizeRatio))),
      m_FormatStack(settings.color, m_VaderSize, settings.fontStyle)
{
}

float TextLayout::Round(float value) const
{
    // Values snap to whole units only in this mode; otherwise every caller keeps its fraction.
    return m_Settings.vaderCorrect ? text_layout::RoundHalfUp(value) : value;
}

std::optional<float> TextLayout::FindKerningPair(const Font& font, uint16_t left, uint16_t right)
{
    const Font::KerningValues& pairs = font.GetKerningValues();
    // The key is ordered, so A before V and V before A are separate pairs. No entry gives nullopt,
    // which differs from an entry of 0.
    const auto found = pairs.find({left, right});
    if (found == pairs.end())
        return std::nullopt;
    return found->second;
}

// Returns whether even one line of the default height fits the box.
bool TextLayout::Prepare()
{
    Font& font = *m_Settings.font;
    if (m_Settings.richText)
        ParseRichText(m_Text.Chars(), m_Text.Length(), m_Changes);

    // The base format uses a material as well, so the count starts at one without any tags.
    m_MaterialCount = 1;
    int32_t smallestSize = INT_MAX;
    for (TextFormatChange& change : m_Changes)
    {
        if ((change.flags & kFormatSize) != 0)
        {
            const int32_t size = change.format.size;
            // An explicit size takes both factors: 20 with a scale of 2 and a ratio of 1.5 gives
            // 60. A size of 0 falls back to m_VaderSize, which already holds the ratio, so only
            // the scale is applied.
            change.format.size =
                size != 0 ? SaturatingInt32(static_cast<float>(size) * m_Settings.scaleFactor * m_Settings.sizeRatio)
                          : SaturatingInt32(static_cast<float>(m_VaderSize) * m_Settings.scaleFactor);
            smallestSize = std::min(smallestSize, change.format.size);
        }
        if ((change.flags & (kFormatMaterial | kFormatImage)) != 0)
        {
            // A negative index names no list either: it is refused like one of 8 or more.
            if (change.format.material < 0 || change.format.material >= kMaxTextMaterials)
            {
                LogMessage(FormatString("Only %d materials are allowed per TextMesh.", kMaxTextMaterials), 0, "", 0,
                           kLogModeWarning, 0, 0);
                change.format.material = 0;
            }
            // The count is one past the highest index: a tag naming material 3 makes it 4.
            m_MaterialCount = std::max(m_MaterialCount, change.format.material + 1);
        }
    }
    // The smallest size in use sets the default line height. Lines start from that height and only
    // grow as larger characters arrive, so a line wholly in small text stays low.
    smallestSize = std::min(m_VaderSize, smallestSize);

    const uint16_t space = text_layout::kSpace;
    // The space is cached apart from the text because its width is measured below even when the
    // text holds none.
    font.CacheFontForText(&space, 1, m_VaderSize, m_Settings.fontStyle, TextFormatChanges());
    font.CacheFontForText(m_Text.Chars(), m_Text.Length(), m_VaderSize, m_Settings.fontStyle, m_Changes);

    float spaceWidth = font.GetCharacterWidth(text_layout::kSpace, m_VaderSize, m_Settings.fontStyle);
    // A font that reports no width for the space would otherwise leave tabs without stops.
    if (spaceWidth == 0.0f)
        spaceWidth = 4.0f;
    m_TabWidth = SaturatingInt32(spaceWidth * static_cast<float>(m_Settings.tabSize));

    m_DefaultLineHeight = Round(font.GetLineSpacing(smallestSize) * m_Settings.lineSpacing);
    m_LineHeight = m_DefaultLineHeight;
    m_CursorX = m_CursorY = m_CursorZ = 0.0f;

    // One quad is held back for the line feed that closes the text: 44 vertices leave room for 10
    // characters.
    const int32_t room = std::max<int32_t>(0, (static_cast<int32_t>(m_Vertices.size()) - 4) / 4);
    m_Count = std::min(m_Text.Length(), room);
    // Quad indices are 16 bits wide. 16382 characters need 65532 vertices with the closing quad
    // and pass; one more needs 65536 and is cut to the limit. The product is taken in 64 bits so
    // it cannot overflow.
    if (4 * static_cast<int64_t>(m_Count) + 4 > 65535)
        m_Count = kMaxLaidOutCharacters;

    // The extra entry in each array belongs to the closing line feed at index m_Count.
    m_CharacterHeights.assign(static_cast<size_t>(m_Count) + 1, 0.0f);
    m_CursorPositions.assign(static_cast<size_t>(m_Count) + 1, Vector2f{0.0f, 0.0f});
    m_Advances.assign(static_cast<size_t>(m_Count) + 1, 0.0f);
    m_WritePosition = 0;
    for (std::vector<uint16_t>& indices : m_Indices)
        indices.clear();
    m_Indices[0].reserve(static_cast<size_t>(m_Count) * 6);
    m_Fits = m_DefaultLineHeight <= m_Settings.maxHeight;
    return m_Fits;
}

bool TextLayout::Layout()
{
    // Runs one step past the last character, where a line feed is supplied so that the last line
    // closes like any other.
    for (int32_t i = 0; i <= m_Count; ++i)
    {
        // Takes i by reference and moves it past any tags, so the character read next is the first
        // one after them.
        ApplyFormatChanges(i);
        const uint16_t c = i == m_Count ? text_layout::kLineFeed : m_Text.Chars()[i];
        // Recorded before the character is handled, so the position leaves out its kerning and
        // advance. A line break shifts it later together with the quad.
        m_CursorPositions[static_cast<size_t>(i)] = Vector2f{m_CursorX, m_CursorY};
        m_LastPosition = i;
        switch (c)
        {
        case text_layout::kTab:
            if (!ProcessTab(i))
                return false;
            break;
        case text_layout::kSpace:
            ProcessSpace(i);
            break;
        case text_layout::kLineFeed:
            if (!EndLine(i))
            {
                // EndLine reports whether a further line would fit. After the closing line feed
                // there is none, so the text still counts as fitting. Elsewhere the miss sticks,
                // even when the layout goes on out of bounds.
                m_Fits = m_Fits && i == m_Count;
                if (!m_Settings.generateOutOfBounds)
                    return m_Fits;
            }
            break;
        default:
            if (!ProcessCharacter(c, i))
                return false;
            break;
        }
    }
    return m_Fits;
}

// All four corners share one point and no indices are added, so the quad holds its character's
// place without being drawn.
void TextLayout::WriteEmptyQuad(float x, float y)
{
    UIVertex* quad = &m_Vertices[static_cast<size_t>(m_WritePosition)];
    for (int corner = 0; corner < 4; ++corner)
        quad[corner].position = text_layout::Position(x, y, m_CursorZ);
    m_WritePosition += 4;
}

void TextLayout::WriteQuad(int32_t character, const float corners[4][2], const float uvs[4][2], ColorRGBA32 color,
                           int32_t material)
{
    // Addressed by the character's index, not by m_WritePosition, which the caller has to advance
    // itself.
    UIVertex* quad = &m_Vertices[static_cast<size_t>(character) * 4];
    for (int corner = 0; corner < 4; ++corner)
    {
        quad[corner].position = text_layout::Position(corners[corner][0], corners[corner][1], m_CursorZ);
        quad[corner].uv0 = ScriptRecords::Vector2{uvs[corner][0], uvs[corner][1]};
        quad[corner].color = ScriptRecords::Color32{color.r, color.g, color.b, color.a};
    }
    const uint16_t base = static_cast<uint16_t>(character * 4);
    // Two triangles sharing a diagonal: character 2 has base 8 and gives 9, 10, 8 and 10, 11, 8.
    const uint16_t indices[6] = {static_cast<uint16_t>(base + 1), static_cast<uint16_t>(base + 2), base,
                                 static_cast<uint16_t>(base + 2), static_cast<uint16_t>(base + 3), base};
    m_Indices[material].insert(m_Indices[material].end(), indices, indices + 6);
}

void TextLayout::ApplyFormatChanges(int32_t& i)
{
    Font& font = *m_Settings.font;
    // Adjacent tags are taken in one call: each one moves i to its end, which may be where the
    // next begins.
    while (m_NextChange < m_Changes.size() && i >= m_Changes[m_NextChange].start)
    {
        const TextFormatChange& change = m_Changes[m_NextChange];
        const int32_t first = i;
        i += change.length;
        // A tag cut off by the character limit is laid out as far as the limit and its format is
        // not applied.
        const bool reachesPastEnd = i > m_Count;
        if (reachesPastEnd)
            i = m_Count;
        // The characters of a tag show nothing but still take a quad, a cursor position and an
        // advance of 0, which keeps every array in step with the text.
        for (int32_t tag = first; tag < i; ++tag)
        {
            WriteEmptyQuad(m_CursorX, m_CursorY);
            m_CharacterHeights[static_cast<size_t>(tag)] = m_LineHeight;
            m_CursorPositions[static_cast<size_t>(tag)] = Vector2f{m_CursorX, m_CursorY};
            m_Advances[static_cast<size_t>(tag)] = 0.0f;
        }
        if (reachesPastEnd)
            return;

        m_FormatStack.PushFormat(change);
        if ((change.flags & kFormatImage) != 0 && !change.IsClosing())
        {
            const TextFormat& format = m_FormatStack.Top();
            const float ascent = font.GetAscent();
            const int32_t fontSize = font.GetFontSize();
            // A font without a size of its own has nothing to scale the ascent by.
            const float height =
                fontSize != 0
                    ? static_cast<float>(format.size != 0 ? format.size : fontSize) / static_cast<float>(fontSize) * ascent
                    : ascent;
            // The quad's rectangle is the change's own: formats on the stack do not carry it.
            const TextFormat& quadRect = change.format;
            // A rectangle of no height (or an aspect past the float range) has no aspect to keep: the
            // quad takes no width rather than an infinite one that would make the text's box infinite.
            float width = height * quadRect.quadWidth / quadRect.quadHeight;
            if (!std::isfinite(width))
                width = 0.0f;
            const float x = m_CursorX;
            const float top = m_CursorY + ascent - height;
            const float bottom = m_CursorY + ascent;
            const float corners[4][2] = {{x, top}, {x + width, top}, {x + width, bottom}, {x, bottom}};
            const float u = quadRect.quadX, v = quadRect.quadY, uw = quadRect.quadWidth, vh = quadRect.quadHeight;
            const float uvs[4][2] = {{u, v + vh}, {u + uw, v + vh}, {u + uw, v}, {u, v}};
            // The image takes over the quad of the tag's last character, written empty just above,
            // so m_WritePosition is already past it.
            WriteQuad(i - 1, corners, uvs, format.color, format.material);
            m_CursorX += Round(width);
            m_LineWidth = m_CursorX;
            m_LineHeight = std::max(m_LineHeight, width);
        }
        ++m_NextChange;
    }
    // The height of the character about to be handled, in the format now on top; the line break
    // and fit tests read it.
    m_CharacterHeights[static_cast<size_t>(i)] =
        Round(font.GetLineSpacing(m_FormatStack.Top().size) * m_Settings.lineSpacing);
}

// Places the glyph first and tests the width afterwards, so on a break the new quad moves down
// with its word. Returns false only when the layout is cut here.
bool TextLayout::ProcessCharacter(uint16_t c, int32_t i)
{
    Font& font = *m_Settings.font;
    const TextFormat& format = m_FormatStack.Top();
    Rectf vert;
    Rectf uv;
    bool flipped = false;
    font.GetCharacterRenderInfo(c, format.size, format.style, vert, uv, flipped);
    float advance = font.GetCharacterWidth(c, format.size, format.style);
    if (m_Settings.vaderCorrect)
    {
        advance = text_layout::RoundHalfUp(advance);
        vert = Rectf{text_layout::RoundHalfUp(vert.x), text_layout::RoundHalfUp(vert.y),
                     text_layout::RoundHalfUp(vert.width), text_layout::RoundHalfUp(vert.height)};
    }
    m_Advances[static_cast<size_t>(i)] = advance;

    // A negative previous character means none has been laid out yet.
    if (m_PreviousCharacter >= 0 && !font.GetKerningValues().empty())
    {
        if (const std::optional<float> kerning =
                FindKerningPair(font, static_cast<uint16_t>(m_PreviousCharacter), c))
        {
            float amount = *kerning;
            // Kerning is stored for the font's own size: -2 at size 16 becomes -4 at size 32. If
            // either size is 0 the stored amount is used unscaled.
            if (m_VaderSize != 0 && font.GetFontSize() != 0)
                amount = Round(amount * static_cast<float>(m_VaderSize) / static_cast<float>(font.GetFontSize()));
            m_CursorX += amount;
        }
    }

    const float x = m_CursorX, y = m_CursorY;
    // The glyph's y is subtracted because the layout's y grows from line to line: at y = 0, a
    // vert.y of 10 and a height of -12 put the corners at -10 and 2.
    const float corners[4][2] = {{x + vert.x, y - vert.y},
                                 {x + vert.x + vert.width, y - vert.y},
                                 {x + vert.x + vert.width, y - (vert.y + vert.height)},
                                 {x + vert.x, y - (vert.y + vert.height)}};
    const float u = uv.x, v = uv.y, uw = uv.width, vh = uv.height;
    if (flipped)
    {
        // A flipped glyph lies sideways in the texture, so v rather than u changes along the
        // quad's top edge.
        const float uvs[4][2] = {{u + uw, v}, {u + uw, v + vh}, {u, v + vh}, {u, v}};
        WriteQuad(i, corners, uvs, format.color, format.material);
    }
    else
    {
        const float uvs[4][2] = {{u, v + vh}, {u + uw, v + vh}, {u + uw, v}, {u, v}};
        WriteQuad(i, corners, uvs, format.color, format.material);
    }
    m_WritePosition += 4;
    m_LineHeight = std::max(m_LineHeight, m_CharacterHeights[static_cast<size_t>(i)]);

    // A maximum width of 0 or less turns wrapping off. With a width of 100, a cursor at 95 and an
    // advance of 8 breaks the line, while an advance of 5 ends exactly on the limit and stays.
    if (m_Settings.maxWidth > 0.0f && m_CursorX + advance > m_Settings.maxWidth)
    {
        // A line holding one word only breaks before this character.
        if (m_WordStart == m_LineStart)
        {
            m_WordStart = i;
            m_WordWidth = 0.0f;
            m_CursorXAtWordStart = m_WidthBeforeSpaces = m_CursorX;
            m_SpaceRunStart = m_LineStart;
        }
        const int32_t lineStart = m_LineStart;
        const int32_t wordStart = m_WordStart;
        // When the first character alone is too wide, the word starts where the line does; the max
        // keeps that character in the range, which would otherwise be empty and give a height of
        // 0.
        float closedHeight = LargestCharacterHeight(lineStart, std::max(lineStart, wordStart - 1));
        const float nextHeight = std::max(m_DefaultLineHeight, LargestCharacterHeight(wordStart, i));
        bool truncate = false;
        if (m_CursorY + closedHeight + nextHeight > m_Settings.maxHeight)
        {
            m_Fits = false;
            truncate = !m_Settings.generateOutOfBounds;
            // On a cut the last word stays on this line instead of moving down, so its characters
            // count towards the height too.
            if (truncate)
                closedHeight = std::max(closedHeight, LargestCharacterHeight(wordStart, i - 1));
        }
        const float baseline = GetBaselineOffset(closedHeight);
        if (baseline != 0.0f)
            OffsetQuads(lineStart, (truncate ? i : wordStart) - lineStart, 0.0f, baseline);
        m_LineStarts.push_back(lineStart);
        m_LineHeights.push_back(closedHeight);
        if (truncate)
        {
            // The character that does not fit is taken back, quad and indices.
            m_WritePosition -= 4;
            std::vector<uint16_t>& indices = m_Indices[format.material];
            // The last six indices are those WriteQuad has just appended to this same material's
            // list.
            indices.resize(indices.size() - 6);
            // Spaces still pending at the end are left out of both the count and the width, so
            // they do not pull the visible text aside.
            AlignLine(lineStart, i - m_PendingSpaceCount - lineStart, m_CursorX - m_PendingSpaceWidth);
            m_WidestLine = std::max(m_WidestLine, m_CursorX);
            m_CursorY += closedHeight;
            return false;
        }
        AlignLine(lineStart, wordStart - lineStart, m_WidthBeforeSpaces);
        m_WidestLine = std::max(m_WidestLine, m_CursorXAtWordStart);
        m_CursorY += closedHeight;
        // Carries the word and the current character to the start of the next line. If the word
        // began at x = 60 and the cursor is at 95, the quads move left by 60 and the cursor
        // becomes 35.
        OffsetQuads(wordStart, i - wordStart + 1, -m_CursorXAtWordStart, closedHeight);
        m_CursorX -= m_CursorXAtWordStart;
        m_LineWidth = m_WordWidth;
        m_LineHeight = nextHeight;
        m_LineStart = m_SpaceRunStart = wordStart;
        m_CursorXAtWordStart = 0.0f;
    }

    m_WordWidth += advance;
    m_CursorX += advance;
    // Spaces join the line's width only when a character follows them: two letters of 10 and a
    // space of 5 measure 20, and a third letter makes it 35.
    m_LineWidth += advance + m_PendingSpaceWidth;
    m_PendingSpaceWidth = 0.0f;
    m_PendingSpaceCount = 0;
    m_PreviousCharacter = c;
    return true;
}

void TextLayout::ProcessSpace(int32_t i)
{
    const TextFormat& format = m_FormatStack.Top();
    WriteEmptyQuad(m_CursorX, m_CursorY);
    const float advance = m_Settings.font->GetCharacterWidth(text_layout::kSpace, format.size, format.style);
    m_Advances[static_cast<size_t>(i)] = advance;
    // The first space of a run records where the visible text ended; a wrap after the run aligns
    // the line by that width.
    if (m_PendingSpaceWidth == 0.0f)
    {
        m_WidthBeforeSpaces = m_CursorX;
        m_SpaceRunStart = i;
    }
    m_PendingSpaceWidth += advance;
    ++m_PendingSpaceCount;
    // Each space moves the word start past itself, so a later wrap leaves the spaces on the old
    // line. There is no width test here: spaces may run beyond the box.
    m_WordStart = i + 1;
    m_WordWidth = 0.0f;
    m_CursorX += advance;
    m_CursorXAtWordStart = m_CursorX;
}

bool TextLayout::ProcessTab(int32_t i)
{
    if (m_PendingSpaceWidth == 0.0f)
    {
        m_WidthBeforeSpaces = m_CursorX;
        m_SpaceRunStart = i;
    }
    m_PendingSpaceWidth = 0.0f;
    m_PendingSpaceCount = 0;

    // Without a positive tab width there is no stop to move to: the tab stays where it is.
    // The product in 64 bits: a wide tab stop times a far cursor passes int32.
    float stop = m_CursorX;
    // Moves to the next stop even from a stop: with a tab width of 16, a cursor at 20 goes to 32,
    // and so does one at 16.
    if (m_TabWidth > 0)
        stop = static_cast<float>(static_cast<int64_t>(m_TabWidth) *
                                  (static_cast<int64_t>(SaturatingInt32(std::floor(m_CursorX / m_TabWidth))) + 1));
    // A tab whose stop lies past the width acts as a line break: EndLine writes its quad, and the
    // new line starts without an indent.
    if (m_Settings.maxWidth > 0.0f && stop > m_Settings.maxWidth)
    {
        if (EndLine(i))
            return true;
        m_Fits = false;
        return m_Settings.generateOutOfBounds;
    }
    m_CursorX = stop;
    m_LineWidth = stop;
    WriteEmptyQuad(m_CursorX, m_CursorY);
    m_Advances[static_cast<size_t>(i)] = 0.0f;
    m_WordStart = i + 1;
    m_WordWidth = 0.0f;
    m_CursorXAtWordStart = stop;
    return true;
}

bool TextLayout::EndLine(int32_t i)
{
    // Written before the line is shifted, so the breaking character's own quad and cursor
    // position, counted by the + 1 below, move with it.
    WriteEmptyQuad(m_CursorX, m_CursorY);
    m_Advances[static_cast<size_t>(i)] = 0.0f;
    const int32_t count = i - m_LineStart + 1;
    AlignLine(m_LineStart, count, m_LineWidth);
    const float baseline = GetBaselineOffset(m_LineHeight);
    if (baseline != 0.0f)
        OffsetQuads(m_LineStart, count, 0.0f, baseline);
    m_LineStarts.push_back(m_LineStart);
    m_LineHeights.push_back(m_LineHeight);
    m_WidestLine = std::max(m_WidestLine, m_LineWidth);
    m_CursorY += m_LineHeight;

    // The next line is judged by the height of the character that ended this one, as its own
    // characters are not measured yet. The line just closed is already in m_CursorY, so the text's
    // height stays right on the early return.
    const bool nextLineFits = m_CursorY + m_CharacterHeights[static_cast<size_t>(i)] <= m_Settings.maxHeight;
    if (!nextLineFits && !m_Settings.generateOutOfBounds)
        return false;
    m_LineHeight = m_DefaultLineHeight;
    m_CursorX = 0.0f;
    m_LineWidth = 0.0f;
    m_PendingSpaceWidth = 0.0f;
    m_PendingSpaceCount = 0;
    m_LineStart = m_WordStart = m_SpaceRunStart = i + 1;
    return nextLineFits;
}

// Both ends are included; an empty range gives 0.
float TextLayout::LargestCharacterHeight(int32_t first, int32_t last) const
{
    float height = 0.0f;
    for (int32_t i = first; i <= last; ++i)
        height = std::max(height, m_CharacterHeights[static_cast<size_t>(i)]);
    return height;
}

void TextLayout::AlignLine(int32_t first, int32_t count, float width)
{
    // The anchor is x = 0: a centred line of width 90 moves left by 45 and a right-aligned one by
    // 90. Other values leave the line starting at the anchor.
    if (m_Settings.alignment == 1)
        OffsetQuads(first, count, -Round(width / 2.0f), 0.0f);
    else if (m_Settings.alignment == 2)
        OffsetQuads(first, count, -width, 0.0f);
}

void TextLayout::OffsetQuads(int32_t first, int32_t count, float dx, float dy)
{
    for (int32_t i = first; i < first + count; ++i)
    {
        UIVertex* quad = &m_Vertices[static_cast<size_t>(i) * 4];
        for (int corner = 0; corner < 4; ++corner)
        {
            quad[corner].position.x += dx;
            quad[corner].position.y += dy;
        }
        // The cursor positions take the same shift as the quads, so a caret stays beside its
        // character.
        m_CursorPositions[static_cast<size_t>(i)].x += dx;
        m_CursorPositions[static_cast<size_t>(i)].y += dy;
    }
}

float TextLayout::GetBaselineOffset(float lineHeight) const
{
    const Font& font = *m_Settings.font;
    // A font that is not dynamic simply moves down by the height the line has gained over the
    // default.
    if (!font.IsDynamic())
        return lineHeight - m_DefaultLineHeight;
    // A font without a size of its own gives every size the same base line.
    if (font.GetFontSize() == 0)
        return 0.0f;
    // The line spacing is divided out first so that the lookup gets the font's plain height; a
    // spacing of 0 or less cannot be divided out and is skipped.
    const float height = m_Settings.lineSpacing > 0.0f ? lineHeight / m_Settings.lineSpacing : lineHeight;
    const float size = font.GetSizeForLineSpacing(height);
    // The ascent grows in step with the size: an ascent of 12 at font size 16, on a line matching
    // size 24, moves the line down by 12 * (1.5 - 1) = 6.
    return Round(font.GetAscent() * (size / static_cast<float>(font.GetFontSize()) - 1.0f));
}

// Meaningful after Layout, when m_CursorY holds the summed heights of the closed lines. The left
// edge follows AlignLine's shifts.
Rectf TextLayout::GetTextRect() const
{
    const float widest = Round(m_WidestLine);
    switch (m_Settings.alignment)
    {
    case 0:
        return Rectf{0.0f, 0.0f, widest, m_CursorY};
    case 1:
        // The half is rounded before the sign is applied, as in AlignLine: with rounding on, a
        // width of 81 starts at -41 in both.
        return Rectf{-Round(m_WidestLine / 2.0f), 0.0f, widest, m_CursorY};
    case 2:
        return Rectf{-widest, 0.0f, widest, m_CursorY};
    default:
        // An unknown alignment keeps the height but reports no width.
        return Rectf{0.0f, 0.0f, 0.0f, m_CursorY};
    }
}
