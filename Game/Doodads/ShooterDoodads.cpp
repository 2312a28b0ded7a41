/*
 * Drives shooters through a delay and interval loop and supplies a spawning action that creates a
 * prefab at the spawner's own position and rotation. OnInit reads the parameters and sets the
 * activation, which starts or stops the coroutine; the coroutine reaches Spawn through
 * AttemptSpawn. GameObjectSpawnerDoodad prepares its prefab details in Awake, and its Spawn either
 * takes a doodad from the prefab pool and initialises it with the spawner's parameters, or
 * instantiates the prefab directly.
 */
#include "Game/Doodads/ShooterDoodads.h"

#include "Game/Doodads/DoodadParameterTypes.h"
#include "Game/Events/EventBus.h"
#include "Game/Events/EventRecords.h"
#include "Game/Framework/RoutineState.h"
#include "Game/Presentation/Anim.h"
#include "Game/Presentation/CameraView.h"
#include "Game/Presentation/PrefabPool.h"
#include "Game/Time/GameTime.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptEngine/Transform.h"
#include "ScriptEngine/TypedLookups.h"

namespace Corvane::Speck
{
namespace
{
// Treats null and zero-length ids alike, as no id given.
bool IsEmptyEventId(ScriptString* text)
{
    return text == nullptr || ScriptRuntime::StringLength(text) == 0;
}

void HandleShooterIdEvent(ScriptObject* target, ScriptObject* record)
{
    // Both casts trust the registration in OnEnable, which pairs this function with IdEvent and a
    // shooter.
    static_cast<ShooterDoodad*>(target)->HandleIdEvent(static_cast<IdEvent*>(record));
}

// The order of a run is start, delay, act, then interval and act in turn; the start phase is not
// entered again.
enum ShooterPhase : int32_t
{
    kStartDelay = 0,
    kDelaying = 1,
    kSpawnOnce = 2,
    kAwaitingInterval = 3
};

// The delay, then one action per interval; each wait adds the game clock's frame time (zero while
// paused) and waits a frame until it reaches its length.
bool DelayThenSpawnLoopStep(FrameworkRoutine& routine)
{
    auto* shooter = static_cast<ShooterDoodad*>(routine.self);
    RoutineState* elapsed = Framework::StateOf(routine);
    // A break leaves only the switch, so the next phase runs in the same step; only Yield and the
    // false returns leave the function.
    for (;;)
    {
        switch (routine.state)
        {
        case kStartDelay:
            elapsed->time = 0.0f;
            routine.state = kDelaying;
            break;
        case kDelaying:
            // A delay of 0 or less fails this test at once, so the first action comes without
            // waiting a frame.
            if (elapsed->time < shooter->delay)
            {
                elapsed->time += GameTime::get_deltaTime();
                return routine.Yield(kDelaying, nullptr);
            }
            routine.state = kSpawnOnce;
            break;
        case kSpawnOnce:
            // Cleared before the attempt, so the interval is measured from the action and a
            // skipped attempt still costs a full interval.
            elapsed->time = 0.0f;
            shooter->AttemptSpawn();
            // Read after the attempt, so a Spawn that clears repeating makes that action the last.
            if (!shooter->repeating)
                return false;
            routine.state = kAwaitingInterval;
            break;
        case kAwaitingInterval:
            if (elapsed->time < shooter->interval)
            {
                // For an interval of 3 and frames of 0.5, the step that acts already adds the
                // first 0.5; six steps reach 3, and the seventh acts again.
                elapsed->time += GameTime::get_deltaTime();
                return routine.Yield(kAwaitingInterval, nullptr);
            }
            routine.state = kSpawnOnce;
            break;
        default:
            return false;
        }
    }
}
}

ScriptArrayOf<System::Type*>* ShooterDoodad::get_doodadParameterTypes()
{
    ScriptArrayOf<System::Type*>* types = Doodad::get_doodadParameterTypes();
    types = DoodadParameters::CombineTypes(types, ScriptSystemTypeOf<DelayParameter>());
    types = DoodadParameters::CombineTypes(types, ScriptSystemTypeOf<IntervalParameter>());
    types = DoodadParameters::CombineTypes(types, ScriptSystemTypeOf<ShootOnlyWhenSeenByCameraParameter>());
    types = DoodadParameters::CombineTypes(types, ScriptSystemTypeOf<ActiveDeactiveEventIdDoodadParameter>());
    return DoodadParameters::CombineTypes(types, ScriptSystemTypeOf<RepeatableActionParameter>());
}

void ShooterDoodad::OnInit(ScriptArrayOf<DoodadParameters*>* ignored)
{
    Doodad::OnInit(ignored);
    DelayParameter* delayParameter = GetParameter<DelayParameter>();
    IntervalParameter* intervalParameter = GetParameter<IntervalParameter>();
    auto* switchParameter = GetParameter<ActiveDeactiveEventIdDoodadParameter>();
    auto* repeatParameter = GetParameter<RepeatableActionParameter>();
    auto* cameraParameter = GetParameter<ShootOnlyWhenSeenByCameraParameter>();
    delay = delayParameter != nullptr ? delayParameter->get_delayTime() : 0.0f;
    interval = intervalParameter != nullptr ? intervalParameter->get_interval() : kDefaultInterval;
    activateEventId = switchParameter != nullptr ? switchParameter->get_activeEventId() : nullptr;
    deactivateEventId = switchParameter != nullptr ? switchParameter->get_deactiveEventId() : nullptr;
    repeating = repeatParameter != nullptr ? repeatParameter->get_repeatAction() : true;
    shootOnlyWhenOnScreen = cameraParameter != nullptr && cameraParameter->get_value();
    // The replacement keeps the interval wait from passing instantly on a repeating shooter: at 0
    // or below, the loop would act again and again inside a single step. Given 0 or -2 the shooter
    // waits 3, while 0.5 is kept.
    if (repeating && intervalParameter != nullptr && interval <= 0.0f)
        interval = kDefaultInterval;
    // The fields must be filled before this call, since activation starts the routine that uses
    // them. If the shooter is already active and has no activation id, the running loop carries on
    // with the new values.
    set_activated(IsEmptyEventId(activateEventId));
}

void ShooterDoodad::set_activated(bool value)
{
    if (m_activated == value)
        return;
    // Updated before the virtual call, so an override that reads get_activated sees the new state.
    m_activated = value;
    if (value)
        OnActivated();
    else
        OnDeactivated();
}

void ShooterDoodad::OnActivated()
{
    StartCoroutine(DelayThenSpawnLoop());
}

void ShooterDoodad::OnDeactivated()
{
    // Stops every coroutine on this object, so one that a derived kind starts on itself ends with
    // the loop too.
    StopAllCoroutines();
}

ScriptObject* ShooterDoodad::DelayThenSpawnLoop()
{
    // The shooter travels as the routine's self and the wait time in its own RoutineState, which
    // is where the step function reads them back.
    return FrameworkRoutine::Make(&DelayThenSpawnLoopStep, this, ScriptNew<RoutineState>());
}

bool ShooterDoodad::IsOnScreen()
{
    return Framework::Required(ICameraView::get_current())->IsInsideCameraBounds(get_position(), 0.0f);
}

void ShooterDoodad::AttemptSpawn()
{
    // A skipped attempt is not queued for later; a repeating shooter tries again after its next
    // interval.
    if (shootOnlyWhenOnScreen && !IsOnScreen())
        return;
    Spawn();
}

void ShooterDoodad::HandleIdEvent(IdEvent* e)
{
    ScriptString* id = e->get_eventId();
    // The activation id has priority, so using one id for both purposes gives a shooter that the
    // event can start but not stop.
    if (!IsEmptyEventId(activateEventId) && ScriptStringEqual()(id, activateEventId))
        set_activated(true);
    else if (!IsEmptyEventId(deactivateEventId) && ScriptStringEqual()(id, deactivateEventId))
        set_activated(false);
}

void ShooterDoodad::OnEnable()
{
    EventBus::get_instance()->AddListener<IdEvent>(EventBusHandler::Make(&HandleShooterIdEvent, this));
}

void ShooterDoodad::OnDisable()
{
    EventBus::get_instance()->RemoveListener<IdEvent>(EventBusHandler::Make(&HandleShooterIdEvent, this));
}

bool ShooterDoodad::ArtHasClip(Anim* art, ScriptString* clip)
{
    // Tests run from left to right, so HasClip is called only with art present and a clip named.
    return art != nullptr && !ScriptRuntime::StringIsNullOrEmpty(clip) && art->HasClip(clip);
}

void ShooterDoodad::PlayArtClip(Anim* art, ScriptString* clip)
{
    if (ArtHasClip(art, clip))
        art->Play(clip);
}

void ShooterDoodad::PlayFireClip(Anim* art, ScriptString* fireClip, ScriptString* idleClip)
{
    if (!ArtHasClip(art, fireClip))
        return;
    // Played first and then followed by the queued idle clip, so the order of these calls matters.
    art->Play(fireClip);
    art->Queue(idleClip);
}

// Spawn relies on the fields set here, so Awake has to run before the first action. Pooling
// depends on the prefab's own Doodad: a prefab without one, or no prefab at all, leaves the flag
// false and sends Spawn down the instantiating path.
void GameObjectSpawnerDoodad::Awake()
{
    m_doodadPrefab = m_prefab != nullptr ? m_prefab->GetComponent<Doodad>() : nullptr;
    m_doodadSupportsPooling = m_doodadPrefab != nullptr && m_doodadPrefab->get_supportsPooling();
    m_cachedTransform = get_transform();
}

void GameObjectSpawnerDoodad::Spawn()
{
    const RevazErevav::Vector3 position = m_cachedTransform->get_position();
    const RevazErevav::Quaternion rotation = m_cachedTransform->get_rotation();
    // The flag is true only when m_doodadPrefab was found, so the pool is not asked for a null
    // prefab.
    if (m_doodadSupportsPooling)
    {
        // Built on the first pooled spawn and then reused, so parameters added to the map later
        // are not in it. It holds the spawner's own parameter objects, not copies, and every
        // pooled doodad is given this same array.
        if (m_spawnParameters == nullptr)
        {
            DoodadParameterMap* own = get_doodadParameters();
            // No map or an empty one gives an array of length 0. That is still not null, so it is
            // not built again.
            const int32_t count = own != nullptr ? own->get_Count() : 0;
            m_spawnParameters = ScriptNewArray<DoodadParameters*>(count);
            for (int32_t i = 0; i < count; ++i)
                (*m_spawnParameters)[i] = own->m_Entries[i].parameter;
        }
        auto* made = ScriptCastTo<Doodad>(PrefabPool::Get(m_doodadPrefab, position, rotation));
        // Sets the scale to 1 whatever the prefab or an earlier use of the pooled object left
        // there.
        made->get_transform()->set_localScale(RevazErevav::Vector3(1.0f, 1.0f, 1.0f));
        // Runs on every pooled spawn, so a reused doodad is set up again from the spawner's
        // parameters.
        static_cast<IDoodad*>(made)->OnInit(m_spawnParameters);
        return;
    }
    // This path creates a new object per action and passes it no parameters from here; only its
    // scale is set.
    auto* made = ScriptCastTo<RevazErevav::GameObject>(Instantiate(m_prefab, position, rotation));
    if (made != nullptr)
        made->get_transform()->set_localScale(RevazErevav::Vector3(1.0f, 1.0f, 1.0f));
}
}

SCRIPT_MEMBERS(Corvane::Speck::ShooterDoodad)
{
    builder.Abstract();
    SCRIPT_FIELD(delay).Private().NotSerialized();
    SCRIPT_FIELD(interval).Private().NotSerialized();
    SCRIPT_FIELD(activateEventId).Private().NotSerialized();
    SCRIPT_FIELD(deactivateEventId).Private().NotSerialized();
    SCRIPT_FIELD(repeating).Private().NotSerialized();
    SCRIPT_FIELD(shootOnlyWhenOnScreen).Private().NotSerialized();
    SCRIPT_FIELD(m_activated).Private().NotSerialized();
    SCRIPT_METHOD(get_activated);
    SCRIPT_METHOD(OnEnable);
    SCRIPT_METHOD(OnDisable);
}

SCRIPT_MEMBERS(Corvane::Speck::GameObjectSpawnerDoodad)
{
    // The prefab is the spawner's one serialized field; the others are worked out in Awake or on
    // the first pooled spawn.
    SCRIPT_FIELD(m_prefab);
    SCRIPT_FIELD(m_spawnParameters).Private().NotSerialized();
    SCRIPT_FIELD(m_doodadPrefab).Private().NotSerialized();
    SCRIPT_FIELD(m_cachedTransform).Private().NotSerialized();
    SCRIPT_FIELD(m_doodadSupportsPooling).Private().NotSerialized();
    SCRIPT_METHOD(Awake);
}
