// A splash component that destroys its object at any key or touch.
#pragma once

#include "Platform/ScriptRuntime/ScriptDeclaration.h"
#include "ScriptEngine/ObjectModel.h"

class DestroyOnTouch : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(DestroyOnTouch, RevazErevav::ScriptBehaviour, kGameAssemblyName, "", "DestroyOnTouch")
public:
    void Update();
};
