#include "Game/Framework/JsonTables.h"

#include <nlohmann/json.hpp>

namespace Framework
{
void ReadJsonTable(const std::string& text, std::string& error,
                   const std::function<void(const std::string& key, const nlohmann::json& row)>& readRow)
{
    const nlohmann::json document = nlohmann::json::parse(text, nullptr, false);
    if (!document.is_object())
    {
        error = document.is_discarded() ? "the text is no JSON document" : "the table is no JSON object";
        return;
    }
    for (auto member = document.begin(); member != document.end(); ++member)
        readRow(member.key(), member.value());
}
}
