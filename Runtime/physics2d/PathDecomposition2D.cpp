/*
 * Turns closed contours into convex polygons in two stages. Triangulate feeds the points to the
 * GLU tessellator, whose callbacks fill a TessellationState with vertices and a flat list of
 * triangle corners. MergeConvex then joins pieces across shared edges, working on vertex indices
 * alone, so two triangles are neighbours when they name the same indices. DecomposePaths2D runs
 * both stages and turns the surviving index rings back into float points.
 */
#include "Runtime/physics2d/PathDecomposition2D.h"

#include <cstddef>
#include <deque>

#include <GL/glu.h>

#ifndef CALLBACK
#define CALLBACK
#endif

namespace
{
// The index is the vertex's own place in the state's deque, which lets a corner be stored as an
// int and compared without looking at coordinates.
struct TessVertex
{
    GLdouble position[3];
    int index;
};

struct TessellationState
{
    // The tessellator keeps pointers to the vertices until it ends, so they never move.
    std::deque<TessVertex> vertices;
    // Vertex indices in the order they were emitted, three to a triangle.
    std::vector<int> corners;
    bool failed = false;
};

// The user pointer is the state given to gluTessBeginPolygon; the vertex pointer is one given to
// gluTessVertex or one returned by OnTessCombine.
void CALLBACK OnTessVertex(void* vertex, void* user)
{
    static_cast<TessellationState*>(user)->corners.push_back(static_cast<TessVertex*>(vertex)->index);
}

// Called when the tessellator needs a vertex that was not supplied, as where two edges cross. The
// new one takes the next index: after 8 input points the first becomes 8. The source vertices and
// weights are ignored because a vertex carries nothing but its position.
void CALLBACK OnTessCombine(GLdouble coordinates[3], void*[4], GLfloat[4], void** output, void* user)
{
    TessellationState& state = *static_cast<TessellationState*>(user);
    TessVertex& vertex = state.vertices.emplace_back();
    vertex.position[0] = coordinates[0];
    vertex.position[1] = coordinates[1];
    vertex.position[2] = 0.0;
    vertex.index = static_cast<int>(state.vertices.size()) - 1;
    *output = &vertex;
}

// An edge-flag callback makes the tessellator emit plain triangles only.
void CALLBACK OnTessEdgeFlag(GLboolean, void*) {}
void CALLBACK OnTessBegin(GLenum, void*) {}
void CALLBACK OnTessEnd(void*) {}

void CALLBACK OnTessError(GLenum, void* user)
{
    static_cast<TessellationState*>(user)->failed = true;
}

using TessCallback = void(CALLBACK*)();

// Expects a fresh state: the second loop counts from 0 and relies on the input points being the
// first entries of the deque.
bool Triangulate(const std::vector<Polygon2DPath>& contours, TessellationState& state)
{
    GLUtesselator* tessellator = gluNewTess();
    if (tessellator == nullptr)
        return false;
    gluTessCallback(tessellator, GLU_TESS_BEGIN_DATA, reinterpret_cast<TessCallback>(&OnTessBegin));
    gluTessCallback(tessellator, GLU_TESS_VERTEX_DATA, reinterpret_cast<TessCallback>(&OnTessVertex));
    gluTessCallback(tessellator, GLU_TESS_END_DATA, reinterpret_cast<TessCallback>(&OnTessEnd));
    gluTessCallback(tessellator, GLU_TESS_COMBINE_DATA, reinterpret_cast<TessCallback>(&OnTessCombine));
    gluTessCallback(tessellator, GLU_TESS_EDGE_FLAG_DATA, reinterpret_cast<TessCallback>(&OnTessEdgeFlag));
    gluTessCallback(tessellator, GLU_TESS_ERROR_DATA, reinterpret_cast<TessCallback>(&OnTessError));
    // With the odd rule the direction of a contour does not matter: a point inside two nested
    // contours has winding 2 or 0, both even, so it lies in a hole.
    gluTessProperty(tessellator, GLU_TESS_WINDING_RULE, GLU_TESS_WINDING_ODD);
    // Seen from +z the triangles come out counter-clockwise.
    gluTessNormal(tessellator, 0.0, 0.0, 1.0);

    for (const Polygon2DPath& contour : contours)
        for (const Vector2f& point : contour)
        {
            TessVertex& vertex = state.vertices.emplace_back();
            vertex.position[0] = point.x;
            vertex.position[1] = point.y;
            vertex.position[2] = 0.0;
            vertex.index = static_cast<int>(state.vertices.size()) - 1;
        }
    gluTessBeginPolygon(tessellator, &state);
    // Runs on across the contours: after a first contour of 4 points the second starts at vertex
    // 4.
    size_t next = 0;
    for (const Polygon2DPath& contour : contours)
    {
        gluTessBeginContour(tessellator);
        for (size_t i = 0; i < contour.size(); ++i, ++next)
            gluTessVertex(tessellator, state.vertices[next].position, &state.vertices[next]);
        gluTessEndContour(tessellator);
    }
    gluTessEndPolygon(tessellator);
    gluDeleteTess(tessellator);
    // Errors arrive through the callback alone, so the flag is read after the polygon has ended.
    return !state.failed;
}

// Positive for a left turn at b, negative for a right turn, zero on a straight line. For (0,0),
// (1,0), (1,1) it gives 1 * 1 - 0 * 0 = 1.
double Cross(const TessVertex& a, const TessVertex& b, const TessVertex& c)
{
    return (b.position[0] - a.position[0]) * (c.position[1] - b.position[1]) -
           (b.position[1] - a.position[1]) * (c.position[0] - b.position[0]);
}

// The position of a vertex index in the polygon, or -1.
int Find(const std::vector<int>& polygon, int vertex)
{
    for (size_t i = 0; i < polygon.size(); ++i)
        if (polygon[i] == vertex)
            return static_cast<int>(i);
    return -1;
}

// Merges polygon `other`, which holds the edge b->a, into `polygon`, which holds a->b at
// position edge; false (nothing changed) when the result would be too large or not convex at
// the two joints.
bool TryMerge(std::vector<int>& polygon, size_t edge, std::vector<int>& other, int maxVertices,
              const std::deque<TessVertex>& vertices)
{
    // Example: polygon {0, 1, 2} at edge 2 has a = 2 and b = 0. In other {0, 2, 3} a sits at
    // position 1 with b just before it, so the merged ring is {0, 1, 2, 3}.
    const size_t count = polygon.size();
    const int a = polygon[edge];
    const int b = polygon[(edge + 1) % count];
    const int otherA = Find(other, a);
    if (otherA < 0 || other[(static_cast<size_t>(otherA) + other.size() - 1) % other.size()] != b)
        return false;
    // Both ends of the shared edge are in each ring but are kept once: 3 + 3 - 2 = 4 vertices.
    if (static_cast<int>(count + other.size()) - 2 > maxVertices)
        return false;
    // The merged ring: polygon from b round to a, then other from after a to before b.
    std::vector<int> merged;
    merged.reserve(count + other.size() - 2);
    for (size_t i = 0; i < count; ++i)
        merged.push_back(polygon[(edge + 1 + i) % count]);
    for (size_t i = 1; i + 1 < other.size(); ++i)
        merged.push_back(other[(static_cast<size_t>(otherA) + i) % other.size()]);
    const size_t size = merged.size();
    // The joints sit at a (index count - 1) and b (index 0).
    for (size_t joint : {count - 1, size_t(0)})
    {
        const TessVertex& before = vertices[static_cast<size_t>(merged[(joint + size - 1) % size])];
        const TessVertex& at = vertices[static_cast<size_t>(merged[joint])];
        const TessVertex& after = vertices[static_cast<size_t>(merged[(joint + 1) % size])];
        // Testing the joints is enough, since every other corner keeps the neighbours it had in a
        // convex piece. Zero passes, so points on a straight side stay in the ring.
        if (Cross(before, at, after) < 0.0)
            return false;
    }
    polygon = std::move(merged);
    // An empty ring marks a used-up piece. Its slot stays, which keeps the positions held by the
    // loops in MergeConvex valid.
    other.clear();
    return true;
}

// Greedy: each piece grows until no edge finds a partner. After a merge the search starts again at
// edge 0 because the ring has been rebuilt. It ends because every merge empties one piece. A limit
// below 4 leaves the triangles as they are.
void MergeConvex(std::vector<std::vector<int>>& polygons, int maxVertices, const std::deque<TessVertex>& vertices)
{
    for (size_t p = 0; p < polygons.size(); ++p)
    {
        bool merged = true;
        while (merged && !polygons[p].empty())
        {
            merged = false;
            for (size_t edge = 0; edge < polygons[p].size() && !merged; ++edge)
                for (size_t q = 0; q < polygons.size() && !merged; ++q)
                    if (q != p && !polygons[q].empty())
                        merged = TryMerge(polygons[p], edge, polygons[q], maxVertices, vertices);
        }
    }
}
}

bool DecomposePaths2D(const std::vector<Polygon2DPath>& contours, int maxVertices,
                      std::vector<Polygon2DPath>& polygons)
{
    polygons.clear();
    TessellationState state;
    if (!Triangulate(contours, state))
        return false;
    std::vector<std::vector<int>> pieces;
    // Without corners there are no pieces, and the call still succeeds with an empty result.
    for (size_t i = 0; i + 2 < state.corners.size(); i += 3)
        pieces.push_back({state.corners[i], state.corners[i + 1], state.corners[i + 2]});
    MergeConvex(pieces, maxVertices, state.vertices);
    for (const std::vector<int>& piece : pieces)
    {
        if (piece.empty())
            continue;
        Polygon2DPath& polygon = polygons.emplace_back();
        for (int index : piece)
        {
            const TessVertex& vertex = state.vertices[static_cast<size_t>(index)];
            polygon.push_back(Vector2f{static_cast<float>(vertex.position[0]), static_cast<float>(vertex.position[1])});
        }
    }
    return true;
}
