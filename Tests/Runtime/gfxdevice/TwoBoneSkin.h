// Skinning test data: four vertices (position, normal) between two bones, and a device buffer
// for the skinned result.
#pragma once

#include <cstdint>
#include <cstring>
#include <vector>

#include "Runtime/core/math/ScalarKernels.h"
#include "Runtime/gfxdevice/GPUSkinningInfo.h"
#include "Runtime/gfxdevice/GfxDevice.h"
#include "Runtime/gfxdevice/SkinningJobs.h"
#include "Runtime/gfxdevice/VertexBuffer.h"

// As the skinned-mesh renderer fills it; Expected is the scalar kernel's result.
struct TwoBoneSkin
{
    float vertices[4][6];
    BoneInfluence2 influences[4];
    float bones[2][16];

    TwoBoneSkin()
    {
        for (int vertex = 0; vertex < 4; ++vertex)
        {
            const float values[6] = {static_cast<float>(vertex), 1.0f, -1.0f, 0.0f, 0.0f, 1.0f};
            std::memcpy(vertices[vertex], values, sizeof(values));
            influences[vertex] = {{0.25f * vertex, 1.0f - 0.25f * vertex}, {0, 1}};
        }
        const float translate[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 3, 4, 5, 1};
        const float rotate[16] = {0, 1, 0, 0, -1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
        std::memcpy(bones[0], translate, sizeof(translate));
        std::memcpy(bones[1], rotate, sizeof(rotate));
    }

    SkinMeshInfo Record()
    {
        SkinMeshInfo skin;
        skin.inVertices = vertices;
        skin.boneMatrices = &bones[0][0];
        skin.boneInfluences = influences;
        skin.vertexCount = 4;
        skin.boneCount = 2;
        skin.bonesPerVertex = 2;
        skin.channels = kSkinPositionNormal;
        return skin;
    }

    // A GPU skinning record's description of these four vertices, skinned into destination.
    static void Describe(GPUSkinningInfo& info, VBO* destination)
    {
        info.vertexCount = 4;
        info.channelMask = 3;
        info.stride = 24;
        info.bonesPerVertex = 2;
        info.destVBO = destination;
    }

    std::vector<uint8_t> Expected()
    {
        std::vector<uint8_t> out(sizeof(vertices));
        ScalarKernels::SkinVertices2Bones(kSkinPositionNormal, &bones[0][0], vertices, vertices + 4, influences,
                                          out.data());
        return out;
    }
};

// A buffer of the device's own kind whose stream 0, in streamMode, takes the skinned vertices
// (four by default, 24 bytes a vertex); the caller deletes it.
template <class DeviceVBO>
DeviceVBO* MakeSkinDestination(GfxDevice& device, int streamMode, int vertexCount = 4)
{
    std::vector<uint8_t> zeros(static_cast<size_t>(vertexCount) * 24, 0);
    VertexBufferData data;
    data.channels[kShaderChannelVertex] = {0, 0, 0, 3};
    data.channels[kShaderChannelNormal] = {0, 12, 0, 3};
    data.streams[0].channelMask = 3;
    data.streams[0].stride = 24;
    data.buffer = zeros.data();
    data.vertexCount = vertexCount;
    VBO* vbo = device.CreateVBO();
    vbo->SetVertexStreamMode(0, streamMode);
    vbo->UpdateVertexData(data);
    return static_cast<DeviceVBO*>(vbo);
}
