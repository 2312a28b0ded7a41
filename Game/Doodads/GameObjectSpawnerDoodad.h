// A shooter that makes a copy of its prefab, pooled doodads initialised with the spawner's own
// parameters.
#pragma once

#include "Game/DoodadBase/Doodad.h"
#include "Game/DoodadBase/DoodadParameters.h"
#include "Game/Doodads/ShooterDoodad.h"

namespace Corvane::Speck
{
class GameObjectSpawnerDoodad : public ShooterDoodad
{
    SCRIPT_CLASS(GameObjectSpawnerDoodad, ShooterDoodad, kGameAssemblyName, "Corvane.Speck", "GameObjectSpawnerDoodad")
public:
    void Awake();
    void Spawn() override;

    RevazErevav::GameObject* m_prefab = nullptr;
    // The spawner's own parameters, one per type, built at the first pooled spawn.
    ScriptArrayOf<DoodadParameters*>* m_spawnParameters = nullptr;
    Doodad* m_doodadPrefab = nullptr;
    RevazErevav::Transform* m_cachedTransform = nullptr;
    bool m_doodadSupportsPooling = false;
};
}
