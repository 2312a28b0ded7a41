// IntermediateRendererList: renderers queued for one frame (for all cameras, or for one
// camera) as culling sees them: nodes and world bounds side by side. The list owns the
// renderers it holds and destroys them when it shrinks. The intermediate renderers module
// fills it; culling reads it as one of its sources.
#pragma once

#include "Runtime/camera/culling/SceneNode.h"
#include "Runtime/camera/renderers/BaseRenderer.h"
#include "Runtime/gfxdevice/BoundsGeometry.h"
#include "Runtime/serialize/DynamicArray.h"

class IntermediateRendererList
{
public:
    int GetCount() const { return static_cast<int>(m_Nodes.size()); }
    const SceneNode* GetNodes() const { return m_Nodes.data(); }
    const AABB* GetBounds() const { return m_Bounds.data(); }
    IntermediateRendererList() = default;
    ~IntermediateRendererList() { Resize(0); }
    IntermediateRendererList(const IntermediateRendererList&) = delete;
    IntermediateRendererList& operator=(const IntermediateRendererList&) = delete;

    // Takes the renderer: a node of its layer (no occlusion slot, no LOD group) and its
    // world bounds.
    void Add(BaseRenderer* renderer, int layer)
    {
        SceneNode node;
        node.renderer = renderer;
        node.layer = layer;
        AABB bounds;
        renderer->GetWorldAABB(bounds);
        m_Nodes.push_back(node);
        m_Bounds.push_back(bounds);
    }
    // Destroys the renderers from index count on; callers only shrink.
    void Resize(int count)
    {
        for (size_t i = static_cast<size_t>(count); i < m_Nodes.size(); ++i)
            delete m_Nodes[i].renderer;
        m_Nodes.resize_uninitialized(static_cast<size_t>(count) < m_Nodes.size() ? count : m_Nodes.size());
        m_Bounds.resize_uninitialized(m_Nodes.size());
    }
    void Clear() { Resize(0); }

private:
    DynamicArray<SceneNode> m_Nodes;
    DynamicArray<AABB> m_Bounds;
};
