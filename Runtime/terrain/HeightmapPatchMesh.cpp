// The heightmap's side of patch drawing: heights and normals read across neighbouring terrains,
// the patch vertices and their upload, and the upload of a patch's index strip.
#include <cmath>

#include "Runtime/camera/mesh/Mesh.h"
#include "Runtime/gfxdevice/VertexBuffer.h"
#include "Runtime/terrain/Heightmap.h"
#include "Runtime/terrain/PatchIndexStrips.h"
#include "Runtime/terrain/TerrainData.h"
#include "Runtime/terrain/TerrainRenderer.h"

namespace heightmap_patch_mesh
{
constexpr int kFloatsPerVertex = 8; // position, normal, texture coordinate
constexpr uint32_t kPatchVertexStride = kFloatsPerVertex * sizeof(float);

// Returns the adjacent map to read from and hands its renderer back through the last parameter, so
// that the lookup can continue with that terrain's own neighbours. The renderer may be set
// although the result is null, so callers use it only when they got a map.
const Heightmap* NeighborHeightmap(const TerrainRenderer* renderer, PatchDirection direction,
                                   const TerrainRenderer*& neighbor)
{
    neighbor = renderer != nullptr ? renderer->GetNeighbor(direction) : nullptr;
    TerrainData* data = neighbor != nullptr ? neighbor->GetTerrainData() : nullptr;
    // A neighbour without samples has no height to give: the lookup clamps to its own map
    // instead of reading 0 there, or stepping on forever through empty neighbours linked in a
    // loop (their width of 0 never brings the coordinate into range).
    return data != nullptr && !data->GetHeightmap().IsEmpty() ? &data->GetHeightmap() : nullptr;
}
}

// Settles x first, then y, one terrain at a time. A corner such as (-1, -1) goes to the left
// neighbour, which then asks its own bottom neighbour. Without a usable left neighbour x stays -1
// and the bottom one is asked, which may look to its own left. The map finally reached applies its
// own height scale.
float Heightmap::GetHeightAcrossNeighbors(int x, int y, const TerrainRenderer* renderer) const
{
    using namespace heightmap_patch_mesh;
    const TerrainRenderer* neighbor = nullptr;
    if (x < 0)
    {
        // Adjoining terrains share their edge samples, so our column 0 is the left map's last
        // column. With 33 samples there, x = -1 becomes 31, one inside that edge.
        if (const Heightmap* left = NeighborHeightmap(renderer, kPatchLeft, neighbor))
            return left->GetHeightAcrossNeighbors(x + (left->m_Width - 1), y, neighbor);
    }
    else if (x >= m_Width)
    {
        // The same sharing on the other side: with a width of 33, x = 33 becomes column 1, because
        // column 0 repeats our column 32.
        if (const Heightmap* right = NeighborHeightmap(renderer, kPatchRight, neighbor))
            return right->GetHeightAcrossNeighbors(x + 1 - m_Width, y, neighbor);
    }
    if (y < 0)
    {
        if (const Heightmap* bottom = NeighborHeightmap(renderer, kPatchBottom, neighbor))
            return bottom->GetHeightAcrossNeighbors(x, y + (bottom->m_Height - 1), neighbor);
    }
    else if (y >= m_Height)
    {
        if (const Heightmap* top = NeighborHeightmap(renderer, kPatchTop, neighbor))
            return top->GetHeightAcrossNeighbors(x, y + 1 - m_Height, neighbor);
    }
    // Inside the map this is a plain read; a coordinate still outside found no usable neighbour
    // and is clamped.
    return GetHeight(x, y);
}

Vector3f Heightmap::GetNormalAcrossNeighbors(int x, int y, const TerrainRenderer* renderer) const
{
    // With a null renderer each read clamps to this map, and the result equals GetNormal. With
    // neighbours, the slope at a border is measured over real samples on both sides, so lighting
    // can continue across the seam.
    const auto h = [this, renderer](int a, int b) { return GetHeightAcrossNeighbors(a, b, renderer); };
    // Each row's (column's) difference first, as GetNormal: level ground gives exactly zero.
    return SobelNormal((h(x + 1, y - 1) - h(x - 1, y - 1)) + 2.0f * (h(x + 1, y) - h(x - 1, y)) +
                           (h(x + 1, y + 1) - h(x - 1, y + 1)),
                       (h(x - 1, y + 1) - h(x - 1, y - 1)) + 2.0f * (h(x, y + 1) - h(x, y - 1)) +
                           (h(x + 1, y + 1) - h(x + 1, y - 1)));
}

void Heightmap::FillPatchVertices(float* vertices, int x, int y, int level, const TerrainRenderer* renderer) const
{
    // Distance in full-resolution samples between two vertices of this level. The output must hold
    // 289 * 8 = 2312 floats, and the map must have samples, as the widths below are divisors.
    const int s = 1 << level;
    const float step = static_cast<float>(s);
    const float heightScale = m_Scale.y / kHeightmapFullHeight;
    const float inverseWidth = 1.0f / static_cast<float>(m_Width - 1);
    const float inverseHeight = 1.0f / static_cast<float>(m_Height - 1);
    // Texture coordinates span the whole terrain, not the patch: on a 33-sample side at level 0,
    // patch 1 starts at 16 / 32 = 0.5 and its last vertex reaches 1.
    const float u0 = static_cast<float>(x * kHeightmapPatchQuads * s) / static_cast<float>(m_Width - 1);
    const float v0 = static_cast<float>(y * kHeightmapPatchQuads * s) / static_cast<float>(m_Height - 1);
    for (int i = 0; i < kHeightmapPatchSamples; ++i)
    {
        const int v = x * kHeightmapPatchQuads + i;
        for (int j = 0; j < kHeightmapPatchSamples; ++j)
        {
            const int w = y * kHeightmapPatchQuads + j;
            float* vertex = vertices + (i * kHeightmapPatchSamples + j) * heightmap_patch_mesh::kFloatsPerVertex;
            // At level 1 with an x scale of 2, vertex i = 2 of patch 1 has v = 18 and lies at 2 *
            // 2 * 18 = 72.
            vertex[0] = step * m_Scale.x * static_cast<float>(v);
            vertex[1] = heightScale * static_cast<float>(GetRawHeight(v * s, w * s));
            vertex[2] = step * m_Scale.z * static_cast<float>(w);
            // Takes full-resolution coordinates, so the slope is measured one sample to each side
            // at every level, and a kept vertex has the same normal in coarse and fine patches.
            const Vector3f normal = GetNormalAcrossNeighbors(v * s, w * s, renderer);
            vertex[3] = normal.x;
            vertex[4] = normal.y;
            vertex[5] = normal.z;
            vertex[6] = u0 + step * inverseWidth * static_cast<float>(i);
            vertex[7] = v0 + step * inverseHeight * static_cast<float>(j);
        }
    }
}

void Heightmap::UpdatePatchMesh(VBO& buffer, SubMesh& subMesh, int x, int y, int level,
                                const TerrainRenderer* renderer) const
{
    using namespace heightmap_patch_mesh;
    // A local array: the pointer given to the buffer below is valid only until this method
    // returns.
    float vertices[kPatchVertexCount * kFloatsPerVertex];
    FillPatchVertices(vertices, x, y, level, renderer);

    VertexBufferData data;
    const auto channel = [&data](int index, uint8_t offset, uint8_t dimension) {
        data.channels[index].stream = 0;
        data.channels[index].offset = offset;
        data.channels[index].format = 0;
        data.channels[index].dimension = dimension;
    };
    // Byte offsets follow the float layout of FillPatchVertices: position 0 to 11, normal 12 to
    // 23, texture coordinate 24 to 31. A change there must be repeated here and in the stride.
    channel(kShaderChannelVertex, 0, 3);
    channel(kShaderChannelNormal, 12, 3);
    // One texture coordinate serves both channels.
    channel(kShaderChannelTexCoord0, 24, 2);
    channel(kShaderChannelTexCoord1, 24, 2);
    // Names the same four channels as the calls above; a channel added there needs its bit here.
    data.streams[0].channelMask = (1u << kShaderChannelVertex) | (1u << kShaderChannelNormal) |
                                  (1u << kShaderChannelTexCoord0) | (1u << kShaderChannelTexCoord1);
    data.streams[0].stride = static_cast<uint8_t>(kPatchVertexStride);
    data.buffer = reinterpret_cast<const uint8_t*>(vertices);
    data.bufferSize = static_cast<int32_t>(sizeof(vertices));
    data.vertexCount = kPatchVertexCount;
    buffer.UpdateVertexData(data);

    subMesh.firstVertex = 0;
    subMesh.vertexCount = kPatchVertexCount;
    // The bounds come from the stored height range, so the patch must have been recomputed first;
    // after SetHeights alone they are flat at height 0.
    subMesh.localAABB = GetPatchBounds(x, y, level);
}

void Heightmap::UpdatePatchIndices(VBO& buffer, SubMesh& subMesh, int edgeMask)
{
    const PatchIndexStrip& strip = GetPatchIndexStrip(edgeMask);
    // The sub-mesh is filled before the empty check, so an empty strip leaves an index count of 0,
    // while the upload is skipped and the buffer is not touched.
    subMesh.firstByte = 0;
    subMesh.indexCount = static_cast<uint32_t>(strip.count);
    subMesh.topology = kPrimitiveTriangleStrip;
    if (strip.count == 0)
        return;
    IndexBufferData data;
    data.indices = strip.indices;
    data.count = static_cast<uint64_t>(strip.count);
    buffer.UpdateIndexData(data);
}
