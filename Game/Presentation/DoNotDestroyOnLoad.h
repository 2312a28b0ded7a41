// Keeps its object across scene loads.
#pragma once

#include "ScriptEngine/ObjectModel.h"

class DoNotDestroyOnLoad : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(DoNotDestroyOnLoad, RevazErevav::ScriptBehaviour, kGameAssemblyName, "", "DoNotDestroyOnLoad")
public:
    void Start();
};
