/*
 * Works out a tile map's world-space centre and box from its transform and its size in tiles, and
 * builds new maps; GetBounds relies on GetCenter both for the centre and for the null check on the
 * map.
 */
#include "Game/World/TileMapHelper.h"

#include <limits>
#include <string>

#include "Game/Framework/FrameworkErrors.h"
#include "Game/Framework/FrameworkText.h"
#include "Kits/Sk2d/TileMap.h"
#include "ScriptEngine/Values/Bounds.h"

namespace Corvane::Speck
{
namespace
{
using RevazErevav::Vector3;
}

RevazErevav::Vector2 TileMapHelper::GetCenter(sk2dTileMap* t)
{
    const Vector3 at = Framework::Required(t)->get_transform()->get_position();
    // The transform marks the middle of the corner tile, so the map's edge lies half a unit before
    // it: a 4 x 4 map at (0, 0) spans -0.5 to 3.5 and its centre is (1.5, 1.5).
    return RevazErevav::Vector2(at.x - 0.5f + static_cast<float>(t->width) * 0.5f,
                                at.y - 0.5f + static_cast<float>(t->height) * 0.5f);
}

RevazErevav::Bounds TileMapHelper::GetBounds(sk2dTileMap* t)
{
    const RevazErevav::Vector2 center = GetCenter(t);
    return RevazErevav::Bounds(Vector3(center.x, center.y, 0.0f),
                               Vector3(static_cast<float>(t->width), static_cast<float>(t->height),
                                       std::numeric_limits<float>::max()));
}

sk2dTileMap* TileMapHelper::CreateNewTileMap(ScriptString* name)
{
    auto* object = ScriptNew<RevazErevav::GameObject>(Framework::Text("Tilemap"));
    const std::string given = Framework::Utf8(name);
    object->set_name(Framework::Text(given.empty() ? "Tilemap" + std::to_string(object->GetHashCode())
                                                   : given + "Tilemap"));
    auto* map = object->AddComponent<sk2dTileMap>();
    map->width = 4;
    map->height = 4;
    return map;
}
}

SCRIPT_MEMBERS(Corvane::Speck::TileMapHelper)
{
    SCRIPT_METHOD(GetCenter);
    SCRIPT_METHOD(GetBounds);
    SCRIPT_METHOD(CreateNewTileMap);
}
