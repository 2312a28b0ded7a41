// The JSON tables' reader: a row per member, and the one error text for each kind of
// text that holds no table (nothing read then); a row's member readers keep the value they were
// given when the member is missing or of another kind, and a number its field cannot hold is
// reported and kept out rather than converted.
#include <gtest/gtest.h>

#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "Game/Framework/FrameworkText.h"
#include "Game/Framework/JsonTables.h"
#include "Runtime/core/time/TimeManager.h"
#include "Tests/Game/GameTestEngine.h"
#include "Tests/Runtime/core/time/ServicesTestSupport.h"
#include "Tests/Support/ConsoleCapture.h"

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

// The report is an engine error stamped with the engine's time: these cases run on the started
// engine with a clock of their own.
class JsonTableNumbers : public testing::Test
{
protected:
    static void SetUpTestSuite() { StartGameTestEngine(); }

    ScopedManager<TimeManager> m_Time{kTimeManagerSlot};
};

TEST_F(JsonTableNumbers, ANumberItsFieldCannotHoldIsReportedAndLeavesTheFieldAsItWas)
{
    const struct
    {
        const char* number;
        bool fitsWhole;
        int32_t whole;
    } wholes[] = {
        {"2147483647", true, 2147483647},
        {"-2147483648", true, std::numeric_limits<int32_t>::min()},
        {"2147483647.9", true, 2147483647},
        {"-7.5", true, -7},
        {"2147483648", false, 0},
        {"4294967297", false, 0},
        {"-2147483649", false, 0},
        {"18446744073709551615", false, 0},
        {"1e20", false, 0},
        {"-1e20", false, 0},
        {"2147483648.0", false, 0},
    };
    for (const auto& c : wholes)
    {
        const nlohmann::json row = nlohmann::json::parse(std::string(R"({"health": )") + c.number + "}");
        int32_t health = 1;
        ConsoleCapture console;
        Framework::ReadJsonNumber(row, "health", health);
        EXPECT_EQ(health, c.fitsWhole ? c.whole : 1) << c.number;
        const bool reported = console.Text().find("] The member health holds ") != std::string::npos &&
                              console.Text().find(", which its field cannot hold; the field keeps its value.") !=
                                  std::string::npos;
        EXPECT_EQ(reported, !c.fitsWhole) << c.number << ": " << console.Text();
    }

    const nlohmann::json row = nlohmann::json::parse(R"({"small": 3.4e38, "big": 1e39, "huge": -1e300})");
    float small = 1.0f;
    float big = 1.0f;
    float huge = 1.0f;
    ConsoleCapture console;
    Framework::ReadJsonNumber(row, "small", small);
    Framework::ReadJsonNumber(row, "big", big);
    Framework::ReadJsonNumber(row, "huge", huge);
    EXPECT_FLOAT_EQ(small, 3.4e38f);
    EXPECT_EQ(big, 1.0f) << "no infinity from a number past the float's range";
    EXPECT_EQ(huge, 1.0f);
    EXPECT_NE(console.Text().find("The member big holds 1e+39"), std::string::npos) << console.Text();
    EXPECT_NE(console.Text().find("The member huge holds -1e+300"), std::string::npos) << console.Text();
}
}
