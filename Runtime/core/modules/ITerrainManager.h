// ITerrainManager: what other engine modules ask of the terrain module without depending on it:
// camera culling has it cull and queue every terrain for the camera about to render and add the
// trees drawn as meshes to its visible renderers; the navigation's height queries and the terrain
// collider ask it for ground heights, height fields and sizes. The terrain module registers one
// instance at start-up (SetITerrainManager); GetITerrainManager() is null without it.
#pragma once

#include <cstdint>
#include <vector>

#include "Runtime/core/math/Vector3.h"

class Heightmap;
class Object;
class TerrainInstance;
struct AABB;
struct SceneNode;
template <class T>
class DynamicArray;

class ITerrainManager
{
public:
    virtual ~ITerrainManager() = default;

    // The heightmap's physics height field (made on first request), its physic material's kit
    // index and its world size.
    virtual void* GetHeightField(Heightmap& heightmap) = 0;
    virtual int GetPhysicMaterialIndex(const Heightmap& heightmap) = 0;
    virtual Vector3f GetTerrainSize(const Heightmap& heightmap) = 0;
    // False unless terrainData is a TerrainData and the point lies over it placed at
    // terrainPosition (0 <= u, v <= 1); height = terrainPosition.y + the data's interpolated
    // height there. The height is left alone on false.
    virtual bool GetInterpolatedHeight(const Object* terrainData, const Vector3f& terrainPosition,
                                       const Vector3f& point, float& height) = 0;
    // For the render manager's current camera, before it culls the scene.
    virtual void CullAllTerrains(uint32_t cullingMask) = 0;
    virtual void SetLightmapIndexOnAllTerrains(int lightmapIndex) = 0;
    virtual void AddTerrainAndSetActive(TerrainInstance* terrain) = 0;
    virtual void RemoveTerrain(TerrainInstance* terrain) = 0;
    virtual TerrainInstance* GetActiveTerrain() = 0;
    virtual const std::vector<TerrainInstance*>& GetActiveTerrains() = 0;
    virtual void UnloadTerrainsFromGfxDevice() = 0;
    virtual void ReloadTerrainsToGfxDevice() = 0;
    // Appends the renderer nodes and world bounds of the trees drawn as meshes for the current
    // camera (camera culling's terrain source).
    virtual void CollectTreeRenderers(DynamicArray<SceneNode>& nodes, DynamicArray<AABB>& bounds) = 0;
};
