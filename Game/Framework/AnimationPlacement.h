// The prefab placement of an animation.
#pragma once

#include "Game/Framework/PrefabGenericObjectPlacement.h"
#include "ScriptEngine/AnimationTypes.h"

// The C++ base fixes the placed type to Animation, while the script runtime is told of the
// non-generic PrefabGenericObjectPlacement as the base.
class AnimationPlacement : public PrefabPlacementOf<RevazErevav::Animation>
{
    SCRIPT_CLASS(AnimationPlacement, PrefabGenericObjectPlacement, kGameAssemblyName, "", "AnimationPlacement")
};
