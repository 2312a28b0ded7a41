// The prefab placement of a clippable mesh view.
#pragma once

#include "Game/Framework/PrefabGenericObjectPlacement.h"
#include "Game/Framework/UI/ClippableMeshView.h"

class LLClippableMeshViewPlacement : public PrefabPlacementOf<ClippableMeshView>
{
    SCRIPT_CLASS(LLClippableMeshViewPlacement, PrefabGenericObjectPlacement, kGameAssemblyName, "",
                 "LLClippableMeshViewPlacement")
};
