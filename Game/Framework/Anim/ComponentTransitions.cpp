/*
 * Implements transitions that play a clip, move an object, wipe a texture or drive a tweener, and
 * the scene components that wrap them. A transition component makes its delegate on first use from
 * its own fields, keeps it in m_transition and forwards start, name, timing and completion calls
 * to it. The With methods return the component, not the delegate, so linked calls stay on the
 * component. The start that takes andRun also sends a message to the game object, which
 * CvTransitionSound answers with a sound.
 */
#include "Game/Framework/Anim/ComponentTransitions.h"

#include "Game/Framework/CvUtils.h"
#include "Game/Framework/FrameworkGameFunctions.h"
#include "Platform/ScriptRuntime/ScriptCasts.h"
#include "Platform/ScriptRuntime/ScriptReflection.h"
#include "ScriptEngine/Materials.h"
#include "ScriptEngine/Time.h"

namespace
{
bool IsEmpty(ScriptString* text)
{
    return text == nullptr || ScriptRuntime::StringLength(text) == 0;
}
}

namespace Corvane::Anim
{
AnimTransition::AnimTransition(RevazErevav::Animation* anim, RevazErevav::AnimationClip* clip, ScriptString* name,
                               bool reverse)
    : m_reverse(reverse), m_animation(anim), m_clip(clip)
{
    transitionName = name;
}

RevazErevav::AnimationState* AnimTransition::State()
{
    return m_animation->get_Item(m_clip->get_name());
}

void AnimTransition::DoStartTransition(float)
{
    // Play comes before the state is changed; time and speed then set where the clip begins and
    // which way it runs. A 2 s clip in reverse starts at time 2 with speed -1.
    m_animation->Play(m_clip->get_name());
    RevazErevav::AnimationState* state = State();
    state->set_time(m_reverse ? state->get_length() : 0.0f);
    state->set_speed(m_reverse ? -1.0f : 1.0f);
}

void AnimTransition::DoUpdateTransition(float, float)
{
    const bool playing = m_animation->IsPlaying(m_clip->get_name());
    const float time = playing ? State()->get_time() : 0.0f;
    // A clip that no longer plays counts as finished, so a clip stopped from elsewhere does not
    // leave the transition running.
    if (!playing || (m_reverse ? time == 0.0f : time >= m_clip->get_length()))
        static_cast<Transition*>(this)->Complete();
}

void AnimTransition::DoCompleteEarly()
{
    // The clip has to be playing for Sample to apply its pose, so it is started again if it has
    // stopped. Sample then sets the pose at once instead of at the next animation update.
    if (!m_animation->IsPlaying(m_clip->get_name()))
        m_animation->Play(m_clip->get_name());
    State()->set_normalizedTime(m_reverse ? 0.0f : 1.0f);
    m_animation->Sample();
}

// Maps progress to a position on the straight line between the two points: from x = 2 to x = 6, a
// value of 0.25 gives x = 3. Self space moves the subject relative to its parent, other values in
// world space.
void FromToTranslation::set_displayPctComplete(float value)
{
    const RevazErevav::Vector3 position = RevazErevav::Vector3::Lerp(m_fromPos, m_toPos, value);
    if (m_space == RevazErevav::Space::Self)
        m_subject->set_localPosition(position);
    else
        m_subject->set_position(position);
}

void UVWipeTransition::DoStartTransition(float)
{
    // The renderer is enabled only for the length of the wipe; DoComplete disables it again.
    // Setting progress to 0 here puts the texture at its starting offset without waiting for the
    // first update.
    m_wipeRenderer->set_enabled(true);
    set_displayPctComplete(0.0f);
}

void UVWipeTransition::set_displayPctComplete(float value)
{
    RevazErevav::Material* material = m_wipeRenderer->get_material();
    material->set_mainTextureOffset(RevazErevav::Vector2::Lerp(fromOffset, toOffset, value));
    m_wipeRenderer->set_material(material);
}

void UVWipeTransition::DoComplete()
{
    m_wipeRenderer->set_enabled(false);
}

TimedTransition* FromToTranslationComp::get_timedTransitionDelegate()
{
    // Made once, from the fields as they stand at the first call, with this component's own
    // transform as the subject.
    if (m_transition == nullptr)
    {
        m_transition = ScriptNew<FromToTranslation>(m_fromPos, m_toPos, Component::get_transform(), m_space);
        // m_transition is set before the name is asked for: with no stored name,
        // get_transitionName turns to the delegate, which must already exist by then.
        static_cast<Transition*>(m_transition)->set_transitionName(get_transitionName());
    }
    return m_transition;
}
}

namespace Corvane::RIRI
{
UITweenerTransition::UITweenerTransition(UITweener* tweener, bool forward) : m_tweener(tweener), m_forward(forward)
{
    // A tweener on an object named "Door" gives "Door-tween-f" going forward and "Door-tween-r" in
    // reverse. The tweener must not be null, as its object is read here.
    transitionName = Framework::Text(Framework::Utf8(tweener->get_gameObject()->get_name()) + "-tween-" +
                                     (forward ? "f" : "r"));
}

// The method is looked up once and kept, but each call makes a new delegate. Removing a callback
// therefore depends on matching its target and method, not the delegate's identity.
EventDelegate::Callback* UITweenerTransition::FinishedCallback()
{
    static const ScriptMethod* const method =
        ScriptRuntime::ClassFindMethodByParameters(ScriptClassOf<UITweenerTransition>(), "OnFinished", {}, true);
    return ScriptDelegateCreate<EventDelegate::Callback>(this, method);
}

void UITweenerTransition::DoStartTransition(float)
{
    m_tweener->set_enabled(true);
    // Play sets the direction first because ResetToBeginning picks its end from it: a reversed
    // tween has to begin at the far end.
    m_tweener->Play(m_forward);
    m_tweener->ResetToBeginning();
    // The tweener tells when it is done; nothing else would complete this transition. One report
    // is enough: the entry leaves the list once it has run.
    EventDelegate::Add(m_tweener->onFinished, FinishedCallback(), true);
}

void UITweenerTransition::DoComplete()
{
    // Completion may come from elsewhere than the tweener, and the callback would then still be
    // listed and report a later run of the tweener to this transition.
    EventDelegate::Remove(m_tweener->onFinished, FinishedCallback());
}

void UITweenerTransition::DoCompleteEarly()
{
    // The callback goes first, so that sampling the end as finished cannot report back into this
    // transition. Disabling the tweener last keeps its own updates from moving the object off the
    // end value.
    EventDelegate::Remove(m_tweener->onFinished, FinishedCallback());
    m_tweener->Sample(get_endSample(), true);
    m_tweener->set_enabled(false);
}

// FinishedCallback finds this by name and empty parameter list, so a change to either must be made
// there too.
void UITweenerTransition::OnFinished()
{
    static_cast<Anim::Transition*>(this)->Complete();
}
}

ScriptString* CvTransitionBase::get_transitionName()
{
    // The component's own name wins; null or empty falls back to the delegate's, which makes the
    // delegate if there is none yet.
    return !IsEmpty(m_transitionName) ? m_transitionName : get_transitionDelegate()->get_transitionName();
}

void CvTransitionBase::set_transitionName(ScriptString* value)
{
    // Stored in both places, so the component and its delegate report the same name.
    m_transitionName = value;
    get_transitionDelegate()->set_transitionName(value);
}

void CvTransitionBase::StartTransition()
{
    // Goes straight to the delegate; this component sends OnTransitionStart only from the overload
    // that takes andRun.
    get_transitionDelegate()->StartTransition(RevazErevav::Time::get_time());
}

void CvTransitionBase::StartTransition(float time)
{
    get_transitionDelegate()->StartTransition(time);
}

void CvTransitionBase::StartTransition(float time, bool andRun)
{
    Corvane::Anim::Transition* transition = get_transitionDelegate();
    // Sent before the delegate starts, since afterwards the running test would hold. A transition
    // already running is not announced again, and an object with no listener is fine.
    if (!transition->get_isTransitionRunning())
        get_gameObject()->SendMessage(Framework::Text("OnTransitionStart"), get_transitionName(),
                                      RevazErevav::SendMessageOptions::DontRequireReceiver);
    transition->StartTransition(time, andRun);
}

Corvane::Anim::Transition* CvTransitionBase::WithCompletedAction(CvCallback* callback)
{
    get_transitionDelegate()->WithCompletedAction(callback);
    return this;
}

Corvane::Anim::Transition* CvTransitionBase::WithName(ScriptString* name)
{
    set_transitionName(name);
    return this;
}

// The timing settings live in the delegate only; the component keeps no copy of them.
Corvane::Anim::TimedTransition* CvTimedTransition::WithDelay(float delay)
{
    Delegate()->WithDelay(delay);
    return this;
}

Corvane::Anim::TimedTransition* CvTimedTransition::WithEasingFunction(CvCallback* easing)
{
    Delegate()->WithEasingFunction(easing);
    return this;
}

Corvane::Anim::TimedTransition* CvTimedTransition::WithDur(float duration)
{
    Delegate()->WithDur(duration);
    return this;
}

ScriptString* CvTimedTransition::get_transitionName()
{
    // The same fallback as in CvTransitionBase, but through the timed delegate.
    return !IsEmpty(m_transitionName) ? m_transitionName : Delegate()->get_transitionName();
}

void CvTimedTransition::set_transitionName(ScriptString* value)
{
    m_transitionName = value;
    Delegate()->set_transitionName(value);
}

Corvane::Anim::Transition* CvTimedTransition::WithCompletedAction(CvCallback* callback)
{
    Delegate()->WithCompletedAction(callback);
    return this;
}

Corvane::Anim::Transition* CvTimedTransition::WithName(ScriptString* name)
{
    set_transitionName(name);
    return this;
}

RevazErevav::Animation* CvAnimTransition::get_anim()
{
    // An unset or destroyed animation falls back to the one on this object. The result is not
    // stored, so the search is repeated at each call, and callers must allow for null.
    return Framework::IsAlive(m_animation) ? m_animation : CvUtils::GetComponent<RevazErevav::Animation>(get_gameObject());
}

ScriptString* CvAnimTransition::get_clipName()
{
    // With no clip name, the transition's name serves as one: a transition named "FadeIn" looks
    // for the clip "FadeIn".
    return !IsEmpty(m_clipName) ? m_clipName : get_transitionName();
}

RevazErevav::AnimationClip* CvAnimTransition::ClipNamed(ScriptString* name)
{
    RevazErevav::Animation* anim = get_anim();
    // A missing animation or an empty name gives null, not an error.
    return anim != nullptr && !IsEmpty(name) ? anim->GetClip(name) : nullptr;
}

RevazErevav::AnimationClip* CvAnimTransition::get_clip()
{
    return ClipNamed(get_clipName());
}

Corvane::Anim::Transition* CvAnimTransition::get_transitionDelegate()
{
    if (m_transition != nullptr)
        return m_transition;
    // While the delegate is being made the names fall back no further than the stored name (the
    // delegate's own would be asked for before it exists).
    ScriptString* clipName = !IsEmpty(m_clipName) ? m_clipName : m_transitionName;
    RevazErevav::AnimationClip* clip = ClipNamed(clipName);
    // Without a clip the delegate becomes an action that does nothing, so callers still get a
    // transition they can start and complete. It is kept like a real one: the warning comes once,
    // and a clip added later is not picked up.
    if (!Framework::IsAlive(clip))
    {
        Framework::LogWarning(Framework::TimePrefix() + " " + Framework::Utf8(CvUtils::FullName(this)) +
                              " no clip for name '" + Framework::Utf8(clipName) + "'");
        m_transition = ScriptNew<Corvane::Anim::InstantActionTransition>(
            std::initializer_list<CvCallback*>{CvCallback::Make(+[](const CvCallback&) {})});
        return m_transition;
    }
    m_transition = ScriptNew<Corvane::Anim::AnimTransition>(get_anim(), clip, m_transitionName, m_reverse);
    return m_transition;
}

Corvane::Anim::TimedTransition* CvUVWipeTransition::get_timedTransitionDelegate()
{
    if (m_transition == nullptr)
    {
        // An unset or destroyed renderer is replaced by the one on this object, and the field
        // keeps it.
        if (!Framework::IsAlive(m_wipeRenderer))
            m_wipeRenderer = CvUtils::GetComponent<RevazErevav::Renderer>(get_gameObject());
        // The scene's 2D offsets are widened with z = 0; texture offsets use x and y only.
        m_transition = ScriptNew<Corvane::Anim::UVWipeTransition>(
            m_wipeRenderer, RevazErevav::Vector3(m_fromOffset.x, m_fromOffset.y, 0.0f),
            RevazErevav::Vector3(m_toOffset.x, m_toOffset.y, 0.0f));
    }
    return m_transition;
}

Corvane::Anim::Transition* CvUITweenerTransition::get_transitionDelegate()
{
    if (m_transition == nullptr)
    {
        // Uses the assigned tweener, or else the one on this object. One of them must exist,
        // because the transition's constructor reads the tweener's object to build its name.
        UITweener* tweener = m_tweener != nullptr ? ScriptViewAs<UITweener>(m_tweener) : GetComponent<UITweener>();
        m_transition = ScriptNew<Corvane::RIRI::UITweenerTransition>(tweener, m_forward);
    }
    return m_transition;
}

void CvTransitionSound::OnTransitionStart(ScriptString* nameOfStartedTransition)
{
    // Receives the OnTransitionStart message sent by CvTransitionBase on this object. The name
    // picks out one transition where several share the object; other names play nothing.
    if (ScriptStringEqual()(nameOfStartedTransition, m_playOnTransitionName))
        FrameworkGame::PlayOneShot(m_audioToPlay);
}

SCRIPT_MEMBERS(Corvane::Anim::AnimTransition)
{
    SCRIPT_FIELD(m_reverse).Private();
    SCRIPT_FIELD(m_animation).Private();
    SCRIPT_FIELD(m_clip).Private();
}

SCRIPT_MEMBERS(CvAnimTransition)
{
    SCRIPT_FIELD(m_animation);
    SCRIPT_FIELD(m_reverse);
    SCRIPT_FIELD(m_clipName);
    // The delegate is built at run time from the fields above, so it is kept out of the saved
    // scene data.
    SCRIPT_FIELD(m_transition).NotSerialized();
}

SCRIPT_MEMBERS(Corvane::Anim::FromToTranslation)
{
    SCRIPT_FIELD(m_space);
    SCRIPT_FIELD(m_fromPos);
    SCRIPT_FIELD(m_toPos);
    SCRIPT_FIELD(m_subject);
}

SCRIPT_MEMBERS(Corvane::Anim::UVWipeTransition)
{
    SCRIPT_FIELD(m_wipeRenderer).Private();
    SCRIPT_FIELD(fromOffset).Private();
    SCRIPT_FIELD(toOffset).Private();
}

SCRIPT_MEMBERS(Corvane::RIRI::UITweenerTransition)
{
    SCRIPT_FIELD(m_tweener).Private();
    SCRIPT_FIELD(m_forward).Private();
    // Must stay registered: FinishedCallback looks it up by this name.
    SCRIPT_METHOD(OnFinished);
}

SCRIPT_MEMBERS(CvTransitionBase)
{
    builder.Abstract();
    builder.Interface<Corvane::Anim::Transition>();
    SCRIPT_FIELD(m_transitionName);
}

SCRIPT_MEMBERS(CvTimedTransition)
{
    builder.Abstract();
    builder.Interface<Corvane::Anim::TimedTransition>();
    builder.Interface<Corvane::Anim::Transition>();
    SCRIPT_FIELD(m_transitionName);
}

SCRIPT_MEMBERS(Corvane::Anim::FromToTranslationComp)
{
    SCRIPT_FIELD(m_fromPos);
    SCRIPT_FIELD(m_toPos);
    SCRIPT_FIELD(m_space);
    SCRIPT_FIELD(m_transition).NotSerialized();
}

SCRIPT_MEMBERS(CvUVWipeTransition)
{
    SCRIPT_FIELD(m_wipeRenderer);
    SCRIPT_FIELD(m_fromOffset);
    SCRIPT_FIELD(m_toOffset);
    SCRIPT_FIELD(m_transition).NotSerialized();
}

SCRIPT_MEMBERS(CvUITweenerTransition)
{
    SCRIPT_FIELD(m_tweener);
    SCRIPT_FIELD(m_forward);
    SCRIPT_FIELD(m_transition).NotSerialized();
}

SCRIPT_MEMBERS(CvTransitionSound)
{
    SCRIPT_FIELD(m_playOnTransitionName);
    SCRIPT_FIELD(m_audioToPlay);
    // Must stay registered under this name for SendMessage to find it.
    SCRIPT_METHOD(OnTransitionStart);
}
