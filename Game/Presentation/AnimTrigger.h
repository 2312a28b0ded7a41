// A placeable marker.
#pragma once

#include "ScriptEngine/ObjectModel.h"

// Holds no state, and its Start and Update do nothing.
class AnimTrigger : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(AnimTrigger, RevazErevav::ScriptBehaviour, kGameAssemblyName, "", "AnimTrigger")
public:
    void Start() {}
    void Update() {}
};
