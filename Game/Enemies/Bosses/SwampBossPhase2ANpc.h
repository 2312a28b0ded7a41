// The swamp boss's phase 2A: waits for the id events that report the ends of 2A and 2B and then
// tells its machine; every life begins invulnerable.
#pragma once

#include "Game/Characters/Npc.h"
#include "Game/Enemies/Bosses/SwampBossRoutine.h"
#include "Game/Events/EventTypes.h"

namespace Corvane::Speck
{
class SwampBossPhase2ANpc : public Npc
{
    SCRIPT_CLASS(SwampBossPhase2ANpc, Npc, kGameAssemblyName, "Corvane.Speck", "SwampBossPhase2ANpc")
public:
    using Npc::TakeDamage;
    // Every life begins invulnerable.
    void OnInit(ScriptArrayOf<DoodadParameters*>* doodadParams) override;
    void TakeDamage(RevazErevav::Vector2 sourceWorldPosition, float damage) override;
    SwampBossRoutine InvulnerableTimer();
    void OnEnable();
    void OnDisable();
    // Once both ends have been reported, every id event tells the machine "swampBossPhase2IsDead".
    void HandleIdEvent(IdEvent* e);

    bool get_isInvulnerable() const { return m_isInvulnerable; }
    void set_isInvulnerable(bool value);

    bool m_isInvulnerable = false;
    float invulnerableTime = 2.0f;
    bool isSwampBossPhase2ADead = false;
    bool isSwampBossPhase2BDead = false;

private:
    bool m_listensForIdEvents = false;
};
}
