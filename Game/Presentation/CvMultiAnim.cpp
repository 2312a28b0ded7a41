#include "Game/Presentation/CvMultiAnim.h"

#include <algorithm>

#include "Game/Framework/FrameworkErrors.h"
#include "Game/Framework/FrameworkObjects.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Framework/ScriptVector.h"
#include "ScriptEngine/TypedLookups.h"

namespace Corvane::Speck
{
namespace
{
// The members being gathered; only used while a MultiAnim is built.
ScriptVector<CvAnim*>& Scratch()
{
    static ScriptVector<CvAnim*> scratch;
    return scratch;
}

// A MultiAnim made by its default constructor has no member array: it counts as no members.
int32_t CountOf(ScriptArrayOf<CvAnim*>* members)
{
    return members != nullptr ? members->GetLength() : 0;
}

template <class F>
void ForEach(ScriptArrayOf<CvAnim*>* members, F f)
{
    for (int32_t i = 0; i < CountOf(members); ++i)
        f(*Framework::Required((*members)[i]));
}
}

CvMultiAnim::MultiAnim::MultiAnim(ScriptArrayOf<CvAnim*>* facades, RevazErevav::Transform* owner)
    : m_transform(owner)
{
    ScriptVector<CvAnim*>& scratch = Scratch();
    scratch.clear();
    for (int32_t i = 0; facades != nullptr && i < facades->GetLength(); ++i)
        if (CvAnim* facade = (*facades)[i]; facade != nullptr && facade->get_transform() != owner)
            scratch.push_back(facade);
    m_animations = ScriptNewArray<CvAnim*>(static_cast<int32_t>(scratch.size()));
    for (size_t i = 0; i < scratch.size(); ++i)
        (*m_animations)[static_cast<int32_t>(i)] = scratch[i];
    scratch.clear();
    set_speed(1.0f);
}

float CvMultiAnim::MultiAnim::get_alpha()
{
    float sum = 0.0f;
    ForEach(m_animations, [&](CvAnim& member) { sum += member.get_alpha(); });
    return sum / static_cast<float>(CountOf(m_animations));
}

void CvMultiAnim::MultiAnim::set_alpha(float value)
{
    ForEach(m_animations, [&](CvAnim& member) { member.set_alpha(value); });
}

void CvMultiAnim::MultiAnim::set_color(RevazErevav::Color value)
{
    m_color = value;
    ForEach(m_animations, [&](CvAnim& member) { member.set_color(value); });
}

void CvMultiAnim::MultiAnim::set_isHidden(bool value)
{
    if (value == m_isHidden)
        return;
    m_isHidden = value;
    ForEach(m_animations, [&](CvAnim& member) { member.set_isHidden(value); });
}

ScriptString* CvMultiAnim::MultiAnim::get_currentClip()
{
    for (int32_t i = 0; i < CountOf(m_animations); ++i)
        if (ScriptString* clip = Framework::Required((*m_animations)[i])->get_currentClip();
            clip != nullptr && !Framework::Utf8(clip).empty())
            return clip;
    return nullptr;
}

bool CvMultiAnim::MultiAnim::get_isPlaying()
{
    bool any = false;
    ForEach(m_animations, [&](CvAnim& member) { any = any || member.get_isPlaying(); });
    return any;
}

bool CvMultiAnim::MultiAnim::OnCamera(RevazErevav::Camera* c)
{
    bool any = false;
    ForEach(m_animations, [&](CvAnim& member) { any = any || member.OnCamera(c); });
    return any;
}

RevazErevav::Bounds CvMultiAnim::MultiAnim::get_bounds()
{
    if (CountOf(m_animations) == 0)
        return RevazErevav::Bounds();
    RevazErevav::Bounds bounds = Framework::Required((*m_animations)[0])->get_bounds();
    for (int32_t i = 1; i < CountOf(m_animations); ++i)
        bounds.Encapsulate(Framework::Required((*m_animations)[i])->get_bounds());
    return bounds;
}

void CvMultiAnim::MultiAnim::set_speed(float value)
{
    m_speed = value;
    ForEach(m_animations, [&](CvAnim& member) { member.set_speed(value); });
}

float CvMultiAnim::MultiAnim::get_normalizedTime()
{
    float largest = 0.0f;
    ForEach(m_animations, [&](CvAnim& member) { largest = std::max(largest, member.get_normalizedTime()); });
    return largest;
}

void CvMultiAnim::MultiAnim::Pause(bool tf)
{
    for (int32_t i = 0; i < CountOf(m_animations); ++i)
        if (CvAnim* member = (*m_animations)[i]; Framework::IsAlive(member))
            member->Pause(tf);
}

void CvMultiAnim::MultiAnim::Play()
{
    ForEach(m_animations, [](CvAnim& member) { member.Play(); });
}

void CvMultiAnim::MultiAnim::Play(ScriptString* clipName)
{
    ForEach(m_animations, [&](CvAnim& member) {
        if (member.HasClip(clipName))
            member.Play(clipName);
    });
}

void CvMultiAnim::MultiAnim::Queue(ScriptString* clipName)
{
    ForEach(m_animations, [&](CvAnim& member) {
        if (member.HasClip(clipName))
            member.Queue(clipName);
    });
}

void CvMultiAnim::MultiAnim::PlayIfNotPlaying(ScriptString* clipName)
{
    ForEach(m_animations, [&](CvAnim& member) {
        if (member.HasClip(clipName))
            member.PlayIfNotPlaying(clipName);
    });
}

void CvMultiAnim::MultiAnim::Stop()
{
    ForEach(m_animations, [](CvAnim& member) { member.Stop(); });
}

bool CvMultiAnim::MultiAnim::HasClip(ScriptString* clipName)
{
    bool any = false;
    ForEach(m_animations, [&](CvAnim& member) { any = any || member.HasClip(clipName); });
    return any;
}

bool CvMultiAnim::MultiAnim::IsPlaying(ScriptString* clipName)
{
    bool any = false;
    ForEach(m_animations, [&](CvAnim& member) { any = any || member.IsPlaying(clipName); });
    return any;
}

float CvMultiAnim::MultiAnim::GetLength(ScriptString* clipName)
{
    float largest = 0.0f;
    ForEach(m_animations, [&](CvAnim& member) {
        if (member.HasClip(clipName))
            largest = std::max(largest, member.GetLength(clipName));
    });
    return largest;
}

void CvMultiAnim::MultiAnim::SetNormalizedTime(ScriptString* clipName, float normalizedTime)
{
    ForEach(m_animations, [&](CvAnim& member) {
        if (member.HasClip(clipName))
            member.SetNormalizedTime(clipName, normalizedTime);
        else
            member.Stop();
    });
}

void CvMultiAnim::Build()
{
    m_anim = ScriptNew<MultiAnim>(get_gameObject()->GetComponentsInChildren<CvAnim>(), PrefabPoolable::get_transform());
}

void CvMultiAnim::Start()
{
    Build();
}

Anim* CvMultiAnim::get_anim()
{
    if (m_anim == nullptr)
        Build();
    return m_anim;
}
}

SCRIPT_MEMBERS(Corvane::Speck::CvMultiAnim::MultiAnim)
{
    builder.Interface<Corvane::Speck::Anim>();
    SCRIPT_FIELD(m_speed);
    SCRIPT_FIELD(m_color);
    SCRIPT_FIELD(m_isHidden);
    SCRIPT_FIELD(m_animations);
    SCRIPT_FIELD(m_transform);
}

SCRIPT_MEMBERS(Corvane::Speck::CvMultiAnim)
{
    SCRIPT_FIELD(m_anim).Private().NotSerialized();
    SCRIPT_METHOD(Start);
}
