// The item icons as the bundle holds them: every item of the items tables (consumables, permanent
// upgrades, currencies) has an entry in the start-up scene's icon database, and each entry's
// prefab draws a sprite of its atlas that a frame of the item sheet paints; no item falls back to
// the question mark kept for ids without an icon. The blacksmith shows an upgrade the player owns
// by its id with "Sold" appended: each upgrade has that icon too, a picture of its own.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <fstream>
#include <map>
#include <set>
#include <string>

#include "Tests/Support/GameBundleSources.h"

namespace item_icons_data_tests
{
using Json = nlohmann::json;

std::set<std::string> SheetFrames(const std::filesystem::path& path)
{
    std::set<std::string> frames;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);)
        if (line.rfind("frame ", 0) == 0)
            frames.insert(line.substr(6));
    return frames;
}

// The icon database's entries of the start-up scene: item id to the icon prefab's transform id.
std::map<std::string, int64_t> IconEntries()
{
    std::map<std::string, int64_t> entries;
    for (const Json& object : ReadGameBundleJson(GameBundleSourceFolder() / "mainData.json").value("objects", Json::array()))
        if (object.contains("script") && object["script"].value("class", "") == "IconDatabase")
            for (const Json& icon : object["fields"].value("m_iconPrefabs", Json::array()))
                entries.emplace(icon.value("id", ""), icon["icon"].value("m_PathID", int64_t{0}));
    return entries;
}

struct Drawn
{
    std::string sheet;
    std::string frame;
};

// What the prefab whose transform is `transformId` draws: its sprite's atlas entry.
Drawn DrawnBy(const std::map<int64_t, Json>& byId, int64_t transformId)
{
    const auto prefab = byId.find(transformId - 1);
    if (prefab == byId.end() || !prefab->second.contains("prefab"))
        return {};
    for (const Json& component : prefab->second["prefab"].value("components", Json::array()))
    {
        const auto sprite = byId.find(component.get<int64_t>());
        if (sprite == byId.end() || !sprite->second.contains("script") ||
            sprite->second["script"].value("class", "") != "UISprite")
            continue;
        const Json& fields = sprite->second["fields"];
        const int64_t atlasComponent = fields["mAtlas"].value("m_PathID", int64_t{0});
        for (const auto& [id, object] : byId)
            if (object.contains("uiAtlas") && object["uiAtlas"].value("component", int64_t{0}) == atlasComponent)
                for (const Json& entry : object["uiAtlas"]["sprites"])
                    if (entry.value("name", "") == fields.value("mSpriteName", ""))
                        return {entry.value("spriteSheet", ""), entry.value("frame", "")};
    }
    return {};
}

TEST(ItemIconsData, EveryItemOfTheTablesHasItsOwnDrawnIconInTheDatabase)
{
    std::set<std::string> items;
    std::set<std::string> upgrades;
    for (const char* table : {"Items/consumables.json", "Items/permaUpgrades.json", "Items/currencies.json"})
    {
        const Json records = ReadGameBundleJson(GameBundleSourceFolder() / table);
        for (const auto& [id, record] : records.items())
        {
            items.insert(id);
            if (std::string(table) == "Items/permaUpgrades.json")
                upgrades.insert(id);
        }
    }
    ASSERT_GE(items.size(), 20u);

    std::map<int64_t, Json> byId;
    for (const Json& object : ReadGameBundleJson(GameBundleSourceFolder() / "sharedassets0.json").value("objects", Json::array()))
        if (object.contains("localID"))
            byId[object["localID"].get<int64_t>()] = object;

    const std::map<std::string, int64_t> entries = IconEntries();
    ASSERT_TRUE(entries.count("noId")) << "the database has no icon for ids without one";
    const Drawn fallback = DrawnBy(byId, entries.at("noId"));
    for (const auto& [id, transform] : entries)
    {
        const Drawn drawn = DrawnBy(byId, transform);
        ASSERT_FALSE(drawn.frame.empty()) << "the icon of " << id << " draws no sprite of its atlas";
        EXPECT_TRUE(SheetFrames(GameBundleSourceFolder() / drawn.sheet).count(drawn.frame))
            << "the icon of " << id << " names the frame " << drawn.frame << " that " << drawn.sheet << " lacks";
    }
    for (const std::string& item : items)
    {
        const auto entry = entries.find(item);
        ASSERT_NE(entry, entries.end()) << "the item " << item << " has no icon in the database";
        EXPECT_NE(DrawnBy(byId, entry->second).frame, fallback.frame) << item << " shows the question mark";
    }
    ASSERT_GE(upgrades.size(), 8u);
    for (const std::string& upgrade : upgrades)
    {
        const auto sold = entries.find(upgrade + "Sold");
        ASSERT_NE(sold, entries.end()) << "the sold " << upgrade << " has no icon in the database";
        const std::string frame = DrawnBy(byId, sold->second).frame;
        EXPECT_NE(frame, fallback.frame) << "the sold " << upgrade << " shows the question mark";
        EXPECT_NE(frame, DrawnBy(byId, entries.at(upgrade)).frame) << "the sold " << upgrade << " looks unsold";
    }
}
}
