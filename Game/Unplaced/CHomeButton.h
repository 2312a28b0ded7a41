// A platform adapter of the console's home button: empty here, so the scenes find its class.
#pragma once

#include "Platform/ScriptRuntime/ScriptDeclaration.h"
#include "ScriptEngine/ObjectModel.h"

class CHomeButton : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(CHomeButton, RevazErevav::ScriptBehaviour, kGameAssemblyName, "", "CHomeButton")
};
