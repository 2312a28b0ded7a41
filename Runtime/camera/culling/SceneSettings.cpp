/*
 * Holds a scene's baked occlusion data and keeps the renderer scene in step with it. Loading turns
 * the serialized bytes into kit data, and waking the settings tells the scene to drop what it had.
 * The data belongs to this object, while the scene only borrows it, so the scene is told before
 * the data is freed.
 */
#include "Runtime/camera/culling/SceneSettings.h"

#include "Runtime/camera/culling/RendererScene.h"
#include "Runtime/core/logging/Log.h"
#include "Runtime/core/objects/ManagerContext.h"
#include "Runtime/serialize/TransferFunctions.h"

// The cast is unchecked, so the slot must hold nothing but a SceneSettings.
SceneSettings* GetSceneSettingsPointer()
{
    return static_cast<SceneSettings*>(GetManagerFromContext(kSceneSettingsSlot));
}

void SceneSettings::RegisterClassCallbacks()
{
    ::RegisterClassCallbacks(
        kClassID, &RegisterClass, [] { CreateRendererScene(); }, nullptr, [] { DestroyRendererScene(); });
}

SceneSettings::~SceneSettings()
{
    DestroyOcclusionData();
}

void SceneSettings::DestroyOcclusionData()
{
    if (m_OcclusionData == nullptr)
        return;
    // The scene must not keep a query over data that is going away.
    RendererScene* scene = GetRendererScenePointer();
    // Data that the scene does not currently use can be freed without disturbing its query.
    if (scene != nullptr && scene->GetOcclusionData() == m_OcclusionData)
        scene->InvalidateOcclusionData();
    OcclusionKit::GetKit().DestroyData(m_OcclusionData);
    m_OcclusionData = nullptr;
}

void SceneSettings::AwakeFromLoad(AwakeFromLoadMode mode)
{
    LevelGameManager::AwakeFromLoad(mode);
    if (RendererScene* scene = GetRendererScenePointer())
        scene->InvalidateOcclusionData();
}

void SceneSettings::SetPVSData(const uint8_t* bytes, size_t size)
{
    // Old data goes first, so empty bytes also serve to clear it.
    DestroyOcclusionData();
    if (size == 0)
        return;
    bool deprecated = false;
    m_OcclusionData = OcclusionKit::GetKit().CreateData(bytes, size, deprecated);
    if (deprecated)
    {
        LogWarning("Loading deprecated Occlusion Culling is not supported. Please rebake the occlusion culling data.");
        // The kit may return data even when it reports it as deprecated; it is freed here and the
        // settings end up as if none had been given.
        if (m_OcclusionData != nullptr)
            OcclusionKit::GetKit().DestroyData(m_OcclusionData);
        m_OcclusionData = nullptr;
    }
}

template <class TransferFunction>
void SceneSettings::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    std::vector<uint8_t> bytes;
    if constexpr (TransferFunction::IsWriting())
    {
        if (m_OcclusionData != nullptr)
            OcclusionKit::GetKit().SerializeData(*m_OcclusionData, bytes);
    }
    // The bytes are a local copy: filled from the kit before a write, turned into kit data after a
    // read. A transfer that does neither leaves the current data alone.
    transfer.Transfer(bytes, "m_PVSData");
    transfer.Align();
    if constexpr (TransferFunction::IsReading())
        SetPVSData(bytes.data(), bytes.size());
    TRANSFER(m_PVSObjectsArray);
    TRANSFER(m_PVSPortalsArray);
}

IMPLEMENT_OBJECT_SERIALIZE(SceneSettings)
