// Clipping a DynamicMesh by carve hulls: each polygon a hull meets is clipped to the part inside
// the hull, the rest of it is triangulated from the clipped points toward its own corners, and
// the triangles are merged back into convex pieces of at most six vertices.
#include <cmath>
#include <cstring>

#include "Runtime/navmesh/carving/CarveTile.h"
#include "Runtime/navmesh/carving/DynamicMesh.h"

namespace
{
using ClipVertex = DynamicMesh::ClipVertex;
using Piece = DynamicMesh::Piece;

// Merged corners must turn by more than this.
constexpr float kMinimumMergedCorner = 0.01f;

float PlaneDistance(const float* plane, const float* point)
{
    // Positive outside the hull, negative inside. BuildCarveHull makes unit normals, so the result
    // is a true distance and can be compared with the grid step.
    return plane[0] * point[0] + plane[1] * point[1] + plane[2] * point[2] + plane[3];
}

// The x-z cross product the merge tests use; positive where the tiles' winding turns.
float CrossXZ(const float* u, const float* w)
{
    // u along +z and w along +x give 1 * 1 - 0 * 0 = 1. Height is ignored, so convexity is judged
    // as seen from above.
    return u[2] * w[0] - u[0] * w[2];
}

void Subtract(float* result, const float* a, const float* b)
{
    result[0] = a[0] - b[0];
    result[1] = a[1] - b[1];
    result[2] = a[2] - b[2];
}

bool SamePoint(const float* a, const float* b)
{
    // No tolerance is needed: pieces of one polygon carry bitwise copies of the same corners and
    // clipped points, because snapping waits until the pieces are stored.
    return a[0] == b[0] && a[1] == b[1] && a[2] == b[2];
}

// The part of the polygon on the inner side of the plane: -1 when it lies wholly outside,
// else the vertex count written to out.
int ClipByPlane(const ClipVertex* in, int count, const float* plane, int planeIndex, float step, ClipVertex* out)
{
    // A convex polygon gains at most one corner per plane, so six corners and twelve planes need
    // at most 18 of these 32 slots.
    float distances[DynamicMesh::kMaxClipVertices];
    bool allInside = true;
    bool allOutside = true;
    for (int k = 0; k < count; ++k)
    {
        float d = PlaneDistance(plane, in[k].position);
        // A corner within one grid step of the plane counts as lying on it. The crossing test
        // below needs strictly opposite signs, so no extra point is made right beside such a
        // corner.
        if (std::fabs(d) < step)
            d = 0.0f;
        distances[k] = d;
        allInside = allInside && d < 0.0f;
        allOutside = allOutside && d > 0.0f;
    }
    if (allInside || count == 1)
    {
        std::memcpy(out, in, sizeof(ClipVertex) * static_cast<size_t>(count));
        return count;
    }
    if (allOutside)
        return -1;

    const int planeCode = DynamicMesh::kPlaneCode | planeIndex;
    int written = 0;
    for (int current = 0, previous = count - 1; current < count; previous = current++)
    {
        const float dp = distances[previous];
        const float dc = distances[current];
        if ((dp > 0.0f && dc < 0.0f) || (dp < 0.0f && dc > 0.0f))
        {
            // The signs differ, so the divisor cannot be zero. With dp = 3 and dc = -1, t = 3 / 4:
            // the crossing lies three quarters of the way from previous to current.
            const float t = dp / (dp - dc);
            ClipVertex& point = out[written++];
            for (int axis = 0; axis < 3; ++axis)
            {
                const float a = in[previous].position[axis];
                point.position[axis] = a + t * (in[current].position[axis] - a);
            }
            // A code describes the edge that arrives at its vertex. Where the outline comes back
            // inside, the arriving edge runs along the plane, so the point takes the plane's code.
            // Where it leaves, the point still lies on the edge toward current and takes that
            // corner's code. TriangulateRemainder depends on this to tell hull edges from polygon
            // edges.
            point.code = dp > 0.0f ? planeCode : in[current].code;
        }
        if (dc <= 0.0f)
        {
            out[written] = in[current];
            // A corner on the plane reached from outside also ends an edge along the plane, so its
            // own index gives way to the plane's code.
            if (dp > 0.0f && dc == 0.0f)
                out[written].code = planeCode;
            ++written;
        }
    }
    return written;
}

float Snap(float value, float step)
{
    return step * std::floor(value / step + 0.5f);
}

bool IsDegenerate(const float* a, const float* b, const float* c)
{
    // The cross product is zero when the corners coincide or lie on one line. It is taken in all
    // three dimensions, so a steep triangle with no area seen from above still passes.
    float u[3], w[3];
    Subtract(u, b, a);
    Subtract(w, c, a);
    const float cross[3] = {u[1] * w[2] - u[2] * w[1], u[2] * w[0] - u[0] * w[2], u[0] * w[1] - u[1] * w[0]};
    return cross[0] == 0.0f && cross[1] == 0.0f && cross[2] == 0.0f;
}

// Collects the triangles of a cut polygon's rest. A triangle is emitted only when it keeps an
// area, as given and with its clipped points snapped to the grid.
class Triangulation
{
public:
    Triangulation(float step, Piece* pieces) : m_Step(step), m_Pieces(pieces) {}

    // innerMask: bit k set when corner k is a clipped point.
    bool Emit(const float* a, const float* b, const float* c, int innerMask)
    {
        // Callers cannot tell a degenerate triangle from a full piece array; the walks in
        // TriangulateRemainder stop on either.
        if (IsDegenerate(a, b, c) || m_Count >= DynamicMesh::kMaxPieces)
            return false;
        const float* corners[3] = {a, b, c};
        float snapped[3][3];
        for (int k = 0; k < 3; ++k)
        {
            for (int axis = 0; axis < 3; ++axis)
                snapped[k][axis] = (innerMask >> k) & 1 ? Snap(corners[k][axis], m_Step) : corners[k][axis];
        }
        if (IsDegenerate(snapped[0], snapped[1], snapped[2]))
            return false;
        // The corners are stored as given, not snapped. Snapping above only predicts what
        // AddOrFindVertex will do later, so that no triangle collapses once it is on the grid.
        Piece& piece = m_Pieces[m_Count++];
        piece.vertCount = 3;
        for (int k = 0; k < 3; ++k)
            std::memcpy(piece.verts[k], corners[k], sizeof(float) * 3);
        return true;
    }

    int GetCount() const { return m_Count; }

private:
    float m_Step;
    Piece* m_Pieces;
    int m_Count = 0;
};

// Covers the polygon outside the clipped part. Take corners (x, z) 0 = (0, 0), 1 = (0, 4), 2 = (4,
// 4), 3 = (4, 0) and a plane keeping x <= 1 inside. Clipping yields P = (1, 0) with the plane's
// code, corners 0 and 1, and Q = (1, 4) with code 2. Corners 2 and 3 are equally far out and the
// first wins, so P, Q, 2 is emitted; the walk from P then adds P, 2, 3. MergePieces joins both
// into the quad P, Q, 2, 3.
void TriangulateRemainder(const float (*outer)[3], int outerCount, const ClipVertex* inner, int innerCount,
                          const CarveHull& hull, Triangulation& triangles)
{
    bool marked[DynamicMesh::kMaxPolygonVertices] = {};
    for (int i = 0; i < innerCount; ++i)
    {
        // marked[k] stands for the polygon edge that ends at corner k. An edge the clipped part
        // still touches is marked from the start, so no walk lays a triangle across it.
        if (inner[i].code < DynamicMesh::kPlaneCode)
            marked[inner[i].code] = true;
    }
    if (innerCount == 1)
    {
        // A single clipped point has no edge to build on, so it fans to the polygon's edges; those
        // that contain the point give no area and are refused by Emit.
        for (int j = 0; j < outerCount; ++j)
        {
            if (!marked[j])
                triangles.Emit(inner[0].position, outer[j], outer[(j + 1) % outerCount], 1);
        }
        return;
    }

    // Each clipped point a plane made fans to the corner farthest outside that plane: the
    // walks below start and end at those corners.
    int start[DynamicMesh::kMaxClipVertices];
    int end[DynamicMesh::kMaxClipVertices];
    for (int i = 0; i < innerCount; ++i)
        start[i] = end[i] = -1;
    for (int i = 0, previous = innerCount - 1; i < innerCount; previous = i++)
    {
        if (inner[i].code < DynamicMesh::kPlaneCode)
            continue;
        const float* plane = hull.planes[inner[i].code & ~DynamicMesh::kPlaneCode];
        int farthest = -1;
        float farthestDistance = 0.0f;
        for (int k = 0; k < outerCount; ++k)
        {
            const float d = PlaneDistance(plane, outer[k]);
            if (d > farthestDistance)
            {
                farthestDistance = d;
                farthest = k;
            }
        }
        // No corner lies beyond the plane, so nothing remains to be covered on that side.
        if (farthest < 0)
            continue;
        start[i] = farthest;
        // The triangle on the edge from previous to i touches both points: its far corner is where
        // the walk around i starts and where the walk around previous ends.
        end[previous] = farthest;
        triangles.Emit(inner[i].position, inner[previous].position, outer[farthest], 3);
    }

    for (int i = 0; i < innerCount; ++i)
    {
        // Different far corners on the two sides of a clipped point leave a gap, which is fanned
        // from that point. With only a start, the walk runs on to a marked edge.
        if (start[i] >= 0 && start[i] != end[i])
        {
            for (int k = start[i];;)
            {
                const int next = (k + 1) % outerCount;
                if (marked[next] || !triangles.Emit(inner[i].position, outer[k], outer[next], 1))
                    break;
                marked[next] = true;
                if (next == end[i])
                    break;
                k = next;
            }
        }
        // The same gap taken from its other end. This covers points that have only an end, and
        // what the forward walk left when Emit refused a triangle; after a complete forward walk
        // the first edge is already marked and this stops at once.
        if (end[i] >= 0 && end[i] != start[i])
        {
            for (int k = end[i];;)
            {
                const int previous = (k + outerCount - 1) % outerCount;
                if (marked[k] || !triangles.Emit(inner[i].position, outer[previous], outer[k], 1))
                    break;
                marked[k] = true;
                if (previous == start[i])
                    break;
                k = previous;
            }
        }
    }
}

// A and B merge across their first shared edge (opposite directions) when the result stays
// convex and has at most six corners.
bool TryMerge(const Piece& a, const Piece& b, Piece& merged)
{
    const int na = a.vertCount;
    const int nb = b.vertCount;
    // The two shared corners are counted once in the result: two triangles give 3 + 3 - 2 = 4
    // corners, while two quads give 6, the most a polygon can hold.
    if (na <= 2 || nb <= 2 || na + nb - 2 > DynamicMesh::kMaxPolygonVertices)
        return false;
    int ka = -1, jb = -1;
    for (int k = 0; k < na && ka < 0; ++k)
    {
        for (int j = 0; j < nb; ++j)
        {
            if (SamePoint(a.verts[k], b.verts[(j + 1) % nb]) && SamePoint(a.verts[(k + 1) % na], b.verts[j]))
            {
                ka = k;
                jb = j;
                break;
            }
        }
    }
    if (ka < 0)
        return false;

    const auto A = [&](int i) { return a.verts[((i % na) + na) % na]; };
    const auto B = [&](int i) { return b.verts[((i % nb) + nb) % nb]; };
    float u[3], w[3];
    // Only the two corners at the ends of the shared edge change their angle, so they are tested
    // first, before the outline is put together.
    Subtract(u, A(ka), A(ka - 1));
    Subtract(w, B(jb + 2), A(ka - 1));
    if (!(CrossXZ(u, w) > 0.0f))
        return false;
    Subtract(u, A(ka + 2), A(ka + 1));
    Subtract(w, B(jb - 1), A(ka + 1));
    if (!(CrossXZ(u, w) > 0.0f))
        return false;

    Piece result;
    result.vertCount = 0;
    // Starts just after the shared edge in A and goes once around, then does the same in B. Each
    // loop leaves out the corner the other one supplies, so the winding is kept and no corner
    // appears twice.
    for (int i = 1; i < na; ++i)
        std::memcpy(result.verts[result.vertCount++], A(ka + i), sizeof(float) * 3);
    for (int i = 1; i < nb; ++i)
        std::memcpy(result.verts[result.vertCount++], B(jb + i), sizeof(float) * 3);
    const int n = result.vertCount;
    for (int c = 0; c < n; ++c)
    {
        const float* previous = result.verts[(c + n - 1) % n];
        Subtract(u, result.verts[c], previous);
        Subtract(w, result.verts[(c + 1) % n], previous);
        // The cross product is twice the area of the triangle at this corner, so nearly straight
        // corners and slivers are refused as well as reflex ones.
        if (!(CrossXZ(u, w) > kMinimumMergedCorner))
            return false;
    }
    merged = result;
    return true;
}

// Greedy merging in place: each piece absorbs later ones from the back, growing as it goes.
// Removing piece j shifts down only pieces already tried against the current one, so the
// descending loop skips none. Returns the new count.
int MergePieces(Piece* pieces, int count)
{
    for (int i = 0; i < count; ++i)
    {
        Piece current = pieces[i];
        for (int j = count - 1; j > i; --j)
        {
            Piece merged;
            if (!TryMerge(current, pieces[j], merged))
                continue;
            current = merged;
            for (int k = j; k + 1 < count; ++k)
                pieces[k] = pieces[k + 1];
            --count;
        }
        pieces[i] = current;
    }
    return count;
}
}

int DynamicMesh::CutPolygon(int index, const ClipVertex* inner, int innerCount, const CarveHull& hull,
                            Piece* pieces) const
{
    const Polygon& polygon = m_Polygons[static_cast<size_t>(index)];
    float outer[kMaxPolygonVertices][3];
    for (int k = 0; k < polygon.vertCount; ++k)
        std::memcpy(outer[k], &m_Vertices[polygon.verts[k]].x, sizeof(float) * 3);
    Triangulation triangles(m_Quantization, pieces);
    TriangulateRemainder(outer, polygon.vertCount, inner, innerCount, hull, triangles);
    // Zero pieces is a valid result: a polygon wholly inside the hull has all its edges marked,
    // nothing is emitted, and the polygon disappears.
    return MergePieces(pieces, triangles.GetCount());
}

bool DynamicMesh::ReplaceByPieces(int index, const Piece* pieces, int pieceCount)
{
    // Only appends the pieces; ClipPolygons drops the cut polygon itself. The pieces inherit its
    // source, so a piece cut again by a later hull still leads back to the original tile polygon.
    const int32_t source = m_PolygonSources[static_cast<size_t>(index)];
    for (int i = 0; i < pieceCount; ++i)
    {
        uint16_t verts[kMaxPolygonVertices];
        for (int k = 0; k < pieces[i].vertCount; ++k)
        {
            // Welding gives pieces of neighbouring polygons the same index for a shared point,
            // which FinalizeMesh needs because it pairs edges by index alone.
            const int vertex = AddOrFindVertex(pieces[i].verts[k]);
            if (vertex < 0)
                return false;
            verts[k] = static_cast<uint16_t>(vertex);
        }
        AddPolygon(verts, pieces[i].vertCount, source, true);
    }
    return true;
}

bool DynamicMesh::ClipPolygons(const CarveHull* hulls, int hullCount)
{
    bool cut = false;
    for (int h = 0; h < hullCount && !m_Failed; ++h)
    {
        const CarveHull& hull = hulls[h];
        // Pieces added during this hull's pass are not visited by it again.
        const size_t count = m_Polygons.size();
        // Counts the slots to drop at the front. With four polygons of which 1 and 3 are cut, slot
        // 1 receives polygon 0, then slot 3 receives it from slot 1; slots 0 and 1 go, and
        // polygons 2 and 0 remain. Since discarded never exceeds i, only polygons already visited
        // are moved.
        size_t discarded = 0;
        for (size_t i = 0; i < count; ++i)
        {
            // Not to be used after ReplaceByPieces, which appends to m_Polygons and may move its
            // storage.
            const Polygon& polygon = m_Polygons[i];
            ClipVertex buffers[2][kMaxClipVertices];
            int innerCount = polygon.vertCount;
            for (int k = 0; k < innerCount; ++k)
            {
                std::memcpy(buffers[0][k].position, &m_Vertices[polygon.verts[k]].x, sizeof(float) * 3);
                buffers[0][k].code = k;
            }
            int current = 0;
            // The two buffers take turns as input and output, as ClipByPlane cannot work in place.
            // One plane with the whole polygon outside ends the loop, and the polygon stays
            // untouched.
            for (int l = 0; l < hull.planeCount && innerCount >= 0; ++l)
            {
                innerCount = ClipByPlane(buffers[current], innerCount, hull.planes[l], l, m_Quantization,
                                         buffers[1 - current]);
                current = 1 - current;
            }
            if (innerCount < 0)
                continue;

            Piece pieces[kMaxPieces];
            const int pieceCount = CutPolygon(static_cast<int>(i), buffers[current], innerCount, hull, pieces);
            // Some pieces may already have been added when this fails, leaving the mesh half
            // changed; the caller must not build a tile from it.
            if (!ReplaceByPieces(static_cast<int>(i), pieces, pieceCount))
                return false;
            // The front of the kept part fills the hole; the front slots are dropped below.
            m_Polygons[i] = m_Polygons[discarded];
            m_PolygonSources[i] = m_PolygonSources[discarded];
            ++discarded;
            cut = true;
        }
        // Closes the gap at the front, moving the kept polygons and this hull's new pieces down
        // together, so the next hull visits those pieces too.
        for (size_t i = discarded; i < m_Polygons.size(); ++i)
        {
            m_Polygons[i - discarded] = m_Polygons[i];
            m_PolygonSources[i - discarded] = m_PolygonSources[i];
        }
        m_Polygons.resize_uninitialized(m_Polygons.size() - discarded);
        m_PolygonSources.resize_uninitialized(m_PolygonSources.size() - discarded);
    }
    return cut && !m_Failed;
}
