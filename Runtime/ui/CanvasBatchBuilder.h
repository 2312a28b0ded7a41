// The batching of a canvas's elements: reorders them so that elements of one material and
// texture merge where nothing drawn between them overlaps them, cuts the order into batches
// and writes the batches into meshes of at most 65535 vertices, one sub-mesh per batch.
// Uses the element records, meshes, textures and the renderer property block.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "Runtime/core/objects/Object.h"
#include "Runtime/shaders/RendererPropertyBlock.h"
#include "Runtime/ui/CanvasElementList.h"

class Mesh;

namespace UI
{
// One sub-mesh of a batched mesh and what draws it.
struct CanvasBatchRecord
{
    InstanceID material = 0;
    // The batch texture as "_MainTex"; none when the texture is no texture.
    std::unique_ptr<RendererPropertyBlock> textureBlock;
    // Stands for a nested canvas, drawn in its place.
    bool placeholder = false;
};

struct CanvasBatchedMesh
{
    // "BatchedMesh", hidden; 0 while the record is empty.
    InstanceID mesh = 0;
    std::vector<CanvasBatchRecord> batches;
    // The batches' vertices passed the limit: the mesh was left as it was, and nothing of it
    // draws or is queued.
    bool overLimit = false;

    Mesh* GetMesh() const;
};

// By mesh index, ascending from 0.
using CanvasBatchedMeshes = std::map<int, CanvasBatchedMesh>;

// An element and its sort key (-1: not drawn).
struct CanvasDepthPair
{
    int32_t elementIndex;
    int32_t key;
};

constexpr int kMaxCanvasMeshVertices = 65535;

class CanvasBatchBuilder
{
public:
    // Keys of every element in list order (-1 for elements not drawn).
    static void ComputeSortKeys(const CanvasElement* elements, int count, std::vector<int32_t>& keys);
    // The drawn elements as (index, key), sorted by key and then index.
    static void SortForBatching(const CanvasElement* elements, int count, std::vector<CanvasDepthPair>& order);
    // Replaces the meshes' contents with the batches of these elements; alpha scales every
    // vertex's alpha.
    static void BuildBatches(const CanvasElement* elements, int count, CanvasBatchedMeshes& meshes, float canvasAlpha);
    // Destroys every mesh and empties the records, which stay in the map.
    static void ClearMeshes(CanvasBatchedMeshes& meshes);
};

// Whether the element takes part in drawing: a placeholder, or vertices and a material.
inline bool IsCanvasElementDrawn(const CanvasElement& element)
{
    return element.nestedCanvas || (element.vertexCount > 0 && element.material != 0);
}
} // namespace UI
