/*
 * Builds and keeps the transition that plays a named clip from an Animation. The clip name comes
 * from m_clipName or else the transition name, and the delegate is made the first time it is asked
 * for. Later calls reuse that delegate, so changing the clip name or direction afterwards does not
 * make a new one.
 */
#include "Game/Framework/Anim/CvAnimTransition.h"

#include "Game/Framework/Anim/AnimTransition.h"
#include "Game/Framework/Anim/ComponentTransitionSupport.h"
#include "Game/Framework/Anim/InstantActionTransition.h"
#include "Game/Framework/CvCallback.h"
#include "Game/Framework/CvUtils.h"
#include "Game/Framework/FrameworkLog.h"
#include "Game/Framework/FrameworkObjects.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Framework/LogPrefixes.h"
#include "ScriptEngine/AnimationTypes.h"

RevazErevav::Animation* CvAnimTransition::get_anim()
{
    // The looked-up component is not stored, so the lookup is repeated on each call while
    // m_animation is not alive.
    return Framework::IsAlive(m_animation) ? m_animation : CvUtils::GetComponent<RevazErevav::Animation>(get_gameObject());
}

ScriptString* CvAnimTransition::get_clipName()
{
    // With both stored names empty, get_transitionName asks the delegate, so reading the clip name
    // can create it.
    return !IsEmpty(m_clipName) ? m_clipName : get_transitionName();
}

RevazErevav::AnimationClip* CvAnimTransition::ClipNamed(ScriptString* name)
{
    RevazErevav::Animation* anim = get_anim();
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
    // With m_clipName empty and m_transitionName "Open", the clip looked up is "Open"; with both
    // empty, ClipNamed returns null and the warning branch runs.
    RevazErevav::AnimationClip* clip = ClipNamed(clipName);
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

SCRIPT_MEMBERS(CvAnimTransition)
{
    SCRIPT_FIELD(m_animation);
    SCRIPT_FIELD(m_reverse);
    SCRIPT_FIELD(m_clipName);
    SCRIPT_FIELD(m_transition).NotSerialized();
}
