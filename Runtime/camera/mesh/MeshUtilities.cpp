/*
 * Converts strips and quads to triangle lists, builds strips through Stripify, and derives vertex
 * normals from triangles. The counting and writing functions skip the same degenerate strip
 * triangles, so the count gives the exact room a writer needs. The strip writers do not check
 * their destination: size it from the count first, as the appending function does.
 */
#include "Runtime/camera/mesh/MeshUtilities.h"

#include <cmath>

#include "Runtime/camera/mesh/Stripifier.h"

uint32_t CountTrianglesInStrip(const uint16_t* strip, uint32_t count)
{
    uint32_t triangles = 0;
    // Adding to i instead of subtracting from count avoids a wrap for strips shorter than two.
    for (uint32_t i = 0; i + 2 < count; ++i)
    {
        const uint16_t a = strip[i], b = strip[i + 1], c = strip[i + 2];
        if (a != b && b != c && a != c)
            ++triangles;
    }
    return triangles;
}

namespace mesh_strips
{
template <class Index>
void WriteStripTriangles(const uint16_t* strip, uint32_t count, Index* destination)
{
    for (uint32_t i = 0; i + 2 < count; ++i)
    {
        const uint16_t a = strip[i], b = strip[i + 1], c = strip[i + 2];
        if (a == b || b == c || a == c)
            continue;
        // Every second strip triangle runs the other way round, so two corners are swapped: 0 1 2
        // 3 gives 0 1 2 and 2 1 3. Skipped triangles still count for the parity.
        const bool odd = (i & 1u) != 0;
        *destination++ = odd ? b : a;
        *destination++ = odd ? a : b;
        *destination++ = c;
    }
}
}

void StripToTriangleList(const uint16_t* strip, uint32_t count, uint16_t* destination)
{
    mesh_strips::WriteStripTriangles(strip, count, destination);
}

void StripToTriangleList32(const uint16_t* strip, uint32_t count, uint32_t* destination)
{
    mesh_strips::WriteStripTriangles(strip, count, destination);
}

void AppendStripAsTriangles(const uint16_t* strip, uint32_t count, std::vector<uint32_t>& out)
{
    const size_t at = out.size();
    out.resize(at + 3 * static_cast<size_t>(CountTrianglesInStrip(strip, count)));
    StripToTriangleList32(strip, count, out.data() + at);
}

// Returns false with an empty list when there is no input or no strip was built.
bool BuildSingleStrip(const uint32_t* indices, uint32_t count, std::vector<uint32_t>& out)
{
    out.clear();
    if (count == 0 || !Stripify(indices, count, out))
    {
        out.clear();
        return false;
    }
    out.shrink_to_fit();
    return true;
}

void QuadsToTriangles(const uint16_t* quads, uint32_t count, std::vector<uint32_t>& out)
{
    // Quad 0 1 2 3 becomes 0 1 2 and 0 2 3; an incomplete last quad is dropped.
    for (uint32_t i = 0; i + 3 < count; i += 4)
    {
        const uint16_t a = quads[i], b = quads[i + 1], c = quads[i + 2], d = quads[i + 3];
        out.insert(out.end(), {a, b, c, a, c, d});
    }
}

void CalculateVertexNormals(StrideIterator<Vector3f> positions, const uint32_t* triangles, uint32_t vertexCount,
                            uint32_t triangleCount, StrideIterator<Vector3f> normals)
{
    for (uint32_t v = 0; v < vertexCount; ++v)
        normals[v] = Vector3f(0.0f, 0.0f, 0.0f);
    for (uint32_t t = 0; t < triangleCount; ++t)
    {
        const uint32_t i0 = triangles[t * 3], i1 = triangles[t * 3 + 1], i2 = triangles[t * 3 + 2];
        if (i0 >= vertexCount || i1 >= vertexCount || i2 >= vertexCount)
            continue;
        const Vector3f a = positions[i1] - positions[i0];
        const Vector3f b = positions[i2] - positions[i0];
        // Left unnormalised: its length is twice the triangle's area, so larger triangles weigh
        // more in the sum.
        const Vector3f n(a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x);
        normals[i0] = normals[i0] + n;
        normals[i1] = normals[i1] + n;
        normals[i2] = normals[i2] + n;
    }
    for (uint32_t v = 0; v < vertexCount; ++v)
    {
        const Vector3f n = normals[v];
        const float squared = n.x * n.x + n.y * n.y + n.z * n.z;
        // Vertices without triangles keep a zero normal instead of dividing by zero.
        if (squared != 0.0f)
            normals[v] = n * (1.0f / std::sqrt(squared));
    }
}
