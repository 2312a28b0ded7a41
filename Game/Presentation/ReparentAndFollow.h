// Moves its object to a grandparent at start, then follows its former parent in the plane.
#pragma once

#include "ScriptEngine/ObjectModel.h"
#include "ScriptEngine/Transform.h"

class ReparentAndFollow : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(ReparentAndFollow, RevazErevav::ScriptBehaviour, kGameAssemblyName, "", "ReparentAndFollow")
public:
    void Start();
    void LateUpdate();

    RevazErevav::Transform* followTarget = nullptr;
};
