/*
 * Holds the vertices and polygons of one tile while it is carved, then turns them into a linked
 * mesh. Tile vertices are appended without welding, so the vertex numbers in the tile's own
 * polygons keep their meaning here; points that clipping creates go through the hash and share an
 * index when they fall on the same grid point. Running out of indices sets a failure flag that
 * nothing resets. FinalizeMesh belongs after the last cut: it renumbers the vertices, while the
 * hash chains keep the old numbers.
 */
#include "Runtime/navmesh/carving/DynamicMesh.h"

#include <algorithm>
#include <cmath>

#include "Runtime/core/logging/Log.h"

namespace
{
// Grid coordinates stay far inside 64 bits whatever the tile holds.
constexpr double kGridLimit = 1125899906842624.0;

int64_t GridCoordinate(float value, float step)
{
    // Rounds to the nearest grid line, halves upward: with step 0.25, 0.3 gives floor(1.2 + 0.5) =
    // 1. The clamp has to come before the cast, since converting a double outside the range of
    // int64_t is undefined.
    const double scaled = std::floor(static_cast<double>(value) / step + 0.5);
    return static_cast<int64_t>(std::clamp(scaled, -kGridLimit, kGridLimit));
}

// An edge from v0 to v1 of polygon `polygon`, edge `edge`.
struct MeshEdge
{
    uint16_t v0;
    uint16_t v1;
    int32_t polygon;
    int32_t edge;
    bool paired;
};
}

DynamicMesh::DynamicMesh(float quantization)
    : m_Quantization(quantization), m_Vertices(kMemNavigation), m_BucketHeads(kMemNavigation),
      m_NextInBucket(kMemNavigation), m_Polygons(kMemNavigation), m_PolygonSources(kMemNavigation)
{
    m_BucketHeads.resize_initialized(kBucketCount, kNone);
    // One link per possible index, so AppendVertex can store a link without growing this array.
    m_NextInBucket.resize_initialized(static_cast<size_t>(kMaxVertices) + 1, kNone);
}

DynamicMesh::GridPoint DynamicMesh::Quantize(const float* position) const
{
    return GridPoint{GridCoordinate(position[0], m_Quantization), GridCoordinate(position[1], m_Quantization),
                     GridCoordinate(position[2], m_Quantization)};
}

Vector3f DynamicMesh::ToPosition(const GridPoint& point) const
{
    return Vector3f(m_Quantization * static_cast<float>(point.x), m_Quantization * static_cast<float>(point.y),
                    m_Quantization * static_cast<float>(point.z));
}

int DynamicMesh::Bucket(const GridPoint& point) const
{
    // Negative coordinates wrap in unsigned arithmetic, which is well defined, and the mask works
    // because the bucket count is a power of two. Point (0, 1, 0) gives -1983, which lands in
    // bucket 4096 - 1983 = 2113.
    const uint64_t hash = static_cast<uint64_t>(point.x) * 835u + static_cast<uint64_t>(point.z) * 799u -
                          static_cast<uint64_t>(point.y) * 1983u;
    return static_cast<int>(hash & (kBucketCount - 1));
}

void DynamicMesh::FailTooManyVertices()
{
    if (!m_Failed)
        LogError(FormatString("NavMesh carving failed. Too many vertices created (%i where maximum is %i)",
                              kMaxVertices + 1, kMaxVertices));
    m_Failed = true;
}

bool DynamicMesh::AppendVertex(const GridPoint& point)
{
    if (m_Failed || m_Vertices.size() >= static_cast<size_t>(kMaxVertices))
    {
        FailTooManyVertices();
        return false;
    }
    // The check above keeps the size below 65535 here, so the highest index given out is 65534 and
    // never equals kNone, which ends the hash chains.
    const uint16_t index = static_cast<uint16_t>(m_Vertices.size());
    m_Vertices.push_back(ToPosition(point));
    const int bucket = Bucket(point);
    m_NextInBucket[index] = m_BucketHeads[static_cast<size_t>(bucket)];
    m_BucketHeads[static_cast<size_t>(bucket)] = index;
    return true;
}

bool DynamicMesh::AddVertex(const float* position)
{
    return AppendVertex(Quantize(position));
}

int DynamicMesh::AddOrFindVertex(const float* position)
{
    const GridPoint point = Quantize(position);
    const Vector3f snapped = ToPosition(point);
    for (uint16_t i = m_BucketHeads[static_cast<size_t>(Bucket(point))]; i != kNone; i = m_NextInBucket[i])
    {
        // Exact comparison is enough because stored positions come from ToPosition too: equal grid
        // points give identical floats. Different points can share a bucket, so the position must
        // still be compared.
        const Vector3f& other = m_Vertices[i];
        if (other.x == snapped.x && other.y == snapped.y && other.z == snapped.z)
            return i;
    }
    if (!AppendVertex(point))
        return -1;
    return static_cast<int>(m_Vertices.size()) - 1;
}

void DynamicMesh::AddPolygon(const uint16_t* verts, int vertCount, int source, bool carved)
{
    Polygon polygon = {};
    polygon.vertCount = static_cast<uint8_t>(vertCount);
    polygon.carved = carved ? 1 : 0;
    for (int k = 0; k < vertCount; ++k)
        polygon.verts[k] = verts[k];
    m_Polygons.push_back(polygon);
    // Sources run parallel to the polygons; whoever moves or drops a polygon must do the same
    // here.
    m_PolygonSources.push_back(source);
}

void DynamicMesh::FinalizeMesh()
{
    // Vertices numbered by first use; those no polygon uses go.
    DynamicArray<uint16_t> remap(kMemNavigation);
    remap.resize_initialized(m_Vertices.size(), kNone);
    DynamicArray<Vector3f> used(kMemNavigation);
    for (Polygon& polygon : m_Polygons)
    {
        for (int k = 0; k < polygon.vertCount; ++k)
        {
            uint16_t& vertex = polygon.verts[k];
            if (remap[vertex] == kNone)
            {
                remap[vertex] = static_cast<uint16_t>(used.size());
                used.push_back(m_Vertices[vertex]);
            }
            vertex = remap[vertex];
        }
    }
    m_Vertices = used;

    // Edges running up the vertex order are recorded; each edge running down pairs with the
    // first unpaired recorded edge over the same two vertices.
    DynamicArray<MeshEdge> edges(kMemNavigation);
    for (size_t p = 0; p < m_Polygons.size(); ++p)
    {
        Polygon& polygon = m_Polygons[p];
        std::fill(std::begin(polygon.neighbours), std::end(polygon.neighbours), uint16_t(0));
        for (int k = 0; k < polygon.vertCount; ++k)
        {
            const uint16_t v0 = polygon.verts[k];
            const uint16_t v1 = polygon.verts[(k + 1) % polygon.vertCount];
            if (v0 < v1)
                edges.push_back(MeshEdge{v0, v1, static_cast<int32_t>(p), k, false});
        }
    }
    const auto byVertices = [](const MeshEdge& a, const MeshEdge& b) {
        return a.v0 != b.v0 ? a.v0 < b.v0 : a.v1 < b.v1;
    };
    // A stable sort keeps edges over the same two vertices in polygon order, so the search below
    // takes the lowest numbered polygon first.
    std::stable_sort(edges.begin(), edges.end(), byVertices);
    for (size_t p = 0; p < m_Polygons.size(); ++p)
    {
        Polygon& polygon = m_Polygons[p];
        for (int k = 0; k < polygon.vertCount; ++k)
        {
            const uint16_t v0 = polygon.verts[k];
            const uint16_t v1 = polygon.verts[(k + 1) % polygon.vertCount];
            // An edge whose ends were welded into one vertex is neither recorded above nor paired
            // here, so its neighbour stays 0.
            if (v0 <= v1)
                continue;
            const MeshEdge key{v1, v0, 0, 0, false};
            for (MeshEdge* edge = std::lower_bound(edges.begin(), edges.end(), key, byVertices);
                 edge != edges.end() && edge->v0 == v1 && edge->v1 == v0; ++edge)
            {
                if (edge->paired)
                    continue;
                edge->paired = true;
                // Both sides are linked at once. If polygon 0 has edge 2 to 5 and polygon 3 has
                // edge 5 to 2, polygon 3 stores 0 + 1 = 1 and polygon 0 stores 3 + 1 = 4.
                polygon.neighbours[k] = static_cast<uint16_t>(edge->polygon + 1);
                m_Polygons[static_cast<size_t>(edge->polygon)].neighbours[edge->edge] = static_cast<uint16_t>(p + 1);
                break;
            }
        }
    }
}
