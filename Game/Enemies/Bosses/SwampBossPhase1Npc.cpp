/*
 * Filters hits through the shared invulnerability window before the base class sees them, while a
 * separate eye-health count starts the death when it is set to 0. Contact with the hero only
 * raises a flag, which nothing here lowers. The window's timer is started by name, so its
 * registration at the end is part of how the window closes.
 */
#include "Game/Enemies/Bosses/SwampBossPhase1Npc.h"

#include "Game/Characters/Npc.h"
#include "Game/Characters/Tobbin.h"
#include "Game/Doodads/WaypointManager.h"
#include "Game/Enemies/Bosses/SwampBossSupport.h"
#include "Game/Framework/FrameworkLog.h"
#include "ScriptEngine/Attributes.h"
#include "ScriptEngine/PhysicsTypes.h"

namespace Corvane::Speck
{
namespace SE = RevazErevav;

void SwampBossPhase1Npc::TakeDamage(SE::Vector2 sourceWorldPosition, float damage)
{
    // The window opens before the damage is applied. With invulnerableTime at 2, a hit at 0 s
    // counts and one at 1 s is dropped without lengthening the window.
    if (AcceptHit(this))
        Npc::TakeDamage(sourceWorldPosition, damage);
}

SwampBossRoutine SwampBossPhase1Npc::InvulnerableTimer()
{
    return InvulnerableTimerOf(this);
}

void SwampBossPhase1Npc::set_isInvulnerable(bool value)
{
    SetInvulnerable(this, value);
}

void SwampBossPhase1Npc::set_eyeHealth(int32_t value)
{
    m_eyeHealth = value;
    // The test is for exactly 0: a negative value starts nothing, and setting 0 again calls
    // StartDeath again.
    if (value == 0)
        StartDeath();
}

void SwampBossPhase1Npc::OnTriggerEnter(SE::Collider* other)
{
    Framework::LogInfo("OnTriggerEnter");
    // Only the collider's own object is searched for Tobbin, not its parents.
    if (other == nullptr || other->get_gameObject()->GetComponent<Tobbin>() == nullptr)
        return;
    Framework::LogInfo("Hit Tobbin");
    didHitTobbin = true;
}
}

SCRIPT_MEMBERS(Corvane::Speck::SwampBossPhase1Npc)
{
    SCRIPT_FIELD(counterClockwisePath);
    SCRIPT_FIELD(clockwisePath);
    SCRIPT_FIELD(pathRightBeastMode);
    SCRIPT_FIELD(pathLeftBeastMode);
    SCRIPT_FIELD(pathRightNormalMode);
    SCRIPT_FIELD(pathLeftNormalMode);
    SCRIPT_FIELD(m_eyeHealth).Private().Attribute<RevazErevav::SerializeField>();
    SCRIPT_FIELD(activePath).NotSerialized();
    SCRIPT_FIELD(didHitTobbin).NotSerialized();
    SCRIPT_FIELD(m_isInvulnerable).Private().Attribute<RevazErevav::SerializeField>();
    SCRIPT_FIELD(invulnerableTime);
    SCRIPT_METHOD(InvulnerableTimer);
    SCRIPT_METHOD(OnTriggerEnter);
    SCRIPT_METHOD(get_eyeHealth);
    SCRIPT_METHOD(set_eyeHealth);
    SCRIPT_METHOD(get_isInvulnerable);
    SCRIPT_METHOD(set_isInvulnerable);
}
