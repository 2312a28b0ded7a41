// Gizmo outlines of the interface: a rectangle's bounds and a collider's.
#pragma once

#include "Game/Framework/UI/ControlFaces.h"
#include "ScriptEngine/PhysicsTypes.h"

namespace Corvane::UI
{
class UIUtils : public ScriptObject
{
    SCRIPT_CLASS(UIUtils, ScriptObject, kGameAssemblyName, "Corvane.UI", "UIUtils")
public:
    static void DrawGizmoBounds(RevazErevav::Transform* t, UIRect* r, RevazErevav::Color c);
    static void DrawColliderBounds(RevazErevav::Transform* t, RevazErevav::Collider* c, RevazErevav::Color color);
};
}
