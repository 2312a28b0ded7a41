// Merging several meshes, each placed by a matrix, into one destination mesh: the inputs are
// checked, the destination's vertex data is rebuilt from every valid input (optionally
// transformed), skinning data concatenated, indices merged into one sub-mesh or kept one per
// input, and the bounds recomputed. Main thread; reports through the log.
#pragma once

#include <cstdint>
#include <vector>

#include "Runtime/core/math/Matrix4x4.h"

class Mesh;

struct CombineInstance
{
    Mesh* mesh = nullptr;
    int32_t subMeshIndex = 0;
    Matrix4x4f transform = kIdentityMatrix4x4f;
    // Secondary texture coordinates become (u * x + z, v * y + w); (1, 1, 0, 0) leaves them.
    float lightmapTilingOffset[4] = {1.0f, 1.0f, 0.0f, 0.0f};
};

// Logs and changes nothing when the destination or an input cannot be read, when the
// destination is among the inputs, or when the result would hold more vertices than 16-bit
// indices reach. Null inputs and inputs naming a missing sub-mesh are warned about and skipped.
void CombineMeshes(const std::vector<CombineInstance>& instances, Mesh& destination, bool mergeSubMeshes,
                   bool useMatrices);

// The passes, for callers that checked the inputs themselves.
void CombineMeshVertices(const std::vector<CombineInstance>& instances, const char* destinationName,
                         Mesh& destination, bool useMatrices);
void CombineMeshIndices(const std::vector<CombineInstance>& instances, Mesh& destination, bool mergeSubMeshes);
// One instance's indices, offset by the running vertex offset (which then grows by the source's
// vertex count), appended to the output; reversed when the transform mirrors. Returns the number
// appended.
uint32_t AppendInstanceIndices(std::vector<uint32_t>& scratch, const CombineInstance& instance,
                               uint32_t& vertexOffset, std::vector<uint16_t>& output);
