// RIRIText's measuring and wrapping: the printed size of a text, how much of a single line must
// be skipped for its end to fit, and the line breaks that make a text fit the region.
#include <string>
#include <string_view>

#include "Kits/InterfaceToolkit/Internal/BMSymbol.h"
#include "Kits/InterfaceToolkit/Internal/RIRIText.h"
#include "Kits/InterfaceToolkit/UI/UIFont.h"
#include "ScriptEngine/Mathf.h"

using RevazErevav::Mathf;

namespace
{
// A line ends by turning a trailing space into the break, else by appending one.
void EndWrappedLine(std::u16string& s)
{
    // A string that is just one space keeps it and gets the break appended, so " " becomes " \n".
    if (s.size() >= 2 && s.back() == u' ')
        s.back() = u'\n';
    else
        s.push_back(u'\n');
}

// Keeps the character count: only a trailing space can become the break.
void ReplaceSpaceWithNewline(std::u16string& s)
{
    // Without a trailing space nothing is written, and the output then has no break at this place
    // although the caller counts a new line.
    if (s.size() >= 2 && s.back() == u' ')
        s.back() = u'\n';
}
}

// Walks the text as printing would and keeps the widest line. Lines overflow between characters
// here, not between words. Tags are stripped first, so the loop has no need to parse them.
RIRIText::Vector2 RIRIText::CalculatePrintedSize(ScriptString* text)
{
    if (text == nullptr || text->GetLength() == 0)
        return Vector2(0.0f, 0.0f);
    const RIRITextSettings& s = settings;
    if (s.encoding)
        text = StripSymbols(text);
    Prepare(text);
    float x = 0.0f, y = 0.0f, widest = 0.0f;
    int32_t prev = 0;
    const char16_t* chars = text->GetChars();
    const int32_t length = text->GetLength();
    for (int32_t i = 0; i < length; ++i)
    {
        const int32_t ch = chars[i];
        if (ch == u'\n')
        {
            if (x > widest)
                widest = x;
            x = 0.0f;
            y += s.finalLineHeight;
            continue;
        }
        if (ch < 0x20)
            continue;
        BMSymbol* symbol = s.useSymbols ? GetSymbol(text, i, length) : nullptr;
        float w = 0.0f;
        if (symbol != nullptr)
            w = s.finalSpacingX + static_cast<float>(symbol->get_advance()) * s.fontScale;
        else
        {
            w = GetGlyphWidth(ch, prev);
            if (w == 0.0f)
                continue;
            w += s.finalSpacingX;
        }
        // The overflowing character opens the next line with its full width. It is not measured
        // again and there is no stop for one wider than the region.
        if (Mathf::RoundToInt(x + w) > s.regionWidth)
        {
            if (x > widest)
                widest = x - s.finalSpacingX;
            x = w;
            y += s.finalLineHeight;
        }
        else
            x += w;
        if (symbol != nullptr)
        {
            i += symbol->get_length() - 1;
            prev = 0;
        }
        else
            prev = ch;
    }
    // y is the top of the last line, so one line height is added for that line itself. With a
    // height of 20, two breaks leave y at 40 and the result is 60.
    return Vector2(x > widest ? x - s.finalSpacingX : widest, y + s.finalLineHeight);
}

// Returns how many leading characters to skip so that the end of the text fits in one line. The
// widths are gathered from the front and then taken off the region width from the back.
int32_t RIRIText::CalculateOffsetToFit(ScriptString* text)
{
    const RIRITextSettings& s = settings;
    if (text == nullptr || text->GetLength() == 0 || s.regionWidth < 1)
        return 0;
    Prepare(text);
    // The list is made on first use and kept for later calls, so it has to be empty again before
    // the method returns.
    if (mSizes == nullptr)
        mSizes = ScriptNew<BetterList<float>>();
    int32_t prev = 0;
    const char16_t* chars = text->GetChars();
    const int32_t length = text->GetLength();
    for (int32_t i = 0; i < length; ++i)
    {
        if (BMSymbol* symbol = s.useSymbols ? GetSymbol(text, i, length) : nullptr; symbol != nullptr)
        {
            mSizes->Add(s.finalSpacingX + static_cast<float>(symbol->get_advance()) * s.fontScale);
            // A symbol's whole width is on its first character and the others count as 0, so that
            // list positions still match text positions.
            for (int32_t k = 1; k < symbol->get_length(); ++k)
                mSizes->Add(0.0f);
            i += symbol->get_length() - 1;
            prev = 0;
            continue;
        }
        const int32_t ch = chars[i];
        const float w = GetGlyphWidth(ch, prev);
        if (w != 0.0f)
            mSizes->Add(s.finalSpacingX + w);
        prev = ch;
    }
    float remaining = static_cast<float>(s.regionWidth);
    int32_t n = mSizes->size;
    // With four widths of 10 and a region of 25, remaining goes 15, 5, -5 and n stops at 1. The
    // last width taken did not fit, so n is raised to 2 and the final two characters, 20 wide, are
    // kept. A remainder of exactly 0 needs no correction.
    while (n > 0 && remaining > 0.0f)
        remaining -= (*mSizes->buffer)[--n];
    mSizes->Clear();
    if (remaining < 0.0f)
        ++n;
    return n;
}

// Copies the tail that starts at the computed offset. An offset of 0 gives the whole text.
ScriptString* RIRIText::GetEndOfLineThatFits(ScriptString* text)
{
    if (text == nullptr)
        ScriptRuntime::RaiseNullReference();
    const int32_t offset = CalculateOffsetToFit(text);
    return ScriptRuntime::StringNewUTF16(text->GetChars() + offset, text->GetLength() - offset);
}

// Builds the wrapped text in finalText, which is set on every return, and reports whether the text
// fits. With keepCharCount a break may replace a space but is not inserted. Region sizes and line
// height below 1 give an empty text and false, which also keeps the division by the line height
// valid.
bool RIRIText::WrapText(ScriptString* text, ScriptString*& finalText, bool keepCharCount)
{
    const RIRITextSettings& s = settings;
    if (s.regionWidth < 1 || s.regionHeight < 1 || s.finalLineHeight < 1.0f)
    {
        finalText = ScriptRuntime::StringNewUTF8("");
        return false;
    }
    const float height = s.maxLines > 0 ? Mathf::Min(static_cast<float>(s.regionHeight),
                                                     s.finalLineHeight * static_cast<float>(s.maxLines))
                                        : static_cast<float>(s.regionHeight);
    int32_t lineLimit = s.maxLines > 0 ? s.maxLines : 1000000;
    // The 0.01 makes up for rounding in the division: 2.9999 lines count as 3, while 2.5 still
    // gives 2. A region lower than one line gives 0 and is turned away below.
    lineLimit = Mathf::FloorToInt(Mathf::Min(static_cast<float>(lineLimit), height / s.finalLineHeight) + 0.01f);
    if (lineLimit == 0)
    {
        finalText = ScriptRuntime::StringNewUTF8("");
        return false;
    }
    if (text == nullptr || text->GetLength() == 0)
        text = ScriptRuntime::StringNewUTF8(" ");
    Prepare(text);

    const char16_t* chars = text->GetChars();
    const int32_t length = text->GetLength();
    const auto part = [chars](int32_t from, int32_t count) { return std::u16string_view(chars + from, count); };
    std::u16string sb;
    float remaining = static_cast<float>(s.regionWidth);
    // Characters from start up to offset are walked but not yet copied: they are the current word.
    // lineCount includes the line being filled, so it begins at 1.
    int32_t start = 0, offset = 0, lineCount = 1, prev = 0;
    bool lineEmpty = true, fits = true, wideScript = false, cutAtLimit = false;
    const auto endLine = [&sb, keepCharCount]() {
        if (keepCharCount)
            ReplaceSpaceWithNewline(sb);
        else
            EndWrappedLine(sb);
    };

    while (offset < length)
    {
        // Once a character at or above 0x3000 has been met, the flag stays set for the rest of the
        // text. Spaces then no longer close a word, and breaking between characters does not count
        // as a failed fit.
        const int32_t ch = chars[offset];
        if (ch >= 0x3000)
            wideScript = true;
        if (ch == u'\n')
        {
            if (lineCount == lineLimit)
                break;
            remaining = static_cast<float>(s.regionWidth);
            // The pending word is copied together with its line break, hence the + 1.
            if (start < offset)
                sb.append(part(start, offset - start + 1));
            else
                sb.push_back(u'\n');
            lineEmpty = true;
            ++lineCount;
            start = offset + 1;
            prev = 0;
            ++offset;
            continue;
        }
        // A tag is not measured; it stays in the output between start and the next copy.
        if (s.encoding && ParseSymbol(text, offset))
            continue;
        BMSymbol* symbol = s.useSymbols ? GetSymbol(text, offset, length) : nullptr;
        float charWidth = 0.0f;
        if (symbol != nullptr)
            charWidth = s.finalSpacingX + static_cast<float>(symbol->get_advance()) * s.fontScale;
        else
        {
            const float w = GetGlyphWidth(ch, prev);
            // A character without width uses no room. It stays in the pending range and is copied
            // with the rest.
            if (w == 0.0f)
            {
                ++offset;
                continue;
            }
            charWidth = s.finalSpacingX + w;
        }
        remaining -= charWidth;

        // A space closes the word, and both are copied. On the last line a space that finds no
        // room is left out. From here on the line holds a word, so the next overflow moves the
        // following word down instead of breaking it.
        if (IsSpace(ch) && !wideScript && start < offset)
        {
            int32_t end = offset - start + 1;
            if (lineCount == lineLimit && remaining <= 0.0f)
                end = offset - start;
            sb.append(part(start, end));
            lineEmpty = false;
            start = offset + 1;
        }

        // Rounded like the fit tests of the printing code: an excess of 0.4 is still accepted.
        if (Mathf::RoundToInt(remaining) < 0)
        {
            if (lineEmpty || lineCount == lineLimit)
            {
                // The word cannot move down: it is broken where it overflows.
                if (start < offset)
                    sb.append(part(start, offset - start));
                if (!IsSpace(ch) && !wideScript)
                    fits = false;
                if (lineCount == lineLimit)
                {
                    // Lifts lineCount above the limit. As offset also stays short of the end, the
                    // return value becomes false.
                    ++lineCount;
                    cutAtLimit = true;
                    break;
                }
                ++lineCount;
                endLine();
                lineEmpty = true;
                prev = 0;
                // A space at the break is passed over. Another character becomes the first of the
                // new line, so its width is charged to that line at once.
                if (IsSpace(ch))
                {
                    start = offset + 1;
                    remaining = static_cast<float>(s.regionWidth);
                }
                else
                {
                    start = offset;
                    remaining = static_cast<float>(s.regionWidth) - charWidth;
                }
            }
            else
            {
                // The line holds a whole word: the current one moves down and is measured again.
                lineEmpty = true;
                remaining = static_cast<float>(s.regionWidth);
                prev = 0;
                ++lineCount;
                endLine();
                // Goes back to the first character of the word. lineEmpty is now true, so if the
                // word overflows again it is broken, which keeps this step from repeating forever.
                // When the overflowing character was a copied space, start is already past it.
                offset = start;
                continue;
            }
        }
        else
            prev = ch;
        if (symbol != nullptr)
        {
            // Skips the symbol's other characters, and the increment below takes the last step.
            offset += symbol->get_length() - 1;
            prev = 0;
        }
        ++offset;
    }
    // What was kept of the overflowing word on the last line is already in; the rest is dropped.
    if (!cutAtLimit && start < offset)
        sb.append(part(start, offset - start));
    finalText = ScriptRuntime::StringNewUTF16(sb.data(), static_cast<int32_t>(sb.size()));
    // With maxLines at 0 this limit is 0 as well, so the result is true only if the walk reached
    // the end of the text.
    const int32_t limit = s.maxLines < lineLimit ? s.maxLines : lineLimit;
    return fits && (offset == length || lineCount <= limit);
}
