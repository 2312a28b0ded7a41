// The JSON tables' reader: a row per member, and the one error text for each kind of
// text that holds no table (nothing read then); a row's member readers keep the value they were
// given when the member is missing or of another kind.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "Game/Framework/FrameworkSupport.h"
#include "Game/Framework/JsonTables.h"

namespace
{
std::vector<std::string> RowsOf(const std::string& text, std::string& error)
{
    std::vector<std::string> rows;
    Framework::ReadJsonTable(text, error, [&rows](const std::string& key, const nlohmann::json& row) {
        rows.push_back(key + "=" + row.dump());
    });
    return rows;
}

TEST(JsonTables, ReadsEachMemberAsARow)
{
    std::string error;
    const std::vector<std::string> rows = RowsOf(R"({"b": {"hp": 2}, "a": 1})", error);
    EXPECT_EQ(error, "");
    // nlohmann's object keeps its members sorted by key.
    EXPECT_EQ(rows, (std::vector<std::string>{"a=1", "b={\"hp\":2}"}));
}

TEST(JsonTables, TextWithoutATableReadsNothingAndSaysWhy)
{
    const struct
    {
        const char* text;
        const char* error;
    } cases[] = {
        {"{not json", "the text is no JSON document"},
        {"", "the text is no JSON document"},
        {"[1, 2]", "the table is no JSON object"},
        {"3", "the table is no JSON object"},
    };
    for (const auto& c : cases)
    {
        std::string error;
        EXPECT_TRUE(RowsOf(c.text, error).empty()) << c.text;
        EXPECT_EQ(error, c.error) << c.text;
    }
}

TEST(JsonTables, MemberReadersTakeOnlyTheirKind)
{
    const nlohmann::json row = nlohmann::json::parse(R"({"n": 7.5, "i": 3, "b": true, "t": "stone", "s": "7"})");
    float number = -1.0f;
    int32_t whole = -1;
    bool flag = false;
    ScriptString* text = nullptr;
    Framework::ReadJsonNumber(row, "n", number);
    Framework::ReadJsonNumber(row, "i", whole);
    Framework::ReadJsonBool(row, "b", flag);
    Framework::ReadJsonText(row, "t", text);
    EXPECT_EQ(number, 7.5f);
    EXPECT_EQ(whole, 3);
    EXPECT_TRUE(flag);
    EXPECT_EQ(Framework::Utf8(text), "stone");

    // A missing member, or one of another kind, leaves each value as it was.
    Framework::ReadJsonNumber(row, "s", number);
    Framework::ReadJsonNumber(row, "missing", whole);
    Framework::ReadJsonBool(row, "n", flag);
    Framework::ReadJsonText(row, "b", text);
    EXPECT_EQ(number, 7.5f);
    EXPECT_EQ(whole, 3);
    EXPECT_TRUE(flag);
    EXPECT_EQ(Framework::Utf8(text), "stone");
}
}
