// CPU skinning with 1, 2 or 4 bones per vertex: each vertex is transformed by the
// weighted sum of its bones' matrices (weights used as given, not renormalised).
// Four-lane code over the vector-math layer (Float4.h); ScalarKernels.h holds the scalar
// reference.
#pragma once

#include <cstdint>

struct BoneInfluence2
{
    float weight[2];
    uint32_t boneIndex[2];
};

// The four-bone record, 32 bytes.
struct BoneInfluence
{
    float weight[4];
    uint32_t boneIndex[4];
};

// Source and destination vertices are packed in the same layout: position (12 bytes),
// then normal (12), then tangent (16, its w copied). A mesh with tangents but no
// normals is not skinned here.
enum SkinChannels
{
    kSkinPosition = 0,              // 12 bytes a vertex
    kSkinPositionNormal = 1,        // 24 bytes
    kSkinPositionNormalTangent = 2, // 40 bytes
};

constexpr int SkinVertexStride(SkinChannels channels)
{
    return channels == kSkinPosition ? 12 : channels == kSkinPositionNormal ? 24 : 40;
}

// boneMatrices: 16 floats a bone, column-major. The range must not be empty; nothing is
// read or written outside the source, influence and destination arrays.
void SkinVertices1Bone(SkinChannels channels, const float* boneMatrices, const void* sourceBegin,
                       const void* sourceEnd, const uint32_t* boneIndices, void* destination);
void SkinVertices2Bones(SkinChannels channels, const float* boneMatrices, const void* sourceBegin,
                        const void* sourceEnd, const BoneInfluence2* influences, void* destination);
void SkinVertices4Bones(SkinChannels channels, const float* boneMatrices, const void* sourceBegin,
                        const void* sourceEnd, const BoneInfluence* influences, void* destination);
