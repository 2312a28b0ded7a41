// The swamp boss's third phase: it only keeps the rule of every phase, hits ignored for
// `invulnerableTime` seconds of game time after each hit it accepts; every life begins
// invulnerable.
#pragma once

#include "Game/Characters/Npc.h"
#include "Game/Enemies/Bosses/SwampBossRoutine.h"

namespace Corvane::Speck
{
class SwampBossPhase3Npc : public Npc
{
    SCRIPT_CLASS(SwampBossPhase3Npc, Npc, kGameAssemblyName, "Corvane.Speck", "SwampBossPhase3Npc")
public:
    using Npc::TakeDamage;
    // Every life begins invulnerable.
    void OnInit(ScriptArrayOf<DoodadParameters*>* doodadParams) override;
    void TakeDamage(RevazErevav::Vector2 sourceWorldPosition, float damage) override;
    SwampBossRoutine InvulnerableTimer();

    bool get_isInvulnerable() const { return m_isInvulnerable; }
    void set_isInvulnerable(bool value);

    bool m_isInvulnerable = false;
    float invulnerableTime = 2.0f;
};
}
