// A platform adapter whose work belongs to the console build: empty here, so the scenes find its
// class.
#pragma once

#include "Platform/ScriptRuntime/ScriptDeclaration.h"
#include "ScriptEngine/ObjectModel.h"

class DestroyIfWiiU : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(DestroyIfWiiU, RevazErevav::ScriptBehaviour, kGameAssemblyName, "", "DestroyIfWiiU")
};
