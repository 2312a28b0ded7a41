#include "Runtime/camera/culling/CullRendererLists.h"

namespace
{
void EnsureListCapacity(VisibleIndexList& list, int count)
{
    if (list.indices.size() < static_cast<size_t>(count))
        list.indices.resize_uninitialized(static_cast<size_t>(count));
}
}

bool IsNodeVisibleForCamera(const SceneNode& node, const AABB& bounds, const SceneCullingParameters& parameters)
{
    const uint32_t layer = static_cast<uint32_t>(node.layer) & 31u;
    if ((parameters.cullingMask & (1u << layer)) == 0 || node.renderer == nullptr || node.removalPending)
        return false;
    if (node.lodMask != 0)
    {
        // A group the masks do not cover has no level selected.
        if (node.lodGroup >= static_cast<uint32_t>(parameters.lodMaskCount))
            return false;
        if ((parameters.lodMasks[node.lodGroup] & 0xFFu & node.lodMask) == 0)
            return false;
    }
    const float value = parameters.layerFarCullDistances[layer];
    if (parameters.layerCull == kLayerCullSpherical)
    {
        if (value == 0.0f)
            return true;
        return SqrMagnitude(bounds.center - parameters.position) <= value * value;
    }
    if (parameters.layerCull == kLayerCullPlanar)
    {
        const Plane farPlane{parameters.cullingPlanes[5].normal, value};
        return IntersectAABBPlanes(bounds, &farPlane, 1);
    }
    return true;
}

void FilterVisibleNodes(VisibleIndexList& list, const SceneNode* nodes, const AABB* bounds,
                        const SceneCullingParameters& parameters)
{
    int kept = 0;
    for (int i = 0; i < list.count; ++i)
    {
        const int32_t index = list.indices[i];
        if (IsNodeVisibleForCamera(nodes[index], bounds[index], parameters))
            list.indices[kept++] = index;
    }
    list.count = kept;
}

void CullRendererListsByPlanes(const SceneCullingParameters& parameters, VisibleIndexList* lists)
{
    // The plane test and the node test in one pass over each list: the same indices, in the
    // same order, as testing the planes first and filtering after.
    for (int source = 0; source < kCullingSourceCount; ++source)
    {
        const RendererCullData& data = parameters.renderers[source];
        VisibleIndexList& list = lists[source];
        EnsureListCapacity(list, data.count);
        int count = 0;
        for (int i = 0; i < data.count; ++i)
        {
            if (IntersectAABBPlanes(data.bounds[i], parameters.cullingPlanes, parameters.cullingPlaneCount) &&
                IsNodeVisibleForCamera(data.nodes[i], data.bounds[i], parameters))
                list.indices[count++] = i;
        }
        list.count = count;
    }
}

void SetupOcclusionFrustum(const SceneCullingParameters& parameters, OcclusionKit::Frustum& frustum)
{
    OcclusionKit::ResetFrustum(frustum);
    for (int i = 6; i < parameters.cullingPlaneCount; ++i)
    {
        const Plane& plane = parameters.cullingPlanes[i];
        const float values[4] = {plane.normal.x, plane.normal.y, plane.normal.z, plane.distance};
        OcclusionKit::AddFrustumPlane(frustum, values);
    }
    OcclusionKit::SetFrustum(frustum, parameters.worldToClipMatrix.GetPtr(), &parameters.position.x);
}

void CullRendererListsWithOcclusion(SceneCullingParameters& parameters, VisibleIndexList* lists,
                                    OcclusionVisibilityOutput* visibility)
{
    OcclusionKit::Kit& kit = OcclusionKit::GetKit();
    int result = OcclusionKit::kQueryFailed;
    if (visibility != nullptr && parameters.occlusionQuery != nullptr)
    {
        OcclusionKit::Frustum frustum;
        SetupOcclusionFrustum(parameters, frustum);
        kit.SetCameraTransform(parameters.occlusionQuery, frustum);
        result = kit.QueryVisibility(parameters.occlusionQuery, parameters.occlusionQueryFlags | 2,
                                     visibility->visibility, frustum);
    }
    if (result == OcclusionKit::kQueryFailed)
    {
        parameters.useOcclusionCulling = false;
        CullRendererListsByPlanes(parameters, lists);
        return;
    }

    // The kit wrote the visible static objects straight into list 0.
    const RendererCullData& statics = parameters.renderers[kStaticSceneNodes];
    VisibleIndexList& staticList = lists[kStaticSceneNodes];
    OcclusionKit::IndexList& objects = visibility->objects;
    staticList.count = objects.count < statics.count ? objects.count : statics.count;
    int kept = 0;
    for (int i = 0; i < staticList.count; ++i)
    {
        // Only indices inside the static source are taken from the kit.
        const int32_t index = staticList.indices[i];
        if (index >= 0 && index < statics.count)
            staticList.indices[kept++] = index;
    }
    staticList.count = kept;
    FilterVisibleNodes(staticList, statics.nodes, statics.bounds, parameters);
    objects.count = staticList.count;

    for (int source = kDynamicSceneNodes; source < kCullingSourceCount; ++source)
    {
        const RendererCullData& data = parameters.renderers[source];
        VisibleIndexList& list = lists[source];
        EnsureListCapacity(list, data.count);
        int count = 0;
        for (int i = 0; i < data.count; ++i)
        {
            const Vector3f minimum = data.bounds[i].GetMin(), maximum = data.bounds[i].GetMax();
            if (kit.IsBoxVisible(*visibility->buffer, &minimum.x, &maximum.x))
                list.indices[count++] = i;
        }
        list.count = count;
        FilterVisibleNodes(list, data.nodes, data.bounds, parameters);
    }
}
