#include "Runtime/camera/culling/RendererScene.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "Runtime/camera/culling/CullingParameters.h"
#include "Runtime/camera/culling/SceneSettings.h"
#include "Runtime/camera/renderers/Renderer.h"
#include "Runtime/core/logging/Log.h"
#include "Runtime/core/objects/ObjectMap.h"

namespace
{
RendererScene* gRendererScene = nullptr;

// Scene nodes hold renderers through their BaseRenderer part; every renderer in the scene's
// own nodes is a Renderer component.
Renderer& SceneRendererOf(BaseRenderer* renderer)
{
    return *static_cast<Renderer*>(renderer);
}
}

RendererScene& GetRendererScene()
{
    return *gRendererScene;
}

RendererScene* GetRendererScenePointer()
{
    return gRendererScene;
}

void CreateRendererScene()
{
    if (gRendererScene == nullptr)
        gRendererScene = new RendererScene;
}

void DestroyRendererScene()
{
    delete gRendererScene;
    gRendererScene = nullptr;
}

RendererScene::RendererScene() = default;

RendererScene::~RendererScene()
{
    ClearOcclusionState();
}

int RendererScene::GetStaticCount() const
{
    if (!IsUsingOcclusion() || m_OcclusionData == nullptr)
        return 0;
    return OcclusionKit::GetKit().GetObjectCount(*m_OcclusionData);
}

SceneHandle RendererScene::AppendNode(BaseRenderer* renderer, int layer, const AABB& bounds)
{
    SceneNode node;
    node.renderer = renderer;
    node.layer = layer;
    const SceneHandle handle = GetNodeCount();
    m_Nodes.push_back(node);
    m_Bounds.push_back(bounds);
    m_Visibility.push_back(0);
    return handle;
}

SceneHandle RendererScene::AddRenderer(Renderer& renderer)
{
    if (IsLocked())
        return kInvalidSceneHandle;
    AABB bounds;
    renderer.GetWorldAABB(bounds);
    return AppendNode(&renderer, renderer.GetLayer(), bounds);
}

BaseRenderer* RendererScene::RemoveRenderer(SceneHandle handle)
{
    if (handle < 0 || handle >= GetNodeCount())
    {
        LogError("Invalid SceneHandle");
        return nullptr;
    }
    BaseRenderer* renderer = m_Nodes[handle].renderer;
    if (IsLocked())
    {
        m_PendingRemovals.push_back(handle);
        m_Nodes[handle].removalPending = 1;
        return renderer;
    }
    RemoveNodeAt(handle);
    return renderer;
}

void RendererScene::RemoveNodeAt(SceneHandle handle)
{
    if (handle < GetStaticCount())
    {
        // An occlusion slot stays where the data expects it, empty.
        m_Nodes[handle].renderer = nullptr;
        m_Nodes[handle].removalPending = 0;
        m_Nodes[handle].boundsDirty = 0;
        m_Visibility[handle] = 0;
        return;
    }
    const SceneHandle last = GetNodeCount() - 1;
    if (handle != last)
    {
        m_Nodes[handle] = m_Nodes[last];
        m_Bounds[handle] = m_Bounds[last];
        m_Visibility[handle] = m_Visibility[last] != 0 ? 1 : 0;
        if (m_Nodes[handle].boundsDirty)
            m_DirtyBounds.push_back(handle);
        // A moved node still waiting for its removal keeps its place in the pending list.
        if (m_Nodes[handle].removalPending)
            std::replace(m_PendingRemovals.begin(), m_PendingRemovals.end(), last, handle);
        else if (m_Nodes[handle].renderer != nullptr)
            SceneRendererOf(m_Nodes[handle].renderer).SetSceneHandle(handle);
    }
    m_Nodes.resize_uninitialized(last);
    m_Bounds.resize_uninitialized(last);
    m_Visibility.resize_uninitialized(last);
}

void RendererScene::SetDirtyBounds(SceneHandle handle)
{
    SceneNode& node = m_Nodes[handle];
    if (node.boundsDirty)
        return;
    node.boundsDirty = 1;
    m_DirtyBounds.push_back(handle);
}

void RendererScene::UpdateDirtyBounds()
{
    for (SceneHandle handle : m_DirtyBounds)
    {
        // A handle queued before a removal may now lie past the end or name a refreshed node.
        if (handle >= GetNodeCount())
            continue;
        SceneNode& node = m_Nodes[handle];
        if (!node.boundsDirty)
            continue;
        // A node waiting for its removal may name a renderer that is already gone.
        if (node.renderer != nullptr && !node.removalPending)
            node.renderer->GetWorldAABB(m_Bounds[handle]);
        node.boundsDirty = 0;
    }
    m_DirtyBounds.resize_uninitialized(0);
}

void RendererScene::BeginCameraRender()
{
    if (!m_NeedsRebuild)
        return;
    m_NeedsRebuild = false;
    RebuildWithOcclusionData();
}

void RendererScene::EndCameraRender()
{
    if (m_PendingRemovals.empty())
        return;
    // Highest first: a swap removal only moves the last node, never one still to be removed.
    std::sort(m_PendingRemovals.begin(), m_PendingRemovals.end());
    for (size_t i = m_PendingRemovals.size(); i-- > 0;)
    {
        const SceneHandle handle = m_PendingRemovals[i];
        if (handle < GetNodeCount() && m_Nodes[handle].removalPending)
            RemoveNodeAt(handle);
    }
    m_PendingRemovals.resize_uninitialized(0);
}

void RendererScene::NotifyBecameVisible(const CullResults& results)
{
    const int staticCount = GetStaticCount();
    const VisibleIndexList& staticList = results.visible[kStaticSceneNodes];
    for (int i = 0; i < staticList.count; ++i)
        m_Visibility[staticList.indices[i]] |= kVisibleThisFrame;
    const VisibleIndexList& dynamicList = results.visible[kDynamicSceneNodes];
    for (int i = 0; i < dynamicList.count; ++i)
        m_Visibility[staticCount + dynamicList.indices[i]] |= kVisibleThisFrame;

    SetLocked(true);
    for (int i = 0; i < GetNodeCount(); ++i)
    {
        if (m_Visibility[i] != kVisibleThisFrame)
            continue;
        m_Visibility[i] |= kBecameVisibleSent;
        // A node waiting for its removal may name a renderer that is already gone.
        if (m_Nodes[i].renderer != nullptr && !m_Nodes[i].removalPending)
            m_Nodes[i].renderer->RendererBecameVisible();
    }
    SetLocked(false);
}

void RendererScene::NotifyBecameInvisible()
{
    for (int i = 0; i < GetNodeCount(); ++i)
    {
        if (m_Visibility[i] == kVisibleLastFrame && m_Nodes[i].renderer != nullptr && !m_Nodes[i].removalPending)
            m_Nodes[i].renderer->RendererBecameInvisible();
    }
    // The invisible notices may have removed nodes; the bytes of the rest move on a frame.
    for (int i = 0; i < GetNodeCount(); ++i)
        m_Visibility[i] = (m_Visibility[i] & kVisibleThisFrame) ? kVisibleLastFrame : 0;
}

void RendererScene::ClearOcclusionState()
{
    m_OcclusionData = nullptr;
    m_OcclusionCompanion = nullptr;
    std::free(m_OcclusionQuery);
    m_OcclusionQuery = nullptr;
    std::free(m_GateState);
    m_GateState = nullptr;
    for (SceneNode& node : m_Nodes)
        node.occlusionIndex = -1;
    // Now outside any static range, empty slots are removed like any node.
    for (int i = GetNodeCount(); i-- > 0;)
    {
        if (m_Nodes[i].renderer == nullptr)
            RemoveNodeAt(i);
    }
}

void RendererScene::InvalidateOcclusionData()
{
    ClearOcclusionState();
    m_NeedsRebuild = true;
}

void RendererScene::SwapNodes(SceneHandle a, SceneHandle b)
{
    std::swap(m_Nodes[a], m_Nodes[b]);
    std::swap(m_Bounds[a], m_Bounds[b]);
    std::swap(m_Visibility[a], m_Visibility[b]);
    if (m_Nodes[a].renderer != nullptr)
        SceneRendererOf(m_Nodes[a].renderer).SetSceneHandle(a);
    if (m_Nodes[b].renderer != nullptr)
        SceneRendererOf(m_Nodes[b].renderer).SetSceneHandle(b);
}

void RendererScene::RebuildWithOcclusionData()
{
    // The reordering below tells renderers their new handles: none may be gone already.
    EndCameraRender();
    UpdateDirtyBounds();
    ClearOcclusionState();
    SceneSettings* settings = GetSceneSettingsPointer();
    if (settings == nullptr || settings->GetOcclusionData() == nullptr)
        return;
    OcclusionKit::Kit& kit = OcclusionKit::GetKit();
    const OcclusionKit::Data& data = *settings->GetOcclusionData();
    const auto& objects = settings->GetPVSObjects();

    // Each object of the data gets a node: its renderer's when that is loaded and in the
    // scene, else a new empty one.
    const int objectCount = kit.GetObjectCount(data);
    for (int i = 0; i < objectCount; ++i)
    {
        const int userIndex = kit.GetObjectUserIndex(data, i);
        SceneHandle handle = kInvalidSceneHandle;
        if (userIndex >= 0 && userIndex < static_cast<int>(objects.size()))
        {
            Object* object = FindObjectInMap(objects[userIndex].GetInstanceID());
            if (object != nullptr && object->IsDerivedFromClass(Renderer::kClassID))
                handle = static_cast<Renderer*>(object)->GetSceneHandle();
        }
        // A renderer listed twice keeps its first object; the second gets an empty slot.
        if (handle != kInvalidSceneHandle && m_Nodes[handle].occlusionIndex != -1)
            handle = kInvalidSceneHandle;
        if (handle == kInvalidSceneHandle)
            handle = AppendNode(nullptr, 0, AABB());
        m_Nodes[handle].occlusionIndex = i;
    }
    // Put object i at slot i.
    for (int k = 0; k < GetNodeCount(); ++k)
    {
        while (m_Nodes[k].occlusionIndex != -1 && m_Nodes[k].occlusionIndex != k)
            SwapNodes(k, m_Nodes[k].occlusionIndex);
    }
    m_OcclusionData = &data;

    m_OcclusionQuery = std::calloc(1, OcclusionKit::kQueryBufferSize);
    kit.InitQuery(m_OcclusionQuery, data);
    const size_t gateStateSize = kit.GetGateStateSize(data);
    if (kit.GetGateCount(data) > 0 && gateStateSize > 0 && !settings->GetPVSPortals().empty())
    {
        // Every gate starts closed. Gates name occlusion portals, a class this player does
        // not contain yet, so none of them is opened here.
        m_GateState = std::calloc(1, gateStateSize);
        kit.SetGateState(m_OcclusionQuery, m_GateState);
    }
}
