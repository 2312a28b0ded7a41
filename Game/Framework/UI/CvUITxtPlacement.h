// The prefab placement of a text component.
#pragma once

#include "Game/Framework/PrefabGenericObjectPlacement.h"
#include "Game/Framework/UI/CvUITxt.h"

class CvUITxtPlacement : public PrefabPlacementOf<CvUITxt>
{
    SCRIPT_CLASS(CvUITxtPlacement, PrefabGenericObjectPlacement, kGameAssemblyName, "", "CvUITxtPlacement")
};
