// LanguageSelection: turns the popup list on its object into a language chooser. At start it
// fills the list with the localization's known languages, shows the current one and, from then
// on, writes the language the player picks. Uses the popup list and the localization tables.
#pragma once

#include "Kits/InterfaceToolkit/Controls/UIPopupList.h"
#include "Kits/InterfaceToolkit/Internal/ToolkitAssembly.h"
#include "ScriptEngine/ObjectModel.h"

class LanguageSelection : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(LanguageSelection, RevazErevav::ScriptBehaviour, kInterfaceToolkitAssemblyName, "",
                                   "LanguageSelection")
public:
    LanguageSelection() = default;

    void Start();
    // In the popup list's onChange: the reporting list's selection becomes the language.
    void OnChange();

private:
    RevazErevav::ObjectRef<UIPopupList> mList;
};
