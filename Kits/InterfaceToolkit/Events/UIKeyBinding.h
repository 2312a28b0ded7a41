// UIKeyBinding: ties a key, with an optional modifier, to a control. The key presses and clicks
// the control, selects it, or both. On a text field the key that submitted the text does not
// also select the field again on its release.
#pragma once

#include <cstdint>

#include "Kits/InterfaceToolkit/Internal/ToolkitAssembly.h"
#include "ScriptEngine/Input.h"
#include "ScriptEngine/ObjectModel.h"

class UIKeyBinding : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(UIKeyBinding, RevazErevav::ScriptBehaviour, kInterfaceToolkitAssemblyName, "",
                                   "UIKeyBinding")
public:
    enum class Action : int32_t
    {
        PressAndClick = 0,
        Select = 1,
        All = 2,
    };
    enum class Modifier : int32_t
    {
        None = 0,
        Shift = 1,
        Control = 2,
        Alt = 3,
    };

    UIKeyBinding() = default;

    RevazErevav::KeyCode keyCode = RevazErevav::KeyCode::None;
    Modifier modifier = Modifier::None;
    Action action = Action::PressAndClick;

private:
    bool mIgnoreUp = false;
    bool mIsInput = false;
    bool mPress = false;

public:
    void Start();
    void Update();
    void OnSubmit();
    bool IsModifierActive();
};
SCRIPT_ENUM(UIKeyBinding::Action, kInterfaceToolkitAssemblyName, "", "UIKeyBinding/Action");
SCRIPT_ENUM(UIKeyBinding::Modifier, kInterfaceToolkitAssemblyName, "", "UIKeyBinding/Modifier");
