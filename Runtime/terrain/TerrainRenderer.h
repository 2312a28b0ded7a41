// TerrainRenderer: draws one terrain's heightmap for one camera as a quad tree of patches (17 x 17
// vertex grids; the finest level 2^L x 2^L patches, the root the whole terrain). Every frame it
// selects the coarsest patches whose error still projects within the pixel error, forces patches
// beside each other (across linked terrains too) to differ by at most one level, and queues every
// drawn patch as a QuadTreeNodeRenderer of the camera per material: the splat passes near, the
// base map far. A patch's device buffer is filled when its renderer draws; buffers of patches that
// stop being drawn go to a free list for the next. Uses the heightmap, the splat materials, the
// camera, the intermediate renderers and the device.
#pragma once

#include <cstdint>
#include <vector>

#include "Runtime/camera/mesh/Mesh.h"
#include "Runtime/camera/renderers/IntermediateRenderer.h"
#include "Runtime/core/behaviours/ListNode.h"
#include "Runtime/core/math/Vector3.h"
#include "Runtime/gfxdevice/BoundsGeometry.h"
#include "Runtime/terrain/SplatMaterials.h"

class Camera;
class TerrainData;
class TerrainRenderer;
class VBO;
namespace Darev
{
class Material;
}

enum QuadTreeNodeMode : int
{
    kPatchHidden = 0, // covered by a drawn ancestor, or below the cut
    kPatchSplit = 1,  // its children decide
    kPatchDrawn = 2,
};

enum QuadTreeNodeFlags : uint8_t
{
    kPatchNear = 1,           // within the basemap distance: drawn with the splat passes
    kPatchVerticesDirty = 2,
    kPatchIndicesDirty = 4,
};

// Directions of neighbour lookups and bits of edge masks.
enum PatchDirection : int
{
    kPatchLeft = 0,   // x - 1
    kPatchRight = 1,  // x + 1
    kPatchTop = 2,    // y + 1 (world +z)
    kPatchBottom = 3, // y - 1
};

struct QuadTreeNode
{
    VBO* vertexBuffer = nullptr;
    SubMesh subMesh;        // strip of the buffer; local bounds in terrain space
    int edgeMask = -1;      // whose strip the buffer holds
    float error = 1.0f;     // world units; +infinity: heights changed, not measured yet
    int mode = kPatchHidden;
    int previousMode = kPatchHidden;
    int x = 0;
    int y = 0;
    int level = 0;          // 0 is the finest
    AABB bounds;            // world
    uint8_t flags = 0;
};

// One patch drawn with one material for one camera, for one frame.
class QuadTreeNodeRenderer : public MeshIntermediateRenderer
{
public:
    QuadTreeNodeRenderer(TerrainRenderer& terrainRenderer, QuadTreeNode& node);
    ~QuadTreeNodeRenderer() override = default;

    void Render(int subsetIndex, const ChannelBindings& channels) override;
    // The terrain renderer goes or rebuilds its patches: this one then draws nothing.
    void Detach();
    TerrainRenderer* GetTerrainRenderer() const { return m_TerrainRenderer; }
    QuadTreeNode* GetNode() const { return m_Node; }

    static void* operator new(size_t size);
    static void operator delete(void* block);

private:
    friend class TerrainRenderer;
    TerrainRenderer* m_TerrainRenderer;
    QuadTreeNode* m_Node;
    ListNode<QuadTreeNodeRenderer> m_QueuedNode;
};

class TerrainRenderer
{
public:
    TerrainRenderer(InstanceID terrainData, const Vector3f& position, int lightmapIndex);
    ~TerrainRenderer();
    TerrainRenderer(const TerrainRenderer&) = delete;
    TerrainRenderer& operator=(const TerrainRenderer&) = delete;

    // Renderers of the same camera for the neighbouring terrains, or none.
    void SetNeighbors(TerrainRenderer* top, TerrainRenderer* right, TerrainRenderer* bottom, TerrainRenderer* left);
    TerrainRenderer* GetNeighbor(PatchDirection direction) const;

    void SelectLevelsOfDetail(const Camera& camera, int maximumLOD, float vaderError, float basemapDistance);
    void EnforceNeighborConstraint();
    // Queues every drawn patch for the camera (for every camera without one).
    void Render(Camera* camera, int layer, bool castShadows, Darev::Material* templateMaterial);

    void ReloadPrecomputedError();
    void ReloadBounds();
    void ReloadAll();
    void UnloadFromGfxDevice();
    void SetLightmapIndex(int index) { m_LightmapIndex = index; }
    int GetLightmapIndex() const { return m_LightmapIndex; }

    InstanceID GetTerrainDataID() const { return m_TerrainData; }
    // The terrain data when the reference resolves, else none.
    TerrainData* GetTerrainData() const;

    // Patch (x, y, level) of this renderer, or through the neighbour on the side one step
    // outside it; none beyond, without that neighbour or past its levels.
    QuadTreeNode* FindPatch(int x, int y, int level, TerrainRenderer** owner = nullptr);
    // Bit i set unless the same-level neighbour in direction i exists and is hidden.
    int GetEdgeMask(const QuadTreeNode& node);

    // What a patch renderer does when it draws: the buffer taken or made, its vertices and
    // indices refreshed when dirty, then one draw of the strip.
    void DrawPatch(QuadTreeNode& node, const ChannelBindings& channels, const RendererPropertyBlock* properties);

    const std::vector<QuadTreeNode>& GetNodes() const { return m_Nodes; }
    int GetLevels() const { return m_Levels; }
    int GetMaximumDrawnLevel() const { return m_MaximumDrawnLevel; }
    float GetLODScale() const { return m_LODScale; }
    size_t GetFreeBufferCount() const { return m_FreeBuffers.size(); }

private:
    int NodeIndex(int x, int y, int level) const;
    int PatchesAlong(int level) const { return 1 << (m_Levels - level); }
    QuadTreeNode* Root() { return m_Nodes.empty() ? nullptr : &m_Nodes.back(); }
    QuadTreeNode* Child(const QuadTreeNode& node, int index);
    QuadTreeNode* Parent(const QuadTreeNode& node);
    QuadTreeNode* FindOwnPatch(int x, int y, int level);

    void InitializePatches();
    void ResetPatches();
    void SelectPatch(QuadTreeNode& node);
    void SetDescendantsMode(QuadTreeNode& node, int mode);
    void EnforceConstraintFrom(QuadTreeNode& node);
    static void ForceSplitParent(TerrainRenderer& renderer, QuadTreeNode& node);
    bool IsNear(const QuadTreeNode& node) const;
    void UpdatePatch(QuadTreeNode& node);
    void ReleasePatchMesh(QuadTreeNode& node);
    void ReleasePatchMeshes(QuadTreeNode& node);
    void AddPatchRenderers(QuadTreeNode& node);
    void DetachQueuedRenderers();

    TerrainRenderer* m_Neighbors[4] = {}; // by PatchDirection
    Vector3f m_Scale;
    std::vector<QuadTreeNode> m_Nodes;
    int m_Levels = 0;
    SplatMaterials m_SplatMaterials;
    Vector3f m_Position;
    bool m_CastShadows = true;
    Vector3f m_CameraPosition;
    int m_MaximumDrawnLevel = 0;
    float m_LODScale = 1.0f;
    float m_BasemapDistanceSquared = 0.0f;
    int m_Layer = 0;
    Camera* m_Camera = nullptr;
    Darev::Material* m_BaseMapMaterial = nullptr;
    int m_SplatPassCount = 0;
    Darev::Material** m_SplatMaterialsInUse = nullptr;
    InstanceID m_TerrainData;
    int m_LightmapIndex;
    std::vector<VBO*> m_FreeBuffers;
    // This frame's patch renderers, told when the patches they point at go.
    List<QuadTreeNodeRenderer> m_Queued;
};
