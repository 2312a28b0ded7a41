/*
 * Draws one terrain's heightmap as a quadtree of patches whose detail follows the camera.
 * SelectLevelsOfDetail marks nodes drawn, split or hidden, EnforceNeighborConstraint limits the
 * level steps between adjacent patches, and Render compares the marks with those of the previous
 * Render, recycles buffers and queues a QuadTreeNodeRenderer per material. DrawPatch fills the
 * buffers later, guided by the dirty flags. Linked terrains must all finish one stage before the
 * next starts, since the constraint and the edge masks look into neighbouring trees. Queued
 * renderers point into m_Nodes and are detached before the nodes go.
 */
#include "Runtime/terrain/TerrainRenderer.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "Runtime/camera/Camera.h"
#include "Runtime/core/objects/ObjectMap.h"
#include "Runtime/core/pools/MemoryPool.h"
#include "Runtime/core/process/StaticInitializers.h"
#include "Runtime/gfxdevice/GfxDevice.h"
#include "Runtime/gfxdevice/VertexBuffer.h"
#include "Runtime/materials/Material.h"
#include "Runtime/terrain/TerrainData.h"

namespace terrain_renderer
{
constexpr int kPatchRendererBubbleBytes = 65536;
MemoryPool* gPatchRendererPool = nullptr;

void CreatePatchRendererPool()
{
    gPatchRendererPool = new MemoryPool(true, "QuadTreeNodeRenderer", sizeof(QuadTreeNodeRenderer),
                                        kPatchRendererBubbleBytes, kMemTerrain);
}

void DestroyPatchRendererPool()
{
    delete gPatchRendererPool;
    gPatchRendererPool = nullptr;
}

const bool gPatchRendererPoolRegistered =
    (RegisterStaticInitAndCleanup(&CreatePatchRendererPool, &DestroyPatchRendererPool, 0), true);

// A renderer made before the engine's start (a tool, a test without it) makes the pool at once.
MemoryPool& PatchRendererPool()
{
    if (gPatchRendererPool == nullptr)
        CreatePatchRendererPool();
    return *gPatchRendererPool;
}

// Every live renderer: one that goes clears the neighbour links others hold to it.
std::vector<TerrainRenderer*>& LiveRenderers()
{
    static std::vector<TerrainRenderer*> renderers;
    return renderers;
}

constexpr float kPi = 3.1415927f;
}

// ---------------------------------------------------------------------------------------------
// Patch renderers

QuadTreeNodeRenderer::QuadTreeNodeRenderer(TerrainRenderer& terrainRenderer, QuadTreeNode& node)
    : m_TerrainRenderer(&terrainRenderer), m_Node(&node), m_QueuedNode(this)
{
}

void QuadTreeNodeRenderer::Render(int, const ChannelBindings& channels)
{
    if (m_TerrainRenderer == nullptr || m_Node == nullptr)
        return;
    m_TerrainRenderer->DrawPatch(*m_Node, channels, GetCustomProperties());
}

// Cuts the link to a terrain renderer that is going or rebuilding its nodes; a later Render call
// then draws nothing. The object itself is not deleted here.
void QuadTreeNodeRenderer::Detach()
{
    m_TerrainRenderer = nullptr;
    m_Node = nullptr;
    m_QueuedNode.RemoveFromList();
}

// The pool's blocks are sized for QuadTreeNodeRenderer itself, so a derived class with more fields
// would ask for more than a block holds.
void* QuadTreeNodeRenderer::operator new(size_t size)
{
    return terrain_renderer::PatchRendererPool().Allocate(size);
}

void QuadTreeNodeRenderer::operator delete(void* block)
{
    terrain_renderer::PatchRendererPool().Deallocate(block);
}

// ---------------------------------------------------------------------------------------------
// Life

TerrainRenderer::TerrainRenderer(InstanceID terrainData, const Vector3f& position, int lightmapIndex)
    : m_SplatMaterials(terrainData), m_Position(position), m_TerrainData(terrainData), m_LightmapIndex(lightmapIndex)
{
    if (TerrainData* data = GetTerrainData())
    {
        m_Scale = data->GetHeightmap().GetScale();
        m_Levels = data->GetHeightmap().GetLevels();
    }
    InitializePatches();
    terrain_renderer::LiveRenderers().push_back(this);
}

TerrainRenderer::~TerrainRenderer()
{
    std::vector<TerrainRenderer*>& live = terrain_renderer::LiveRenderers();
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
    for (TerrainRenderer* other : live)
    {
        for (TerrainRenderer*& neighbor : other->m_Neighbors)
        {
            if (neighbor == this)
                neighbor = nullptr;
        }
    }
    // Renderers still queued hold pointers into m_Nodes, so they are cut loose before the nodes
    // are destroyed. Releasing the meshes then moves the patch buffers to the free list, and one
    // loop deletes them all.
    DetachQueuedRenderers();
    for (QuadTreeNode& node : m_Nodes)
        ReleasePatchMesh(node);
    GfxDevice& device = GetGfxDevice();
    for (VBO* buffer : m_FreeBuffers)
        device.DeleteVBO(buffer);
}

TerrainData* TerrainRenderer::GetTerrainData() const
{
    Object* object = InstanceIDToObject(m_TerrainData);
    return object != nullptr && object->IsDerivedFromClass(TerrainData::kClassID) ? static_cast<TerrainData*>(object)
                                                                                  : nullptr;
}

void TerrainRenderer::SetNeighbors(TerrainRenderer* top, TerrainRenderer* right, TerrainRenderer* bottom,
                                   TerrainRenderer* left)
{
    m_Neighbors[kPatchTop] = top;
    m_Neighbors[kPatchRight] = right;
    m_Neighbors[kPatchBottom] = bottom;
    m_Neighbors[kPatchLeft] = left;
}

TerrainRenderer* TerrainRenderer::GetNeighbor(PatchDirection direction) const
{
    return m_Neighbors[direction];
}

void TerrainRenderer::InitializePatches()
{
    // Queued renderers must let go before clear() destroys their nodes. Buffers still held by the
    // nodes are not handed back here; ReloadAll lets ResetPatches do that first.
    DetachQueuedRenderers();
    m_Nodes.clear();
    TerrainData* data = GetTerrainData();
    // An empty heightmap has no patches and draws nothing.
    if (data == nullptr || data->GetHeightmap().IsEmpty())
        return;
    const Heightmap& heightmap = data->GetHeightmap();
    // The root has the highest index, so its index plus one is the node count: with m_Levels = 2
    // that is 16 + 4 + 1 = 21.
    m_Nodes.resize(static_cast<size_t>(NodeIndex(0, 0, m_Levels) + 1));
    for (int level = 0; level <= m_Levels; ++level)
    {
        const int count = PatchesAlong(level);
        for (int y = 0; y < count; ++y)
        {
            for (int x = 0; x < count; ++x)
            {
                QuadTreeNode& node = m_Nodes[static_cast<size_t>(NodeIndex(x, y, level))];
                node.x = x;
                node.y = y;
                node.level = level;
                node.error = heightmap.GetPatchError(x, y, level);
                node.bounds = heightmap.GetPatchBounds(x, y, level);
                node.bounds.center += m_Position;
            }
        }
    }
}

void TerrainRenderer::ResetPatches()
{
    for (QuadTreeNode& node : m_Nodes)
    {
        // Meshes belong to patches drawn in the last Render. With both modes set to hidden, the
        // next Render treats a drawn patch as new and rebuilds it.
        if (node.previousMode == kPatchDrawn)
            ReleasePatchMesh(node);
        node.mode = kPatchHidden;
        node.previousMode = kPatchHidden;
    }
}

void TerrainRenderer::ReloadPrecomputedError()
{
    TerrainData* data = GetTerrainData();
    if (data == nullptr)
        return;
    for (QuadTreeNode& node : m_Nodes)
        node.error = data->GetHeightmap().GetPatchError(node.x, node.y, node.level);
}

void TerrainRenderer::ReloadBounds()
{
    TerrainData* data = GetTerrainData();
    if (data == nullptr)
        return;
    for (QuadTreeNode& node : m_Nodes)
    {
        node.bounds = data->GetHeightmap().GetPatchBounds(node.x, node.y, node.level);
        node.bounds.center += m_Position;
    }
}

void TerrainRenderer::ReloadAll()
{
    ResetPatches();
    m_SplatMaterials.Cleanup();
    m_BaseMapMaterial = nullptr;
    m_SplatMaterialsInUse = nullptr;
    m_SplatPassCount = 0;
    m_Scale = Vector3f(1.0f, 1.0f, 1.0f);
    m_Levels = 0;
    if (TerrainData* data = GetTerrainData())
    {
        m_Scale = data->GetHeightmap().GetScale();
        m_Levels = data->GetHeightmap().GetLevels();
    }
    InitializePatches();
}

void TerrainRenderer::UnloadFromGfxDevice()
{
    for (QuadTreeNode& node : m_Nodes)
    {
        ReleasePatchMesh(node);
        // Set after the release, which clears both flags. For a patch that stays drawn with the
        // same edge mask, UpdatePatch would not mark it again, and the next draw would use an
        // unfilled buffer.
        node.flags |= kPatchVerticesDirty | kPatchIndicesDirty;
    }
    GfxDevice& device = GetGfxDevice();
    for (VBO* buffer : m_FreeBuffers)
        device.DeleteVBO(buffer);
    m_FreeBuffers.clear();
}

void TerrainRenderer::DetachQueuedRenderers()
{
    // Detach takes the node out of the list, which is what ends the loop.
    while (ListNode<QuadTreeNodeRenderer>* node = m_Queued.First())
        node->GetOwner()->Detach();
}

// ---------------------------------------------------------------------------------------------
// The tree

int TerrainRenderer::NodeIndex(int x, int y, int level) const
{
    // Levels lie one after another, finest first, and row by row within a level. With m_Levels =
    // 2, level 0 takes 0 to 15, level 1 takes 16 to 19 and the root is 20; patch (1, 0) of level 1
    // is 16 + 1 = 17.
    int index = x + y * PatchesAlong(level);
    for (int finer = 0; finer < level; ++finer)
        index += 1 << (2 * (m_Levels - finer));
    return index;
}

QuadTreeNode* TerrainRenderer::Child(const QuadTreeNode& node, int index)
{
    if (node.level == 0)
        return nullptr;
    // Bit 0 of index picks the column and bit 1 the row: child 3 of patch (1, 0) is (3, 1).
    const int x = node.x * 2 + (index & 1);
    const int y = node.y * 2 + (index >> 1);
    return &m_Nodes[static_cast<size_t>(NodeIndex(x, y, node.level - 1))];
}

QuadTreeNode* TerrainRenderer::Parent(const QuadTreeNode& node)
{
    if (node.level >= m_Levels)
        return nullptr;
    return &m_Nodes[static_cast<size_t>(NodeIndex(node.x / 2, node.y / 2, node.level + 1))];
}

QuadTreeNode* TerrainRenderer::FindOwnPatch(int x, int y, int level)
{
    if (m_Nodes.empty() || level < 0 || level > m_Levels)
        return nullptr;
    const int count = PatchesAlong(level);
    if (x < 0 || y < 0 || x >= count || y >= count)
        return nullptr;
    return &m_Nodes[static_cast<size_t>(NodeIndex(x, y, level))];
}

// Also finds patches one step outside this terrain by going over to the linked one. With 4 patches
// along a side, x = 4 becomes x = 0 of the right neighbour. Without a link, or when the neighbour
// has no such patch, the result and the owner are null.
QuadTreeNode* TerrainRenderer::FindPatch(int x, int y, int level, TerrainRenderer** owner)
{
    TerrainRenderer* renderer = this;
    if (level >= 0 && level <= m_Levels && !m_Nodes.empty())
    {
        // Coordinates carry over unchanged: linked terrains have the same resolution.
        const int last = PatchesAlong(level) - 1;
        if (x == -1)
        {
            renderer = m_Neighbors[kPatchLeft];
            x = last;
        }
        else if (x == last + 1)
        {
            renderer = m_Neighbors[kPatchRight];
            x = 0;
        }
        else if (y == last + 1)
        {
            renderer = m_Neighbors[kPatchTop];
            y = 0;
        }
        else if (y == -1)
        {
            renderer = m_Neighbors[kPatchBottom];
            y = last;
        }
    }
    QuadTreeNode* node = renderer != nullptr ? renderer->FindOwnPatch(x, y, level) : nullptr;
    if (owner != nullptr)
        *owner = node != nullptr ? renderer : nullptr;
    return node;
}

namespace terrain_renderer
{
// The same-level neighbour coordinates of a patch in a direction.
void Step(const QuadTreeNode& node, int direction, int& x, int& y)
{
    x = node.x + (direction == kPatchLeft ? -1 : direction == kPatchRight ? 1 : 0);
    y = node.y + (direction == kPatchBottom ? -1 : direction == kPatchTop ? 1 : 0);
}
}

// Sets a bit for each side whose same-level neighbour is missing, drawn or split. A clear bit
// means the neighbour is hidden, so a coarser patch covers that side and the indices have to fit
// it; with all four set the mask is 15.
int TerrainRenderer::GetEdgeMask(const QuadTreeNode& node)
{
    int mask = 0;
    for (int direction = 0; direction < 4; ++direction)
    {
        int x = 0;
        int y = 0;
        terrain_renderer::Step(node, direction, x, y);
        const QuadTreeNode* neighbor = FindPatch(x, y, node.level);
        if (neighbor == nullptr || neighbor->mode != kPatchHidden)
            mask |= 1 << direction;
    }
    return mask;
}

// ---------------------------------------------------------------------------------------------
// Levels of detail

void TerrainRenderer::SelectLevelsOfDetail(const Camera& camera, int maximumLOD, float vaderError,
                                           float basemapDistance)
{
    // The finest level that may be drawn: 0 allows full detail, m_Levels draws the root alone.
    // Keeping it within 0..m_Levels also makes SelectPatch stop before it asks for children of
    // level 0, which are null.
    m_MaximumDrawnLevel = maximumLOD < 0 ? 0 : std::min(maximumLOD, m_Levels);
    const float nearPlane = camera.GetNear();
    const float vaderHeight = camera.GetVaderRect().height;
    const float halfAngle = camera.GetFov() * 0.5f / 360.0f * 2.0f * terrain_renderer::kPi;
    // Turns a height error into the distance from which it is tolerated; nearPlane cancels out.
    // With a field of view of 60 degrees, a height of 1080 and a vaderError of 5 it is 1.732 / (10
    // / 1080), about 187, so an error of 2 is accepted beyond about 374 units. A vaderError of 0
    // gives infinity, and selection then goes down to m_MaximumDrawnLevel everywhere.
    m_LODScale = nearPlane / std::fabs(nearPlane * std::tan(halfAngle)) / ((vaderError + vaderError) / vaderHeight);
    m_CameraPosition = camera.GetPosition();
    m_BasemapDistanceSquared = basemapDistance * basemapDistance;
    if (QuadTreeNode* root = Root())
        SelectPatch(*root);
}

bool TerrainRenderer::IsNear(const QuadTreeNode& node) const
{
    return SqrDistancePointAABB(m_CameraPosition, node.bounds) < m_BasemapDistanceSquared;
}

void TerrainRenderer::SelectPatch(QuadTreeNode& node)
{
    const float distanceSquared = SqrDistancePointAABB(m_CameraPosition, node.bounds);
    const float projected = m_LODScale * node.error;
    // Compares squares to save a square root. A patch with an infinite error never passes the
    // distance test and is split until the maximum level stops it.
    if (distanceSquared > projected * projected || node.level == m_MaximumDrawnLevel)
    {
        node.mode = kPatchDrawn;
        node.flags = static_cast<uint8_t>((node.flags & ~kPatchNear) |
                                          (distanceSquared < m_BasemapDistanceSquared ? kPatchNear : 0));
        // Clears marks left by an earlier, finer selection; GetEdgeMask and the constraint would
        // otherwise take those nodes for visible ones.
        SetDescendantsMode(node, kPatchHidden);
        return;
    }
    node.mode = kPatchSplit;
    for (int index = 0; index < 4; ++index)
        SelectPatch(*Child(node, index));
}

void TerrainRenderer::SetDescendantsMode(QuadTreeNode& node, int mode)
{
    for (int index = 0; index < 4; ++index)
    {
        QuadTreeNode* child = Child(node, index);
        // Below a hidden node everything is hidden already, so the walk can stop here.
        if (child == nullptr || child->mode == kPatchHidden)
            continue;
        child->mode = mode;
        SetDescendantsMode(*child, mode);
    }
}

void TerrainRenderer::EnforceNeighborConstraint()
{
    if (QuadTreeNode* root = Root())
        EnforceConstraintFrom(*root);
}

void TerrainRenderer::EnforceConstraintFrom(QuadTreeNode& node)
{
    if (node.mode == kPatchHidden)
        return;
    if (node.mode == kPatchSplit)
    {
        for (int index = 0; index < 4; ++index)
            EnforceConstraintFrom(*Child(node, index));
        return;
    }
    for (int direction = 0; direction < 4; ++direction)
    {
        int x = 0;
        int y = 0;
        terrain_renderer::Step(node, direction, x, y);
        TerrainRenderer* owner = nullptr;
        QuadTreeNode* neighbor = FindPatch(x, y, node.level, &owner);
        // A neighbour that is drawn or split is at least as fine as this patch, and a finer patch
        // makes the check from its own side. A hidden root has no ancestor to split.
        if (neighbor == nullptr || neighbor->mode != kPatchHidden || neighbor == owner->Root())
            continue;
        QuadTreeNode* parent = owner->Parent(*neighbor);
        // A parent that is not hidden means one level of difference, which the edge mask handles.
        // A hidden parent means two or more: beside a level 0 patch the cover is level 2 or
        // coarser, and it is split until level 1 is drawn.
        if (parent != nullptr && parent->mode == kPatchHidden)
            ForceSplitParent(*owner, *parent);
    }
}

// The hidden node's drawn ancestor is split down to the node's parent, so that the node's
// level is drawn there (two levels coarser beside a drawn patch is never allowed).
void TerrainRenderer::ForceSplitParent(TerrainRenderer& renderer, QuadTreeNode& node)
{
    QuadTreeNode* parent = renderer.Parent(node);
    if (parent == nullptr)
        return;
    // Works from the top down: the recursion splits the drawn ancestor first, which leaves this
    // parent drawn and ready to be split below.
    if (parent->mode == kPatchHidden)
        ForceSplitParent(renderer, *parent);
    if (parent->mode == kPatchDrawn)
    {
        for (int index = 0; index < 4; ++index)
        {
            QuadTreeNode& child = *renderer.Child(*parent, index);
            child.mode = kPatchDrawn;
            child.flags = static_cast<uint8_t>((child.flags & ~kPatchNear) | (renderer.IsNear(child) ? kPatchNear : 0));
            renderer.SetDescendantsMode(child, kPatchHidden);
        }
        // The new patches are finer than the one they replace and can now break the rule towards
        // their own neighbours, so they are checked once all four are marked.
        for (int index = 0; index < 4; ++index)
            renderer.EnforceConstraintFrom(*renderer.Child(*parent, index));
    }
    parent->mode = kPatchSplit;
}

// ---------------------------------------------------------------------------------------------
// Queuing

void TerrainRenderer::Render(Camera* camera, int layer, bool castShadows, Darev::Material* templateMaterial)
{
    m_Layer = layer;
    m_Camera = camera;
    m_CastShadows = castShadows;
    m_SplatMaterialsInUse = m_SplatMaterials.GetMaterials(templateMaterial, m_SplatPassCount);
    m_BaseMapMaterial = m_SplatMaterials.GetSplatBaseMaterial(templateMaterial);
    if (QuadTreeNode* root = Root())
        UpdatePatch(*root);
}

// Brings the meshes in line with the new marks by comparing mode with previousMode: a patch that
// stays drawn keeps its buffer, while one that appears or goes gives back what the old state held.
void TerrainRenderer::UpdatePatch(QuadTreeNode& node)
{
    if (node.mode == kPatchDrawn)
    {
        const int mask = GetEdgeMask(node);
        if (node.previousMode != kPatchDrawn)
        {
            ReleasePatchMesh(node);
            if (TerrainData* data = GetTerrainData())
                node.subMesh.localAABB = data->GetHeightmap().GetPatchBounds(node.x, node.y, node.level);
            // Must follow ReleasePatchMesh, which clears these flags.
            node.flags |= kPatchVerticesDirty | kPatchIndicesDirty;
            node.edgeMask = mask;
        }
        else if (node.error == std::numeric_limits<float>::infinity())
        {
            // With an infinite error the vertices are rewritten on each Render while the patch
            // stays drawn, the indices only when the edge mask changes.
            node.flags |= kPatchVerticesDirty;
            if (mask != node.edgeMask)
            {
                node.flags |= kPatchIndicesDirty;
                node.edgeMask = mask;
            }
        }
        else if (mask != node.edgeMask)
        {
            node.flags |= kPatchIndicesDirty;
            node.edgeMask = mask;
        }
        AddPatchRenderers(node);
        if (node.previousMode == kPatchSplit)
        {
            for (int index = 0; index < 4; ++index)
                ReleasePatchMeshes(*Child(node, index));
        }
    }
    else if (node.mode == kPatchSplit)
    {
        if (node.previousMode == kPatchDrawn)
            ReleasePatchMesh(node);
        for (int index = 0; index < 4; ++index)
            UpdatePatch(*Child(node, index));
    }
    else
    {
        if (node.previousMode == kPatchDrawn)
            ReleasePatchMesh(node);
        else if (node.previousMode == kPatchSplit)
        {
            for (int index = 0; index < 4; ++index)
                ReleasePatchMeshes(*Child(node, index));
        }
    }
    node.previousMode = node.mode;
}

void TerrainRenderer::ReleasePatchMesh(QuadTreeNode& node)
{
    if (node.vertexBuffer != nullptr)
    {
        // Kept for the next DrawPatch that needs a buffer instead of being deleted;
        // UnloadFromGfxDevice and the destructor delete what the free list holds.
        m_FreeBuffers.push_back(node.vertexBuffer);
        node.vertexBuffer = nullptr;
    }
    node.flags &= static_cast<uint8_t>(~(kPatchVerticesDirty | kPatchIndicesDirty));
}

void TerrainRenderer::ReleasePatchMeshes(QuadTreeNode& node)
{
    // Follows previousMode because mode already holds the new selection, while the buffers still
    // lie where the last Render put them.
    if (node.previousMode == kPatchHidden)
        return;
    if (node.previousMode == kPatchSplit)
    {
        for (int index = 0; index < 4; ++index)
            ReleasePatchMeshes(*Child(node, index));
    }
    else
    {
        ReleasePatchMesh(node);
    }
    node.previousMode = kPatchHidden;
}

void TerrainRenderer::AddPatchRenderers(QuadTreeNode& node)
{
    Matrix4x4f matrix;
    matrix.SetTranslate(m_Position);
    const auto queue = [&](Darev::Material* material) {
        if (material == nullptr)
            return;
        auto* renderer = new QuadTreeNodeRenderer(*this, node);
        renderer->Initialize(matrix, nullptr, node.subMesh.localAABB, material->GetInstanceID(), m_Layer,
                             m_CastShadows, true, 0);
        renderer->SetLightmapIndex(m_LightmapIndex);
        m_Queued.PushBack(renderer->m_QueuedNode);
        AddIntermediateRenderer(*renderer, m_Camera);
    };
    if ((node.flags & kPatchNear) != 0)
    {
        // Each splat pass is a renderer of its own over the same node: with m_SplatPassCount = 2
        // the patch is queued twice. Farther patches are queued once, with the base map material.
        for (int pass = 0; pass < m_SplatPassCount && m_SplatMaterialsInUse != nullptr; ++pass)
            queue(m_SplatMaterialsInUse[pass]);
    }
    else
    {
        queue(m_BaseMapMaterial);
    }
}

// ---------------------------------------------------------------------------------------------
// Drawing

void TerrainRenderer::DrawPatch(QuadTreeNode& node, const ChannelBindings& channels,
                                const RendererPropertyBlock* properties)
{
    TerrainData* data = GetTerrainData();
    if (data == nullptr)
        return;
    // A buffer is taken at the first draw, so a patch that is queued but not drawn takes none. On
    // failure the dirty flags stay and the next draw tries again.
    if (node.vertexBuffer == nullptr)
    {
        if (!m_FreeBuffers.empty())
        {
            node.vertexBuffer = m_FreeBuffers.back();
            m_FreeBuffers.pop_back();
        }
        else
        {
            node.vertexBuffer = GetGfxDevice().CreateVBO();
        }
        if (node.vertexBuffer == nullptr)
            return;
    }
    const Heightmap& heightmap = data->GetHeightmap();
    if ((node.flags & kPatchVerticesDirty) != 0)
    {
        heightmap.UpdatePatchMesh(*node.vertexBuffer, node.subMesh, node.x, node.y, node.level, this);
        // Cleared so that the patch's further passes draw the same mesh without refilling it.
        node.flags &= static_cast<uint8_t>(~kPatchVerticesDirty);
    }
    if ((node.flags & kPatchIndicesDirty) != 0)
    {
        Heightmap::UpdatePatchIndices(*node.vertexBuffer, node.subMesh, node.edgeMask);
        node.flags &= static_cast<uint8_t>(~kPatchIndicesDirty);
    }
    // A mask whose strip could not be built draws nothing.
    if (node.subMesh.indexCount == 0)
        return;
    if (properties != nullptr)
        GetGfxDevice().SetMaterialProperties(properties->GetView());
    node.vertexBuffer->DrawVBO(channels, node.subMesh.firstByte, node.subMesh.indexCount,
                               static_cast<PrimitiveTopology>(node.subMesh.topology), node.subMesh.firstVertex,
                               node.subMesh.vertexCount);
}
