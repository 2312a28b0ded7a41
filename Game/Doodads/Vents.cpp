/*
 * Runs the steam and bubble vents. A vent builds its steam from a prefab in OnInit, and a
 * coroutine or id events switch it. The steam reports contact with the hero through a callback, on
 * which the vent enters or leaves a list kept under its vent type; hooks run when that list fills
 * or empties. The updates of the concrete kinds write a push or a gravity change into the hero's
 * StatusEffectController under the same type, and place the marker where the steam meets a
 * surface.
 */
#include "Game/Doodads/Vents.h"

#include <algorithm>
#include <cfloat>

#include "Game/Characters/DoodadFaces.h"
#include "Game/Characters/MovementController.h"
#include "Game/Characters/RoomView.h"
#include "Game/Characters/StatusEffectController.h"
#include "Game/Characters/Tobbin.h"
#include "Game/Characters/TobbinMovementController.h"
#include "Game/Characters/TobbinStats.h"
#include "Game/Doodads/DoodadParameterTypes.h"
#include "Game/Doodads/SimpleParameters.h"
#include "Game/Doodads/SteamColumns.h"
#include "Game/Events/EventBus.h"
#include "Game/Events/EventRecords.h"
#include "Game/Framework/RoutineState.h"
#include "Game/Presentation/Audio/CvAudioSource.h"
#include "Game/Presentation/CvAnim.h"
#include "Game/Time/GameTime.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptEngine/PhysicsTypes.h"
#include "ScriptEngine/Time.h"
#include "ScriptEngine/Transform.h"
#include "ScriptEngine/TypedLookups.h"

namespace Corvane::Speck
{
namespace SE = RevazErevav;
using SE::Vector2;
using SE::Vector3;

namespace
{
// Terrain (10), doodads that collide (16) and layer 28: what stops the bubbles' marker.
constexpr int32_t kBubbleMarkerLayers = 0x10010400;

// A null id and one of length zero both count as no id given.
bool IsEmptyVentId(ScriptString* text)
{
    return text == nullptr || ScriptRuntime::StringLength(text) == 0;
}

// Passes a bus call on to the vent. The casts rely on OnEnable registering this function for
// IdEvent with a BaseVent as target.
void HandleVentIdEvent(ScriptObject* target, ScriptObject* record)
{
    static_cast<BaseVent*>(target)->HandleIdEvent(static_cast<IdEvent*>(record));
}

void HandleVentPauseEvent(ScriptObject* target, ScriptObject* record)
{
    static_cast<BaseVent*>(target)->HandlePauseEvent(static_cast<PauseEvent*>(record));
}

// CreateSteamCollider hands this to the steam with the vent itself as target, which the cast
// relies on.
void SteamTriggered(const CvCallback& callback, bool thisSteamIsTriggeringTobbin)
{
    static_cast<BaseVent*>(callback.target)->HandleSteamTriggered(thisSteamIsTriggeringTobbin);
}

Vector2 VentFlat(Vector3 v)
{
    return Vector2(v.x, v.y);
}

TobbinMovementController* VentHeroMovement(Tobbin* hero)
{
    return hero != nullptr ? hero->get_tobbinMovementController() : nullptr;
}

// Gives 0 without a hero or stats. The kinds treat that level differently: the horizontal vent
// does not push, the vertical one acts as for the first form, and the bubbles leave the stored
// push unchanged.
int32_t VentFormLevel(Tobbin* hero)
{
    return hero != nullptr && hero->get_stats() != nullptr ? hero->get_stats()->get_level() : 0;
}

// Phases of RoutineStep. The first two run once per start; after them toggling and holding take
// turns, unless the vent is to stay on, in which case the routine ends after the delay.
enum VentRoutinePhase : int32_t
{
    kVentStartDelay = 0,
    kVentDelaying = 1,
    kVentToggle = 2,
    kVentHolding = 3
};
}

// ---------------------------------------------------------------------------------------------
// BaseVent: set-up and switching

ScriptArrayOf<System::Type*>* BaseVent::get_doodadParameterTypes()
{
    // The vent's types are added to those the base asks for. OnInit copes with a placement that
    // lacks the delay, the timing or the event ids.
    ScriptArrayOf<System::Type*>* types = Doodad::get_doodadParameterTypes();
    types = DoodadParameters::CombineTypes(types, ScriptSystemTypeOf<DelayParameter>());
    types = DoodadParameters::CombineTypes(types, ScriptSystemTypeOf<TimedOnOffParameter>());
    types = DoodadParameters::CombineTypes(types, ScriptSystemTypeOf<ActiveDeactiveEventIdDoodadParameter>());
    return DoodadParameters::CombineTypes(types, ScriptSystemTypeOf<TransformParameter>());
}

void BaseVent::OnInit(ScriptArrayOf<DoodadParameters*>* doodadParams)
{
    Doodad::OnInit(doodadParams);
    // Worked out anew even if get_ventType has cached a type before, so the key fits the way the
    // vent faces at initialisation.
    m_ventType = GetVentType();
    if (DelayParameter* delayParameter = GetParameter<DelayParameter>())
        delay = delayParameter->get_delayTime();
    // A vent without timing is always on; its durations are then not used and the minimum below
    // does not apply.
    if (TimedOnOffParameter* timing = GetParameter<TimedOnOffParameter>())
    {
        alwaysOn = timing->get_alwaysOn();
        onDuration = timing->get_onTime();
        offDuration = timing->get_offTime();
    }
    else
        alwaysOn = true;
    if (auto* ids = GetParameter<ActiveDeactiveEventIdDoodadParameter>())
    {
        activateEventId = ids->get_activeEventId();
        deactivateEventId = ids->get_deactiveEventId();
    }
    // A cycle with too short an on time is refused before the steam exists. HandleIdEvent takes
    // the missing steam as the sign to ignore ids.
    if (!alwaysOn && onDuration < kMinimumOnTime)
    {
        Framework::LogError("On Time can't be less than 1!");
        return;
    }
    CreateSteamCollider();
    // The order counts: the steam must exist to be switched off, and set_isOn stops all
    // coroutines, so it would end the delayed routine if it came after it.
    set_isOn(false);
    // A vent with an activate id waits for that event instead of starting by itself.
    if (IsEmptyVentId(activateEventId))
        StartDelayedRoutine();
    SetSteamVfxCollisionTransform();
}

void BaseVent::CreateSteamCollider()
{
    SE::Transform* spawnPoint = m_steamSpawnPoint;
    if (spawnPoint == nullptr)
    {
        auto* made = ScriptNew<SE::GameObject>(Framework::Text(Framework::Utf8(get_ventType()) + "SpawnPoint"));
        spawnPoint = made->get_transform();
        spawnPoint->set_parent(get_transform());
        // The made point lies one direction vector from the vent in world space: a vent at (2, 3)
        // facing right gets its point at (3, 3).
        const Vector2 forward = get_direction();
        spawnPoint->set_position(get_transform()->get_position() + Vector3(forward.x, forward.y, 0.0f));
    }
    m_steam = ScriptCastTo<BaseSteam>(
        SE::Object::Instantiate(m_steamColliderPrefab, spawnPoint->get_position(), spawnPoint->get_rotation()));
    m_steam->get_transform()->set_parent(spawnPoint);
    // Init comes last, when the steam stands in place under its parent, because it hands over the
    // callback through which contact is reported.
    m_steam->Init(get_direction(), CvCallback::Make(&SteamTriggered, this));
}

// The switch for use from outside the cycle. It ends a pending delay or running cycle first, which
// would otherwise change the state again later.
void BaseVent::set_isOn(bool value)
{
    StopAllCoroutines();
    SwitchTo(value);
}

// Brings the flag, steam, effect and sound to the same state without touching coroutines. The
// steam, effect and sound may each be missing.
void BaseVent::SwitchTo(bool on)
{
    m_isOn = on;
    if (m_steam != nullptr)
        m_steam->set_isRunning(on);
    if (on)
    {
        if (m_steamEffect != nullptr)
            m_steamEffect->Play();
        if (audioSource != nullptr)
            audioSource->Play();
    }
    else
    {
        if (m_steamEffect != nullptr)
            m_steamEffect->Stop();
        if (audioSource != nullptr)
            audioSource->Stop();
    }
}

// The delay on the game clock, then on for good or the cycle. Each wait adds the frame's game time
// and waits a frame until it reaches its length; a phase's excess is dropped.
bool BaseVent::RoutineStep(FrameworkRoutine& routine)
{
    auto* vent = static_cast<BaseVent*>(routine.self);
    RoutineState* state = Framework::StateOf(routine);
    // StartDelayedRoutine stores alwaysOn in count, so the choice is fixed for the whole run of
    // this routine.
    const bool forGood = state->count != 0;
    // Phase changes that need no wait go round the loop within one frame; a yield or the end of
    // the routine leaves it.
    for (;;)
    {
        switch (routine.state)
        {
        case kVentStartDelay:
            state->time = 0.0f;
            routine.state = kVentDelaying;
            break;
        case kVentDelaying:
            // With a delay of 1 and frames of 0.4 the time goes to 0.4, 0.8 and 1.2 over three
            // yields, and the fourth step moves on. A delay of 0 passes without a yield.
            if (state->time < vent->delay)
            {
                state->time += GameTime::get_deltaTime();
                return routine.Yield(kVentDelaying, nullptr);
            }
            if (forGood)
            {
                // This stops the present routine along with any other, which fits, as the step
                // ends it right after.
                vent->set_isOn(true);
                return false;
            }
            state->time = 0.0f;
            routine.state = kVentToggle;
            break;
        case kVentToggle:
            // The cycle's own switching leaves the cycle running.
            vent->SwitchTo(!vent->m_isOn);
            routine.state = kVentHolding;
            break;
        case kVentHolding:
            // The length belongs to the state just switched to. An off time of 0 turns the vent on
            // again in the same frame; the minimum on time that OnInit demands then brings the
            // yield that leaves the loop.
            if (state->time < (vent->m_isOn ? vent->onDuration : vent->offDuration))
            {
                state->time += GameTime::get_deltaTime();
                return routine.Yield(kVentHolding, nullptr);
            }
            state->time = 0.0f;
            routine.state = kVentToggle;
            break;
        default:
            return false;
        }
    }
}

void BaseVent::StartDelayedRoutine()
{
    RoutineState* state = ScriptNew<RoutineState>();
    state->count = alwaysOn ? 1 : 0;
    StartCoroutine(FrameworkRoutine::Make(&RoutineStep, this, state));
}

void BaseVent::HandleIdEvent(IdEvent* e)
{
    if (m_steam == nullptr)
        return;
    ScriptString* id = e->get_eventId();
    // Activation is tested first and so wins if both ids are equal. The delay starts again from
    // zero, and the vent keeps its present state until it is over.
    if (!IsEmptyVentId(activateEventId) && ScriptStringEqual()(id, activateEventId))
    {
        // Without this an older cycle would go on beside the new one, and both would toggle the
        // vent.
        StopAllCoroutines();
        StartDelayedRoutine();
    }
    else if (!IsEmptyVentId(deactivateEventId) && ScriptStringEqual()(id, deactivateEventId))
        set_isOn(false);
}

// Touches the effect and leaves the steam, the sound and the routine as they are.
void BaseVent::HandlePauseEvent(PauseEvent* e)
{
    if (m_steamEffect != nullptr)
        m_steamEffect->Pause(e->get_paused());
}

// Fills the type on first use, so code that runs before OnInit, such as the clearing of a push in
// OnDisable, has a key too. Later turns of the vent do not change a cached type.
ScriptString* BaseVent::get_ventType()
{
    if (IsEmptyVentId(m_ventType))
        m_ventType = GetVentType();
    return m_ventType;
}

void BaseVent::OnEnable()
{
    EventBus* bus = EventBus::get_instance();
    bus->AddListener<IdEvent>(EventBusHandler::Make(&HandleVentIdEvent, this));
    bus->AddListener<PauseEvent>(EventBusHandler::Make(&HandleVentPauseEvent, this));
}

// The handlers are built from the same pairs of function and target as in OnEnable. A listener
// added there needs its counterpart here.
void BaseVent::OnDisable()
{
    EventBus* bus = EventBus::get_instance();
    bus->RemoveListener<IdEvent>(EventBusHandler::Make(&HandleVentIdEvent, this));
    bus->RemoveListener<PauseEvent>(EventBusHandler::Make(&HandleVentPauseEvent, this));
}

void BaseVent::DoUpdate()
{
    // The marker moves before the clamp, which cuts the steam at the marker's new position; in the
    // other order the steam would lag one update behind.
    SetSteamVfxCollisionTransform();
    if (m_steam != nullptr)
        m_steam->ClampFarBounds(VentFlat(m_steamEffectCollisionLocation->get_position()));
}

// ---------------------------------------------------------------------------------------------
// BaseVent: the hero tracker

void BaseVent::HandleSteamTriggered(bool thisSteamIsTriggeringTobbin)
{
    if (thisSteamIsTriggeringTobbin)
        AddToSteamTrackerDictionary();
    else
        RemoveFromSteamTrackerDictionary();
}

// Answers for the vent type through its list, which is read as it stands. Stale entries go when a
// vent is added or removed, not here.
bool BaseVent::get_isTriggeringTobbin()
{
    VentList* list = m_triggeringTobbin.Find(get_ventType());
    return list != nullptr && !list->empty();
}

// Asks this vent's own steam, not the list. CleanList relies on it to tell which entries still
// hold.
bool BaseVent::get_personalSteamIsTriggeringTobbin()
{
    return m_steam != nullptr && m_steam->get_isTriggeringTobbin();
}

void BaseVent::AddToSteamTrackerDictionary()
{
    // Taken before the vent is added, so the start hook runs when the list goes from empty to
    // filled and not when a further vent joins.
    const bool wasTriggering = get_isTriggeringTobbin();
    if (m_triggeringTobbin.Find(get_ventType()) == nullptr)
        m_triggeringTobbin.Set(get_ventType(), VentList());
    m_triggeringTobbin.Find(get_ventType())->push_back(SE::ObjectRef<BaseVent>(this));
    // Removes the new entry as well unless m_steam already reports the contact, so the steam has
    // to update its state before it calls back.
    CleanList();
    if (!wasTriggering && get_isTriggeringTobbin())
        OnAnyStartedTriggeringTobbin();
}

void BaseVent::RemoveFromSteamTrackerDictionary()
{
    if (VentList* list = m_triggeringTobbin.Find(get_ventType()))
    {
        // Erases one entry of this vent. Should it be listed twice, CleanList drops the other once
        // the steam reports no contact.
        auto it = std::find_if(list->begin(), list->end(), [this](const SE::ObjectRef<BaseVent>& v) { return v.Get() == this; });
        if (it != list->end())
            list->erase(it);
    }
    CleanList();
    // Runs whenever the list is empty afterwards, even if it was empty before, so an override must
    // bear repeated calls. The ones here write zero each time.
    if (!get_isTriggeringTobbin())
        OnAllStoppedTriggeringTobbin();
}

void BaseVent::CleanList()
{
    VentList* list = m_triggeringTobbin.Find(get_ventType());
    if (list == nullptr)
        return;
    // Goes backwards because an erase shifts the later entries down, and those have been checked
    // already.
    for (size_t i = list->size(); i-- > 0;)
    {
        const SE::ObjectRef<BaseVent>& vent = (*list)[i];
        // The tests build on each other: the reference must be set and its object alive before the
        // vent is asked about its steam.
        if (!vent || !Framework::IsAlive(vent->get_gameObject()) || !vent->get_personalSteamIsTriggeringTobbin())
            list->erase(list->begin() + static_cast<std::ptrdiff_t>(i));
    }
}

// Picks the side with the largest dot product. For (0.8, 0.6) up gives 0.6 and right 0.8, so the
// result is "right". A tie keeps the earlier name: (0.5, 0.5) gives "up".
ScriptString* BaseVent::NearestSide(Vector3 axis)
{
    static const char* const kNames[] = {"up", "down", "right", "left"};
    const Vector2 sides[] = {Vector2(0.0f, 1.0f), Vector2(0.0f, -1.0f), Vector2(1.0f, 0.0f), Vector2(-1.0f, 0.0f)};
    const Vector2 u = VentFlat(axis);
    int best = 0;
    float bestDot = Vector2::Dot(u, sides[0]);
    for (int i = 1; i < 4; ++i)
    {
        const float dot = Vector2::Dot(u, sides[i]);
        if (dot > bestDot)
        {
            best = i;
            bestDot = dot;
        }
    }
    return Framework::Text(kNames[best]);
}

ScriptString* BaseVent::GetTransformUpDirection()
{
    return NearestSide(get_transform()->get_up());
}

ScriptString* BaseVent::GetTransformRightDirection()
{
    return NearestSide(get_transform()->get_right());
}

// ---------------------------------------------------------------------------------------------
// BaseVent: the kinds' shared parts

Tobbin* BaseVent::Hero()
{
    // A hero without a status effect controller counts as no hero, so callers can use the
    // controller after a single null check.
    Tobbin* hero = Tobbin::get_instance();
    return hero != nullptr && hero->get_statusEffectController() != nullptr ? hero : nullptr;
}

// Read from the prefab, so it works without a steam instance and the marker stops at the layers
// named there as blocking.
int32_t BaseVent::MarkerLayers() const
{
    return m_steamColliderPrefab->blockingLayers.get_value();
}

// A hit puts the marker on the surface with its up axis along the normal. A miss puts it
// kNoHitDistance along noHitAxis, measured from the vent's own position and not from origin, and
// keeps its orientation.
void BaseVent::PlaceMarker(Vector3 origin, Vector3 axis, Vector3 noHitAxis, bool dropNormalZ)
{
    SE::Transform* marker = m_steamEffectCollisionLocation;
    SE::RaycastHit hit;
    if (SE::Physics::Raycast(origin, axis, hit, FLT_MAX, MarkerLayers()))
    {
        marker->set_position(hit.get_point());
        Vector3 normal = hit.get_normal();
        // Without z the marker's up axis stays in the x-y plane.
        if (dropNormalZ)
            normal.z = 0.0f;
        marker->set_up(normal);
    }
    else
        marker->set_position(get_transform()->get_position() + noHitAxis * kNoHitDistance);
}

// ---------------------------------------------------------------------------------------------
// HorizontalSteamVent

ScriptString* HorizontalSteamVent::GetVentType()
{
    // The side is part of the key, as in "right__horizontalSteamVent", so vents blowing left and
    // right are tracked apart and their pushes do not overwrite each other.
    return Framework::Text(Framework::Utf8(GetTransformRightDirection()) + "__horizontalSteamVent");
}

Vector2 HorizontalSteamVent::get_direction()
{
    return VentFlat(get_transform()->get_right());
}

void HorizontalSteamVent::DoUpdate()
{
    if (m_debugDisplay)
        Framework::LogInfo(std::string("isTriggeringTobbin: ") + (get_isTriggeringTobbin() ? "True" : "False"));
    // The base update is not called here; this kind sets its push and its marker itself.
    UpdateTobbinSpeedModifier();
    SetSteamVfxCollisionTransform();
}

void HorizontalSteamVent::UpdateTobbinSpeedModifier()
{
    Tobbin* hero = Hero();
    if (hero == nullptr)
        return;
    // Speed stays 0 without contact and at levels other than 1 and 2. The zero is written as well,
    // replacing the push of an earlier update.
    float speed = 0.0f;
    if (get_isTriggeringTobbin())
    {
        const int32_t level = VentFormLevel(hero);
        const float factor = level == 1 ? kFirstFormPush : level == 2 ? kSecondFormPush : 0.0f;
        // The push is a share of the hero's own movement speed, so it grows and shrinks with it.
        speed = VentHeroMovement(hero)->get_movementSpeed() * factor;
    }
    hero->get_statusEffectController()->SetAdditionalVelocity(get_ventType(), VentFlat(get_transform()->get_right()) * speed);
}

void HorizontalSteamVent::ClearPush()
{
    if (Tobbin* hero = Hero())
        hero->get_statusEffectController()->SetAdditionalVelocity(get_ventType(), Vector2(0.0f, 0.0f));
}

void HorizontalSteamVent::OnAllStoppedTriggeringTobbin()
{
    ClearPush();
}

// The push is kept in the hero's controller and not in the vent, so it has to be withdrawn when
// the vent is disabled.
void HorizontalSteamVent::OnDisable()
{
    BaseVent::OnDisable();
    ClearPush();
}

void HorizontalSteamVent::SetSteamVfxCollisionTransform()
{
    const Vector3 right = get_transform()->get_right();
    PlaceMarker(get_transform()->get_position(), right, right, false);
}

// ---------------------------------------------------------------------------------------------
// VerticalSteamVent

ScriptString* VerticalSteamVent::GetVentType()
{
    // A fixed type without a side, so vertical vents use one key whichever way they are turned.
    return Framework::Text(_ventType);
}

Vector2 VerticalSteamVent::get_direction()
{
    return VentFlat(get_transform()->get_up());
}

void VerticalSteamVent::DoUpdate()
{
    UpdateTobbinGravityModifier();
    SetSteamVfxCollisionTransform();
}

// Chooses by form: level 3 is left unaffected, level 2 can hover, and other levels, 0 included,
// get the stronger change at the end.
void VerticalSteamVent::UpdateTobbinGravityModifier()
{
    Tobbin* hero = Hero();
    if (hero == nullptr)
        return;
    StatusEffectController* effects = hero->get_statusEffectController();
    const int32_t level = VentFormLevel(hero);
    if (!get_isTriggeringTobbin() || level == 3)
    {
        effects->SetGravityModifier(get_ventType(), 0.0f);
        return;
    }
    TobbinMovementController* movement = VentHeroMovement(hero);
    const Vector2 velocity = movement->get_baseVelocity();
    if (level == 2)
    {
        // Rising on into the steam, or standing in it: normal gravity; else a hover.
        if (velocity.y > 0.0f || movement->get_controller()->get_hitBelow())
        {
            effects->SetGravityModifier(get_ventType(), 0.0f);
            return;
        }
        // Ends the fall before the hover and keeps the sideways speed: (3, -5) becomes (3, 0).
        movement->set_baseVelocity(Vector2(velocity.x, 0.0f));
        effects->SetGravityModifier(get_ventType(), -1.0f);
        return;
    }
    // Limits the falling speed and leaves higher values alone. With a minimum of -2, say, a y of
    // -8 becomes -2, while -1 and 4 stay.
    if (velocity.y < m_tobbin1MinYVelocity)
        movement->set_baseVelocity(Vector2(velocity.x, m_tobbin1MinYVelocity));
    effects->SetGravityModifier(get_ventType(), -2.0f);
}

// The modifier stays in the hero's controller until it is overwritten, so both the end of contact
// and the disabling of the vent reset it here.
void VerticalSteamVent::ClearGravity()
{
    if (Tobbin* hero = Hero())
        hero->get_statusEffectController()->SetGravityModifier(get_ventType(), 0.0f);
}

void VerticalSteamVent::OnAllStoppedTriggeringTobbin()
{
    Framework::LogInfo(std::to_string(SE::Time::get_frameCount()) +
                       " Got notice that a all vertical steams stopped triggering Tobbin.");
    ClearGravity();
}

void VerticalSteamVent::OnDisable()
{
    BaseVent::OnDisable();
    ClearGravity();
}

void VerticalSteamVent::SetSteamVfxCollisionTransform()
{
    // The ray goes along the world's up axis from the spawn point, while a miss uses the vent's
    // own up axis; the two differ for a tilted vent.
    PlaceMarker(m_steamSpawnPoint->get_position(), Vector3::get_up(), get_transform()->get_up(), true);
}

bool VerticalSteamVent::get_isAffectingTobbin()
{
    // Looks under the fixed type, so the answer covers vertical vents as a group and not this one
    // alone.
    VentList* list = m_triggeringTobbin.Find(Framework::Text(_ventType));
    return list != nullptr && !list->empty();
}

// ---------------------------------------------------------------------------------------------
// UnderwaterBubbleVent

ScriptString* UnderwaterBubbleVent::GetVentType()
{
    // The side in the key, as in "upBubbleVents", keeps the pushes of bubble vents that face
    // different ways apart.
    return Framework::Text(Framework::Utf8(GetTransformUpDirection()) + "BubbleVents");
}

Vector2 UnderwaterBubbleVent::get_direction()
{
    return VentFlat(get_transform()->get_up());
}

void UnderwaterBubbleVent::DoUpdate()
{
    // The base part goes first, so the marker and the clamp are up to date before the push is
    // written.
    BaseVent::DoUpdate();
    UpdateAdditionalVelocity();
}

void UnderwaterBubbleVent::UpdateAdditionalVelocity()
{
    Tobbin* hero = Hero();
    if (hero == nullptr)
        return;
    StatusEffectController* effects = hero->get_statusEffectController();
    const Vector2 up = VentFlat(get_transform()->get_up());
    // Contact counts for the type, so the push goes on while another listed vent with the same key
    // still touches the hero.
    if (!get_isTriggeringTobbin())
    {
        effects->SetAdditionalVelocity(get_ventType(), Vector2(0.0f, 0.0f));
        return;
    }
    switch (VentFormLevel(hero))
    {
    case 1:
        // The axis gives the direction: at a speed of 9.5 a vent whose up axis points right pushes
        // by (9.5, 0).
        effects->SetAdditionalVelocity(get_ventType(), up * m_tobbin1PushSpeed);
        break;
    case 2:
        effects->SetAdditionalVelocity(get_ventType(), up * m_tobbin2PushVelocity);
        break;
    case 3:
        effects->SetAdditionalVelocity(get_ventType(), Vector2(0.0f, 0.0f));
        break;
    default:
        break;
    }
}

void UnderwaterBubbleVent::OnAllStoppedTriggeringTobbin()
{
    // Clears the push at once when contact ends, without waiting for the next update.
    if (Tobbin* hero = Hero())
        hero->get_statusEffectController()->SetAdditionalVelocity(get_ventType(), Vector2(0.0f, 0.0f));
}

void UnderwaterBubbleVent::SetSteamVfxCollisionTransform()
{
    const Vector3 position = get_transform()->get_position();
    const Vector3 up = get_transform()->get_up();
    SE::RaycastHit hit;
    const bool found = SE::Physics::Raycast(position, up, hit, FLT_MAX, kBubbleMarkerLayers);
    // A miss gives a point far along the axis, which the water level can still lower.
    const Vector3 point = found ? hit.get_point() : position + up * kNoHitDistance;
    // The largest float means no limit. With a hit at height 10 the marker goes to 7 under a water
    // level of 7, and stays at 10 in a room without water.
    float water = FLT_MAX;
    IRoomView* room = IRoomView::get_active();
    if (room != nullptr && room->get_hasWater())
        water = Framework::Required(IRoomWater::get_current())->get_waterLevel();
    // The limit changes the height alone; x and z remain those of the point found, also for a
    // tilted vent.
    m_steamEffectCollisionLocation->set_position(Vector3(point.x, std::min(point.y, water), point.z));
    // Without a hit there is no surface to face: the marker keeps its orientation.
    if (found)
        m_steamEffectCollisionLocation->set_up(hit.get_normal());
}
}

SCRIPT_MEMBERS(Corvane::Speck::IVent) {}

SCRIPT_MEMBERS(Corvane::Speck::BaseVent)
{
    builder.Abstract();
    builder.Interface<Corvane::Speck::IVent>();
    SCRIPT_FIELD(m_steamEffect).Private().Attribute<RevazErevav::SerializeField>();
    SCRIPT_FIELD(m_steamColliderPrefab).Private().Attribute<RevazErevav::SerializeField>();
    SCRIPT_FIELD(m_steamSpawnPoint).Private().Attribute<RevazErevav::SerializeField>();
    SCRIPT_FIELD(m_steamEffectCollisionLocation).Private().Attribute<RevazErevav::SerializeField>();
    SCRIPT_FIELD(audioSource).Private().Attribute<RevazErevav::SerializeField>();
    // From here on the fields hold runtime state, filled by OnInit, CreateSteamCollider and the
    // switching, so they are kept out of the serialised data.
    SCRIPT_FIELD(m_ventType).Private().NotSerialized();
    SCRIPT_FIELD(m_isOn).Private().NotSerialized();
    SCRIPT_FIELD(m_steam).Private().NotSerialized();
    SCRIPT_FIELD(delay).Private().NotSerialized();
    SCRIPT_FIELD(alwaysOn).Private().NotSerialized();
    SCRIPT_FIELD(onDuration).Private().NotSerialized();
    SCRIPT_FIELD(offDuration).Private().NotSerialized();
    SCRIPT_FIELD(activateEventId).Private().NotSerialized();
    SCRIPT_FIELD(deactivateEventId).Private().NotSerialized();
    SCRIPT_METHOD(OnEnable);
    SCRIPT_METHOD(OnDisable);
    SCRIPT_METHOD(get_isOn);
    SCRIPT_METHOD(set_isOn);
    SCRIPT_METHOD(Toggle);
    SCRIPT_METHOD(get_ventType);
    SCRIPT_METHOD(get_isTriggeringTobbin);
}

SCRIPT_MEMBERS(Corvane::Speck::HorizontalSteamVent)
{
    SCRIPT_FIELD(m_debugDisplay).Private().Attribute<RevazErevav::SerializeField>();
}

SCRIPT_MEMBERS(Corvane::Speck::VerticalSteamVent)
{
    SCRIPT_FIELD(m_tobbin1MinYVelocity).Private().Attribute<RevazErevav::SerializeField>();
    SCRIPT_METHOD(get_isAffectingTobbin);
}

SCRIPT_MEMBERS(Corvane::Speck::UnderwaterBubbleVent)
{
    SCRIPT_FIELD(m_tobbin1PushSpeed).Private().Attribute<RevazErevav::SerializeField>();
    SCRIPT_FIELD(m_tobbin2PushVelocity).Private().Attribute<RevazErevav::SerializeField>();
}
