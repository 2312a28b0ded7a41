// A kit material: friction, restitution and their combine modes, held by a scene under a
// 16-bit index that shapes refer to. Its description is read back exactly as loaded.
#pragma once

#include <cstdint>

#include "Runtime/dynamics/kit/KitTypes.h"

class KitScene;

class KitMaterial
{
public:
    KitScene& GetScene() const { return m_Scene; }
    uint16_t GetMaterialIndex() const { return m_Index; }

    // An invalid description is refused through the output stream; the material keeps
    // its values.
    void LoadFromDesc(const KitMaterialDesc& desc);
    void SaveToDesc(KitMaterialDesc& desc) const { desc = m_Desc; }
    const KitMaterialDesc& GetDesc() const { return m_Desc; }

    void SetDirOfAnisotropy(const Vector3f& direction);
    void SetFlags(uint32_t flags);
    uint32_t GetFlags() const { return m_Desc.flags; }

    // The friction and restitution a contact between the two materials uses.
    static float CombinedFriction(const KitMaterialDesc& a, const KitMaterialDesc& b);
    static float CombinedRestitution(const KitMaterialDesc& a, const KitMaterialDesc& b);

private:
    friend class KitScene;
    KitMaterial(KitScene& scene, uint16_t index, const KitMaterialDesc& desc);

    KitScene& m_Scene;
    uint16_t m_Index;
    KitMaterialDesc m_Desc;
};
