// Makes every collider below an object a trigger.
#pragma once

#include "ScriptEngine/Transform.h"

namespace Corvane::Speck
{
class PhysicsHelper : public ScriptObject
{
    SCRIPT_CLASS(PhysicsHelper, ScriptObject, kGameAssemblyName, "Corvane.Speck", "PhysicsHelper")
public:
    // Every collider of t and its descendants becomes a trigger.
    static void SetAllChildrenToTrigger(RevazErevav::Transform* t);
};
}
