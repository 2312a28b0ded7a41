/*
 * Finds the ground height at a point on a navigation polygon, and loads the terrain list that
 * takes part in the search. getHeight lifts the point, tests the polygon's detail triangles, then
 * asks the terrain manager about each listed terrain. Both searches go through KeepClosest and
 * measure from the same raised height, so their winners can be compared directly at the end.
 */
#include "Runtime/navmesh/HeightMeshQuery.h"

#include <cmath>
#include <cstdint>

#include "Runtime/core/modules/ITerrainManager.h"
#include "Runtime/core/modules/ModuleInterfaces.h"
#include "Runtime/navmesh/pathfinding/NavMeshMath.h"
#include "Runtime/serialize/TransferFunctions.h"

template <class TransferFunction>
void HeightmapData::Transfer(TransferFunction& transfer)
{
    TRANSFER(position);
    TRANSFER(terrainData);
}

template void HeightmapData::Transfer(BinaryReadTransfer&);
template void HeightmapData::Transfer(BinaryWriteTransfer&);
template void HeightmapData::Transfer(RemapPPtrTransfer&);
template void HeightmapData::Transfer(TypeTreeTransfer&);

void ReadHeightmaps(DynamicArray<HeightmapData>& heightmaps, BinaryReadTransfer& transfer)
{
    CachedReader& reader = transfer.GetCachedReader();
    if (!reader.HasSelectedResourceImage())
    {
        transfer.Transfer(heightmaps, "m_Heightmaps");
        return;
    }
    int32_t count = 0;
    uint32_t offset = 0;
    reader.Read(count);
    reader.Read(offset);
    const ResourceImage* image = reader.GetSelectedResourceImage();
    // The image pointer is taken first, as it comes from the selection cleared here. Clearing
    // before the checks means that no early return leaves the request pending.
    reader.ClearResourceImageSelection();
    heightmaps.clear();
    // A negative count must stop here: cast to an unsigned 64-bit value it would become a huge
    // size.
    if (count <= 0 || reader.HasFailed() || image == nullptr)
        return;
    // The count comes from the data: 64-bit arithmetic and the image's own range test.
    const uint64_t size = static_cast<uint64_t>(count) * sizeof(HeightmapData);
    if (!image->ContainsRange(offset, size))
        return;
    const uint8_t* first = image->GetData() + offset;
    if (reinterpret_cast<uintptr_t>(first) % alignof(HeightmapData) != 0)
        return;
    HeightmapData* records = reinterpret_cast<HeightmapData*>(const_cast<uint8_t*>(first));
    heightmaps.assign_external(records, records + count);
}

namespace
{
// The first hit is kept; a later one only when strictly closer to the reference height.
void KeepClosest(float candidate, float reference, bool& hit, float& best)
{
    // With reference 5, candidates 3 and 7 are both 2 away and 3 stays; 5.5 would then replace it.
    if (!hit || std::fabs(candidate - reference) < std::fabs(best - reference))
        best = candidate;
    hit = true;
}

bool DetailMeshHeight(const dtMeshTile& tile, const dtPolygon& poly, const float* point, float& height)
{
    // The index comes from pointer distance, so the polygon must be an element of this tile's
    // array.
    const int polyIndex = static_cast<int>(&poly - tile.polys);
    if (polyIndex >= tile.header->detailMeshCount)
        return false;
    const dtDetailMesh& detail = tile.detailMeshes[polyIndex];
    bool hit = false;
    for (int t = 0; t < detail.triCount; ++t)
    {
        const dtDetailTriangle& tri = tile.detailTris[detail.triBase + t];
        const float* v[3];
        for (int k = 0; k < 3; ++k)
        {
            // Indices below the polygon's vertex count name its own corners, later ones the extra
            // detail vertices. With 4 corners, 2 is corner 2 and 6 is detail vertex vertBase + 2;
            // each vertex takes 3 floats.
            const int vertex = tri.verts[k];
            v[k] = vertex < poly.vertCount ? &tile.verts[poly.verts[vertex] * 3]
                                           : &tile.detailVerts[(detail.vertBase + (vertex - poly.vertCount)) * 3];
        }
        float h;
        if (dtClosestHeightPointTriangle(point, v[0], v[1], v[2], h))
            KeepClosest(h, point[1], hit, height);
    }
    return hit;
}
}

dtStatus HeightMeshQuery::getHeight(const dtMeshTile* tile, const dtPolygon* poly, const float* pos,
                                    float* height) const
{
    const float raised[3] = {pos[0], pos[1] + m_VerticalOffset, pos[2]};
    float meshHeight = 0.0f;
    const bool meshHit = DetailMeshHeight(*tile, *poly, raised, meshHeight);

    float terrainHeight = 0.0f;
    bool terrainHit = false;
    ITerrainManager* terrains = GetITerrainManager();
    if (terrains != nullptr && m_Heightmaps != nullptr)
    {
        const Vector3f point(raised[0], raised[1], raised[2]);
        for (const HeightmapData& heightmap : *m_Heightmaps)
        {
            float h;
            if (terrains->GetInterpolatedHeight(heightmap.terrainData, heightmap.position, point, h))
                KeepClosest(h, raised[1], terrainHit, terrainHeight);
        }
    }

    // For a point at 1.0 and an offset of 0.5 the reference is 1.5: a terrain at 1.8 beats a mesh
    // at 1.0, being 0.3 away against 0.5.
    if (meshHit && terrainHit)
        *height = std::fabs(terrainHeight - raised[1]) <= std::fabs(meshHeight - raised[1]) ? terrainHeight : meshHeight;
    else if (meshHit || terrainHit)
        *height = terrainHit ? terrainHeight : meshHeight;
    else
    {
        *height = pos[1];
        return DT_FAILURE;
    }
    return DT_SUCCESS;
}
