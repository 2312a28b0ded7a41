// Scalar reference of the matrix, vertex and skinning kernels: the same contracts and
// the same order of operations, one float at a time. Tests compare the four-lane kernels
// with it bit for bit (on both sides of the vector-math layer), and benchmarks measure
// against it.
#pragma once

#include "Runtime/core/math/SkinningKernels.h"
#include "Runtime/core/math/VertexKernels.h"

namespace ScalarKernels
{
void CopyMatrix4x4(const float* source, float* destination);
void TransposeMatrix4x4(const float* source, float* destination);
void MultiplyMatrices4x4(const float* a, const float* b, float* out);
void MultiplyMatrixArrayPairs(const float* a, const float* b, float* out, int count);
void MultiplyMatrixArrays(const float* m, const float* a, const float* b, float* out, int count);

extern const TransformVerticesStridedFunction TransformVerticesStrided[kTransformVerticesStridedCount];
extern const TransformSpriteVerticesFunction TransformSpriteVertices[3];

void SkinVertices1Bone(SkinChannels channels, const float* boneMatrices, const void* sourceBegin,
                       const void* sourceEnd, const uint32_t* boneIndices, void* destination);
void SkinVertices2Bones(SkinChannels channels, const float* boneMatrices, const void* sourceBegin,
                        const void* sourceEnd, const BoneInfluence2* influences, void* destination);
void SkinVertices4Bones(SkinChannels channels, const float* boneMatrices, const void* sourceBegin,
                        const void* sourceEnd, const BoneInfluence* influences, void* destination);
} // namespace ScalarKernels
