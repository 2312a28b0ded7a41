// FamiliesStarter: the enemy-families room's start: it binds the hero and brings each listed
// enemy to life, as a placement would.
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

    ScriptArrayOf<Corvane::Speck::Npc*>* m_npcs = nullptr;
};
