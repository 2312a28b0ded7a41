// The JSON form of navigation mesh descriptions: the fields of NavMeshBuilder.h by name,
// points as arrays of three numbers; fields left out keep their defaults.
#include <nlohmann/json.hpp>

#include "Tools/NavMeshBuilder/NavMeshBuilder.h"

namespace
{
using Json = nlohmann::json;

// Leaves point as it is when the field is absent, so the default set in the struct survives. A
// value of the wrong shape throws, and the catch in ParseNavMeshDescription turns that into the
// error message.
void ReadPoint(const Json& object, const char* name, std::array<float, 3>& point)
{
    if (!object.contains(name))
        return;
    const Json& value = object.at(name);
    // A field that is present but null counts as given, so it fails here instead of falling back
    // to the default.
    if (!value.is_array() || value.size() != 3)
        throw std::runtime_error(std::string(name) + " needs three numbers");
    for (size_t i = 0; i < 3; ++i)
        point[i] = value.at(i).get<float>();
}

// T comes from the field passed in, so the struct's own type picks the conversion. A value of
// another kind, such as a string for a float, makes get throw, while a fraction read into an int
// is cut: 2.7 becomes 2.
template <typename T>
void ReadValue(const Json& object, const char* name, T& value)
{
    if (object.contains(name))
        value = object.at(name).get<T>();
}

NavMeshGridDescription ReadGrid(const Json& object)
{
    NavMeshGridDescription grid;
    ReadPoint(object, "origin", grid.origin);
    ReadValue(object, "cellSize", grid.cellSize);
    ReadValue(object, "columns", grid.columns);
    ReadValue(object, "rows", grid.rows);
    ReadValue(object, "area", grid.area);
    // Rows and columns are not worked out from cells: three strings without a "rows" field still
    // leave rows at 0.
    ReadValue(object, "cells", grid.cells);
    return grid;
}

NavMeshPolygonDescription ReadPolygon(const Json& object)
{
    NavMeshPolygonDescription polygon;
    ReadValue(object, "area", polygon.area);
    // Unlike the optional fields, "verts" must be there, since at throws on a missing key. The
    // number of vertices is not checked here, so an empty array gives a polygon without any.
    for (const Json& vertex : object.at("verts"))
    {
        if (!vertex.is_array() || vertex.size() != 3)
            throw std::runtime_error("a polygon vertex needs three numbers");
        polygon.verts.push_back({vertex.at(0).get<float>(), vertex.at(1).get<float>(), vertex.at(2).get<float>()});
    }
    return polygon;
}

NavMeshOffMeshDescription ReadOffMesh(const Json& object)
{
    NavMeshOffMeshDescription con;
    ReadPoint(object, "start", con.start);
    ReadPoint(object, "end", con.end);
    ReadValue(object, "radius", con.radius);
    ReadValue(object, "bidirectional", con.bidirectional);
    ReadValue(object, "area", con.area);
    ReadValue(object, "userId", con.userId);
    ReadValue(object, "costOverride", con.costOverride);
    return con;
}

NavMeshTileDescription ReadTile(const Json& object)
{
    NavMeshTileDescription tile;
    ReadValue(object, "x", tile.x);
    ReadValue(object, "y", tile.y);
    ReadValue(object, "layer", tile.layer);
    ReadValue(object, "walkableHeight", tile.walkableHeight);
    ReadValue(object, "walkableRadius", tile.walkableRadius);
    ReadValue(object, "walkableClimb", tile.walkableClimb);
    ReadValue(object, "boundsTree", tile.boundsTree);
    ReadValue(object, "heightMesh", tile.heightMesh);
    ReadValue(object, "borderTolerance", tile.borderTolerance);
    ReadValue(object, "extraLinks", tile.extraLinks);
    // Elements keep their order in the JSON. A null list loops zero times and so reads as empty.
    if (object.contains("grids"))
        for (const Json& grid : object.at("grids"))
            tile.grids.push_back(ReadGrid(grid));
    if (object.contains("polygons"))
        for (const Json& polygon : object.at("polygons"))
            tile.polygons.push_back(ReadPolygon(polygon));
    if (object.contains("offMeshConnections"))
        for (const Json& con : object.at("offMeshConnections"))
            tile.offMeshConnections.push_back(ReadOffMesh(con));
    return tile;
}
}

bool ParseNavMeshDescription(const std::string& json, NavMeshDescription& description, std::string& error)
{
    try
    {
        const Json root = Json::parse(json);
        // Filled apart from the caller's description, which is replaced only once everything has
        // been read; a failure in the last tile leaves it untouched.
        NavMeshDescription parsed;
        ReadPoint(root, "origin", parsed.origin);
        ReadValue(root, "tileWidth", parsed.tileWidth);
        ReadValue(root, "tileHeight", parsed.tileHeight);
        ReadValue(root, "maxTiles", parsed.maxTiles);
        ReadValue(root, "maxPolys", parsed.maxPolys);
        // A tile's place in this array becomes its index in tiles, the number BuildNavMeshTile
        // takes.
        if (root.contains("tiles"))
            for (const Json& tile : root.at("tiles"))
                parsed.tiles.push_back(ReadTile(tile));
        description = std::move(parsed);
        return true;
    }
    catch (const std::exception& exception)
    {
        // Malformed text, wrong types, missing keys and the readers' own throws all end up here.
        error = exception.what();
        return false;
    }
}
