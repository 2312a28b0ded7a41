/*
 * Keeps an animation going by picking a new random clip each time the last one has run out.
 * PlayRandomClip records the start time and the clip's length, and Update compares real time
 * against them. The previous pick is not remembered, so the same clip can come up twice running.
 */
#include "Game/Presentation/AutoplayAnimation.h"

#include "Game/Framework/FrameworkErrors.h"
#include "Game/Presentation/Anim.h"
#include "ScriptEngine/Random.h"
#include "ScriptEngine/Time.h"

namespace Corvane::Speck
{
namespace
{
using RevazErevav::Time;
}

void AutoplayAnimation::PlayRandomClip()
{
    const int32_t count = Framework::Required(m_clipsToPlay)->GetLength();
    // An empty list has no clip to pick: the pick would read past its end.
    if (count == 0)
        Framework::Raise("IndexOutOfRangeException", "Index was outside the bounds of the array.");
    ScriptString* clip = (*m_clipsToPlay)[RevazErevav::Random::Range(0, count)];
    m_startTime = Time::get_realtimeSinceStartup();
    // The length is read once per pick; Update waits on this stored value, not on the animation's
    // own state.
    m_clipLength = Framework::Required(m_anim)->GetLength(clip);
    m_anim->Play(clip);
}

void AutoplayAnimation::Update()
{
    if (Time::get_realtimeSinceStartup() - m_startTime > m_clipLength)
        PlayRandomClip();
}
}

SCRIPT_MEMBERS(Corvane::Speck::AutoplayAnimation)
{
    SCRIPT_FIELD(m_anim);
    SCRIPT_FIELD(m_clipsToPlay);
    SCRIPT_FIELD(m_startTime).Private().NotSerialized();
    SCRIPT_FIELD(m_clipLength).Private().NotSerialized();
    SCRIPT_METHOD(Start);
    SCRIPT_METHOD(Update);
}
