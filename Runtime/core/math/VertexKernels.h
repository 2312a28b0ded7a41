// Vertex stream transforms by one matrix (static and dynamic batching, sprites), as
// tables of routines picked by layout so that no branch runs per vertex. Four-lane code over
// the vector-math layer (Float4.h); ScalarKernels.h holds the scalar reference.
#pragma once

#include <cstdint>

// Strided transforms. The source vertex holds the position (3 floats) at its start,
// directly followed by the normal (3 floats) in the PN and PNT groups; the extra bytes
// (colour, texture coordinates ...) and the tangent (4 floats) come from their own
// pointers, which advance by the same stride. The destination is packed: position,
// normal, extra, tangent (each as present). Positions transform as points, normals and
// the tangent's xyz as directions; the tangent's w is copied. The range must not be
// empty; nothing is read or written outside the given streams.
using TransformVerticesStridedFunction = void (*)(const void* sourceBegin, const void* sourceEnd,
                                                  const void* extraSource, const float* matrix, void* destination,
                                                  int sourceStride, const void* tangentSource);

enum VertexLayoutGroup
{
    kVertexLayoutP = 0,
    kVertexLayoutPN = 1,
    kVertexLayoutPNT = 2,
};

constexpr int kTransformVerticesStridedCount = 18;
constexpr int kMaxStridedExtraSize = 20;

// Entry for a layout group and an extra of 0, 4, 8, 12, 16 or 20 bytes.
constexpr int TransformVerticesStridedIndex(VertexLayoutGroup group, int extraSize)
{
    return group * 6 + extraSize / 4;
}

// The active table (vector routines where the target has them), 18 entries.
extern const TransformVerticesStridedFunction* const TransformVerticesStrided;

// Sprite transforms: the source vertex is a position and texture coordinates (20 bytes);
// the destination vertex is position, [normal,] colour, texture coordinates[, tangent].
// The normal is minus the matrix's third column, the tangent its first column with w -1.
using TransformSpriteVerticesFunction = void (*)(const void* sourceBegin, const void* sourceEnd,
                                                 const float* matrix, void* destination, uint32_t color);

enum SpriteVertexLayout
{
    kSpriteVertexPlain = 0,             // 24 bytes
    kSpriteVertexWithNormal = 1,        // 36 bytes
    kSpriteVertexWithNormalTangent = 2, // 52 bytes
};

constexpr int kSpriteSourceStride = 20;

// The active table, indexed by SpriteVertexLayout.
extern const TransformSpriteVerticesFunction* const TransformSpriteVertices;
