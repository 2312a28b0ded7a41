// UILocalize: gives the text label on its object the localized text of a key (or its sprite, and
// the button that swaps that sprite, the localized sprite name) when it starts and whenever the language changes ("OnLocalize", broadcast
// through the interface roots). An empty key takes the label's own text as the key, once and for
// good.
#pragma once

#include "Kits/InterfaceToolkit/Internal/ToolkitAssembly.h"
#include "ScriptEngine/ObjectModel.h"

class UILocalize : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(UILocalize, RevazErevav::ScriptBehaviour, kInterfaceToolkitAssemblyName, "",
                                   "UILocalize")
public:
    UILocalize();

    ScriptString* key;

    // An absent or empty value changes nothing.
    void set_value(ScriptString* value);
    void OnLocalize();
    void Start();
    void OnEnable();
    void OnDisable();
    // Localizes now when switched on before its start: the panels call it before they draw, so a
    // label shown in the same frame never shows its key.
    void StartBeforeDrawing();

private:
    bool mStarted;
};
