/*
 * Registers the class callbacks of the terrain asset, the tree and the terrain collider, in that
 * order.
 */
#include "Runtime/terrain/TerrainModule.h"

#include "Runtime/terrain/TerrainCollider.h"
#include "Runtime/terrain/TerrainData.h"
#include "Runtime/terrain/Tree.h"

void RegisterTerrainClasses()
{
    TerrainData::RegisterClassCallbacks();
    Tree::RegisterClassCallbacks();
    TerrainCollider::RegisterClassCallbacks();
}
