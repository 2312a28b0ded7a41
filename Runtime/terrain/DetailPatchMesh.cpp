// The detail database's patch meshes: counting a patch's instances of one render mode, then
// placing them. Every sample seeds the generator of its own, so a patch rebuilt alone comes out
// the same, and the placement pass never writes more than the count pass found room for.
#include <algorithm>
#include <cmath>

#include "Runtime/camera/mesh/Mesh.h"
#include "Runtime/core/math/Matrix4x4.h"
#include "Runtime/core/math/PerlinNoise.h"
#include "Runtime/core/math/Quaternion.h"
#include "Runtime/core/objects/ObjectMap.h"
#include "Runtime/terrain/DetailDatabase.h"
#include "Runtime/terrain/TerrainData.h"

namespace
{
// The 8 x 8 ordered-dither matrix, entries 1 to 64, row by row.
constexpr uint8_t kDetailDither[64] = {1,  49, 13, 61, 4,  52, 16, 64, 33, 17, 45, 29, 36, 20, 48, 32,
                                       9,  57, 5,  53, 12, 60, 8,  56, 41, 25, 37, 21, 44, 28, 40, 24,
                                       3,  51, 15, 63, 2,  50, 14, 62, 35, 19, 47, 31, 34, 18, 46, 30,
                                       11, 59, 7,  55, 10, 58, 6,  54, 43, 27, 39, 23, 42, 26, 38, 22};

// The matrix entries 1 to 64 become offsets from 0.5/64 to 63.5/64, strictly between 0 and 1.
// Added before a cast to int they spread the rounding over neighbouring cells: one wanted instance
// at density 0.5 survives where the entry is 33 or more, in 32 of 64 cells. At density 1 the
// offset changes nothing, as it never reaches the next integer.
float DitherOffset(int column, int row)
{
    return (static_cast<float>(kDetailDither[(column & 7) * 8 + (row & 7)]) - 0.5f) / 64.0f;
}

ColorRGBAf MixColors(const ColorRGBAf& a, const ColorRGBAf& b, float t)
{
    return ColorRGBAf{a.r * t + b.r * (1.0f - t), a.g * t + b.g * (1.0f - t), a.b * t + b.b * (1.0f - t),
                      a.a * t + b.a * (1.0f - t)};
}

// The noise repeats every 256 units along each axis and mirrors about zero: a coordinate is
// brought into one period, so that a spread or size from data never leaves the noise's integer
// range (NaN counts as 0).
float NoiseCoordinate(float value)
{
    value = std::fabs(value);
    return std::isfinite(value) ? std::fmod(value, 256.0f) : 0.0f;
}

// Each channel clamped to 0..1 (NaN, from data, as 0), times 255, rounded.
ColorRGBA32 InstanceTint(const ColorRGBAf& color)
{
    // NaN fails the comparison with 0 and so takes the 0 branch; std::min alone wouldn't guarantee
    // that. A channel of 0.5 gives 127.5 + 0.5, stored as 128.
    const auto byte = [](float channel) {
        return static_cast<uint8_t>((channel > 0.0f ? std::min(channel, 1.0f) : 0.0f) * 255.0f + 0.5f);
    };
    return ColorRGBA32(byte(color.r), byte(color.g), byte(color.b), byte(color.a));
}

// The density is a factor of 0..1, as the terrain's setter keeps it; one outside (NaN, from a
// script, passes that setter) would make the counts negative or past any integer, so it is held
// to the range here too, NaN as 0.
float UsableDensity(float density)
{
    // Written as "greater than 0" on purpose of NaN, which fails the test and ends as 0 rather
    // than passing through a clamp.
    return density > 0.0f ? std::min(density, 1.0f) : 0.0f;
}

// Multiplies two bytes as fractions, without a division. The + 1 makes 255 neutral: 256 * 200 >> 8
// is 200 again, while 127 halves it to 100 and 0 always gives 0.
uint8_t TintChannel(uint8_t instance, uint8_t prototype)
{
    return static_cast<uint8_t>(((static_cast<uint32_t>(instance) + 1) * prototype) >> 8);
}
}

// Decides whether a layer contributes to a mesh of this render mode; null means skip it. The count
// and the fill pass both ask here, so they agree on the layers. A prototype that is returned has
// at least one vertex, which both passes rely on when they divide by its vertex count.
const DetailPrototype* DetailDatabase::LayerPrototype(const DetailPatch& patch, size_t layer, int renderMode) const
{
    const size_t index = patch.layerIndices[layer];
    if (index >= m_DetailPrototypes.size())
        return nullptr;
    const DetailPrototype& prototype = m_DetailPrototypes[index];
    if (prototype.renderMode != renderMode || prototype.vertices.empty())
        return nullptr;
    if (m_PatchSamples <= 0)
        return nullptr;
    // At least 1 after the check above, so the division below is defined; 64 bits keep the square
    // from overflowing.
    const uint64_t cells = static_cast<uint64_t>(m_PatchSamples) * static_cast<uint64_t>(m_PatchSamples);
    // The layer's whole block of counts must lie inside the array. With 8 samples a block is 64
    // bytes, so 150 bytes hold two full layers and layer 2 is refused.
    if (layer + 1 > patch.numberOfObjects.size() / cells)
        return nullptr;
    return &prototype;
}

// Sizes the arrays for FillPatchMesh without drawing any random numbers. It must round each cell
// as the fill does, with the same dither offset and density, or the two passes would disagree on
// how many instances a cell gets.
void DetailDatabase::CountPatchGeometry(const DetailPatch& patch, int renderMode, float density, int& vertexCount,
                                        int& indexCount) const
{
    vertexCount = 0;
    indexCount = 0;
    density = UsableDensity(density);
    const int samples = m_PatchSamples;
    for (size_t layer = 0; layer < patch.layerIndices.size(); ++layer)
    {
        const DetailPrototype* prototype = LayerPrototype(patch, layer, renderMode);
        if (prototype == nullptr)
            continue;
        const int vertices = static_cast<int>(prototype->vertices.size());
        // Counts lie layer after layer, each layer row by row. With 8 samples, layer 2, row 1,
        // column 3 is byte 2 * 64 + 8 + 3 = 139.
        const uint8_t* counts = patch.numberOfObjects.data() + layer * static_cast<size_t>(samples) * samples;
        int64_t sum = 0;
        for (int row = 0; row < samples; ++row)
        {
            for (int column = 0; column < samples; ++column)
            {
                const int wanted = counts[row * samples + column];
                if (wanted != 0)
                    sum += static_cast<int64_t>(static_cast<float>(wanted) * density + DitherOffset(column, row));
            }
        }
        // Only whole instances count, within the room that earlier layers left: 10 free vertices
        // and a prototype of 4 give 2 instances. A prototype larger than the room left gives 0,
        // and a later, smaller one may still fit.
        const int64_t count = std::min<int64_t>(sum, (kDetailPatchMaxVertices - vertexCount) / vertices);
        indexCount += static_cast<int>(count) * static_cast<int>(prototype->triangles.size());
        vertexCount += vertices * static_cast<int>(count);
    }
}

// Returns null for a patch outside the grid and for one with nothing to draw in this mode;
// DetailPatchRenderer records that as an empty entry and doesn't ask again while it stays built.
// The caller owns the mesh that is returned.
Mesh* DetailDatabase::CreatePatchMesh(int x, int z, const Vector3f& size, int renderMode, float density)
{
    const int64_t index = static_cast<int64_t>(x) + static_cast<int64_t>(z) * m_PatchCount;
    // x needs its own upper check, because the index alone would run into the next row: with 16
    // patches per side, x = 16, z = 0 is also the index of x = 0, z = 1. A z that is too large
    // shows up as an index past the array.
    if (x < 0 || z < 0 || x >= m_PatchCount || index >= static_cast<int64_t>(m_Patches.size()))
        return nullptr;
    density = UsableDensity(density);
    int vertexCount = 0;
    int indexCount = 0;
    CountPatchGeometry(m_Patches[static_cast<size_t>(index)], renderMode, density, vertexCount, indexCount);
    // Also guarantees FillPatchMesh at least one vertex, which it needs when it takes the address
    // of the first UV.
    if (vertexCount == 0 || indexCount == 0)
        return nullptr;
    Mesh* mesh = CreateObjectOfType<Mesh>();
    if (mesh == nullptr)
        return nullptr;
    mesh->Reset();
    mesh->AwakeFromLoad(kAwakeInstantiated);
    mesh->SetHideFlags(13);
    FillPatchMesh(*mesh, x, z, size, renderMode, density, vertexCount, indexCount);
    return mesh;
}

// Expects arguments that CreatePatchMesh has already checked: a patch inside the grid, a density
// of 0..1 and the totals of the count pass for the same mode and density. Nothing is checked again
// here.
void DetailDatabase::FillPatchMesh(Mesh& mesh, int x, int z, const Vector3f& size, int renderMode, float density,
                                   int vertexCount, int indexCount)
{
    const DetailPatch& patch = m_Patches[static_cast<size_t>(x) + static_cast<size_t>(z) * static_cast<size_t>(m_PatchCount)];
    const Heightmap& heightmap = m_Owner->GetHeightmap();
    const int samples = m_PatchSamples;
    const float patchCount = static_cast<float>(m_PatchCount);
    const float sampleCount = static_cast<float>(samples);
    const bool billboard = renderMode == kDetailBillboard;

    std::vector<Vector3f> positions(static_cast<size_t>(vertexCount));
    std::vector<ColorRGBA32> colors(static_cast<size_t>(vertexCount));
    std::vector<Vector3f> normals(static_cast<size_t>(vertexCount));
    std::vector<Vector2f> uv0(static_cast<size_t>(vertexCount));
    std::vector<Vector2f> uv1(static_cast<size_t>(vertexCount));
    // Four floats per vertex, and only for billboards, whose corner offsets travel in the
    // tangents.
    std::vector<float> tangents(billboard ? static_cast<size_t>(vertexCount) * 4 : 0);
    std::vector<uint16_t> indices(static_cast<size_t>(indexCount));
    int written = 0;        // vertices
    int indicesWritten = 0; // indices
    float largestHalfWidth = 0.0f;
    float largestHeight = 0.0f;

    for (size_t layer = 0; layer < patch.layerIndices.size(); ++layer)
    {
        const DetailPrototype* prototype = LayerPrototype(patch, layer, renderMode);
        if (prototype == nullptr)
            continue;
        const int vertices = static_cast<int>(prototype->vertices.size());
        const int triangleIndices = static_cast<int>(prototype->triangles.size());
        const uint8_t* counts = patch.numberOfObjects.data() + layer * static_cast<size_t>(samples) * samples;
        for (int row = 0; row < samples; ++row)
        {
            for (int column = 0; column < samples; ++column)
            {
                const int wanted = counts[row * samples + column];
                if (wanted == 0)
                    continue;
                // The seed depends only on the patch, layer and cell, with unsigned wraparound.
                // For 16 patches, 8 samples, x = 1, z = 2, layer 1, row 3, column 4 it is 18 *
                // 1013 + 64 + 24 + 4 = 18326. Changing any term moves the details on existing
                // terrains. As each instance of a mode takes the same number of draws, a lower
                // density keeps the first instances of a cell where they were.
                Seed((static_cast<uint32_t>(z) + static_cast<uint32_t>(m_PatchCount) * static_cast<uint32_t>(x)) *
                         1013u +
                     static_cast<uint32_t>(layer) * static_cast<uint32_t>(samples) * static_cast<uint32_t>(samples) +
                     static_cast<uint32_t>(row) * static_cast<uint32_t>(samples) + static_cast<uint32_t>(column));
                // The room left limits the wanted number before the density scales it, whereas the
                // count pass limits the scaled sum.
                const int budget = std::min(wanted, (kDetailPatchMaxVertices - written) / vertices);
                int instances = static_cast<int>(DitherOffset(column, row) + static_cast<float>(budget) * density);
                // Never past what the count pass sized the arrays for.
                instances = std::min(instances, (vertexCount - written) / vertices);
                // A prototype without triangles takes no index room, and dividing by its count
                // would be a division by zero.
                if (triangleIndices > 0)
                    instances = std::min(instances, (indexCount - indicesWritten) / triangleIndices);
                for (int instance = 0; instance < instances; ++instance)
                {
                    // Two separate statements fix the order of the draws; inside one expression
                    // the compiler could choose it, and the placement could differ between builds.
                    const float draw1 = DrawFloat();
                    const float draw2 = DrawFloat();
                    // Position as a fraction of the whole terrain. Patch 3 of 16, column 4 of 8
                    // and a draw of 0.5 give (3 + 4.5 / 8) / 16, about 0.2227, or about 222.7
                    // units on a terrain 1000 wide.
                    const float u = (static_cast<float>(x) + (static_cast<float>(column) + draw1) / sampleCount) /
                                    patchCount;
                    const float v =
                        (static_cast<float>(z) + (static_cast<float>(row) + draw2) / sampleCount) / patchCount;
                    const Vector3f position(u * size.x, heightmap.GetInterpolatedHeight(u, v), v * size.z);
                    // Shifts and scales the noise to roughly 0..1: -0.69 gives 0, 0 gives about
                    // 0.465 and 0.793 gives 1. The same t drives colour and size, so instances
                    // near the healthy colour are also near the maximum width and height. Nearby
                    // instances get similar values, as the noise is sampled by position.
                    const float t = (PerlinNoise2D(NoiseCoordinate(prototype->noiseSpread * u * size.x),
                                                   NoiseCoordinate(prototype->noiseSpread * v * size.z)) +
                                     0.69f) /
                                    1.483f;
                    const ColorRGBA32 tint = InstanceTint(MixColors(prototype->healthyColor, prototype->dryColor, t));
                    const size_t first = static_cast<size_t>(written);
                    // All vertices of an instance share its terrain position here, so whatever is
                    // looked up with the second UV set is uniform over the instance.
                    for (int k = 0; k < vertices; ++k)
                        uv1[first + k] = Vector2f{u, v};
                    if (billboard)
                    {
                        // Half the width between minimum and maximum, since the corners lie on
                        // both sides of the foot: widths 1 to 2 at t = 0.5 give 0.75.
                        const float halfWidth =
                            prototype->minWidth / 2.0f + (prototype->maxWidth - prototype->minWidth) / 2.0f * t;
                        const float height = prototype->minHeight + (prototype->maxHeight - prototype->minHeight) * t;
                        const Vector3f normal = heightmap.GetInterpolatedNormal(u, v);
                        // The corners' offsets from the foot, for the camera-facing shader; a
                        // prototype of more than four vertices has none past the fourth.
                        const float corners[4][2] = {
                            {-halfWidth, 0.0f}, {-halfWidth, height}, {halfWidth, height}, {halfWidth, 0.0f}};
                        for (int k = 0; k < vertices; ++k)
                        {
                            positions[first + k] = position;
                            uv0[first + k] = prototype->uvs[k];
                            normals[first + k] = normal;
                            float* tangent = &tangents[(first + k) * 4];
                            tangent[0] = k < 4 ? corners[k][0] : 0.0f;
                            tangent[1] = k < 4 ? corners[k][1] : 0.0f;
                            tangent[2] = 0.0f;
                            tangent[3] = 0.0f;
                        }
                        largestHalfWidth = std::max(largestHalfWidth, halfWidth);
                        largestHeight = std::max(largestHeight, height);
                    }
                    else
                    {
                        // This is half the turn, as a quaternion takes the sine and cosine of the
                        // half angle. A draw of 0.25 gives pi / 4 here and a quarter turn about
                        // the vertical axis. The draw comes after the two for the position and is
                        // made only for the mesh modes.
                        const float angle = DrawFloat() * 3.14159265358979f;
                        const Quaternionf rotation(0.0f, std::sin(angle), 0.0f, std::cos(angle));
                        const float width = prototype->minWidth * (1.0f - t) + prototype->maxWidth * t;
                        const float height = prototype->minHeight * (1.0f - t) + prototype->maxHeight * t;
                        Matrix4x4f matrix;
                        // The width scales both horizontal axes, so the prototype keeps its
                        // proportions in plan; only the height is independent.
                        matrix.SetTRS(position, rotation, Vector3f(width, height, width));
                        // Waving meshes take the ground's normal for all their vertices and so are
                        // lit like the terrain beneath them; the other mesh mode turns the
                        // prototype's own normals with the instance.
                        const Vector3f groundNormal =
                            renderMode == kDetailWavingMesh ? heightmap.GetInterpolatedNormal(u, v) : Vector3f();
                        for (int k = 0; k < vertices; ++k)
                        {
                            positions[first + k] = matrix.MultiplyPoint3(prototype->vertices[k]);
                            uv0[first + k] = prototype->uvs[k];
                            normals[first + k] = renderMode == kDetailWavingMesh
                                                     ? groundNormal
                                                     : RotateVectorByQuat(rotation, prototype->normals[k]);
                        }
                    }
                    for (int k = 0; k < vertices; ++k)
                    {
                        const ColorRGBA32& source = prototype->colors[k];
                        colors[first + k] = ColorRGBA32(TintChannel(tint.r, source.r), TintChannel(tint.g, source.g),
                                                        TintChannel(tint.b, source.b), TintChannel(tint.a, source.a));
                    }
                    // Prototype indices start at 0 and are moved to the instance's first vertex:
                    // for the second instance of a 4-vertex prototype, 0, 1, 2 become 4, 5, 6.
                    // This has to happen before written advances below.
                    for (int k = 0; k < triangleIndices; ++k)
                        indices[static_cast<size_t>(indicesWritten + k)] =
                            static_cast<uint16_t>(prototype->triangles[k] + written);
                    indicesWritten += triangleIndices;
                    written += vertices;
                }
            }
        }
    }

    // The numbers actually written, which can be below the totals the arrays were sized for: with
    // room for 10 instances, a cell wanting 20 at density 0.5 is counted as 10 but filled with 5.
    // The unused tail must not reach the mesh.
    const auto count = static_cast<uint32_t>(written);
    mesh.Clear(true);
    mesh.SetVertices(positions.data(), count);
    mesh.SetNormals(normals.data(), count);
    mesh.SetColors32(colors.data(), count);
    mesh.SetUv(0, &uv0[0].x, count);
    mesh.SetUv(1, &uv1[0].x, count);
    if (billboard)
        mesh.SetTangents(tangents.data(), count);
    mesh.SetIndices(indices.data(), static_cast<uint32_t>(indicesWritten), 0, kPrimitiveTriangles, kIndices16Bit);
    mesh.SetChannelsDirty(mesh.GetAvailableChannels(), true);
    // Must come before the billboard correction, which widens the box computed from the vertices.
    mesh.RecalculateBounds();
    if (billboard)
    {
        // Every billboard vertex sits at its instance's foot: room for the quads it becomes.
        AABB bounds = mesh.GetBounds();
        // The quad's axes follow the camera, so its height can also lean sideways; the larger of
        // the two sizes covers x and z in any direction.
        const float reach = std::max(largestHalfWidth, largestHeight);
        // Raising the centre and the extent by the same half height keeps the bottom in place and
        // lifts the top: for a height of 2 both grow by 1, and the top rises by 2.
        bounds.center.y += largestHeight / 2.0f;
        bounds.extents = bounds.extents + Vector3f(reach, largestHeight / 2.0f, reach);
        mesh.SetBounds(bounds);
    }
}
