// DynamicMesh: an editable polygon mesh for carving one tile. Vertices are kept relative to the
// tile centre on a grid of step q and welded through a fixed hash (equal grid points are one
// vertex); polygons of 3 to 6 vertices remember the tile polygon they stem from and whether
// carving made them. Polygons are clipped by carve hulls, the rest of each cut polygon is
// triangulated and merged into convex pieces, and the result is compacted, linked and written
// as a tile blob (DynamicMeshTile.cpp). Memory from the navigation label.
#pragma once

#include <cstdint>

#include "Runtime/core/math/Vector3.h"
#include "Runtime/serialize/DynamicArray.h"

struct CarveHull;
struct dtMeshTile;

class DynamicMesh
{
public:
    static constexpr int kMaxPolygonVertices = 6;
    // A tile blob holds at most this many polygons from carving.
    static constexpr int kMaxPolygons = 4096;
    // Vertex indices are 16 bits, 0xffff meaning none.
    static constexpr int kMaxVertices = 0xffff;
    static constexpr int kBucketCount = 4096;
    static constexpr uint16_t kNone = 0xffff;

    struct Polygon
    {
        // Neighbour polygon index + 1 per edge, 0 for none.
        uint16_t neighbours[kMaxPolygonVertices];
        uint16_t verts[kMaxPolygonVertices];
        uint8_t vertCount;
        // 1 for a polygon carving made, 0 for one taken over from the tile.
        uint8_t carved;
    };

    explicit DynamicMesh(float quantization);

    // Append a vertex (on the grid) without looking for an equal one, or find the equal one
    // first. Past the index range the carve fails: logged once, -1 or false from then on.
    bool AddVertex(const float* position);
    int AddOrFindVertex(const float* position);
    // A polygon of existing vertices, from tile polygon `source`.
    void AddPolygon(const uint16_t* verts, int vertCount, int source, bool carved = false);

    // Cuts every hull, in order, out of the polygons; true when any polygon was cut and the
    // carve did not fail.
    bool ClipPolygons(const CarveHull* hulls, int hullCount);
    // Drops unused vertices (numbering the rest by first use) and links neighbouring polygons.
    void FinalizeMesh();
    // The new tile blob for the tile this mesh was made from (its vertices relative to centre),
    // owned by the caller (dtFree); null when there are too many polygons (logged) or no memory.
    unsigned char* BuildTileData(const dtMeshTile& tile, const float* centre, int& dataSize) const;

    float GetQuantization() const { return m_Quantization; }
    bool HasFailed() const { return m_Failed; }
    int GetVertexCount() const { return static_cast<int>(m_Vertices.size()); }
    const Vector3f& GetVertex(int index) const { return m_Vertices[static_cast<size_t>(index)]; }
    int GetPolygonCount() const { return static_cast<int>(m_Polygons.size()); }
    const Polygon& GetPolygon(int index) const { return m_Polygons[static_cast<size_t>(index)]; }
    int GetSourcePolygon(int index) const { return m_PolygonSources[static_cast<size_t>(index)]; }

    // One vertex of a polygon being clipped: its position and where it came from (the index of
    // an uncut polygon's vertex, or 0x80 | plane for a point a plane made).
    struct ClipVertex
    {
        float position[3];
        int code;
    };
    static constexpr int kMaxClipVertices = 32;
    static constexpr int kPlaneCode = 0x80;

    // A convex piece of a cut polygon.
    struct Piece
    {
        float verts[kMaxPolygonVertices][3];
        int vertCount;
    };
    static constexpr int kMaxPieces = 64;

private:
    struct GridPoint
    {
        int64_t x, y, z;
    };

    GridPoint Quantize(const float* position) const;
    Vector3f ToPosition(const GridPoint& point) const;
    int Bucket(const GridPoint& point) const;
    bool AppendVertex(const GridPoint& point);
    void FailTooManyVertices();

    // The pieces that remain of polygon `index` outside the inner polygon (DynamicMeshClip.cpp).
    int CutPolygon(int index, const ClipVertex* inner, int innerCount, const CarveHull& hull, Piece* pieces) const;
    bool ReplaceByPieces(int index, const Piece* pieces, int pieceCount);

    float m_Quantization;
    bool m_Failed = false;
    DynamicArray<Vector3f> m_Vertices;
    DynamicArray<uint16_t> m_BucketHeads;
    DynamicArray<uint16_t> m_NextInBucket;
    DynamicArray<Polygon> m_Polygons;
    DynamicArray<int32_t> m_PolygonSources;
};
