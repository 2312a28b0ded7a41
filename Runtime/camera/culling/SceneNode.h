// SceneNode: the flat record the renderer scene keeps per renderer, beside its world bounds;
// a SceneHandle is the node's index. Plain data shared by the scene, culling and renderers.
#pragma once

#include <cstdint>

class BaseRenderer;

using SceneHandle = int32_t;
constexpr SceneHandle kInvalidSceneHandle = -1;

struct SceneNode
{
    BaseRenderer* renderer = nullptr; // null for an empty occlusion slot
    int32_t layer = 0;
    int32_t occlusionIndex = -1; // the object's index in the occlusion data
    uint32_t lodGroup = 0;       // 0 = none
    uint32_t lodMask = 0;        // bit i: the renderer belongs to LOD level i of its group
    uint8_t needsOnWillRenderObject = 0;
    uint8_t boundsDirty = 0;
    uint8_t removalPending = 0;
};
