// BossesStarter: the boss arenas' test level's start. It copies each arena prefab under itself
// and brings the enemies in the copy to life, and takes each pooled placed object from the pool
// at its prefab's position and initialises it, as a placement would.
#pragma once

#include "ScriptEngine/EngineAssembly.h"
#include "ScriptEngine/ObjectModel.h"

namespace Corvane::Speck
{
class Doodad;
}

class BossesStarter : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(BossesStarter, RevazErevav::ScriptBehaviour, kGameAssemblyName, "", "BossesStarter")
public:
    void Start();

    ScriptArrayOf<RevazErevav::GameObject*>* m_arenas = nullptr;
    ScriptArrayOf<Corvane::Speck::Doodad*>* m_pooled = nullptr;
};
