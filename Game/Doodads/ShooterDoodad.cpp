/*
 * Runs the timing and switching that shooters share. OnInit copies the doodad parameters into
 * fields and then sets the starting activation; later, id events reaching HandleIdEvent switch it.
 * Activation starts a coroutine that waits out the delay, calls AttemptSpawn, and then ends or
 * waits the interval and goes round again, while deactivation stops it. AttemptSpawn applies the
 * optional camera test before the virtual Spawn. The coroutine reads the shooter's fields as it
 * goes, so a changed delay or interval reaches a wait already under way.
 */
#include "Game/Doodads/ShooterDoodad.h"

#include <cmath>

#include "Game/DoodadBase/Doodad.h"
#include "Game/DoodadBase/DoodadParameters.h"
#include "Game/Doodads/DoodadParameterTypes.h"
#include "Game/Events/EventBus.h"
#include "Game/Events/EventBusHandler.h"
#include "Game/Events/EventTypes.h"
#include "Game/Framework/FrameworkErrors.h"
#include "Game/Framework/FrameworkLog.h"
#include "Game/Framework/FrameworkRoutine.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Framework/InsertionOrderedMap.h"
#include "Game/Framework/LogPrefixes.h"
#include "Game/Framework/RoutineState.h"
#include "Game/Presentation/Anim.h"
#include "Game/Presentation/CameraView.h"
#include "Game/Time/GameTime.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"

namespace Corvane::Speck
{
namespace
{
// Null is tested first, so StringLength is called only on a real string.
bool IsEmptyEventId(ScriptString* text)
{
    return text == nullptr || ScriptRuntime::StringLength(text) == 0;
}

void HandleShooterIdEvent(ScriptObject* target, ScriptObject* record)
{
    // The casts are unchecked: this function must be registered only for IdEvent and with a
    // ShooterDoodad as target.
    static_cast<ShooterDoodad*>(target)->HandleIdEvent(static_cast<IdEvent*>(record));
}

// Stored in routine.state. A wait passes its own phase to Yield, so the next step resumes that
// wait.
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
    // Phases follow each other within one step until a wait yields or the routine ends, so a delay
    // of 0 acts in the first step.
    for (;;)
    {
        switch (routine.state)
        {
        case kStartDelay:
            elapsed->time = 0.0f;
            routine.state = kDelaying;
            break;
        case kDelaying:
            if (elapsed->time < shooter->delay)
            {
                // The frame's time is added before yielding. With a delay of 1 and frames of 0.5,
                // the first two steps bring elapsed to 0.5 and 1, and the third step acts.
                elapsed->time += GameTime::get_deltaTime();
                return routine.Yield(kDelaying, nullptr);
            }
            routine.state = kSpawnOnce;
            break;
        case kSpawnOnce:
            // Restarting from zero drops any overshoot: with an interval of 1 and frames of 0.4,
            // the wait ends at 1.2 and the extra 0.2 is not carried into the next one.
            elapsed->time = 0.0f;
            shooter->AttemptSpawn();
            // A single-action shooter ends here even if the camera test skipped its action, so an
            // attempt made off screen is not retried.
            if (!shooter->repeating)
                return false;
            routine.state = kAwaitingInterval;
            break;
        case kAwaitingInterval:
            if (elapsed->time < shooter->interval)
            {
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

// Each call adds one type to the base class's list; these are the parameters OnInit looks up, and
// each may be absent.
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
    // Absent parameters mean no delay, the default interval, no switch ids, repeating, and no
    // camera test.
    delay = delayParameter != nullptr ? delayParameter->get_delayTime() : 0.0f;
    interval = intervalParameter != nullptr ? intervalParameter->get_interval() : kDefaultInterval;
    activateEventId = switchParameter != nullptr ? switchParameter->get_activeEventId() : nullptr;
    deactivateEventId = switchParameter != nullptr ? switchParameter->get_deactiveEventId() : nullptr;
    repeating = repeatParameter != nullptr ? repeatParameter->get_repeatAction() : true;
    shootOnlyWhenOnScreen = cameraParameter != nullptr && cameraParameter->get_value();
    // With an interval of 0 the wait test 0 < 0 fails at once, so a repeating routine would go
    // round without ever yielding. Zero and negative values therefore become 3; a single-action
    // shooter does not read the interval and keeps its value.
    if (repeating && intervalParameter != nullptr && interval <= 0.0f)
        interval = kDefaultInterval;
    // An interval that is no number never compares as passed, so the shooter would act every
    // frame: it takes the default too, with an error.
    if (repeating && std::isnan(interval))
    {
        Framework::LogError(Framework::RealTimeInBraces() + "Shooter " +
                            Framework::Utf8(get_gameObject()->get_name()) +
                            " has an interval that is not a number; it waits 3 seconds.");
        interval = kDefaultInterval;
    }
    // Comes last because the routine it may start reads the fields set above. No activation id
    // means the shooter starts active; otherwise it waits for that id, and a shooter already
    // running is stopped.
    set_activated(IsEmptyEventId(activateEventId));
}

void ShooterDoodad::set_activated(bool value)
{
    // An unchanged value is ignored, so a repeated activation id neither starts a second loop nor
    // restarts the delay. The flag stays true after a single action has finished, so acting again
    // takes a deactivation first.
    if (m_activated == value)
        return;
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
    StopAllCoroutines();
}

ScriptObject* ShooterDoodad::DelayThenSpawnLoop()
{
    // Each activation gets a new RoutineState, so elapsed time from a stopped loop is not picked
    // up again.
    return FrameworkRoutine::Make(&DelayThenSpawnLoopStep, this, ScriptNew<RoutineState>());
}

bool ShooterDoodad::IsOnScreen()
{
    return Framework::Required(ICameraView::get_current())->IsInsideCameraBounds(get_position(), 0.0f);
}

void ShooterDoodad::AttemptSpawn()
{
    // The camera is asked only when the flag is set, so other shooters do not need a current
    // camera view.
    if (shootOnlyWhenOnScreen && !IsOnScreen())
        return;
    Spawn();
}

void ShooterDoodad::HandleIdEvent(IdEvent* e)
{
    ScriptString* id = e->get_eventId();
    // The empty checks keep a shooter without switch ids from matching an event whose id is empty.
    // Activation is tested first, so when both ids are equal the event only activates.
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
    // Only listening stops here; the activation flag is left as it was.
    EventBus::get_instance()->RemoveListener<IdEvent>(EventBusHandler::Make(&HandleShooterIdEvent, this));
}

bool ShooterDoodad::ArtHasClip(Anim* art, ScriptString* clip)
{
    return art != nullptr && !ScriptRuntime::StringIsNullOrEmpty(clip) && art->HasClip(clip);
}

void ShooterDoodad::PlayArtClip(Anim* art, ScriptString* clip)
{
    if (ArtHasClip(art, clip))
        art->Play(clip);
}

void ShooterDoodad::PlayFireClip(Anim* art, ScriptString* fireClip, ScriptString* idleClip)
{
    // Without the firing clip the idle clip is not queued either, so whatever the art is playing
    // goes on undisturbed.
    if (!ArtHasClip(art, fireClip))
        return;
    art->Play(fireClip);
    art->Queue(idleClip);
}
}

SCRIPT_MEMBERS(Corvane::Speck::ShooterDoodad)
{
    // Registered as abstract: the base Spawn does nothing, and a concrete kind supplies the
    // action.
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
