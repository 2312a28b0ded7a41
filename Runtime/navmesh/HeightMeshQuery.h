// HeightMeshQuery: exact ground heights for the navigation queries of a mesh asset, from the
// detail triangles of the polygon and the terrains the asset lists, whichever lies closer to
// the raised point. Points into its asset's heightmap list, so the asset deletes it first.
// Uses the terrain through its module interface (no terrain, no terrain heights).
#pragma once

#include "Runtime/core/math/Vector3.h"
#include "Runtime/core/objects/PPtr.h"
#include "Runtime/navmesh/pathfinding/NavMeshQuery.h"
#include "Runtime/serialize/DynamicArray.h"
#include "Runtime/serialize/SerializeMacros.h"
#include "Runtime/serialize/SerializeTraits.h"

// A terrain whose heights agents follow: its world position and its terrain data.
struct HeightmapData
{
    Vector3f position;
    PPtr<Object> terrainData;

    DECLARE_SERIALIZE(HeightmapData)
};

class BinaryReadTransfer;

// Reads a heightmap list as "m_Heightmaps". With a resource-image request pending, the data holds
// a count and an offset instead: the list then views that range of the image in place when it
// lies wholly inside it (and is aligned), else it is empty; the request is cleared either way.
void ReadHeightmaps(DynamicArray<HeightmapData>& heightmaps, BinaryReadTransfer& transfer);

class HeightMeshQuery : public dtHeightQuery
{
public:
    HeightMeshQuery(const DynamicArray<HeightmapData>* heightmaps, float verticalOffset)
        : m_Heightmaps(heightmaps), m_VerticalOffset(verticalOffset)
    {
    }

    // Success with the hit closest to the point raised by the vertical offset (a terrain wins
    // a tie); failure, and the point's own height, without a hit.
    dtStatus getHeight(const dtMeshTile* tile, const dtPolygon* poly, const float* pos, float* height) const override;

    float GetVerticalOffset() const { return m_VerticalOffset; }

private:
    const DynamicArray<HeightmapData>* m_Heightmaps;
    float m_VerticalOffset;
};
