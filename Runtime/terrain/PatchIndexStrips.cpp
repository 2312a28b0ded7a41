#include "Runtime/terrain/PatchIndexStrips.h"

#include <algorithm>

#include "Runtime/camera/mesh/Stripifier.h"
#include "Runtime/core/memory/Allocation.h"
#include "Runtime/core/process/StaticInitializers.h"

namespace patch_index_strips
{
enum PatchEdge
{
    kPatchEdgeLeft = 0,
    kPatchEdgeRight = 1,
    kPatchEdgeTop = 2,
    kPatchEdgeBottom = 3,
};

PatchIndexStrip* gPatchStrips = nullptr;
bool gPatchStripBuilt[kPatchEdgeMaskCount] = {};

void CreatePatchStripTable()
{
    gPatchStrips = new PatchIndexStrip[kPatchEdgeMaskCount];
    std::fill(std::begin(gPatchStripBuilt), std::end(gPatchStripBuilt), false);
}

void DestroyPatchStripTable()
{
    if (gPatchStrips != nullptr)
    {
        for (int mask = 0; mask < kPatchEdgeMaskCount; ++mask)
            FreeWithLabel(gPatchStrips[mask].indices, kMemTerrain);
    }
    delete[] gPatchStrips;
    gPatchStrips = nullptr;
}

const bool gPatchStripsRegistered =
    (RegisterStaticInitAndCleanup(&CreatePatchStripTable, &DestroyPatchStripTable, 0), true);

uint32_t PatchVertex(int i, int j)
{
    return static_cast<uint32_t>(i * 17 + j);
}

bool IsStitched(int edgeMask, int edge)
{
    return (edgeMask & (1 << edge)) == 0;
}

// Appends the triangle wound like the interior cells: clockwise seen from above with x to the
// right and z up, i.e. a negative signed area in (x, z).
void AddTriangle(std::vector<uint32_t>& triangles, uint32_t a, uint32_t b, uint32_t c)
{
    const int ax = static_cast<int>(a / 17), az = static_cast<int>(a % 17);
    const int bx = static_cast<int>(b / 17), bz = static_cast<int>(b % 17);
    const int cx = static_cast<int>(c / 17), cz = static_cast<int>(c % 17);
    const int area = (bx - ax) * (cz - az) - (bz - az) * (cx - ax);
    if (area > 0)
        std::swap(b, c);
    triangles.insert(triangles.end(), {a, b, c});
}

// Vertex n of the edge itself, and of the row or column beside it.
uint32_t EdgeVertex(int edge, int n)
{
    switch (edge)
    {
    case kPatchEdgeLeft: return PatchVertex(0, n);
    case kPatchEdgeRight: return PatchVertex(16, n);
    case kPatchEdgeTop: return PatchVertex(n, 16);
    default: return PatchVertex(n, 0);
    }
}

uint32_t InnerVertex(int edge, int n)
{
    switch (edge)
    {
    case kPatchEdgeLeft: return PatchVertex(1, n);
    case kPatchEdgeRight: return PatchVertex(15, n);
    case kPatchEdgeTop: return PatchVertex(n, 15);
    default: return PatchVertex(n, 1);
    }
}

// The two cells of segment k (edge vertices 2k to 2k + 2) as a fan around I(2k + 1).
void AddEdgeFan(std::vector<uint32_t>& triangles, int edge, int k)
{
    const uint32_t centre = InnerVertex(edge, 2 * k + 1);
    AddTriangle(triangles, InnerVertex(edge, 2 * k), EdgeVertex(edge, 2 * k), centre);
    AddTriangle(triangles, EdgeVertex(edge, 2 * k), EdgeVertex(edge, 2 * k + 2), centre);
    AddTriangle(triangles, EdgeVertex(edge, 2 * k + 2), InnerVertex(edge, 2 * k + 2), centre);
}

// A corner whose two edges are both stitched: the three cells beside the inner vertex C as four
// triangles. cornerX and cornerZ are 0 or 16; the signs point inwards.
void AddDoubleCorner(std::vector<uint32_t>& triangles, int cornerX, int cornerZ)
{
    const int sx = cornerX == 0 ? 1 : -1;
    const int sz = cornerZ == 0 ? 1 : -1;
    const auto at = [&](int i, int j) { return PatchVertex(cornerX + sx * i, cornerZ + sz * j); };
    const uint32_t centre = at(1, 1);
    AddTriangle(triangles, centre, at(0, 2), at(1, 2));
    AddTriangle(triangles, at(2, 0), centre, at(2, 1));
    AddTriangle(triangles, centre, at(0, 0), at(0, 2));
    AddTriangle(triangles, centre, at(2, 0), at(0, 0));
}

// A corner of edges a and b, where edge a's segment there is k = ka and edge b's is kb.
void AddCorner(std::vector<uint32_t>& triangles, int edgeMask, int a, int ka, int b, int kb, int cornerX, int cornerZ)
{
    const bool stitchedA = IsStitched(edgeMask, a);
    const bool stitchedB = IsStitched(edgeMask, b);
    if (stitchedA && stitchedB)
        AddDoubleCorner(triangles, cornerX, cornerZ);
    else if (stitchedA)
        AddEdgeFan(triangles, a, ka);
    else if (stitchedB)
        AddEdgeFan(triangles, b, kb);
}
}

void BuildPatchTriangleList(int edgeMask, std::vector<uint32_t>& triangles)
{
    using namespace patch_index_strips;
    triangles.clear();
    for (int edge : {kPatchEdgeLeft, kPatchEdgeRight, kPatchEdgeTop, kPatchEdgeBottom})
    {
        if (!IsStitched(edgeMask, edge))
            continue;
        for (int k = 1; k <= 6; ++k)
            AddEdgeFan(triangles, edge, k);
    }
    // Left-top, right-top, left-bottom, right-bottom. Along the left and right edges k counts
    // up with z, along the top and bottom edges with x.
    AddCorner(triangles, edgeMask, kPatchEdgeLeft, 7, kPatchEdgeTop, 0, 0, 16);
    AddCorner(triangles, edgeMask, kPatchEdgeRight, 7, kPatchEdgeTop, 7, 16, 16);
    AddCorner(triangles, edgeMask, kPatchEdgeLeft, 0, kPatchEdgeBottom, 0, 0, 0);
    AddCorner(triangles, edgeMask, kPatchEdgeRight, 0, kPatchEdgeBottom, 7, 16, 0);

    const int firstI = IsStitched(edgeMask, kPatchEdgeLeft) ? 1 : 0;
    const int endI = IsStitched(edgeMask, kPatchEdgeRight) ? 15 : 16;
    const int firstJ = IsStitched(edgeMask, kPatchEdgeBottom) ? 1 : 0;
    const int endJ = IsStitched(edgeMask, kPatchEdgeTop) ? 15 : 16;
    for (int j = firstJ; j < endJ; ++j)
    {
        for (int i = firstI; i < endI; ++i)
        {
            triangles.insert(triangles.end(), {PatchVertex(i, j), PatchVertex(i, j + 1), PatchVertex(i + 1, j + 1)});
            triangles.insert(triangles.end(), {PatchVertex(i, j), PatchVertex(i + 1, j + 1), PatchVertex(i + 1, j)});
        }
    }
}

const PatchIndexStrip& GetPatchIndexStrip(int edgeMask)
{
    using namespace patch_index_strips;
    static const PatchIndexStrip kNone;
    if (edgeMask < 0 || edgeMask >= kPatchEdgeMaskCount)
        return kNone;
    // A tool or test without the engine's start makes the table at once.
    if (gPatchStrips == nullptr)
        CreatePatchStripTable();
    PatchIndexStrip& entry = gPatchStrips[edgeMask];
    if (gPatchStripBuilt[edgeMask])
        return entry;
    gPatchStripBuilt[edgeMask] = true;
    std::vector<uint32_t> triangles;
    BuildPatchTriangleList(edgeMask, triangles);
    std::vector<uint32_t> strip;
    if (!Stripify(triangles.data(), static_cast<uint32_t>(triangles.size()), strip) || strip.empty())
        return entry;
    entry.indices = static_cast<uint16_t*>(
        AllocateWithLabel(strip.size() * sizeof(uint16_t), 16, kMemTerrain, 0, __FILE__, __LINE__));
    for (size_t k = 0; k < strip.size(); ++k)
        entry.indices[k] = static_cast<uint16_t>(strip[k]);
    entry.count = static_cast<int>(strip.size());
    return entry;
}
