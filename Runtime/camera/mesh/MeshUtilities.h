// Geometry helpers the mesh operations and their callers share: strips and quads as triangle
// lists, and vertex normals from triangles.
#pragma once

#include <cstdint>
#include <vector>

#include "Runtime/camera/mesh/VertexData.h"
#include "Runtime/core/math/Vector3.h"

// Triangles of a 16-bit strip, degenerate ones not counted.
uint32_t CountTrianglesInStrip(const uint16_t* strip, uint32_t count);
// The strip's triangles, skipping degenerate ones and alternating the winding: odd positions
// swap their first two indices. The destination holds 3 x CountTrianglesInStrip entries.
void StripToTriangleList(const uint16_t* strip, uint32_t count, uint16_t* destination);
void StripToTriangleList32(const uint16_t* strip, uint32_t count, uint32_t* destination);
// Grows the array by the strip's triangles.
void AppendStripAsTriangles(const uint16_t* strip, uint32_t count, std::vector<uint32_t>& out);
// One strip of a 32-bit triangle list into out (emptied first); false, out empty, when the
// list is empty or needs more than one strip.
bool BuildSingleStrip(const uint32_t* indices, uint32_t count, std::vector<uint32_t>& out);
// Each quad (a, b, c, d) as (a, b, c) and (a, c, d).
void QuadsToTriangles(const uint16_t* quads, uint32_t count, std::vector<uint32_t>& out);

// Area-weighted face normals summed per vertex, then normalised; unused vertices get zero.
void CalculateVertexNormals(StrideIterator<Vector3f> positions, const uint32_t* triangles, uint32_t vertexCount,
                            uint32_t triangleCount, StrideIterator<Vector3f> normals);
