#include "Game/Events/StringKeyValueTypes.h"

#include <charconv>
#include <string>
#include <vector>

#include "ScriptEngine/Values/Vectors.h"

namespace
{
float ParsePiece(const std::string& piece)
{
    float value = 0.0f;
    const char* begin = piece.data();
    const char* end = begin + piece.size();
    if (!piece.empty() && *begin == '+')
        ++begin;
    const auto [stop, error] = std::from_chars(begin, end, value);
    if (piece.empty() || error != std::errc() || stop != end)
        ScriptRuntime::RaiseNew("System", "FormatException", "Input string was not in a correct format.");
    return value;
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
