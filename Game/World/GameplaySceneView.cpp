/*
 * Registers the view's single field, the hero's prefab, with the script runtime.
 */
#include "Game/World/GameplaySceneView.h"

#include "Game/Characters/Tobbin.h"

SCRIPT_MEMBERS(Corvane::Speck::GameplaySceneView)
{
    SCRIPT_FIELD(m_tobbinPrefab);
}
