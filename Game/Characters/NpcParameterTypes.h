// The parameter components of the enemies: small records a placement carries for one enemy (its
// spawn wait, its start to the left, whether it evolves the hero, the prefab it places). Their
// field names and order are what the level data stores.
//
// Holds SpawnParameter, LeftRightBoolParameter, NpcEvolvesTobbinParameter and NpcPrefabParameter.
#pragma once

#include "Game/Characters/Npc.h"
#include "Game/DoodadBase/DoodadParameters.h"
#include "Platform/ScriptRuntime/ScriptDeclaration.h"
#include "Platform/ScriptRuntime/ScriptObject.h"

namespace Corvane::Speck
{
// An enemy's placement parameter: whether it waits for a level-scripting id before it comes to life.
class SpawnParameter : public DoodadParameters
{
    SCRIPT_CLASS(SpawnParameter, DoodadParameters, kGameAssemblyName, "Corvane.Speck", "SpawnParameter")
public:
    bool waitToActivate = false;
    ScriptString* activateOnEventId = nullptr;
};

class LeftRightBoolParameter : public DoodadParameters
{
    SCRIPT_CLASS(LeftRightBoolParameter, DoodadParameters, kGameAssemblyName, "Corvane.Speck", "LeftRightBoolParameter")
public:
    bool get_left() const { return m_startLeft; }

    bool m_startLeft = false;
};

class NpcEvolvesTobbinParameter : public DoodadParameters
{
    SCRIPT_CLASS(NpcEvolvesTobbinParameter, DoodadParameters, kGameAssemblyName, "Corvane.Speck",
                 "NpcEvolvesTobbinParameter")
public:
    bool get_evolvesTobbin() const { return m_evolvesTobbin; }

    bool m_evolvesTobbin = false;
};

// What an enemy spawner makes and how many.
class NpcPrefabParameter : public DoodadParameters
{
    SCRIPT_CLASS(NpcPrefabParameter, DoodadParameters, kGameAssemblyName, "Corvane.Speck", "NpcPrefabParameter")
public:
    Npc* get_npcPrefab() const { return m_npcPrefab; }
    bool get_infiniteSpawns() const { return m_infiniteSpawns; }
    int32_t get_spawnQuantity() const { return m_elseSpawnQuantity; }

    Npc* m_npcPrefab = nullptr;
    bool m_infiniteSpawns = true;
    int32_t m_elseSpawnQuantity = 99;
};
}
