// TreeRenderer: draws one terrain's trees for one camera. Near trees are mesh renderers (one per
// tree and material, made once per reload in a chunk allocator and handed to the camera's culling
// every frame) bent by the wind and tinted per tree; in the band from the billboard distance to the
// full-mesh distance they squash towards their billboards; farther trees are billboard quads
// mapped onto the imposter atlas: a far leaf of the partition draws all its trees as one batch
// mesh ordered back to front for the camera's region, nearer billboards are sorted per frame. It
// also sets the tree shaders' global light values. Uses the tree database, the partition, the
// imposter atlas, the camera, lights, meshes, materials and the intermediate renderers.
#pragma once

#include <memory>
#include <vector>

#include "Runtime/camera/culling/SceneNode.h"
#include "Runtime/camera/renderers/IntermediateRenderer.h"
#include "Runtime/core/math/Vector3.h"
#include "Runtime/core/memory/ChunkAllocator.h"
#include "Runtime/gfxdevice/BoundsGeometry.h"
#include "Runtime/serialize/DynamicArray.h"
#include "Runtime/shaders/RendererPropertyBlock.h"
#include "Runtime/terrain/TreeImposterAtlas.h"
#include "Runtime/terrain/TreePartition.h"

class Camera;
class Light;
class TreeDatabase;
namespace Darev
{
class Material;
}

// A mesh tree's renderer: kept by the tree renderer across frames; its memory belongs to the
// tree renderer's chunk allocator, so it is destroyed without being freed.
class TreeMeshIntermediateRenderer : public MeshIntermediateRenderer
{
public:
    static void* operator new(size_t, void* memory) { return memory; }
    static void operator delete(void*) {}
    static void operator delete(void*, void*) {}
};

class TreeRenderer
{
public:
    static constexpr int kLeafSize = 500;

    TreeRenderer(TreeDatabase& database, const Vector3f& terrainPosition, int lightmapIndex);
    ~TreeRenderer();
    TreeRenderer(const TreeRenderer&) = delete;
    TreeRenderer& operator=(const TreeRenderer&) = delete;

    // After a tree was appended to a database that already had trees.
    void InjectTree();
    void ReloadTrees();
    void Render(Camera& camera, const std::vector<Light*>& lights, int layer, float billboardDistance,
                float treeDistance, float crossFadeLength);
    // The mesh trees' renderer nodes and world bounds, for the camera's culling.
    void CollectTreeRenderers(DynamicArray<SceneNode>& nodes, DynamicArray<AABB>& bounds) const;
    void SetLightmapIndex(int index) { m_LightmapIndex = index; }

    // False when no prototype has materials: nothing is drawn.
    bool HasDatabase() const { return m_Database != nullptr; }
    const TreePartition* GetPartition() const { return m_Partition.get(); }
    const TreeImposterAtlas* GetAtlas() const { return m_Atlas.get(); }
    Darev::Material* GetBillboardMaterial() const { return m_BillboardMaterial; }
    const std::vector<int>& GetMeshTrees() const { return m_MeshTrees; }
    const std::vector<TreePartition*>& GetVisibleBatches() const { return m_VisibleBatches; }
    // First renderer and count of a tree (-1, 0 without a mesh).
    std::pair<int, int> GetTreeRange(int tree) const { return m_TreeRanges[static_cast<size_t>(tree)]; }
    TreeMeshIntermediateRenderer* GetTreeMeshRenderer(int index) const { return m_Renderers[static_cast<size_t>(index)]; }
    float GetFullMeshDistanceSquared() const { return m_FullMeshDistanceSquared; }

private:
    void CreateTreeRenderers(int tree);
    void DestroyTreeRenderers();
    void RebuildPartition();
    // The prototype's bounds scaled by the tree, about the tree's pivot (its foot stays).
    AABB ScaledLocalBounds(int tree) const;
    void CullPartition(TreePartition& node);
    void AddBillboardBatch(TreePartition& leaf);
    void SortBatchIndices(TreePartition& leaf, int region);
    void FillBillboardMesh(Mesh& mesh, const std::vector<int>& trees, bool withIndices) const;
    void SetLightProperties(const std::vector<Light*>& lights) const;
    void SetBillboardCameraProperties(float offsetFactor, float fadeFactor);
    void QueueBillboards(Mesh& mesh, int layer, Camera& camera);
    void SetupMeshTree(int tree, int layer, float squash);

    TreeDatabase* m_Database = nullptr;
    Darev::Material* m_BillboardMaterial = nullptr;
    RendererPropertyBlock m_BillboardProperties;
    Vector3f m_TerrainSize;
    Vector3f m_TerrainPosition;
    std::unique_ptr<TreePartition> m_Partition;
    float m_TreeDistanceSquared = 0.0f;
    float m_CrossFadeLength = 0.0f;
    float m_FullMeshDistance = 0.0f;
    float m_FullMeshDistanceSquared = 0.0f;
    int m_LightmapIndex;
    Mesh* m_BillboardMesh = nullptr;
    std::vector<int> m_MeshTrees;
    std::vector<TreePartition*> m_VisibleBatches;
    std::unique_ptr<TreeImposterAtlas> m_Atlas;
    ChunkAllocator m_RendererAllocator{kMemTerrain};
    std::vector<TreeMeshIntermediateRenderer*> m_Renderers;
    DynamicArray<SceneNode> m_RendererNodes;
    DynamicArray<AABB> m_RendererBounds;
    std::vector<std::pair<int, int>> m_TreeRanges;

    // This frame's camera.
    Vector3f m_CameraPosition;
    Vector3f m_CameraForward;
    Plane m_Planes[6] = {};
    std::vector<int> m_Billboards;
};
