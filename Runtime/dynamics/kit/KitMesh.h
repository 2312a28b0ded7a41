// Cooked kit meshes: the triangle mesh level pieces collide with and the convex hull of a
// mesh. Cooking turns points and 16-bit triangles into a stream of the kit's own format
// (it touches no kit state, so it may run on a loading thread); the kit creates the mesh
// back from that stream, checking every count and index it reads.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "Runtime/dynamics/kit/KitTypes.h"

class btBvhTriangleMeshShape;
class btTriangleIndexVertexArray;

// Cooks a triangle mesh (flipping every triangle's winding when asked); false, with nothing
// written, for no triangles or an index past the points.
bool KitCookTriangleMesh(const KitMeshCookDesc& desc, KitStream& stream);
// Cooks the convex hull of the points (the triangles are not used); false without points
// or when no hull can be made of them.
bool KitCookConvexMesh(const KitMeshCookDesc& desc, KitStream& stream);

class KitTriangleMesh
{
public:
    uint32_t GetPointCount() const { return static_cast<uint32_t>(m_Points.size() / 3); }
    uint32_t GetTriangleCount() const { return static_cast<uint32_t>(m_Indices.size() / 3); }
    Vector3f GetPoint(uint32_t index) const;
    // The three point indices of a triangle.
    void GetTriangle(uint32_t triangle, uint32_t indices[3]) const;
    // Shapes using the mesh; a mesh in use is not released.
    int GetReferenceCount() const { return m_ReferenceCount; }

    // Reads a cooked triangle mesh; none for anything but a whole, consistent one.
    static KitTriangleMesh* CreateFromStream(KitStream& stream);
    ~KitTriangleMesh();

    // The library's side, for the kit's own files: a new shape over the mesh's tree.
    btBvhTriangleMeshShape* MakeCollisionShape();
    void AddReference() { ++m_ReferenceCount; }
    void RemoveReference() { --m_ReferenceCount; }

private:
    KitTriangleMesh() = default;

    std::vector<float> m_Points;   // 3 per point
    std::vector<int> m_Indices;    // 3 per triangle
    std::unique_ptr<btTriangleIndexVertexArray> m_Arrays;
    std::unique_ptr<btBvhTriangleMeshShape> m_Tree;  // owns the tree every shape shares
    int m_ReferenceCount = 0;
};

class KitConvexMesh
{
public:
    const std::vector<Vector3f>& GetPoints() const { return m_Points; }
    int GetReferenceCount() const { return m_ReferenceCount; }

    static KitConvexMesh* CreateFromStream(KitStream& stream);

    void AddReference() { ++m_ReferenceCount; }
    void RemoveReference() { --m_ReferenceCount; }

private:
    KitConvexMesh() = default;

    std::vector<Vector3f> m_Points;  // the hull's corners
    int m_ReferenceCount = 0;
};
