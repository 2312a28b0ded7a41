// The console's button source, a placeholder that removes itself.
#pragma once

#include "Game/Input/ButtonCode.h"
#include "ScriptEngine/ObjectModel.h"

namespace Corvane::Speck
{
class WiiInputSource : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(WiiInputSource, RevazErevav::ScriptBehaviour, kGameAssemblyName, "Corvane.Speck", "WiiInputSource")
public:
    void Awake();
    ButtonCode GetButtons() { return ButtonCode::None; }
};
}
