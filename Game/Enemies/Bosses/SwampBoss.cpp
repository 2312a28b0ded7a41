/*
 * Handles damage, invulnerability and death for the swamp boss's phases, and gives its state
 * machine actions that question or change the boss. An accepted hit sets a flag and starts a timer
 * routine by name; the routine clears the flag once enough game time has passed. Templates share
 * this among three boss types that each own the flag and the window length. Phase 2A also listens
 * on the event bus for two death ids and reports to its machine when both have arrived.
 */
#include "Game/Enemies/Bosses/SwampBoss.h"

#include "Game/Characters/HitBox.h"
#include "Game/Characters/MovementController.h"
#include "Game/Characters/Tobbin.h"
#include "Game/Doodads/WaypointManager.h"
#include "Game/Events/EventRecords.h"
#include "Game/Framework/FrameworkSupport.h"
#include "Game/Physics/TobbinLayers.h"
#include "Game/Time/GameTime.h"
#include "Kits/StateKit/Fsm.h"
#include "Kits/StateKit/StateKitFSM.h"
#include "ScriptEngine/Attributes.h"
#include "ScriptEngine/PhysicsTypes.h"
#include "ScriptEngine/Transform.h"
#include "ScriptEngine/TypedLookups.h"

namespace Corvane::Speck
{
namespace SE = RevazErevav;

// The time one invulnerability window has run, kept by its routine.
class SwampBossTimerState : public ScriptObject
{
    SCRIPT_CLASS(SwampBossTimerState, ScriptObject, kGameAssemblyName, "Corvane.Speck", "SwampBossTimerState")
public:
    float elapsed = 0.0f;
};

namespace
{
// Coroutines are started and stopped by this name, so it must match the InvulnerableTimer method
// each boss registers at the end of the file.
constexpr const char* kInvulnerableTimer = "InvulnerableTimer";

// The window counts the game clock's frame time, the first frame's at the start.
template <class Boss>
bool InvulnerableTimerStep(FrameworkRoutine& routine)
{
    auto* boss = static_cast<Boss*>(routine.self);
    auto* timer = static_cast<SwampBossTimerState*>(routine.argument);
    // The time is tested before the frame is added. With a window of 1 second and frames of 0.4,
    // three steps bring it to 1.2 and the fourth clears the flag; a window of zero clears it on
    // the first step.
    if (timer->elapsed < boss->invulnerableTime)
    {
        timer->elapsed += GameTime::get_deltaTime();
        return routine.Yield(1, nullptr);
    }
    boss->m_isInvulnerable = false;
    return false;
}

// Every call makes its own timer state, so a restarted window counts from zero again.
template <class Boss>
SwampBossRoutine InvulnerableTimerOf(Boss* boss)
{
    return {FrameworkRoutine::Make(&InvulnerableTimerStep<Boss>, boss, ScriptNew<SwampBossTimerState>())};
}

// Setting the flag restarts the window; clearing it leaves a running window to clear it again.
template <class Boss>
void SetInvulnerable(Boss* boss, bool value)
{
    boss->m_isInvulnerable = value;
    if (!value)
        return;
    // The old routine is stopped first; left running, it would clear the flag at its own earlier
    // end and cut the new window short.
    boss->StopCoroutine(Framework::Text(kInvulnerableTimer));
    boss->StartCoroutine(Framework::Text(kInvulnerableTimer));
}

// A hit counts only outside a window, and opens the next one.
template <class Boss>
bool AcceptHit(Boss* boss)
{
    // A refused hit does not restart the timer, so steady hits cannot prolong a window.
    if (boss->m_isInvulnerable)
        return false;
    SetInvulnerable(boss, true);
    return true;
}

// The casts are unchecked: this handler may only be registered for IdEvent and with a
// SwampBossPhase2ANpc as target.
void Phase2AIdEventFromBus(ScriptObject* target, ScriptObject* record)
{
    static_cast<SwampBossPhase2ANpc*>(target)->HandleIdEvent(static_cast<IdEvent*>(record));
}

bool IdIs(IdEvent* e, const char* id)
{
    return e != nullptr && e->get_eventId() != nullptr && Framework::Utf8(e->get_eventId()) == id;
}
}

void SwampBossPhase1Npc::TakeDamage(SE::Vector2 sourceWorldPosition, float damage)
{
    // The window is already open when the base class deals the damage, so a hit arriving during
    // that call is refused.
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
    // Only exactly zero starts the death; a negative value is just stored.
    if (value == 0)
        StartDeath();
}

void SwampBossPhase1Npc::OnTriggerEnter(SE::Collider* other)
{
    Framework::LogInfo("OnTriggerEnter");
    if (other == nullptr || other->get_gameObject()->GetComponent<Tobbin>() == nullptr)
        return;
    Framework::LogInfo("Hit Tobbin");
    // Stays set until ResetSwampBossHitTobbinAction clears it, so the machine can ask about the
    // contact well after it happened.
    didHitTobbin = true;
}

void SwampBossPhase2ANpc::OnInit(ScriptArrayOf<DoodadParameters*>* doodadParams)
{
    Npc::OnInit(doodadParams);
    // The boss enters with a window open, so it cannot be hurt until `invulnerableTime` has run.
    // The base initialisation comes first.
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
    // The flag pairs each registration with one removal, so a repeated enable adds no second
    // listener.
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
    // A new handler is built for removal; it has to name the same function and target as the one
    // added in OnEnable.
    EventBus::get_instance()->RemoveListener<IdEvent>(EventBusHandler::Make(&Phase2AIdEventFromBus, this));
}

void SwampBossPhase2ANpc::HandleIdEvent(IdEvent* e)
{
    // The two deaths may come in either order: each sets its own flag, and the machine hears
    // nothing until both are set.
    if (IdIs(e, "SwampBossPhase2AIsDead"))
        isSwampBossPhase2ADead = true;
    else if (IdIs(e, "SwampBossPhase2BIsDead"))
        isSwampBossPhase2BDead = true;
    if (!isSwampBossPhase2ADead || !isSwampBossPhase2BDead)
        return;
    MovementController* movement = get_movementController();
    StateWorks::StateKit::StateKitFSM* machine =
        Framework::IsAlive(movement) ? movement->get_movementFsm() : nullptr;
    if (machine != nullptr)
        machine->SendEvent(Framework::Text("swampBossPhase2IsDead"));
}

void SwampBossPhase3Npc::OnInit(ScriptArrayOf<DoodadParameters*>* doodadParams)
{
    Npc::OnInit(doodadParams);
    // Opens with a window as phase 2A does, after the base class has initialised.
    SetInvulnerable(this, true);
}

void SwampBossPhase3Npc::TakeDamage(SE::Vector2 sourceWorldPosition, float damage)
{
    if (AcceptHit(this))
        Npc::TakeDamage(sourceWorldPosition, damage);
}

SwampBossRoutine SwampBossPhase3Npc::InvulnerableTimer()
{
    return InvulnerableTimerOf(this);
}

void SwampBossPhase3Npc::set_isInvulnerable(bool value)
{
    SetInvulnerable(this, value);
}

void SwampBossNpcKiller::Start()
{
    get_gameObject()->set_layer(TobbinLayers::_friendlyAttackColliders);
    SE::Vector3 position = get_transform()->get_position();
    // Only the depth is forced to zero; x and y stay as placed.
    position.z = 0.0f;
    get_transform()->set_position(position);
}

void SwampBossNpcKiller::Update()
{
    auto* box = get_gameObject()->GetComponent<SE::BoxCollider>();
    // Copied every frame, so the box follows a reference collider whose size changes. Its centre
    // is not copied.
    if (box != nullptr && Framework::IsAlive(referenceCollider))
        box->set_size(referenceCollider->get_size());
}

void SwampBossNpcKiller::KillNpc(SE::Collider* other)
{
    HitBox* hitBox = other != nullptr ? other->get_gameObject()->GetComponent<HitBox>() : nullptr;
    // A hit box's owner may be something other than an Npc; the cast then gives null and nothing
    // is killed.
    auto* npc = hitBox != nullptr ? dynamic_cast<Npc*>(hitBox->get_owner()) : nullptr;
    // The phase 1 boss is exempt, so the killer can touch it without starting its death.
    if (npc == nullptr || !Framework::IsAlive(npc) || dynamic_cast<SwampBossPhase1Npc*>(npc) != nullptr)
        return;
    npc->StartDeath(false);
}

SwampBossPhase1Npc* SwampBossPhase1Action::get_boss()
{
    // Null when the action runs on any other kind of Npc, which is why each caller tests the
    // result.
    return dynamic_cast<SwampBossPhase1Npc*>(get_parent());
}

void DidSwampBossHitTobbinAction::OnEnter()
{
    SwampBossPhase1Npc* boss = get_boss();
    // Without a phase 1 boss the action finishes and raises neither the yes nor the no event.
    if (boss == nullptr)
    {
        Finish();
        return;
    }
    EndWith(this, boss->didHitTobbin ? yesEvent : noEvent);
}

void ResetSwampBossHitTobbinAction::OnEnter()
{
    if (SwampBossPhase1Npc* boss = get_boss())
        boss->didHitTobbin = false;
    Finish();
}

void SpawmBossPhase1DidSpinClockwiseAction::OnEnter()
{
    SwampBossPhase1Npc* boss = get_boss();
    if (boss == nullptr)
    {
        Finish();
        return;
    }
    // Any active path other than the clockwise one answers no, the beast and normal mode paths
    // included.
    EndWith(this, boss->activePath == boss->clockwisePath ? yesEvent : noEvent);
}

void SwampBossEyeTakeDamageAction::OnEnter()
{
    if (SwampBossPhase1Npc* boss = get_boss())
    {
        // The value before the hit decides: going from 1 to 0 starts the death, while a later hit
        // going from 0 to -1 does not start it again. The field is written directly, so the
        // setter's own zero test does not run as well.
        const int32_t before = boss->m_eyeHealth;
        boss->m_eyeHealth = before - 1;
        if (before == 1)
            boss->StartDeath();
    }
    Finish();
}

void SwampBossIsEyeHealthCompareAction::OnEnter()
{
    SwampBossPhase1Npc* boss = get_boss();
    if (boss == nullptr)
    {
        Finish();
        return;
    }
    const int32_t eye = boss->m_eyeHealth;
    // Everything except 1 and 2 takes the third event, so 3, 4 and 0 all end there.
    get_Fsm()->Event(eye == 1 ? health1Event : eye == 2 ? health2Event : health3Event);
}

void IsLastSwampBossPhase3Action::OnEnter()
{
    // Bosses of both types are counted together: one phase 3 and one phase 2A make 2 and answer
    // no. A count of zero also answers no.
    const int32_t present = SE::Object::FindObjectsOfType<SwampBossPhase3Npc>()->GetLength() +
                            SE::Object::FindObjectsOfType<SwampBossPhase2ANpc>()->GetLength();
    EndWith(this, present == 1 ? yesEvent : noEvent);
}
}

SCRIPT_MEMBERS(Corvane::Speck::SwampBossTimerState)
{
    SCRIPT_FIELD(elapsed);
}

SCRIPT_MEMBERS(Corvane::Speck::SwampBossPhase1Npc)
{
    SCRIPT_FIELD(counterClockwisePath);
    SCRIPT_FIELD(clockwisePath);
    SCRIPT_FIELD(pathRightBeastMode);
    SCRIPT_FIELD(pathLeftBeastMode);
    SCRIPT_FIELD(pathRightNormalMode);
    SCRIPT_FIELD(pathLeftNormalMode);
    // Private to code, yet serialized through the attribute, so the starting eye health can come
    // from saved data.
    SCRIPT_FIELD(m_eyeHealth).Private().Attribute<RevazErevav::SerializeField>();
    // This and `didHitTobbin` describe the running fight and are not stored.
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

SCRIPT_MEMBERS(Corvane::Speck::SwampBossPhase2ANpc)
{
    SCRIPT_FIELD(m_isInvulnerable).Private().Attribute<RevazErevav::SerializeField>();
    SCRIPT_FIELD(invulnerableTime);
    SCRIPT_FIELD(isSwampBossPhase2ADead).NotSerialized();
    SCRIPT_FIELD(isSwampBossPhase2BDead).NotSerialized();
    // Kept out of serialized data: a stored true would make OnEnable return without registering
    // the listener.
    SCRIPT_FIELD(m_listensForIdEvents).Private().NotSerialized();
    SCRIPT_METHOD(InvulnerableTimer);
    SCRIPT_METHOD(OnEnable);
    SCRIPT_METHOD(OnDisable);
    SCRIPT_METHOD(HandleIdEvent);
    SCRIPT_METHOD(get_isInvulnerable);
    SCRIPT_METHOD(set_isInvulnerable);
}

SCRIPT_MEMBERS(Corvane::Speck::SwampBossPhase3Npc)
{
    SCRIPT_FIELD(m_isInvulnerable).Private().Attribute<RevazErevav::SerializeField>();
    SCRIPT_FIELD(invulnerableTime);
    SCRIPT_METHOD(InvulnerableTimer);
    SCRIPT_METHOD(get_isInvulnerable);
    SCRIPT_METHOD(set_isInvulnerable);
}

SCRIPT_MEMBERS(Corvane::Speck::SwampBossNpcKiller)
{
    SCRIPT_FIELD(referenceCollider);
    SCRIPT_METHOD(Start);
    SCRIPT_METHOD(Update);
    SCRIPT_METHOD(OnTriggerEnter);
    SCRIPT_METHOD(OnTriggerStay);
}

SCRIPT_MEMBERS(Corvane::Speck::SwampBossPhase1Action) {}
SCRIPT_MEMBERS(Corvane::Speck::DidSwampBossHitTobbinAction)
{
    SCRIPT_FIELD(yesEvent);
    SCRIPT_FIELD(noEvent);
}
SCRIPT_MEMBERS(Corvane::Speck::ResetSwampBossHitTobbinAction) {}
SCRIPT_MEMBERS(Corvane::Speck::SpawmBossPhase1DidSpinClockwiseAction)
{
    SCRIPT_FIELD(yesEvent);
    SCRIPT_FIELD(noEvent);
}
SCRIPT_MEMBERS(Corvane::Speck::SwampBossEyeTakeDamageAction) {}
SCRIPT_MEMBERS(Corvane::Speck::SwampBossIsEyeHealthCompareAction)
{
    SCRIPT_FIELD(health1Event);
    SCRIPT_FIELD(health2Event);
    SCRIPT_FIELD(health3Event);
}
SCRIPT_MEMBERS(Corvane::Speck::IsLastSwampBossPhase3Action)
{
    SCRIPT_FIELD(yesEvent);
    SCRIPT_FIELD(noEvent);
}
