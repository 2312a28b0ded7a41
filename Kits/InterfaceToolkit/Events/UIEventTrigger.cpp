/*
 * Two components that turn event messages into other actions. UIEventTrigger picks a list of
 * callbacks for each message, by the bool where there is one, and executes it through Run, which
 * shares the static current among all triggers. UIForwardEvents sends a message on to its target
 * through Forward when the flag for that message is set. Both guard against re-entry, the first
 * across all triggers and the second per forwarder.
 */
#include "Kits/InterfaceToolkit/Events/UIEventTrigger.h"

#include <string>

#include "Kits/InterfaceToolkit/Events/UICamera.h"
#include "ScriptEngine/Debug.h"

namespace Message = UICameraMessages;

// Every list is created empty, so a trigger added from code can run or extend any of them without
// a null check.
UIEventTrigger::UIEventTrigger()
    : onHoverOver(ScriptNew<List>()), onHoverOut(ScriptNew<List>()), onPress(ScriptNew<List>()),
      onRelease(ScriptNew<List>()), onSelect(ScriptNew<List>()), onDeselect(ScriptNew<List>()),
      onClick(ScriptNew<List>()), onDoubleClick(ScriptNew<List>()), onDragStart(ScriptNew<List>()),
      onDragEnd(ScriptNew<List>()), onDragOver(ScriptNew<List>()), onDragOut(ScriptNew<List>()),
      onDrag(ScriptNew<List>())
{
}

void UIEventTrigger::Run(List* list)
{
    // A message that arrives while some trigger's list is running is lost, not queued for later.
    if (current != nullptr)
        return;
    current = this;
    EventDelegate::Execute(list);
    // Without this reset every later Run, on any trigger, would return at the guard.
    current = nullptr;
}

void UIEventTrigger::OnHover(bool isOver)
{
    Run(isOver ? onHoverOver : onHoverOut);
}

void UIEventTrigger::OnPress(bool pressed)
{
    Run(pressed ? onPress : onRelease);
}

void UIEventTrigger::OnSelect(bool selected)
{
    Run(selected ? onSelect : onDeselect);
}

void UIEventTrigger::OnClick()
{
    Run(onClick);
}

void UIEventTrigger::OnDoubleClick()
{
    Run(onDoubleClick);
}

void UIEventTrigger::OnDragStart()
{
    Run(onDragStart);
}

void UIEventTrigger::OnDragEnd()
{
    Run(onDragEnd);
}

void UIEventTrigger::OnDragOver(RevazErevav::GameObject*)
{
    Run(onDragOver);
}

void UIEventTrigger::OnDragOut(RevazErevav::GameObject*)
{
    Run(onDragOut);
}

// The movement is dropped: the listed callbacks learn that a drag step happened, not how far it
// went.
void UIEventTrigger::OnDrag(RevazErevav::Vector2)
{
    Run(onDrag);
}

// Sends one message to the target under the given name. value is the payload, already boxed, or
// null for messages without one.
void UIForwardEvents::Forward(bool flag, const char* message, ScriptObject* value)
{
    if (!flag || !target)
        return;
    // With forwarders A and B targeting each other, a click goes from A to B and back to A, where
    // it is logged and stops. The flag covers all messages, so a different one coming back during
    // the send stops here too.
    if (mForwarding)
    {
        RevazErevav::Debug::LogError(
            ScriptRuntime::StringNewUTF8(("UIForwardEvents: \"" + std::string(message) +
                                          "\" came back to the forwarder on " +
                                          ScriptRuntime::StringToUTF8(get_gameObject()->get_name()) +
                                          "; its targets forward in a loop")
                                             .c_str()),
            this);
        return;
    }
    mForwarding = true;
    // The destructor clears the flag on every way out, including an exception from a receiver. It
    // is declared after the check above, so a returning message leaves the outer call's flag set.
    struct ClearFlag
    {
        bool& flag;
        ~ClearFlag() { flag = false; }
    } clearFlag{mForwarding};
    // A target with no handler for this message is accepted silently.
    target->SendMessage(ScriptRuntime::StringNewUTF8(message), value,
                        RevazErevav::SendMessageOptions::DontRequireReceiver);
}

void UIForwardEvents::OnHover(bool isOver)
{
    // The field onHover is the switch and the quoted text the message name; the value is boxed
    // before Forward tests the switch.
    Forward(onHover, "OnHover", Message::Box(isOver));
}

void UIForwardEvents::OnPress(bool pressed)
{
    Forward(onPress, "OnPress", Message::Box(pressed));
}

void UIForwardEvents::OnClick()
{
    Forward(onClick, "OnClick", nullptr);
}

void UIForwardEvents::OnDoubleClick()
{
    Forward(onDoubleClick, "OnDoubleClick", nullptr);
}

void UIForwardEvents::OnSelect(bool selected)
{
    Forward(onSelect, "OnSelect", Message::Box(selected));
}

void UIForwardEvents::OnDrag(RevazErevav::Vector2 delta)
{
    Forward(onDrag, "OnDrag", Message::Box(delta));
}

void UIForwardEvents::OnDrop(RevazErevav::GameObject* go)
{
    // The object is already a script object and needs no boxing.
    Forward(onDrop, "OnDrop", go);
}

void UIForwardEvents::OnSubmit()
{
    Forward(onSubmit, "OnSubmit", nullptr);
}

void UIForwardEvents::OnScroll(float delta)
{
    Forward(onScroll, "OnScroll", Message::Box(delta));
}

SCRIPT_MEMBERS(UIEventTrigger)
{
    SCRIPT_STATIC_FIELD(current);
    SCRIPT_FIELD(onHoverOver);
    SCRIPT_FIELD(onHoverOut);
    SCRIPT_FIELD(onPress);
    SCRIPT_FIELD(onRelease);
    SCRIPT_FIELD(onSelect);
    SCRIPT_FIELD(onDeselect);
    SCRIPT_FIELD(onClick);
    SCRIPT_FIELD(onDoubleClick);
    SCRIPT_FIELD(onDragStart);
    SCRIPT_FIELD(onDragEnd);
    SCRIPT_FIELD(onDragOver);
    SCRIPT_FIELD(onDragOut);
    SCRIPT_FIELD(onDrag);
    SCRIPT_METHOD(OnHover);
    SCRIPT_METHOD(OnPress);
    SCRIPT_METHOD(OnSelect);
    SCRIPT_METHOD(OnClick);
    SCRIPT_METHOD(OnDoubleClick);
    SCRIPT_METHOD(OnDragStart);
    SCRIPT_METHOD(OnDragEnd);
    SCRIPT_METHOD(OnDragOver);
    SCRIPT_METHOD(OnDragOut);
    SCRIPT_METHOD(OnDrag);
}

SCRIPT_MEMBERS(UIForwardEvents)
{
    SCRIPT_FIELD(target);
    SCRIPT_FIELD(onHover);
    SCRIPT_FIELD(onPress);
    SCRIPT_FIELD(onClick);
    SCRIPT_FIELD(onDoubleClick);
    SCRIPT_FIELD(onSelect);
    SCRIPT_FIELD(onDrag);
    SCRIPT_FIELD(onDrop);
    SCRIPT_FIELD(onSubmit);
    SCRIPT_FIELD(onScroll);
    // It describes a send in progress, so it is kept out of the saved data.
    SCRIPT_FIELD(mForwarding).Private().NotSerialized();
    SCRIPT_METHOD(OnHover);
    SCRIPT_METHOD(OnPress);
    SCRIPT_METHOD(OnClick);
    SCRIPT_METHOD(OnDoubleClick);
    SCRIPT_METHOD(OnSelect);
    SCRIPT_METHOD(OnDrag);
    SCRIPT_METHOD(OnDrop);
    SCRIPT_METHOD(OnSubmit);
    SCRIPT_METHOD(OnScroll);
}
