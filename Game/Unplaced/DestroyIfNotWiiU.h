// Removes its game object anywhere but on the console.
#pragma once

#include "Platform/ScriptRuntime/ScriptDeclaration.h"
#include "ScriptEngine/ObjectModel.h"

class DestroyIfNotWiiU : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(DestroyIfNotWiiU, RevazErevav::ScriptBehaviour, kGameAssemblyName, "", "DestroyIfNotWiiU")
public:
    void Awake();
};
