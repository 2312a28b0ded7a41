// IntermediateRendererList: renderers queued for one frame (for all cameras, or for one
// camera) as culling sees them: nodes and world bounds side by side. The intermediate
// renderers module fills it; culling reads it as one of its sources.
#pragma once

#include "Runtime/camera/culling/SceneNode.h"
#include "Runtime/gfxdevice/BoundsGeometry.h"
#include "Runtime/serialize/DynamicArray.h"

class IntermediateRendererList
{
public:
    int GetCount() const { return static_cast<int>(m_Nodes.size()); }
    const SceneNode* GetNodes() const { return m_Nodes.data(); }
    const AABB* GetBounds() const { return m_Bounds.data(); }
    void Add(const SceneNode& node, const AABB& bounds)
    {
        m_Nodes.push_back(node);
        m_Bounds.push_back(bounds);
    }
    void Clear()
    {
        m_Nodes.clear();
        m_Bounds.clear();
    }

private:
    DynamicArray<SceneNode> m_Nodes;
    DynamicArray<AABB> m_Bounds;
};
