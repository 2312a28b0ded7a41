// The per-renderer record of skinning on the GPU: what the source vertices hold and the
// vertex buffer that receives the skinned ones. A device that skins on the GPU makes its
// own subclass (GfxDevice::CreateGPUSkinningInfo); the others make none and the engine
// skins on the CPU.
#pragma once

#include <cstdint>

class VBO;

struct GPUSkinningInfo
{
    GPUSkinningInfo() = default;
    GPUSkinningInfo(const GPUSkinningInfo&) = delete;
    GPUSkinningInfo& operator=(const GPUSkinningInfo&) = delete;
    virtual ~GPUSkinningInfo() = default;

    // The vertices (stride bytes each) and one bone index, BoneInfluence2 or BoneInfluence
    // a vertex by bonesPerVertex; dirty sends them again into an existing source buffer.
    virtual void UpdateSourceData(const void* vertices, const void* influences, bool dirty) = 0;
    // Bone matrices as column-major 4x4 floats.
    virtual void UpdateSourceBones(int boneCount, const float* matrices) = 0;
    // Queues the skin; the frame's last one skins every queued one.
    virtual void SkinOnGPU(bool lastThisFrame) = 0;

    int32_t vertexCount = 0;
    // Vertex channel bits: 0 position, 1 normal, 5 tangent.
    uint32_t channelMask = 0;
    int32_t stride = 0;
    VBO* destVBO = nullptr;
    // 1, 2 or 4.
    int32_t bonesPerVertex = 4;
};
