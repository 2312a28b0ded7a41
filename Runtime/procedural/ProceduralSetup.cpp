/*
 * Connects the procedural classes to the engine through two function pointers, one for copying
 * materials and one for reloading textures, and adds or removes the three classes in the object
 * system. Each install or register step has a counterpart that undoes it.
 */
#include "Runtime/procedural/ProceduralSetup.h"

#include "Runtime/procedural/ProceduralMaterial.h"
#include "Runtime/procedural/ProceduralPackage.h"
#include "Runtime/procedural/ProceduralTexture.h"
#include "Runtime/textures/Texture.h"

namespace
{
Darev::Material* CopyProceduralMaterial(Darev::Material& source)
{
    // The class is checked first because the static_cast below does no check of its own.
    if (source.GetClassID() != kProceduralMaterialClassID)
        return nullptr;
    return ProceduralMaterial::Clone(static_cast<ProceduralMaterial&>(source));
}
}

void InstallProceduralFunctions()
{
    Darev::SetProceduralMaterialCopy(&CopyProceduralMaterial);
    SetProceduralTextureReload(&ReloadProceduralTextures);
}

void RemoveProceduralFunctions()
{
    Darev::SetProceduralMaterialCopy(nullptr);
    SetProceduralTextureReload(nullptr);
}

void RegisterProceduralClasses()
{
    ProceduralPackage::RegisterClass();
    ProceduralMaterial::RegisterClass();
    ProceduralTexture::RegisterClass();
    RebuildClassDerivations();
}

void UnregisterProceduralClasses()
{
    // Taken back in the reverse of the order in which they were registered.
    UnregisterObjectClass(ProceduralTexture::kClassID);
    UnregisterObjectClass(ProceduralMaterial::kClassID);
    UnregisterObjectClass(ProceduralPackage::kClassID);
}
