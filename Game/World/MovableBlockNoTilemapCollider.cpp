/*
 * Replaces the block's tile map setup with one that leaves the map's colliders switched off.
 */
#include "Game/World/MovableBlockNoTilemapCollider.h"

#include "ScriptEngine/PhysicsTypes.h"

namespace Corvane::Speck
{
namespace SE = RevazErevav;

void MovableBlockNoTilemapCollider::InitTileMap()
{
    // Built first, so that the map's colliders exist when they are looked up.
    BuildTileMap();
    for (SE::Collider* collider : *TileMapColliders())
        collider->set_enabled(false);
}
}

SCRIPT_MEMBERS(Corvane::Speck::MovableBlockNoTilemapCollider)
{
    SCRIPT_METHOD(InitTileMap);
}
