/*
 * Turns pointer messages into one of four states and tints the target through a TweenColor. The
 * handlers ignore a disabled button and pass their state to the virtual SetState, which calls
 * UpdateColor only on a change. OnInit settles the target and reads its normal colour; mInitDone
 * stays false when that fails, so a later message tries again. OnDisable returns the target to the
 * normal colour at once.
 */
#include "Kits/InterfaceToolkit/Controls/UIButtonColor.h"

#include "Kits/InterfaceToolkit/Events/UICamera.h"
#include "Kits/InterfaceToolkit/Tweens/TweenColor.h"
#include "ScriptEngine/Application.h"
#include "ScriptEngine/Materials.h"

using RevazErevav::Color;
using RevazErevav::GameObject;

// The hover and pressed tints are byte values over 255, so hover's red is 225 / 255, about 0.88.
UIButtonColor::UIButtonColor()
    : hover(225.0f / 255.0f, 200.0f / 255.0f, 150.0f / 255.0f, 1.0f),
      pressed(183.0f / 255.0f, 163.0f / 255.0f, 123.0f / 255.0f, 1.0f), disabledColor(0.5f, 0.5f, 0.5f, 1.0f),
      duration(0.2f), mStartingColor(), mDefaultColor(), mInitDone(false), mState(State::Normal)
{
}

Color UIButtonColor::get_defaultColor()
{
    if (!mInitDone)
        OnInit();
    return mDefaultColor;
}

void UIButtonColor::set_defaultColor(Color value)
{
    // Initialising later would overwrite the new value with the target's own colour, so it happens
    // first.
    if (!mInitDone)
        OnInit();
    mDefaultColor = value;
    State state = mState;
    // SetState ignores an unchanged state, so a different one is faked to force a new tween. In
    // Hover, mState becomes Disabled and SetState(Hover) then counts as a change. A button that
    // really is Disabled starts no tween, and its colour does not depend on the default anyway.
    mState = State::Disabled;
    SetState(state, false);
}

void UIButtonColor::Awake()
{
    if (!mInitDone)
        OnInit();
}

void UIButtonColor::Start()
{
    if (!get_isEnabled())
        SetState(State::Disabled, true);
}

void UIButtonColor::OnInit()
{
    mInitDone = true;
    if (!tweenTarget)
        tweenTarget = get_gameObject();
    // The first source found wins: widget, then renderer, then light.
    mWidget = tweenTarget->GetComponent<UIWidget>();
    if (mWidget)
    {
        mDefaultColor = mWidget->get_color();
    }
    else if (RevazErevav::Renderer* ren = tweenTarget->GetComponent<RevazErevav::Renderer>();
             RevazErevav::Object::op_Implicit(ren))
    {
        RevazErevav::Material* material =
            RevazErevav::Application::get_isPlaying() ? ren->get_material() : ren->get_sharedMaterial();
        mDefaultColor = material->get_color();
    }
    else if (RevazErevav::Light* light = tweenTarget->GetComponent<RevazErevav::Light>();
             RevazErevav::Object::op_Implicit(light))
    {
        mDefaultColor = light->get_color();
    }
    else
    {
        // The empty target makes the handlers do nothing, and the lowered flag lets the next call
        // search again, starting from this object.
        tweenTarget = nullptr;
        mInitDone = false;
        return;
    }
    // Kept apart from mDefaultColor, which set_defaultColor changes, so that ResetDefaultColor can
    // return to it.
    mStartingColor = mDefaultColor;
}

void UIButtonColor::OnEnable()
{
    if (mInitDone)
        OnHover(UICamera::IsHighlighted(get_gameObject()));
    // A touch may already be down on or over this object when it is enabled; a press here outranks
    // merely being over it.
    UICamera::MouseOrTouch* touch = UICamera::currentTouch;
    if (touch != nullptr)
    {
        if (touch->pressed == get_gameObject())
            OnPress(true);
        else if (touch->current == get_gameObject())
            OnHover(true);
    }
}

void UIButtonColor::OnDisable()
{
    if (!mInitDone || !tweenTarget)
        return;
    SetState(State::Normal, true);
    // SetState does nothing if the state is already Normal, even when the fade back is still
    // running. Halfway through a 0.2 second tween the colour would stay mixed, so the tween is set
    // to the normal colour and stopped here.
    TweenColor* tc = tweenTarget->GetComponent<TweenColor>();
    if (RevazErevav::Object::op_Implicit(tc))
    {
        tc->set_value(mDefaultColor);
        tc->set_enabled(false);
    }
}

void UIButtonColor::OnHover(bool isOver)
{
    // Keeps a disabled button in its disabled colour while the pointer passes over it.
    if (!get_isEnabled())
        return;
    if (!mInitDone)
        OnInit();
    if (tweenTarget)
        SetState(isOver ? State::Hover : State::Normal, false);
}

void UIButtonColor::OnPress(bool isPressed)
{
    // The release branch reads the current touch, so without one the message is dropped.
    if (!get_isEnabled() || UICamera::currentTouch == nullptr)
        return;
    if (!mInitDone)
        OnInit();
    if (!tweenTarget)
        return;
    if (isPressed)
    {
        SetState(State::Pressed, false);
        return;
    }
    GameObject* self = get_gameObject();
    // Released over this object, the look stays Hover for the controller, or for the mouse if it
    // still hovers here. Other input, such as a lifted finger, leaves nothing hovering and goes to
    // Normal.
    if (UICamera::currentTouch->current == self)
    {
        if (UICamera::currentScheme == UICamera::ControlScheme::Controller)
            SetState(State::Hover, false);
        else if (UICamera::currentScheme == UICamera::ControlScheme::Mouse && UICamera::hoveredObject == self)
            SetState(State::Hover, false);
        else
            SetState(State::Normal, false);
    }
    else
    {
        SetState(State::Normal, false);
    }
}

void UIButtonColor::OnDragOver()
{
    if (!get_isEnabled())
        return;
    if (!mInitDone)
        OnInit();
    if (tweenTarget)
        SetState(State::Pressed, false);
}

void UIButtonColor::OnDragOut()
{
    if (!get_isEnabled())
        return;
    if (!mInitDone)
        OnInit();
    if (tweenTarget)
        SetState(State::Normal, false);
}

void UIButtonColor::OnSelect(bool isSelected)
{
    if (!get_isEnabled() || !tweenTarget)
        return;
    // Under the controller, selection acts as hover. Otherwise only losing the selection matters,
    // and only with fewer than two touches, so at a count of 2 the look stays.
    if (UICamera::currentScheme == UICamera::ControlScheme::Controller)
        OnHover(isSelected);
    else if (!isSelected && UICamera::get_touchCount() < 2)
        OnHover(false);
}

void UIButtonColor::SetState(State state, bool instant)
{
    if (!mInitDone)
    {
        // Raised before the virtual call, so an OnInit override that reaches SetState does not
        // start initialising again. OnInit lowers it if it finds nothing to tint.
        mInitDone = true;
        OnInit();
    }
    if (mState != state)
    {
        mState = state;
        UpdateColor(instant);
    }
}

void UIButtonColor::UpdateColor(bool instant)
{
    // An uninitialised button has nothing to tint.
    if (!tweenTarget)
        return;
    Color color;
    switch (mState)
    {
    case State::Hover: color = hover; break;
    case State::Pressed: color = pressed; break;
    case State::Disabled: color = disabledColor; break;
    default: color = mDefaultColor; break;
    }
    TweenColor* tc = TweenColor::Begin(tweenTarget.Get(), duration, color);
    if (tc != nullptr && instant)
    {
        // Jumps to the end colour and stops the tween, so no fade is seen.
        tc->set_value(tc->to);
        tc->set_enabled(false);
    }
}

// The captured colours, the init flag and the state are NotSerialized, since they are worked out
// while running.
SCRIPT_MEMBERS(UIButtonColor)
{
    SCRIPT_FIELD(tweenTarget);
    SCRIPT_FIELD(hover);
    SCRIPT_FIELD(pressed);
    SCRIPT_FIELD(disabledColor);
    SCRIPT_FIELD(duration);
    SCRIPT_FIELD(mStartingColor).Protected().NotSerialized();
    SCRIPT_FIELD(mDefaultColor).Protected().NotSerialized();
    SCRIPT_FIELD(mInitDone).Protected().NotSerialized();
    SCRIPT_FIELD(mWidget).Protected().NotSerialized();
    SCRIPT_FIELD(mState).Protected().NotSerialized();
    SCRIPT_METHOD(get_state);
    SCRIPT_METHOD(set_state);
    SCRIPT_METHOD(get_defaultColor);
    SCRIPT_METHOD(set_defaultColor);
    SCRIPT_METHOD(get_isEnabled).Virtual();
    SCRIPT_METHOD(set_isEnabled).Virtual();
    SCRIPT_METHOD(ResetDefaultColor);
    SCRIPT_METHOD(Awake);
    SCRIPT_METHOD(Start);
    SCRIPT_METHOD(OnInit).Virtual();
    SCRIPT_METHOD(OnEnable).Virtual();
    SCRIPT_METHOD(OnDisable).Virtual();
    SCRIPT_METHOD(OnHover).Virtual();
    SCRIPT_METHOD(OnPress).Virtual();
    SCRIPT_METHOD(OnDragOver).Virtual();
    SCRIPT_METHOD(OnDragOut).Virtual();
    SCRIPT_METHOD(OnSelect).Virtual();
    SCRIPT_METHOD(SetState).Virtual();
    SCRIPT_METHOD(UpdateColor);
}
