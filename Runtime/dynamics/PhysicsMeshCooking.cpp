/*
 * Turns a mesh's geometry into cooked bytes and turns such bytes into kit meshes. Both cooking
 * functions first go through ExtractCollisionData, which gathers, checks and welds the triangles,
 * then hand the kit pointers into their own local vectors. The creating functions need a running
 * kit and rewind the stream before reading. CreatePhysicsMeshFromMesh chains the two halves over a
 * temporary stream, while CookMeshToNewStream stops after cooking so that the bytes can be kept.
 * No state is shared between calls except the kit itself.
 */
#include "Runtime/dynamics/PhysicsMeshCooking.h"

#include "Runtime/camera/mesh/Mesh.h"
#include "Runtime/camera/mesh/MeshUtilities.h"
#include "Runtime/core/logging/Log.h"
#include "Runtime/core/math/Matrix4x4.h"
#include "Runtime/core/math/VertexWelding.h"
#include "Runtime/dynamics/MemoryStream.h"
#include "Runtime/dynamics/PhysicsManager.h"
#include "Runtime/dynamics/kit/KitCloth.h"
#include "Runtime/dynamics/kit/KitMesh.h"
#include "Runtime/dynamics/kit/PhysicsKit.h"

namespace
{
// 16-bit indices and remap entries reach this many welded vertices.
constexpr uint32_t kMaxCookedVertices = 65536;
}

// The output vectors may hold partial data after a false return, so callers use them only on true.
bool ExtractCollisionData(Mesh& mesh, std::vector<Vector3f>& vertices, std::vector<uint16_t>& indices,
                          std::vector<uint16_t>& remap)
{
    const uint32_t vertexCount = mesh.GetVertexCount();
    if (vertexCount == 0)
        return false;
    if (!mesh.GetIsReadable())
    {
        LogError("CollisionMeshData couldn't be created because the mesh has been marked as non-accessible",
                 mesh.GetInstanceID());
        return false;
    }
    mesh.ExtractVertexPositions(vertices);
    indices.clear();
    for (uint32_t s = 0; s < mesh.GetSubMeshCount(); ++s)
    {
        const SubMesh& subMesh = mesh.GetSubMesh(s);
        const uint16_t* data = mesh.GetSubMeshIndexData(s);
        // Tested before the null and topology checks, so an empty sub-mesh is skipped whatever its
        // topology and never fails the whole mesh.
        if (subMesh.indexCount == 0)
            continue;
        if (data == nullptr)
        {
            LogError("Failed to extract collision data: index out of range.", mesh.GetInstanceID());
            return false;
        }
        if (subMesh.topology == kPrimitiveTriangles)
        {
            indices.insert(indices.end(), data, data + subMesh.indexCount);
        }
        else if (subMesh.topology == kPrimitiveTriangleStrip)
        {
            // The list grows by three indices per counted triangle and the strip is expanded into
            // the new tail. With 6 indices present and 2 triangles counted, it becomes 12 long and
            // writing starts at index 6.
            const size_t start = indices.size();
            indices.resize(start + 3 * CountTrianglesInStrip(data, subMesh.indexCount));
            StripToTriangleList(data, subMesh.indexCount, indices.data() + start);
        }
        else
        {
            LogError("Failed to extract collision data: non-triangle mesh.", mesh.GetInstanceID());
            return false;
        }
    }
    // Runs before welding, because both the welding and the kit use these indices to address the
    // positions. With 8 vertices, index 7 passes and 8 is refused.
    for (uint16_t index : indices)
    {
        if (index >= vertices.size())
        {
            LogError("Failed to extract collision data: index out of range.", mesh.GetInstanceID());
            return false;
        }
    }
    // The limit holds for the welded vertices: a mesh split at its seams into more may still
    // cook. Past it the 16-bit remap entries and indices have wrapped: refused.
    if (!WeldVertices(vertices, indices, remap))
    {
        // Without a weld result each vertex maps to itself, so the remap has one entry per vertex
        // in this case too. The cast wraps from entry 65536 on, which the size check below catches
        // before anyone reads it.
        remap.resize(vertices.size());
        for (size_t i = 0; i < remap.size(); ++i)
            remap[i] = static_cast<uint16_t>(i);
    }
    if (vertices.size() > kMaxCookedVertices)
    {
        LogError("Failed to extract collision data: more than 65536 vertices after welding.", mesh.GetInstanceID());
        return false;
    }
    return true;
}

bool CookMesh(Mesh& mesh, bool convex, const Matrix4x4f& matrix, int transformFlags, KitStream& stream)
{
    std::vector<Vector3f> vertices;
    std::vector<uint16_t> indices;
    std::vector<uint16_t> remap;
    if (!ExtractCollisionData(mesh, vertices, indices, remap))
        return false;
    // Flags of 0 leave the positions as they are and the matrix is not read.
    if (transformFlags != 0)
    {
        for (Vector3f& vertex : vertices)
            vertex = matrix.MultiplyPoint3(vertex);
    }
    // The kit always receives at least two triangles.
    if (indices.size() == 3)
        indices.insert(indices.end(), {indices[0], indices[1], indices[2]});
    // The description only points into the local vectors, so they must stay alive and unchanged
    // until the cook call returns.
    KitMeshCookDesc description;
    description.points = vertices.data();
    description.pointCount = static_cast<uint32_t>(vertices.size());
    description.triangles = indices.data();
    description.triangleCount = static_cast<uint32_t>(indices.size() / 3);
    // Only the mirrored bit decides: flags 5 contain bit 4 and flip, while flags 3 transform the
    // vertices without flipping.
    description.flipNormals = (transformFlags & kTransformFlagMirrored) != 0;
    return convex ? KitCookConvexMesh(description, stream) : KitCookTriangleMesh(description, stream);
}

bool CookClothMesh(Mesh& mesh, const Matrix4x4f& matrix, int transformFlags, KitStream& stream)
{
    std::vector<Vector3f> vertices;
    std::vector<uint16_t> indices;
    std::vector<uint16_t> remap;
    if (!ExtractCollisionData(mesh, vertices, indices, remap))
        return false;
    if (transformFlags != 0)
    {
        for (Vector3f& vertex : vertices)
            vertex = matrix.MultiplyPoint3(vertex);
    }
    // Cloth goes through the same extraction, so vertices merged by welding are a single cloth
    // point here.
    KitClothMeshDesc description;
    description.points = vertices.data();
    description.pointCount = static_cast<uint32_t>(vertices.size());
    description.triangles = indices.data();
    description.triangleCount = static_cast<uint32_t>(indices.size() / 3);
    return KitCookClothMesh(description, stream);
}

void* CreatePhysicsClothMeshFromStream(MemoryStream& stream)
{
    PhysicsKit* kit = GetPhysicsKit();
    if (kit == nullptr)
        return nullptr;
    stream.SetReadPosition(0);
    return kit->CreateClothMesh(stream);
}

// The convex argument must match the one the data was cooked with, since it alone selects which
// kit reader is used.
void* CreatePhysicsMeshFromStream(bool convex, MemoryStream& stream)
{
    PhysicsKit* kit = GetPhysicsKit();
    if (kit == nullptr)
        return nullptr;
    stream.SetReadPosition(0);
    if (convex)
        return kit->CreateConvexMesh(stream);
    return kit->CreateTriangleMesh(stream);
}

void* CreatePhysicsMeshFromMesh(Mesh& mesh, bool convex, const Matrix4x4f& matrix, int transformFlags)
{
    // Tested first so that no cooking is spent on a mesh that could not be created.
    if (GetPhysicsKit() == nullptr)
        return nullptr;
    MemoryStream stream(nullptr, 0);
    if (!CookMesh(mesh, convex, matrix, transformFlags, stream))
        return nullptr;
    return CreatePhysicsMeshFromStream(convex, stream);
}

MemoryStream* CookMeshToNewStream(Mesh& mesh, bool convex)
{
    auto* stream = new MemoryStream(nullptr, 0);
    // With flags 0 the identity is never multiplied in; it only fills the parameter.
    Matrix4x4f identity;
    identity.SetIdentity();
    CookMesh(mesh, convex, identity, 0, *stream);
    return stream;
}
