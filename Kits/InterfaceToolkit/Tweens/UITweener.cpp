#include "Kits/InterfaceToolkit/Tweens/UITweener.h"

#include <string>

#include "Kits/InterfaceToolkit/Internal/RIRITools.h"
#include "Kits/InterfaceToolkit/Internal/RealTime.h"
#include "ScriptEngine/Debug.h"
#include "ScriptEngine/Mathf.h"
#include "ScriptEngine/Time.h"

using RevazErevav::AnimationCurve;
using RevazErevav::GameObject;
using RevazErevav::Keyframe;
using RevazErevav::Mathf;
using RevazErevav::Object;

namespace
{
// Single precision, as the easing has always used them.
constexpr float kHalfPi = 1.5707964f;
constexpr float kTwoPi = 6.2831855f;

float SignOf(float value)
{
    return value < 0.0f ? -1.0f : 1.0f;
}
}

UITweener::UITweener()
    : method(Method::Linear), style(Style::Once), animationCurve(DefaultCurve()), ignoreTimeScale(true), delay(0.0f),
      duration(1.0f), steeperCurves(false), tweenGroup(0),
      onFinished(ScriptNew<EventDelegate::List>()), callWhenFinished(nullptr), mStarted(false), mStartTime(0.0f),
      mDuration(0.0f), mAmountPerDelta(1000.0f), mFactor(0.0f), mTemp(nullptr)
{
}

AnimationCurve* UITweener::DefaultCurve()
{
    ScriptArrayOf<Keyframe>* keys = ScriptNewArray<Keyframe>(2);
    (*keys)[0] = Keyframe(0.0f, 0.0f, 0.0f, 1.0f);
    (*keys)[1] = Keyframe(1.0f, 1.0f, 1.0f, 0.0f);
    return ScriptNew<AnimationCurve>(keys);
}

float UITweener::get_amountPerDelta()
{
    if (mDuration != duration)
    {
        mDuration = duration;
        mAmountPerDelta = Mathf::Abs(duration > 0.0f ? 1.0f / duration : 1000.0f) * SignOf(mAmountPerDelta);
    }
    return mAmountPerDelta;
}

void UITweener::set_tweenFactor(float value)
{
    mFactor = Mathf::Clamp01(value);
}

AnimationOrTween::Direction UITweener::get_direction()
{
    return get_amountPerDelta() < 0.0f ? AnimationOrTween::Direction::Reverse : AnimationOrTween::Direction::Forward;
}

void UITweener::Reset()
{
    if (!mStarted)
    {
        SetStartToCurrentValue();
        SetEndToCurrentValue();
    }
}

void UITweener::Start()
{
    Update();
}

void UITweener::Update()
{
    float delta = ignoreTimeScale ? RealTime::get_deltaTime() : RevazErevav::Time::get_deltaTime();
    float time = ignoreTimeScale ? RealTime::get_time() : RevazErevav::Time::get_time();

    if (!mStarted)
    {
        mStarted = true;
        mStartTime = time + delay;
    }
    if (time < mStartTime)
        return;

    mFactor += get_amountPerDelta() * delta;

    if (style == Style::Loop)
    {
        if (mFactor > 1.0f)
            mFactor -= Mathf::Floor(mFactor);
    }
    else if (style == Style::PingPong)
    {
        if (mFactor > 1.0f)
        {
            mFactor = 1.0f - (mFactor - Mathf::Floor(mFactor));
            mAmountPerDelta = -mAmountPerDelta;
        }
        else if (mFactor < 0.0f)
        {
            mFactor = -mFactor;
            mFactor -= Mathf::Floor(mFactor);
            mAmountPerDelta = -mAmountPerDelta;
        }
    }

    if (style == Style::Once && (duration == 0.0f || mFactor > 1.0f || mFactor < 0.0f))
        Finish();
    else
        Sample(mFactor, false);
}

void UITweener::Finish()
{
    mFactor = Mathf::Clamp01(mFactor);
    Sample(mFactor, true);

    if (duration == 0.0f || (mFactor == 1.0f && mAmountPerDelta > 0.0f) || (mFactor == 0.0f && mAmountPerDelta < 0.0f))
        set_enabled(false);

    // A tween finishing while another one reports (a callback playing a tween of no duration)
    // reports nothing, now or later.
    if (current)
        return;
    current = this;

    if (onFinished != nullptr)
    {
        // The callbacks may add to the list while it runs: they add to a fresh one, ahead of the
        // entries that stay.
        mTemp = onFinished;
        onFinished = ScriptNew<EventDelegate::List>();
        EventDelegate::Execute(mTemp);
        for (int32_t i = 0; i < mTemp->Count(); ++i)
        {
            EventDelegate* del = (*mTemp)[i];
            if (del != nullptr && !del->oneShot)
                EventDelegate::Add(onFinished, del, false);
        }
        mTemp = nullptr;
    }

    if (eventReceiver && callWhenFinished != nullptr && callWhenFinished->GetLength() > 0)
        eventReceiver->SendMessage(callWhenFinished, this, RevazErevav::SendMessageOptions::DontRequireReceiver);

    current = nullptr;
}

void UITweener::SetOnFinished(EventDelegate::Callback* del)
{
    EventDelegate::Set(onFinished, del);
}

void UITweener::SetOnFinished(EventDelegate* del)
{
    EventDelegate::Set(onFinished, del);
}

void UITweener::AddOnFinished(EventDelegate::Callback* del)
{
    EventDelegate::Add(onFinished, del);
}

void UITweener::AddOnFinished(EventDelegate* del)
{
    EventDelegate::Add(onFinished, del);
}

void UITweener::RemoveOnFinished(EventDelegate* del)
{
    EventDelegate::Remove(onFinished, del);
    EventDelegate::Remove(mTemp, del);
}

void UITweener::Sample(float factor, bool isFinished)
{
    float val = Mathf::Clamp01(factor);
    switch (method)
    {
    case Method::EaseIn:
        val = 1.0f - Mathf::Sin(kHalfPi * (1.0f - val));
        if (steeperCurves)
            val *= val;
        break;
    case Method::EaseOut:
        val = Mathf::Sin(kHalfPi * val);
        if (steeperCurves)
        {
            val = 1.0f - val;
            val = 1.0f - val * val;
        }
        break;
    case Method::EaseInOut:
        val -= Mathf::Sin(val * kTwoPi) / kTwoPi;
        if (steeperCurves)
        {
            val = val * 2.0f - 1.0f;
            float sign = SignOf(val);
            val = 1.0f - Mathf::Abs(val);
            val = 1.0f - val * val;
            val = sign * val * 0.5f + 0.5f;
        }
        break;
    case Method::BounceIn:
        val = BounceLogic(val);
        break;
    case Method::BounceOut:
        val = 1.0f - BounceLogic(1.0f - val);
        break;
    default:
        break;
    }
    OnUpdate(animationCurve != nullptr ? animationCurve->Evaluate(val) : val, isFinished);
}

float UITweener::BounceLogic(float val)
{
    // The first piece keeps its long-standing 7.5685, so it ends a little above 1.
    if (val < 0.363636f)
        return 7.5685f * val * val;
    if (val < 0.727272f)
    {
        val -= 0.545454f;
        return 7.5625f * val * val + 0.75f;
    }
    if (val < 0.90909f)
    {
        val -= 0.818181f;
        return 7.5625f * val * val + 0.9375f;
    }
    val -= 0.9545454f;
    return 7.5625f * val * val + 0.984375f;
}

void UITweener::Play(bool forward)
{
    mAmountPerDelta = Mathf::Abs(get_amountPerDelta());
    if (!forward)
        mAmountPerDelta = -mAmountPerDelta;
    set_enabled(true);
    Update();
}

void UITweener::Toggle()
{
    if (mFactor > 0.0f)
        mAmountPerDelta = -get_amountPerDelta();
    else
        mAmountPerDelta = Mathf::Abs(get_amountPerDelta());
    set_enabled(true);
}

void UITweener::ResetToBeginning()
{
    mStarted = false;
    mFactor = get_amountPerDelta() < 0.0f ? 1.0f : 0.0f;
    Sample(mFactor, false);
}

void UITweener::OnDisable()
{
    mStarted = false;
}

void UITweener::Restart(float newDuration)
{
    mStarted = false;
    duration = newDuration;
    mFactor = 0.0f;
    mAmountPerDelta = Mathf::Abs(get_amountPerDelta());
    style = Style::Once;
    animationCurve = DefaultCurve();
    eventReceiver = nullptr;
    callWhenFinished = nullptr;
    set_enabled(true);
}

void UITweener::LogUnableToAdd(ScriptClass* kind, GameObject* go)
{
    std::string text = std::string("Unable to add ") + ScriptRuntime::ClassGetName(kind) + " to " +
                       ScriptRuntime::StringToUTF8(RIRITools::GetHierarchy(go));
    RevazErevav::Debug::LogError(ScriptRuntime::StringNewUTF8(text.c_str()), go);
}

SCRIPT_MEMBERS(UITweener)
{
    builder.Abstract();
    SCRIPT_STATIC_FIELD(current);
    SCRIPT_FIELD(method);
    SCRIPT_FIELD(style);
    SCRIPT_FIELD(animationCurve);
    SCRIPT_FIELD(ignoreTimeScale);
    SCRIPT_FIELD(delay);
    SCRIPT_FIELD(duration);
    SCRIPT_FIELD(steeperCurves);
    SCRIPT_FIELD(tweenGroup);
    SCRIPT_FIELD(onFinished);
    SCRIPT_FIELD(eventReceiver);
    SCRIPT_FIELD(callWhenFinished);
    SCRIPT_FIELD(mStarted).Protected().NotSerialized();
    SCRIPT_FIELD(mStartTime).Protected().NotSerialized();
    SCRIPT_FIELD(mDuration).Protected().NotSerialized();
    SCRIPT_FIELD(mAmountPerDelta).Protected().NotSerialized();
    SCRIPT_FIELD(mFactor).Protected().NotSerialized();
    SCRIPT_FIELD(mTemp).Protected().NotSerialized();
    SCRIPT_METHOD(get_amountPerDelta);
    SCRIPT_METHOD(get_tweenFactor);
    SCRIPT_METHOD(set_tweenFactor);
    SCRIPT_METHOD(get_direction);
    SCRIPT_METHOD(Reset);
    SCRIPT_METHOD(Start).Virtual();
    SCRIPT_METHOD(Update);
    SCRIPT_METHOD(OnDisable);
    builder.Method<static_cast<void (UITweener::*)(EventDelegate::Callback*)>(&UITweener::SetOnFinished)>(
        "SetOnFinished");
    builder.Method<static_cast<void (UITweener::*)(EventDelegate*)>(&UITweener::SetOnFinished)>("SetOnFinished");
    builder.Method<static_cast<void (UITweener::*)(EventDelegate::Callback*)>(&UITweener::AddOnFinished)>(
        "AddOnFinished");
    builder.Method<static_cast<void (UITweener::*)(EventDelegate*)>(&UITweener::AddOnFinished)>("AddOnFinished");
    SCRIPT_METHOD(RemoveOnFinished);
    SCRIPT_METHOD(Sample);
    SCRIPT_METHOD(PlayForward);
    SCRIPT_METHOD(PlayReverse);
    builder.Method<static_cast<void (UITweener::*)()>(&UITweener::Play)>("Play");
    builder.Method<static_cast<void (UITweener::*)(bool)>(&UITweener::Play)>("Play");
    SCRIPT_METHOD(Toggle);
    SCRIPT_METHOD(ResetToBeginning);
    builder.AbstractMethod<void(float, bool)>("OnUpdate");
    SCRIPT_METHOD(SetStartToCurrentValue).Virtual();
    SCRIPT_METHOD(SetEndToCurrentValue).Virtual();
    SCRIPT_METHOD(BounceLogic);
}
