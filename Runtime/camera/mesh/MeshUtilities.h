// Geometry helpers the mesh operations and their callers share: strips and quads as triangle
// lists, and vertex normals from triangles.
#pragma once

#include <cstdint>
#include <vector>

#include "Runtime/camera/mesh/VertexData.h"
#include "Runtime/core/math/Vector3.h"

// Triangles of a 16-bit strip, degenerate ones not counted.
uint32_t CountTrianglesInStrip(const uint16_t* strip, uint32_t count);
// Appends the strip's triangles, skipping degenerate ones and alternating the winding.
void StripToTriangleList(const uint16_t* strip, uint32_t count, std::vector<uint32_t>& out);
// Each quad (a, b, c, d) as (a, b, c) and (a, c, d).
void QuadsToTriangles(const uint16_t* quads, uint32_t count, std::vector<uint32_t>& out);

// Area-weighted face normals summed per vertex, then normalised; unused vertices get zero.
void CalculateVertexNormals(StrideIterator<Vector3f> positions, const uint32_t* triangles, uint32_t vertexCount,
                            uint32_t triangleCount, StrideIterator<Vector3f> normals);
