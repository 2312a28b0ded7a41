// UIButtonActivate: switches another object on or off when this object is clicked, through the
// toolkit's activation (which prepares the panels of what it switches on).
#pragma once

#include "Kits/InterfaceToolkit/Internal/ToolkitAssembly.h"
#include "ScriptEngine/ObjectModel.h"

class UIButtonActivate : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(UIButtonActivate, RevazErevav::ScriptBehaviour, kInterfaceToolkitAssemblyName,
                                   "", "UIButtonActivate")
public:
    UIButtonActivate() = default;

    RevazErevav::ObjectRef<RevazErevav::GameObject> target;
    // The active state the click gives the target.
    bool state = true;

    // Not checked against the component's own enabled flag.
    void OnClick();
};
