// Moves its object to a grandparent once, at start.
#pragma once

#include "ScriptEngine/ObjectModel.h"
#include "ScriptEngine/Transform.h"

class Reparent : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(Reparent, RevazErevav::ScriptBehaviour, kGameAssemblyName, "", "Reparent")
public:
    void Start();

    RevazErevav::Transform* reparentToParentOf = nullptr;
};
