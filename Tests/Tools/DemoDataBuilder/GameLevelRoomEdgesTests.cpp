// The rooms of the game's levels, read from the bundle's sources: each side of a room is a wall or
// a way into another room of its level, so the hero can never walk, jump or be knocked out of the
// world through an open edge (the world would find him in no room and take him to the map without
// a word). A room's tiles are its grid; the solid ones are its terrain (the grids mark solid exactly
// the boxes a level keeps of its own, DemoTileMapSourceTests).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "Tests/Support/TestPaths.h"
#include "Tools/DemoDataBuilder/DemoTileGrid.h"
#include "Tools/SerializedWriter/SerializedTypeNode.h"

using SerializedTools::Json;
using namespace DemoData;

namespace level_room_edges_tests
{
const std::filesystem::path kGame = ProjectSourceDirectory() / "Assets/Demos/Game";

std::string ReadText(const std::filesystem::path& path)
{
    std::ifstream file(path);
    return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

Json ReadJson(const std::filesystem::path& path)
{
    Json value = Json::parse(ReadText(path), nullptr, false);
    EXPECT_FALSE(value.is_discarded()) << path << " does not parse";
    return value.is_discarded() ? Json::object() : value;
}

// The scene files of the levels table's scenes: a scene of build index n is the file level<n-1>.
std::vector<std::string> LevelSceneFiles()
{
    std::set<std::string> scenes;
    std::istringstream table(ReadText(kGame / "Tables/levels.csv"));
    std::string line;
    std::getline(table, line);
    while (std::getline(table, line))
    {
        std::vector<std::string> cells;
        std::istringstream row(line);
        for (std::string cell; std::getline(row, cell, ',');)
            cells.push_back(cell);
        if (cells.size() > 6 && !cells[6].empty())
            scenes.insert(cells[6]);
    }
    const Json buildLevels = ReadJson(kGame / "mainData.json")["managerFields"]["BuildSettings"]["levels"];
    std::vector<std::string> files;
    for (const std::string& scene : scenes)
        for (size_t index = 1; index < buildLevels.size(); ++index)
            if (std::filesystem::path(buildLevels[index].get<std::string>()).stem() == scene)
                files.push_back("level" + std::to_string(index - 1) + ".json");
    EXPECT_EQ(files.size(), scenes.size()) << "every level's scene is in the build";
    return files;
}

struct Room
{
    std::string name;
    double left = 0.0; // world units; a room's tile map puts its bottom-left tile's centre half a unit in
    double bottom = 0.0;
    TileGrid grid;

    bool Contains(double x, double y) const
    {
        return x >= left && x <= left + grid.width && y >= bottom && y <= bottom + grid.height;
    }
    bool Solid(int32_t row, int32_t column) const
    {
        for (const TileGridLayer& layer : grid.layers)
            if (const TileGridLegendEntry* entry = grid.Find(layer.rows[row][column]); entry != nullptr && entry->solid)
                return true;
        return false;
    }
};

// Every room of a scene: a `SpeckRoom` on a game object whose transform holds, somewhere below, the
// tile map of a grid.
std::vector<Room> RoomsOf(const Json& scene)
{
    std::map<int64_t, const Json*> byID;
    std::map<int64_t, const Json*> transformOf;
    for (const Json& object : scene["objects"])
    {
        byID[object.value("localID", int64_t(0))] = &object;
        if (object.value("class", "") == "Transform")
            transformOf[object["fields"]["m_GameObject"]["m_PathID"].get<int64_t>()] = &object;
    }
    const auto reference = [](const Json& ref) { return ref.value("m_PathID", int64_t(0)); };
    const auto worldOf = [&](const Json* transform, double& x, double& y) {
        x = y = 0.0;
        for (; transform != nullptr; transform = byID[reference((*transform)["fields"]["m_Father"])])
        {
            x += (*transform)["fields"]["m_LocalPosition"].value("x", 0.0);
            y += (*transform)["fields"]["m_LocalPosition"].value("y", 0.0);
        }
    };
    const auto gridBelow = [&](auto& self, const Json* transform) -> std::pair<const Json*, std::string> {
        for (const Json& child : (*transform)["fields"]["m_Children"])
        {
            const Json* childTransform = byID[reference(child)];
            const Json* gameObject = byID[reference((*childTransform)["fields"]["m_GameObject"])];
            for (const Json& component : (*gameObject)["fields"]["m_Component"])
                if (const Json* c = byID[reference(component["second"])]; c != nullptr && c->contains("tileMap"))
                    return {childTransform, (*c)["tileMap"]["grid"].get<std::string>()};
            if (auto found = self(self, childTransform); found.first != nullptr)
                return found;
        }
        return {nullptr, ""};
    };
    std::vector<Room> rooms;
    for (const Json& object : scene["objects"])
    {
        if (!object.contains("script") || object["script"].value("class", "") != "SpeckRoom")
            continue;
        const int64_t gameObject = reference(object["fields"]["m_GameObject"]);
        Room room;
        room.name = (*byID[gameObject])["fields"].value("m_Name", "");
        const auto [tileMap, gridPath] = gridBelow(gridBelow, transformOf[gameObject]);
        EXPECT_NE(tileMap, nullptr) << room.name << " has a tile map of a grid";
        if (tileMap == nullptr)
            continue;
        std::string error;
        EXPECT_TRUE(ReadTileGrid(ReadText(kGame / gridPath), gridPath, room.grid, error)) << error;
        worldOf(tileMap, room.left, room.bottom);
        room.left -= 0.5;
        room.bottom -= 0.5;
        rooms.push_back(room);
    }
    return rooms;
}

// The open tiles of a side column that the hero can reach: those joined through open tiles to a
// tile he can stand on. Rows count from the bottom.
std::vector<int32_t> ReachableOpenRows(const Room& room, int32_t column)
{
    const TileGrid& g = room.grid;
    std::vector<std::vector<bool>> reached(g.height, std::vector<bool>(g.width, false));
    std::vector<std::pair<int32_t, int32_t>> open;
    for (int32_t row = 0; row + 1 < g.height; ++row)
        for (int32_t x = 0; x < g.width; ++x)
            if (!room.Solid(row, x) && room.Solid(row + 1, x))
            {
                reached[row][x] = true;
                open.emplace_back(row, x);
            }
    while (!open.empty())
    {
        const auto [row, x] = open.back();
        open.pop_back();
        const std::pair<int32_t, int32_t> next[] = {{row - 1, x}, {row + 1, x}, {row, x - 1}, {row, x + 1}};
        for (const auto& [r, c] : next)
            if (r >= 0 && r < g.height && c >= 0 && c < g.width && !reached[r][c] && !room.Solid(r, c))
            {
                reached[r][c] = true;
                open.emplace_back(r, c);
            }
    }
    std::vector<int32_t> rows;
    for (int32_t row = 0; row < g.height; ++row)
        if (reached[row][column])
            rows.push_back(g.height - 1 - row);
    return rows;
}

TEST(GameLevelRooms, EverySideOfARoomIsAWallOrAWayIntoAnotherRoom)
{
    size_t checked = 0;
    for (const std::string& file : LevelSceneFiles())
    {
        const std::vector<Room> rooms = RoomsOf(ReadJson(kGame / file));
        EXPECT_FALSE(rooms.empty()) << file;
        for (const Room& room : rooms)
        {
            for (const bool right : {false, true})
            {
                const double outside = right ? room.left + room.grid.width + 0.5 : room.left - 0.5;
                std::vector<int32_t> leaks;
                for (const int32_t row : ReachableOpenRows(room, right ? room.grid.width - 1 : 0))
                {
                    bool intoAnother = false;
                    for (const Room& other : rooms)
                        intoAnother = intoAnother || (&other != &room && other.Contains(outside, room.bottom + row + 0.5));
                    if (!intoAnother)
                        leaks.push_back(row);
                }
                std::string rows;
                for (const int32_t row : leaks)
                    rows += " " + std::to_string(row);
                EXPECT_TRUE(leaks.empty()) << file << " " << room.name << ": the " << (right ? "right" : "left")
                                           << " edge is open to nothing at the rows (from its bottom)" << rows;
            }
            ++checked;
        }
    }
    EXPECT_GE(checked, 12u) << "the town's, Bramble Wood's and the marsh's rooms";
}
}
