// A splash component that loads the first level at any key or touch.
#pragma once

#include "Platform/ScriptRuntime/ScriptDeclaration.h"
#include "ScriptEngine/ObjectModel.h"

class LoadLevel1OnTouch : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(LoadLevel1OnTouch, RevazErevav::ScriptBehaviour, kGameAssemblyName, "", "LoadLevel1OnTouch")
public:
    void Update();
};
