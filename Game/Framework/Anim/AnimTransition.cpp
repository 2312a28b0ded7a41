/*
 * Drives one clip of an animation as a transition. Starting plays the clip from its beginning or,
 * in reverse, from its end; updates complete the transition when the clip stops or gets there;
 * early completion poses the object at the final frame. The animation and clip must be set before
 * any of this runs.
 */
#include "Game/Framework/Anim/AnimTransition.h"

#include "Game/Framework/FrameworkErrors.h"
#include "ScriptEngine/AnimationTypes.h"

namespace Corvane::Anim
{
AnimTransition::AnimTransition(RevazErevav::Animation* anim, RevazErevav::AnimationClip* clip, ScriptString* name,
                               bool reverse)
    : m_reverse(reverse), m_animation(anim), m_clip(clip)
{
    transitionName = name;
}

// An animation without the clip has no state for it: the null-reference error, as a script
// reading the state would raise.
RevazErevav::AnimationState* AnimTransition::State()
{
    return Framework::Required(m_animation->get_Item(m_clip->get_name()));
}

void AnimTransition::DoStartTransition(float)
{
    m_animation->Play(m_clip->get_name());
    RevazErevav::AnimationState* state = State();
    state->set_time(m_reverse ? state->get_length() : 0.0f);
    state->set_speed(m_reverse ? -1.0f : 1.0f);
}

void AnimTransition::DoUpdateTransition(float, float)
{
    const bool playing = m_animation->IsPlaying(m_clip->get_name());
    // Time is read only while the clip plays, since a stopped clip completes the transition in
    // either direction.
    const float time = playing ? State()->get_time() : 0.0f;
    if (!playing || (m_reverse ? time == 0.0f : time >= m_clip->get_length()))
        static_cast<Transition*>(this)->Complete();
}

void AnimTransition::DoCompleteEarly()
{
    if (!m_animation->IsPlaying(m_clip->get_name()))
        m_animation->Play(m_clip->get_name());
    // Normalized time runs from 0 to 1, so the final pose is 1 going forward and 0 in reverse.
    State()->set_normalizedTime(m_reverse ? 0.0f : 1.0f);
    m_animation->Sample();
}
}

SCRIPT_MEMBERS(Corvane::Anim::AnimTransition)
{
    SCRIPT_FIELD(m_reverse).Private();
    SCRIPT_FIELD(m_animation).Private();
    SCRIPT_FIELD(m_clip).Private();
}
