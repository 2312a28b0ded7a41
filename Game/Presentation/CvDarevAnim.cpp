#include "Game/Presentation/CvDarevAnim.h"

#include <algorithm>
#include <cmath>

#include "Game/Framework/CvCallback.h"
#include "Game/Framework/FrameworkErrors.h"
#include "Game/Framework/FrameworkLog.h"
#include "Game/Framework/FrameworkObjects.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Framework/LogPrefixes.h"
#include "Game/Math/BoundsUtility.h"
#include "Game/Time/GameTime.h"
#include "ScriptEngine/Rendering.h"
#include "ScriptEngine/TypedLookups.h"

namespace Corvane::Speck
{
namespace
{
void WarnUnsupportedEvent(const char* name)
{
    Framework::LogWarning(Framework::RealTimeInBraces() + name + " not supported for Darev animations.");
}
}

CvDarevAnim::DarevAnim::DarevAnim(RevazErevav::Animation* darevAnimation)
    : m_darevAnimation(darevAnimation),
      m_renderers(Framework::Required(darevAnimation)->get_gameObject()->GetComponentsInChildren<RevazErevav::Renderer>())
{
}

std::string CvDarevAnim::DarevAnim::ObjectName()
{
    return Framework::Utf8(get_gameObject()->get_name());
}

void CvDarevAnim::DarevAnim::add_ClipCompleted(CvCallback*) { WarnUnsupportedEvent("ClipCompleted"); }
void CvDarevAnim::DarevAnim::remove_ClipCompleted(CvCallback*) { WarnUnsupportedEvent("ClipCompleted"); }
void CvDarevAnim::DarevAnim::add_LoopCycleCompleted(CvCallback*) { WarnUnsupportedEvent("LoopCycleCompleted"); }
void CvDarevAnim::DarevAnim::remove_LoopCycleCompleted(CvCallback*) { WarnUnsupportedEvent("LoopCycleCompleted"); }

float CvDarevAnim::DarevAnim::get_alpha()
{
    Framework::RaiseNotSupported("Implement me if you want me");
}

void CvDarevAnim::DarevAnim::set_alpha(float)
{
    Framework::RaiseNotSupported("Implement me if you want me");
}

RevazErevav::Color CvDarevAnim::DarevAnim::get_color()
{
    Framework::LogInfo(Framework::RealTimeInBraces() + "color property is not implemented for CvDarevAnim attached to " +
                       ObjectName() + ". Implement it if you want it!");
    return RevazErevav::Color(1.0f, 1.0f, 1.0f, 1.0f);
}

void CvDarevAnim::DarevAnim::set_color(RevazErevav::Color)
{
    get_color();
}

void CvDarevAnim::DarevAnim::set_isHidden(bool value)
{
    if (value == m_isHidden)
        return;
    m_isHidden = value;
    for (int32_t i = 0; m_renderers != nullptr && i < m_renderers->GetLength(); ++i)
        if (RevazErevav::Renderer* renderer = (*m_renderers)[i]; Framework::IsAlive(renderer))
            renderer->set_enabled(!value);
}

ScriptString* CvDarevAnim::DarevAnim::get_currentClip()
{
    RevazErevav::Animation* animation = Animation();
    if (!animation->get_isPlaying())
        return nullptr;
    for (int32_t i = 0; i < animation->GetStateCount(); ++i)
        if (RevazErevav::AnimationState* state = animation->GetStateAtIndex(i);
            state != nullptr && animation->IsPlaying(state->get_name()))
            return state->get_name();
    Framework::LogInfo(Framework::GameTimePrefix(Corvane::Speck::GameTime::get_gameTime()) +
                       " How is an animation playing but not playing any of its clips?");
    return nullptr;
}

bool CvDarevAnim::DarevAnim::OnCamera(RevazErevav::Camera* c)
{
    if (m_renderers == nullptr || !Framework::IsAlive(c) || !c->get_orthographic())
        return false;
    const RevazErevav::Bounds view = BoundsUtility::OrthoCameraBounds(c);
    for (int32_t i = 0; i < m_renderers->GetLength(); ++i)
        if (RevazErevav::Renderer* renderer = (*m_renderers)[i];
            Framework::IsAlive(renderer) && BoundsUtility::Intersect2D(renderer->get_bounds(), view))
            return true;
    return false;
}

RevazErevav::Bounds CvDarevAnim::DarevAnim::get_bounds()
{
    // The list is taken once: a renderer destroyed since is passed over, as hiding passes it over.
    RevazErevav::Bounds bounds = RevazErevav::Bounds();
    bool first = true;
    for (int32_t i = 0; m_renderers != nullptr && i < m_renderers->GetLength(); ++i)
    {
        RevazErevav::Renderer* renderer = (*m_renderers)[i];
        if (!Framework::IsAlive(renderer))
            continue;
        if (first)
            bounds = renderer->get_bounds();
        else
            bounds.Encapsulate(renderer->get_bounds());
        first = false;
    }
    return bounds;
}

void CvDarevAnim::DarevAnim::SetEveryStateSpeed(float speed)
{
    RevazErevav::Animation* animation = Animation();
    for (int32_t i = 0; i < animation->GetStateCount(); ++i)
        if (RevazErevav::AnimationState* state = animation->GetStateAtIndex(i))
            state->set_speed(speed);
}

void CvDarevAnim::DarevAnim::set_speed(float value)
{
    m_speed = value;
    SetEveryStateSpeed(value);
}

float CvDarevAnim::DarevAnim::get_normalizedTime()
{
    ScriptString* clip = get_currentClip();
    if (clip == nullptr)
        return 0.0f;
    return Framework::Required(Animation()->GetState(clip))->get_normalizedTime();
}

void CvDarevAnim::DarevAnim::Pause(bool tf)
{
    SetEveryStateSpeed(tf ? 0.0f : 1.0f);
}

void CvDarevAnim::DarevAnim::Play(ScriptString* clipName)
{
    if (HasClip(clipName))
    {
        Animation()->Play(clipName);
        return;
    }
    Framework::LogWarning(Framework::RealTimeInBraces() + "Clip " +
                          (clipName == nullptr ? std::string() : Framework::Utf8(clipName)) +
                          " could not be found on CvDarevAnim object " + ObjectName());
}

void CvDarevAnim::DarevAnim::PlayIfNotPlaying(ScriptString* clipName)
{
    if (!Animation()->IsPlaying(clipName))
        Animation()->Play(clipName);
}

float CvDarevAnim::DarevAnim::GetLength(ScriptString* clipName)
{
    if (!HasClip(clipName))
        return 0.0f;
    return Framework::Required(Animation()->GetState(clipName))->get_length();
}

void CvDarevAnim::DarevAnim::SetNormalizedTime(ScriptString* clipName, float normalizedTime)
{
    if (!HasClip(clipName))
        return;
    // A position that is no number shows the start.
    const float position = std::isnan(normalizedTime) ? 0.0f : std::clamp(normalizedTime, 0.0f, 1.0f);
    Play(clipName);
    Framework::Required(Animation()->GetState(clipName))->set_normalizedTime(position);
}

Anim* CvDarevAnim::get_anim()
{
    if (m_anim == nullptr)
        if (auto* animation = get_gameObject()->GetComponent<RevazErevav::Animation>())
            m_anim = ScriptNew<DarevAnim>(animation);
    return m_anim;
}
}

SCRIPT_MEMBERS(Corvane::Speck::CvDarevAnim::DarevAnim)
{
    builder.Interface<Corvane::Speck::Anim>();
    SCRIPT_FIELD(m_speed);
    SCRIPT_FIELD(m_isHidden);
    SCRIPT_FIELD(m_darevAnimation);
    SCRIPT_FIELD(m_renderers);
}

SCRIPT_MEMBERS(Corvane::Speck::CvDarevAnim)
{
    SCRIPT_FIELD(m_anim).Private().NotSerialized();
}
