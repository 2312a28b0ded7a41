// UIEventListener: hands the event messages its object receives to callbacks that code attaches
// at run time (`Get` fetches or adds the listener of an object). The popup list, the slider and
// the scroll bar listen to their child objects this way.
#pragma once

#include "Kits/InterfaceToolkit/Internal/ToolkitAssembly.h"
#include "Platform/ScriptRuntime/ScriptDelegate.h"
#include "ScriptEngine/Input.h"
#include "ScriptEngine/ObjectModel.h"
#include "ScriptEngine/Values/Vectors.h"

// In all six signatures the first argument is the listener's own object, which lets one function
// serve many objects and tell them apart.
class UIEventListenerVoidDelegate : public ScriptDelegateOf<void(RevazErevav::GameObject*)>
{
    // The registered name is the nested form with a slash, although the C++ class stands at the
    // top level; the aliases inside UIEventListener give C++ code the nested spelling too.
    SCRIPT_CLASS(UIEventListenerVoidDelegate, System::MulticastDelegate, kInterfaceToolkitAssemblyName, "",
                 "UIEventListener/VoidDelegate")
};
// Serves the events with two sides: hover, press, selection and tooltip.
class UIEventListenerBoolDelegate : public ScriptDelegateOf<void(RevazErevav::GameObject*, bool)>
{
    SCRIPT_CLASS(UIEventListenerBoolDelegate, System::MulticastDelegate, kInterfaceToolkitAssemblyName, "",
                 "UIEventListener/BoolDelegate")
};
class UIEventListenerFloatDelegate : public ScriptDelegateOf<void(RevazErevav::GameObject*, float)>
{
    SCRIPT_CLASS(UIEventListenerFloatDelegate, System::MulticastDelegate, kInterfaceToolkitAssemblyName, "",
                 "UIEventListener/FloatDelegate")
};
class UIEventListenerVectorDelegate : public ScriptDelegateOf<void(RevazErevav::GameObject*, RevazErevav::Vector2)>
{
    SCRIPT_CLASS(UIEventListenerVectorDelegate, System::MulticastDelegate, kInterfaceToolkitAssemblyName, "",
                 "UIEventListener/VectorDelegate")
};
// Used for drops alone; drag-over and drag-out use the plain signature and do not name the other
// object.
class UIEventListenerObjectDelegate
    : public ScriptDelegateOf<void(RevazErevav::GameObject*, RevazErevav::GameObject*)>
{
    SCRIPT_CLASS(UIEventListenerObjectDelegate, System::MulticastDelegate, kInterfaceToolkitAssemblyName, "",
                 "UIEventListener/ObjectDelegate")
};
class UIEventListenerKeyCodeDelegate : public ScriptDelegateOf<void(RevazErevav::GameObject*, RevazErevav::KeyCode)>
{
    SCRIPT_CLASS(UIEventListenerKeyCodeDelegate, System::MulticastDelegate, kInterfaceToolkitAssemblyName, "",
                 "UIEventListener/KeyCodeDelegate")
};

// Fields and methods differ only in the case of their first letter: onClick is the callback to
// fill, OnClick the method that the message calls.
class UIEventListener : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(UIEventListener, RevazErevav::ScriptBehaviour, kInterfaceToolkitAssemblyName, "", "UIEventListener")
public:
    using GameObject = RevazErevav::GameObject;
    using VoidDelegate = UIEventListenerVoidDelegate;
    using BoolDelegate = UIEventListenerBoolDelegate;
    using FloatDelegate = UIEventListenerFloatDelegate;
    using VectorDelegate = UIEventListenerVectorDelegate;
    using ObjectDelegate = UIEventListenerObjectDelegate;
    using KeyCodeDelegate = UIEventListenerKeyCodeDelegate;

    // The subscriber's own; the listener never reads it.
    ScriptObject* parameter = nullptr;
    // Each callback starts as null, which turns its event off until someone subscribes.
    VoidDelegate* onSubmit = nullptr;
    VoidDelegate* onClick = nullptr;
    VoidDelegate* onDoubleClick = nullptr;
    // The camera sends true again when a mouse button is released over the object, so a subscriber
    // must accept true twice in a row.
    BoolDelegate* onHover = nullptr;
    // The false goes to the object that was pressed, even if the pointer has moved off it by then.
    BoolDelegate* onPress = nullptr;
    BoolDelegate* onSelect = nullptr;
    FloatDelegate* onScroll = nullptr;
    VoidDelegate* onDragStart = nullptr;
    // Gets the movement of one step; the first call of a drag also includes what was gathered
    // before the drag threshold was passed.
    VectorDelegate* onDrag = nullptr;
    VoidDelegate* onDragOver = nullptr;
    VoidDelegate* onDragOut = nullptr;
    VoidDelegate* onDragEnd = nullptr;
    // Called on the object under the pointer at release, not on the one that was dragged.
    ObjectDelegate* onDrop = nullptr;
    KeyCodeDelegate* onKey = nullptr;
    BoolDelegate* onTooltip = nullptr;

    // The listener on go, added when it has none.
    static UIEventListener* Get(GameObject* go);

    // Public because they are entry points for messages; calling one directly has the same effect
    // as the message.
    void OnSubmit();
    void OnClick();
    void OnDoubleClick();
    void OnHover(bool isOver);
    void OnPress(bool isPressed);
    void OnSelect(bool selected);
    void OnScroll(float delta);
    void OnDragStart();
    void OnDrag(RevazErevav::Vector2 delta);
    // The dragged object the camera passes is not taken.
    void OnDragOver();
    // Also sent at the end of a drag, just before OnDragEnd, so it does not always mean that the
    // pointer moved on to another object.
    void OnDragOut();
    void OnDragEnd();
    void OnDrop(GameObject* go);
    void OnKey(RevazErevav::KeyCode key);
    void OnTooltip(bool show);
};
