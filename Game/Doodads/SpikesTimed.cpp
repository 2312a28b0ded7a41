/*
 * Drives spikes that come out and go in by events, delays and an optional cycle. ActivateSpikes
 * and DeactivateSpikes only file requests, activating and deactivating; DoUpdate turns them into
 * the activated state once their delay has passed, and Appear and Disappear change what is seen
 * and set visible. One clock, elapsedTime, serves both delays and the cycle, and DoUpdate zeroes
 * it whenever one of them has run out. The trigger collider is separate from visible: it comes on
 * when elapsedAppearTime reaches the length of the appear clip.
 */
#include "Game/Doodads/SpikesTimed.h"

#include "Game/Characters/HitBox.h"
#include "Game/Characters/Tobbin.h"
#include "Game/Doodads/DoodadParameterTypes.h"
#include "Game/Doodads/SpikesTimedParameters.h"
#include "Game/Doodads/TobbinTriggerDoodad.h"
#include "Game/Events/EventBus.h"
#include "Game/Events/EventBusHandler.h"
#include "Game/Events/EventTypes.h"
#include "Game/Framework/FrameworkLog.h"
#include "Game/Framework/FrameworkObjects.h"
#include "Game/Framework/FrameworkRoutine.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Framework/InsertionOrderedMap.h"
#include "Game/Framework/LogPrefixes.h"
#include "Game/Level/GameplayManager.h"
#include "Game/Math/BoundsUtility.h"
#include "Game/Presentation/Anim.h"
#include "Game/Presentation/Audio/AudioManager.h"
#include "Game/Presentation/CameraView.h"
#include "Game/Presentation/CvAnim.h"
#include "Game/Time/GameTime.h"
#include "Kits/InterfaceToolkit/Tweens/TweenPosition.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptEngine/PhysicsTypes.h"
#include "ScriptEngine/Time.h"
#include "ScriptEngine/Values/Bounds.h"

namespace Corvane::Speck
{
namespace SE = RevazErevav;

// Carries the remaining wait from one step of the sound routine to the next, since the step is a
// plain function that keeps no state of its own.
class SpikesSfxDelay : public ScriptObject
{
    SCRIPT_CLASS(SpikesSfxDelay, ScriptObject, kGameAssemblyName, "Corvane.Speck", "SpikesSfxDelay")
public:
    float remaining = 0.0f;
};

namespace
{
void LogSpikesWarning(const std::string& text)
{
    Framework::LogWarning(Framework::RealTimeInBraces() + text);
}

// False for a missing animation, an empty clip name or an unknown clip, so callers can warn
// instead of playing it.
bool SpikesHasClip(Anim* anim, ScriptString* clip)
{
    return anim != nullptr && !ScriptRuntime::StringIsNullOrEmpty(clip) && anim->HasClip(clip);
}

SE::Collider* SpikesColliderOf(SE::Component* owner)
{
    return static_cast<SE::Collider*>(owner->get_collider());
}

// Positive overlap of the two boxes' x-y rectangles; shared edges do not count.
bool SpikesRectanglesOverlap(SE::Bounds a, SE::Bounds b)
{
    const SE::Vector3 aMin = a.get_min(), aMax = a.get_max(), bMin = b.get_min(), bMax = b.get_max();
    // Strict comparisons leave out mere contact: x ranges 0 to 1 and 1 to 2 fail on 1 < 1.
    return aMin.x < bMax.x && bMin.x < aMax.x && aMin.y < bMax.y && bMin.y < aMax.y;
}

// Bridges the event bus, which calls a plain function, to the method. The unchecked casts hold
// because OnEnable registers it for IdEvent with a SpikesTimed as the target.
void HandleSpikesIdEvent(ScriptObject* target, ScriptObject* record)
{
    static_cast<SpikesTimed*>(target)->HandleIdEvent(static_cast<IdEvent*>(record));
}

// Runs once per frame until the wait is used up; returning false ends the routine.
bool DelayedActivationSfxStep(FrameworkRoutine& routine)
{
    auto* spikes = static_cast<SpikesTimed*>(routine.self);
    auto* delay = static_cast<SpikesSfxDelay*>(routine.argument);
    if (delay->remaining > 0.0f)
    {
        delay->remaining -= GameTime::get_deltaTime();
        return routine.Yield(0, ScriptNew<SE::WaitForEndOfFrame>());
    }
    // Tested when the wait is over, so the sound depends on where the camera is then and not on
    // where it was when the spikes appeared.
    if (spikes->get_onScreen())
        Corvane::Audio::AudioManager::PlayOneShot(spikes->m_activateSfx);
    return false;
}
}

ScriptArrayOf<System::Type*>* SpikesTimed::get_doodadParameterTypes()
{
    // These are the three kinds OnInit asks for, so the two lists have to change together.
    ScriptArrayOf<System::Type*>* types = ScriptNewArray<System::Type*>(3);
    (*types)[0] = ScriptSystemTypeOf<SpikesTimedParameters>();
    (*types)[1] = ScriptSystemTypeOf<ActiveDeactiveEventIdDoodadParameter>();
    (*types)[2] = ScriptSystemTypeOf<RepeatableActionParameter>();
    return types;
}

void SpikesTimed::OnInit(ScriptArrayOf<DoodadParameters*>* doodadParams)
{
    TobbinTriggerDoodad::OnInit(doodadParams);
    auto* ids = GetParameter<ActiveDeactiveEventIdDoodadParameter>();
    activateEventId = ids != nullptr ? ids->get_activeEventId() : Framework::Text("");
    deactivateEventId = ids != nullptr ? ids->get_deactiveEventId() : Framework::Text("");
    auto* repeat = GetParameter<RepeatableActionParameter>();
    // Without the parameter the spikes repeat.
    repeatAction = repeat != nullptr ? repeat->get_repeatAction() : true;
    activating = deactivating = visible = hasFired = false;
    elapsedAppearTime = 0.0f;
    auto* parameters = GetParameter<SpikesTimedParameters>();
    if (parameters != nullptr)
    {
        activationDelayTime = parameters->m_activationDelaySeconds;
        deactivationDelayTime = parameters->m_deactivationDelaySeconds;
        cyclesOnActivation = parameters->m_cyclesOnActivation;
        interval = parameters->m_interval;
    }
    else
        LogSpikesWarning("SpikedTimed was expecting to get SpikesTimedParameters passed to it!");
    // With no activating id no event could ever start the spikes, so they start by themselves;
    // startOnAwake does the same for spikes that have an id. This only files the request, and the
    // activation delay still applies.
    if (ScriptRuntime::StringIsNullOrEmpty(activateEventId) || (parameters != nullptr && parameters->startOnAwake))
        ActivateSpikes();
    InstantiateAnimation();
    // The trigger stays off until the spikes have come out, so hidden spikes do not hurt.
    if (SE::Collider* own = SpikesColliderOf(this))
        own->set_enabled(false);
    if (spikeAnim != nullptr)
        m_visibleBounds = spikeAnim->get_bounds();
    m_initted = true;
}

void SpikesTimed::ActivateSpikes()
{
    // A pending deactivation is timed on the same clock, so restarting it here would lengthen that
    // wait.
    if (!deactivating)
        elapsedTime = 0.0f;
    activating = true;
}

void SpikesTimed::DeactivateSpikes()
{
    // Mirrors ActivateSpikes. A request made before activation stays pending until then: without
    // cycling, delays of 1 and 2 requested together switch the spikes on at 1 and off at 3,
    // because the clock is zeroed in between.
    if (!activating)
        elapsedTime = 0.0f;
    deactivating = true;
}

void SpikesTimed::HandleIdEvent(IdEvent* e)
{
    ScriptString* id = e->get_eventId();
    // An empty id matches nothing, so an event without an id cannot set off spikes that have none.
    // If both ids are the same, the event only activates.
    if (!ScriptRuntime::StringIsNullOrEmpty(activateEventId) && ScriptStringEqual()(id, activateEventId))
        ActivateSpikes();
    else if (!ScriptRuntime::StringIsNullOrEmpty(deactivateEventId) && ScriptStringEqual()(id, deactivateEventId))
        DeactivateSpikes();
}

void SpikesTimed::OnEnable()
{
    EventBus::get_instance()->AddListener<IdEvent>(EventBusHandler::Make(&HandleSpikesIdEvent, this));
}

void SpikesTimed::OnDisable()
{
    // Must name the same function and target as OnEnable for the listener to be found and removed.
    EventBus::get_instance()->RemoveListener<IdEvent>(EventBusHandler::Make(&HandleSpikesIdEvent, this));
}

void SpikesTimed::DoUpdate()
{
    // The bounds only grow here, so they come to cover the whole path of the animation and the
    // screen test does not depend on its current pose. This goes on during a pause, while the
    // clocks below stand still.
    if (spikeAnim != nullptr)
        m_visibleBounds.Encapsulate(spikeAnim->get_bounds());
    if (!m_initted || GameplayManager::IsGameplayPaused())
        return;
    const float frame = SE::Time::get_deltaTime();
    elapsedTime += frame;
    // A request to activate spikes that are already active waits here until they have been
    // deactivated.
    if (activating && !activated)
    {
        if (elapsedTime >= activationDelayTime)
        {
            // A spent one-shot keeps the request pending for good.
            if (!repeatAction && hasFired)
                return;
            // Zeroed so that the first cycle interval is counted from the activation and not from
            // the request.
            elapsedTime = 0.0f;
            activating = false;
            activated = true;
            if (!visible)
                Appear();
        }
    }
    else if (deactivating && activated && elapsedTime >= deactivationDelayTime)
    {
        elapsedTime = 0.0f;
        deactivating = false;
        activated = false;
        // Spikes that a cycle has already drawn in need no second Disappear.
        if (visible)
        {
            Disappear();
            hasFired = true;
        }
    }
    // A one-shot is finished after its first retraction, even if it is still activated.
    if (!activated || (!repeatAction && hasFired))
        return;
    elapsedAppearTime = visible ? elapsedAppearTime + frame : 0.0f;
    SE::Collider* own = SpikesColliderOf(this);
    // With an appear clip of 0.5 seconds, the trigger comes on at the first update where
    // elapsedAppearTime is at least 0.5. The test for a disabled collider makes this happen once
    // per appearance.
    if (elapsedAppearTime >= appearTime && own != nullptr && !own->get_enabled())
    {
        own->set_enabled(true);
        Tobbin* hero = Tobbin::get_instance();
        HitBox* hitBox = hero != nullptr ? hero->get_hitBox() : nullptr;
        SE::Collider* heroBox = Framework::IsAlive(hitBox) ? SpikesColliderOf(hitBox) : nullptr;
        // A hero already standing there when the trigger comes on is hit at once through this
        // overlap test, without waiting for the engine to report an entry.
        if (heroBox != nullptr && SpikesRectanglesOverlap(heroBox->get_bounds(), own->get_bounds()))
            OnTobbinTriggerEnter();
    }
    if (cyclesOnActivation)
    {
        // With an interval of 2, the spikes are out for 2 seconds and in for 2, in turn. The clock
        // is zeroed and not reduced by the interval, so any overshoot is dropped.
        if (elapsedTime >= interval)
        {
            if (visible)
            {
                Disappear();
                hasFired = true;
            }
            else
                Appear();
            elapsedTime = 0.0f;
        }
    }
    else if (!visible)
        Appear();
}

void SpikesTimed::Appear()
{
    if (SpikesHasClip(spikeAnim, m_appearClipName))
    {
        spikeAnim->Play(m_appearClipName);
        // DoUpdate holds the trigger back for this long.
        appearTime = spikeAnim->GetLength(m_appearClipName);
    }
    else
        LogSpikesWarning("SpikesTimed is unable to play an appear animation clip.");
    if (m_activateSfx != nullptr)
    {
        // A delayed sound leaves the screen test to the routine; an immediate one makes it here.
        if (m_activateSfxDelay > 0.0f)
            StartCoroutine(DelayedActivationSfx(m_activateSfxDelay));
        else if (get_onScreen())
            Corvane::Audio::AudioManager::PlayOneShot(m_activateSfx);
    }
    else
        LogSpikesWarning("SpikesTimed is unable to play an appear sound effect.");
    // Set even when the clip or the sound is missing, so that cycle and deactivation go on working
    // without them.
    visible = true;
}

void SpikesTimed::Disappear()
{
    if (SpikesHasClip(spikeAnim, m_disappearClipName))
        spikeAnim->Play(m_disappearClipName);
    else
        LogSpikesWarning("SpikesTimed is unable to play a disappear animation clip.");
    // The trigger goes off as the retraction starts, not when its clip ends.
    if (SE::Collider* own = SpikesColliderOf(this))
        own->set_enabled(false);
    else
        LogSpikesWarning("SpikesTimed is missing a trigger collider.");
    if (get_onScreen())
        Corvane::Audio::AudioManager::PlayOneShot(m_deactivateSfx);
    visible = false;
}

// Packs the wait into an object for DelayedActivationSfxStep and returns the routine for
// StartCoroutine to run.
ScriptObject* SpikesTimed::DelayedActivationSfx(float delayTime)
{
    auto* delay = ScriptNew<SpikesSfxDelay>();
    delay->remaining = delayTime;
    return FrameworkRoutine::Make(&DelayedActivationSfxStep, this, delay);
}

// Without a camera rig nothing is on screen.
bool SpikesTimed::get_onScreen()
{
    ICameraView* camera = ICameraView::get_current();
    return camera != nullptr && BoundsUtility::Intersect2D(camera->get_cameraBounds(), m_visibleBounds);
}

void SpikesTimed::InstantiateAnimation()
{
    if (!Framework::IsAlive(m_animPrefab) || !Framework::IsAlive(m_animParent))
    {
        LogSpikesWarning("SpikesTimed is missing animation data.");
        return;
    }
    // A repeated OnInit keeps the animation it already has, so there are never two under the
    // parent.
    if (spikeAnim != nullptr)
    {
        LogSpikesWarning("Not instantiating animation because SpikesTimed already has one.");
        return;
    }
    spikeAnim = InstantiateAnim(m_animPrefab, m_animParent);
    if (spikeAnim == nullptr)
        return;
    // An animation moved by a TweenPosition is put at the tween's starting point, so it does not
    // first show up elsewhere.
    if (auto* tween = spikeAnim->get_gameObject()->GetComponent<TweenPosition>())
        spikeAnim->get_transform()->set_localPosition(tween->from);
}
}

SCRIPT_MEMBERS(Corvane::Speck::SpikesSfxDelay)
{
    SCRIPT_FIELD(remaining);
}

// Prefab references, sounds and clip names are serialized, while the flags and clocks DoUpdate
// works with are not.
SCRIPT_MEMBERS(Corvane::Speck::SpikesTimed)
{
    SCRIPT_FIELD(m_animPrefab);
    SCRIPT_FIELD(m_animParent);
    SCRIPT_FIELD(m_activateSfx);
    SCRIPT_FIELD(m_activateSfxDelay);
    SCRIPT_FIELD(m_deactivateSfx);
    SCRIPT_FIELD(m_appearClipName);
    SCRIPT_FIELD(m_disappearClipName);
    SCRIPT_FIELD(m_visibleBounds);
    SCRIPT_FIELD(m_initted).Private().NotSerialized();
    SCRIPT_FIELD(activating).Private().NotSerialized();
    SCRIPT_FIELD(deactivating).Private().NotSerialized();
    SCRIPT_FIELD(activated).Private().NotSerialized();
    SCRIPT_FIELD(visible).Private().NotSerialized();
    SCRIPT_FIELD(hasFired).Private().NotSerialized();
    SCRIPT_FIELD(elapsedTime).Private().NotSerialized();
    SCRIPT_FIELD(elapsedAppearTime).Private().NotSerialized();
    SCRIPT_FIELD(appearTime).Private().NotSerialized();
    SCRIPT_METHOD(OnEnable);
    SCRIPT_METHOD(OnDisable);
}
