/*
 * Turns objects that carry a "tileMap" entry into plain tile-map objects, in place.
 * ExpandTileMapSources walks the list: for each source it reads the grid text, has ResolveLegend
 * turn legend entries into sprite ids, has WriteTileMapFields cut the layers into chunks and, if
 * "colliders" is given, has MakeColliders build boxes that it inserts behind the tile map. The
 * sprite ids run parallel to the grid's legend, so an entry's index serves for both. A failing
 * step returns false with the reason in `error`, by which time the list may already be changed.
 */
#include "Tools/DemoDataBuilder/DemoTileMapSource.h"

#include <set>
#include <vector>

#include "Tools/DemoDataBuilder/DemoSourceFiles.h"
#include "Tools/DemoDataBuilder/DemoTileGrid.h"

using SerializedTools::Json;

namespace DemoData
{
namespace
{
// File id 0 marks the reference as one within the same file; SameFileID below reads the same form
// back.
Json SameFileReference(int64_t localID)
{
    return Json{{"m_FileID", 0}, {"m_PathID", localID}};
}

// The local id a same-file reference names, or 0 for none or another file's object.
int64_t SameFileID(const Json& reference)
{
    // A missing "m_FileID" counts as -1, so an incomplete reference is taken for another file's
    // object and not for one of ours.
    if (!reference.is_object() || reference.value("m_FileID", -1) != 0)
        return 0;
    const Json id = reference.value("m_PathID", Json());
    return id.is_number_integer() ? id.get<int64_t>() : 0;
}

// The first object with this id, or null. The pointer goes into the array itself, so it holds only
// until objects are inserted or erased.
Json* FindObject(Json& objects, int64_t localID)
{
    for (Json& object : objects)
        if (object.is_object() && object.value("localID", Json()) == localID)
            return &object;
    return nullptr;
}

// The sprite id of each legend entry, in legend order: its number, or its name's index among the
// sprite definitions of the collection the tile map names.
bool ResolveLegend(Json& objects, const Json& fields, const TileGrid& grid, const std::string& gridName,
                   std::vector<int32_t>& ids, std::string& error)
{
    // Stays null when the collection is in another file or has no definition list. That is an
    // error only once a legend entry uses a name; a legend of plain numbers needs no collection.
    const Json* definitions = nullptr;
    if (Json* collection = FindObject(objects, SameFileID(fields.value("spriteCollection", Json()))))
        if (collection->contains("fields") && (*collection)["fields"].value("spriteDefinitions", Json()).is_array())
            definitions = &(*collection)["fields"]["spriteDefinitions"];
    for (const TileGridLegendEntry& entry : grid.legend)
    {
        if (entry.spriteName.empty())
        {
            ids.push_back(entry.spriteId);
            continue;
        }
        const std::string where = gridName + ":" + std::to_string(entry.line) + ": ";
        if (definitions == nullptr)
        {
            error = where + "the sprite \"" + entry.spriteName +
                    "\" is named, but the tile map's sprite collection is not in this file: give its id";
            return false;
        }
        int32_t found = -1;
        // The search stops at the first match, so of two definitions with the same name the lower
        // index wins.
        for (size_t index = 0; index < definitions->size() && found < 0; ++index)
            if ((*definitions)[index].is_object() && (*definitions)[index].value("name", Json()) == entry.spriteName)
                found = static_cast<int32_t>(index);
        if (found < 0)
        {
            error = where + "the tile map's sprite collection has no sprite \"" + entry.spriteName + "\"";
            return false;
        }
        ids.push_back(found);
    }
    return true;
}

// Rounds up, so a partly filled last chunk still counts: 40 tiles in chunks of 32 give (40 + 31) /
// 32 = 2. Holds for a value of 0 or more and a divisor above 0.
int32_t CeilDivide(int32_t value, int32_t divisor)
{
    return (value + divisor - 1) / divisor;
}

// The layers' chunks as the tile map stores them: chunk (cx, cy) at cx + columns * cy, its tile
// (x, y) at x + divX * y, rows counted from the bottom; a chunk without a tile stays empty.
void WriteTileMapFields(const TileGrid& grid, const std::vector<int32_t>& ids, Json& fields)
{
    const int32_t columns = CeilDivide(grid.width, grid.partitionX);
    const int32_t rows = CeilDivide(grid.height, grid.partitionY);
    fields["width"] = grid.width;
    fields["height"] = grid.height;
    fields["partitionSizeX"] = grid.partitionX;
    fields["partitionSizeY"] = grid.partitionY;
    Json layers = Json::array();
    for (const TileGridLayer& layer : grid.layers)
    {
        // One list per chunk, made anew for each layer. A list left empty here is written out as
        // an empty "spriteIds".
        std::vector<std::vector<int32_t>> chunks(static_cast<size_t>(columns * rows));
        for (int32_t row = 0; row < grid.height; ++row)
            for (int32_t x = 0; x < grid.width; ++x)
            {
                const char symbol = layer.rows[static_cast<size_t>(row)][static_cast<size_t>(x)];
                if (symbol == '.')
                    continue;
                // The grid's first text row is the top one, while tile rows count from the bottom.
                // In a grid 40 wide and 20 high with 32 by 32 chunks, the symbol at x 35 in row 0
                // has y 19: it goes to chunk 35 / 32 + 2 * 0 = 1, at 3 + 32 * 19 = 611.
                const int32_t y = grid.height - 1 - row;
                std::vector<int32_t>& chunk =
                    chunks[static_cast<size_t>(x / grid.partitionX + columns * (y / grid.partitionY))];
                // The first tile gives the chunk its full size, even where it reaches past the
                // grid's edge; -1 marks the places without a tile.
                if (chunk.empty())
                    chunk.assign(static_cast<size_t>(grid.partitionX * grid.partitionY), -1);
                // The distance of the found entry from the legend's start is its index, which is
                // also its index in `ids`. This relies on every symbol but '.' having a legend
                // entry.
                const size_t entry = static_cast<size_t>(grid.Find(symbol) - grid.legend.data());
                chunk[static_cast<size_t>(x % grid.partitionX + grid.partitionX * (y % grid.partitionY))] = ids[entry];
            }
        Json chunkList = Json::array();
        for (const std::vector<int32_t>& chunk : chunks)
            chunkList.push_back(Json{{"spriteIds", chunk}});
        layers.push_back(Json{{"hash", layer.hash},
                              {"spriteChannel", Json{{"chunks", std::move(chunkList)}}},
                              {"width", grid.width},
                              {"height", grid.height},
                              {"numColumns", columns},
                              {"numRows", rows},
                              {"divX", grid.partitionX},
                              {"divY", grid.partitionY}});
    }
    fields["layers"] = std::move(layers);
    // A colour channel given in the source's own fields is kept as it stands.
    if (!fields.contains("colorChannel"))
    {
        Json colorChunks = Json::array();
        for (int32_t chunk = 0; chunk < columns * rows; ++chunk)
            colorChunks.push_back(Json{{"colors", Json::array()}});
        fields["colorChannel"] =
            Json{{"clearColor", Json{{"r", 1}, {"g", 1}, {"b", 1}, {"a", 1}}},
                 {"chunks", std::move(colorChunks)},
                 {"numColumns", columns},
                 {"numRows", rows},
                 {"divX", grid.partitionX},
                 {"divY", grid.partitionY}};
    }
}

// The terrain boxes of the solid tiles, as game objects beside the tile map's own.
bool MakeColliders(Json& objects, const Json& fields, const TileGrid& grid, const Json& spec, Json& made,
                   std::string& error)
{
    // A spec that is no object yields a null id here, which fails the first test below before
    // `spec` is read again.
    const Json firstID = spec.is_object() ? spec.value("localID", Json()) : Json();
    if (!firstID.is_number_integer() || firstID.get<int64_t>() <= 0 || !spec.value("name", Json("")).is_string() ||
        !spec.value("layer", Json(10)).is_number_integer())
    {
        error = "a tile map's \"colliders\" need a \"localID\", and take a \"name\" and a \"layer\"";
        return false;
    }
    const int64_t gameObject = SameFileID(fields.value("m_GameObject", Json()));
    // The tile map's transform is found through the game object both refer to. Without the test
    // for 0, a transform that names no game object would match a tile map that names none either.
    Json* transform = nullptr;
    for (Json& object : objects)
        if (object.is_object() && object.value("class", Json()) == "Transform" && gameObject != 0 &&
            SameFileID(object.value("fields", Json::object()).value("m_GameObject", Json())) == gameObject)
            transform = &object;
    // `transform` and `parent` point into `objects`, so new objects are collected in `made` and
    // the array must not grow before this function returns.
    Json* parent = transform == nullptr ? nullptr : FindObject(objects, SameFileID((*transform)["fields"].value("m_Father", Json())));
    if (parent == nullptr || parent->value("class", Json()) != "Transform")
    {
        error = "a tile map with colliders sits on a game object whose transform has a parent in the same file";
        return false;
    }
    // Holds the ids already in the file; those handed out below are added to it, so a box can
    // clash neither with an existing object nor with another box.
    std::set<int64_t> used;
    for (const Json& object : objects)
        if (object.is_object() && object.value("localID", Json()).is_number_integer())
            used.insert(object["localID"].get<int64_t>());

    // The boxes become siblings of the tile map and not its children, so they don't inherit its
    // position and it has to be added to each of them.
    const Json offset = (*transform)["fields"].value("m_LocalPosition", Json::object());
    const int64_t transformID = (*transform)["localID"].get<int64_t>();
    const int64_t parentID = (*parent)["localID"].get<int64_t>();
    const std::string name = spec.value("name", std::string("Terrain"));
    const int layer = spec.value("layer", 10);
    Json children = Json::array();
    int64_t next = firstID.get<int64_t>();
    for (const TileGridBox& box : SolidTileBoxes(grid))
    {
        // Each box takes three ids in a row: with a first id of 100 the first box uses 100 to 102
        // and the second 103 to 105.
        for (int64_t id = next; id < next + 3; ++id)
            if (!used.insert(id).second)
            {
                error = "the collider local id " + std::to_string(id) + " is already in use";
                return false;
            }
        // Tiles are centred on whole coordinates, hence the width less one. A box at x 3 that is 4
        // tiles wide covers tiles 3 to 6 and is centred on 3 + 1.5 = 4.5, reaching from 2.5 to
        // 6.5.
        const double x = offset.value("x", 0.0) + box.x + (box.width - 1) * 0.5;
        const double y = offset.value("y", 0.0) + box.y + (box.height - 1) * 0.5;
        // The component list points ahead to next + 1 and next + 2, the ids that the transform and
        // the collider pushed below must carry.
        made.push_back(Json{{"localID", next},
                            {"class", "GameObject"},
                            {"fields",
                             {{"m_Name", name},
                              {"m_Layer", layer},
                              {"m_IsActive", true},
                              {"m_Component",
                               {{{"first", 4}, {"second", SameFileReference(next + 1)}},
                                {{"first", 65}, {"second", SameFileReference(next + 2)}}}}}}});
        made.push_back(Json{{"localID", next + 1},
                            {"class", "Transform"},
                            {"fields",
                             {{"m_GameObject", SameFileReference(next)},
                              {"m_Father", SameFileReference(parentID)},
                              {"m_Children", Json::array()},
                              {"m_LocalPosition", {{"x", x}, {"y", y}, {"z", offset.value("z", 0.0)}}}}}});
        made.push_back(Json{{"localID", next + 2},
                            {"class", "BoxCollider"},
                            {"fields",
                             {{"m_GameObject", SameFileReference(next)},
                              {"m_Enabled", true},
                              {"m_IsTrigger", false},
                              {"m_Size", {{"x", box.width}, {"y", box.height}, {"z", 1}}},
                              {"m_Center", {{"x", 0}, {"y", 0}, {"z", 0}}}}}});
        // A child list refers to transforms, so this is the transform's id and not the game
        // object's.
        children.push_back(SameFileReference(next + 1));
        next += 3;
    }
    // The boxes follow the tile map among the parent's children.
    Json& siblings = (*parent)["fields"]["m_Children"];
    // A parent without a child list gets an empty one here.
    if (!siblings.is_array())
        siblings = Json::array();
    // The list is rebuilt with the boxes right behind the tile map: [A, map, B] becomes [A, map,
    // box 1, box 2, B]. `placed` keeps them from going in twice if the map is listed twice.
    Json ordered = Json::array();
    bool placed = false;
    for (const Json& child : siblings)
    {
        ordered.push_back(child);
        if (!placed && SameFileID(child) == transformID)
        {
            ordered.insert(ordered.end(), children.begin(), children.end());
            placed = true;
        }
    }
    // If the parent doesn't list the tile map, the boxes go to the end.
    if (!placed)
        ordered.insert(ordered.end(), children.begin(), children.end());
    siblings = std::move(ordered);
    return true;
}
}

bool ExpandTileMapSources(Json& objects, const std::string& sourceFolder, std::string& error)
{
    for (size_t index = 0; index < objects.size(); ++index)
    {
        if (!objects[index].is_object() || !objects[index].contains("tileMap"))
            continue;
        // Has to be a copy, because the next line erases the entry it is read from.
        const Json source = objects[index]["tileMap"];
        objects[index].erase("tileMap");
        if (!source.is_object() || !source.value("grid", Json()).is_string())
        {
            error = "a tile map source names its \"grid\" file";
            return false;
        }
        const std::string gridName = source["grid"].get<std::string>();
        std::string text;
        TileGrid grid;
        if (!ReadSourceFile(sourceFolder, gridName, "grid", text, error) || !ReadTileGrid(text, gridName, grid, error))
            return false;
        // The fields are worked on as a copy and moved back once complete, so a legend that can't
        // be resolved leaves the object's own fields as they were.
        Json fields = objects[index].value("fields", Json::object());
        if (!fields.is_object())
        {
            error = "a tile map source's \"fields\" must be an object";
            return false;
        }
        std::vector<int32_t> ids;
        if (!ResolveLegend(objects, fields, grid, gridName, ids, error))
            return false;
        WriteTileMapFields(grid, ids, fields);
        objects[index]["fields"] = std::move(fields);
        if (!source.contains("colliders"))
            continue;
        Json colliders = Json::array();
        if (!MakeColliders(objects, objects[index]["fields"], grid, source["colliders"], colliders, error))
        {
            error = gridName + ": " + error;
            return false;
        }
        // Inserting may move the array's elements, so it waits until MakeColliders is done with
        // its pointers. The index then skips the new objects, and the loop goes on with the one
        // that followed the tile map.
        objects.insert(objects.begin() + static_cast<std::ptrdiff_t>(index) + 1, colliders.begin(), colliders.end());
        index += colliders.size();
    }
    return true;
}
}
