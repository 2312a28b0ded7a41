// The order the forward and vertex-lit render loops draw their pass keys in: one record of the
// compared fields per key and one comparison, whose rules say which queue it sorts and where
// the two loops differ (the direction of the static batch index, whether the shader is
// compared). Uses the render queue entries.
#pragma once

#include <cstdint>

#include "Runtime/camera/RenderLoop.h"

// What the comparison reads of one key: its queue entry's fields, the key's pass and first-pass
// flag, and the key itself, carried into the sorted order.
struct DrawSortRecord
{
    uint64_t key = 0;
    uint32_t entry = 0;
    int16_t sortingLayerIndex = 0;
    int16_t sortingOrder = 0;
    int16_t queue = 0;
    uint16_t lightmapIndex = 0;
    uint16_t materialSlot = 0;
    uint16_t customSortOrder = 0;
    int32_t staticBatchIndex = 0;
    int32_t shader = 0;
    int32_t material = 0;
    // The sort distance as an unsigned number of the same order: -0 is taken as +0, and a NaN
    // sorts beyond the infinities, so that the order stays total.
    uint32_t sortDistance = 0;
    int pass = 0;
    bool firstPass = false;
};

DrawSortRecord MakeDrawSortRecord(const RenderQueueEntry& entry, uint32_t entryIndex, int pass, bool firstPass,
                                  uint64_t key);

// The comparison, for std::sort. The first difference decides, in this order: sorting layer,
// sorting order and queue; for the transparent queue then the distance (far to near) and the
// custom order; the first-pass flag (first passes first), the lightmap index, the static batch
// index, the material slot (only when both are outside static batches), the shader, the
// material, the pass; for the opaque queue then the distance (near to far) and the custom order
// (larger first); the entry last, so that the order is total.
struct DrawSortOrder
{
    bool opaque;
    bool staticBatchDescending;
    bool compareShader;

    bool operator()(const DrawSortRecord& a, const DrawSortRecord& b) const;
};

// The four orders: the vertex-lit loop sorts static batch indices ascending and never compares
// the shader.
constexpr DrawSortOrder ForwardPassLessOpaque{true, true, true};
constexpr DrawSortOrder ForwardPassLessTransparent{false, true, true};
constexpr DrawSortOrder VertexLitPassLessOpaque{true, false, false};
constexpr DrawSortOrder VertexLitPassLessTransparent{false, false, false};
