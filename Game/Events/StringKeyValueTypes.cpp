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

// Read as a double and narrowed, so a number too small for a float is 0 rather than an error and
// one too large is an overflow rather than a format error.
float ParsePiece(const std::string& piece)
{
    double value = 0.0;
    const char* begin = piece.data();
    const char* end = begin + piece.size();
    if (!piece.empty() && *begin == '+')
        ++begin;
    const auto [stop, error] = std::from_chars(begin, end, value);
    if (piece.empty() || stop != end || (error != std::errc() && error != std::errc::result_out_of_range))
        ScriptRuntime::RaiseNew("System", "FormatException", "Input string was not in a correct format.");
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
