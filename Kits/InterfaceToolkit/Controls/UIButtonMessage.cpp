/*
 * Compares each incoming event with the configured trigger and sends the named message on a match.
 * Selection is passed on to OnHover, so it can fire the two hover triggers as well. The handlers
 * check the enabled flag themselves before anything reaches Send.
 */
#include "Kits/InterfaceToolkit/Controls/UIButtonMessage.h"

#include "Kits/InterfaceToolkit/Events/UICamera.h"
#include "ScriptEngine/Transform.h"

using RevazErevav::SendMessageOptions;

void UIButtonMessage::OnEnable()
{
    // Before Start has run, enabling sends nothing. Later it reports the present highlight as a
    // hover change: with the OnMouseOut trigger, enabling an object that is not highlighted sends
    // the message.
    if (mStarted)
        OnHover(UICamera::IsHighlighted(get_gameObject()));
}

void UIButtonMessage::OnHover(bool isOver)
{
    if (get_enabled() && ((isOver && trigger == Trigger::OnMouseOver) || (!isOver && trigger == Trigger::OnMouseOut)))
        Send();
}

void UIButtonMessage::OnPress(bool isPressed)
{
    if (get_enabled() && ((isPressed && trigger == Trigger::OnPress) || (!isPressed && trigger == Trigger::OnRelease)))
        Send();
}

void UIButtonMessage::OnSelect(bool isSelected)
{
    // Losing the selection counts under every scheme, gaining it only under the controller.
    if (get_enabled() && (!isSelected || UICamera::currentScheme == UICamera::ControlScheme::Controller))
        OnHover(isSelected);
}

void UIButtonMessage::OnClick()
{
    if (get_enabled() && trigger == Trigger::OnClick)
        Send();
}

void UIButtonMessage::OnDoubleClick()
{
    if (get_enabled() && trigger == Trigger::OnDoubleClick)
        Send();
}

void UIButtonMessage::Send()
{
    // Tested before the target is filled in, so a component without a function name leaves its
    // target as it was.
    if (functionName == nullptr || functionName->GetLength() == 0)
        return;
    if (!target)
        target = get_gameObject();
    if (!includeChildren)
    {
        target->SendMessage(functionName, get_gameObject(), SendMessageOptions::DontRequireReceiver);
        return;
    }
    // The search leaves inactive objects out. A receiver may remove objects further down the
    // list at once: those are skipped, so the rest still hear the message.
    RevazErevav::GameObject* sender = get_gameObject();
    ScriptArrayOf<RevazErevav::Transform*>* transforms = target->GetComponentsInChildren<RevazErevav::Transform>();
    for (int32_t i = 0; i < transforms->GetLength(); ++i)
    {
        RevazErevav::Transform* t = (*transforms)[i];
        if (RevazErevav::Object::op_Implicit(t))
            t->get_gameObject()->SendMessage(functionName, sender, SendMessageOptions::DontRequireReceiver);
    }
}

// Send has no entry here; it is reached only through the handlers above.
SCRIPT_MEMBERS(UIButtonMessage)
{
    SCRIPT_FIELD(target);
    SCRIPT_FIELD(functionName);
    SCRIPT_FIELD(trigger);
    SCRIPT_FIELD(includeChildren);
    SCRIPT_FIELD(mStarted).Private().NotSerialized();
    SCRIPT_METHOD(Start);
    SCRIPT_METHOD(OnEnable);
    SCRIPT_METHOD(OnHover);
    SCRIPT_METHOD(OnPress);
    SCRIPT_METHOD(OnSelect);
    SCRIPT_METHOD(OnClick);
    SCRIPT_METHOD(OnDoubleClick);
}
