/*
 * Turns a list of named tweens into a lookup table and plays them as clips. The table is filled
 * once, when get_anim() first creates the TweenAnim, and name-based calls go through Find(). Both
 * Play overloads end in PlayClip(), which stops the whole table before starting one tween, so at
 * most one of its clips is started at a time.
 */
#include "Game/Presentation/CvTweenAnim.h"
#include "Game/Framework/FrameworkErrors.h"
#include "Game/Framework/FrameworkLog.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Framework/LogPrefixes.h"
#include "Game/Presentation/TweenClipName.h"

#include <string>

#include "Game/Presentation/Anim.h"
#include "Game/Presentation/CvAnim.h"
#include "Game/Time/GameTime.h"
#include "Kits/InterfaceToolkit/Tweens/UITweener.h"

namespace Corvane::Speck
{
CvTweenAnim::TweenAnim::TweenAnim(RevazErevav::Transform* transform, ScriptArrayOf<TweenClipName*>* clips)
    : transform(transform)
{
    const int32_t count = clips != nullptr ? clips->GetLength() : 0;
    // The first entry is also the first to enter the table, so the default clip is always covered
    // by Stop().
    if (count > 0)
        defaultClip = (*clips)[0];
    for (int32_t i = 0; i < count; ++i)
    {
        // A null entry in the list is an error here, not a gap to be skipped.
        TweenClipName* clip = Framework::Required((*clips)[i]);
        // With the names "in", "out", "in", the third entry is logged and left out: the table
        // holds two clips, and Stop() never reaches the third entry's tween through it.
        if (tweenClips.Find(clip->clipName) != nullptr)
        {
            Framework::LogWarning(Framework::GameTimePrefix(Corvane::Speck::GameTime::get_gameTime()) +
                                  " TweenAnim on " + Framework::Utf8(transform->get_name()) +
                                  " has multiple tween clips named " + Framework::Utf8(clip->clipName) + ".");
            continue;
        }
        tweenClips.Set(clip->clipName, clip);
    }
}

TweenClipName* CvTweenAnim::TweenAnim::Find(ScriptString* clipName)
{
    // The map answers a pointer to its stored value, null when the name is absent, hence the
    // second dereference.
    TweenClipName** found = tweenClips.Find(clipName);
    return found != nullptr ? *found : nullptr;
}

ScriptArrayOf<ScriptString*>* CvTweenAnim::TweenAnim::get_clipNames()
{
    // A new array on each call, so callers may change it freely; an empty table gives an empty
    // array, not null.
    auto* names = ScriptNewArray<ScriptString*>(tweenClips.Count());
    for (int32_t i = 0; i < tweenClips.Count(); ++i)
        (*names)[i] = tweenClips.Entries()[static_cast<size_t>(i)].first;
    return names;
}

bool CvTweenAnim::TweenAnim::OnCamera(RevazErevav::Camera*)
{
    Framework::LogWarning(AnimSupport::FramePrefix() + " CvTweenAnim.OnCamera(Camera) on " +
                          Framework::Utf8(get_gameObject()->get_name()) + " is not implemented. Returning true.");
    return true;
}

RevazErevav::Bounds CvTweenAnim::TweenAnim::get_bounds()
{
    Framework::LogWarning(AnimSupport::FramePrefix() + " bounds not supported on CvTweenAnim.");
    return RevazErevav::Bounds();
}

void CvTweenAnim::TweenAnim::Stop()
{
    // Every entry needs its tweener: a missing one raises an error here, and the entries after it
    // are not disabled.
    for (const auto& [name, clip] : tweenClips.Entries())
        Framework::Required(clip->tweener)->set_enabled(false);
}

bool CvTweenAnim::TweenAnim::IsPlaying(ScriptString* clipName)
{
    TweenClipName* clip = Find(clipName);
    return clip != nullptr && Framework::Required(clip->tweener)->get_enabled();
}

float CvTweenAnim::TweenAnim::GetLength(ScriptString* clipName)
{
    if (TweenClipName* clip = Find(clipName))
        return Framework::Required(clip->tweener)->duration;
    Framework::LogWarning(Framework::RealTimeInBraces() + "Could not find a clip named " +
                          (clipName != nullptr ? Framework::Utf8(clipName) : std::string()) +
                          ". Returning zero seconds.");
    return 0.0f;
}

void CvTweenAnim::TweenAnim::PlayClip(TweenClipName* clip)
{
    // Runs before the null check, so playing an unknown name, or the default of an empty list,
    // still stops whatever was running.
    Stop();
    if (clip == nullptr)
        return;
    UITweener* tweener = Framework::Required(clip->tweener);
    tweener->set_enabled(true);
    // The direction is set before the reset, so that the reset can start from the end that suits
    // it; an entry with reverse set plays with false.
    tweener->Play(!clip->reverse);
    tweener->ResetToBeginning();
}

Anim* CvTweenAnim::get_anim()
{
    // Later changes to m_tweenClips have no effect on the table once this object exists.
    if (m_anim == nullptr)
        m_anim = ScriptNew<TweenAnim>(PrefabPoolable::get_transform(), m_tweenClips);
    return m_anim;
}
}

SCRIPT_MEMBERS(Corvane::Speck::CvTweenAnim::TweenAnim)
{
    builder.Interface<Corvane::Speck::Anim>();
    SCRIPT_FIELD(transform);
    SCRIPT_FIELD(defaultClip);
}

SCRIPT_MEMBERS(Corvane::Speck::CvTweenAnim)
{
    SCRIPT_FIELD(m_tweenClips);
    SCRIPT_FIELD(m_anim).Private().NotSerialized();
    SCRIPT_METHOD(OnEnable);
    SCRIPT_METHOD(OnDisable);
}
