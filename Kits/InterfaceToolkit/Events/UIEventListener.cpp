/*
 * Passes each event message that reaches an object on to one callback, with that object as the
 * first argument. A subscriber calls Get to obtain the listener and fills in the callback fields;
 * from then on each On... method invokes the field of the same name in lower case, or does nothing
 * while it is null. The listener stores nothing about past events, so the order of calls is simply
 * the order in which messages arrive.
 */
#include "Kits/InterfaceToolkit/Events/UIEventListener.h"

// Looks for an existing listener first, so repeated calls for one object give the same one and its
// subscribers share the callback fields. go is used unchecked and must not be null.
UIEventListener* UIEventListener::Get(GameObject* go)
{
    UIEventListener* listener = go->GetComponent<UIEventListener>();
    // Tested with the engine's own object conversion instead of a plain pointer comparison.
    if (!RevazErevav::Object::op_Implicit(listener))
        listener = go->AddComponent<UIEventListener>();
    return listener;
}

void UIEventListener::OnSubmit()
{
    // A null field means that nobody subscribed, which is the normal state of most events on a
    // listener.
    if (onSubmit != nullptr)
        onSubmit->Invoke(get_gameObject());
}

void UIEventListener::OnClick()
{
    if (onClick != nullptr)
        onClick->Invoke(get_gameObject());
}

void UIEventListener::OnDoubleClick()
{
    if (onDoubleClick != nullptr)
        onDoubleClick->Invoke(get_gameObject());
}

void UIEventListener::OnHover(bool isOver)
{
    if (onHover != nullptr)
        onHover->Invoke(get_gameObject(), isOver);
}

void UIEventListener::OnPress(bool isPressed)
{
    if (onPress != nullptr)
        onPress->Invoke(get_gameObject(), isPressed);
}

void UIEventListener::OnSelect(bool selected)
{
    if (onSelect != nullptr)
        onSelect->Invoke(get_gameObject(), selected);
}

// The amount is passed on unchanged, without scaling or limits.
void UIEventListener::OnScroll(float delta)
{
    if (onScroll != nullptr)
        onScroll->Invoke(get_gameObject(), delta);
}

void UIEventListener::OnDragStart()
{
    if (onDragStart != nullptr)
        onDragStart->Invoke(get_gameObject());
}

void UIEventListener::OnDrag(RevazErevav::Vector2 delta)
{
    if (onDrag != nullptr)
        onDrag->Invoke(get_gameObject(), delta);
}

void UIEventListener::OnDragOver()
{
    if (onDragOver != nullptr)
        onDragOver->Invoke(get_gameObject());
}

void UIEventListener::OnDragOut()
{
    if (onDragOut != nullptr)
        onDragOut->Invoke(get_gameObject());
}

void UIEventListener::OnDragEnd()
{
    if (onDragEnd != nullptr)
        onDragEnd->Invoke(get_gameObject());
}

// The callback gets two objects: first the one that received the drop, then the one handed over
// with the message.
void UIEventListener::OnDrop(GameObject* go)
{
    if (onDrop != nullptr)
        onDrop->Invoke(get_gameObject(), go);
}

void UIEventListener::OnKey(RevazErevav::KeyCode key)
{
    if (onKey != nullptr)
        onKey->Invoke(get_gameObject(), key);
}

void UIEventListener::OnTooltip(bool show)
{
    if (onTooltip != nullptr)
        onTooltip->Invoke(get_gameObject(), show);
}

// One line for each delegate class in the header; a new signature needs its own here.
SCRIPT_DELEGATE_MEMBERS(UIEventListenerVoidDelegate);
SCRIPT_DELEGATE_MEMBERS(UIEventListenerBoolDelegate);
SCRIPT_DELEGATE_MEMBERS(UIEventListenerFloatDelegate);
SCRIPT_DELEGATE_MEMBERS(UIEventListenerVectorDelegate);
SCRIPT_DELEGATE_MEMBERS(UIEventListenerObjectDelegate);
SCRIPT_DELEGATE_MEMBERS(UIEventListenerKeyCodeDelegate);

SCRIPT_MEMBERS(UIEventListener)
{
    // Callbacks are attached while the program runs, so neither they nor parameter are stored with
    // the scene and they must be attached again after a load.
    SCRIPT_FIELD(parameter).NotSerialized();
    SCRIPT_FIELD(onSubmit).NotSerialized();
    SCRIPT_FIELD(onClick).NotSerialized();
    SCRIPT_FIELD(onDoubleClick).NotSerialized();
    SCRIPT_FIELD(onHover).NotSerialized();
    SCRIPT_FIELD(onPress).NotSerialized();
    SCRIPT_FIELD(onSelect).NotSerialized();
    SCRIPT_FIELD(onScroll).NotSerialized();
    SCRIPT_FIELD(onDragStart).NotSerialized();
    SCRIPT_FIELD(onDrag).NotSerialized();
    SCRIPT_FIELD(onDragOver).NotSerialized();
    SCRIPT_FIELD(onDragOut).NotSerialized();
    SCRIPT_FIELD(onDragEnd).NotSerialized();
    SCRIPT_FIELD(onDrop).NotSerialized();
    SCRIPT_FIELD(onKey).NotSerialized();
    SCRIPT_FIELD(onTooltip).NotSerialized();
    // The handlers are listed under the names that messages use, so a renamed method must keep
    // matching the message it answers.
    SCRIPT_METHOD(Get);
    SCRIPT_METHOD(OnSubmit);
    SCRIPT_METHOD(OnClick);
    SCRIPT_METHOD(OnDoubleClick);
    SCRIPT_METHOD(OnHover);
    SCRIPT_METHOD(OnPress);
    SCRIPT_METHOD(OnSelect);
    SCRIPT_METHOD(OnScroll);
    SCRIPT_METHOD(OnDragStart);
    SCRIPT_METHOD(OnDrag);
    SCRIPT_METHOD(OnDragOver);
    SCRIPT_METHOD(OnDragOut);
    SCRIPT_METHOD(OnDragEnd);
    SCRIPT_METHOD(OnDrop);
    SCRIPT_METHOD(OnKey);
    SCRIPT_METHOD(OnTooltip);
}
