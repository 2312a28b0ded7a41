// CPU skinning jobs: the skin record the skinned-mesh renderer fills for one mesh, the
// job that skins it over the skinning kernels, and the device's skinning pass (the
// GfxDevice slots 67-69 in SkinningJobs.cpp) that runs the jobs on the job scheduler's
// workers, writing straight into the destination buffers' mapped streams.
#pragma once

#include <cstddef>
#include <cstdint>

#include "Runtime/core/memory/MemLabel.h"

// One mesh to skin. The device and the threaded stream copy it whole (120 bytes) and set
// only outVertices.
struct SkinMeshInfo
{
    // Packed source vertices in the layout of channels (SkinChannels).
    const void* inVertices = nullptr;
    void* outVertices = nullptr;
    // 16 floats a bone, column-major.
    const float* boneMatrices = nullptr;
    // A uint32 bone index, a BoneInfluence2 or a BoneInfluence a vertex, by bonesPerVertex.
    const void* boneInfluences = nullptr;
    // A block the renderer made for this job alone (pose, blended vertices); given back under
    // its label by ReleaseSkinningBuffer once the job has run.
    void* temporaryBuffer = nullptr;
    MemLabel temporaryBufferLabel = kMemTempAlloc;
    int32_t vertexCount = 0;
    int32_t boneCount = 0;
    int32_t bonesPerVertex = 0;
    int32_t channels = 0;
    // The renderer's own per-job values (bounds, blend-shape state), carried untouched.
    uint8_t rendererData[56] = {};
};
static_assert(sizeof(SkinMeshInfo) == 120, "the skin record travels as 120 bytes");

// Meshes with fewer vertices are skinned at once on the device's thread: waking a worker costs
// more than skinning them. (A pass of 16 meshes of four bones a vertex with normals broke even
// on three workers near 512 vertices a mesh and ran faster there from 1,024; with one bone and
// positions only, from 2,048.)
constexpr int32_t kSkinOnWorkersMinVertexCount = 1024;

// Job function: skins the record's vertices into its output; answers null.
void* SkinMeshJob(void* skinMeshInfo);
// Gives back the record's temporary buffer, if any (ReleaseSkinningBlock).
void ReleaseSkinningBuffer(SkinMeshInfo& skin);

// Blocks for the skin records' temporary buffers. A block given back is kept, still allocated
// under its label, for the next request of that label that fits it (its alignment at least the
// one asked for), so a steady frame's skinning takes the blocks its last pass gave back instead
// of asking the heap; a request that no free block fits remakes one that does not fit. Up to
// kKeptSkinningBlocks blocks are kept, any more are made and freed as before. Any thread may take or give back (the render worker gives back the threaded
// device's records).
constexpr int kKeptSkinningBlocks = 64;
void* AllocateSkinningBlock(size_t bytes, uint32_t alignment, MemLabel label);
// Keeps a block AllocateSkinningBlock made for the next request; frees any other block under
// its label. Null gives back nothing.
void ReleaseSkinningBlock(void* block, MemLabel label);

// The job SkinMesh submits for each record (user data: the device's copy of the record). The
// skinned mesh renderers install theirs, which reads its layout from rendererData; without
// one, SkinMeshJob runs. Null restores SkinMeshJob.
using SkinMeshJobFunction = void* (*)(void* skinMeshInfo);
void SetSkinMeshJobFunction(SkinMeshJobFunction function);
SkinMeshJobFunction GetSkinMeshJobFunction();
