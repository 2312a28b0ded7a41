// A platform adapter of the console's screen toggle button: empty here, so the scenes find its
// class.
#pragma once

#include "Platform/ScriptRuntime/ScriptDeclaration.h"
#include "ScriptEngine/ObjectModel.h"

class CDRCToggleButton : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(CDRCToggleButton, RevazErevav::ScriptBehaviour, kGameAssemblyName, "", "CDRCToggleButton")
};
