/*
 * Works out which scene nodes a camera or a shadow-casting light has to draw, as one list of
 * indices per culling source. Boxes are tested either against the culling planes or by the
 * occlusion kit, and survivors must also pass a per-node test of layer mask, renderer, level of
 * detail and layer distance. Both occlusion routes fall back to the planes when their data is
 * missing or the kit's query cannot be made. The kit needs its camera transform set before a
 * query, and the indices it returns are range-checked before they reach nodes or bounds.
 */
#include "Runtime/camera/culling/CullRendererLists.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <vector>

namespace
{
// Grows the storage and does not shrink it or touch list.count. New entries hold no meaningful
// value, so count may cover them only after they are written.
void EnsureListCapacity(VisibleIndexList& list, int count)
{
    if (list.indices.size() < static_cast<size_t>(count))
        list.indices.resize_uninitialized(static_cast<size_t>(count));
}

// The values the per-node test reads, copied out of the parameters once per list so that the
// loops keep them in registers (stores into an index list may otherwise alias them).
struct CameraNodeTest
{
    // The layer distances and level masks are kept as pointers, so the parameters must outlive the
    // test. Plane 5 has to be the far plane, as the planar layer test uses its normal.
    explicit CameraNodeTest(const SceneCullingParameters& parameters)
        : cullingMask(parameters.cullingMask), layerCull(parameters.layerCull),
          layerValues(parameters.layerFarCullDistances), lodMasks(parameters.lodMasks),
          lodMaskCount(static_cast<uint32_t>(parameters.lodMaskCount)), eye(parameters.position),
          farNormal(parameters.cullingPlanes[5].normal)
    {
    }

    bool operator()(const SceneNode& node, const AABB& bounds) const
    {
        // Masking to 0-31 keeps the shift below defined and the index into the 32 layer values in
        // range.
        const uint32_t layer = static_cast<uint32_t>(node.layer) & 31u;
        if ((cullingMask & (1u << layer)) == 0 || node.renderer == nullptr || node.removalPending)
            return false;
        // A mask of 0 means the node belongs to no level and is not filtered. Otherwise one shared
        // bit is enough: with group mask 2, a node mask of 3 passes and one of 4 fails.
        if (node.lodMask != 0)
        {
            // A group the masks do not cover has no level selected.
            if (node.lodGroup >= lodMaskCount || (lodMasks[node.lodGroup] & 0xFFu & node.lodMask) == 0)
                return false;
        }
        const float value = layerValues[layer];
        // A value of 0 means no limit for the layer. The box centre alone counts, not its size:
        // with value 50, a centre exactly 50 from the eye is kept, since 2500 <= 2500.
        if (layerCull == kLayerCullSpherical)
            return value == 0.0f || SqrMagnitude(bounds.center - eye) <= value * value;
        if (layerCull == kLayerCullPlanar)
        {
            // The value is the constant of a plane with the far plane's normal.
            const float reach = std::fabs(farNormal.x) * bounds.extents.x + std::fabs(farNormal.y) * bounds.extents.y +
                                std::fabs(farNormal.z) * bounds.extents.z;
            // reach is the box's half size along the normal, so a box is dropped once it lies
            // wholly behind the plane. With normal (0, 0, -1), value 100 and half depth 2, centre
            // z 101 gives 1 and stays, while 103 gives -1 and goes. Written as a negation, the
            // test keeps a box whose sum is not a number.
            return !(Dot(farNormal, bounds.center) + value + reach < 0.0f);
        }
        return true;
    }

    uint32_t cullingMask;
    int32_t layerCull;
    const float* layerValues;
    const uint8_t* lodMasks;
    uint32_t lodMaskCount;
    Vector3f eye;
    Vector3f farNormal;
};

// Writes the indices of the visible nodes in rising order and returns how many. PlaneCount 6 fixes
// the loop length at compile time, while 0 means planeCount is used. indices needs room for
// data.count entries, and planeCount must not exceed kMaxCullingPlanes.
template <int PlaneCount>
int CullListByPlanes(const RendererCullData& data, const Plane* cameraPlanes, int planeCount, const CameraNodeTest& test,
                     int32_t* indices)
{
    Plane planes[kMaxCullingPlanes];
    for (int p = 0; p < planeCount; ++p)
        planes[p] = cameraPlanes[p];
    const int count = PlaneCount > 0 ? PlaneCount : planeCount;
    int visible = 0;
    for (int i = 0; i < data.count; ++i)
    {
        if (IntersectAABBPlanes(data.bounds[i], planes, count) && test(data.nodes[i], data.bounds[i]))
            indices[visible++] = i;
    }
    return visible;
}
}

bool IsNodeVisibleForCamera(const SceneNode& node, const AABB& bounds, const SceneCullingParameters& parameters)
{
    return CameraNodeTest(parameters)(node, bounds);
}

// Closes the gaps in place and keeps the order: 4, 7, 9 with 7 failing becomes 4, 9. kept never
// passes i, so no unread entry is overwritten. The indices must already be valid for nodes and
// bounds.
void FilterVisibleNodes(VisibleIndexList& list, const SceneNode* nodes, const AABB* bounds,
                        const SceneCullingParameters& parameters)
{
    const CameraNodeTest test(parameters);
    int kept = 0;
    for (int i = 0; i < list.count; ++i)
    {
        const int32_t index = list.indices[i];
        if (test(nodes[index], bounds[index]))
            list.indices[kept++] = index;
    }
    list.count = kept;
}

void CullRendererListsByPlanes(const SceneCullingParameters& parameters, VisibleIndexList* lists)
{
    // The plane test and the node test in one pass over each list: the same indices, in the
    // same order, as testing the planes first and filtering after.
    const CameraNodeTest test(parameters);
    const int planeCount = parameters.cullingPlaneCount;
    for (int source = 0; source < kCullingSourceCount; ++source)
    {
        const RendererCullData& data = parameters.renderers[source];
        VisibleIndexList& list = lists[source];
        EnsureListCapacity(list, data.count);
        if (planeCount == 6)
            list.count = CullListByPlanes<6>(data, parameters.cullingPlanes, 6, test, list.indices.data());
        else
            list.count = CullListByPlanes<0>(data, parameters.cullingPlanes, planeCount, test, list.indices.data());
    }
}

void SetupOcclusionFrustum(const SceneCullingParameters& parameters, OcclusionKit::Frustum& frustum)
{
    OcclusionKit::ResetFrustum(frustum);
    // Planes 0 to 5 are left out here, and the matrix is handed over below. With 8 culling planes,
    // planes 6 and 7 are added; with 6 or fewer, none.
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
    // Starting as failed sends a missing output or query down the same fallback as a failed query.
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
        // Changes the caller's parameters, so code that reads them afterwards sees that this
        // culling went without occlusion.
        parameters.useOcclusionCulling = false;
        CullRendererListsByPlanes(parameters, lists);
        return;
    }

    // The kit wrote the visible static objects straight into list 0.
    const RendererCullData& statics = parameters.renderers[kStaticSceneNodes];
    VisibleIndexList& staticList = lists[kStaticSceneNodes];
    OcclusionKit::IndexList& objects = visibility->objects;
    // The kit's count is cut to the source's size before any entry is read. List 0 is not sized
    // here, so its storage must be in place before the call.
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
    // Written back so that the kit's list and list 0, which share storage, agree on the length
    // after filtering.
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
            // The box test stands where the plane test is in the other route. Both corners are
            // passed as pointers to three consecutive floats.
            if (kit.IsBoxVisible(*visibility->buffer, &minimum.x, &maximum.x))
                list.indices[count++] = i;
        }
        list.count = count;
        FilterVisibleNodes(list, data.nodes, data.bounds, parameters);
    }
}

namespace
{
// Work storage of the shadow query: heap memory, 16-byte aligned, for one culling.
struct ShadowQueryWork
{
    // This form of new throws on failure, so memory is not null once the object exists. The delete
    // must name the same alignment, and copying is off because two owners would free one block.
    ShadowQueryWork() : memory(::operator new(OcclusionKit::kShadowQueryWorkSize, std::align_val_t(16))) {}
    ~ShadowQueryWork() { ::operator delete(memory, std::align_val_t(16)); }
    ShadowQueryWork(const ShadowQueryWork&) = delete;
    ShadowQueryWork& operator=(const ShadowQueryWork&) = delete;
    void* memory;
};

// Results of at most this many boxes stay on the stack (4 bytes each and 15 to spare below 2000).
constexpr int kStackShadowResults = (1999 - 15) / 4;
}

void CullShadowCastersWithOcclusion(SceneCullingParameters& parameters, const Vector3f& lightDirection,
                                    OcclusionVisibilityOutput* visibility, VisibleIndexList* lists)
{
    OcclusionKit::Kit& kit = OcclusionKit::GetKit();
    if (visibility == nullptr || parameters.occlusionQuery == nullptr || parameters.occlusionData == nullptr)
        return CullRendererListsByPlanes(parameters, lists);

    OcclusionKit::Frustum frustum;
    SetupOcclusionFrustum(parameters, frustum);
    // Lists 1 to 4 numbered one after another, with each entry's box.
    int starts[kCullingSourceCount] = {};
    // Gives the boxes of all dynamic sources one common numbering: counts 3, 0, 2, 4 give starts
    // 0, 3, 3, 5 and 9 boxes.
    int boxCount = 0;
    for (int source = kDynamicSceneNodes; source < kCullingSourceCount; ++source)
    {
        starts[source] = boxCount;
        boxCount += parameters.renderers[source].count;
    }
    std::vector<float> boxes(static_cast<size_t>(boxCount) * 6);
    std::vector<int32_t> boxIndices(static_cast<size_t>(boxCount));
    for (int source = kDynamicSceneNodes; source < kCullingSourceCount; ++source)
    {
        const RendererCullData& data = parameters.renderers[source];
        for (int i = 0; i < data.count; ++i)
        {
            const int box = starts[source] + i;
            const Vector3f minimum = data.bounds[i].GetMin(), maximum = data.bounds[i].GetMax();
            float* corners = &boxes[static_cast<size_t>(box) * 6];
            corners[0] = minimum.x, corners[1] = minimum.y, corners[2] = minimum.z;
            corners[3] = maximum.x, corners[4] = maximum.y, corners[5] = maximum.z;
            // Each box is listed under its own number, so the numbers the kit returns can be
            // turned back into source and index through starts.
            boxIndices[static_cast<size_t>(box)] = box;
        }
    }
    int32_t stackResults[kStackShadowResults];
    std::vector<int32_t> heapResults;
    int32_t* results = stackResults;
    // Up to 496 results fit on the stack; from 497 on the heap vector takes over. results points
    // into one of the two, so both must live until the last loop has read it.
    if (boxCount > kStackShadowResults)
    {
        heapResults.resize(static_cast<size_t>(boxCount));
        results = heapResults.data();
    }
    ShadowQueryWork work;

    kit.SetCameraTransform(parameters.occlusionQuery, frustum);
    // The lists are still untouched here, so the plane culling can fill them from the start.
    if (!kit.PrepareShadowCasterQuery(work.memory, *parameters.occlusionData, visibility->visibility, &lightDirection.x,
                                      boxes.data(), boxCount, boxIndices.data()))
        return CullRendererListsByPlanes(parameters, lists);

    const RendererCullData& statics = parameters.renderers[kStaticSceneNodes];
    VisibleIndexList& staticList = lists[kStaticSceneNodes];
    // Must come before the pointer is handed to the kit, as growing the list later could move its
    // storage.
    EnsureListCapacity(staticList, statics.count);
    OcclusionKit::IndexList staticCasters{staticList.indices.data(), statics.count, 0};
    kit.QueryStaticShadowCasters(work.memory, staticCasters);
    // Only indices inside their source are taken from the kit.
    staticList.count = 0;
    // Compacts in place: the count is never ahead of i, so entries not yet read stay intact.
    for (int i = 0; i < std::min(staticCasters.count, statics.count); ++i)
    {
        const int32_t index = staticList.indices[i];
        if (index >= 0 && index < statics.count)
            staticList.indices[staticList.count++] = index;
    }
    OcclusionKit::IndexList dynamicCasters{results, boxCount, 0};
    kit.QueryDynamicShadowCasters(work.memory, boxes.data(), dynamicCasters);

    for (int source = kDynamicSceneNodes; source < kCullingSourceCount; ++source)
    {
        EnsureListCapacity(lists[source], parameters.renderers[source].count);
        lists[source].count = 0;
    }
    for (int i = 0; i < std::min(dynamicCasters.count, boxCount); ++i)
    {
        const int32_t box = results[i];
        if (box < 0 || box >= boxCount)
            continue;
        // The list with the greatest start not above the box (empty lists share a start).
        int source = kCullingSourceCount - 1;
        // With starts 0, 3, 3, 5 for sources 1 to 4, box 3 passes over source 4, whose start is 5,
        // and stops at source 3 with index 0. Source 2 has the same start but is empty.
        while (source > kDynamicSceneNodes && (starts[source] > box || parameters.renderers[source].count == 0))
            --source;
        // A box the kit names more than once cannot take a list past its source.
        VisibleIndexList& list = lists[source];
        if (list.count < parameters.renderers[source].count)
            list.indices[list.count++] = box - starts[source];
    }
    // The kit's answers say nothing of layers, levels of detail or pending removal, so the node
    // test runs last over all lists, the static one included.
    for (int source = 0; source < kCullingSourceCount; ++source)
        FilterVisibleNodes(lists[source], parameters.renderers[source].nodes, parameters.renderers[source].bounds,
                           parameters);
}
