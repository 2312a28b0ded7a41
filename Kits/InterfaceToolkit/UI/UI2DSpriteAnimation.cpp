/*
 * Steps an index through the frame array and hands the chosen frame to whichever display component
 * the object has. Play, ResetToBeginning and Update choose the index; UpdateSprite shows it and
 * books the time of the next step in mUpdate, which Update waits for. The enabled flag doubles as
 * the playing state, so stopping a run means disabling the component.
 */
#include "Kits/InterfaceToolkit/UI/UI2DSpriteAnimation.h"

#include <cmath>

#include "ScriptEngine/Attributes.h"
#include "ScriptEngine/TypedLookups.h"
#include "ScriptEngine/Time.h"

UI2DSpriteAnimation::UI2DSpriteAnimation()
    : framerate(20), ignoreTimeScale(true), loop(true), frames(nullptr), mIndex(0), mUpdate(0.0f)
{
}

float UI2DSpriteAnimation::Now() const
{
    return ignoreTimeScale ? RevazErevav::Time::get_unscaledTime() : RevazErevav::Time::get_time();
}

void UI2DSpriteAnimation::Play()
{
    if (frames == nullptr || frames->GetLength() == 0)
        return;
    const int32_t count = frames->GetLength();
    if (!get_enabled() && !loop)
    {
        // A finished run stays on its last frame. With 4 frames at rate 20 the index is 3 and the
        // step to 4 falls outside, so the run restarts at 0; a run paused midway resumes where it
        // stopped.
        const int32_t next = framerate > 0 ? mIndex + 1 : mIndex - 1;
        if (next < 0 || next >= count)
            mIndex = framerate < 0 ? count - 1 : 0;
    }
    set_enabled(true);
    UpdateSprite();
}

void UI2DSpriteAnimation::ResetToBeginning()
{
    mIndex = framerate < 0 && frames != nullptr ? frames->GetLength() - 1 : 0;
    UpdateSprite();
}

void UI2DSpriteAnimation::Update()
{
    if (frames == nullptr || frames->GetLength() == 0)
    {
        set_enabled(false);
        return;
    }
    if (framerate == 0)
        return;
    const float time = Now();
    if (!(mUpdate < time))
        return;
    mUpdate = time;

    const int32_t count = frames->GetLength();
    int32_t next = framerate > 0 ? mIndex + 1 : mIndex - 1;
    if (!loop && (next < 0 || next >= count))
    {
        set_enabled(false);
        return;
    }
    if (count < 1)
        next = 0;
    // Wraps by repeated steps because a shorter array may have been assigned meanwhile: index 9
    // with 4 frames steps to 10, then 6, then 2.
    while (next < 0)
        next += count;
    while (next >= count)
        next -= count;
    mIndex = next;
    UpdateSprite();
}

void UI2DSpriteAnimation::UpdateSprite()
{
    if (frames == nullptr)
        ScriptRuntime::RaiseNullReference();
    if (mIndex < 0 || mIndex >= frames->GetLength())
        ScriptRuntime::RaiseIndexOutOfRange();

    if (!mDarevSprite && !mRiriSprite)
    {
        mDarevSprite = GetComponent<RevazErevav::SpriteRenderer>();
        mRiriSprite = GetComponent<UI2DSprite>();
        if (!mDarevSprite && !mRiriSprite)
        {
            set_enabled(false);
            return;
        }
    }
    // Counted from the present, not from the time that was due, so a late update advances one
    // frame and does not catch up. Rate 20 gives 0.05 s; rate 0 must stay out of the division.
    if (framerate != 0)
        mUpdate = Now() + std::fabs(1.0f / static_cast<float>(framerate));

    RevazErevav::Sprite* frame = (*frames)[mIndex];
    if (mDarevSprite)
        mDarevSprite->set_sprite(frame);
    else
        mRiriSprite->nextSprite = frame;
}

SCRIPT_MEMBERS(UI2DSpriteAnimation)
{
    SCRIPT_FIELD(framerate);
    SCRIPT_FIELD(ignoreTimeScale);
    SCRIPT_FIELD(loop);
    SCRIPT_FIELD(frames);
    SCRIPT_FIELD(mDarevSprite).Protected().NotSerialized();
    SCRIPT_FIELD(mRiriSprite).Protected().NotSerialized();
    SCRIPT_FIELD(mIndex).Protected().NotSerialized();
    SCRIPT_FIELD(mUpdate).Protected().NotSerialized();
    SCRIPT_METHOD(get_isPlaying);
    SCRIPT_METHOD(get_framesPerSecond);
    SCRIPT_METHOD(set_framesPerSecond);
    SCRIPT_METHOD(Play);
    SCRIPT_METHOD(Pause);
    SCRIPT_METHOD(ResetToBeginning);
    SCRIPT_METHOD(Start);
    SCRIPT_METHOD(Update);
    SCRIPT_METHOD(UpdateSprite);
}
