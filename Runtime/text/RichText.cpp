#include "Runtime/text/RichText.h"

#include <cmath>
#include <cstdio>
#include <vector>

#include "Runtime/core/strings/StringUtility.h"

namespace rich_text
{
// Tags are indices 0 to 5; every name may also be a quad attribute.
enum TagIndex
{
    kTagBold,
    kTagItalic,
    kTagColor,
    kTagSize,
    kTagMaterial,
    kTagQuad,
    kTagX,
    kTagY,
    kTagWidth,
    kTagHeight,
    kTagCount,
};
constexpr int kFirstAttributeOnlyTag = kTagX;

const char* const kTagNames[kTagCount] = {"b", "i", "color", "size", "material", "quad", "x", "y", "width", "height"};

struct NamedColor
{
    const char* name;
    ColorRGBA32 color;
};

const NamedColor kColorNames[] = {
    {"red", {255, 0, 0, 255}},        {"cyan", {0, 255, 255, 255}},       {"blue", {0, 0, 255, 255}},
    {"darkblue", {0, 0, 160, 255}},   {"lightblue", {173, 216, 230, 255}}, {"purple", {128, 0, 128, 255}},
    {"yellow", {255, 255, 0, 255}},   {"lime", {0, 255, 0, 255}},         {"fuchsia", {255, 0, 255, 255}},
    {"white", {255, 255, 255, 255}},  {"silver", {192, 192, 192, 255}},   {"grey", {128, 128, 128, 255}},
    {"black", {0, 0, 0, 255}},        {"orange", {255, 165, 0, 255}},     {"brown", {165, 42, 42, 255}},
    {"maroon", {128, 0, 0, 255}},     {"green", {0, 128, 0, 255}},        {"olive", {128, 128, 0, 255}},
    {"navy", {0, 0, 128, 255}},       {"teal", {0, 128, 128, 255}},       {"aqua", {0, 255, 255, 255}},
    {"magenta", {255, 0, 255, 255}},
};

constexpr ColorRGBA32 kOpaqueWhite{255, 255, 255, 255};

struct Text
{
    const uint16_t* chars;
    int32_t length;

    bool Has(int32_t position) const { return position >= 0 && position < length; }
    bool Is(int32_t position, uint16_t c) const { return Has(position) && chars[position] == c; }
};

// Whole 16-bit characters against the name's lowercase letters, only "A" to "Z" folded; false
// when the text ends first. The position after the name comes back in end.
bool NameMatches(const Text& text, int32_t position, const char* name, int32_t& end)
{
    int32_t p = position;
    for (const char* letter = name; *letter != '\0'; ++letter, ++p)
    {
        if (!text.Has(p))
            return false;
        uint16_t c = text.chars[p];
        if (c >= 'A' && c <= 'Z')
            c = static_cast<uint16_t>(c - 'A' + 'a');
        if (c != static_cast<uint8_t>(*letter))
            return false;
    }
    end = p;
    return true;
}

// The tag index at position (or -1), whether it closes, and the position after its name.
int ParseRichTextTag(const Text& text, int32_t& position, bool& closing)
{
    if (!text.Is(position, '<') || !text.Has(position + 1))
        return -1;
    closing = text.chars[position + 1] == '/';
    const int32_t nameStart = closing ? position + 2 : position + 1;
    for (int tag = 0; tag < kTagCount; ++tag)
    {
        int32_t end = 0;
        if (!NameMatches(text, nameStart, kTagNames[tag], end) || !text.Has(end))
            continue;
        const uint16_t next = text.chars[end];
        if ((!closing && next == '=') || (tag == kTagQuad && next == ' ') || next == '>')
        {
            position = end;
            return tag;
        }
    }
    return -1;
}

// The first name followed by "=" at position, with position moved to the "="; else -1 with
// position moved on by one.
int ParseRichTextAttribute(const Text& text, int32_t& position)
{
    for (int tag = 0; tag < kTagCount; ++tag)
    {
        int32_t end = 0;
        if (NameMatches(text, position, kTagNames[tag], end) && text.Is(end, '='))
        {
            position = end;
            return tag;
        }
    }
    ++position;
    return -1;
}

// After an "=": the characters up to ">", a blank (when it ends the value) or the end, each
// by its low byte, position left on the character that ended it. One pair of matching quotes
// around the value goes.
std::string ParseRichTextValue(const Text& text, int32_t& position, bool blankEnds)
{
    std::string value;
    if (!text.Is(position, '='))
        return value;
    ++position;
    while (text.Has(position) && text.chars[position] != '>' && !(blankEnds && text.chars[position] == ' '))
        value.push_back(static_cast<char>(text.chars[position++] & 0xFF));
    if (value.size() >= 3 && (value.front() == '\'' || value.front() == '"') && value.back() == value.front())
        value = value.substr(1, value.size() - 2);
    return value;
}

void ParseQuadAttributes(const Text& text, int32_t& position, TextFormatChange& change)
{
    while (text.Has(position) && text.chars[position] != '>')
    {
        const int attribute = ParseRichTextAttribute(text, position);
        float* quadField = nullptr;
        switch (attribute)
        {
        case kTagColor:
            change.flags |= kFormatColor;
            change.format.color = ParseRichTextColor(ParseRichTextValue(text, position, true));
            break;
        case kTagSize:
            change.flags |= kFormatSize;
            change.format.size = StringToInt(ParseRichTextValue(text, position, true).c_str());
            break;
        case kTagMaterial:
            change.flags |= kFormatMaterial;
            change.format.material = StringToInt(ParseRichTextValue(text, position, true).c_str());
            break;
        case kTagX: quadField = &change.format.quadX; break;
        case kTagY: quadField = &change.format.quadY; break;
        case kTagWidth: quadField = &change.format.quadWidth; break;
        case kTagHeight: quadField = &change.format.quadHeight; break;
        default: break; // b, i, quad: the "=" and what follows are stepped over one by one
        }
        if (quadField != nullptr)
        {
            const std::string value = ParseRichTextValue(text, position, true);
            float number = 0.0f;
            // "%f" also reads "nan" and "inf": such a value is no number a quad can be placed or
            // textured by, so it leaves the field as a value that is not a number does.
            if (std::sscanf(value.c_str(), "%f", &number) == 1 && std::isfinite(number))
                *quadField = number;
        }
    }
}
}

ColorRGBA32 ParseRichTextColor(const std::string& value)
{
    using namespace rich_text;
    if (!value.empty() && value[0] == '#')
    {
        std::string hex = value;
        if (hex.size() == 4 || hex.size() == 5)
        {
            hex = "#";
            for (size_t i = 1; i < value.size(); ++i)
                hex.append(2, value[i]);
        }
        if (hex.size() != 7 && hex.size() != 9)
            return kOpaqueWhite;
        uint8_t bytes[4] = {0, 0, 0, 255};
        HexToBytes(hex.c_str() + 1, (hex.size() - 1) / 2, bytes);
        return ColorRGBA32(bytes[0], bytes[1], bytes[2], bytes[3]);
    }
    for (const NamedColor& named : kColorNames)
    {
        if (StrICmp(value.c_str(), named.name) == 0)
            return named.color;
    }
    return kOpaqueWhite;
}

bool ValidateRichTextNesting(const TextFormatChanges& changes)
{
    std::vector<int32_t> open;
    for (const TextFormatChange& change : changes)
    {
        if (!change.IsClosing())
        {
            open.push_back(change.flags);
            continue;
        }
        if (open.empty() || open.back() != (change.flags & ~kFormatClosing))
            return false;
        open.pop_back();
    }
    return open.empty();
}

void ParseRichText(const uint16_t* chars, int32_t length, TextFormatChanges& changes)
{
    using namespace rich_text;
    changes.clear();
    const Text text{chars, length};
    int32_t i = 0;
    while (i < length)
    {
        int32_t position = i;
        bool closing = false;
        const int tag = ParseRichTextTag(text, position, closing);
        if (tag < 0)
        {
            ++i;
            continue;
        }
        TextFormatChange change;
        change.start = i;
        change.flags = tag < kFirstAttributeOnlyTag ? (1 << tag) | (closing ? kFormatClosing : 0) : kFormatClosing;
        if (!closing)
        {
            if (tag == kTagColor)
                change.format.color = ParseRichTextColor(ParseRichTextValue(text, position, false));
            else if (tag == kTagSize)
                change.format.size = StringToInt(ParseRichTextValue(text, position, false).c_str());
            else if (tag == kTagMaterial)
                change.format.material = StringToInt(ParseRichTextValue(text, position, false).c_str());
            else if (tag == kTagQuad)
                ParseQuadAttributes(text, position, change);
        }
        change.length = position - change.start + 1;
        changes.push_back(change);
        if (tag == kTagQuad)
        {
            TextFormatChange closingQuad = change;
            closingQuad.length = 0;
            closingQuad.flags |= kFormatClosing;
            changes.push_back(closingQuad);
        }
        i = position + 1;
    }
    if (!ValidateRichTextNesting(changes))
        changes.clear();
}
