// The prefab placement of a sprite component.
#pragma once

#include "Game/Framework/PrefabGenericObjectPlacement.h"
#include "Game/Framework/UI/CvUISprite.h"

class CvUISpritePlacement : public PrefabPlacementOf<CvUISprite>
{
    SCRIPT_CLASS(CvUISpritePlacement, PrefabGenericObjectPlacement, kGameAssemblyName, "", "CvUISpritePlacement")
};
