// Shows the localized text of the device kind in use at Start; a localization component on the
// object is given the key too, so a later language change follows.
#pragma once

#include "ScriptEngine/ObjectModel.h"

namespace Corvane::Speck
{
class InputSourceLabel : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(InputSourceLabel, RevazErevav::ScriptBehaviour, kGameAssemblyName, "Corvane.Speck", "InputSourceLabel")
public:
    void Start();

    ScriptString* m_xboxText = nullptr;
    ScriptString* m_playstationText = nullptr;
    ScriptString* m_keyboardText = nullptr;
    ScriptString* m_wiiText = nullptr;
    ScriptString* m_touchText = nullptr;
};
}
