// The measures of a tile map in world units: its centre and its bounds.
#pragma once

#include "Kits/Sk2d/TileMap.h"
#include "ScriptEngine/Values/Bounds.h"

namespace Corvane::Speck
{
class TileMapHelper : public ScriptObject
{
    SCRIPT_CLASS(TileMapHelper, ScriptObject, kGameAssemblyName, "Corvane.Speck", "TileMapHelper")
public:
    // The middle of the map's tiles in world units.
    static RevazErevav::Vector2 GetCenter(sk2dTileMap* t);
    // The map's tiles in world space, unbounded in depth (the largest float), so containment
    // tests x and y only.
    static RevazErevav::Bounds GetBounds(sk2dTileMap* t);
    // A new object "<name>Tilemap" (or "Tilemap" + its hash code) holding a 4 x 4 tile map.
    static sk2dTileMap* CreateNewTileMap(ScriptString* name);
};
}
