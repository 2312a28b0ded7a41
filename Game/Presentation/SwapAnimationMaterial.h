// Swaps a material inside a bone animation at start.
#pragma once

#include "Kits/BoneAnimation/BoneAnimation.h"
#include "ScriptEngine/Materials.h"

namespace Corvane::Speck
{
class SwapAnimationMaterial : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(SwapAnimationMaterial, RevazErevav::ScriptBehaviour, kGameAssemblyName, "Corvane.Speck",
                 "SwapAnimationMaterial")
public:
    // The first bone animation on the object or below it swaps `m_fromMaterial` for `m_toMaterial`.
    void Start();
    // Warns and does nothing unless all three are present.
    static void SwapMaterials(ZiruvoZedez::BoneAnimation* bAnim, RevazErevav::Material* fromMaterial,
                              RevazErevav::Material* toMaterial);

    RevazErevav::Material* m_fromMaterial = nullptr;
    RevazErevav::Material* m_toMaterial = nullptr;
};
}
