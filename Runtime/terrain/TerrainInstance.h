// TerrainInstance: the native side of one script-side Terrain component: its render settings,
// its links to neighbouring terrains and, for every camera that looks at it, one set of renderers
// (heightmap, trees, details) made on first use and dropped after more than 100 frames without
// use. Changes of its terrain asset arrive as "OnTerrainChanged" and are applied at its next cull.
// The script component reaches it only through its internal calls; the terrain manager culls it.
// Uses the terrain asset and the three renderers.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "Runtime/core/math/Vector2.h"
#include "Runtime/core/math/Vector3.h"
#include "Runtime/core/objects/Object.h"

class Camera;
class DetailPatchRenderer;
class GameObject;
class TerrainData;
class TerrainRenderer;
class TreeRenderer;
struct TreeInstance;
namespace Darev
{
class Material;
}

// What a terrain draws, as bits; the script side shares the values.
enum TerrainRenderFlags : int32_t
{
    kTerrainRenderHeightmap = 1,
    kTerrainRenderTrees = 2,
    kTerrainRenderDetails = 4,
    kTerrainRenderAll = 7,
};

struct TerrainCameraRenderers
{
    InstanceID camera = 0;
    std::unique_ptr<TerrainRenderer> terrainRenderer;
    std::unique_ptr<TreeRenderer> treeRenderer;
    std::unique_ptr<DetailPatchRenderer> detailRenderer;
    int lastUsedFrame = 0;

    TerrainCameraRenderers();
    TerrainCameraRenderers(TerrainCameraRenderers&&) noexcept;
    TerrainCameraRenderers& operator=(TerrainCameraRenderers&&) noexcept;
    ~TerrainCameraRenderers();
    // The tree renderer first, then the terrain and the detail renderer.
    void Destroy();
};

class TerrainInstance
{
public:
    explicit TerrainInstance(GameObject* gameObject);
    // Unlinks it from the manager and from every terrain that names it as a neighbour.
    ~TerrainInstance();
    TerrainInstance(const TerrainInstance&) = delete;
    TerrainInstance& operator=(const TerrainInstance&) = delete;

    // A user of its terrain data and in the manager's active list while enabled.
    void OnEnable();
    void OnDisable();
    bool IsEnabled() const { return m_Enabled; }
    void Flush();

    // Terrain data and material template by instance id (0 for none). A new terrain data of an
    // enabled terrain moves the user entry and flushes the renderers.
    InstanceID GetTerrainDataID() const { return m_TerrainData; }
    void SetTerrainData(InstanceID terrainData);
    // The terrain data when its reference resolves, else none.
    TerrainData* GetTerrainData() const;
    InstanceID GetMaterialTemplateID() const { return m_MaterialTemplate; }
    void SetMaterialTemplate(InstanceID material) { m_MaterialTemplate = material; }
    Darev::Material* GetMaterialTemplate() const;

    GameObject* GetGameObject() const;
    Vector3f GetPosition() const;
    // The height under a world position over the terrain's own position (u, v not clamped).
    float SampleHeight(const Vector3f& worldPosition) const;
    void ApplyDelayedHeightmapModification();
    void AddTreeInstance(const TreeInstance& tree);
    // position: normalised x and z.
    void RemoveTrees(const Vector2f& position, float radius, int prototypeIndex);
    void OnTerrainChanged(uint32_t flags);
    void SetNeighbors(TerrainInstance* left, TerrainInstance* top, TerrainInstance* right, TerrainInstance* bottom);
    TerrainInstance* GetLeftNeighbor() const { return m_Left; }
    TerrainInstance* GetRightNeighbor() const { return m_Right; }
    TerrainInstance* GetBottomNeighbor() const { return m_Bottom; }
    TerrainInstance* GetTopNeighbor() const { return m_Top; }
    // Clears every link to the instance (it is going).
    void ForgetNeighbor(const TerrainInstance* instance);

    // The current camera's renderers: made when missing (none when the camera does not see the
    // terrain's layer or the terrain data does not resolve); an entry whose terrain data went
    // flushes everything first.
    TerrainCameraRenderers* GetRenderersForCurrentCamera();
    // The current camera's terrain renderer when an entry exists; makes nothing.
    TerrainRenderer* FindTerrainRendererForCurrentCamera();
    void GarbageCollectRenderers();
    void ApplyPendingChanges();
    const std::vector<TerrainCameraRenderers>& GetRenderers() const { return m_Renderers; }

    // Settings; the script side pushes its own copies in and reads them back.
    const Vector3f& GetLastPosition() const { return m_LastPosition; }
    void SetLastPosition(const Vector3f& position) { m_LastPosition = position; }
    float GetHeightmapVaderError() const { return m_HeightmapVaderError; }
    void SetHeightmapVaderError(float value) { m_HeightmapVaderError = value; }
    int GetHeightmapMaximumLOD() const { return m_HeightmapMaximumLOD; }
    void SetHeightmapMaximumLOD(int value) { m_HeightmapMaximumLOD = value; }
    float GetBasemapDistance() const { return m_BasemapDistance; }
    void SetBasemapDistance(float value) { m_BasemapDistance = value; }
    int GetLightmapIndex() const { return m_LightmapIndex; }
    // Also given to every renderer.
    void SetLightmapIndex(int index);
    int GetLightmapSize() const { return m_LightmapSize; }
    // Stays 1024: setting it has no effect.
    void SetLightmapSize(int) {}
    float GetTreeDistance() const { return m_TreeDistance; }
    void SetTreeDistance(float value) { m_TreeDistance = value; }
    float GetTreeBillboardDistance() const { return m_TreeBillboardDistance; }
    void SetTreeBillboardDistance(float value) { m_TreeBillboardDistance = value; }
    float GetTreeCrossFadeLength() const { return m_TreeCrossFadeLength; }
    void SetTreeCrossFadeLength(float value) { m_TreeCrossFadeLength = value; }
    int GetTreeMaximumFullLODCount() const { return m_TreeMaximumFullLODCount; }
    void SetTreeMaximumFullLODCount(int value) { m_TreeMaximumFullLODCount = value; }
    float GetDetailObjectDistance() const { return m_DetailObjectDistance; }
    void SetDetailObjectDistance(float value) { m_DetailObjectDistance = value; }
    float GetDetailObjectDensity() const { return m_DetailObjectDensity; }
    // Clamped to 0..1; a change drops every cached detail patch.
    void SetDetailObjectDensity(float value);
    bool GetCastShadows() const { return m_CastShadows; }
    void SetCastShadows(bool value) { m_CastShadows = value; }
    bool GetDrawTreesAndFoliage() const { return m_DrawTreesAndFoliage; }
    void SetDrawTreesAndFoliage(bool value) { m_DrawTreesAndFoliage = value; }
    bool GetCollectDetailPatches() const { return m_CollectDetailPatches; }
    void SetCollectDetailPatches(bool value) { m_CollectDetailPatches = value; }
    int GetEditorRenderFlags() const { return m_EditorRenderFlags; }
    void SetEditorRenderFlags(int flags) { m_EditorRenderFlags = flags; }
    uint32_t GetPendingChanges() const { return m_PendingChanges; }

private:
    TerrainCameraRenderers* FindEntry(InstanceID camera);

    InstanceID m_TerrainData = 0;
    Vector3f m_LastPosition;
    InstanceID m_GameObject = 0;
    float m_HeightmapVaderError = 5.0f;
    int m_HeightmapMaximumLOD = 0;
    float m_BasemapDistance = 1000.0f;
    int m_LightmapIndex = -1;
    int m_LightmapSize = 1024;
    float m_TreeDistance = 5000.0f;
    float m_TreeBillboardDistance = 50.0f;
    float m_TreeCrossFadeLength = 5.0f;
    int m_TreeMaximumFullLODCount = 50;
    float m_DetailObjectDistance = 80.0f;
    float m_DetailObjectDensity = 1.0f;
    bool m_CastShadows = true;
    bool m_DrawTreesAndFoliage = true;
    bool m_CollectDetailPatches = true;
    InstanceID m_MaterialTemplate = 0;
    TerrainInstance* m_Left = nullptr;
    TerrainInstance* m_Right = nullptr;
    TerrainInstance* m_Bottom = nullptr;
    TerrainInstance* m_Top = nullptr;
    int m_EditorRenderFlags = kTerrainRenderAll;
    uint32_t m_PendingChanges = 0;
    std::vector<TerrainCameraRenderers> m_Renderers;
    bool m_Enabled = false;
};
