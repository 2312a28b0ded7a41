// UISavedOption: keeps the state of a toggle, the selection of a popup list, or which of a set of
// child toggles is on, in the player preferences under `keyName` (or "RIRI State: " and the
// object's name), and brings it back when enabled.
#pragma once

#include "Kits/InterfaceToolkit/Controls/UIPopupList.h"
#include "Kits/InterfaceToolkit/Controls/UIToggle.h"
#include "ScriptEngine/ObjectModel.h"

class UISavedOption : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(UISavedOption, RevazErevav::ScriptBehaviour, kInterfaceToolkitAssemblyName, "",
                                   "UISavedOption")
public:
    UISavedOption() = default;

    ScriptString* keyName = nullptr;

private:
    RevazErevav::ObjectRef<UIPopupList> mList;
    RevazErevav::ObjectRef<UIToggle> mCheck;

public:
    ScriptString* get_key();

    void Awake();
    void OnEnable();
    void OnDisable();
    // Called from the list's and the toggle's onChange.
    void SaveSelection();
    void SaveState();
};
