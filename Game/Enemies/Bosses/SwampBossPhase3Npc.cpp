/*
 * Applies the shared invulnerability window to the third phase: initialisation opens one, and each
 * accepted hit opens another before the base class takes the damage.
 */
#include "Game/Enemies/Bosses/SwampBossPhase3Npc.h"

#include "Game/Characters/Npc.h"
#include "Game/Enemies/Bosses/SwampBossSupport.h"
#include "ScriptEngine/Attributes.h"

namespace Corvane::Speck
{
namespace SE = RevazErevav;

void SwampBossPhase3Npc::OnInit(ScriptArrayOf<DoodadParameters*>* doodadParams)
{
    Npc::OnInit(doodadParams);
    SetInvulnerable(this, true);
}

void SwampBossPhase3Npc::TakeDamage(SE::Vector2 sourceWorldPosition, float damage)
{
    if (AcceptHit(this))
        Npc::TakeDamage(sourceWorldPosition, damage);
}

// Started by the name "InvulnerableTimer", so the method name, its registration below and
// kInvulnerableTimer must stay the same; otherwise the flag would not be cleared.
SwampBossRoutine SwampBossPhase3Npc::InvulnerableTimer()
{
    return InvulnerableTimerOf(this);
}

void SwampBossPhase3Npc::set_isInvulnerable(bool value)
{
    SetInvulnerable(this, value);
}
}

SCRIPT_MEMBERS(Corvane::Speck::SwampBossPhase3Npc)
{
    SCRIPT_FIELD(m_isInvulnerable).Private().Attribute<RevazErevav::SerializeField>();
    SCRIPT_FIELD(invulnerableTime);
    SCRIPT_METHOD(InvulnerableTimer);
    SCRIPT_METHOD(get_isInvulnerable);
    SCRIPT_METHOD(set_isInvulnerable);
}
