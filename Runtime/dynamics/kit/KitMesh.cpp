/*
 * Turns raw points into a tagged, versioned stream and builds triangle and convex meshes back from
 * it. Both directions share one layout: tag, version, counts, then the data, so a change to what
 * cooking writes must be matched in the reader and in the version. A triangle mesh builds its
 * bounding tree once, on creation, and lends it to each collision shape it makes. A convex mesh
 * keeps just the hull's corners.
 */
#include "Runtime/dynamics/kit/KitMesh.h"

#include <LinearMath/btConvexHullComputer.h>

#include <cmath>

#include "Runtime/dynamics/kit/KitInternals.h"

namespace
{
constexpr uint32_t kKitTriangleMeshTag = 0x4952544Bu;  // "KTRI"
constexpr uint32_t kKitConvexMeshTag = 0x5856434Bu;    // "KCVX"
constexpr uint32_t kKitCookedVersion = 1;
// 16-bit indices reach 65536 points; a hull never has more corners than its points.
constexpr uint32_t kKitMaxCookedPoints = 65536;
// At this bound there are 50331648 indices, or 201326592 bytes, so the 32-bit size arithmetic does
// not wrap.
constexpr uint32_t kKitMaxCookedTriangles = 1u << 24;

bool KitReadDword(KitStream& stream, uint32_t& value)
{
    return stream.ReadBuffer(&value, sizeof(value));
}

bool KitReadHeader(KitStream& stream, uint32_t tag)
{
    uint32_t readTag = 0, version = 0;
    return KitReadDword(stream, readTag) && readTag == tag && KitReadDword(stream, version) &&
           version == kKitCookedVersion;
}

bool KitReadPoints(KitStream& stream, uint32_t count, float* points)
{
    if (!stream.ReadBuffer(points, count * 3 * sizeof(float)))
        return false;
    // One NaN or infinite coordinate refuses the whole mesh, before it can reach the bounds of the
    // tree built from these points.
    for (uint32_t i = 0; i < count * 3; ++i)
    {
        if (!std::isfinite(points[i]))
            return false;
    }
    return true;
}
}

bool KitCookTriangleMesh(const KitMeshCookDesc& desc, KitStream& stream)
{
    if (desc.points == nullptr || desc.triangles == nullptr || desc.pointCount == 0 || desc.triangleCount == 0 ||
        desc.pointCount > kKitMaxCookedPoints || desc.triangleCount > kKitMaxCookedTriangles)
        return false;
    for (uint32_t i = 0; i < desc.triangleCount * 3; ++i)
    {
        if (desc.triangles[i] >= desc.pointCount)
            return false;
    }
    stream.StoreDword(kKitTriangleMeshTag);
    stream.StoreDword(kKitCookedVersion);
    stream.StoreDword(desc.pointCount);
    stream.StoreDword(desc.triangleCount);
    stream.StoreBuffer(desc.points, desc.pointCount * 3 * sizeof(float));
    for (uint32_t t = 0; t < desc.triangleCount; ++t)
    {
        const uint16_t* triangle = desc.triangles + t * 3;
        // Corners are widened to 32 bits because the reader loads them straight into ints.
        // Flipping swaps the last two: 0, 1, 2 is stored as 0, 2, 1.
        uint32_t corners[3] = {triangle[0], desc.flipNormals ? triangle[2] : triangle[1],
                               desc.flipNormals ? triangle[1] : triangle[2]};
        stream.StoreBuffer(corners, sizeof(corners));
    }
    return true;
}

bool KitCookConvexMesh(const KitMeshCookDesc& desc, KitStream& stream)
{
    if (desc.points == nullptr || desc.pointCount == 0 || desc.pointCount > kKitMaxCookedPoints)
        return false;
    btConvexHullComputer hull;
    // The library answers a negative value when it fails; zero shrink leaves the hull at full
    // size.
    if (hull.compute(&desc.points[0].x, sizeof(Vector3f), static_cast<int>(desc.pointCount), 0.0f, 0.0f) < 0.0f ||
        hull.vertices.size() == 0)
        return false;
    stream.StoreDword(kKitConvexMeshTag);
    stream.StoreDword(kKitCookedVersion);
    // The count is the hull's, not the input's: a cube's eight corners plus a point at its centre
    // store 8.
    stream.StoreDword(static_cast<uint32_t>(hull.vertices.size()));
    for (int i = 0; i < hull.vertices.size(); ++i)
    {
        float point[3] = {hull.vertices[i].x(), hull.vertices[i].y(), hull.vertices[i].z()};
        stream.StoreBuffer(point, sizeof(point));
    }
    return true;
}

// Triangle meshes

Vector3f KitTriangleMesh::GetPoint(uint32_t index) const
{
    return Vector3f(m_Points[index * 3], m_Points[index * 3 + 1], m_Points[index * 3 + 2]);
}

void KitTriangleMesh::GetTriangle(uint32_t triangle, uint32_t indices[3]) const
{
    for (int i = 0; i < 3; ++i)
        indices[i] = static_cast<uint32_t>(m_Indices[triangle * 3 + i]);
}

KitTriangleMesh* KitTriangleMesh::CreateFromStream(KitStream& stream)
{
    uint32_t pointCount = 0, triangleCount = 0;
    // The counts are judged before they size any array, so a damaged stream cannot ask for a huge
    // allocation. The tests run in stream order and stop at the first failure.
    if (!KitReadHeader(stream, kKitTriangleMeshTag) || !KitReadDword(stream, pointCount) ||
        !KitReadDword(stream, triangleCount) || pointCount == 0 || pointCount > kKitMaxCookedPoints ||
        triangleCount == 0 || triangleCount > kKitMaxCookedTriangles)
        return nullptr;
    std::unique_ptr<KitTriangleMesh> mesh(new KitTriangleMesh());
    mesh->m_Points.resize(pointCount * 3);
    mesh->m_Indices.resize(triangleCount * 3);
    if (!KitReadPoints(stream, pointCount, mesh->m_Points.data()) ||
        !stream.ReadBuffer(mesh->m_Indices.data(), triangleCount * 3 * sizeof(int)))
        return nullptr;
    // The library follows these indices without checking them, so each must be within the points
    // before the tree is built.
    for (int index : mesh->m_Indices)
    {
        if (index < 0 || static_cast<uint32_t>(index) >= pointCount)
            return nullptr;
    }
    // The library's array keeps pointers into both vectors, so neither may be resized from here
    // on.
    mesh->m_Arrays = std::make_unique<btTriangleIndexVertexArray>(
        static_cast<int>(triangleCount), mesh->m_Indices.data(), static_cast<int>(3 * sizeof(int)),
        static_cast<int>(pointCount), mesh->m_Points.data(), static_cast<int>(3 * sizeof(float)));
    mesh->m_Tree = std::make_unique<btBvhTriangleMeshShape>(mesh->m_Arrays.get(), true, true);
    return mesh.release();
}

// Defined here, where the library's types are complete; the header only declares them, and the
// unique pointers need the full types to delete.
KitTriangleMesh::~KitTriangleMesh() = default;

btBvhTriangleMeshShape* KitTriangleMesh::MakeCollisionShape()
{
    // The last argument skips building a tree, as the stored one is lent on the next line. The
    // shape does not own that tree or the arrays, so the mesh must outlive it; the caller owns the
    // shape.
    auto* shape = new btBvhTriangleMeshShape(m_Arrays.get(), true, false);
    shape->setOptimizedBvh(m_Tree->getOptimizedBvh());
    return shape;
}

// Convex meshes

KitConvexMesh* KitConvexMesh::CreateFromStream(KitStream& stream)
{
    uint32_t pointCount = 0;
    if (!KitReadHeader(stream, kKitConvexMeshTag) || !KitReadDword(stream, pointCount) || pointCount == 0 ||
        pointCount > kKitMaxCookedPoints)
        return nullptr;
    std::unique_ptr<KitConvexMesh> mesh(new KitConvexMesh());
    std::vector<float> points(pointCount * 3);
    if (!KitReadPoints(stream, pointCount, points.data()))
        return nullptr;
    mesh->m_Points.reserve(pointCount);
    for (uint32_t i = 0; i < pointCount; ++i)
        mesh->m_Points.emplace_back(points[i * 3], points[i * 3 + 1], points[i * 3 + 2]);
    return mesh.release();
}
