// The hero's fire orbs, a timed power of 15 game seconds ended by his death: five orbiting shots
// circle him that survive hits and room changes, their last 3 seconds fading away.
#pragma once

#include "ScriptEngine/ObjectModel.h"

namespace Corvane::Speck
{
class OrbitingProjectile;

class FireOrbs : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(FireOrbs, RevazErevav::ScriptBehaviour, kGameAssemblyName, "Corvane.Speck", "FireOrbs")
public:
    static constexpr float kFadeSeconds = 3.0f;

    // Five more orbs and the countdown (re)started for all of them. An orb that cannot be made or
    // shot raises, with this use's orbs taken away and the earlier ones and their countdown kept.
    void AttachFireOrbs();
    void RemoveFireOrbs();
    void HandleTobbinDeath(ScriptObject* e);
    void FadeOrbs();

    OrbitingProjectile* m_fireOrbPrefab = nullptr;
    float m_gameTimeToDestruct = 0.0f;
};
}
