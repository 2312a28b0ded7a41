/*
 * Parses sprite sheet text into a palette and a list of frames, and turns a frame into RGBA bytes.
 * ReadSpriteSheet makes a single pass over the lines: a line with inner blanks is split by Words
 * and handled as a "color" or "frame" line, any other is a row added to the latest frame. Since
 * rows are checked against the palette as they arrive, the order of lines matters. Sheet::Pixels
 * then looks each letter up in that palette.
 */
#include "Tools/SpriteSheet/SpriteSheet.h"

#include <algorithm>

namespace SpriteSheet
{
namespace
{
bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r';
}

// The words are views into the line, so they are valid only as long as its text is.
std::vector<std::string_view> Words(std::string_view line)
{
    std::vector<std::string_view> words;
    size_t start = 0;
    while (start < line.size())
    {
        while (start < line.size() && IsBlank(line[start]))
            ++start;
        size_t end = start;
        while (end < line.size() && !IsBlank(line[end]))
            ++end;
        // After trailing blanks no characters are left, and this test keeps an empty word out of
        // the list.
        if (end > start)
            words.push_back(line.substr(start, end - start));
        start = end;
    }
    return words;
}

// Digits only, so "-1" and "+5" are refused while "007" reads as 7. At most three digits keeps the
// sum at 999 or less before the range test, and value is untouched on failure.
bool ReadByte(std::string_view word, uint8_t& value)
{
    if (word.empty() || word.size() > 3 ||
        !std::all_of(word.begin(), word.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return false;
    int number = 0;
    for (char c : word)
        number = number * 10 + (c - '0');
    if (number > 255)
        return false;
    value = static_cast<uint8_t>(number);
    return true;
}

bool IsPlainName(std::string_view name)
{
    return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
    });
}

// '#' is kept out because a row starting with it would be skipped as a comment. Bytes above 127
// fail whether char is signed or not.
bool IsPaletteCharacter(char c)
{
    return c > ' ' && c <= '~' && c != '.' && c != '#';
}

std::string Quoted(std::string_view text)
{
    return "\"" + std::string(text) + "\"";
}
}

// The pointer leads into the frames vector, so adding a frame can invalidate it.
const Frame* Sheet::FindFrame(std::string_view name) const
{
    for (const Frame& frame : frames)
        if (frame.name == name)
            return &frame;
    return nullptr;
}

std::vector<uint8_t> Sheet::Pixels(const Frame& frame) const
{
    std::vector<uint8_t> pixels;
    pixels.reserve(static_cast<size_t>(frame.Width()) * static_cast<size_t>(frame.Height()) * 4);
    for (const std::string& row : frame.rows)
        for (char c : row)
        {
            const auto found = palette.find(c);
            // A letter without a palette entry comes out clear; in a sheet that ReadSpriteSheet
            // accepted, every letter has one.
            const Rgba color = found != palette.end() ? found->second : Rgba{0, 0, 0, 0};
            pixels.insert(pixels.end(), color.begin(), color.end());
        }
    return pixels;
}

bool ReadSpriteSheet(std::string_view text, const std::string& fileName, Sheet& sheet, std::string& error)
{
    // Drops earlier contents, so a failed read leaves just what was parsed before the fault.
    sheet = Sheet();
    // Entered up front so that the palette test on rows accepts '.' like any defined letter.
    sheet.palette['.'] = Rgba{0, 0, 0, 0};
    int lineNumber = 0;
    auto fail = [&](int line, const std::string& reason) {
        error = fileName + ":" + std::to_string(line) + ": " + reason;
        return false;
    };
    // True when there is no frame yet, which keeps back() off an empty vector and leaves that case
    // to its own message at the end.
    auto frameHasRows = [&]() {
        return sheet.frames.empty() || !sheet.frames.back().rows.empty();
    };

    size_t start = 0;
    while (start <= text.size())
    {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos)
            end = text.size();
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        ++lineNumber;

        while (!line.empty() && IsBlank(line.front()))
            line.remove_prefix(1);
        while (!line.empty() && IsBlank(line.back()))
            line.remove_suffix(1);
        if (line.empty() || line.front() == '#')
            continue;

        // The ends are trimmed already, so a blank found here lies between two words. A lone
        // "frame" has none and is taken as a row.
        if (std::any_of(line.begin(), line.end(), IsBlank))
        {
            const std::vector<std::string_view> words = Words(line);
            if (words[0] == "color")
            {
                Rgba color{0, 0, 0, 255};
                // The word count is tested first, so the indexing after it stays in range. "color
                // Y 255 214 64" has five words and keeps the alpha of 255.
                if (words.size() < 5 || words.size() > 6 || words[1].size() != 1 ||
                    !ReadByte(words[2], color[0]) || !ReadByte(words[3], color[1]) || !ReadByte(words[4], color[2]) ||
                    (words.size() == 6 && !ReadByte(words[5], color[3])))
                    return fail(lineNumber, "a colour is \"color C RED GREEN BLUE [ALPHA]\", each a byte 0-255");
                const char c = words[1][0];
                if (c == '.')
                    return fail(lineNumber, "'.' is always clear and takes no colour");
                if (!IsPaletteCharacter(c))
                    return fail(lineNumber, "a palette character is printable, not '.', '#' or a space");
                if (sheet.palette.count(c) != 0)
                    return fail(lineNumber, std::string("'") + c + "' is given a colour twice");
                sheet.palette[c] = color;
                continue;
            }
            if (words[0] == "frame")
            {
                // The fault belongs to the previous frame, so its own line is reported instead of
                // the current one.
                if (!frameHasRows())
                    return fail(sheet.frames.back().line, "frame " + Quoted(sheet.frames.back().name) + " has no rows");
                if (words.size() != 2 || !IsPlainName(words[1]))
                    return fail(lineNumber, "a frame is \"frame NAME\", the name of letters, digits, '_' and '-'");
                if (sheet.FindFrame(words[1]) != nullptr)
                    return fail(lineNumber, "frame " + Quoted(words[1]) + " is drawn twice");
                Frame frame;
                frame.name = std::string(words[1]);
                frame.line = lineNumber;
                sheet.frames.push_back(std::move(frame));
                continue;
            }
            return fail(lineNumber, "not a row, a \"color\" or a \"frame\" line (rows have no spaces)");
        }

        if (sheet.frames.empty())
            return fail(lineNumber, "a row before any \"frame\" line");
        // The reference holds for this pass of the loop, as no frame is added below.
        Frame& frame = sheet.frames.back();
        const int width = static_cast<int>(line.size());
        // The first row sets the width; Width() is 0 until then, so the empty case must be let
        // through.
        if (!frame.rows.empty() && width != frame.Width())
            return fail(lineNumber, "this row is " + std::to_string(width) + " pixels wide, frame " + Quoted(frame.name) +
                                        " is " + std::to_string(frame.Width()));
        // Height is tested before the row is added, so row 256 is accepted and row 257 refused.
        if (width > kMaxFrameSide || frame.Height() == kMaxFrameSide)
            return fail(lineNumber, "frame " + Quoted(frame.name) + " is larger than " + std::to_string(kMaxFrameSide) +
                                        " pixels on a side");
        // A colour defined further down does not count. Columns start at 1 from the first
        // character after the leading blanks.
        for (size_t column = 0; column < line.size(); ++column)
            if (sheet.palette.count(line[column]) == 0)
            {
                const char c = line[column];
                // Characters outside the printable range are shown by number, through unsigned
                // char so that it is never negative.
                const std::string shown = c > ' ' && c <= '~' ? std::string("'") + c + "'"
                                                              : "byte " + std::to_string(static_cast<unsigned char>(c));
                return fail(lineNumber, shown + " (column " + std::to_string(column + 1) + ") is not in the palette");
            }
        frame.rows.emplace_back(line);
    }
    // The last frame has no following "frame" line to trigger this test, so it is repeated here.
    if (!frameHasRows())
        return fail(sheet.frames.back().line, "frame " + Quoted(sheet.frames.back().name) + " has no rows");
    if (sheet.frames.empty())
        return fail(lineNumber, "the sheet draws no frame");
    return true;
}
}
