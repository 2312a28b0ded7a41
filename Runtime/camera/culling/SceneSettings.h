// SceneSettings (class 29, manager slot 17): the per-scene manager holding the scene's baked
// occlusion data (built by the occlusion kit from "m_PVSData") and the renderers and portals
// its objects and gates name. Its class initialisation makes the renderer scene and its
// clean-up frees it. Uses the occlusion kit and the renderer scene.
#pragma once

#include <cstdint>
#include <vector>

#include "Platform/OcclusionKit/OcclusionKit.h"
#include "Runtime/camera/renderers/Renderer.h"
#include "Runtime/core/objects/GameManager.h"
#include "Runtime/core/objects/PPtr.h"
#include "Runtime/serialize/SerializeMacros.h"

// A gate's portal, serialized as "PPtr<OcclusionPortal>"; the portal class is not in this
// player yet, so the reference only carries the id.
struct OcclusionPortalReference
{
    InstanceID instanceID = 0;

    InstanceID GetInstanceID() const { return instanceID; }
    void SetInstanceID(InstanceID id) { instanceID = id; }
    static const char* GetTypeString() { return "PPtr<OcclusionPortal>"; }
};

template <>
struct SerializeTraits<OcclusionPortalReference> : ReferenceSerializeTraits<OcclusionPortalReference>
{
};

class SceneSettings : public LevelGameManager
{
    DECLARE_OBJECT_CLASS(SceneSettings, LevelGameManager, 29, false)
    DECLARE_OBJECT_SERIALIZE()

public:
    SceneSettings(MemLabel label, ObjectCreationMode mode) : LevelGameManager(label, mode) {}
    ~SceneSettings() override;
    static void RegisterClassCallbacks();

    void AwakeFromLoad(AwakeFromLoadMode mode) override;

    // The baked occlusion data as the kit serialized it; empty bytes leave none. Deprecated
    // data is refused with a warning. The scene takes it up when the settings are awoken.
    void SetPVSData(const uint8_t* bytes, size_t size);
    void SetPVSObjects(const std::vector<PPtr<Renderer>>& objects) { m_PVSObjectsArray = objects; }
    const OcclusionKit::Data* GetOcclusionData() const { return m_OcclusionData; }
    const std::vector<PPtr<Renderer>>& GetPVSObjects() const { return m_PVSObjectsArray; }
    const std::vector<OcclusionPortalReference>& GetPVSPortals() const { return m_PVSPortalsArray; }

private:
    void DestroyOcclusionData();

    OcclusionKit::Data* m_OcclusionData = nullptr;
    std::vector<PPtr<Renderer>> m_PVSObjectsArray;
    std::vector<OcclusionPortalReference> m_PVSPortalsArray;
};

// Slot 17; null while no scene is loaded.
SceneSettings* GetSceneSettingsPointer();
