// LightmapSettings (class 157): the per-scene manager listing the scene's baked lightmaps, how
// they are used (the lightmaps mode, dual lightmaps in forward rendering) and its light probes.
// Keeps the run-time table of the lightmaps' device texture ids, rebuilt whenever the list
// changes; additive level loads append their lightmaps. Uses Texture2D and the manager context.
#pragma once

#include <cstdint>
#include <vector>

#include "Runtime/core/objects/GameManager.h"
#include "Runtime/core/objects/PPtr.h"
#include "Runtime/gfxdevice/GfxDeviceTypes.h"
#include "Runtime/serialize/SerializeMacros.h"
#include "Runtime/serialize/SerializeTraits.h"

class Texture2D;

// The scene's light probes, serialized as "PPtr<LightProbes>"; the probes class is not in this
// player yet, so the reference only carries the id.
struct LightProbesReference
{
    InstanceID instanceID = 0;

    InstanceID GetInstanceID() const { return instanceID; }
    void SetInstanceID(InstanceID id) { instanceID = id; }
    static const char* GetTypeString() { return "PPtr<LightProbes>"; }
};

template <>
struct SerializeTraits<LightProbesReference> : ReferenceSerializeTraits<LightProbesReference>
{
};

struct LightmapData
{
    PPtr<Texture2D> m_Lightmap;         // the far or only lightmap
    PPtr<Texture2D> m_IndirectLightmap; // the near or indirect lightmap
    PPtr<Texture2D> m_ThirdLightmap;    // no stored field fills it

    static const char* GetTypeString() { return "LightmapData"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_Lightmap, "m_Lightmap");
        transfer.Transfer(m_IndirectLightmap, "m_IndirectLightmap");
    }
};

enum LightmapsMode
{
    kSingleLightmapsMode = 0,
    kDualLightmapsMode = 1,
    kDirectionalLightmapsMode = 2,
    kRNMMode = 3,
};

// Lightmap indices 0 to 253; 254 and 255 are reserved.
constexpr int kMaxLightmaps = 254;

class LightmapSettings : public LevelGameManager
{
    DECLARE_OBJECT_CLASS(LightmapSettings, LevelGameManager, 157, false)
    DECLARE_OBJECT_SERIALIZE()

public:
    LightmapSettings(MemLabel label, ObjectCreationMode mode) : LevelGameManager(label, mode) {}
    static void RegisterClassCallbacks();

    void AwakeFromLoad(AwakeFromLoadMode mode) override;

    // The light probes object, null when unset (any class: the probes are not built yet).
    Object* GetLightProbes() const { return DereferencePPtr(m_LightProbes.instanceID); }
    bool UseDualLightmapsInForward() const
    {
        return m_LightmapsMode == kDualLightmapsMode && m_UseDualLightmapsInForward;
    }
    // Appends up to the 254-lightmap limit (logging what is cut) and rebuilds the table.
    void AppendLightmaps(const std::vector<LightmapData>& lightmaps);
    void RebuildTextureIDTable();

    const std::vector<LightmapData>& GetLightmaps() const { return m_Lightmaps; }
    void SetLightmaps(const std::vector<LightmapData>& lightmaps)
    {
        m_Lightmaps = lightmaps;
        RebuildTextureIDTable();
    }
    int32_t GetLightmapCount() const { return static_cast<int32_t>(m_Lightmaps.size()); }
    // Three ids per lightmap (0 for a missing texture).
    const std::vector<TextureID>& GetTextureIDTable() const { return m_TextureIDs; }
    int32_t GetLightmapsMode() const { return m_LightmapsMode; }
    void SetLightmapsMode(int32_t mode) { m_LightmapsMode = mode; }
    int32_t GetBakedColorSpace() const { return m_BakedColorSpace; }
    void SetUseDualLightmapsInForward(bool use) { m_UseDualLightmapsInForward = use; }
    void SetLightProbes(InstanceID instanceID) { m_LightProbes.instanceID = instanceID; }

private:
    std::vector<TextureID> m_TextureIDs;
    LightProbesReference m_LightProbes;
    std::vector<LightmapData> m_Lightmaps;
    int32_t m_LightmapsMode = kDualLightmapsMode;
    int32_t m_BakedColorSpace = 0;
    bool m_UseDualLightmapsInForward = false;
};

// The scene's settings (manager context slot 20), or null.
LightmapSettings* GetLightmapSettingsPtr();
