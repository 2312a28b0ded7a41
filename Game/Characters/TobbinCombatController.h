// The hero's combat pieces that belong to no single state: the devolution blast, the effect shown on
// an enemy a friendly detector hits, and the thrown sword. The hero switches it off
// while dying.
#pragma once

#include "Game/Presentation/CvAnim.h"

namespace Corvane::Speck
{
class Projectile;
class SlamDetector;

class TobbinCombatController : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(TobbinCombatController, RevazErevav::ScriptBehaviour, kGameAssemblyName, "Corvane.Speck",
                 "TobbinCombatController")
public:
    CvAnim* get_enemyHitEffectPrefab() const { return m_enemyHitEffectPrefab; }
    // The blast's area attack around the hero.
    void DevoBlast();
    // The thrown sword, at full health with the "Cerberus" item and the "weapon" ability: a copy of
    // the projectile flies from its start in the hero's facing at 10 a second and goes after 10 s.
    void CerebusSwordAttack();

    SlamDetector* m_devoBlastDetector = nullptr;
    CvAnim* m_enemyHitEffectPrefab = nullptr;
    Projectile* m_cerebusProjectile = nullptr;
    RevazErevav::Transform* m_cerebusStart = nullptr;
};
}
