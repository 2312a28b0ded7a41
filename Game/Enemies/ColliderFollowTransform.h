// The box collider's centre on a named descendant, unrotated and unscaled.
#pragma once

#include "Platform/ScriptRuntime/ScriptDeclaration.h"
#include "Platform/ScriptRuntime/ScriptObject.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptEngine/ObjectModel.h"
#include "ScriptEngine/PhysicsTypes.h"
#include "ScriptEngine/Transform.h"

namespace RevazErevav
{
class BoxCollider;
}

namespace Corvane::Speck
{
class ColliderFollowTransform : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(ColliderFollowTransform, RevazErevav::ScriptBehaviour, kGameAssemblyName, "Corvane.Speck",
                 "ColliderFollowTransform")
public:
    void Start();
    void Update();

    // Matched ordinally, so case counts; null leaves the collider where it is. Read only in Start,
    // so a later change has no effect.
    ScriptString* transformName = nullptr;

private:
    // Stays null when no descendant matches, and Update then does nothing.
    RevazErevav::Transform* boneTransform = nullptr;
    // Must sit on this same object; children are not searched.
    RevazErevav::BoxCollider* boxCollider = nullptr;
};
}
