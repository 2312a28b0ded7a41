#include "Kits/InterfaceToolkit/Tweens/UIPlayAnimation.h"

#include "Kits/InterfaceToolkit/Controls/UIButton.h"
#include "Kits/InterfaceToolkit/Controls/UIToggle.h"
#include "Kits/InterfaceToolkit/Events/UICamera.h"
#include "Kits/InterfaceToolkit/Tweens/ActiveAnimation.h"
#include "ScriptEngine/Attributes.h"

using AnimationOrTween::Direction;
using AnimationOrTween::Trigger;
using RevazErevav::GameObject;
using RevazErevav::Object;

namespace
{
ScriptString* OnToggleName()
{
    return ScriptRuntime::StringNewUTF8("OnToggle");
}
}

UIPlayAnimation::UIPlayAnimation()
    : clipName(nullptr), trigger(Trigger::OnClick), playDirection(Direction::Forward), resetOnPlay(false),
      clearSelection(false), ifDisabledOnPlay(AnimationOrTween::EnableCondition::DoNothing),
      disableWhenFinished(AnimationOrTween::DisableCondition::DoNotDisable),
      onFinished(ScriptNew<EventDelegate::List>()), callWhenFinished(nullptr), mStarted(false), mActivated(false),
      dragHighlight(false)
{
}

bool UIPlayAnimation::get_dualState()
{
    return trigger == Trigger::OnPress || trigger == Trigger::OnHover;
}

void UIPlayAnimation::Awake()
{
    UIButton* button = GetComponent<UIButton>();
    if (Object::op_Implicit(button))
        dragHighlight = button->dragHighlight;
    if (eventReceiver && EventDelegate::IsValid(onFinished))
    {
        eventReceiver = nullptr;
        callWhenFinished = nullptr;
    }
}

void UIPlayAnimation::Start()
{
    mStarted = true;
    if (!target && !animator)
        animator = GetComponentInChildren<RevazErevav::Animator>();
    if (animator)
    {
        if (animator->get_enabled())
            animator->set_enabled(false);
        return;
    }
    if (!target)
        target = GetComponentInChildren<RevazErevav::Animation>();
    if (target && target->get_enabled())
        target->set_enabled(false);
}

void UIPlayAnimation::OnEnable()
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
        EventDelegate::Add(toggle->onChange, ScriptNew<EventDelegate>(this, OnToggleName()));
}

void UIPlayAnimation::OnDisable()
{
    UIToggle* toggle = GetComponent<UIToggle>();
    if (Object::op_Implicit(toggle))
        EventDelegate::Remove(toggle->onChange, ScriptNew<EventDelegate>(this, OnToggleName()));
}

void UIPlayAnimation::OnHover(bool isOver)
{
    if (!get_enabled())
        return;
    if (trigger == Trigger::OnHover || (trigger == Trigger::OnHoverTrue && isOver) ||
        (trigger == Trigger::OnHoverFalse && !isOver))
        Play(isOver, get_dualState());
}

void UIPlayAnimation::OnPress(bool isPressed)
{
    if (!get_enabled() || UICamera::currentTouchID < -1)
        return;
    if (trigger == Trigger::OnPress || (trigger == Trigger::OnPressTrue && isPressed) ||
        (trigger == Trigger::OnPressFalse && !isPressed))
        Play(isPressed, get_dualState());
}

void UIPlayAnimation::OnClick()
{
    if (UICamera::currentTouchID < -1)
        return;
    if (get_enabled() && trigger == Trigger::OnClick)
        Play(true, false);
}

void UIPlayAnimation::OnDoubleClick()
{
    if (UICamera::currentTouchID < -1)
        return;
    if (get_enabled() && trigger == Trigger::OnDoubleClick)
        Play(true, false);
}

void UIPlayAnimation::OnSelect(bool isSelected)
{
    if (!get_enabled())
        return;
    if (trigger == Trigger::OnSelect || (trigger == Trigger::OnSelectTrue && isSelected) ||
        (trigger == Trigger::OnSelectFalse && !isSelected))
        Play(isSelected, get_dualState());
}

void UIPlayAnimation::OnToggle()
{
    if (!get_enabled() || !UIToggle::current)
        return;
    const bool value = UIToggle::current->get_value();
    if (trigger == Trigger::OnActivate || (trigger == Trigger::OnActivateTrue && value) ||
        (trigger == Trigger::OnActivateFalse && !value))
        Play(value, get_dualState());
}

void UIPlayAnimation::OnDragOver()
{
    if (!get_enabled() || !get_dualState())
        return;
    if ((UICamera::currentTouch != nullptr && UICamera::currentTouch->dragged.Get() == get_gameObject()) ||
        (dragHighlight && trigger == Trigger::OnPress))
        Play(true, true);
}

void UIPlayAnimation::OnDragOut()
{
    if (get_enabled() && get_dualState() && UICamera::hoveredObject.Get() != get_gameObject())
        Play(false, true);
}

void UIPlayAnimation::OnDrop(GameObject*)
{
    if (get_enabled() && trigger == Trigger::OnPress &&
        (UICamera::currentTouch == nullptr || UICamera::currentTouch->dragged.Get() != get_gameObject()))
        Play(false, true);
}

void UIPlayAnimation::Play(bool forward, bool onlyIfDifferent)
{
    if (!target && !animator)
        return;
    if (onlyIfDifferent)
    {
        if (mActivated == forward)
            return;
        mActivated = forward;
    }
    if (clearSelection && UICamera::get_selectedObject() == get_gameObject())
        UICamera::set_selectedObject(nullptr);
    const Direction direction =
        forward ? playDirection : static_cast<Direction>(-static_cast<int32_t>(playDirection));
    ActiveAnimation* anim =
        target ? ActiveAnimation::Play(target.Get(), clipName, direction, ifDisabledOnPlay, disableWhenFinished)
               : ActiveAnimation::Play(animator.Get(), clipName, direction, ifDisabledOnPlay, disableWhenFinished);
    if (anim == nullptr)
        return;
    if (resetOnPlay)
        anim->Reset();
    if (onFinished->Count() > 0)
        EventDelegate::Add(anim->onFinished, ScriptNew<EventDelegate>(this, ScriptRuntime::StringNewUTF8("OnFinished")),
                           true);
}

void UIPlayAnimation::OnFinished()
{
    if (current)
        return;
    current = this;
    EventDelegate::Execute(onFinished);
    if (eventReceiver && !ScriptRuntime::StringIsNullOrEmpty(callWhenFinished))
        eventReceiver->SendMessage(callWhenFinished, nullptr, RevazErevav::SendMessageOptions::DontRequireReceiver);
    eventReceiver = nullptr;
    current = nullptr;
}

SCRIPT_MEMBERS(UIPlayAnimation)
{
    using RevazErevav::HideInInspector;
    SCRIPT_STATIC_FIELD(current);
    SCRIPT_FIELD(target);
    SCRIPT_FIELD(animator);
    SCRIPT_FIELD(clipName);
    SCRIPT_FIELD(trigger);
    SCRIPT_FIELD(playDirection);
    SCRIPT_FIELD(resetOnPlay);
    SCRIPT_FIELD(clearSelection);
    SCRIPT_FIELD(ifDisabledOnPlay);
    SCRIPT_FIELD(disableWhenFinished);
    SCRIPT_FIELD(onFinished);
    SCRIPT_FIELD(eventReceiver).Attribute<HideInInspector>();
    SCRIPT_FIELD(callWhenFinished).Attribute<HideInInspector>();
    SCRIPT_FIELD(mStarted).Private().NotSerialized();
    SCRIPT_FIELD(mActivated).Private().NotSerialized();
    SCRIPT_FIELD(dragHighlight).Private().NotSerialized();
    SCRIPT_METHOD(get_dualState);
    SCRIPT_METHOD(Awake);
    SCRIPT_METHOD(Start);
    SCRIPT_METHOD(OnEnable);
    SCRIPT_METHOD(OnDisable);
    SCRIPT_METHOD(OnHover);
    SCRIPT_METHOD(OnPress);
    SCRIPT_METHOD(OnClick);
    SCRIPT_METHOD(OnDoubleClick);
    SCRIPT_METHOD(OnSelect);
    SCRIPT_METHOD(OnToggle);
    SCRIPT_METHOD(OnDragOver);
    SCRIPT_METHOD(OnDragOut);
    SCRIPT_METHOD(OnDrop);
    builder.Method<static_cast<void (UIPlayAnimation::*)(bool)>(&UIPlayAnimation::Play)>("Play");
    builder.Method<static_cast<void (UIPlayAnimation::*)(bool, bool)>(&UIPlayAnimation::Play)>("Play");
    SCRIPT_METHOD(OnFinished);
}
