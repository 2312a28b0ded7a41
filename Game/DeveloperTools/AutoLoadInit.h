// Starts the application framework when its scene was opened without the start-up scene.
#pragma once

#include "Platform/ScriptRuntime/ScriptDeclaration.h"
#include "ScriptEngine/ObjectModel.h"

class AutoLoadInit : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(AutoLoadInit, RevazErevav::ScriptBehaviour, kGameAssemblyName, "", "AutoLoadInit")
public:
    void Awake();
};
