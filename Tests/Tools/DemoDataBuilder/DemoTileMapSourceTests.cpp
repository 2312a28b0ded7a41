/*
 * Checks the way from a text grid to the objects of a tile map. ReadTileGrid parses the text,
 * SolidTileBoxes joins solid tiles into boxes, and ExpandTileMapSources replaces a tile map's
 * source in a JSON object list with layers of chunks and, if asked, collider objects. Some tests
 * call these directly, one runs the builder program, and one compares a level's grids with the
 * boxes in its scene. Grid text lists its rows from the top, whereas boxes and chunks count y from
 * the bottom.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "Tests/Runtime/core/files/TemporaryFolder.h"
#include "Tests/Support/CommandRun.h"
#include "Tests/Support/TestPaths.h"
#include "Tools/DemoDataBuilder/DemoTileGrid.h"
#include "Tools/DemoDataBuilder/DemoTileMapSource.h"
#include "Tests/Tools/ToolPrograms.h"

using SerializedTools::Json;
using namespace DemoData;

namespace
{
Json SameFileRef(int64_t id)
{
    // File id 0 stands for the file that holds the reference; the refusal test uses 1 to point the
    // collection elsewhere.
    return Json{{"m_FileID", 0}, {"m_PathID", id}};
}

// A room (transform 11) holding a tile map's game object (20, transform 21, map 22) and a chest's
// transform (31), with the collection 40 of the sprites "grass", "stone" and "water".
Json RoomObjects(const Json& tileMapSource)
{
    // The order matters: the tile map is element 2, which the refusal test edits by index, and the
    // collider test expects new objects from element 3 on. A sprite's id is its position in
    // spriteDefinitions, so "grass" is 0, "stone" 1 and "water" 2.
    return Json::array(
        {{{"localID", 11}, {"class", "Transform"}, {"fields", {{"m_Children", {SameFileRef(21), SameFileRef(31)}}}}},
         {{"localID", 21},
          {"class", "Transform"},
          {"fields",
           {{"m_GameObject", SameFileRef(20)},
            {"m_Father", SameFileRef(11)},
            {"m_LocalPosition", {{"x", 2}, {"y", 1}, {"z", 0}}}}}},
         {{"localID", 22},
          {"script", {{"class", "sk2dTileMap"}}},
          {"tileMap", tileMapSource},
          {"fields", {{"m_GameObject", SameFileRef(20)}, {"spriteCollection", SameFileRef(40)}}}},
         {{"localID", 31}, {"class", "Transform"}, {"fields", {{"m_Father", SameFileRef(11)}}}},
         {{"localID", 40},
          {"script", {{"class", "sk2dSpriteCollectionData"}}},
          {"fields", {{"spriteDefinitions", {{{"name", "grass"}}, {{"name", "stone"}}, {{"name", "water"}}}}}}}});
}

// Owns a temporary folder with one grid in it, so that "Levels/room.txt" resolves against
// folder.Path(). It must outlive the last read of the grid.
struct GridFolder
{
    TemporaryFolder folder;
    explicit GridFolder(const std::string& grid)
    {
        std::filesystem::create_directories(folder / "Levels");
        std::ofstream(folder / "Levels/room.txt") << grid;
    }
};

// An object without a localID yields null, which equals no number, so it is passed over. The
// pointer refers into objects: look objects up again after ExpandTileMapSources, which inserts
// elements and can move the others.
const Json* Find(const Json& objects, int64_t id)
{
    for (const Json& object : objects)
        if (object.value("localID", Json()) == id)
            return &object;
    return nullptr;
}
}

TEST(DemoTileGrids, ReadsTheLegendThePartitionAndEveryLayer)
{
    TileGrid grid;
    std::string error;
    // The first line ends in a carriage return and line feed, the others in a line feed alone, and
    // both must be accepted. A blank line closes a layer's rows. A tile gets its sprite by name,
    // as "grass", or directly by number, as 7.
    ASSERT_TRUE(ReadTileGrid("# a room\r\npartition 4 2\ntile g grass solid\ntile ~ 7\n\nlayer -5 Ground\n...\ng~g\n\n"
                             "layer 12\n~..\n...\n",
                             "room.txt", grid, error))
        << error;
    EXPECT_EQ(grid.width, 3);
    EXPECT_EQ(grid.height, 2);
    EXPECT_EQ(grid.partitionX, 4);
    EXPECT_EQ(grid.partitionY, 2);
    ASSERT_EQ(grid.legend.size(), 2u);
    EXPECT_EQ(grid.legend[0].spriteName, "grass");
    EXPECT_TRUE(grid.legend[0].solid);
    EXPECT_EQ(grid.legend[1].spriteId, 7);
    EXPECT_FALSE(grid.legend[1].solid);
    ASSERT_EQ(grid.layers.size(), 2u);
    EXPECT_EQ(grid.layers[0].hash, -5);
    // Rows keep the order of the text, top row first, and empty tiles stay as dots.
    EXPECT_EQ(grid.layers[0].rows, (std::vector<std::string>{"...", "g~g"}));
    EXPECT_EQ(grid.layers[1].hash, 12);
}

TEST(DemoTileGrids, NamesTheFileAndLineOfEachFault)
{
    const struct
    {
        const char* text;
        const char* error;
    } cases[] = {
        {"tile g grass\nlayer 1\ngg\ng\n", "room.txt:4: the row is 1 tiles wide, the map 2"},
        {"tile g grass\nlayer 1\ngg\n\nlayer 2\nggg\n", "room.txt:6: the row is 3 tiles wide, the map 2"},
        {"tile g grass\nlayer 1\ngx\n", "room.txt:3: column 2: 'x' is not in the legend"},
        {"tile g grass\nlayer 1\ng\n\nlayer 2\ng\ng\n", "room.txt:5: the layer is 2 rows high, the map 1"},
        {"tile g grass\ntile g stone\n", "room.txt:2: the tile 'g' is already in the legend"},
        {"tile . grass\n", "room.txt:1: a tile's character is one printable character other than '.'"},
        {"tile g grass hard\n", "room.txt:1: a tile is a character"},
        {"tile g 16777216\n", "room.txt:1: the sprite id 16777216 is beyond a tile's 24 bits"},
        {"partition 0 8\n", "room.txt:1: a partition is two sizes from 1 to 256 tiles"},
        {"layer ground\n", "room.txt:1: a layer line names the layer's hash"},
        {"layer 4294967296\ng\n", "room.txt:1: a layer line names the layer's hash"},
        {"\nlayer 1\n\nlayer 2\n.\n", "room.txt:2: the layer has no rows"},
        {"# nothing\ntile g grass\n", "room.txt:2: the map has no layer"},
        {"size 4 4\n", "room.txt:1: \"size\" is not partition, tile or layer"},
    };
    for (const auto& entry : cases)
    {
        TileGrid grid;
        std::string error;
        EXPECT_FALSE(ReadTileGrid(entry.text, "room.txt", grid, error)) << entry.text;
        // Searching backwards from position 0 can only match at the start, so this tests a prefix
        // and lets a message go on with more detail.
        EXPECT_EQ(error.rfind(entry.error, 0), 0u) << entry.text << " gave: " << error;
    }
    TileGrid grid;
    std::string error;
    // One tile over the limit, and made of dots so that no legend is needed and only the size can
    // be at fault.
    EXPECT_FALSE(ReadTileGrid("layer 1\n" + std::string(kTileGridMaxSide + 1, '.') + "\n", "room.txt", grid, error));
    EXPECT_EQ(error, "room.txt:2: a map is at most 1024 tiles on each side");
}

TEST(DemoTileGrids, SolidTilesBecomeRunsJoinedDownwards)
{
    // A wall on the left, a ledge whose run changes width, water that is not solid, and a floor.
    TileGrid grid;
    std::string error;
    ASSERT_TRUE(ReadTileGrid("tile g grass solid\ntile ~ water\nlayer 1\n"
                             "g.......\n"
                             "g...gg..\n"
                             "g...ggg.\n"
                             "g..~~~~.\n"
                             "gggggggg\n",
                             "room.txt", grid, error))
        << error;
    // Neighbouring solid tiles in a row form a run, and a box grows downwards while the row below
    // has a run of the same x and width. A box's y is its lowest row: the wall fills rows 4 to 1,
    // so it has y 1 and height 4. The ledge is 2 wide in row 3 but 3 wide in row 2, which makes
    // two boxes. Boxes are listed by their top row, highest first.
    const std::vector<TileGridBox> boxes = SolidTileBoxes(grid);
    ASSERT_EQ(boxes.size(), 4u);
    auto expect = [&](size_t index, int32_t x, int32_t y, int32_t width, int32_t height) {
        EXPECT_EQ(boxes[index].x, x) << index;
        EXPECT_EQ(boxes[index].y, y) << index;
        EXPECT_EQ(boxes[index].width, width) << index;
        EXPECT_EQ(boxes[index].height, height) << index;
    };
    expect(0, 0, 1, 1, 4); // the wall down to the floor row, where the run is wider
    expect(1, 4, 3, 2, 1);
    expect(2, 4, 2, 3, 1);
    expect(3, 0, 0, 8, 1);
}

TEST(DemoTileMapSources, LayersBecomeChunksCountedFromTheBottomLeft)
{
    // 10 x 3 tiles in chunks of 4 x 2: three columns and two rows of chunks.
    GridFolder room("partition 4 2\ntile s stone\ntile ~ water\ntile n 9\nlayer 77\n.........n\n..........\ns~........\n");
    Json objects = RoomObjects({{"grid", "Levels/room.txt"}});
    std::string error;
    ASSERT_TRUE(ExpandTileMapSources(objects, room.folder.Path(), error)) << error;
    const Json& fields = (*Find(objects, 22))["fields"];
    // The source key is taken out once it has been expanded into the component's fields.
    EXPECT_FALSE(Find(objects, 22)->contains("tileMap"));
    EXPECT_EQ(fields["width"], 10);
    EXPECT_EQ(fields["height"], 3);
    EXPECT_EQ(fields["partitionSizeX"], 4);
    EXPECT_EQ(fields["partitionSizeY"], 2);
    ASSERT_EQ(fields["layers"].size(), 1u);
    const Json& layer = fields["layers"][0];
    EXPECT_EQ(layer["hash"], 77);
    EXPECT_EQ(layer["numColumns"], 3);
    EXPECT_EQ(layer["numRows"], 2);
    const Json& chunks = layer["spriteChannel"]["chunks"];
    ASSERT_EQ(chunks.size(), 6u);
    // A chunk has 4 x 2 = 8 entries, row by row from its bottom left, and -1 marks a tile without
    // a sprite.
    std::vector<int> first(8, -1);
    first[0] = 1; // "stone", the collection's second sprite, at the bottom left
    first[1] = 2; // "water"
    EXPECT_EQ(chunks[0]["spriteIds"], Json(first));
    // The top right tile (9, 2): chunk (2, 1), its tile (1, 0).
    std::vector<int> last(8, -1);
    // Across, 9 - 2 * 4 = 1; up, 2 - 1 * 2 = 0; so the entry is 0 * 4 + 1 = 1. The chunk itself is
    // 1 * 3 + 2 = 5, and keeps all 8 entries although the map ends inside it. The legend's number
    // 9 is used as it stands, even though the collection has three sprites.
    last[1] = 9;
    EXPECT_EQ(chunks[5]["spriteIds"], Json(last));
    // A chunk with no tiles stores an empty list rather than eight times -1.
    for (int empty : {1, 2, 3, 4})
        EXPECT_TRUE(chunks[empty]["spriteIds"].empty()) << empty;
    // The colour channel is divided into the same 3 x 2 chunks as the layers.
    EXPECT_EQ(fields["colorChannel"]["chunks"].size(), 6u);
    EXPECT_EQ(fields["colorChannel"]["numColumns"], 3);
}

TEST(DemoTileMapSources, SolidTilesBecomeTerrainBesideTheTileMap)
{
    GridFolder room("tile s stone solid\nlayer 1\ns...\nssss\n");
    Json objects = RoomObjects({{"grid", "Levels/room.txt"}, {"colliders", {{"localID", 50}, {"name", "Ground"}}}});
    std::string error;
    ASSERT_TRUE(ExpandTileMapSources(objects, room.folder.Path(), error)) << error;
    // Two boxes, the column above the floor first, right after the tile map in the file and
    // among the room's children.
    ASSERT_EQ(objects.size(), 11u);
    // A box takes three ids in a row, for its game object, transform and collider. Starting at 50,
    // the upper box gets 50 to 52 and the floor 53 to 55, so the five objects of the room become
    // 11.
    EXPECT_EQ(objects[3]["localID"], 50);
    EXPECT_EQ((*Find(objects, 11))["fields"]["m_Children"],
              Json({SameFileRef(21), SameFileRef(51), SameFileRef(54), SameFileRef(31)}));
    const Json& wall = *Find(objects, 50);
    EXPECT_EQ(wall["fields"]["m_Name"], "Ground");
    EXPECT_EQ(wall["fields"]["m_Layer"], 10);
    EXPECT_EQ(wall["fields"]["m_Component"][1]["first"], 65);
    // Positions are the boxes' centres from the tile map's own place (2, 1) in the room.
    const Json& wallPlace = (*Find(objects, 51))["fields"];
    EXPECT_EQ(wallPlace["m_Father"], SameFileRef(11));
    // Tiles are centred on whole units, so a box's centre lies (width - 1) / 2 to the right of its
    // first tile's centre. The upper box has x 2 + 0 + 0 = 2 and y 1 + 1 + 0 = 2; the floor, 4
    // wide, has x 2 + 0 + 1.5 = 3.5 and y 1 + 0 + 0 = 1.
    EXPECT_DOUBLE_EQ(wallPlace["m_LocalPosition"]["x"].get<double>(), 2.0);
    EXPECT_DOUBLE_EQ(wallPlace["m_LocalPosition"]["y"].get<double>(), 2.0);
    const Json& floorPlace = (*Find(objects, 54))["fields"]["m_LocalPosition"];
    EXPECT_DOUBLE_EQ(floorPlace["x"].get<double>(), 3.5);
    EXPECT_DOUBLE_EQ(floorPlace["y"].get<double>(), 1.0);
    EXPECT_EQ((*Find(objects, 55))["fields"]["m_Size"], Json({{"x", 4}, {"y", 1}, {"z", 1}}));
}

TEST(DemoTileMapSources, RefusesWhatItCannotResolve)
{
    // In the case with collider id 30 the start itself is free, but one box needs 30 to 32 and the
    // chest's transform already has 31. A sprite that cannot be resolved is reported at the legend
    // line that names it, whereas collider faults name the grid file without a line.
    const struct
    {
        const char* grid;
        Json source;
        // When false, the map refers to a collection in another file, so a sprite name cannot be
        // turned into a position.
        bool collectionInFile;
        const char* error;
    } cases[] = {
        {"tile r rock\nlayer 1\nr\n", {{"grid", "Levels/room.txt"}}, true,
         "Levels/room.txt:1: the tile map's sprite collection has no sprite \"rock\""},
        {"tile g grass\nlayer 1\ng\n", {{"grid", "Levels/room.txt"}}, false,
         "Levels/room.txt:1: the sprite \"grass\" is named, but the tile map's sprite collection is not in this file"},
        {"tile g grass\nlayer 1\ng\n", {{"grid", "../room.txt"}}, true, "\"grid\" must name a file in the source's folder"},
        {"tile g grass\nlayer 1\ng\n", {{"grid", "Levels/none.txt"}}, true, "cannot read the grid file 'Levels/none.txt'"},
        {"tile g grass solid\nlayer 1\ng\n", {{"grid", "Levels/room.txt"}, {"colliders", {{"localID", 30}}}}, true,
         "Levels/room.txt: the collider local id 31 is already in use"},
        {"tile g grass solid\nlayer 1\ng\n", {{"grid", "Levels/room.txt"}, {"colliders", {{"name", "Ground"}}}}, true,
         "Levels/room.txt: a tile map's \"colliders\" need a \"localID\""},
    };
    for (const auto& entry : cases)
    {
        GridFolder room(entry.grid);
        Json objects = RoomObjects(entry.source);
        // Element 2 is the tile map's component in RoomObjects.
        if (!entry.collectionInFile)
            objects[2]["fields"]["spriteCollection"] = Json{{"m_FileID", 1}, {"m_PathID", 40}};
        std::string error;
        EXPECT_FALSE(ExpandTileMapSources(objects, room.folder.Path(), error)) << entry.error;
        EXPECT_EQ(error.rfind(entry.error, 0), 0u) << "gave: " << error;
    }
}

TEST(DemoTileMapSources, TheBuilderStopsOnAGridFaultNamingItsLine)
{
    GridFolder room("tile g grass\nlayer 1\ngg\ng\n");
    // The builder is given Assets as its source folder and looks for the grid from there, so the
    // grid is copied in. The directory has to come first, because copy_file does not create it.
    std::filesystem::create_directories(room.folder / "Assets/Levels");
    std::filesystem::copy_file(room.folder / "Levels/room.txt", room.folder / "Assets/Levels/room.txt");
    std::ofstream(room.folder / "Assets/level.json")
        << Json{{"file", "level"}, {"objects", RoomObjects({{"grid", "Levels/room.txt"}})}}.dump();
    const CommandResult build = RunCommand(DemoDataBuilderTool() + " '" + (room.folder / "Assets") +
                                           "' '" + (room.folder / "Data") + "' 2>&1");
    EXPECT_NE(build.status, 0);
    // The builder puts the source file's name in front of the message that ReadTileGrid gave.
    EXPECT_NE(build.output.find("level.json: Levels/room.txt:4: the row is 1 tiles wide, the map 2"), std::string::npos)
        << build.output;
}

// The marsh's rooms keep the scene's own Floor, Block and Wall boxes (the boss fight is tuned to
// them); their grids must mark solid exactly those boxes, or the art shows ground where the hero
// falls through, or none where he stands.
TEST(DemoTileMapSources, TheMarshGridsMarkSolidExactlyTheRoomsBoxes)
{
    const std::filesystem::path game = ProjectSourceDirectory() / "Assets/Demos/Game";
    std::ifstream sceneFile(game / "level8.json");
    // A missing or malformed scene parses to a discarded value, which fails the next check instead
    // of throwing.
    const Json scene = Json::parse(sceneFile, nullptr, false);
    ASSERT_TRUE(scene.is_object());
    const Json& objects = scene["objects"];
    auto find = [&](int64_t id) -> const Json* {
        for (const Json& object : objects)
            if (object.value("localID", Json()) == id)
                return &object;
        return nullptr;
    };
    const struct
    {
        // Local id of the room's transform. The boxes are its children and are placed relative to
        // it, so they compare directly with tile coordinates counted from the grid's bottom left.
        int64_t roomTransform;
        const char* grid;
    } rooms[] = {{480101, "Levels/Forest1_2-R1.txt"}, {480201, "Levels/Forest1_2-R2.txt"}, {480301, "Levels/Forest1_2-R3.txt"}};
    for (const auto& room : rooms)
    {
        SCOPED_TRACE(room.grid);
        std::ifstream gridFile(game / room.grid);
        // The extra parentheses around the first iterator keep this line from being read as a
        // function declaration.
        const std::string text((std::istreambuf_iterator<char>(gridFile)), std::istreambuf_iterator<char>());
        TileGrid grid;
        std::string error;
        ASSERT_TRUE(ReadTileGrid(text, room.grid, grid, error)) << error;
        std::vector<std::vector<int32_t>> painted;
        for (const TileGridBox& box : SolidTileBoxes(grid))
            painted.push_back({box.x, box.y, box.width, box.height});

        // Tiles are centred on whole units: a box's lower-left tile is its corner plus a half.
        std::vector<std::vector<int32_t>> boxes;
        const Json* roomTransform = find(room.roomTransform);
        ASSERT_NE(roomTransform, nullptr);
        for (const Json& child : (*roomTransform)["fields"]["m_Children"])
        {
            const Json* transform = find(child["m_PathID"].get<int64_t>());
            ASSERT_NE(transform, nullptr);
            const Json& fields = (*transform)["fields"];
            const int64_t gameObject = fields["m_GameObject"]["m_PathID"].get<int64_t>();
            const Json* object = find(gameObject);
            // A game object without an m_Layer reads as layer 0 and is skipped. Layer 10 is also
            // what ExpandTileMapSources gives the colliders it makes.
            if (object == nullptr || (*object)["fields"].value("m_Layer", 0) != 10)
                continue;
            for (const Json& component : (*object)["fields"]["m_Component"])
            {
                const Json* collider = find(component["second"]["m_PathID"].get<int64_t>());
                if (collider == nullptr || collider->value("class", "") != "BoxCollider")
                    continue;
                const Json& size = (*collider)["fields"]["m_Size"];
                const double w = size["x"].get<double>(), h = size["y"].get<double>();
                // A box 4 wide centred at x 1.5 starts at 1.5 - 4 / 2 = -0.5, and its first tile
                // is centred half a unit further on, at 0.
                const double left = fields["m_LocalPosition"]["x"].get<double>() - w / 2 + 0.5;
                const double bottom = fields["m_LocalPosition"]["y"].get<double>() - h / 2 + 0.5;
                // Rounding removes floating point residue, so that the values compare exactly with
                // the grid's integers.
                boxes.push_back({static_cast<int32_t>(std::lround(left)), static_cast<int32_t>(std::lround(bottom)),
                                 static_cast<int32_t>(std::lround(w)), static_cast<int32_t>(std::lround(h))});
            }
        }
        // The scene's boxes come in child order and the painted ones from the top down, so both
        // lists are sorted by x, y, width and height before they are compared.
        std::sort(painted.begin(), painted.end());
        std::sort(boxes.begin(), boxes.end());
        // Two empty lists would compare equal, so without this check a room whose boxes were not
        // found could pass.
        EXPECT_FALSE(boxes.empty());
        EXPECT_EQ(painted, boxes);
    }
}
