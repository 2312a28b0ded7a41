// RendererScene: the flat copy of every renderer that can be seen, one SceneNode and one world
// box per renderer addressed by index, with a visibility byte per node, the deferred removals
// of a locked scene and, with baked occlusion data, the occlusion slots first in the data's
// order and the kit's query over them. Uses renderers (culling's other half) and the
// occlusion kit; made and freed by SceneSettings' class callbacks.
#pragma once

#include <cstdint>

#include "Platform/OcclusionKit/OcclusionKit.h"
#include "Runtime/camera/culling/IntermediateRendererList.h"
#include "Runtime/camera/culling/SceneNode.h"
#include "Runtime/gfxdevice/BoundsGeometry.h"
#include "Runtime/serialize/DynamicArray.h"

class BaseRenderer;
class Renderer;
struct CullResults;

// Bits of a node's visibility byte.
enum SceneVisibilityBits : uint8_t
{
    kVisibleThisFrame = 1,
    kVisibleLastFrame = 2,
    kBecameVisibleSent = 4,
};

class RendererScene
{
public:
    RendererScene();
    ~RendererScene();
    RendererScene(const RendererScene&) = delete;
    RendererScene& operator=(const RendererScene&) = delete;

    // -1 while the scene is locked: the renderer tries again at its next sync.
    SceneHandle AddRenderer(Renderer& renderer);
    // The node's renderer; null (and an error) for a handle outside the nodes.
    BaseRenderer* RemoveRenderer(SceneHandle handle);
    void UpdateDirtyBounds();
    // Queues a node whose bounds changed, once (the node's flag).
    void SetDirtyBounds(SceneHandle handle);

    // While locked, removals wait and additions are refused.
    void SetLocked(bool locked) { m_LockCount += locked ? 1 : -1; }
    bool IsLocked() const { return m_LockCount > 0; }
    // Before and after each camera of the frame's loops.
    void BeginCameraRender();
    void EndCameraRender();
    bool HasPendingRemovals() const { return !m_PendingRemovals.empty(); }

    void NotifyBecameVisible(const CullResults& results);
    // Once per frame, before the cameras.
    void NotifyBecameInvisible();

    // Occlusion: the baked data of the current SceneSettings.
    void ClearOcclusionState();
    void InvalidateOcclusionData();
    void RebuildWithOcclusionData();
    bool IsUsingOcclusion() const { return m_OcclusionData != nullptr || m_OcclusionCompanion != nullptr; }
    const OcclusionKit::Data* GetOcclusionData() const { return m_OcclusionData; }
    const void* GetOcclusionCompanion() const { return m_OcclusionCompanion; }
    void* GetOcclusionQuery() const { return m_OcclusionQuery; }

    int GetNodeCount() const { return static_cast<int>(m_Nodes.size()); }
    int GetStaticCount() const;
    int GetDynamicCount() const { return GetNodeCount() - GetStaticCount(); }
    SceneNode* GetNodes() { return m_Nodes.data(); }
    const SceneNode* GetNodes() const { return m_Nodes.data(); }
    AABB* GetBounds() { return m_Bounds.data(); }
    const AABB* GetBounds() const { return m_Bounds.data(); }
    SceneNode* GetDynamicNodes() { return m_Nodes.data() + GetStaticCount(); }
    AABB* GetDynamicBounds() { return m_Bounds.data() + GetStaticCount(); }
    SceneNode& GetNode(SceneHandle handle) { return m_Nodes[handle]; }
    uint8_t GetVisibility(SceneHandle handle) const { return m_Visibility[handle]; }

    IntermediateRendererList& GetIntermediateRenderers() { return m_IntermediateRenderers; }
    // Once per frame after the cameras.
    void ClearIntermediateRenderers() { m_IntermediateRenderers.Clear(); }

private:
    void RemoveNodeAt(SceneHandle handle);
    void SwapNodes(SceneHandle a, SceneHandle b);
    SceneHandle AppendNode(BaseRenderer* renderer, int layer, const AABB& bounds);

    IntermediateRendererList m_IntermediateRenderers;
    DynamicArray<SceneHandle> m_PendingRemovals;
    DynamicArray<SceneNode> m_Nodes;
    DynamicArray<AABB> m_Bounds;
    DynamicArray<uint8_t> m_Visibility;
    DynamicArray<SceneHandle> m_DirtyBounds;
    void* m_OcclusionQuery = nullptr;
    void* m_GateState = nullptr;
    const OcclusionKit::Data* m_OcclusionData = nullptr;
    const void* m_OcclusionCompanion = nullptr; // nothing in this player sets it
    bool m_NeedsRebuild = false;
    int32_t m_LockCount = 0;
};

RendererScene& GetRendererScene();
// Null before SceneSettings' class initialisation and after its clean-up.
RendererScene* GetRendererScenePointer();
// Made and freed by SceneSettings' class initialisation and clean-up.
void CreateRendererScene();
void DestroyRendererScene();
