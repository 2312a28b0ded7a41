// Removes its game object on the phone.
#pragma once

#include "Platform/ScriptRuntime/ScriptDeclaration.h"
#include "ScriptEngine/ObjectModel.h"

class DestroyIfMobile : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(DestroyIfMobile, RevazErevav::ScriptBehaviour, kGameAssemblyName, "", "DestroyIfMobile")
public:
    void Awake();
};
