/*
 * Turns closed contours into a flat list of triangle corners by driving the GLU tessellator.
 * TessellateContours hands a TessellationState to the tessellator as the polygon's user pointer;
 * the callbacks cast it back to append corners, store new crossing points or record an error. The
 * tessellator reports through callbacks alone, so the result is known only after the polygon has
 * ended.
 */
#include "Runtime/textures/SpriteTessellation.h"

#include <cstddef>
#include <deque>

#include <GL/glu.h>

#ifndef CALLBACK
#define CALLBACK
#endif

namespace
{
struct CombinedVertex
{
    GLdouble position[3];
};

struct TessellationState
{
    std::vector<Vector2f>* corners = nullptr;
    // Vertices the tessellator made at crossings; it keeps pointers to them until it ends.
    std::deque<CombinedVertex> combined;
    // Set by the error callback, which cannot return anything to the caller, and read once the
    // polygon has ended.
    bool failed = false;
};

void CALLBACK OnTessVertex(void* vertex, void* user)
{
    // The pointer is either the one passed last to gluTessVertex or the one OnTessCombine wrote to
    // its output. Both lead to three doubles, so one cast serves both; z is dropped.
    const GLdouble* position = static_cast<const GLdouble*>(vertex);
    static_cast<TessellationState*>(user)->corners->push_back(
        Vector2f{static_cast<float>(position[0]), static_cast<float>(position[1])});
}

void CALLBACK OnTessCombine(GLdouble coordinates[3], void*[4], GLfloat[4], void** output, void* user)
{
    TessellationState& state = *static_cast<TessellationState*>(user);
    // Appending to a deque leaves its elements where they are. A vector could move them as it
    // grows and break the pointers handed out earlier.
    GLdouble* vertex = state.combined.emplace_back().position;
    vertex[0] = coordinates[0];
    vertex[1] = coordinates[1];
    vertex[2] = coordinates[2];
    *output = vertex;
}

// Registering an edge-flag callback makes the tessellator emit plain triangles only.
void CALLBACK OnTessEdgeFlag(GLboolean, void*) {}
void CALLBACK OnTessBegin(GLenum, void*) {}
void CALLBACK OnTessEnd(void*) {}

void CALLBACK OnTessError(GLenum, void* user)
{
    static_cast<TessellationState*>(user)->failed = true;
}

using TessCallback = void(CALLBACK*)();
}

bool TessellateContours(const std::vector<std::vector<Vector2f>>& contours, std::vector<Vector2f>& triangleCorners)
{
    GLUtesselator* tessellator = gluNewTess();
    if (tessellator == nullptr)
        return false;
    TessellationState state;
    state.corners = &triangleCorners;
    gluTessCallback(tessellator, GLU_TESS_BEGIN_DATA, reinterpret_cast<TessCallback>(&OnTessBegin));
    gluTessCallback(tessellator, GLU_TESS_VERTEX_DATA, reinterpret_cast<TessCallback>(&OnTessVertex));
    gluTessCallback(tessellator, GLU_TESS_END_DATA, reinterpret_cast<TessCallback>(&OnTessEnd));
    gluTessCallback(tessellator, GLU_TESS_COMBINE_DATA, reinterpret_cast<TessCallback>(&OnTessCombine));
    gluTessCallback(tessellator, GLU_TESS_EDGE_FLAG_DATA, reinterpret_cast<TessCallback>(&OnTessEdgeFlag));
    gluTessCallback(tessellator, GLU_TESS_ERROR_DATA, reinterpret_cast<TessCallback>(&OnTessError));
    gluTessProperty(tessellator, GLU_TESS_WINDING_RULE, GLU_TESS_WINDING_NONZERO);
    // Fixes the plane to XY facing +z. Without it the tessellator would work out a normal from the
    // points.
    gluTessNormal(tessellator, 0.0, 0.0, 1.0);

    // The tessellator reads the coordinates when the polygon ends: they live until then.
    std::vector<std::vector<GLdouble>> coordinates;
    coordinates.reserve(contours.size());
    gluTessBeginPolygon(tessellator, &state);
    for (const std::vector<Vector2f>& contour : contours)
    {
        if (contour.empty())
            continue;
        // Sized in full before the first gluTessVertex, because the tessellator keeps the
        // addresses: point 2 stays at elements 6 to 8.
        std::vector<GLdouble>& points = coordinates.emplace_back(contour.size() * 3);
        gluTessBeginContour(tessellator);
        for (size_t i = 0; i < contour.size(); ++i)
        {
            points[i * 3] = contour[i].x;
            points[i * 3 + 1] = contour[i].y;
            points[i * 3 + 2] = 0.0;
            gluTessVertex(tessellator, &points[i * 3], &points[i * 3]);
        }
        gluTessEndContour(tessellator);
    }
    gluTessEndPolygon(tessellator);
    gluDeleteTess(tessellator);
    // Corners may have been emitted before the error. The clear empties the whole list, including
    // what the caller had in it; on success new corners are appended after those.
    if (state.failed)
        triangleCorners.clear();
    return !state.failed;
}
