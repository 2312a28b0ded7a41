// HeroShot: the enemy test room's trigger: at the frames it is given (counted from its start) it
// asks the hero's projectile spawner to shoot, as the hero's attack animation would.
#pragma once

#include "ScriptEngine/EngineAssembly.h"

namespace Corvane::Speck
{
class ProjectileSpawner;
}

class HeroShot : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(HeroShot, RevazErevav::ScriptBehaviour, kGameAssemblyName, "", "HeroShot")
public:
    HeroShot() = default;
    void Update();

    Corvane::Speck::ProjectileSpawner* m_spawner = nullptr;
    int32_t m_firstShotFrame = 15;
    int32_t m_secondShotFrame = 60;

private:
    int32_t m_frames = 0;
};
