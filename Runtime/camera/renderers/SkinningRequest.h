// One skinning request of a skinned mesh renderer and the CPU work that carries it out on a
// job-system worker: blend shapes first, then the bone kernels (the packed vector loops, or
// the nine strided loops for any other layout). The device's skinning pass copies the
// request as its 120-byte SkinMeshInfo and runs DeformSkinnedMeshJob, which the renderers
// install as its job.
#pragma once

#include <cstdint>

#include "Runtime/core/math/Matrix4x4.h"
#include "Runtime/core/memory/MemLabel.h"
#include "Runtime/gfxdevice/SkinningJobs.h"

struct BlendShapeData;
struct GPUSkinningInfo;

struct SkinningRequest
{
    int32_t bonesPerVertex = 0;
    // A uint32 bone index, a BoneInfluence2 or a BoneInfluence a vertex, by bonesPerVertex.
    const void* influences = nullptr;
    int32_t boneCount = 0;
    const void* source = nullptr;
    void* destination = nullptr;
    int32_t sourceStride = 0;
    int32_t destinationStride = 0;
    int32_t normalOffset = 0;
    int32_t tangentOffset = 0;
    bool hasNormals = false;
    bool hasTangents = false;
    int32_t vertexCount = 0;
    // One block: the bone matrices, then the blend weights (AllocateSkinningBuffer).
    void* allocation = nullptr;
    Matrix4x4f* boneMatrices = nullptr;
    float* blendWeights = nullptr;
    int32_t blendShapeCount = 0;
    const BlendShapeData* blendShapeData = nullptr;
    bool useGPU = false;
    GPUSkinningInfo* gpuSkinningInfo = nullptr;
};

// The request's own values that the device's record carries untouched in rendererData.
struct SkinningRequestLayout
{
    int32_t sourceStride = 0;
    int32_t destinationStride = 0;
    int32_t normalOffset = 0;
    int32_t tangentOffset = 0;
    int32_t blendShapeCount = 0;
    bool hasNormals = false;
    bool hasTangents = false;
    const float* blendWeights = nullptr;
    const BlendShapeData* blendShapeData = nullptr;
};
static_assert(sizeof(SkinningRequestLayout) <= sizeof(SkinMeshInfo::rendererData),
              "the request's layout rides in the skin record's renderer data");

// The label of the request blocks: freed on the main thread after the pass, made there too.
constexpr MemLabel kMemSkinningBuffer = kMemDynamicGeometry;

// bone count x 64 bytes, then blend count x 4, aligned to 64; none when both are 0.
void AllocateSkinningBuffer(SkinningRequest& request);
void ReleaseSkinningBuffer(SkinningRequest& request);

// The device's record of a request (its block becomes the record's temporary buffer) and back;
// a record without the layout (one made for packed vertices) reads as packed vertices of its
// channels.
SkinMeshInfo ToSkinMeshInfo(const SkinningRequest& request);
SkinningRequest FromSkinMeshInfo(const SkinMeshInfo& skin);

// The nine strided loops: 1, 2 or 4 bones, positions / with normals / with tangents. Any other
// bones-per-vertex value runs nothing.
void SkinGeneric(const SkinningRequest& request);
// The packed vector kernels; false, without doing anything, when the layout is not theirs
// (tangents without normals, other strides or member offsets, source and destination strides
// differing).
bool SkinOptimized(const SkinningRequest& request);
// The skinning job on a worker (user data: a SkinMeshInfo).
void* DeformSkinnedMeshJob(void* skinMeshInfo);
// Runs one request at once on the caller.
void DeformSkinnedMesh(const SkinningRequest& request);
