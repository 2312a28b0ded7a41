// A platform adapter whose work belongs to other platforms: empty here, so the scenes find its
// class.
#pragma once

#include "Platform/ScriptRuntime/ScriptDeclaration.h"
#include "ScriptEngine/ObjectModel.h"

class DestroyIfNotDroidOrIos : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(DestroyIfNotDroidOrIos, RevazErevav::ScriptBehaviour, kGameAssemblyName, "", "DestroyIfNotDroidOrIos")
};
