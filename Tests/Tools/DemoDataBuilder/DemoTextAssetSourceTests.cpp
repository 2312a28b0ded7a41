/*
 * Builds text assets with the demo data builder program and checks that a file's text lands
 * unchanged in the asset, or that the build stops with a message naming the asset. BuildTexts
 * writes the JSON source and runs the builder; the tests put their text files in place before
 * calling it, since the builder reads them during that run.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "Tests/Runtime/core/files/TemporaryFolder.h"
#include "Tests/Support/CommandRun.h"
#include "Tools/SerializedWriter/SerializedTypeNode.h"
#include "Tests/Tools/ToolPrograms.h"

using SerializedTools::Json;

namespace
{
CommandResult BuildTexts(const TemporaryFolder& folder, const Json& objects)
{
    std::filesystem::create_directories(folder / "Assets");
    // The temporary stream closes at the end of this statement, so the source is complete on disk
    // before the builder starts.
    std::ofstream(folder / "Assets/texts.json") << Json{{"file", "texts.assets"}, {"objects", objects}}.dump();
    return RunCommand(DemoDataBuilderTool() + " '" + (folder / "Assets") + "' '" + (folder / "Data") +
                      "' 2>&1");
}
}

TEST(DemoTextAssetSources, ATextAssetHoldsTheFileBesideItsSource)
{
    TemporaryFolder folder;
    std::filesystem::create_directories(folder / "Assets");
    std::ofstream(folder / "Assets/Localization.csv") << "KEY,English,Deutsch\nWelcome,Welcome,Willkommen\n";
    const CommandResult build =
        BuildTexts(folder, {{{"localID", 5}, {"textAsset", {{"name", "Localization"}, {"file", "Localization.csv"}}}}});
    ASSERT_EQ(build.status, 0) << build.output;
    const CommandResult dump =
        RunCommand(SerializedDumpTool() + " '" + (folder / "Data/texts.assets") + "' 2>/dev/null");
    ASSERT_EQ(dump.status, 0);
    const Json file = Json::parse(dump.output, nullptr, false);
    // The dump is cut to 400 characters to keep a failure message readable.
    ASSERT_TRUE(file.is_object()) << dump.output.substr(0, 400);
    const Json& stored = file["objects"];
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0]["class"], "TextAsset");
    EXPECT_EQ(stored[0]["fields"]["m_Name"], "Localization");
    EXPECT_EQ(stored[0]["fields"]["m_Script"], "KEY,English,Deutsch\nWelcome,Welcome,Willkommen\n");
}

TEST(DemoTextAssetSources, BadTextAssetsStopTheBuildWithTheReason)
{
    const struct
    {
        const char* name;
        Json source;
        // Text that must occur somewhere in the output. Where it is only the prefix with the id,
        // the wording of the reason is left open.
        const char* expected;
    } cases[] = {
        {"no name", {{"file", "table.csv"}}, "text asset 5: needs a \"name\" and a \"file\" beside the source"},
        {"no file", {{"name", "Table"}, {"file", "missing.csv"}}, "text asset 5: "},
        {"outside the folder", {{"name", "Table"}, {"file", "../table.csv"}}, "text asset 5: "},
    };
    for (const auto& entry : cases)
    {
        TemporaryFolder folder;
        std::filesystem::create_directories(folder / "Assets");
        // This file lies one level above Assets, so "../table.csv" does exist and the refusal has
        // to come from the path, not from a failed read.
        std::ofstream(folder / "table.csv") << "KEY,English\n";
        const CommandResult build = BuildTexts(folder, {{{"localID", 5}, {"textAsset", entry.source}}});
        EXPECT_NE(build.status, 0) << entry.name;
        EXPECT_NE(build.output.find(entry.expected), std::string::npos) << entry.name << ": " << build.output;
    }
}
