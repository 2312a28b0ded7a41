/*
 * Reads a 2D vector from text and registers the key/value types with the script runtime.
 */
#include "Game/Events/StringKeyValueTypes.h"

#include <string>
#include <vector>

#include "Platform/ScriptRuntime/ScriptFormatting.h"
#include "ScriptEngine/Values/Vectors.h"

RevazErevav::Vector2 StringKeyValue::GetVector2(ScriptString* stringToParse)
{
    if (stringToParse == nullptr)
        ScriptRuntime::RaiseNullReference();
    std::string cleaned;
    for (const char c : ScriptRuntime::StringToUTF8(stringToParse))
        if (c != '(' && c != ')' && c != ' ')
            cleaned += c;
    // Starting with one piece makes n commas give n + 1 pieces, empty ones included: "(1, 2)" is
    // cleaned to "1,2" and splits into "1" and "2", while "1,2," gives three pieces and is
    // refused.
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
    // Each piece as the number parser reads a float.
    return RevazErevav::Vector2(ScriptRuntime::ParseSingle(pieces[0]), ScriptRuntime::ParseSingle(pieces[1]));
}

// The key starts as an empty text here, not as the null its field defaults to.
StringKeyVector2Value::StringKeyVector2Value() : m_key(ScriptRuntime::StringNewUTF8(""))
{
}

SCRIPT_MEMBERS(StringKeyValue)
{
    builder.Serializable();
    // Private applies to the script side only; the C++ fields are public.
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
