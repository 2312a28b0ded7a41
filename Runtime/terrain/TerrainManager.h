// TerrainManager: the terrain module's ITerrainManager. It keeps the enabled terrains (in order
// of enabling, the last one active) and every terrain instance made, and is the one way other
// modules reach terrains: camera culling has it cull and queue every terrain on a visible layer
// for the current camera and collect the mesh trees, the navigation and the collider ask it for
// heights, height fields and sizes. Made by the terrain data class's initialisation and
// registered as the module slot; destroyed by its clean-up. Uses the terrain instances.
#pragma once

#include <vector>

#include "Runtime/core/modules/ITerrainManager.h"

class TerrainManager : public ITerrainManager
{
public:
    TerrainManager() = default;
    ~TerrainManager() override = default;
    TerrainManager(const TerrainManager&) = delete;
    TerrainManager& operator=(const TerrainManager&) = delete;

    void* GetHeightField(Heightmap& heightmap) override;
    int GetPhysicMaterialIndex(const Heightmap& heightmap) override;
    Vector3f GetTerrainSize(const Heightmap& heightmap) override;
    bool GetInterpolatedHeight(const Object* terrainData, const Vector3f& terrainPosition, const Vector3f& point,
                               float& height) override;
    void CullAllTerrains(uint32_t cullingMask) override;
    void SetLightmapIndexOnAllTerrains(int lightmapIndex) override;
    void AddTerrainAndSetActive(TerrainInstance* terrain) override;
    void RemoveTerrain(TerrainInstance* terrain) override;
    TerrainInstance* GetActiveTerrain() override { return m_ActiveTerrain; }
    const std::vector<TerrainInstance*>& GetActiveTerrains() override { return m_ActiveTerrains; }
    void UnloadTerrainsFromGfxDevice() override;
    void ReloadTerrainsToGfxDevice() override {}
    void CollectTreeRenderers(DynamicArray<SceneNode>& nodes, DynamicArray<AABB>& bounds) override;

    // Every instance made, so that one that goes is unlinked from the others.
    void AddInstance(TerrainInstance* terrain) { m_Instances.push_back(terrain); }
    void RemoveInstance(TerrainInstance* terrain);

private:
    std::vector<TerrainInstance*> m_CulledTerrains;
    std::vector<TerrainInstance*> m_ActiveTerrains;
    TerrainInstance* m_ActiveTerrain = nullptr;
    std::vector<TerrainInstance*> m_Instances;
};

// The registered manager; none outside the terrain data class's lifetime.
TerrainManager* GetTerrainManager();
void CreateTerrainManager();
void DestroyTerrainManager();
