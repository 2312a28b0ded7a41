#include "Kits/InterfaceToolkit/Tweens/UIPlayTween.h"

#include "Kits/InterfaceToolkit/Controls/UIToggle.h"
#include "Kits/InterfaceToolkit/Events/UICamera.h"
#include "Kits/InterfaceToolkit/Internal/RIRITools.h"
#include "ScriptEngine/Attributes.h"

using AnimationOrTween::Direction;
using AnimationOrTween::Trigger;
using RevazErevav::GameObject;
using RevazErevav::Object;

namespace
{
EventDelegate* FinishedEntry(UIPlayTween* self)
{
    return ScriptNew<EventDelegate>(self, ScriptRuntime::StringNewUTF8("OnFinished"));
}

EventDelegate* ToggleEntry(UIPlayTween* self)
{
    return ScriptNew<EventDelegate>(self, ScriptRuntime::StringNewUTF8("OnToggle"));
}
}

UIPlayTween::UIPlayTween()
    : tweenGroup(0), trigger(Trigger::OnClick), playDirection(Direction::Forward), resetOnPlay(false),
      resetIfDisabled(false), ifDisabledOnPlay(AnimationOrTween::EnableCondition::DoNothing),
      disableWhenFinished(AnimationOrTween::DisableCondition::DoNotDisable), includeChildren(false),
      onFinished(ScriptNew<EventDelegate::List>()), callWhenFinished(nullptr), mTweens(nullptr), mStarted(false),
      mActive(0), mActivated(false)
{
}

void UIPlayTween::Awake()
{
    if (eventReceiver && EventDelegate::IsValid(onFinished))
    {
        eventReceiver = nullptr;
        callWhenFinished = nullptr;
    }
}

void UIPlayTween::Start()
{
    mStarted = true;
    if (!tweenTarget)
        tweenTarget = get_gameObject();
}

void UIPlayTween::OnEnable()
{
    if (mStarted)
        OnHover(UICamera::IsHighlighted(get_gameObject()));
    if (UICamera::currentTouch != nullptr)
    {
        if (trigger == Trigger::OnPress || trigger == Trigger::OnPressTrue)
            mActivated = UICamera::currentTouch->pressed.Get() == get_gameObject();
        if (trigger == Trigger::OnHover || trigger == Trigger::OnHoverTrue)
            mActivated = UICamera::currentTouch->current.Get() == get_gameObject();
    }
    UIToggle* toggle = GetComponent<UIToggle>();
    if (Object::op_Implicit(toggle))
        EventDelegate::Add(toggle->onChange, ToggleEntry(this));
}

void UIPlayTween::OnDisable()
{
    UIToggle* toggle = GetComponent<UIToggle>();
    if (Object::op_Implicit(toggle))
        EventDelegate::Remove(toggle->onChange, ToggleEntry(this));
}

void UIPlayTween::Update()
{
    if (disableWhenFinished == AnimationOrTween::DisableCondition::DoNotDisable || mTweens == nullptr)
        return;
    bool isFinished = true;
    bool properDirection = true;
    for (int32_t i = 0; i < mTweens->GetLength(); ++i)
    {
        UITweener* tw = (*mTweens)[i];
        if (!Object::op_Implicit(tw) || tw->tweenGroup != tweenGroup)
            continue;
        if (tw->get_enabled())
        {
            isFinished = false;
            break;
        }
        if (static_cast<int32_t>(tw->get_direction()) != static_cast<int32_t>(disableWhenFinished))
            properDirection = false;
    }
    if (!isFinished)
        return;
    if (properDirection)
        RIRITools::SetActive(tweenTarget.Get(), false);
    mTweens = nullptr;
}

void UIPlayTween::OnHover(bool isOver)
{
    if (!get_enabled())
        return;
    if (trigger == Trigger::OnHover || (trigger == Trigger::OnHoverTrue && isOver) ||
        (trigger == Trigger::OnHoverFalse && !isOver))
    {
        mActivated = isOver && trigger == Trigger::OnHover;
        Play(isOver);
    }
}

void UIPlayTween::OnDragOut()
{
    if (get_enabled() && mActivated)
    {
        mActivated = false;
        Play(false);
    }
}

void UIPlayTween::OnPress(bool isPressed)
{
    if (!get_enabled())
        return;
    if (trigger == Trigger::OnPress || (trigger == Trigger::OnPressTrue && isPressed) ||
        (trigger == Trigger::OnPressFalse && !isPressed))
    {
        mActivated = isPressed && trigger == Trigger::OnPress;
        Play(isPressed);
    }
}

void UIPlayTween::OnDragOver()
{
    if (trigger == Trigger::OnHover)
        OnHover(true);
}

void UIPlayTween::OnClick()
{
    if (get_enabled() && trigger == Trigger::OnClick)
        Play(true);
}

void UIPlayTween::OnDoubleClick()
{
    if (get_enabled() && trigger == Trigger::OnDoubleClick)
        Play(true);
}

void UIPlayTween::OnSelect(bool isSelected)
{
    if (!get_enabled())
        return;
    if (trigger == Trigger::OnSelect || (trigger == Trigger::OnSelectTrue && isSelected) ||
        (trigger == Trigger::OnSelectFalse && !isSelected))
    {
        mActivated = isSelected && trigger == Trigger::OnSelect;
        Play(isSelected);
    }
}

void UIPlayTween::OnToggle()
{
    if (!get_enabled() || !UIToggle::current)
        return;
    const bool value = UIToggle::current->get_value();
    if (trigger == Trigger::OnActivate || (trigger == Trigger::OnActivateTrue && value) ||
        (trigger == Trigger::OnActivateFalse && !value))
        Play(value);
}

void UIPlayTween::Play(bool forward)
{
    mActive = 0;
    GameObject* go = tweenTarget ? tweenTarget.Get() : get_gameObject();
    if (!RIRITools::GetActive(go))
    {
        if (ifDisabledOnPlay != AnimationOrTween::EnableCondition::EnableThenPlay)
            return;
        RIRITools::SetActive(go, true);
    }
    mTweens = includeChildren ? go->GetComponentsInChildren<UITweener>() : go->GetComponents<UITweener>();
    if (mTweens->GetLength() == 0)
    {
        if (disableWhenFinished != AnimationOrTween::DisableCondition::DoNotDisable)
            RIRITools::SetActive(tweenTarget.Get(), false);
        return;
    }
    if (playDirection == Direction::Reverse)
        forward = !forward;
    // The whole group is counted before any of it plays: a tween of no duration finishes inside
    // its Play, and counting one by one would report the play as done after that first tween.
    for (int32_t i = 0; i < mTweens->GetLength(); ++i)
        if ((*mTweens)[i]->tweenGroup == tweenGroup)
            ++mActive;
    for (int32_t i = 0; i < mTweens->GetLength(); ++i)
    {
        UITweener* tw = (*mTweens)[i];
        if (tw->tweenGroup != tweenGroup)
            continue;
        if (!RIRITools::GetActive(go))
            RIRITools::SetActive(go, true);
        if (playDirection == Direction::Toggle)
        {
            EventDelegate::Add(tw->onFinished, FinishedEntry(this), true);
            tw->Toggle();
        }
        else
        {
            if (resetOnPlay || (resetIfDisabled && !tw->get_enabled()))
            {
                tw->Play(forward);
                tw->ResetToBeginning();
            }
            EventDelegate::Add(tw->onFinished, FinishedEntry(this), true);
            tw->Play(forward);
        }
    }
}

void UIPlayTween::OnFinished()
{
    if (--mActive != 0 || current)
        return;
    current = this;
    EventDelegate::Execute(onFinished);
    if (eventReceiver && callWhenFinished != nullptr && callWhenFinished->GetLength() > 0)
        eventReceiver->SendMessage(callWhenFinished, nullptr, RevazErevav::SendMessageOptions::DontRequireReceiver);
    eventReceiver = nullptr;
    current = nullptr;
}

SCRIPT_MEMBERS(UIPlayTween)
{
    using RevazErevav::HideInInspector;
    SCRIPT_STATIC_FIELD(current);
    SCRIPT_FIELD(tweenTarget);
    SCRIPT_FIELD(tweenGroup);
    SCRIPT_FIELD(trigger);
    SCRIPT_FIELD(playDirection);
    SCRIPT_FIELD(resetOnPlay);
    SCRIPT_FIELD(resetIfDisabled);
    SCRIPT_FIELD(ifDisabledOnPlay);
    SCRIPT_FIELD(disableWhenFinished);
    SCRIPT_FIELD(includeChildren);
    SCRIPT_FIELD(onFinished);
    SCRIPT_FIELD(eventReceiver).Attribute<HideInInspector>();
    SCRIPT_FIELD(callWhenFinished).Attribute<HideInInspector>();
    SCRIPT_FIELD(mTweens).Private().NotSerialized();
    SCRIPT_FIELD(mStarted).Private().NotSerialized();
    SCRIPT_FIELD(mActive).Private().NotSerialized();
    SCRIPT_FIELD(mActivated).Private().NotSerialized();
    SCRIPT_METHOD(Awake);
    SCRIPT_METHOD(Start);
    SCRIPT_METHOD(OnEnable);
    SCRIPT_METHOD(OnDisable);
    SCRIPT_METHOD(Update);
    SCRIPT_METHOD(OnHover);
    SCRIPT_METHOD(OnPress);
    SCRIPT_METHOD(OnClick);
    SCRIPT_METHOD(OnDoubleClick);
    SCRIPT_METHOD(OnSelect);
    SCRIPT_METHOD(OnToggle);
    SCRIPT_METHOD(OnDragOver);
    SCRIPT_METHOD(OnDragOut);
    SCRIPT_METHOD(Play);
    SCRIPT_METHOD(OnFinished);
}
