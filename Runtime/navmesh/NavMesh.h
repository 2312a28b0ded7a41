// NavMesh (class 194): a scene's walkable surface as stored, the set blob of every tile and the
// terrains whose heights agents follow, and the run-time objects built from them on awake: the
// tiled mesh, a query over it and, when heights need more than the detail meshes, the height
// query. The blob stays as loaded: carving reloads baked tiles from it. Uses the path-finding
// core; hands its mesh to the navigation manager through the scene's settings.
#pragma once

#include <cstdint>

#include "Runtime/core/objects/NamedObject.h"
#include "Runtime/navmesh/HeightMeshQuery.h"
#include "Runtime/serialize/DynamicArray.h"
#include "Runtime/serialize/SerializeMacros.h"

class dtNavMesh;
class dtNavMeshQuery;

class NavMesh : public NamedObject
{
    DECLARE_OBJECT_CLASS(NavMesh, NamedObject, 194, false)
    DECLARE_OBJECT_SERIALIZE()

public:
    // Search nodes of the asset's own query.
    static constexpr int kQueryNodeCount = 2048;
    // The height query raises points by the first tile's climb height times this.
    static constexpr float kVerticalOffsetFactor = 1.05f;

    NavMesh(MemLabel label, ObjectCreationMode mode);
    ~NavMesh() override;
    static void RegisterClassCallbacks();

    // Builds the run-time objects; the mesh goes to the crowd when the scene's settings name
    // this asset.
    void AwakeFromLoad(AwakeFromLoadMode mode) override;

    // Releases the run-time objects (the crowd lets go of the mesh first) and builds them again
    // from the stored data: "Creating NavMesh failed" and none for a blob that does not load.
    void Create();

    dtNavMesh* GetNavMesh() const { return m_NavMesh; }
    dtNavMeshQuery* GetNavMeshQuery() const { return m_Query; }
    const HeightMeshQuery* GetHeightMeshQuery() const { return m_HeightQuery; }
    const DynamicArray<uint8_t>& GetMeshData() const { return m_MeshData; }
    void SetMeshData(const uint8_t* data, size_t size) { m_MeshData.assign(data, data + size); }
    const DynamicArray<HeightmapData>& GetHeightmaps() const { return m_Heightmaps; }
    void SetHeightmaps(const HeightmapData* heightmaps, size_t count);

private:
    void Release();

    DynamicArray<uint8_t> m_MeshData;
    DynamicArray<HeightmapData> m_Heightmaps;
    dtNavMesh* m_NavMesh = nullptr;
    dtNavMeshQuery* m_Query = nullptr;
    HeightMeshQuery* m_HeightQuery = nullptr;
};
