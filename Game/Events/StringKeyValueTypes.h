// Named settings edited in scenes and carried in records: a text, a colour or a 2D vector under a
// text key. The text form also reads a 2D vector from text.
//
// Holds StringKeyValue, StringKeyColorValue and StringKeyVector2Value.
#pragma once

#include "ScriptEngine/Values/Color.h"
#include "ScriptEngine/Values/Vectors.h"

class StringKeyValue : public ScriptObject
{
    SCRIPT_CLASS(StringKeyValue, ScriptObject, kGameAssemblyName, "", "StringKeyValue")
public:
    ScriptString* get_Key() const { return m_key; }
    ScriptString* get_Value() const { return m_value; }

    // "(x, y)" or "x,y": brackets and spaces are dropped, the rest must be two numbers with '.'
    // decimals, white space around them allowed, as the number parser reads them ("inf" is no
    // number, "Infinity" is). Two pieces that are not numbers raise FormatException, a number too
    // large for a float OverflowException (one too small reads as 0); any other count of pieces
    // raises ArgumentException naming the cleaned text. A null text is the caller's error.
    static RevazErevav::Vector2 GetVector2(ScriptString* stringToParse);

    ScriptString* m_key = nullptr;
    ScriptString* m_value = nullptr;
};

class StringKeyColorValue : public ScriptObject
{
    SCRIPT_CLASS(StringKeyColorValue, ScriptObject, kGameAssemblyName, "", "StringKeyColorValue")
public:
    ScriptString* get_Key() const { return m_key; }
    RevazErevav::Color get_Value() const { return m_value; }

    ScriptString* m_key = nullptr;
    RevazErevav::Color m_value = RevazErevav::Color(0.0f, 0.0f, 0.0f, 0.0f);
};

class StringKeyVector2Value : public ScriptObject
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(StringKeyVector2Value, ScriptObject, kGameAssemblyName, "", "StringKeyVector2Value")
public:
    StringKeyVector2Value();
    StringKeyVector2Value(ScriptString* key, RevazErevav::Vector2 value) : m_key(key), m_value(value) {}

    ScriptString* get_Key() const { return m_key; }
    RevazErevav::Vector2 get_Value() const { return m_value; }

    ScriptString* m_key = nullptr;
    RevazErevav::Vector2 m_value = RevazErevav::Vector2(0.0f, 0.0f);
};
