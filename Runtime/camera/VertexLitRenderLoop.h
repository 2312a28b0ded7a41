// The vertex-lit render loop: draws one render queue of a camera on rendering path 0 with
// fixed-function style per-vertex lights and lightmaps, passes "ALWAYS", "VERTEX",
// "VERTEXLM" and "VERTEXLMRGBM" only. One 64-bit key per usable pass is sorted so equal draw
// states follow each other and share one setup through the renderer batch. Uses the render
// loop, the per-object light lists, the lightmaps and the materials.
#pragma once

#include <cstdint>

#include "Runtime/camera/RenderLoop.h"

// Low 32 bits: the queue entry; high: pass index (bits 32-39), first usable pass of its entry
// (48), entry with more than one usable pass (49).
using VertexLitPassKey = uint64_t;
constexpr uint64_t kVertexLitKeyFirstPass = uint64_t(1) << 48;
constexpr uint64_t kVertexLitKeyMultiPass = uint64_t(1) << 49;

bool IsVertexLitPassUsable(uint32_t allowedRequirements, uint32_t passRequirements, int lightMode, bool lightmapped,
                           bool rgbmLightmaps);

// Sorts keys into the order of the opaque or the transparent queue (VertexLitPassLessOpaque,
// VertexLitPassLessTransparent in DrawSortOrder.h) over the entries they point into.
void SortVertexLitPassKeys(const RenderQueueEntry* entries, VertexLitPassKey* keys, size_t count, bool opaque);

void VertexLitRenderLoop(RenderLoop& loop, RenderQueue& queue, bool opaque, bool clearFirst);
