// The dialogue box's portraits as the bundle holds them: every speaker the dialogue data names (the
// conversations' speakers, the villagers' portrait ids, the level scripts' dialogue actions) has a
// portrait under the box's portrait selector, found the way the selector finds it (the child's
// name in lower case), and each portrait draws a sprite its atlas has. The ghost a villager leaves
// draws its own frame, not a plain cell.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include "Tests/Support/GameBundleSources.h"

namespace dialogue_portraits_tests
{
using Json = nlohmann::json;

// Gathers speaker ids from the bundle's JSON files and tables into one set, maps each portrait's
// lower-case name to the frame its sprite draws, and looks the speakers up in that map. No game
// code runs here: the matching is done on the raw data, so a change to the selector's naming rule
// has to be repeated in these tests. The collecting helpers add to the set they are given, which
// merges the sources and drops duplicates. Ids that differ in case stay separate in the set and
// meet at the same portrait, because both sides pass through this function.
std::string Lower(std::string text)
{
    // The parameter is an unsigned char because tolower is undefined for negative values, which a
    // plain char can hold.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// Every value of the members named `key` anywhere under `value`.
void CollectStrings(const Json& value, const std::string& key, std::set<std::string>& into)
{
    if (value.is_object())
        for (const auto& [name, member] : value.items())
        {
            // A member of that name with another type is not collected, but the walk still goes
            // into it, so matches nested below it are found.
            if (name == key && member.is_string())
                into.insert(member.get<std::string>());
            CollectStrings(member, key, into);
        }
    else if (value.is_array())
        for (const Json& element : value)
            CollectStrings(element, key, into);
}

// The column named `column` of a table whose header names its columns (a type after a colon).
void CollectColumn(const std::filesystem::path& path, const std::string& column, std::set<std::string>& into)
{
    std::ifstream in(path);
    std::string line;
    // A fatal assertion needs a function returning void, hence the result through a parameter. It
    // leaves this function only; the caller carries on with the test already marked as failed.
    ASSERT_TRUE(std::getline(in, line)) << path;
    int index = -1;
    std::istringstream header(line);
    std::string cell;
    // A header cell "m_portraitId:string" is compared as "m_portraitId". Without a colon find
    // returns npos, and substr then takes the whole cell.
    for (int i = 0; std::getline(header, cell, ','); ++i)
        if (cell.substr(0, cell.find(':')) == column)
            index = i;
    ASSERT_GE(index, 0) << path << " has no column " << column;
    while (std::getline(in, line))
    {
        std::istringstream row(line);
        // Cells are split at plain commas, so a cell before the wanted column must not contain
        // one. Rows that end early and empty cells add nothing.
        for (int i = 0; std::getline(row, cell, ','); ++i)
            if (i == index && !cell.empty())
                into.insert(cell);
    }
}

std::set<std::string> Speakers()
{
    std::set<std::string> speakers;
    CollectStrings(ReadGameBundleJson(GameBundleSourceFolder() / "Dialogue/Dialogue.json"), "who", speakers);
    // The iterator does not descend into subfolders, which is why the dialogue file and the tables
    // are named by path.
    for (const auto& entry : std::filesystem::directory_iterator(GameBundleSourceFolder()))
        if (entry.path().extension() == ".json")
            CollectStrings(ReadGameBundleJson(entry.path()), "m_portraitId", speakers);
    for (const char* table : {"Tables/villagers.csv", "Tables/villagers-placed.csv"})
        CollectColumn(GameBundleSourceFolder() / table, "m_portraitId", speakers);
    return speakers;
}

// Searches depth first and returns the first node of that name, or null. The result points into
// the JSON passed in, so that JSON must outlive it.
const Json* FindNode(const Json& node, const std::string& name)
{
    // A child may also be a bone character's number, which holds no node of the box.
    if (!node.is_object())
        return nullptr;
    if (node.value("name", "") == name)
        return &node;
    if (!node.contains("children"))
        return nullptr;
    for (const Json& child : node.at("children"))
        if (const Json* found = FindNode(child, name))
            return found;
    return nullptr;
}

TEST(DialoguePortraits, EverySpeakerOfTheDialogueDataHasAPortraitWithADrawnSprite)
{
    // The pointers to the box and its portraits lead into this value, so it has to stay alive and
    // unchanged for the whole test.
    const Json objects = ReadGameBundleJson(GameBundleSourceFolder() / "sharedassets0.json").value("objects", Json::array());
    std::map<int64_t, Json> byId;
    const Json* box = nullptr;
    for (const Json& object : objects)
    {
        if (object.contains("localID"))
            byId[object["localID"].get<int64_t>()] = object;
        if (object.contains("prefab") && object["prefab"].value("name", "") == "DialogueBox")
            box = &object["prefab"];
    }
    ASSERT_NE(box, nullptr) << "no DialogueBox prefab";
    const Json* portraits = FindNode(*box, "Portraits");
    ASSERT_NE(portraits, nullptr) << "the dialogue box has no Portraits node";

    std::map<std::string, std::string> spriteOf;
    for (const Json& child : portraits->value("children", Json::array()))
        for (const Json& component : child.value("components", Json::array()))
            if (component.is_number() && byId.count(component.get<int64_t>()) != 0)
            {
                // A node lists its components as numbers, which are the local ids of other objects
                // in the same file.
                const Json& sprite = byId.at(component.get<int64_t>());
                if (sprite.contains("script") && sprite["script"].value("class", "") == "UISprite")
                {
                    // The atlas is found by the component id stored inside its uiAtlas data, not
                    // by its key in the map.
                    const int64_t atlasComponent = sprite["fields"]["mAtlas"].value("m_PathID", int64_t{0});
                    // It stays empty when the atlas or the sprite's name is not found, so a
                    // portrait that draws nothing is told apart from a missing portrait.
                    std::string drawn;
                    for (const auto& [id, object] : byId)
                        if (object.is_object() && object.contains("uiAtlas") &&
                            object["uiAtlas"].value("component", int64_t{0}) == atlasComponent)
                            for (const Json& entry : object["uiAtlas"]["sprites"])
                                if (entry.value("name", "") == sprite["fields"].value("mSpriteName", ""))
                                    drawn = entry.value("frame", "");
                    // If a portrait has several sprites, the last one decides.
                    spriteOf[Lower(child.value("name", ""))] = drawn;
                }
            }

    const std::set<std::string> speakers = Speakers();
    // Without a minimum, an empty set would pass the loop below without checking anything.
    ASSERT_GE(speakers.size(), 5u);
    for (const std::string& speaker : speakers)
    {
        const auto found = spriteOf.find(Lower(speaker));
        ASSERT_NE(found, spriteOf.end()) << "no dialogue portrait for the speaker \"" << speaker << "\"";
        EXPECT_FALSE(found->second.empty()) << "the portrait of \"" << speaker << "\" draws no sprite of its atlas";
    }
}

TEST(DialoguePortraits, TheVillagersGhostDrawsItsOwnFrame)
{
    const Json objects = ReadGameBundleJson(GameBundleSourceFolder() / "sharedassets0.json").value("objects", Json::array());
    // The ghost's art is picked by its bone character's name, and the iterator points into the
    // list above.
    const auto ghost = std::find_if(objects.begin(), objects.end(), [](const Json& object) {
        return object.contains("boneCharacter") && object["boneCharacter"].value("name", "") == "GhostArt";
    });
    ASSERT_NE(ghost, objects.end());
    for (const Json& cell : (*ghost)["boneCharacter"]["atlas"]["cells"])
    {
        EXPECT_FALSE(cell.contains("color")) << "the ghost is a plain " << cell.dump() << " cell";
        EXPECT_EQ(cell.value("frame", ""), "ghost");
    }
}
}
