/*
 * Plays sprite animations: an animator advances a clock counted in frames, turns it into a frame
 * index by the clip's wrap mode, and hands that frame's collection and sprite id to its sprite.
 * Clips come from a library, by name or by index, and are plain data that can be copied and reset.
 * Play chooses the clip and shows a first frame through WarpClipToLocalTime; LateUpdate then
 * drives UpdateAnimation. Both share clipTime, previousFrame and state, where previousFrame marks
 * the frame last shown and also the point up to which trigger events were reported. The end of the
 * file registers the types with the script side.
 */
#include "Kits/Sk2d/SpriteAnimation.h"

#include <algorithm>
#include <cmath>

#include "ScriptEngine/Random.h"
#include "ScriptEngine/Time.h"
#include "ScriptEngine/TypedLookups.h"
#include "ScriptEngine/Values/Int32Conversion.h"

namespace SE = RevazErevav;
using Sk2d::At;
using Sk2d::Required;
using Sk2d::Remainder;
using WrapMode = sk2dSpriteAnimationClip::WrapMode;

namespace
{
// Kept as integers because state combines them as bits. UpdateAnimation compares state with
// kPlaying for equality, so any further bit, such as the paused one, halts the clip.
constexpr int32_t kPlaying = static_cast<int32_t>(sk2dSpriteAnimator::State::Playing);
constexpr int32_t kPaused = static_cast<int32_t>(sk2dSpriteAnimator::State::Paused);

// The frame of a looped section: loopStart + (t - loopStart) rem (n - loopStart), in 64 bits,
// since a stored loopStart far from the frame count overflows the 32-bit differences. The
// result lies between loopStart and n, so a loopStart not below the frame count still ends in
// the index error of the frame lookup; with no section at all (loopStart = n) that frame is n.
int32_t LoopSectionFrame(int32_t t, int32_t loopStart, int32_t n)
{
    // With n = 8 and loopStart = 3 the section is 5 frames long, so t = 10 gives 3 + (10 - 3) % 5
    // = 5.
    const int64_t span = static_cast<int64_t>(n) - loopStart;
    if (span == 0)
        return loopStart;
    return static_cast<int32_t>(loopStart + (static_cast<int64_t>(t) - loopStart) % span);
}
}

sk2dSpriteAnimationFrame::sk2dSpriteAnimationFrame()
    : spriteId(0), triggerEvent(false), eventInfo(Sk2d::Text("")), eventInt(0), eventFloat(0.0f)
{
}

// Without full, the target keeps its own trigger flag and event values and takes over just the
// picture.
void sk2dSpriteAnimationFrame::CopyFrom(sk2dSpriteAnimationFrame* source, bool full)
{
    Required(source);
    spriteCollection = source->spriteCollection;
    spriteId = source->spriteId;
    if (full)
        CopyTriggerFrom(source);
}

void sk2dSpriteAnimationFrame::CopyTriggerFrom(sk2dSpriteAnimationFrame* source)
{
    Required(source);
    triggerEvent = source->triggerEvent;
    eventInfo = source->eventInfo;
    eventInt = source->eventInt;
    eventFloat = source->eventFloat;
}

// Leaves the sprite collection and id alone, so the frame still shows the same picture.
void sk2dSpriteAnimationFrame::ClearTrigger()
{
    triggerEvent = false;
    eventInt = 0;
    eventFloat = 0.0f;
    eventInfo = Sk2d::Text("");
}

// A fresh clip has a name but a zero-length frame array, so get_Empty reports it as empty until
// frames are assigned.
sk2dSpriteAnimationClip::sk2dSpriteAnimationClip()
    : name(Sk2d::Text("Default")), frames(Sk2d::NewArray<sk2dSpriteAnimationFrame*>(0)), fps(30.0f), loopStart(0),
      wrapMode(WrapMode::Loop)
{
}

// Runs the default constructor first, so the members hold defined values before CopyFrom replaces
// them.
sk2dSpriteAnimationClip::sk2dSpriteAnimationClip(sk2dSpriteAnimationClip* source) : sk2dSpriteAnimationClip()
{
    CopyFrom(source);
}

// A deep copy as far as frames go: the clip gets its own array and its own frame objects, so
// editing a frame of the copy does not alter the source.
void sk2dSpriteAnimationClip::CopyFrom(sk2dSpriteAnimationClip* source)
{
    Required(source);
    name = source->name;
    // A null frame array stays null and does not turn into an empty one.
    if (source->frames == nullptr)
    {
        frames = nullptr;
    }
    else
    {
        frames = Sk2d::NewArray<sk2dSpriteAnimationFrame*>(source->frames->GetLength());
        for (int32_t i = 0; i < frames->GetLength(); ++i)
        {
            // An empty slot is skipped and not closed up, so frames keep their indices and the
            // length matches the source.
            sk2dSpriteAnimationFrame* from = (*source->frames)[i];
            if (from == nullptr)
                continue;
            auto* copy = ScriptNew<sk2dSpriteAnimationFrame>();
            copy->CopyFrom(from);
            (*frames)[i] = copy;
        }
    }
    fps = source->fps;
    loopStart = source->loopStart;
    wrapMode = source->wrapMode;
    // Has to follow the copying of frames and wrapMode, since it tests this clip's values. A
    // Single source with 5 frames yields a copy holding just the first; the source keeps its 5.
    if (wrapMode == WrapMode::Single && frames != nullptr && frames->GetLength() > 1)
    {
        auto* single = Sk2d::NewArray<sk2dSpriteAnimationFrame*>(1);
        (*single)[0] = (*frames)[0];
        frames = single;
        Sk2d::LogError("Clip: '" + Sk2d::UTF8(name) + "' Fixed up frames for WrapMode.Single");
    }
}

// Restores the constructor's values except for the name. The frame array is replaced, not emptied,
// so anyone else holding the old array still sees its frames.
void sk2dSpriteAnimationClip::Clear()
{
    name = Sk2d::Text("");
    frames = Sk2d::NewArray<sk2dSpriteAnimationFrame*>(0);
    fps = 30.0f;
    loopStart = 0;
    wrapMode = WrapMode::Loop;
}

// A clip without a name counts as empty even if it has frames, and GetClipById then returns null
// for it.
bool sk2dSpriteAnimationClip::get_Empty()
{
    return Required(name)->GetLength() == 0 || frames == nullptr || frames->GetLength() == 0;
}

// With duplicate names the first clip in the list wins. Unlike GetClipById, this also returns
// clips without frames.
sk2dSpriteAnimationClip* sk2dSpriteAnimation::GetClipByName(ScriptString* name)
{
    for (sk2dSpriteAnimationClip* clip : *Required(clips))
        if (Sk2d::TextEquals(Required(clip)->name, name))
            return clip;
    return nullptr;
}

sk2dSpriteAnimationClip* sk2dSpriteAnimation::GetClipById(int32_t id)
{
    // An id outside the list gives null instead of an index error.
    if (id < 0 || id >= Sk2d::Length(clips))
        return nullptr;
    sk2dSpriteAnimationClip* clip = Required((*clips)[id]);
    return clip->get_Empty() ? nullptr : clip;
}

// The index is returned without testing whether the clip is empty, so a valid id from here can
// still give null in GetClipById.
int32_t sk2dSpriteAnimation::GetClipIdByName(ScriptString* name)
{
    for (int32_t i = 0; i < Sk2d::Length(clips); ++i)
        if (Sk2d::TextEquals(Required((*clips)[i])->name, name))
            return i;
    return -1;
}

// Compares identity, not content: a clip made with the copying constructor is not found through
// its source's entry.
int32_t sk2dSpriteAnimation::GetClipIdByName(sk2dSpriteAnimationClip* clip)
{
    for (int32_t i = 0; i < Sk2d::Length(clips); ++i)
        if ((*clips)[i] == clip)
            return i;
    return -1;
}

sk2dSpriteAnimationClip* sk2dSpriteAnimation::get_FirstValidClip()
{
    for (sk2dSpriteAnimationClip* clip : *Required(clips))
    {
        if (Required(clip)->get_Empty())
            continue;
        sk2dSpriteAnimationFrame* first = Required(At(clip->frames, 0));
        // Just the first frame is checked, so later frames of the returned clip may still lack a
        // collection or a sprite.
        if (first->spriteCollection && first->spriteId != -1)
            return clip;
    }
    return nullptr;
}

// clipFps = -1 means no rate chosen yet, which makes get_ClipTimeSeconds fall back to the clip's
// own fps. previousFrame = -1 means no frame shown, so a first step reports events from frame 0
// on.
sk2dSpriteAnimator::sk2dSpriteAnimator()
    : defaultClipId(0), playAutomatically(false), currentClip(nullptr), clipTime(0.0f), clipFps(-1.0f),
      previousFrame(-1), AnimationCompleted(nullptr), AnimationEventTriggered(nullptr), state(0)
{
}

// Looks the sprite up on first use and keeps the reference. A failed lookup is not remembered:
// each later call searches and logs again.
sk2dBaseSprite* sk2dSpriteAnimator::get_Sprite()
{
    if (!_sprite)
    {
        _sprite = GetComponent<sk2dBaseSprite>();
        if (!_sprite)
            Sk2d::LogError("Sprite not found attached to sk2dSpriteAnimator.");
    }
    return _sprite ? _sprite.Get() : nullptr;
}

void sk2dSpriteAnimator::SetSprite(sk2dSpriteCollectionData* spriteCollection, int32_t spriteId)
{
    Required(get_Sprite())->SetSprite(spriteCollection, spriteId);
}

sk2dSpriteAnimationClip* sk2dSpriteAnimator::GetClipById(int32_t id)
{
    return library ? library->GetClipById(id) : nullptr;
}

sk2dSpriteAnimationClip* sk2dSpriteAnimator::GetClipByName(ScriptString* name)
{
    return library ? library->GetClipByName(name) : nullptr;
}

int32_t sk2dSpriteAnimator::GetClipIdByName(ScriptString* name)
{
    return library ? library->GetClipIdByName(name) : -1;
}

sk2dSpriteAnimationClip* sk2dSpriteAnimator::GetClipByNameVerbose(ScriptString* name)
{
    if (!library)
    {
        Sk2d::LogError("Library not set");
        return nullptr;
    }
    Clip* clip = library->GetClipByName(name);
    if (clip == nullptr)
        Sk2d::LogError("Unable to find clip '" + Sk2d::UTF8(name) + "' in library");
    return clip;
}

void sk2dSpriteAnimator::Play()
{
    // The default clip is stored as the current one, so later calls without a clip argument stay
    // with it.
    if (currentClip == nullptr)
        currentClip = get_DefaultClip();
    Play(currentClip);
}

void sk2dSpriteAnimator::Play(ScriptString* name)
{
    Play(GetClipByNameVerbose(name));
}

void sk2dSpriteAnimator::PlayFrom(float clipStartTime)
{
    if (currentClip == nullptr)
        currentClip = get_DefaultClip();
    PlayFrom(currentClip, clipStartTime);
}

void sk2dSpriteAnimator::PlayFrom(ScriptString* name, float clipStartTime)
{
    Clip* clip = library ? library->GetClipByName(name) : nullptr;
    // An unknown name ends here with the error, leaving the current clip and its playback as they
    // were.
    if (clip == nullptr)
        Sk2d::LogError("Unable to find clip named '" + Sk2d::UTF8(name) + "' in library");
    else
        PlayFrom(clip, clipStartTime);
}

void sk2dSpriteAnimator::PlayFromFrame(int32_t frame)
{
    if (currentClip == nullptr)
        currentClip = get_DefaultClip();
    PlayFromFrame(currentClip, frame);
}

void sk2dSpriteAnimator::PlayFromFrame(ScriptString* name, int32_t frame)
{
    PlayFromFrame(GetClipByNameVerbose(name), frame);
}

void sk2dSpriteAnimator::PlayFromFrame(Clip* clip, int32_t frame)
{
    // Converts a frame to seconds, which Play multiplies by fps again. The extra 0.001 keeps
    // rounding from landing just below the frame: frame 3 at 30 fps becomes 3.001 / 30 s and comes
    // back as about 3.001, cut to 3. It also keeps the start for frame 0 above zero, so it does
    // not match the zero start with which Play lets a running clip carry on.
    PlayFrom(clip, (static_cast<float>(frame) + 0.001f) / Required(clip)->fps);
}

int32_t sk2dSpriteAnimator::FrameCount(Clip* clip)
{
    return Sk2d::Length(Required(clip)->frames);
}

void sk2dSpriteAnimator::Play(Clip* clip, float clipStartTime, float overrideFps)
{
    // A null clip still raises the completion event, so code waiting for the end is told; the
    // handler receives the previous currentClip.
    if (clip == nullptr)
    {
        Sk2d::LogError("Calling clip.Play() with a null clip");
        OnAnimationCompleted();
        ClearPlaying();
        return;
    }
    // Zero or a negative override selects the clip's own rate.
    const float fps = overrideFps > 0.0f ? overrideFps : clip->fps;
    // Asking again for the clip already running changes just its rate, so calling Play repeatedly
    // does not restart it. A nonzero start time bypasses this and does restart.
    if (clipStartTime == 0.0f && get_Playing() && currentClip == clip)
    {
        clipFps = fps;
        return;
    }
    // Set before the warp, because the warp or the branches below may clear it again; setting it
    // afterwards would revive a clip just stopped for having no frames. The paused bit is kept, so
    // a paused animator shows the new clip's first frame but does not advance.
    state |= kPlaying;
    currentClip = clip;
    clipFps = fps;
    if (clip->wrapMode == WrapMode::Single || clip->frames == nullptr)
    {
        WarpClipToLocalTime(clip, 0.0f);
        ClearPlaying();
    }
    else if (clip->wrapMode == WrapMode::RandomFrame || clip->wrapMode == WrapMode::RandomLoop)
    {
        // The integer range leaves out its upper end, so the frame count itself is the bound: the
        // last frame is drawn as often as any other.
        const int32_t frame = SE::Random::Range(0, clip->frames->GetLength());
        // Clip time is counted in frames, so the drawn index can be passed as the time. RandomLoop
        // carries on from there, while RandomFrame stops on it.
        WarpClipToLocalTime(clip, static_cast<float>(frame));
        if (clip->wrapMode == WrapMode::RandomFrame)
        {
            // The warp has just stored the drawn index. Forgetting it makes a later SetFrame to
            // that same index apply the sprite again.
            previousFrame = -1;
            ClearPlaying();
        }
    }
    else
    {
        // The start position counts frames, so it is compared with the frame count: a start at
        // or past the clip's length shows the last frame instead of wrapping around.
        const float time = fps * clipStartTime;
        // For a Once clip of 10 frames, a start at 12 shows frame 9 and stops, without raising the
        // completion event. Other modes pass 12 on to be wrapped.
        if (clip->wrapMode == WrapMode::Once && time >= static_cast<float>(clip->frames->GetLength()))
        {
            WarpClipToLocalTime(clip, static_cast<float>(clip->frames->GetLength() - 1));
            ClearPlaying();
        }
        else
        {
            WarpClipToLocalTime(clip, time);
        }
    }
}

void sk2dSpriteAnimator::WarpClipToLocalTime(Clip* clip, float time)
{
    clipTime = time;
    const int32_t count = clip->frames != nullptr ? clip->frames->GetLength() : 0;
    if (count == 0)
    {
        // Nothing to show: the clip ends here instead of taking a remainder by zero.
        Sk2d::LogError("Clip '" + Sk2d::UTF8(clip->name) + "' has no frames to play");
        ClearPlaying();
        return;
    }
    if (!std::isfinite(time))
    {
        LogTimeNotFinite(clip);
        return;
    }
    // The wrap mode is not consulted here: time 13.7 in a clip of 5 frames is cut to 13 and gives
    // index 3. Saturating first keeps a huge time within the integer range.
    const int32_t index = Remainder(SE::SaturatingInt32(time), count);
    sk2dSpriteAnimationFrame* frame = Required(At(clip->frames, index));
    SetSprite(frame->spriteCollection.Get(), frame->spriteId);
    // Just the frame landed on can trigger; frames skipped by a later start position report
    // nothing.
    if (frame->triggerEvent && AnimationEventTriggered != nullptr)
        AnimationEventTriggered->Invoke(this, clip, index);
    // The next update reports events after this index, so this frame's trigger is not raised a
    // second time.
    previousFrame = index;
}

// A clip time that is no number (a stored fps of NaN or infinity, an fps of 0 with a start frame)
// selects no frame: the clip stops with an error instead of showing an arbitrary one.
void sk2dSpriteAnimator::LogTimeNotFinite(Clip* clip)
{
    Sk2d::LogError("Clip '" + Sk2d::UTF8(clip->name) + "' has a clip time that is not a finite number");
    ClearPlaying();
}

void sk2dSpriteAnimator::Stop()
{
    ClearPlaying();
}

void sk2dSpriteAnimator::StopAndResetFrame()
{
    if (currentClip != nullptr)
    {
        // Frame 0 goes straight to the sprite: no trigger is raised, and clipTime and
        // previousFrame are not set here.
        sk2dSpriteAnimationFrame* first = Required(At(currentClip->frames, 0));
        SetSprite(first->spriteCollection.Get(), first->spriteId);
    }
    ClearPlaying();
}

void sk2dSpriteAnimator::set_Paused(bool value)
{
    if (value)
        Pause();
    else
        Resume();
}

void sk2dSpriteAnimator::set_g_Paused(bool value)
{
    // Shared by all animators and kept apart from their own state, so lifting the global pause
    // leaves individually paused ones paused.
    s_GlobalState = value ? kPaused : 0;
}

bool sk2dSpriteAnimator::IsPlaying(ScriptString* name)
{
    // Compares names, so a different clip with the same name also matches; the overload below
    // demands the very same clip object.
    return get_Playing() && currentClip != nullptr && Sk2d::TextEquals(currentClip->name, name);
}

bool sk2dSpriteAnimator::IsPlaying(Clip* clip)
{
    return get_Playing() && currentClip != nullptr && currentClip == clip;
}

void sk2dSpriteAnimator::set_ClipFps(float value)
{
    // With no current clip the value is dropped. Because clipTime counts frames, a new rate
    // changes the speed from here on without making the picture jump.
    if (currentClip != nullptr)
        clipFps = value > 0.0f ? value : currentClip->fps;
}

float sk2dSpriteAnimator::get_ClipTimeSeconds()
{
    // Frames divided by rate: a clipTime of 45 at 30 fps is 1.5 seconds.
    return clipFps > 0.0f ? clipTime / clipFps : clipTime / Required(currentClip)->fps;
}

// Derived from clipTime, not from the frame last shown, so the two can differ after SetFrame,
// which does not move the clock. The index rules here mirror those in UpdateAnimation and have to
// change together with them.
int32_t sk2dSpriteAnimator::get_CurrentFrame()
{
    Clip* clip = Required(currentClip);
    const int32_t t = SE::SaturatingInt32(clipTime);
    const int32_t n = FrameCount(clip);
    switch (clip->wrapMode)
    {
    case WrapMode::Loop:
    case WrapMode::RandomLoop:
        return Remainder(t, n);
    case WrapMode::LoopSection:
        return t < clip->loopStart ? t : LoopSectionFrame(t, clip->loopStart, n);
    case WrapMode::Once:
        // The clock may have run past the end: with 4 frames, t = 6 gives 3.
        return std::min(t, n - 1);
    case WrapMode::PingPong:
    {
        // One round trip is 2n - 2 steps, so neither end frame shows twice in a row. With n = 4
        // the period is 6, and c = 0 to 5 gives 0, 1, 2, 3, 2, 1. Fewer than two frames would make
        // the period zero or negative, hence the guard.
        const int32_t c = n < 2 ? 0 : Remainder(t, n * 2 - 2);
        return c < n ? c : n * 2 - 2 - c;
    }
    case WrapMode::Single:
        return 0;
    default:
        Sk2d::LogError("Unhandled clip wrap mode");
        return Remainder(t, n);
    }
}

void sk2dSpriteAnimator::SetFrameInternal(int32_t currFrame)
{
    // Most updates stay within one frame, so the sprite is touched just when the index changes.
    if (currFrame == previousFrame)
        return;
    sk2dSpriteAnimationFrame* frame = Required(At(currentClip->frames, currFrame));
    SetSprite(frame->spriteCollection.Get(), frame->spriteId);
    previousFrame = currFrame;
}

// Reports triggers after start up to and including last: 2 to 5 visits 3, 4 and 5, and a start of
// -1 includes frame 0. Equal ends report nothing, which keeps a frame held over several updates
// from firing repeatedly.
void sk2dSpriteAnimator::ProcessEvents(int32_t start, int32_t last, int32_t direction)
{
    if (AnimationEventTriggered == nullptr || start == last)
        return;
    const int32_t sign = last - start >= 0 ? 1 : -1;
    // The loop ends on reaching last exactly, so walking away from it would run off the frame
    // array.
    if (sign != (direction >= 0 ? 1 : -1))
        return;
    for (int32_t frame = start + direction; ; frame += direction)
    {
        if (Required(At(currentClip->frames, frame))->triggerEvent)
            AnimationEventTriggered->Invoke(this, currentClip, frame);
        if (frame == last)
            break;
    }
}

void sk2dSpriteAnimator::OnAnimationCompleted()
{
    // Forgotten before the handler runs, so a clip started from the handler keeps the
    // previousFrame it sets.
    previousFrame = -1;
    if (AnimationCompleted != nullptr)
        AnimationCompleted->Invoke(this, currentClip);
}

void sk2dSpriteAnimator::SetFrame(int32_t currFrame, bool triggerEvent)
{
    if (currentClip == nullptr)
        currentClip = get_DefaultClip();
    if (currentClip == nullptr)
        return;
    const int32_t n = FrameCount(currentClip);
    if (n == 0)
    {
        Sk2d::LogError("Clip '" + Sk2d::UTF8(currentClip->name) + "' has no frames to play");
        return;
    }
    // Wraps the request into the clip: frame 6 of 4 shows frame 2.
    const int32_t f = Remainder(currFrame, n);
    SetFrameInternal(f);
    // The range f - 1 to f covers just the frame shown. A negative request shows a frame but
    // raises no event.
    if (triggerEvent && n >= 1 && currFrame >= 0)
        ProcessEvents(f - 1, f, 1);
}

void sk2dSpriteAnimator::UpdateAnimation(float deltaTime)
{
    if (state != kPlaying || s_GlobalState != 0)
        return;
    // Advances in frames, not seconds: 30 fps over 0.02 s adds 0.6, so a frame can last several
    // updates or be skipped in a long one.
    clipTime += clipFps * deltaTime;
    // Saved here because SetFrameInternal overwrites previousFrame, while the events below need
    // the old value.
    const int32_t prev = previousFrame;
    const int32_t t = SE::SaturatingInt32(clipTime);
    Clip* clip = Required(currentClip);
    const int32_t n = FrameCount(clip);
    // Tested ahead of the switch because the remainders below divide by values derived from n.
    if (n == 0)
    {
        Sk2d::LogError("Clip '" + Sk2d::UTF8(clip->name) + "' has no frames to play");
        ClearPlaying();
        return;
    }
    if (!std::isfinite(clipTime))
    {
        LogTimeNotFinite(clip);
        return;
    }
    switch (clip->wrapMode)
    {
    case WrapMode::Loop:
    case WrapMode::RandomLoop:
    {
        const int32_t f = Remainder(t, n);
        SetFrameInternal(f);
        // A smaller index means the loop wrapped. With n = 8, going from 6 to 1 reports 7 first,
        // then 0 and 1.
        if (f < prev)
        {
            ProcessEvents(prev, n - 1, 1);
            ProcessEvents(-1, f, 1);
        }
        else
        {
            ProcessEvents(prev, f, 1);
        }
        break;
    }
    case WrapMode::LoopSection:
    {
        const int32_t loopStart = clip->loopStart;
        if (t < loopStart)
        {
            SetFrameInternal(t);
            ProcessEvents(prev, t, 1);
            break;
        }
        const int32_t f = LoopSectionFrame(t, loopStart, n);
        SetFrameInternal(f);
        // Coming from the lead-in, the rest of it is reported before the section: prev = 1,
        // loopStart = 3 and f = 4 reports 2, then 3 and 4.
        if (prev < loopStart)
        {
            ProcessEvents(prev, loopStart - 1, 1);
            ProcessEvents(loopStart - 1, f, 1);
        }
        else if (f >= prev)
        {
            ProcessEvents(prev, f, 1);
        }
        else
        {
            // On a wrap inside the section the second range starts at loopStart, not at 0. With n
            // = 8 and loopStart = 3, going from 6 to 4 reports 7, then 3 and 4.
            ProcessEvents(prev, n - 1, 1);
            ProcessEvents(loopStart - 1, f, 1);
        }
        break;
    }
    case WrapMode::Once:
        if (t < n)
        {
            SetFrameInternal(t);
            ProcessEvents(prev, t, 1);
        }
        else
        {
            SetFrameInternal(n - 1);
            // Stopped before any handler runs, so a handler that plays the same clip again gets a
            // real restart, and the new playback is not cleared afterwards. The remaining triggers
            // come before the completion event.
            ClearPlaying();
            ProcessEvents(prev, n - 1, 1);
            OnAnimationCompleted();
        }
        break;
    case WrapMode::PingPong:
    {
        const int32_t c = n < 2 ? 0 : Remainder(t, n * 2 - 2);
        int32_t f = c;
        int32_t step = 1;
        if (c >= n)
        {
            // Folds the second half back: with n = 4, c = 5 becomes 8 - 2 - 5 = 1, moving
            // downwards.
            f = n * 2 - 2 - c;
            step = -1;
        }
        // A drop is walked downwards, so going from 3 to 1 reports 2 and then 1.
        const int32_t direction = f < prev ? -1 : step;
        SetFrameInternal(f);
        ProcessEvents(prev, f, direction);
        break;
    }
    // Single and RandomFrame show one still frame, so there is nothing to advance; Play already
    // clears the playing state for them.
    default:
        break;
    }
}

sk2dSpriteAnimator* sk2dSpriteAnimator::AddComponent(SE::GameObject* go, sk2dSpriteAnimation* anim, int32_t clipId)
{
    // The first frame is found before the component is added, so a clip without one raises
    // without leaving an animator behind.
    sk2dSpriteAnimationClip* clip = At(Required(anim)->clips, clipId);
    sk2dSpriteAnimationFrame* first = Required(At(Required(clip)->frames, 0));
    auto* animator = Required(go)->AddComponent<sk2dSpriteAnimator>();
    // The clip id serves to pick the starting picture. Neither currentClip nor defaultClipId is
    // set from it, so the caller still has to start a clip.
    animator->library = anim;
    animator->SetSprite(first->spriteCollection.Get(), first->spriteId);
    return animator;
}

void sk2dSpriteAnimator::OnEnable()
{
    // Without a sprite the animator switches itself off, which avoids a failed lookup on every
    // frame change.
    if (get_Sprite() == nullptr)
        set_enabled(false);
}

void sk2dSpriteAnimator::Start()
{
    if (playAutomatically)
        Play(get_DefaultClip());
}

void sk2dSpriteAnimator::LateUpdate()
{
    // The engine clock enters just here; UpdateAnimation takes its step as an argument, so other
    // code can advance the animation by its own amount.
    UpdateAnimation(SE::Time::get_deltaTime());
}

SCRIPT_MEMBERS(sk2dSpriteAnimationFrame)
{
    builder.Serializable();
    SCRIPT_FIELD(spriteCollection);
    SCRIPT_FIELD(spriteId);
    SCRIPT_FIELD(triggerEvent);
    SCRIPT_FIELD(eventInfo);
    SCRIPT_FIELD(eventInt);
    SCRIPT_FIELD(eventFloat);
    SCRIPT_METHOD(CopyTriggerFrom);
    SCRIPT_METHOD(ClearTrigger);
}

SCRIPT_ENUM_MEMBERS(sk2dSpriteAnimationClip::WrapMode)
{
    SCRIPT_ENUM_MEMBER(Loop);
    SCRIPT_ENUM_MEMBER(LoopSection);
    SCRIPT_ENUM_MEMBER(Once);
    SCRIPT_ENUM_MEMBER(PingPong);
    SCRIPT_ENUM_MEMBER(RandomFrame);
    SCRIPT_ENUM_MEMBER(RandomLoop);
    SCRIPT_ENUM_MEMBER(Single);
}

SCRIPT_MEMBERS(sk2dSpriteAnimationClip)
{
    builder.Serializable();
    SCRIPT_FIELD(name);
    SCRIPT_FIELD(frames);
    SCRIPT_FIELD(fps);
    SCRIPT_FIELD(loopStart);
    SCRIPT_FIELD(wrapMode);
    SCRIPT_METHOD(CopyFrom);
    SCRIPT_METHOD(Clear);
    SCRIPT_METHOD(get_Empty);
    SCRIPT_METHOD(GetFrame);
}

SCRIPT_MEMBERS(sk2dSpriteAnimation)
{
    SCRIPT_FIELD(clips);
    SCRIPT_METHOD(GetClipByName);
    SCRIPT_METHOD(GetClipById);
    SCRIPT_METHOD(get_FirstValidClip);
}

SCRIPT_DELEGATE_MEMBERS(AnimationCompletedEvent);
SCRIPT_DELEGATE_MEMBERS(AnimationEventTriggeredEvent);

SCRIPT_ENUM_MEMBERS(sk2dSpriteAnimator::State)
{
    SCRIPT_ENUM_MEMBER(Init);
    SCRIPT_ENUM_MEMBER(Playing);
    SCRIPT_ENUM_MEMBER(Paused);
}

SCRIPT_MEMBERS(sk2dSpriteAnimator)
{
    // These two are private but marked with SerializeField, so they are set up and stored with the
    // object. The private fields from currentClip on are playback state, rebuilt by Play.
    SCRIPT_FIELD(library).Private().Attribute<SE::SerializeField>();
    SCRIPT_FIELD(defaultClipId).Private().Attribute<SE::SerializeField>();
    SCRIPT_FIELD(playAutomatically);
    SCRIPT_FIELD(currentClip).Private();
    SCRIPT_FIELD(clipTime).Private();
    SCRIPT_FIELD(clipFps).Private();
    SCRIPT_FIELD(previousFrame).Private();
    // The handlers are left out of the stored data, so subscribers have to attach again after
    // loading.
    SCRIPT_FIELD(AnimationCompleted).NotSerialized();
    SCRIPT_FIELD(AnimationEventTriggered).NotSerialized();
    SCRIPT_FIELD(state).Private();
    SCRIPT_FIELD(_sprite).Private();
    SCRIPT_STATIC_FIELD(s_GlobalState).Private();
    SCRIPT_METHOD(get_Sprite);
    SCRIPT_METHOD(LateUpdate);
    SCRIPT_METHOD(OnEnable);
    SCRIPT_METHOD(Start);
    SCRIPT_METHOD(Stop);
    SCRIPT_METHOD(StopAndResetFrame);
    SCRIPT_METHOD(Pause);
    SCRIPT_METHOD(Resume);
    SCRIPT_METHOD(get_Playing);
    SCRIPT_METHOD(get_CurrentClip);
    SCRIPT_METHOD(get_CurrentFrame);
    SCRIPT_METHOD(UpdateAnimation);
}
