// The blend-shape records a mesh stores: per-frame vertex deltas, frames, named channels and
// the weights at which frames apply fully. Applying them belongs to the skinning pass.
#pragma once

#include <cstdint>
#include <vector>

#include "Runtime/core/math/Vector3.h"
#include "Runtime/core/strings/SharedString.h"
#include "Runtime/serialize/DynamicArray.h"
#include "Runtime/serialize/SerializeTraits.h"

struct BlendShapeVertex
{
    Vector3f vertex;
    Vector3f normal;
    Vector3f tangent;
    uint32_t index = 0;

    DECLARE_SERIALIZE(BlendShapeVertex)
};

struct MeshBlendShape
{
    uint32_t firstVertex = 0;
    uint32_t vertexCount = 0;
    bool hasNormals = false;
    bool hasTangents = false;

    DECLARE_SERIALIZE(MeshBlendShape)
};

struct MeshBlendShapeChannel
{
    SharedString name; // a common name is the table's, others a shared copy
    uint32_t nameHash = 0;
    int32_t frameIndex = 0;
    int32_t frameCount = 0;

    DECLARE_SERIALIZE(MeshBlendShapeChannel)
};

struct BlendShapeData
{
    DynamicArray<BlendShapeVertex> vertices{kMemGeometry};
    DynamicArray<MeshBlendShape> shapes{kMemGeometry};
    std::vector<MeshBlendShapeChannel> channels;
    DynamicArray<float> fullWeights{kMemGeometry};

    const char* GetChannelName(int index) const;
    int GetChannelIndex(const char* name) const;
    int GetChannelIndexByHash(uint32_t hash) const;
    void Clear();
    // Stored counts and ranges describe each other and stay below the vertex count; false
    // when they do not (the caller drops the shapes).
    bool IsConsistent(uint32_t meshVertexCount) const;

    DECLARE_SERIALIZE(BlendShapeData)
};
