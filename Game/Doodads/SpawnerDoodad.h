// SpawnerDoodad: makes characters of one kind at its spot, one at a time: the next comes a fixed
// time of game time after the previous one is gone, up to a count or without end. Every parameter
// of its placement is handed to the character; only the first character after the spawner was
// enabled drops loot.
#pragma once

#include "Game/DoodadBase/Doodad.h"
#include "Game/DoodadBase/DoodadParameters.h"

namespace Corvane::Speck
{
class Npc;
}

namespace Corvane::Speck::Gameplay::Doodads
{
class SpawnerDoodad : public Corvane::Speck::Doodad
{
    SCRIPT_CLASS(SpawnerDoodad, Corvane::Speck::Doodad, kGameAssemblyName, "Corvane.Speck.Gameplay.Doodads",
                 "SpawnerDoodad")
public:
    void OnEnable() { m_firstSpawn = true; }
    // The kind and count from the last NpcPrefabParameter that names a prefab; without one the
    // spawner warns and removes itself.
    void OnInit(ScriptArrayOf<Corvane::Speck::DoodadParameters*>* parameter) override;
    ScriptArrayOf<System::Type*>* get_doodadParameterTypes() override;
    void DoUpdate() override;
    void Spawn();

    bool get_shouldSpawn() const { return infiniteSpawns || quantitySpawned < totalQuantityToSpawn; }
    Corvane::Speck::Npc* get_spawnedNpc() const { return spawnedNpc; }
    int32_t get_quantitySpawned() const { return quantitySpawned; }

    float m_respawnTime = 3.0f;
    bool m_init = false;
    bool m_firstSpawn = true;
    Corvane::Speck::Npc* npcPrefab = nullptr;
    Corvane::Speck::Npc* spawnedNpc = nullptr;
    int32_t quantitySpawned = 0;
    int32_t totalQuantityToSpawn = 0;
    bool infiniteSpawns = false;
    float elapsedTime = 0.0f;
    ScriptArrayOf<Corvane::Speck::DoodadParameters*>* rawDoodadParameters = nullptr;
};
}
