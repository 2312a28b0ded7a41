// The XML form over expat. The document type is never fetched and entity declarations are refused
// (an internal entity could expand without bound), so a document names nothing outside itself.
// Reals are "float" elements; "null" is read as an absent value.
#include <charconv>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <string>

#include <expat.h>

#include "Game/PropertyLists/Base64.h"
#include "Game/PropertyLists/PlistForms.h"

namespace Corvane::Speck::PlistForms
{
namespace
{
// The tree is walked recursively by InnerText, parse and the elements' destruction, so the nesting
// of the input sets their stack depth; this limit bounds it.
constexpr int kMaxXmlDepth = 512;

struct XmlElement
{
    std::string name;
    std::string text; // this element's own character data
    std::vector<XmlElement> children;

    // The element's own text comes first, then that of its children in order, each built the same
    // way. Whitespace is kept, which matters for strings and keys.
    std::string InnerText() const
    {
        std::string inner = text;
        for (const XmlElement& child : children)
            inner += child.InnerText();
        return inner;
    }
};

// The state behind expat's callbacks. They get it as an untyped pointer, so the builder has to
// stay at one address while the parser runs. After a refusal they change nothing more.
struct XmlBuilder
{
    XML_Parser parser = nullptr;
    XmlElement document;
    // The path from `document` to the element being read. The pointers stay valid although they
    // point into vectors: a `children` vector grows only while its owner is the last entry here,
    // and then none of its elements is open.
    std::vector<XmlElement*> open;
    std::string refusal;

    static void OnStart(void* data, const XML_Char* name, const XML_Char**)
    {
        auto* builder = static_cast<XmlBuilder*>(data);
        if (!builder->refusal.empty())
            return;
        // The path includes `document`, so its size equals the depth of the element about to open,
        // with the root at 1. Depth 512 passes and 513 is refused.
        if (builder->open.size() > kMaxXmlDepth)
            return builder->Refuse("The property list is nested deeper than 512 elements");
        XmlElement* parent = builder->open.back();
        // The element joins the tree as soon as it opens and is filled in place; closing it only
        // shortens the path.
        parent->children.push_back(XmlElement{name, {}, {}});
        builder->open.push_back(&parent->children.back());
    }

    // After a refusal expat may still report the end of the element it stopped in.
    static void OnEnd(void* data, const XML_Char*)
    {
        auto* builder = static_cast<XmlBuilder*>(data);
        // An element refused in OnStart was never put on the path, so a pop here would remove its
        // parent instead.
        if (builder->refusal.empty())
            builder->open.pop_back();
    }

    static void OnText(void* data, const XML_Char* text, int length)
    {
        auto* builder = static_cast<XmlBuilder*>(data);
        // expat may deliver one run of text in several pieces, for instance around line ends and
        // references such as &amp;, so they are appended. A piece has a length and no terminating
        // zero.
        if (builder->refusal.empty())
            builder->open.back()->text.append(text, static_cast<size_t>(length));
    }

    static void OnEntityDeclaration(void* data, const XML_Char*, int, const XML_Char*, int, const XML_Char*,
                                    const XML_Char*, const XML_Char*, const XML_Char*)
    {
        // Refused at the declaration, before a reference could expand it. The five entities built
        // into XML and character references need no declaration and still work.
        static_cast<XmlBuilder*>(data)->Refuse("The property list declares an entity, which is refused");
    }

    // Records the reason instead of throwing, as the callbacks run inside expat's C code;
    // ParseDocument throws once XML_Parse has returned. The first reason wins.
    void Refuse(const std::string& why)
    {
        if (refusal.empty())
            refusal = why;
        // XML_FALSE makes the stop final rather than a pause, and XML_Parse then reports an error.
        XML_StopParser(parser, XML_FALSE);
    }
};

// Builds the whole element tree first; the meaning of the elements is left to parse. The nameless
// `document` element stands above the root, so OnStart has a parent for the root too.
XmlElement ParseDocument(const std::vector<uint8_t>& bytes)
{
    XmlBuilder builder;
    builder.parser = XML_ParserCreate(nullptr);
    if (builder.parser == nullptr)
        throw PlistError("Out of memory for the XML parser");
    builder.open.push_back(&builder.document);
    XML_SetUserData(builder.parser, &builder);
    XML_SetElementHandler(builder.parser, &XmlBuilder::OnStart, &XmlBuilder::OnEnd);
    XML_SetCharacterDataHandler(builder.parser, &XmlBuilder::OnText);
    XML_SetEntityDeclHandler(builder.parser, &XmlBuilder::OnEntityDeclaration);
    XML_SetParamEntityParsing(builder.parser, XML_PARAM_ENTITY_PARSING_NEVER);
    const auto* data = reinterpret_cast<const char*>(bytes.data());
    const bool parsed = XML_Parse(builder.parser, data, static_cast<int>(bytes.size()), XML_TRUE) == XML_STATUS_OK;
    std::string error;
    // Tested before `parsed`, because a refusal also makes XML_Parse fail, and expat's own message
    // would only say that parsing was aborted.
    if (!builder.refusal.empty())
        error = builder.refusal;
    else if (!parsed)
        error = std::string("The property list is not well-formed XML: ") +
                XML_ErrorString(XML_GetErrorCode(builder.parser)) + " at line " +
                std::to_string(XML_GetCurrentLineNumber(builder.parser));
    // The message is already copied, line number included, so the parser can be freed here for
    // both outcomes before anything is thrown.
    XML_ParserFree(builder.parser);
    if (!error.empty())
        throw PlistError(error);
    if (builder.document.children.empty())
        throw PlistError("The property list has no root element");
    return std::move(builder.document.children.front());
}

std::string Trimmed(const std::string& text)
{
    const size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos)
        return std::string();
    const size_t last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

int32_t ParseInteger(const std::string& text)
{
    std::string digits = Trimmed(text);
    // from_chars takes a minus sign but neither a leading plus nor surrounding whitespace, so both
    // are removed first. " +42 " reads as 42.
    if (!digits.empty() && digits[0] == '+')
        digits.erase(0, 1);
    int32_t value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // Range is tested before format, so 2147483648 reports its size and not a bad format.
    if (error == std::errc::result_out_of_range)
        throw PlistError("Value was either too large or too small for an Int32.");
    // `end` must reach the last character, or "12abc" would read as 12. Empty or blank text fails
    // here as well.
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size())
        throw PlistError("Input string was not in a correct format.");
    return value;
}

// from_chars also accepts "nan", "inf" and "infinity" in any case, so the special values that
// FloatText writes read back.
float ParseFloat(const std::string& text)
{
    std::string digits = Trimmed(text);
    if (!digits.empty() && digits[0] == '+')
        digits.erase(0, 1);
    float value = 0.0f;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (error == std::errc::result_out_of_range)
        throw PlistError("Value was either too large or too small for a Single.");
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size())
        throw PlistError("Input string was not in a correct format.");
    return value;
}

// Reads n digits at `at` (moving past them), or fails.
int ReadDigits(const std::string& text, size_t& at, size_t n)
{
    // Checked for all n digits at once, so the loop can index the text freely. Signs are not
    // digits, so the result is never negative.
    if (at + n > text.size())
        throw PlistError("The string '" + text + "' is not a valid AllXsd value.");
    int value = 0;
    for (size_t i = 0; i < n; ++i, ++at)
    {
        if (text[at] < '0' || text[at] > '9')
            throw PlistError("The string '" + text + "' is not a valid AllXsd value.");
        value = value * 10 + (text[at] - '0');
    }
    return value;
}

void Expect(const std::string& text, size_t& at, char c)
{
    if (at >= text.size() || text[at] != c)
        throw PlistError("The string '" + text + "' is not a valid AllXsd value.");
    ++at;
}

// "YYYY-MM-DDThh:mm:ss[.fraction][Z|+hh:mm|-hh:mm]", no zone meaning UTC.
PlistDate ParseDate(const std::string& original)
{
    const std::string text = Trimmed(original);
    size_t at = 0;
    std::tm moment{};
    moment.tm_year = ReadDigits(text, at, 4) - 1900;
    Expect(text, at, '-');
    moment.tm_mon = ReadDigits(text, at, 2) - 1;
    Expect(text, at, '-');
    moment.tm_mday = ReadDigits(text, at, 2);
    Expect(text, at, 'T');
    moment.tm_hour = ReadDigits(text, at, 2);
    Expect(text, at, ':');
    moment.tm_min = ReadDigits(text, at, 2);
    Expect(text, at, ':');
    moment.tm_sec = ReadDigits(text, at, 2);
    if (moment.tm_mon > 11 || moment.tm_mday < 1 || moment.tm_mday > 31 || moment.tm_hour > 23 ||
        moment.tm_min > 59 || moment.tm_sec > 59)
        throw PlistError("The string '" + text + "' is not a valid AllXsd value.");
    double fraction = 0.0;
    if (at < text.size() && text[at] == '.')
    {
        ++at;
        double scale = 0.1;
        const size_t first = at;
        // Adds digit by digit: ".25" is 2 * 0.1 + 5 * 0.01. Any number of digits is taken, but the
        // test after the loop requires at least one after the point.
        while (at < text.size() && text[at] >= '0' && text[at] <= '9')
        {
            fraction += (text[at++] - '0') * scale;
            scale /= 10.0;
        }
        if (at == first)
            throw PlistError("The string '" + text + "' is not a valid AllXsd value.");
    }
    int64_t zoneSeconds = 0;
    if (at < text.size() && text[at] == 'Z')
    {
        ++at;
    }
    else if (at < text.size() && (text[at] == '+' || text[at] == '-'))
    {
        const int sign = text[at++] == '+' ? 1 : -1;
        const int hours = ReadDigits(text, at, 2);
        Expect(text, at, ':');
        const int minutes = ReadDigits(text, at, 2);
        zoneSeconds = sign * (hours * 3600 + minutes * 60);
    }
    // Text left over after the zone makes the date invalid instead of being ignored.
    if (at != text.size())
        throw PlistError("The string '" + text + "' is not a valid AllXsd value.");
    // timegm reads the fields as UTC whatever the machine's time zone is. An offset says how far
    // local time is ahead of UTC, so it is subtracted: 2001-01-01T02:00:00+02:00 is 978314400 -
    // 7200 = 978307200.
    const int64_t seconds = static_cast<int64_t>(timegm(&moment)) - zoneSeconds;
    const PlistDate date{static_cast<double>(seconds) + fraction};
    // Checked after the zone, which can push a date out of range: 0001-01-01T00:00:00+01:00 falls
    // an hour before the earliest moment. Year 0000 is refused here too.
    if (!date.IsRepresentable())
        throw PlistError("The string '" + text + "' is not a valid AllXsd value.");
    return date;
}

// Declared ahead because dictionaries and arrays call it for their contents, and it calls their
// functions in turn.
PlistValue parse(const XmlElement& element);

PlistDict parseDictionary(const XmlElement& element)
{
    // Keys and values alternate as siblings, so the even count is what makes `i + 1` below a valid
    // index.
    if (element.children.size() % 2 != 0)
        throw PlistError("Dictionary elements must have an even number of child nodes");
    PlistDict dict;
    for (size_t i = 0; i < element.children.size(); i += 2)
    {
        const XmlElement& key = element.children[i];
        if (key.name != "key")
            throw PlistError("expected a key node");
        PlistValue value = parse(element.children[i + 1]);
        // A null value drops its key as well. This comes before the search for duplicates, so a
        // null entry never clashes with another of the same name: a = null followed by a = 1 gives
        // one entry.
        if (value.Is<PlistNull>())
            continue;
        const std::string name = key.InnerText();
        for (const auto& [existing, unused] : dict)
        {
            if (existing == name)
                throw PlistError("An item with the same key has already been added.");
        }
        dict.emplace_back(name, std::move(value));
    }
    return dict;
}

PlistArray parseArray(const XmlElement& element)
{
    PlistArray array;
    for (const XmlElement& child : element.children)
    {
        PlistValue value = parse(child);
        // Nulls are left out, so the items after one move up: 1, null, 2 becomes an array of two.
        if (!value.Is<PlistNull>())
            array.push_back(std::move(value));
    }
    return array;
}

// Chooses by element name, which is case-sensitive. Strings keep their text as it stands, while
// numbers and dates are trimmed by their own functions. An unknown name fails the whole read.
PlistValue parse(const XmlElement& element)
{
    const std::string& name = element.name;
    if (name == "dict")
        return parseDictionary(element);
    if (name == "array")
        return parseArray(element);
    if (name == "string")
        return element.InnerText();
    if (name == "integer")
        return ParseInteger(element.InnerText());
    if (name == "float")
        return ParseFloat(element.InnerText());
    if (name == "false")
        return false;
    if (name == "true")
        return true;
    if (name == "null")
        return PlistNull{};
    if (name == "date")
        return ParseDate(element.InnerText());
    if (name == "data")
        return Base64::Decode(element.InnerText());
    throw PlistError("Plist Node `" + name + "' is not supported");
}

// Covers element content only, the one place it is used; quotes would need escaping just inside
// attributes. Working character by character keeps the & of a new entity from being escaped again.
std::string Escaped(const std::string& text)
{
    std::string escaped;
    escaped.reserve(text.size());
    for (char c : text)
    {
        if (c == '&')
            escaped += "&amp;";
        else if (c == '<')
            escaped += "&lt;";
        else if (c == '>')
            escaped += "&gt;";
        else
            escaped += c;
    }
    return escaped;
}

// The float's shortest text that reads back as itself, with an upper-case exponent mark.
std::string FloatText(float value)
{
    if (std::isnan(value))
        return "NaN";
    if (std::isinf(value))
        return value > 0 ? "Infinity" : "-Infinity";
    char buffer[32];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof(buffer), value, std::chars_format::general);
    std::string text(buffer, error == std::errc() ? end : buffer);
    // Not-a-number and infinity have returned above, so an 'e' can only be the exponent's: 1e+20
    // becomes 1E+20.
    for (char& c : text)
    {
        if (c == 'e')
            c = 'E';
    }
    return text;
}

// "2001-01-01T00:00:01Z", with up to seven digits of fraction when there is one.
std::string DateText(const PlistDate& date)
{
    // Keeps the year within the four digits that the format and ParseDate rely on.
    if (!date.IsRepresentable())
        throw PlistError("A date outside the years 1 to 9999 cannot be written");
    // Rounds down rather than toward zero, so the remainder is never negative before 1970 either:
    // -0.5 splits into -1 and 0.5 and is written as 1969-12-31T23:59:59.5Z.
    const double whole = std::floor(date.unixSeconds);
    const std::time_t seconds = static_cast<std::time_t>(whole);
    std::tm moment{};
    gmtime_r(&seconds, &moment);
    char buffer[64];
    std::snprintf(buffer, sizeof(buffer), "%04d-%02d-%02dT%02d:%02d:%02d", moment.tm_year + 1900, moment.tm_mon + 1,
                  moment.tm_mday, moment.tm_hour, moment.tm_min, moment.tm_sec);
    std::string text = buffer;
    // Counts ten-millionths of a second: 0.25 gives 2500000, printed as ".2500000" and cut to
    // ".25". Ten million would need an eighth digit, so a remainder rounded up that far prints no
    // fraction.
    const auto ticks = static_cast<int64_t>(std::llround((date.unixSeconds - whole) * 1e7));
    if (ticks > 0 && ticks < 10000000)
    {
        std::snprintf(buffer, sizeof(buffer), ".%07lld", static_cast<long long>(ticks));
        std::string fraction = buffer;
        // Stops at the latest at a nonzero digit, which exists because `ticks` is above 0.
        while (fraction.back() == '0')
            fraction.pop_back();
        text += fraction;
    }
    return text + "Z";
}

class XmlWriter
{
public:
    std::string Write(const PlistValue& value)
    {
        m_Text = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
                 "<!DOCTYPE plist PUBLIC \"-//Apple Computer//DTD PLIST 1.0//EN\" "
                 "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
                 "<plist version=\"1.0\">\n";
        // Starts at depth 1, since the value stands inside the plist element that readXml expects
        // as the root.
        compose(value, 1);
        m_Text += "</plist>";
        return std::move(m_Text);
    }

private:
    // Two spaces for each depth. This whitespace does not change what is read back, because parse
    // ignores the text of dict and array elements.
    void Line(int depth, const std::string& text)
    {
        m_Text.append(static_cast<size_t>(depth) * 2, ' ');
        m_Text += text;
        m_Text += '\n';
    }

    // Tags and content share one line, as a break or indentation inside a string or key would
    // become part of its text. Only the content is escaped, so `name` must be a plain element
    // name.
    void Element(int depth, const char* name, const std::string& content)
    {
        Line(depth, std::string("<") + name + ">" + Escaped(content) + "</" + name + ">");
    }

    void compose(const PlistValue& value, int depth)
    {
        const PlistValue::Storage& storage = value.Get();
        // Null is written as an empty string, so it reads back as "" and not as null. Inside an
        // array this keeps the positions of the items after it.
        if (value.Is<PlistNull>())
            Line(depth, "<string />");
        else if (const auto* text = std::get_if<std::string>(&storage))
            Element(depth, "string", *text);
        else if (const auto* integer = std::get_if<int32_t>(&storage))
            Element(depth, "integer", std::to_string(*integer));
        else if (const auto* wide = std::get_if<int64_t>(&storage))
            Element(depth, "integer", std::to_string(*wide));
        else if (const auto* dict = std::get_if<PlistDict>(&storage))
        {
            Line(depth, "<dict>");
            writeDictionaryValues(*dict, depth + 1);
            Line(depth, "</dict>");
        }
        else if (const auto* array = std::get_if<PlistArray>(&storage))
            composeArray(*array, depth);
        else if (const auto* data = std::get_if<PlistData>(&storage))
            Element(depth, "data", Base64::Encode(*data));
        else if (const auto* single = std::get_if<float>(&storage))
            Element(depth, "float", FloatText(*single));
        else if (const auto* real = std::get_if<double>(&storage))
            Element(depth, "float", FloatText(static_cast<float>(*real)));
        else if (const auto* date = std::get_if<PlistDate>(&storage))
            Element(depth, "date", DateText(*date));
        else if (const auto* flag = std::get_if<bool>(&storage))
            Line(depth, *flag ? "<true />" : "<false />");
    }

    // Each entry in map order: its key, then its value.
    void writeDictionaryValues(const PlistDict& dict, int depth)
    {
        // The key and its value are written as siblings at one depth, the alternation
        // parseDictionary checks for.
        for (const auto& [key, item] : dict)
        {
            Element(depth, "key", key);
            compose(item, depth);
        }
    }

    void composeArray(const PlistArray& array, int depth)
    {
        Line(depth, "<array>");
        for (const PlistValue& item : array)
            compose(item, depth + 1);
        Line(depth, "</array>");
    }

    std::string m_Text;
};
}

PlistValue readXml(const std::vector<uint8_t>& bytes)
{
    const XmlElement root = ParseDocument(bytes);
    // Only the root's first child is read, and it must be a dict. The writer accepts any top
    // value, so a list written with an array on top is refused here.
    if (root.children.empty() || root.children.front().name != "dict")
        throw PlistError("Specified cast is not valid: the property list's top value is not a dict");
    return parse(root.children.front());
}

std::string writeXml(const PlistValue& value)
{
    return XmlWriter().Write(value);
}

std::string ValueTypeName(const PlistValue& value)
{
    // Indexed by the variant's position, so the names must follow the order of
    // PlistValue::Storage. An alternative added or moved there needs the same change here, or the
    // message names the wrong kind or reads past the table.
    static const char* const kNames[] = {"null",  "Dictionary", "List",     "String",  "Int32", "Int64",
                                         "Single", "Double",    "Boolean", "DateTime", "Byte[]"};
    return kNames[value.Get().index()];
}
}
