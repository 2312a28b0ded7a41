// The lost villagers as the bundle holds them: the villager tables are what the HUD, the tally and
// the map count a level's villagers by, so for every level that has a scene the records naming its
// world and number are exactly the villagers its scene places, each with art to draw.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "Tests/Support/GameBundleSources.h"

namespace villager_placements_tests
{
using Json = nlohmann::json;

// The rows of a table whose header names its columns (a cell's kind after a colon), by column name.
std::vector<std::map<std::string, std::string>> ReadTable(const std::string& name)
{
    std::ifstream in(GameBundleSourceFolder() / "Tables" / name);
    std::vector<std::string> columns;
    std::vector<std::map<std::string, std::string>> rows;
    std::string line;
    for (bool header = true; std::getline(in, line); header = false)
    {
        std::istringstream cells(line);
        std::string cell;
        std::map<std::string, std::string> row;
        for (size_t i = 0; std::getline(cells, cell, ','); ++i)
            if (header)
                columns.push_back(cell.substr(0, cell.find(':')));
            else if (i < columns.size())
                row[columns[i]] = cell;
        if (!header && !row.empty())
            rows.push_back(row);
    }
    EXPECT_FALSE(rows.empty()) << name;
    return rows;
}

// The villager ids placed in a scene: each placement of the shared lost villager with the text
// parameter on its object.
std::set<std::string> PlacedVillagers(const Json& scene, int64_t lostVillager)
{
    std::map<int64_t, std::string> texts;
    std::set<int64_t> placements;
    for (const Json& object : scene.value("objects", Json::array()))
    {
        if (!object.contains("script") || !object.contains("fields"))
            continue;
        const Json& fields = object["fields"];
        const std::string type = object["script"].value("class", "");
        const int64_t owner = fields["m_GameObject"].value("m_PathID", int64_t{0});
        if (type == "TextParameter")
            texts[owner] = fields.value("m_text", "");
        if (type == "DoodadPlacement" && fields["m_prefabToInstantiate"].value("m_FileID", 0) == 1 &&
            fields["m_prefabToInstantiate"].value("m_PathID", int64_t{0}) == lostVillager)
            placements.insert(owner);
    }
    std::set<std::string> ids;
    for (int64_t owner : placements)
    {
        EXPECT_TRUE(texts.count(owner)) << "a lost villager placed without its id";
        ids.insert(texts[owner]);
    }
    return ids;
}

TEST(VillagerPlacements, EachLevelsRecordsAreTheVillagersItsScenePlaces)
{
    int64_t lostVillager = 0;
    const Json shared = ReadGameBundleJson(GameBundleSourceFolder() / "sharedassets0.json");
    for (const Json& object : shared.value("objects", Json::array()))
        if (object.contains("script") && object["script"].value("class", "") == "LostVillager")
            lostVillager = object["localID"].get<int64_t>();
    ASSERT_NE(lostVillager, 0) << "no shared lost villager";

    // Build index k of the scene list is level<k - 1>.json.
    std::map<std::string, std::string> sceneFiles;
    const Json levels = ReadGameBundleJson(GameBundleSourceFolder() / "mainData.json")["managerFields"]["BuildSettings"]["levels"];
    for (size_t k = 1; k < levels.size(); ++k)
    {
        std::string path = levels[k].get<std::string>();
        path = path.substr(path.rfind('/') + 1);
        sceneFiles[path.substr(0, path.find('.'))] = "level" + std::to_string(k - 1) + ".json";
    }

    std::map<std::string, std::map<std::string, std::string>> records;
    for (const char* table : {"villagers.csv", "villagers-placed.csv"})
        for (const auto& row : ReadTable(table))
            records[row.at("m_id")] = row;

    int scenesRead = 0;
    for (const auto& level : ReadTable("levels.csv"))
    {
        const std::string scene = level.at("m_preloadedSceneName");
        if (scene.empty())
            continue;
        ASSERT_TRUE(sceneFiles.count(scene)) << scene << " is not in the build's scene list";
        std::set<std::string> recorded;
        for (const auto& [id, record] : records)
            if (record.at("m_world") == level.at("m_world") && record.at("m_level") == level.at("m_level"))
                recorded.insert(id);
        const std::set<std::string> placed =
            PlacedVillagers(ReadGameBundleJson(GameBundleSourceFolder() / sceneFiles[scene]), lostVillager);
        EXPECT_EQ(recorded, placed) << level.at("m_title") << " in " << sceneFiles[scene];
        for (const std::string& id : placed)
            EXPECT_FALSE(records[id]["m_animationPrefab"].empty()) << id << " has no art";
        ++scenesRead;
    }
    EXPECT_GE(scenesRead, 3) << "the town, Bramble Wood and the marsh at least";
}
}
