// Static and dynamic batching, the shared bodies of GfxDevice slots 70-76: static
// batches draw many meshes that already share one vertex buffer with one indexed draw
// over a shared index buffer; dynamic batches copy small meshes and sprites, transformed
// to world space, into one chunk of the device's dynamic vertex buffer.
#pragma once

#include <cstdint>

// A sprite's geometry as DynamicBatchSprite reads it: a view that the sprite's render data
// fills (SpriteRenderData::GetView), holding none of the arrays.
struct SpriteRenderDataView
{
    // 20 bytes a vertex: position, then texture coordinate.
    const void* vertices = nullptr;
    int32_t vertexCount = 0;
    const uint16_t* indices = nullptr;
    int32_t indexCount = 0;
};

// Indices one static batch holds; the mesh batcher keeps its batches within it.
constexpr uint32_t kStaticBatchIndexLimit = 49152;
inline uint32_t GetStaticBatchIndexLimit()
{
    return kStaticBatchIndexLimit;
}

// Frees the shared static-batch index buffer (a device's destruction does).
void ReleaseStaticBatchIndexBuffer();

// Writes vertexCount packed vertices (the channels of channelMask in channel order, at
// their default sizes) from six strided source channels: positions transformed as
// points, normals and tangents as directions (tangent w copied), others copied; a
// channel without source data is written as zeros.
void TransformVerticesStridedChannels(const uint8_t* const sources[6], const uint32_t strides[6],
                                      const float matrix[16], uint8_t* destination, uint32_t channelMask,
                                      uint32_t vertexCount);
