// The game's physics layer numbers and two default masks; what code that tests or sets layers uses
// (the numbers themselves live in the scene data and the physics settings). The object tags are
// TobbinTags (its own header).
#pragma once

#include "ScriptEngine/Transform.h"

namespace Corvane::Speck
{
class TobbinLayers : public ScriptObject
{
    SCRIPT_CLASS(TobbinLayers, ScriptObject, kGameAssemblyName, "Corvane.Speck", "TobbinLayers")
public:
    static constexpr int32_t _water = 4;
    static constexpr int32_t _ignoreTobbin = 8;
    static constexpr int32_t _friendlyHitBoxes = 9;
    static constexpr int32_t _terrain = 10;
    static constexpr int32_t _doodadsTrigger = 12;
    static constexpr int32_t _doodadsCollide = 16;
    static constexpr int32_t _enemyHitBoxes = 17;
    static constexpr int32_t _loot = 18;
    static constexpr int32_t _friendlyCharacterControllers = 20;
    static constexpr int32_t _enemyAttackColliders = 21;
    static constexpr int32_t _friendlyAttackColliders = 22;
    static constexpr int32_t _enemyCharacterControllers = 23;
    static constexpr int32_t _lootIgnoreTobbin = 25;
    static constexpr int32_t _lava = 27;
    static constexpr int32_t _ignoreProjectiles = 28;
    // Layers 10, 16 and 28; with 8 for characters that are not the hero.
    static constexpr int32_t _defaultLayerMask = 268502016;
    static constexpr int32_t _defaultNpcLayerMask = 268502272;

    // The parent and everything under it, inactive children too; nothing without a parent.
    static void SetAllChildrenToLayer(RevazErevav::Transform* parent, int32_t layerIndex);
    // True for the enemies' layers 17, 21 and 23; outside 0..31 a logged error and false.
    static bool IsEnemy(int32_t layerIndex);
};
}
