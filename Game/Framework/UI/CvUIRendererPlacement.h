// The prefab placement of a renderer component.
#pragma once

#include "Game/Framework/PrefabGenericObjectPlacement.h"
#include "Game/Framework/UI/CvUIRenderer.h"

class CvUIRendererPlacement : public PrefabPlacementOf<CvUIRenderer>
{
    SCRIPT_CLASS(CvUIRendererPlacement, PrefabGenericObjectPlacement, kGameAssemblyName, "", "CvUIRendererPlacement")
};
