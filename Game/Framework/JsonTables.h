// Tables the game keeps as one JSON object with a row per member (the hero's levels, the enemies'
// stat sheets): the document's parse and its one error text, shared by their readers.
#pragma once

#include <functional>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace Framework
{
// Calls readRow with each member's key and value, in the parsed object's order (by key). Text that is no JSON
// object sets error ("the text is no JSON document", "the table is no JSON object") and reads nothing.
void ReadJsonTable(const std::string& text, std::string& error,
                   const std::function<void(const std::string& key, const nlohmann::json& row)>& readRow);
}
