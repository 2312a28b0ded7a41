/*
 * Drives a sprite animator through the Anim interface. Constructing the sk2dAnim hooks
 * HandleAnimationCompleted() into the animator's completion delegate, and that hook is what moves
 * the queue: Queue() plays at once when idle and otherwise stores the name, and each completion
 * tells the subscribers and then starts the next stored clip that can be found. Most other calls
 * go straight to the animator, which must be present.
 */
#include "Game/Presentation/Cvsk2dAnim.h"

#include <algorithm>
#include <cmath>

#include "Game/Framework/CvCallback.h"
#include "Game/Framework/FrameworkErrors.h"
#include "Game/Framework/FrameworkLog.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Framework/LogPrefixes.h"
#include "Game/Math/BoundsUtility.h"
#include "Game/Time/GameTime.h"
#include "Kits/Sk2d/Sprite.h"
#include "ScriptEngine/Rendering.h"
#include "ScriptEngine/Transform.h"
#include "ScriptEngine/TypedLookups.h"

namespace Corvane::Speck
{
namespace
{
// Finds the handler by its text name among the script methods of sk2dAnim. If the method is
// renamed, this string must change with it, or the search ends in null and the delegate is created
// without a method.
const ScriptMethod* CompletionHandler()
{
    ScriptClass* klass = ScriptClassOf<Cvsk2dAnim::sk2dAnim>();
    for (int i = 0; i < ScriptRuntime::ClassGetMethodCount(klass); ++i)
        if (std::string(ScriptRuntime::MethodGetName(ScriptRuntime::ClassGetMethod(klass, i))) ==
            "HandleAnimationCompleted")
            return ScriptRuntime::ClassGetMethod(klass, i);
    return nullptr;
}

std::string NameOf(ScriptString* name)
{
    return name == nullptr ? std::string() : Framework::Utf8(name);
}
}

Cvsk2dAnim::sk2dAnim::sk2dAnim(sk2dSpriteAnimator* animator) : m_sk2dSpriteAnimator(animator)
{
    // Combined with the existing delegate rather than assigned, so handlers that others attached
    // to the animator keep working.
    Framework::Required(animator)->AnimationCompleted = ScriptDelegateCombine(
        animator->AnimationCompleted, ScriptDelegateCreate<AnimationCompletedEvent>(this, CompletionHandler()));
}

RevazErevav::GameObject* Cvsk2dAnim::sk2dAnim::get_gameObject()
{
    return AnimSupport::LiveGameObjectOf(m_sk2dSpriteAnimator);
}

float Cvsk2dAnim::sk2dAnim::get_alpha()
{
    return Framework::Required(Animator()->get_Sprite())->get_color().a;
}

RevazErevav::Color Cvsk2dAnim::sk2dAnim::get_color()
{
    Framework::LogWarning(Framework::RealTimeInBraces() + "Cvsk2dAnim on " +
                          Framework::Utf8(Animator()->get_gameObject()->get_name()) +
                          " does not support the color property. Implement it if you need it.");
    return RevazErevav::Color(1.0f, 1.0f, 1.0f, 1.0f);
}

void Cvsk2dAnim::sk2dAnim::set_color(RevazErevav::Color)
{
    // Called only for its warning; the given colour is dropped.
    get_color();
}

ScriptString* Cvsk2dAnim::sk2dAnim::get_currentClip()
{
    sk2dSpriteAnimationClip* clip = Animator()->get_CurrentClip();
    return clip != nullptr ? clip->name : nullptr;
}

bool Cvsk2dAnim::sk2dAnim::get_isPlaying()
{
    ScriptString* clip = get_currentClip();
    // Asks the animator about its own current clip by name, so having no clip, or one without a
    // name, counts as not playing.
    return clip != nullptr && Animator()->IsPlaying(clip);
}

bool Cvsk2dAnim::sk2dAnim::OnCamera(RevazErevav::Camera* c)
{
    Framework::Required(c);
    RevazErevav::Bounds view;
    view.SetMinMax(c->ViewportToWorldPoint(RevazErevav::Vector3(0.0f, 0.0f, 0.0f)),
                   c->ViewportToWorldPoint(RevazErevav::Vector3(1.0f, 1.0f, 1.0f)));
    return BoundsUtility::Intersect2D(view, get_bounds());
}

RevazErevav::Bounds Cvsk2dAnim::sk2dAnim::get_bounds()
{
    sk2dBaseSprite* sprite = Framework::Required(Animator()->get_Sprite());
    const RevazErevav::Bounds local = sprite->GetBounds();
    const RevazErevav::Vector3 min = local.get_min();
    const RevazErevav::Vector3 max = local.get_max();
    RevazErevav::Transform* transform = sprite->get_transform();
    // Starts as a zero-size box on one transformed corner, since a default box would pull the
    // world origin into the result.
    RevazErevav::Bounds world(transform->TransformPoint(min), RevazErevav::Vector3(0.0f, 0.0f, 0.0f));
    // All eight corners are needed because a rotated sprite's extremes need not come from its
    // local min and max. The bits of corner choose the axes: 5 is binary 101, so it takes max.x,
    // min.y and max.z.
    for (int corner = 1; corner < 8; ++corner)
        world.Encapsulate(transform->TransformPoint((corner & 1) ? max.x : min.x, (corner & 2) ? max.y : min.y,
                                                    (corner & 4) ? max.z : min.z));
    return world;
}

float Cvsk2dAnim::sk2dAnim::get_speed()
{
    Framework::LogWarning(Framework::RealTimeStamp() + " speed property is not supported for Cvsk2dAnims.");
    return 1.0f;
}

void Cvsk2dAnim::sk2dAnim::Queue(ScriptString* clipName)
{
    // Unknown names are refused here, before they can take a place in the queue.
    if (!HasClip(clipName))
    {
        Framework::LogWarning(Framework::RealTimeInBraces() + "Cannot queue " + NameOf(clipName) +
                              " because we could not find the clip on this animation.");
        return;
    }
    // The queue moves only on a completion, and an idle animator will not send one, so the clip
    // has to start now.
    if (!get_isPlaying())
    {
        Play(clipName);
        return;
    }
    queuedClipNames.push_back(clipName);
}

void Cvsk2dAnim::sk2dAnim::PlayIfNotPlaying(ScriptString* clipName)
{
    if (!Animator()->IsPlaying(clipName))
        Animator()->Play(clipName);
}

float Cvsk2dAnim::sk2dAnim::GetLength(ScriptString* clipName)
{
    sk2dSpriteAnimationClip* clip = Animator()->GetClipByName(clipName);
    if (clip == nullptr)
        return 0.0f;
    // A stored rate that is no positive number never advances the clip or stops it at once with
    // an error: its length is 0, so that nothing waits for ever on an infinite or NaN length.
    if (!(clip->fps > 0.0f) || !std::isfinite(clip->fps))
        return 0.0f;
    const int32_t frames = clip->frames != nullptr ? clip->frames->GetLength() : 0;
    // For example, 12 frames at 24 frames per second give 0.5 seconds.
    return static_cast<float>(frames) / clip->fps;
}

void Cvsk2dAnim::sk2dAnim::SetNormalizedTime(ScriptString* clipName, float normalizedTime)
{
    sk2dSpriteAnimationClip* clip = Animator()->GetClipByName(clipName);
    if (clip == nullptr)
    {
        Framework::LogWarning(Framework::GameTimePrefix(Corvane::Speck::GameTime::get_gameTime()) +
                              " Could not find clip " + NameOf(clipName) + ". SetNormalizedTime() ignored.");
        return;
    }
    const int32_t frames = clip->frames != nullptr ? clip->frames->GetLength() : 0;
    Animator()->Play(clipName);
    // A position that is no number shows the first frame.
    const float wanted = std::isnan(normalizedTime) ? 0.0f : static_cast<float>(frames) * normalizedTime;
    // With 10 frames, 0.25 gives 2.5 and rounds to frame 3, while 1.0 gives 10 and is held at
    // frame 9, the last index. The inner max keeps the upper limit at 0 for a clip without frames,
    // as std::clamp needs a low bound no greater than the high one.
    const float position = std::clamp(wanted, 0.0f, static_cast<float>(std::max(frames - 1, 0)));
    Animator()->PlayFromFrame(clip, static_cast<int32_t>(std::round(position)));
}

void Cvsk2dAnim::sk2dAnim::HandleAnimationCompleted(sk2dSpriteAnimator*, sk2dSpriteAnimationClip*)
{
    // Subscribers run before the queue is read, so a name they add to it is already seen by the
    // loop below.
    RaiseEvent(ClipCompleted);
    while (!queuedClipNames.empty())
    {
        ScriptString* next = queuedClipNames.front();
        // Removed before it is played, so a completion raised from within Play() cannot start the
        // same entry twice.
        queuedClipNames.erase(queuedClipNames.begin());
        if (next == nullptr || Framework::Utf8(next).empty())
            continue;
        // Checked again because the clip may have gone since it was queued. Such a name is dropped
        // and the next one tried: with "a" missing, a queue of "a", "b" plays "b".
        if (HasClip(next))
        {
            Play(next);
            // One clip per completion; the remaining names wait for this one to finish.
            return;
        }
    }
}

Anim* Cvsk2dAnim::get_anim()
{
    // Without an animator the result is null and nothing is cached, so the next call looks again
    // and callers must expect null.
    if (m_anim == nullptr)
        if (auto* animator = get_gameObject()->GetComponent<sk2dSpriteAnimator>())
            m_anim = ScriptNew<sk2dAnim>(animator);
    return m_anim;
}
}

SCRIPT_MEMBERS(Corvane::Speck::Cvsk2dAnim::sk2dAnim)
{
    builder.Interface<Corvane::Speck::Anim>();
    SCRIPT_FIELD(m_sk2dSpriteAnimator);
    // CompletionHandler() looks for exactly this method name.
    SCRIPT_METHOD(HandleAnimationCompleted);
}

SCRIPT_MEMBERS(Corvane::Speck::Cvsk2dAnim)
{
    SCRIPT_FIELD(m_anim).Private().NotSerialized();
}
