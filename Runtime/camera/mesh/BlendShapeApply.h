// Applying a mesh's blend shapes to one vertex buffer: the weighted channels' stored deltas
// are added to positions, normals and tangents. Runs on job-system workers inside the
// skinning job; reads the mesh's blend-shape records and writes only the output.
#pragma once

#include <cstdint>

struct BlendShapeData;
struct MeshBlendShape;

// What the application reads of a skinning request. The position is the first three floats
// of a vertex; normals three floats and tangents four (only x, y, z blended) at their offsets.
struct BlendShapeSkinInput
{
    const void* sourceVertices = nullptr;
    int32_t stride = 0;
    int32_t vertexCount = 0;
    int32_t normalOffset = 0;
    int32_t tangentOffset = 0;
    bool hasNormals = false;
    bool hasTangents = false;
    // No more weights than the mesh has channels; trailing ones at or below 0.0001 left out.
    const float* weights = nullptr;
    int32_t weightCount = 0;
    const BlendShapeData* shapes = nullptr;
};

// Weights at or below this leave a channel (or a frame) out.
constexpr float kBlendShapeWeightEpsilon = 0.0001f;

// Copies the source (stride x vertex count bytes) into output, then adds every weighted
// channel. A weight past a channel's last full weight applies its last frame fully. Deltas
// naming a vertex at or past the vertex count are skipped: the mesh's vertices may have
// shrunk since its shapes were stored.
void ApplyBlendShapes(const BlendShapeSkinInput& input, void* output);
// Adds one frame's deltas times the weight (clamped to 1) into output; nothing at or below
// the epsilon.
void ApplyBlendShapeFrame(const BlendShapeData& shapes, const MeshBlendShape& frame, const BlendShapeSkinInput& input,
                          void* output, float weight);
// The largest vertex index any delta names, -1 without deltas.
int64_t GetLargestBlendShapeVertexIndex(const BlendShapeData& shapes);
