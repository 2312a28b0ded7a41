// Tables the game keeps as one JSON object with a row per member (the hero's levels, the enemies'
// stat sheets): the document's parse and its one error text, and the readers of a row's members
// that leave a value as it was when its member is missing or of another kind.
#pragma once

#include <functional>
#include <string>

#include <nlohmann/json.hpp>

class ScriptString;

namespace Framework
{
// Calls readRow with each member's key and value, in the parsed object's order (by key). Text that is no JSON
// object sets error ("the text is no JSON document", "the table is no JSON object") and reads nothing.
void ReadJsonTable(const std::string& text, std::string& error,
                   const std::function<void(const std::string& key, const nlohmann::json& row)>& readRow);

template <class T>
void ReadJsonNumber(const nlohmann::json& row, const char* name, T& into)
{
    const auto member = row.find(name);
    if (member != row.end() && member->is_number())
        into = member->get<T>();
}

void ReadJsonBool(const nlohmann::json& row, const char* name, bool& into);
void ReadJsonText(const nlohmann::json& row, const char* name, ScriptString*& into);
}
