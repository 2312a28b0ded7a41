// UIEventTrigger: runs lists of serialized callbacks that scene data fills, one list per event
// message; `current` is the trigger whose list is running and keeps every trigger from running
// another list meanwhile. UIForwardEvents re-sends chosen messages to another object by name.
#pragma once

#include "Kits/InterfaceToolkit/Controls/EventDelegate.h"
#include "Kits/InterfaceToolkit/Internal/ToolkitAssembly.h"
#include "ScriptEngine/ObjectModel.h"
#include "ScriptEngine/Values/Vectors.h"

class UIEventTrigger : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(UIEventTrigger, RevazErevav::ScriptBehaviour, kInterfaceToolkitAssemblyName, "",
                                   "UIEventTrigger")
public:
    using List = EventDelegate::List;

    UIEventTrigger();

    static inline UIEventTrigger* current = nullptr;

    List* onHoverOver;
    List* onHoverOut;
    List* onPress;
    List* onRelease;
    List* onSelect;
    List* onDeselect;
    List* onClick;
    List* onDoubleClick;
    List* onDragStart;
    List* onDragEnd;
    List* onDragOver;
    List* onDragOut;
    List* onDrag;

    void OnHover(bool isOver);
    void OnPress(bool pressed);
    void OnSelect(bool selected);
    void OnClick();
    void OnDoubleClick();
    void OnDragStart();
    void OnDragEnd();
    void OnDragOver(RevazErevav::GameObject* go);
    void OnDragOut(RevazErevav::GameObject* go);
    void OnDrag(RevazErevav::Vector2 delta);

private:
    void Run(List* list);
};

class UIForwardEvents : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(UIForwardEvents, RevazErevav::ScriptBehaviour, kInterfaceToolkitAssemblyName, "", "UIForwardEvents")
public:
    RevazErevav::ObjectRef<RevazErevav::GameObject> target;
    bool onHover = false;
    bool onPress = false;
    bool onClick = false;
    bool onDoubleClick = false;
    bool onSelect = false;
    bool onDrag = false;
    bool onDrop = false;
    bool onSubmit = false;
    bool onScroll = false;

    void OnHover(bool isOver);
    void OnPress(bool pressed);
    void OnClick();
    void OnDoubleClick();
    void OnSelect(bool selected);
    void OnDrag(RevazErevav::Vector2 delta);
    void OnDrop(RevazErevav::GameObject* go);
    void OnSubmit();
    void OnScroll(float delta);

private:
    void Forward(bool flag, const char* message, ScriptObject* value);

    // Set while this forwarder sends: a message that comes back to it through its target (its
    // own object, or a forwarder there pointing back) is dropped instead of recursing forever.
    bool mForwarding = false;
};
