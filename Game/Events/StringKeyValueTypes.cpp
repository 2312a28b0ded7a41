#include "Game/Events/StringKeyValueTypes.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "ScriptEngine/Values/Vectors.h"

namespace
{
[[noreturn]] void RaiseOverflow()
{
    ScriptRuntime::RaiseNew("System", "OverflowException", "Value was either too large or too small for a Single.");
}

[[noreturn]] void RaiseFormat()
{
    ScriptRuntime::RaiseNew("System", "FormatException", "Input string was not in a correct format.");
}

// The number parser's rules: white space around the number (tabs and line breaks; spaces are gone
// already), one sign, digits with '.' decimals and an exponent, or the words "Infinity",
// "-Infinity" and "NaN"; other spellings such as "inf" are no number.
// Read as a double and narrowed, so a number too small for a float is 0 rather than an error and
// one too large is an overflow rather than a format error.
float ParsePiece(const std::string& text)
{
    const char* kWhite = "\t\n\v\f\r";
    const size_t first = text.find_first_not_of(kWhite);
    const std::string piece =
        first == std::string::npos ? "" : text.substr(first, text.find_last_not_of(kWhite) - first + 1);
    if (piece == "Infinity")
        return std::numeric_limits<float>::infinity();
    if (piece == "-Infinity")
        return -std::numeric_limits<float>::infinity();
    if (piece == "NaN")
        return std::numeric_limits<float>::quiet_NaN();
    if (piece.empty() || piece.find_first_not_of("0123456789+-.eE") != std::string::npos)
        RaiseFormat();
    double value = 0.0;
    const char* begin = piece.data();
    const char* end = begin + piece.size();
    if (*begin == '+')
        ++begin;
    if (begin == end || *begin == '+' || (*begin == '-' && piece[0] == '+'))
        RaiseFormat();
    const auto [stop, error] = std::from_chars(begin, end, value);
    if (stop != end || (error != std::errc() && error != std::errc::result_out_of_range))
        RaiseFormat();
    if (error == std::errc::result_out_of_range)
    {
        // Beyond a double: tiny when its exponent is negative, else too large.
        const size_t exponent = piece.find_first_of("eE");
        if (exponent == std::string::npos || exponent + 1 >= piece.size() || piece[exponent + 1] != '-')
            RaiseOverflow();
        return *begin == '-' ? -0.0f : 0.0f;
    }
    if (std::isfinite(value) && std::fabs(value) > std::numeric_limits<float>::max())
        RaiseOverflow();
    return static_cast<float>(value);
}
}

RevazErevav::Vector2 StringKeyValue::GetVector2(ScriptString* stringToParse)
{
    if (stringToParse == nullptr)
        ScriptRuntime::RaiseNullReference();
    std::string cleaned;
    for (const char c : ScriptRuntime::StringToUTF8(stringToParse))
        if (c != '(' && c != ')' && c != ' ')
            cleaned += c;
    std::vector<std::string> pieces(1);
    for (const char c : cleaned)
    {
        if (c == ',')
            pieces.emplace_back();
        else
            pieces.back() += c;
    }
    if (pieces.size() != 2)
        ScriptRuntime::RaiseNew("System", "ArgumentException", (cleaned + " is not parsable as a Vector2.").c_str());
    return RevazErevav::Vector2(ParsePiece(pieces[0]), ParsePiece(pieces[1]));
}

StringKeyVector2Value::StringKeyVector2Value() : m_key(ScriptRuntime::StringNewUTF8(""))
{
}

SCRIPT_MEMBERS(StringKeyValue)
{
    builder.Serializable();
    SCRIPT_FIELD(m_key).Private();
    SCRIPT_FIELD(m_value).Private();
    SCRIPT_METHOD(get_Key);
    SCRIPT_METHOD(get_Value);
    SCRIPT_METHOD(GetVector2);
}

SCRIPT_MEMBERS(StringKeyColorValue)
{
    builder.Serializable();
    SCRIPT_FIELD(m_key).Private();
    SCRIPT_FIELD(m_value).Private();
    SCRIPT_METHOD(get_Key);
    SCRIPT_METHOD(get_Value);
}

SCRIPT_MEMBERS(StringKeyVector2Value)
{
    builder.Serializable();
    SCRIPT_FIELD(m_key).Private();
    SCRIPT_FIELD(m_value).Private();
    SCRIPT_METHOD(get_Key);
    SCRIPT_METHOD(get_Value);
}
