/*
 * Plays legacy animations and animator states in either direction by advancing them from Update
 * with RealTime's delta. The class-wide Play operations find or add the component on the animated
 * object, store the target in mAnim or mAnimator, and pass on to the instance Play, which sets
 * direction, start time and mNotify and enables the component. Update then moves the time on until
 * the end for mLastDirection is reached, disables the component and reports completion once for
 * each raised mNotify. Listeners belong on the component that Play returns, because onFinished is
 * emptied at each class-wide Play.
 */
#include "Kits/InterfaceToolkit/Tweens/ActiveAnimation.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "Kits/InterfaceToolkit/Internal/RIRITools.h"
#include "Kits/InterfaceToolkit/Internal/RealTime.h"
#include "Kits/InterfaceToolkit/Internal/UIPanel.h"
#include "ScriptEngine/Attributes.h"

using RevazErevav::AnimationState;
using RevazErevav::GameObject;
using RevazErevav::Object;

namespace
{
// Compares by characters rather than by reference, and treats a null name and an empty one as
// equal.
bool PlayerSame(const ScriptString* a, const ScriptString* b)
{
    const auto view = [](const ScriptString* s) {
        return s == nullptr ? std::u16string_view()
                            : std::u16string_view(s->GetChars(), static_cast<std::size_t>(s->GetLength()));
    };
    return view(a) == view(b);
}

// Panels beneath the object are refreshed right after activation, so that they are current before
// the animation's first pose is applied.
void PlayerActivateWithPanels(GameObject* go)
{
    RIRITools::SetActive(go, true);
    ScriptArrayOf<UIPanel*>* panels = go->GetComponentsInChildren<UIPanel>();
    for (int32_t i = 0; i < panels->GetLength(); ++i)
        (*panels)[i]->Refresh();
}
}

ActiveAnimation::ActiveAnimation()
    : onFinished(ScriptNew<EventDelegate::List>()), callWhenFinished(nullptr), mLastDirection(Direction::Toggle),
      mDisableDirection(Direction::Toggle), mNotify(false), mClip(ScriptRuntime::StringNewUTF8(""))
{
}

// Needs mAnimator to be set. The clamp makes a looping or overrun state count as ended: a
// normalized time of 1.4 reads as 1. It also lets get_isPlaying compare exactly with 0 or 1.
float ActiveAnimation::get_playbackTime()
{
    return std::clamp(mAnimator->GetCurrentAnimatorStateInfo(0).get_normalizedTime(), 0.0f, 1.0f);
}

// Being marked as playing is not enough for a legacy state: it must also have time left in the
// current direction. Before a first Play the direction is Toggle, and then a state marked as
// playing suffices.
bool ActiveAnimation::get_isPlaying()
{
    if (mAnim)
    {
        for (int32_t i = 0; i < mAnim->GetStateCount(); ++i)
        {
            AnimationState* state = mAnim->GetStateAtIndex(i);
            if (!mAnim->IsPlaying(state->get_name()))
                continue;
            if (mLastDirection == Direction::Forward)
            {
                if (state->get_time() < state->get_length())
                    return true;
            }
            else if (mLastDirection == Direction::Reverse)
            {
                if (state->get_time() > 0.0f)
                    return true;
            }
            else
                return true;
        }
        return false;
    }
    if (mAnimator)
        return get_playbackTime() != (mLastDirection == Direction::Reverse ? 0.0f : 1.0f);
    return false;
}

// Jumps to the end for the current direction but reports nothing itself; mNotify stays raised for
// Update. In the legacy case all states of the component are moved, not just the clip last played.
void ActiveAnimation::Finish()
{
    if (mAnim)
    {
        for (int32_t i = 0; i < mAnim->GetStateCount(); ++i)
        {
            AnimationState* state = mAnim->GetStateAtIndex(i);
            if (mLastDirection == Direction::Forward)
                state->set_time(state->get_length());
            else if (mLastDirection == Direction::Reverse)
                state->set_time(0.0f);
        }
        mAnim->Sample();
    }
    else if (mAnimator)
        mAnimator->Play(mClip, 0, mLastDirection == Direction::Forward ? 1.0f : 0.0f);
}

// The mirror of Finish: time goes back to where the current direction begins. Legacy states are
// not sampled here, so their pose changes at the next Sample, for instance the one in Update.
void ActiveAnimation::Reset()
{
    if (mAnim)
    {
        for (int32_t i = 0; i < mAnim->GetStateCount(); ++i)
        {
            AnimationState* state = mAnim->GetStateAtIndex(i);
            if (mLastDirection == Direction::Forward)
                state->set_time(0.0f);
            else if (mLastDirection == Direction::Reverse)
                state->set_time(state->get_length());
        }
    }
    else if (mAnimator)
        mAnimator->Play(mClip, 0, mLastDirection == Direction::Reverse ? 1.0f : 0.0f);
}

void ActiveAnimation::Start()
{
    // When both ways of reporting are set up, the list wins and the message pair is dropped, so
    // that the end is not announced twice.
    if (eventReceiver && EventDelegate::IsValid(onFinished))
    {
        eventReceiver = nullptr;
        callWhenFinished = nullptr;
    }
}

void ActiveAnimation::Update()
{
    const float delta = RealTime::get_deltaTime();
    if (delta == 0.0f)
        return;
    if (mAnimator)
    {
        // Reverse play feeds the animator a negative step; the state's own speed is left alone.
        mAnimator->Update(mLastDirection == Direction::Reverse ? -delta : delta);
        if (get_isPlaying())
            return;
        mAnimator->set_enabled(false);
    }
    else if (mAnim)
    {
        bool playing = false;
        for (int32_t i = 0; i < mAnim->GetStateCount(); ++i)
        {
            AnimationState* state = mAnim->GetStateAtIndex(i);
            if (!mAnim->IsPlaying(state->get_name()))
                continue;
            // The direction is already in the sign of the speed, which Play has set.
            const float movement = state->get_speed() * delta;
            state->set_time(state->get_time() + movement);
            // A step past the end is pinned to it. At length 1, time 0.95, speed 1 and a step of
            // 0.1, the time of 1.05 becomes 1 and this state no longer counts as playing. A single
            // state with time left keeps the whole component running.
            if (movement < 0.0f)
            {
                if (state->get_time() > 0.0f)
                    playing = true;
                else
                    state->set_time(0.0f);
            }
            else if (state->get_time() < state->get_length())
                playing = true;
            else
                state->set_time(state->get_length());
        }
        // The component itself is disabled by Play, so the new times show in the pose through this
        // explicit Sample. It comes before the exit below so that the final pose is applied as
        // well.
        mAnim->Sample();
        if (playing)
            return;
    }
    else
    {
        set_enabled(false);
        return;
    }

    // Disabling and clearing mNotify both come before the callbacks. A listener that calls Play
    // again enables the component and raises mNotify anew; done afterwards, these two steps would
    // cancel that new play.
    set_enabled(false);
    if (!mNotify)
        return;
    mNotify = false;
    // While one player is reporting, `current` is set and a nested report skips its callbacks, so
    // listeners can rely on `current` naming the player that called them.
    if (!current)
    {
        current = this;
        EventDelegate::Execute(onFinished);
        if (eventReceiver && !ScriptRuntime::StringIsNullOrEmpty(callWhenFinished))
            eventReceiver->SendMessage(callWhenFinished, nullptr, RevazErevav::SendMessageOptions::DontRequireReceiver);
        current = nullptr;
    }
    // Toggle stands for no deactivation. The direction is read after the callbacks, so a listener
    // that has started the opposite direction keeps the object active.
    if (mDisableDirection != Direction::Toggle && mLastDirection == mDisableDirection)
        RIRITools::SetActive(get_gameObject(), false);
}

// Toggle becomes the opposite of the last direction, and Forward on a component that has not
// played yet. A running play is turned round where it stands rather than restarted.
void ActiveAnimation::Play(ScriptString* clipName, Direction playDirection)
{
    if (playDirection == Direction::Toggle)
        playDirection = mLastDirection == Direction::Forward ? Direction::Reverse : Direction::Forward;
    if (mAnim)
    {
        set_enabled(true);
        // Switched off so that the engine does not advance the animation as well; Update moves it
        // by hand.
        mAnim->set_enabled(false);
        if (ScriptRuntime::StringIsNullOrEmpty(clipName))
        {
            if (!mAnim->get_isPlaying())
                mAnim->Play();
        }
        else if (!mAnim->IsPlaying(clipName))
            mAnim->Play(clipName);
        // The enum's integer value is used as the sign of the speed, so the numbers behind Forward
        // and Reverse matter here.
        const float sign = static_cast<float>(static_cast<int32_t>(playDirection));
        for (int32_t i = 0; i < mAnim->GetStateCount(); ++i)
        {
            AnimationState* state = mAnim->GetStateAtIndex(i);
            // Without a clip name, direction and start time are applied to all states.
            if (!ScriptRuntime::StringIsNullOrEmpty(clipName) && !PlayerSame(state->get_name(), clipName))
                continue;
            // The absolute value is taken first, so that a second reverse play does not turn the
            // speed positive again.
            state->set_speed(std::fabs(state->get_speed()) * sign);
            // Time is rewound just when the state rests at the wrong end. With length 2, reversing
            // at 0.5 runs from 0.5 down to 0, while reversing at 0 first jumps to 2.
            if (playDirection == Direction::Reverse && state->get_time() == 0.0f)
                state->set_time(state->get_length());
            else if (playDirection == Direction::Forward && state->get_time() == state->get_length())
                state->set_time(0.0f);
        }
        mLastDirection = playDirection;
        mNotify = true;
        mAnim->Sample();
    }
    else if (mAnimator)
    {
        // The same state is still on its way, so changing the direction is enough, and Update
        // steps the other way from the current time. The check comes before mLastDirection
        // changes, because get_isPlaying judges the end by the old direction.
        if (get_enabled() && get_isPlaying() && PlayerSame(mClip, clipName))
        {
            mLastDirection = playDirection;
            return;
        }
        set_enabled(true);
        mNotify = true;
        mLastDirection = playDirection;
        mClip = clipName;
        mAnimator->Play(mClip, 0, playDirection == Direction::Forward ? 0.0f : 1.0f);
    }
}

// Returns null, with nothing started, when the object is inactive and the condition is not
// EnableThenPlay. Callers have to check the result before adding listeners.
ActiveAnimation* ActiveAnimation::Play(RevazErevav::Animation* anim, ScriptString* clipName, Direction playDirection,
                                       EnableCondition enableBeforePlay, DisableCondition disableCondition)
{
    GameObject* go = anim->get_gameObject();
    if (!RIRITools::GetActive(go))
    {
        if (enableBeforePlay != EnableCondition::EnableThenPlay)
            return nullptr;
        PlayerActivateWithPanels(go);
    }
    ActiveAnimation* aa = go->GetComponent<ActiveAnimation>();
    if (!Object::op_Implicit(aa))
        aa = go->AddComponent<ActiveAnimation>();
    aa->mAnim = anim;
    // The number is carried straight from one enum to the other, so the two must keep matching
    // values for Update's comparison with mLastDirection to work.
    aa->mDisableDirection = static_cast<Direction>(static_cast<int32_t>(disableCondition));
    // The component is reused between plays; emptying the list keeps listeners of an earlier play
    // from hearing the end of this one.
    aa->onFinished->Clear();
    aa->Play(clipName, playDirection);
    if (aa->mAnim)
        aa->mAnim->Sample();
    else if (aa->mAnimator)
        aa->mAnimator->Update(0.0f);
    return aa;
}

// Differs from the legacy form in one condition: IgnoreDisabledState goes ahead on an inactive
// object without activating it.
ActiveAnimation* ActiveAnimation::Play(RevazErevav::Animator* anim, ScriptString* clipName, Direction playDirection,
                                       EnableCondition enableBeforePlay, DisableCondition disableCondition)
{
    GameObject* go = anim->get_gameObject();
    if (enableBeforePlay != EnableCondition::IgnoreDisabledState && !RIRITools::GetActive(go))
    {
        if (enableBeforePlay != EnableCondition::EnableThenPlay)
            return nullptr;
        PlayerActivateWithPanels(go);
    }
    ActiveAnimation* aa = go->GetComponent<ActiveAnimation>();
    if (!Object::op_Implicit(aa))
        aa = go->AddComponent<ActiveAnimation>();
    aa->mAnimator = anim;
    aa->mDisableDirection = static_cast<Direction>(static_cast<int32_t>(disableCondition));
    aa->onFinished->Clear();
    aa->Play(clipName, playDirection);
    if (aa->mAnim)
        aa->mAnim->Sample();
    else if (aa->mAnimator)
        aa->mAnimator->Update(0.0f);
    return aa;
}

SCRIPT_MEMBERS(ActiveAnimation)
{
    SCRIPT_STATIC_FIELD(current);
    SCRIPT_FIELD(onFinished);
    // Hidden in the inspector but, unlike the private fields below, not marked NotSerialized.
    SCRIPT_FIELD(eventReceiver).Attribute<RevazErevav::HideInInspector>();
    SCRIPT_FIELD(callWhenFinished).Attribute<RevazErevav::HideInInspector>();
    SCRIPT_FIELD(mAnim).Private().NotSerialized();
    SCRIPT_FIELD(mLastDirection).Private().NotSerialized();
    SCRIPT_FIELD(mDisableDirection).Private().NotSerialized();
    SCRIPT_FIELD(mNotify).Private().NotSerialized();
    SCRIPT_FIELD(mAnimator).Private().NotSerialized();
    SCRIPT_FIELD(mClip).Private().NotSerialized();
    SCRIPT_METHOD(get_playbackTime);
    SCRIPT_METHOD(get_isPlaying);
    SCRIPT_METHOD(Finish);
    SCRIPT_METHOD(Reset);
    SCRIPT_METHOD(Start);
    SCRIPT_METHOD(Update);
    // Play is overloaded, so each form is registered through a cast that picks one signature; the
    // bare member name would be ambiguous.
    builder.Method<static_cast<void (ActiveAnimation::*)(ScriptString*, Direction)>(&ActiveAnimation::Play)>("Play");
    builder.Method<static_cast<ActiveAnimation* (*)(RevazErevav::Animation*, ScriptString*, Direction, EnableCondition,
                                                    DisableCondition)>(&ActiveAnimation::Play)>("Play");
    builder.Method<static_cast<ActiveAnimation* (*)(RevazErevav::Animation*, ScriptString*, Direction)>(
        &ActiveAnimation::Play)>("Play");
    builder.Method<static_cast<ActiveAnimation* (*)(RevazErevav::Animation*, Direction)>(&ActiveAnimation::Play)>(
        "Play");
    builder.Method<static_cast<ActiveAnimation* (*)(RevazErevav::Animator*, ScriptString*, Direction, EnableCondition,
                                                    DisableCondition)>(&ActiveAnimation::Play)>("Play");
}
