// The prefab placements of the interface components: buttons, sprites, texts, renderers and
// the clippable mesh view, each the prefab placement (Placements.h) for its component type.
#pragma once

#include "Game/Framework/Placements.h"
#include "Game/Framework/UI/ClippableMeshView.h"

class CvUIBtnPlacement : public PrefabPlacementOf<CvUIBtn>
{
    SCRIPT_CLASS(CvUIBtnPlacement, PrefabGenericObjectPlacement, kGameAssemblyName, "", "CvUIBtnPlacement")
};

class CvUISpritePlacement : public PrefabPlacementOf<CvUISprite>
{
    SCRIPT_CLASS(CvUISpritePlacement, PrefabGenericObjectPlacement, kGameAssemblyName, "", "CvUISpritePlacement")
};

class CvUITxtPlacement : public PrefabPlacementOf<CvUITxt>
{
    SCRIPT_CLASS(CvUITxtPlacement, PrefabGenericObjectPlacement, kGameAssemblyName, "", "CvUITxtPlacement")
};

class CvUIRendererPlacement : public PrefabPlacementOf<CvUIRenderer>
{
    SCRIPT_CLASS(CvUIRendererPlacement, PrefabGenericObjectPlacement, kGameAssemblyName, "", "CvUIRendererPlacement")
};

class LLClippableMeshViewPlacement : public PrefabPlacementOf<ClippableMeshView>
{
    SCRIPT_CLASS(LLClippableMeshViewPlacement, PrefabGenericObjectPlacement, kGameAssemblyName, "",
                 "LLClippableMeshViewPlacement")
};
