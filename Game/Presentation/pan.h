// Moves its object a fixed step every frame, not scaled by time.
#pragma once

#include "ScriptEngine/ObjectModel.h"

class pan : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(pan, RevazErevav::ScriptBehaviour, kGameAssemblyName, "", "pan")
public:
    void Start() {}
    // A fixed step a frame, not scaled by time.
    void Update();

    float move = 0.0f;
    float Speed = 0.0f;
};
