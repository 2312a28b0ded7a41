/*
 * Adds sprite swapping, switching through a collider and a click list to the tinting button. State
 * changes arrive at SetState, which lets the base tint first and then chooses a sprite name or a
 * single sprite, depending on the kind of widget OnInit found. The SetSprite overloads drop empty
 * or unchanged values before they touch the widget. OnInit records the widget's sprite at that
 * moment as the normal one, so the two normal-sprite getters run it first if it has not succeeded
 * yet.
 */
#include "Kits/InterfaceToolkit/Controls/UIButton.h"

#include "Kits/InterfaceToolkit/Events/UICamera.h"
#include "Platform/ScriptRuntime/ScriptCasts.h"
#include "ScriptEngine/Physics2D.h"
#include "ScriptEngine/PhysicsTypes.h"

using RevazErevav::Object;

namespace
{
bool IsEmptySpriteName(const ScriptString* name)
{
    return name == nullptr || name->GetLength() == 0;
}

// Compares the text, not the pointers, so two string objects with equal text match. Null matches
// only null, not a zero-length name.
bool SameSpriteName(const ScriptString* a, const ScriptString* b)
{
    if (a == nullptr || b == nullptr)
        return a == b;
    return ScriptRuntime::StringToUTF8(a) == ScriptRuntime::StringToUTF8(b);
}
}

UIButton::UIButton()
    : dragHighlight(false), hoverSprite(nullptr), pressedSprite(nullptr), disabledSprite(nullptr), vaderSnap(false),
      onClick(ScriptNew<EventDelegate::List>()), mNormalSprite(nullptr)
{
}

// Needs the component's own flag and one enabled collider. A disabled Collider does not settle it,
// since the Collider2D is still asked; with neither kind present the result is false.
bool UIButton::get_isEnabled()
{
    if (!get_enabled())
        return false;
    RevazErevav::Collider* col = GetComponent<RevazErevav::Collider>();
    if (Object::op_Implicit(col) && col->get_enabled())
        return true;
    RevazErevav::Collider2D* c2d = GetComponent<RevazErevav::Collider2D>();
    return Object::op_Implicit(c2d) && c2d->get_enabled();
}

void UIButton::set_isEnabled(bool value)
{
    if (get_isEnabled() == value)
        return;
    // A Collider takes precedence, and the Collider2D is switched only when there is none. The
    // component's own flag stays untouched in both cases, so the new look has to be set here by
    // hand.
    RevazErevav::Collider* col = GetComponent<RevazErevav::Collider>();
    if (Object::op_Implicit(col))
    {
        col->set_enabled(value);
        SetState(value ? State::Normal : State::Disabled, false);
        return;
    }
    RevazErevav::Collider2D* c2d = GetComponent<RevazErevav::Collider2D>();
    if (Object::op_Implicit(c2d))
    {
        c2d->set_enabled(value);
        SetState(value ? State::Normal : State::Disabled, false);
        return;
    }
    set_enabled(value);
}

ScriptString* UIButton::get_normalSprite()
{
    if (!mInitDone)
        OnInit();
    return mNormalSprite;
}

void UIButton::set_normalSprite(ScriptString* value)
{
    // While the widget shows the old normal sprite it follows the change in any state. For
    // example, a hovered button without a hover sprite shows "a"; setting "b" swaps it at once
    // although the state is Hover.
    if (mSprite && !IsEmptySpriteName(mNormalSprite) && SameSpriteName(mNormalSprite, mSprite->get_spriteName()))
    {
        mNormalSprite = value;
        SetSprite(value);
        return;
    }
    // Here the widget shows something else, so outside Normal the new name is only stored and
    // appears with the next SetState that falls back to it.
    mNormalSprite = value;
    if (mState == State::Normal)
        SetSprite(value);
}

RevazErevav::Sprite* UIButton::get_normalSprite2D()
{
    if (!mInitDone)
        OnInit();
    return mNormalSprite2D.Get();
}

void UIButton::set_normalSprite2D(RevazErevav::Sprite* value)
{
    // Same rule as for names, but sprites are matched as objects, not by name.
    if (mSprite2D && mNormalSprite2D == mSprite2D->get_sprite2D())
    {
        mNormalSprite2D = value;
        SetSprite(value);
        return;
    }
    mNormalSprite2D = value;
    if (mState == State::Normal)
        SetSprite(value);
}

void UIButton::OnInit()
{
    // The base has to run first, because it finds mWidget, which both casts below read.
    UIButtonColor::OnInit();
    mSprite = ScriptViewAs<UISprite>(mWidget.Get());
    mSprite2D = ScriptViewAs<UI2DSprite>(mWidget.Get());
    if (mSprite)
        mNormalSprite = mSprite->get_spriteName();
    if (mSprite2D)
        mNormalSprite2D = mSprite2D->get_sprite2D();
}

// Replaces the base version without calling it. A disabled button takes its look instantly, with
// no fade on appearing.
void UIButton::OnEnable()
{
    if (!get_isEnabled())
    {
        SetState(State::Disabled, true);
        return;
    }
    if (!mInitDone)
        return;
    // The controller highlights the selected object and the mouse the hovered one; under any other
    // scheme the button starts out normal.
    if (UICamera::currentScheme == UICamera::ControlScheme::Controller)
        OnHover(UICamera::get_selectedObject() == get_gameObject());
    else if (UICamera::currentScheme == UICamera::ControlScheme::Mouse)
        OnHover(UICamera::hoveredObject == get_gameObject());
    else
        SetState(State::Normal, false);
}

void UIButton::OnDragOver()
{
    // Without dragHighlight only a touch that was pressed on this button counts. The null test
    // comes first because there may be no current touch.
    if (get_isEnabled() &&
        (dragHighlight || (UICamera::currentTouch != nullptr && UICamera::currentTouch->pressed == get_gameObject())))
        UIButtonColor::OnDragOver();
}

void UIButton::OnDragOut()
{
    // Same condition as in OnDragOver, so a drag that was let in to show the pressed look is also
    // let through to clear it.
    if (get_isEnabled() &&
        (dragHighlight || (UICamera::currentTouch != nullptr && UICamera::currentTouch->pressed == get_gameObject())))
        UIButtonColor::OnDragOut();
}

void UIButton::OnClick()
{
    // `current` doubles as a guard: a callback that leads to another click, on this or another
    // button, does not start a second list inside the first.
    if (current || !get_isEnabled())
        return;
    current = this;
    EventDelegate::Execute(onClick);
    current = nullptr;
}

void UIButton::SetState(State state, bool instant)
{
    // Runs first because it may initialise the button, and that fills mSprite and mSprite2D tested
    // below.
    UIButtonColor::SetState(state, instant);
    if (mSprite)
    {
        switch (state)
        {
        case State::Normal: SetSprite(mNormalSprite); break;
        case State::Hover: SetSprite(IsEmptySpriteName(hoverSprite) ? mNormalSprite : hoverSprite); break;
        case State::Pressed: SetSprite(pressedSprite); break;
        case State::Disabled: SetSprite(disabledSprite); break;
        }
    }
    else if (mSprite2D)
    {
        switch (state)
        {
        case State::Normal: SetSprite(mNormalSprite2D.Get()); break;
        case State::Hover: SetSprite(hoverSprite2D ? hoverSprite2D.Get() : mNormalSprite2D.Get()); break;
        case State::Pressed: SetSprite(pressedSprite2D.Get()); break;
        case State::Disabled: SetSprite(disabledSprite2D.Get()); break;
        }
    }
}

void UIButton::SetSprite(ScriptString* sp)
{
    // The unchanged case leaves here too, so the widget is resized only after a real swap.
    if (!mSprite || IsEmptySpriteName(sp) || SameSpriteName(mSprite->get_spriteName(), sp))
        return;
    mSprite->set_spriteName(sp);
    if (vaderSnap)
        mSprite->MakeVaderPerfect();
}

void UIButton::SetSprite(RevazErevav::Sprite* sp)
{
    if (!Object::op_Implicit(sp) || !mSprite2D || mSprite2D->get_sprite2D() == sp)
        return;
    mSprite2D->set_sprite2D(sp);
    if (vaderSnap)
        mSprite2D->MakeVaderPerfect();
}

// The widget views and normal sprites are marked NotSerialized; OnInit reads them from the widget
// instead.
SCRIPT_MEMBERS(UIButton)
{
    SCRIPT_STATIC_FIELD(current);
    SCRIPT_FIELD(dragHighlight);
    SCRIPT_FIELD(hoverSprite);
    SCRIPT_FIELD(pressedSprite);
    SCRIPT_FIELD(disabledSprite);
    SCRIPT_FIELD(hoverSprite2D);
    SCRIPT_FIELD(pressedSprite2D);
    SCRIPT_FIELD(disabledSprite2D);
    SCRIPT_FIELD(vaderSnap);
    SCRIPT_FIELD(onClick);
    SCRIPT_FIELD(mSprite).Protected().NotSerialized();
    SCRIPT_FIELD(mSprite2D).Protected().NotSerialized();
    SCRIPT_FIELD(mNormalSprite).Protected().NotSerialized();
    SCRIPT_FIELD(mNormalSprite2D).Protected().NotSerialized();
    SCRIPT_METHOD(get_isEnabled).Virtual();
    SCRIPT_METHOD(set_isEnabled).Virtual();
    SCRIPT_METHOD(get_normalSprite);
    SCRIPT_METHOD(set_normalSprite);
    SCRIPT_METHOD(get_normalSprite2D);
    SCRIPT_METHOD(set_normalSprite2D);
    SCRIPT_METHOD(OnInit).Virtual();
    SCRIPT_METHOD(OnEnable).Virtual();
    SCRIPT_METHOD(OnDragOver).Virtual();
    SCRIPT_METHOD(OnDragOut).Virtual();
    SCRIPT_METHOD(OnClick).Virtual();
    SCRIPT_METHOD(SetState).Virtual();
    // SetSprite is overloaded, so each cast picks the version to register; both go under the same
    // name.
    builder.Method<static_cast<void (UIButton::*)(ScriptString*)>(&UIButton::SetSprite)>("SetSprite");
    builder.Method<static_cast<void (UIButton::*)(RevazErevav::Sprite*)>(&UIButton::SetSprite)>("SetSprite");
}
