/*
 * Loads and extends the lightmap list and keeps m_TextureIDs, a flat copy of the textures' ids, in
 * step with it. The copy does not follow later changes, so whatever alters the list or a texture's
 * id must be followed by RebuildTextureIDTable.
 */
#include "Runtime/textures/LightmapSettings.h"

#include <algorithm>

#include "Runtime/core/logging/FormatString.h"
#include "Runtime/core/logging/Log.h"
#include "Runtime/core/objects/ManagerContext.h"
#include "Runtime/serialize/TransferFunctions.h"
#include "Runtime/textures/Texture2D.h"

// The leading :: is needed: this method's own name hides the global function.
void LightmapSettings::RegisterClassCallbacks()
{
    ::RegisterClassCallbacks(kClassID, &RegisterClass, nullptr, nullptr, nullptr);
}

// Transfer fills the list without touching the id table, so the table is built here after loading.
void LightmapSettings::AwakeFromLoad(AwakeFromLoadMode mode)
{
    LevelGameManager::AwakeFromLoad(mode);
    RebuildTextureIDTable();
}

void LightmapSettings::RebuildTextureIDTable()
{
    // Three slots per lightmap: the indirect texture of lightmap 2 has index 2 * 3 + 1 = 7.
    m_TextureIDs.assign(m_Lightmaps.size() * 3, 0);
    for (size_t i = 0; i < m_Lightmaps.size(); ++i)
    {
        const PPtr<Texture2D>* references[3] = {&m_Lightmaps[i].m_Lightmap, &m_Lightmaps[i].m_IndirectLightmap,
                                                &m_Lightmaps[i].m_ThirdLightmap};
        for (int slot = 0; slot < 3; ++slot)
        {
            const Texture2D* texture = *references[slot];
            m_TextureIDs[i * 3 + slot] = texture != nullptr ? texture->GetTextureID() : 0;
        }
    }
}

void LightmapSettings::AppendLightmaps(const std::vector<LightmapData>& lightmaps)
{
    const int current = GetLightmapCount();
    int count = static_cast<int>(lightmaps.size());
    // With 250 lightmaps present and 10 to add, 260 reaches 255, so only the first 4 go in. The
    // max with 0 covers a list already over the limit, which loading and SetLightmaps do not cap.
    if (count + current >= kMaxLightmaps + 1)
    {
        const int fitting = std::max(0, kMaxLightmaps - current);
        LogError(FormatString("Can't append %i lightmaps, since that would exceed the %i lightmaps limit. Appending "
                              "only %i lightmaps. Objects that use lightmaps past that limit won't get proper "
                              "lightmaps.",
                              count, kMaxLightmaps, fitting));
        count = fitting;
    }
    if (count <= 0)
        return;
    m_Lightmaps.insert(m_Lightmaps.end(), lightmaps.begin(), lightmaps.begin() + count);
    RebuildTextureIDTable();
}

template <class TransferFunction>
void LightmapSettings::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_LightProbes, "m_LightProbes");
    transfer.Transfer(m_Lightmaps, "m_Lightmaps");
    if constexpr (TransferFunction::IsReading())
    {
        // The third reference is not serialized, so reading clears whatever a reused element held.
        for (LightmapData& lightmap : m_Lightmaps)
            lightmap.m_ThirdLightmap = PPtr<Texture2D>();
    }
    transfer.Transfer(m_LightmapsMode, "m_LightmapsMode");
    transfer.Transfer(m_BakedColorSpace, "m_BakedColorSpace");
    transfer.Transfer(m_UseDualLightmapsInForward, "m_UseDualLightmapsInForward");
    transfer.Align();
}

IMPLEMENT_OBJECT_SERIALIZE(LightmapSettings)

LightmapSettings* GetLightmapSettingsPtr()
{
    // The class check is what makes the static_cast valid.
    Object* manager = GetManagerFromContext(kLightmapSettingsSlot);
    return manager != nullptr && manager->IsDerivedFromClass(LightmapSettings::kClassID)
               ? static_cast<LightmapSettings*>(manager)
               : nullptr;
}
