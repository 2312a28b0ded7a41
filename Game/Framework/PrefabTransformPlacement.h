// The prefab placement of a transform.
#pragma once

#include "Game/Framework/PrefabGenericObjectPlacement.h"
#include "Platform/ScriptRuntime/ScriptDeclaration.h"
#include "ScriptEngine/Transform.h"

// Fixes the placed class to Transform, which every game object carries, so looking it up on a
// prefab copy succeeds.
class PrefabTransformPlacement : public PrefabPlacementOf<RevazErevav::Transform>
{
    SCRIPT_CLASS(PrefabTransformPlacement, PrefabGenericObjectPlacement, kGameAssemblyName, "",
                 "PrefabTransformPlacement")
};
