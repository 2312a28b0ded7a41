/*
 * Assigns a layer to a whole transform tree and tells whether a layer belongs to the enemies. Both
 * methods take a layer index, not a bit mask.
 */
#include "Game/Physics/TobbinLayers.h"

#include <string>

#include "Game/Framework/FrameworkObjects.h"
#include "Game/Framework/FrameworkText.h"
#include "ScriptEngine/Debug.h"
#include "ScriptEngine/EngineAssembly.h"
#include "ScriptEngine/ObjectModel.h"
#include "ScriptEngine/Transform.h"

namespace Corvane::Speck
{
// Depth first: the object itself, then each child's subtree by recursion. A null or destroyed
// transform ends only its own branch.
void TobbinLayers::SetAllChildrenToLayer(RevazErevav::Transform* parent, int32_t layerIndex)
{
    if (parent == nullptr || !Framework::IsAlive(parent))
        return;
    parent->get_gameObject()->set_layer(layerIndex);
    for (int32_t i = 0; i < parent->get_childCount(); ++i)
        SetAllChildrenToLayer(parent->GetChild(i), layerIndex);
}

bool TobbinLayers::IsEnemy(int32_t layerIndex)
{
    // A mask passed by mistake usually lands here: layer 17 as a mask is 131072, far above 31.
    if (layerIndex < 0 || layerIndex > 31)
    {
        RevazErevav::Debug::LogError(
            Framework::Text("TobbinLayers::IsEnemy: " + std::to_string(layerIndex) + " is not a layer"));
        return false;
    }
    return layerIndex == _enemyHitBoxes || layerIndex == _enemyAttackColliders || layerIndex == _enemyCharacterControllers;
}
}

SCRIPT_MEMBERS(Corvane::Speck::TobbinLayers)
{
    SCRIPT_METHOD(SetAllChildrenToLayer);
    SCRIPT_METHOD(IsEnemy);
}
