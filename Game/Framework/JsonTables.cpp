/*
 * Reads tables written as one JSON object, passing each member to a callback as a row, and copies
 * single members of a row into fields. A member that is missing or of another type leaves its
 * field alone, so defaults belong there beforehand.
 */
#include "Game/Framework/JsonTables.h"

#include "Game/Framework/FrameworkLog.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Framework/LogPrefixes.h"

namespace Framework
{
void ReadJsonTable(const std::string& text, std::string& error,
                   const std::function<void(const std::string& key, const nlohmann::json& row)>& readRow)
{
    // The false turns parse exceptions off; broken text gives a discarded value, which is no
    // object and fails the next test.
    const nlohmann::json document = nlohmann::json::parse(text, nullptr, false);
    if (!document.is_object())
    {
        // Text such as "[1]" parses but is an array, so it gets the second message. On success
        // error is not touched.
        error = document.is_discarded() ? "the text is no JSON document" : "the table is no JSON object";
        return;
    }
    // Rows arrive sorted by key, not in the order of the text, as nlohmann::json stores objects
    // that way.
    for (auto member = document.begin(); member != document.end(); ++member)
        readRow(member.key(), member.value());
}

void ReportJsonNumberOutOfRange(const char* name, const nlohmann::json& member)
{
    LogError(EngineTimePrefix() + "The member " + name + " holds " + member.dump() +
             ", which its field cannot hold; the field keeps its value.");
}

void ReadJsonBool(const nlohmann::json& row, const char* name, bool& into)
{
    const auto member = row.find(name);
    // A number such as 1 is not taken for true.
    if (member != row.end() && member->is_boolean())
        into = member->get<bool>();
}

void ReadJsonText(const nlohmann::json& row, const char* name, ScriptString*& into)
{
    const auto member = row.find(name);
    if (member != row.end() && member->is_string())
        into = Text(member->get<std::string>());
}
}
