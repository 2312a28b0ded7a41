/*
 * Combines the shared invulnerability window with a listener on the event bus. While enabled, it
 * receives id events and latches one flag for each half of phase 2; when both are set it sends an
 * event to the movement state machine. The order in which the two halves end does not matter, but
 * a report sent while this object is disabled is missed.
 */
#include "Game/Enemies/Bosses/SwampBossPhase2ANpc.h"

#include "Game/Characters/MovementController.h"
#include "Game/Characters/Npc.h"
#include "Game/Enemies/Bosses/SwampBossSupport.h"
#include "Game/Events/EventBus.h"
#include "Game/Events/EventTypes.h"
#include "Game/Framework/FrameworkObjects.h"
#include "Game/Framework/FrameworkText.h"
#include "Kits/StateKit/StateKitFSM.h"
#include "ScriptEngine/Attributes.h"

namespace Corvane::Speck
{
namespace SE = RevazErevav;

namespace
{
void Phase2AIdEventFromBus(ScriptObject* target, ScriptObject* record)
{
    // The bus hands over untyped objects and the casts are unchecked, so register this function
    // only for IdEvent and with a SwampBossPhase2ANpc as target.
    static_cast<SwampBossPhase2ANpc*>(target)->HandleIdEvent(static_cast<IdEvent*>(record));
}

bool IdIs(IdEvent* e, const char* id)
{
    return e != nullptr && e->get_eventId() != nullptr && Framework::Utf8(e->get_eventId()) == id;
}
}

void SwampBossPhase2ANpc::OnInit(ScriptArrayOf<DoodadParameters*>* doodadParams)
{
    Npc::OnInit(doodadParams);
    // This also starts the timer, so the protection at the start of a life lasts invulnerableTime,
    // as after a hit.
    SetInvulnerable(this, true);
}

void SwampBossPhase2ANpc::TakeDamage(SE::Vector2 sourceWorldPosition, float damage)
{
    if (AcceptHit(this))
        Npc::TakeDamage(sourceWorldPosition, damage);
}

SwampBossRoutine SwampBossPhase2ANpc::InvulnerableTimer()
{
    return InvulnerableTimerOf(this);
}

void SwampBossPhase2ANpc::set_isInvulnerable(bool value)
{
    SetInvulnerable(this, value);
}

void SwampBossPhase2ANpc::OnEnable()
{
    // The flag keeps repeated enables from adding a second listener, which would handle each event
    // twice.
    if (m_listensForIdEvents)
        return;
    m_listensForIdEvents = true;
    EventBus::get_instance()->AddListener<IdEvent>(EventBusHandler::Make(&Phase2AIdEventFromBus, this));
}

void SwampBossPhase2ANpc::OnDisable()
{
    if (!m_listensForIdEvents)
        return;
    m_listensForIdEvents = false;
    // The handler is rebuilt from the same function and target as in OnEnable; keep the two pairs
    // identical so that the removal matches the registration.
    EventBus::get_instance()->RemoveListener<IdEvent>(EventBusHandler::Make(&Phase2AIdEventFromBus, this));
}

void SwampBossPhase2ANpc::HandleIdEvent(IdEvent* e)
{
    if (IdIs(e, "SwampBossPhase2AIsDead"))
        isSwampBossPhase2ADead = true;
    else if (IdIs(e, "SwampBossPhase2BIsDead"))
        isSwampBossPhase2BDead = true;
    // If 2B ends first, its flag is set and this returns; when 2A's report follows, both flags are
    // set and the machine is told.
    if (!isSwampBossPhase2ADead || !isSwampBossPhase2BDead)
        return;
    MovementController* movement = get_movementController();
    // Without a live controller or a machine the message is dropped, but the flags stay set, so
    // the next id event tries again.
    StateWorks::StateKit::StateKitFSM* machine =
        Framework::IsAlive(movement) ? movement->get_movementFsm() : nullptr;
    if (machine != nullptr)
        machine->SendEvent(Framework::Text("swampBossPhase2IsDead"));
}
}

SCRIPT_MEMBERS(Corvane::Speck::SwampBossPhase2ANpc)
{
    SCRIPT_FIELD(m_isInvulnerable).Private().Attribute<RevazErevav::SerializeField>();
    SCRIPT_FIELD(invulnerableTime);
    SCRIPT_FIELD(isSwampBossPhase2ADead).NotSerialized();
    SCRIPT_FIELD(isSwampBossPhase2BDead).NotSerialized();
    SCRIPT_FIELD(m_listensForIdEvents).Private().NotSerialized();
    SCRIPT_METHOD(InvulnerableTimer);
    SCRIPT_METHOD(OnEnable);
    SCRIPT_METHOD(OnDisable);
    SCRIPT_METHOD(HandleIdEvent);
    SCRIPT_METHOD(get_isInvulnerable);
    SCRIPT_METHOD(set_isInvulnerable);
}
