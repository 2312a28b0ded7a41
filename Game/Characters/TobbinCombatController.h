// The hero's combat pieces that belong to no single state: the devolution blast, the effect shown on
// an enemy a friendly detector hits, and where the thrown sword starts. The hero switches it off
// while dying.
#pragma once

#include "Game/Presentation/Anim.h"

namespace Corvane::Speck
{
class SlamDetector;

class TobbinCombatController : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(TobbinCombatController, RevazErevav::ScriptBehaviour, kGameAssemblyName, "Corvane.Speck",
                 "TobbinCombatController")
public:
    CvAnim* get_enemyHitEffectPrefab() const { return m_enemyHitEffectPrefab; }
    // The blast's area attack around the hero.
    void DevoBlast();

    SlamDetector* m_devoBlastDetector = nullptr;
    CvAnim* m_enemyHitEffectPrefab = nullptr;
    RevazErevav::Transform* m_cerebusStart = nullptr;
};
}
