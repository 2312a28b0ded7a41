/*
 * Keeps a material's description and works out a contact's friction and restitution from two
 * descriptions. Loading a description or changing the flags raises the world's material
 * generation, while the combining functions are static and read only their arguments.
 */
#include "Runtime/dynamics/kit/KitMaterial.h"

#include <algorithm>

#include "Runtime/dynamics/kit/KitScene.h"
#include "Runtime/dynamics/kit/KitInternals.h"
#include "Runtime/dynamics/kit/PhysicsKit.h"

namespace
{
float KitCombine(float a, float b, KitCombineMode mode)
{
    switch (mode)
    {
    case kKitCombineMin:
        return std::min(a, b);
    case kKitCombineMultiply:
        return a * b;
    case kKitCombineMax:
        return std::max(a, b);
    case kKitCombineAverage:
        break;
    }
    // Average also serves a mode outside the four cases: 0.2 and 0.6 give 0.4, where multiply
    // gives 0.12.
    return (a + b) * 0.5f;
}
}

KitMaterial::KitMaterial(KitScene& scene, uint16_t index, const KitMaterialDesc& desc)
    : m_Scene(scene), m_Index(index), m_Desc(desc)
{
}

void KitMaterial::LoadFromDesc(const KitMaterialDesc& desc)
{
    // Checked before the copy, so a refused description leaves the generation unchanged too.
    if (!desc.IsValid())
    {
        m_Scene.GetKit().ReportError(kKitErrorInvalidParameter, "Material description is invalid", __FILE__, __LINE__);
        return;
    }
    m_Desc = desc;
    m_Scene.GetWorld().materialGeneration++;
}

void KitMaterial::SetDirOfAnisotropy(const Vector3f& direction)
{
    m_Desc.dirOfAnisotropy = direction;
}

void KitMaterial::SetFlags(uint32_t flags)
{
    m_Desc.flags = flags;
    m_Scene.GetWorld().materialGeneration++;
}

float KitMaterial::CombinedFriction(const KitMaterialDesc& a, const KitMaterialDesc& b)
{
    if (((a.flags | b.flags) & kKitMaterialDisableFriction) != 0)
        return 0.0f;
    // When the two modes differ, the one with the greater enumerator wins, so swapping the
    // materials gives the same result.
    return KitCombine(a.dynamicFriction, b.dynamicFriction, std::max(a.frictionCombineMode, b.frictionCombineMode));
}

float KitMaterial::CombinedRestitution(const KitMaterialDesc& a, const KitMaterialDesc& b)
{
    return KitCombine(a.restitution, b.restitution, std::max(a.restitutionCombineMode, b.restitutionCombineMode));
}
