/*
 * Lets a key, with an optional modifier, act as a press and click on this object, select it, or
 * both. Start finds out whether the object is a text input and, if so, listens for its submit;
 * Update polls the key each frame and sends the messages through UICamera. The two meet in
 * mIgnoreUp, which stops the key that submitted an input from selecting it again on release.
 */
#include "Kits/InterfaceToolkit/Events/UIKeyBinding.h"

#include "Kits/InterfaceToolkit/Controls/UIInput.h"
#include "Kits/InterfaceToolkit/Events/UICamera.h"

using RevazErevav::Input;
using RevazErevav::KeyCode;
using RevazErevav::Object;

void UIKeyBinding::Start()
{
    UIInput* input = GetComponent<UIInput>();
    mIsInput = Object::op_Implicit(input);
    if (mIsInput)
        EventDelegate::Add(input->onSubmit, ScriptNew<EventDelegate>(this, ScriptRuntime::StringNewUTF8("OnSubmit")));
}

void UIKeyBinding::OnSubmit()
{
    // Submitting comes before the key is released; the mark makes Update skip that one release.
    if (UICamera::currentKey == keyCode && IsModifierActive())
        mIgnoreUp = true;
}

bool UIKeyBinding::IsModifierActive()
{
    switch (modifier)
    {
    case Modifier::None: return true;
    case Modifier::Shift: return Input::GetKey(KeyCode::LeftShift) || Input::GetKey(KeyCode::RightShift);
    case Modifier::Control: return Input::GetKey(KeyCode::LeftControl) || Input::GetKey(KeyCode::RightControl);
    case Modifier::Alt: return Input::GetKey(KeyCode::LeftAlt) || Input::GetKey(KeyCode::RightAlt);
    }
    return false;
}

void UIKeyBinding::Update()
{
    // Checked every frame, so the modifier must be held both when the key goes down and when it
    // comes up.
    if (keyCode == KeyCode::None || !IsModifierActive())
        return;
    if (action == Action::PressAndClick || action == Action::All)
    {
        // While an input has focus, keys belong to its text. This return also skips the selection
        // step of Action::All.
        if (UICamera::inputHasFocus)
            return;
        // Handlers read the pointer from UICamera, so the controller's record stands in for one
        // and points at this object while the messages go out.
        UICamera::currentTouch = UICamera::controller;
        UICamera::currentScheme = UICamera::ControlScheme::Mouse;
        if (UICamera::currentTouch != nullptr)
            UICamera::currentTouch->current = get_gameObject();
        if (Input::GetKeyDown(keyCode))
        {
            mPress = true;
            UICamera::Notify(get_gameObject(), UICameraMessages::OnPress(), UICameraMessages::Box(true));
        }
        if (Input::GetKeyUp(keyCode))
        {
            UICamera::Notify(get_gameObject(), UICameraMessages::OnPress(), UICameraMessages::Box(false));
            // A click needs a press seen by this binding; a key that went down before the modifier
            // did gives only the release message.
            if (mPress)
            {
                UICamera::Notify(get_gameObject(), UICameraMessages::OnClick(), nullptr);
                mPress = false;
            }
        }
        // The record is shared, so this object must not stay in it after the messages.
        if (UICamera::currentTouch != nullptr)
            UICamera::currentTouch->current = nullptr;
    }
    if ((action == Action::Select || action == Action::All) && Input::GetKeyUp(keyCode))
    {
        if (mIsInput)
        {
            if (!mIgnoreUp && !UICamera::inputHasFocus)
                UICamera::set_selectedObject(get_gameObject());
            // Cleared after one release, so the next one selects the input again.
            mIgnoreUp = false;
        }
        else
            UICamera::set_selectedObject(get_gameObject());
    }
}

SCRIPT_MEMBERS(UIKeyBinding)
{
    SCRIPT_FIELD(keyCode);
    SCRIPT_FIELD(modifier);
    SCRIPT_FIELD(action);
    SCRIPT_FIELD(mIgnoreUp).Private().NotSerialized();
    SCRIPT_FIELD(mIsInput).Private().NotSerialized();
    SCRIPT_FIELD(mPress).Private().NotSerialized();
    SCRIPT_METHOD(Start);
    SCRIPT_METHOD(Update);
    SCRIPT_METHOD(OnSubmit);
    SCRIPT_METHOD(IsModifierActive);
}
