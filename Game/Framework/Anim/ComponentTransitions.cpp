#include "Game/Framework/Anim/ComponentTransitions.h"

#include "Game/Framework/CvUtils.h"
#include "Game/Framework/FrameworkGameFunctions.h"
#include "Game/Framework/RIRI/RIRIToolkitFunctions.h"
#include "ScriptEngine/Materials.h"
#include "ScriptEngine/Time.h"

namespace
{
void TweenerFinished(const CvCallback& self, RevazErevav::Component* tweener)
{
    static_cast<Corvane::RIRI::UITweenerTransition*>(self.target)->OnFinished(tweener);
}

void SetEnabled(RevazErevav::Component* component, bool enabled)
{
    Framework::Required(ScriptViewAs<RevazErevav::Behaviour>(component))->set_enabled(enabled);
}

bool IsEmpty(ScriptString* text)
{
    return text == nullptr || ScriptRuntime::StringLength(text) == 0;
}
}

namespace Corvane::Anim
{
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
    if (m_transition == nullptr)
    {
        m_transition = ScriptNew<FromToTranslation>(m_fromPos, m_toPos, Component::get_transform(), m_space);
        static_cast<Transition*>(m_transition)->set_transitionName(get_transitionName());
    }
    return m_transition;
}
}

namespace Corvane::RIRI
{
UITweenerTransition::UITweenerTransition(RevazErevav::Component* tweener, bool forward)
    : m_tweener(tweener), m_forward(forward)
{
    transitionName = Framework::Text(Framework::Utf8(tweener->get_gameObject()->get_name()) + "-tween-" +
                                     (forward ? "f" : "r"));
}

CvCallback* UITweenerTransition::FinishedCallback()
{
    return CvCallback::Make(&TweenerFinished, this);
}

void UITweenerTransition::DoStartTransition(float)
{
    SetEnabled(m_tweener, true);
    Toolkit::PlayTween(m_tweener, m_forward);
    Toolkit::ResetTweenToBeginning(m_tweener);
    // The tweener tells when it is done; nothing else would complete this transition.
    Toolkit::AddTweenFinished(m_tweener, FinishedCallback());
}

void UITweenerTransition::DoComplete()
{
    Toolkit::RemoveTweenFinished(m_tweener, FinishedCallback());
}

void UITweenerTransition::DoCompleteEarly()
{
    Toolkit::RemoveTweenFinished(m_tweener, FinishedCallback());
    Toolkit::SampleTween(m_tweener, get_endSample(), true);
    SetEnabled(m_tweener, false);
}

void UITweenerTransition::OnFinished(RevazErevav::Component*)
{
    static_cast<Anim::Transition*>(this)->Complete();
}
}

ScriptString* CvTransitionBase::get_transitionName()
{
    return !IsEmpty(m_transitionName) ? m_transitionName : get_transitionDelegate()->get_transitionName();
}

void CvTransitionBase::set_transitionName(ScriptString* value)
{
    m_transitionName = value;
    get_transitionDelegate()->set_transitionName(value);
}

void CvTransitionBase::StartTransition()
{
    get_transitionDelegate()->StartTransition(RevazErevav::Time::get_time());
}

void CvTransitionBase::StartTransition(float time)
{
    get_transitionDelegate()->StartTransition(time);
}

void CvTransitionBase::StartTransition(float time, bool andRun)
{
    Corvane::Anim::Transition* transition = get_transitionDelegate();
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

Corvane::Anim::TimedTransition* CvUVWipeTransition::get_timedTransitionDelegate()
{
    if (m_transition == nullptr)
    {
        if (!Framework::IsAlive(m_wipeRenderer))
            m_wipeRenderer = CvUtils::GetComponent<RevazErevav::Renderer>(get_gameObject());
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
        using Corvane::RIRI::ToolkitKind;
        RevazErevav::Component* tweener =
            m_tweener != nullptr ? m_tweener : Corvane::RIRI::Toolkit::Find(get_gameObject(), ToolkitKind::Tweener);
        m_transition = ScriptNew<Corvane::RIRI::UITweenerTransition>(tweener, m_forward);
    }
    return m_transition;
}

void CvTransitionSound::OnTransitionStart(ScriptString* nameOfStartedTransition)
{
    if (ScriptStringEqual()(nameOfStartedTransition, m_playOnTransitionName))
        FrameworkGame::PlayOneShot(m_audioToPlay);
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
    SCRIPT_METHOD(OnTransitionStart);
}
