// FamiliesStarter: the enemy-families room's start: it binds the hero and brings each listed
// enemy to life, as a placement would, and places a copy of each family prefab at its spot. It
// logs "<enemy id>: <state>" whenever a placed family's machine enters another state.
#pragma once

#include "ScriptEngine/EngineAssembly.h"
#include "ScriptEngine/ObjectModel.h"

namespace Corvane::Speck
{
class Npc;
}

class FamiliesStarter : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(FamiliesStarter, RevazErevav::ScriptBehaviour, kGameAssemblyName, "", "FamiliesStarter")
public:
    void Start();
    void Update();

    ScriptArrayOf<Corvane::Speck::Npc*>* m_npcs = nullptr;
    // Family prefabs, each placed at the spot of the same index.
    ScriptArrayOf<RevazErevav::GameObject*>* m_families = nullptr;
    ScriptArrayOf<RevazErevav::Vector3>* m_familySpots = nullptr;

private:
    ScriptArrayOf<Corvane::Speck::Npc*>* m_placed = nullptr;
    ScriptArrayOf<ScriptString*>* m_loggedStates = nullptr;
};
