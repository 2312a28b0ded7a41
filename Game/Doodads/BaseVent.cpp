/*
 * Runs a steam vent: it creates the steam column, switches it on for good or in a timed cycle, and
 * starts or stops on event ids. OnInit reads the parameters and builds the column before anything
 * is switched; a vent refused there has no column and ignores later ids. Each frame the marker is
 * placed where the steam meets an obstacle and the column is cut off at that point. The column
 * reports contact with the hero back to its vent, which keeps lists of touching vents by vent type
 * and announces the first contact and the last release.
 */
#include "Game/Doodads/BaseVent.h"

#include <algorithm>
#include <cfloat>

#include "Game/Characters/Tobbin.h"
#include "Game/DoodadBase/Doodad.h"
#include "Game/DoodadBase/DoodadParameters.h"
#include "Game/Doodads/BaseSteam.h"
#include "Game/Doodads/DoodadParameterTypes.h"
#include "Game/Doodads/TimedOnOffParameter.h"
#include "Game/Doodads/TransformParameter.h"
#include "Game/Doodads/VentSupport.h"
#include "Game/Events/EventBus.h"
#include "Game/Events/EventBusHandler.h"
#include "Game/Events/EventTypes.h"
#include "Game/Framework/CvCallback.h"
#include "Game/Framework/FrameworkLog.h"
#include "Game/Framework/FrameworkObjects.h"
#include "Game/Framework/FrameworkRoutine.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Framework/InsertionOrderedMap.h"
#include "Game/Framework/LogPrefixes.h"
#include "Game/Framework/RoutineState.h"
#include "Game/Presentation/Audio/CvAudioSource.h"
#include "Game/Presentation/CvAnim.h"
#include "Game/Time/GameTime.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptEngine/PhysicsTypes.h"
#include "ScriptEngine/Transform.h"
#include "ScriptEngine/Values/Vectors.h"

namespace Corvane::Speck
{
namespace SE = RevazErevav;
using SE::Vector2;
using SE::Vector3;

namespace
{
bool IsEmptyVentId(ScriptString* text)
{
    return text == nullptr || ScriptRuntime::StringLength(text) == 0;
}

void HandleVentIdEvent(ScriptObject* target, ScriptObject* record)
{
    static_cast<BaseVent*>(target)->HandleIdEvent(static_cast<IdEvent*>(record));
}

void HandleVentPauseEvent(ScriptObject* target, ScriptObject* record)
{
    static_cast<BaseVent*>(target)->HandlePauseEvent(static_cast<PauseEvent*>(record));
}

// The callback carries the vent as its untyped target; CreateSteamCollider is where it is bound.
void SteamTriggered(const CvCallback& callback, bool thisSteamIsTriggeringTobbin)
{
    static_cast<BaseVent*>(callback.target)->HandleSteamTriggered(thisSteamIsTriggeringTobbin);
}

// The states of RoutineStep: the first two run once, then toggling and holding alternate for as
// long as the cycle lasts.
enum VentRoutinePhase : int32_t
{
    kVentStartDelay = 0,
    kVentDelaying = 1,
    kVentToggle = 2,
    kVentHolding = 3
};
}

ScriptArrayOf<System::Type*>* BaseVent::get_doodadParameterTypes()
{
    // Each call returns a new, longer array, so the result has to be carried from one line to the
    // next.
    ScriptArrayOf<System::Type*>* types = Doodad::get_doodadParameterTypes();
    types = DoodadParameters::CombineTypes(types, ScriptSystemTypeOf<DelayParameter>());
    types = DoodadParameters::CombineTypes(types, ScriptSystemTypeOf<TimedOnOffParameter>());
    types = DoodadParameters::CombineTypes(types, ScriptSystemTypeOf<ActiveDeactiveEventIdDoodadParameter>());
    return DoodadParameters::CombineTypes(types, ScriptSystemTypeOf<TransformParameter>());
}

void BaseVent::OnInit(ScriptArrayOf<DoodadParameters*>* doodadParams)
{
    Doodad::OnInit(doodadParams);
    // Fetched before the column is created, because the type also names a spawn point made there.
    m_ventType = GetVentType();
    if (DelayParameter* delayParameter = GetParameter<DelayParameter>())
        delay = delayParameter->get_delayTime();
    // A vent without timing settings is always on, and its durations are then not used.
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
    // Written as "not at least one second" so that an on time that is not a number is refused too:
    // its cycle would never wait.
    if (!alwaysOn && !(onDuration >= kMinimumOnTime))
    {
        // Returning here leaves the column uncreated, so HandleIdEvent and DoUpdate find no steam
        // to work with.
        Framework::LogError("On Time can't be less than 1!");
        return;
    }
    // Without its column prefab or its marker the vent could neither make its steam nor place the
    // marker each frame: it stays inert like a vent with a short on time.
    if (!Framework::IsAlive(m_steamColliderPrefab) || !Framework::IsAlive(m_steamEffectCollisionLocation))
    {
        Framework::LogError(Framework::RealTimeInBraces() + "Vent " + Framework::Utf8(get_gameObject()->get_name()) +
                            " lacks its steam column prefab or its steam effect collision location.");
        return;
    }
    // The column has to exist before the first switch, which passes the running state on to it.
    CreateSteamCollider();
    set_isOn(false);
    // With an activation id the vent stays off until that event arrives; without one the delay
    // starts at once.
    if (IsEmptyVentId(activateEventId))
        StartDelayedRoutine();
    // Places the marker now, so that it is not left at its prefab position until the first
    // DoUpdate.
    SetSteamVfxCollisionTransform();
}

void BaseVent::CreateSteamCollider()
{
    SE::Transform* spawnPoint = m_steamSpawnPoint;
    // A vent without an assigned spawn point gets one of its own, a unit along its direction: a
    // vent at (3, 8) facing (1, 0) spawns its steam at (4, 8).
    if (spawnPoint == nullptr)
    {
        auto* made = ScriptNew<SE::GameObject>(Framework::Text(Framework::Utf8(get_ventType()) + "SpawnPoint"));
        spawnPoint = made->get_transform();
        // Parented before it is positioned; set_position takes a world position, so the parent's
        // own offset does not shift the result.
        spawnPoint->set_parent(get_transform());
        const Vector2 forward = get_direction();
        spawnPoint->set_position(get_transform()->get_position() + Vector3(forward.x, forward.y, 0.0f));
    }
    m_steam = ScriptCastTo<BaseSteam>(
        SE::Object::Instantiate(m_steamColliderPrefab, spawnPoint->get_position(), spawnPoint->get_rotation()));
    m_steam->get_transform()->set_parent(spawnPoint);
    // Last, when the column is already in its place under the spawn point. From here on its
    // contact changes reach HandleSteamTriggered.
    m_steam->Init(get_direction(), CvCallback::Make(&SteamTriggered, this));
}

void BaseVent::set_isOn(bool value)
{
    // An outside switch ends any delay or cycle under way, which could otherwise switch the vent
    // back later. The cycle itself uses SwitchTo for that reason.
    StopAllCoroutines();
    SwitchTo(value);
}

// Switches column, effect and sound together without touching the routine. Effect and sound are
// optional, and the column is absent in a vent that was refused at initialisation.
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
    // Decided when the routine was started, from alwaysOn as it stood then.
    const bool forGood = state->count != 0;
    // Counts the toggles within this one step; being local, it starts from zero again on each
    // resume.
    int toggles = 0;
    for (;;)
    {
        switch (routine.state)
        {
        case kVentStartDelay:
            state->time = 0.0f;
            routine.state = kVentDelaying;
            break;
        case kVentDelaying:
            // With a delay of 0.5 and frames of 0.2 the time reaches 0.2, 0.4 and 0.6, so the wait
            // takes three frames and the extra 0.1 is not carried over. A delay of zero passes
            // without waiting.
            if (state->time < vent->delay)
            {
                state->time += GameTime::get_deltaTime();
                return routine.Yield(kVentDelaying, nullptr);
            }
            if (forGood)
            {
                // This also stops the running routine, so nothing may follow it here but the end.
                vent->set_isOn(true);
                return false;
            }
            state->time = 0.0f;
            routine.state = kVentToggle;
            break;
        // Flips the current state, so after the switch-off in OnInit the cycle opens with an on
        // phase.
        case kVentToggle:
            // Phases that are both empty (or not a number) would switch on and off forever within
            // one frame: after a whole cycle in one step the loop waits for the next frame.
            if (++toggles > 2)
                return routine.Yield(kVentToggle, nullptr);
            // The cycle's own switching leaves the cycle running.
            vent->SwitchTo(!vent->m_isOn);
            routine.state = kVentHolding;
            break;
        case kVentHolding:
            // The toggle has already happened, so the state picks the length of the phase now
            // running: with 2 on and 3 off, the steam runs two seconds and rests three. A length
            // that is not a number fails the comparison and ends its phase at once.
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
    // The state object is new for each start, so a restarted routine shares no time with the one
    // before. A count of 1 marks a vent that stays on for good.
    RoutineState* state = ScriptNew<RoutineState>();
    state->count = alwaysOn ? 1 : 0;
    StartCoroutine(FrameworkRoutine::Make(&RoutineStep, this, state));
}

void BaseVent::HandleIdEvent(IdEvent* e)
{
    // A null column marks a vent that OnInit refused or has not yet reached, and such a vent must
    // not start a routine.
    if (m_steam == nullptr)
        return;
    ScriptString* id = e->get_eventId();
    // Activation is tested first and wins if both ids are the same. An empty id is never compared,
    // so it cannot match an event.
    if (!IsEmptyVentId(activateEventId) && ScriptStringEqual()(id, activateEventId))
    {
        // Stopping first keeps two routines from running side by side; a repeated activation
        // begins again with the full delay.
        StopAllCoroutines();
        StartDelayedRoutine();
    }
    else if (!IsEmptyVentId(deactivateEventId) && ScriptStringEqual()(id, deactivateEventId))
        set_isOn(false);
}

void BaseVent::HandlePauseEvent(PauseEvent* e)
{
    // Only the effect is paused here; the routine's waits advance by GameTime instead.
    if (m_steamEffect != nullptr)
        m_steamEffect->Pause(e->get_paused());
}

ScriptString* BaseVent::get_ventType()
{
    // Filled on first use as well, so the type can be asked for before OnInit has run.
    if (IsEmptyVentId(m_ventType))
        m_ventType = GetVentType();
    return m_ventType;
}

// Listens only while enabled. OnDisable removes the same two pairs of function and target, so a
// change here needs its match there.
void BaseVent::OnEnable()
{
    EventBus* bus = EventBus::get_instance();
    bus->AddListener<IdEvent>(EventBusHandler::Make(&HandleVentIdEvent, this));
    bus->AddListener<PauseEvent>(EventBusHandler::Make(&HandleVentPauseEvent, this));
}

void BaseVent::OnDisable()
{
    EventBus* bus = EventBus::get_instance();
    bus->RemoveListener<IdEvent>(EventBusHandler::Make(&HandleVentIdEvent, this));
    bus->RemoveListener<PauseEvent>(EventBusHandler::Make(&HandleVentPauseEvent, this));
}

void BaseVent::DoUpdate()
{
    // The marker moves first, since the column is then cut off at its new position; the other way
    // round the column would lag a frame behind.
    SetSteamVfxCollisionTransform();
    if (m_steam != nullptr)
        m_steam->ClampFarBounds(VentFlat(m_steamEffectCollisionLocation->get_position()));
}

void BaseVent::HandleSteamTriggered(bool thisSteamIsTriggeringTobbin)
{
    if (thisSteamIsTriggeringTobbin)
        AddToSteamTrackerDictionary();
    else
        RemoveFromSteamTrackerDictionary();
}

bool BaseVent::get_isTriggeringTobbin()
{
    // Answers for the list of this vent's type and not for this vent alone, which
    // get_personalSteamIsTriggeringTobbin does.
    VentList* list = m_triggeringTobbin.Find(get_ventType());
    return list != nullptr && !list->empty();
}

bool BaseVent::get_personalSteamIsTriggeringTobbin()
{
    return m_steam != nullptr && m_steam->get_isTriggeringTobbin();
}

void BaseVent::AddToSteamTrackerDictionary()
{
    // Taken before the list changes, so that only the step from empty to occupied is announced.
    // With one vent already touching, a second joins without a further call.
    const bool wasTriggering = get_isTriggeringTobbin();
    if (m_triggeringTobbin.Find(get_ventType()) == nullptr)
        m_triggeringTobbin.Set(get_ventType(), VentList());
    m_triggeringTobbin.Find(get_ventType())->push_back(SE::ObjectRef<BaseVent>(this));
    // Cleaning drops vents whose own steam reports no contact, this one included. The column must
    // therefore have stored its new flag before it calls back, or the entry just added would be
    // lost.
    CleanList();
    if (!wasTriggering && get_isTriggeringTobbin())
        OnAnyStartedTriggeringTobbin();
}

void BaseVent::RemoveFromSteamTrackerDictionary()
{
    if (VentList* list = m_triggeringTobbin.Find(get_ventType()))
    {
        // Removes one entry for this vent; finding none is harmless, as the cleaning and the test
        // below still run.
        auto it = std::find_if(list->begin(), list->end(), [this](const SE::ObjectRef<BaseVent>& v) { return v.Get() == this; });
        if (it != list->end())
            list->erase(it);
    }
    // Also drops vents that have gone away, which would otherwise keep the list occupied and hold
    // back the final announcement.
    CleanList();
    if (!get_isTriggeringTobbin())
        OnAllStoppedTriggeringTobbin();
}

void BaseVent::CleanList()
{
    VentList* list = m_triggeringTobbin.Find(get_ventType());
    if (list == nullptr)
        return;
    // Runs from the back, so an erase shifts only entries already visited: erasing index 2 of four
    // moves the old 3 down, and index 1 comes next.
    for (size_t i = list->size(); i-- > 0;)
    {
        const SE::ObjectRef<BaseVent>& vent = (*list)[i];
        // The reference is tested before it is followed, so a vent that no longer exists is erased
        // without being called.
        if (!vent || !Framework::IsAlive(vent->get_gameObject()) || !vent->get_personalSteamIsTriggeringTobbin())
            list->erase(list->begin() + static_cast<std::ptrdiff_t>(i));
    }
}

// Names the side with the largest dot product. For a flattened axis of (0.9, 0.4) the products are
// 0.4, -0.4, 0.9 and -0.9, which gives "right".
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
        // Strictly greater, so the earlier name wins a tie: an exact diagonal between up and right
        // gives "up", as does a zero axis.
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

Tobbin* BaseVent::Hero()
{
    Tobbin* hero = Tobbin::get_instance();
    // A hero without a status effect controller counts as absent, so callers may use the
    // controller without testing it.
    return hero != nullptr && hero->get_statusEffectController() != nullptr ? hero : nullptr;
}

int32_t BaseVent::MarkerLayers() const
{
    // Reads the prefab's layers, so the marker's ray uses the layers set for the column. The
    // prefab must be present; PlaceMarker checks that before calling.
    return m_steamColliderPrefab->blockingLayers.get_value();
}

// Casts a ray from the origin along the axis. On a hit the marker moves to the point and turns its
// up side along the surface normal; otherwise it goes a fixed distance from the vent itself, not
// from the origin, along noHitAxis and keeps its rotation.
void BaseVent::PlaceMarker(Vector3 origin, Vector3 axis, Vector3 noHitAxis, bool dropNormalZ)
{
    SE::Transform* marker = m_steamEffectCollisionLocation;
    // A vent that lacks these was refused at its initialisation, with an error.
    if (!Framework::IsAlive(marker) || !Framework::IsAlive(m_steamColliderPrefab))
        return;
    SE::RaycastHit hit;
    if (SE::Physics::Raycast(origin, axis, hit, FLT_MAX, MarkerLayers()))
    {
        marker->set_position(hit.get_point());
        Vector3 normal = hit.get_normal();
        // Removing z keeps the marker's up direction within the x-y plane when the surface leans
        // in depth.
        if (dropNormalZ)
            normal.z = 0.0f;
        marker->set_up(normal);
    }
    else
        marker->set_position(get_transform()->get_position() + noHitAxis * kNoHitDistance);
}
}

SCRIPT_MEMBERS(Corvane::Speck::BaseVent)
{
    builder.Abstract();
    builder.Interface<Corvane::Speck::IVent>();
    // These five references are assigned on the prefab and stay serialized although private.
    SCRIPT_FIELD(m_steamEffect).Private().Attribute<RevazErevav::SerializeField>();
    SCRIPT_FIELD(m_steamColliderPrefab).Private().Attribute<RevazErevav::SerializeField>();
    SCRIPT_FIELD(m_steamSpawnPoint).Private().Attribute<RevazErevav::SerializeField>();
    SCRIPT_FIELD(m_steamEffectCollisionLocation).Private().Attribute<RevazErevav::SerializeField>();
    SCRIPT_FIELD(audioSource).Private().Attribute<RevazErevav::SerializeField>();
    // From here on the fields hold run-time state or values that OnInit reads from the parameters,
    // so they are not saved.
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
