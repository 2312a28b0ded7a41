// UIButtonMessage: sends a named message (this object as its argument, no receiver required) to a
// target and, if asked, to its active descendants, on the event camera's message its trigger
// names.
#pragma once

#include <cstdint>

#include "Kits/InterfaceToolkit/Internal/ToolkitAssembly.h"
#include "ScriptEngine/ObjectModel.h"

class UIButtonMessage : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(UIButtonMessage, RevazErevav::ScriptBehaviour, kInterfaceToolkitAssemblyName, "",
                                   "UIButtonMessage")
public:
    enum class Trigger : int32_t
    {
        OnClick = 0,
        OnMouseOver = 1,
        OnMouseOut = 2,
        OnPress = 3,
        OnRelease = 4,
        OnDoubleClick = 5,
    };

    UIButtonMessage() = default;

    // Absent: this object, from the first send on.
    RevazErevav::ObjectRef<RevazErevav::GameObject> target;
    // Empty sends nothing.
    ScriptString* functionName = nullptr;
    Trigger trigger = Trigger::OnClick;
    bool includeChildren = false;

private:
    bool mStarted = false;

public:
    void Start() { mStarted = true; }
    void OnEnable();
    void OnHover(bool isOver);
    void OnPress(bool isPressed);
    void OnSelect(bool isSelected);
    void OnClick();
    void OnDoubleClick();

private:
    void Send();
};
SCRIPT_ENUM(UIButtonMessage::Trigger, kInterfaceToolkitAssemblyName, "", "UIButtonMessage/Trigger");
