// The prefab placement of a button component.
#pragma once

#include "Game/Framework/PrefabGenericObjectPlacement.h"
#include "Game/Framework/UI/CvUIBtn.h"

class CvUIBtnPlacement : public PrefabPlacementOf<CvUIBtn>
{
    SCRIPT_CLASS(CvUIBtnPlacement, PrefabGenericObjectPlacement, kGameAssemblyName, "", "CvUIBtnPlacement")
};
