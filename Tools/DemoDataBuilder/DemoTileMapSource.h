// Rooms' tile maps from readable grids: a tile-map script source (DemoSpriteSources.h) with
// "tileMap" takes its size, partitions and layers from a grid file beside the source
// (DemoTileGrid.h), and its room's terrain colliders from the grid's solid tiles:
//
//   {"localID": 361052, "script": {... "class": "sk2dTileMap"},
//    "tileMap": {"grid": "Levels/Forest1_1-R1.txt",
//                "colliders": {"localID": 361060, "name": "Floor", "layer": 10}},   optional
//    "fields": {"m_GameObject": ..., "data": ..., "spriteCollection": ...}}
//
// The fields get "width", "height", "partitionSizeX", "partitionSizeY", "layers" (chunks of sprite
// ids, a chunk without tiles left empty) and an empty "colorChannel" of the same chunks. A legend
// name is looked up among the sprite definitions of the collection the fields name, which must
// then be in the same file. Each collider box becomes a game object (its local id, its transform
// + 1, its BoxCollider + 2, the next box 3 further on) beside the tile map's game object, under
// the same parent, listed among the parent's children after the tile map; its name is "Terrain" and
// its layer 10 (terrain) unless the source says otherwise.
#pragma once

#include <string>

#include "Tools/SerializedWriter/SerializedTypeNode.h"

namespace DemoData
{
bool ExpandTileMapSources(SerializedTools::Json& objects, const std::string& sourceFolder, std::string& error);
}
