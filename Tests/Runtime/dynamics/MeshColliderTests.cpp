/*
 * Checks how a render mesh becomes a collision mesh and which collider holds the result. Giving a
 * collider a mesh leads to welding the vertices, cooking a kit mesh and making a shape from it.
 * Unscaled colliders point at one kit mesh kept with the Mesh, scaled ones cook their own, and the
 * tests follow both kinds through sharing, refusal, rebuild and destruction. Refusals are read
 * from two places, the missing shape or mesh and the captured console text. The growing byte
 * stream has a plain test of its own that needs no scene.
 */
#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "Runtime/camera/mesh/Mesh.h"
#include "Runtime/core/gameobjects/DestroyObject.h"
#include "Runtime/core/math/Matrix4x4.h"
#include "Runtime/core/objects/ObjectMap.h"
#include "Runtime/dynamics/MemoryStream.h"
#include "Runtime/dynamics/MeshCollider.h"
#include "Runtime/dynamics/PhysicsMeshCooking.h"
#include "Runtime/dynamics/PhysicsQueries.h"
#include "Runtime/dynamics/Rigidbody.h"
#include "Runtime/dynamics/kit/KitMaterial.h"
#include "Runtime/dynamics/kit/KitMesh.h"
#include "Runtime/dynamics/kit/KitScene.h"
#include "Runtime/dynamics/kit/KitShape.h"
#include "Runtime/dynamics/kit/PhysicsKit.h"
#include "Tests/Runtime/camera/mesh/MeshTestSupport.h"
#include "Tests/Runtime/dynamics/PhysicsSceneTest.h"
#include "Tests/Support/ConsoleCapture.h"

using namespace PhysicsSceneTests;

namespace MeshColliderTests
{
// A unit cube as a renderer keeps it: four corners per face for the face normals, 24 in all.
void FillCube(Mesh& mesh)
{
    // Corners 0 to 3 go round the z = -0.5 side and 4 to 7 round the z = 0.5 side, in the same
    // order.
    const Vector3f corners[8] = {{-0.5f, -0.5f, -0.5f}, {0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, -0.5f},
                                 {-0.5f, 0.5f, -0.5f},  {-0.5f, -0.5f, 0.5f}, {0.5f, -0.5f, 0.5f},
                                 {0.5f, 0.5f, 0.5f},    {-0.5f, 0.5f, 0.5f}};
    // Each face lists its corners in order round the edge, so that the split below gives two
    // triangles that do not overlap. By the right-hand rule the normals point out of the cube; a
    // new face must keep that order.
    const int faces[6][4] = {{0, 3, 2, 1}, {4, 5, 6, 7}, {0, 1, 5, 4}, {3, 7, 6, 2}, {0, 4, 7, 3}, {1, 2, 6, 5}};
    std::vector<Vector3f> positions;
    std::vector<uint16_t> triangles;
    for (const auto& face : faces)
    {
        // Index of the face's first corner: the second face starts at 4, and its triangles are 4,
        // 5, 6 and 4, 6, 7. Corners are not shared between faces, which is what leaves duplicates
        // for the welding to remove.
        auto first = static_cast<uint16_t>(positions.size());
        for (int corner : face)
            positions.push_back(corners[corner]);
        for (int i : {0, 1, 2, 0, 2, 3})
            triangles.push_back(static_cast<uint16_t>(first + i));
    }
    mesh.SetVertices(positions.data(), static_cast<uint32_t>(positions.size()));
    // A failed ASSERT returns from this function only, not from the test that called it, and it
    // compiles here only because the function returns void.
    ASSERT_TRUE(mesh.SetIndices(triangles.data(), static_cast<uint32_t>(triangles.size()), 0, kPrimitiveTriangles,
                                kIndices16Bit));
}

class MeshColliderTest : public PhysicsSceneTest
{
protected:
    // Destroys what m_Meshes lists once the base fixture has finished. A test that destroys a mesh
    // itself has to take it off the list first, or it would be destroyed twice.
    void TearDown() override
    {
        PhysicsSceneTest::TearDown();
        for (Mesh* mesh : m_Meshes)
            DestroySingleObject(mesh);
    }

    // The mesh goes on the list before it is filled, so it is destroyed even when filling fails.
    // It is the last entry on return, which the test that destroys its cube relies on.
    Mesh& MakeCube()
    {
        Mesh* mesh = MeshTestSupport::NewMesh();
        m_Meshes.push_back(mesh);
        FillCube(*mesh);
        return *mesh;
    }

    // The transform gets its position and scale before the collider exists, so the first shape is
    // already made under the final placement. Assigning the mesh comes last because that is the
    // step that makes the shape.
    MeshCollider& MakeCollider(const char* name, Mesh& mesh, const Vector3f& position,
                               const Vector3f& scale = Vector3f(1, 1, 1))
    {
        GameObject& gameObject = MakeObject(name, position);
        TransformOf(gameObject).SetLocalScale(scale);
        auto& collider = Add<MeshCollider>(gameObject);
        collider.SetSharedMesh(PPtr<Mesh>(mesh.GetInstanceID()));
        return collider;
    }

    // Null stands for a collider without a shape, so a test can check the pointer first and then
    // use the kit mesh.
    static KitTriangleMesh* KitMeshOf(const MeshCollider& collider)
    {
        return collider.GetShape() != nullptr ? collider.GetShape()->GetTriangleMesh() : nullptr;
    }

    std::vector<Mesh*> m_Meshes;
};
}

using namespace MeshColliderTests;

// Three faces meet at each cube corner, so 24 vertices weld to 24 / 3 = 8. Welding leaves the
// triangles alone: 6 faces of 2 triangles still need 36 indices. The remap keeps one entry per
// original vertex.
TEST_F(MeshColliderTest, ACubeOfTwentyFourVerticesCooksEightAndOneTriangleCooksTwo)
{
    Mesh& cube = MakeCube();
    std::vector<Vector3f> vertices;
    std::vector<uint16_t> indices, remap;
    ASSERT_TRUE(ExtractCollisionData(cube, vertices, indices, remap));
    EXPECT_EQ(vertices.size(), 8u);
    EXPECT_EQ(indices.size(), 36u);
    EXPECT_EQ(remap.size(), 24u);
    auto* kitMesh = static_cast<KitTriangleMesh*>(cube.GetSharedTriangleMesh());
    ASSERT_NE(kitMesh, nullptr);
    EXPECT_EQ(kitMesh->GetPointCount(), 8u);
    EXPECT_EQ(kitMesh->GetTriangleCount(), 12u);

    // A mesh of a single triangle comes back from cooking with two, while the twelve of the cube
    // stay twelve. Code that counts or indexes kit triangles cannot assume the numbers of the
    // render mesh.
    Mesh& triangle = *MeshTestSupport::NewMesh();
    m_Meshes.push_back(&triangle);
    const Vector3f points[3] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    const uint16_t corners[3] = {0, 1, 2};
    triangle.SetVertices(points, 3);
    ASSERT_TRUE(triangle.SetIndices(corners, 3, 0, kPrimitiveTriangles, kIndices16Bit));
    auto* twice = static_cast<KitTriangleMesh*>(triangle.GetSharedTriangleMesh());
    ASSERT_NE(twice, nullptr);
    EXPECT_EQ(twice->GetTriangleCount(), 2u);
}

TEST_F(MeshColliderTest, UnscaledCollidersShareTheMeshesKitMeshAndScaledOnesCookTheirOwn)
{
    Mesh& cube = MakeCube();
    MeshCollider& first = MakeCollider("First", cube, Vector3f(0, 0, 0));
    MeshCollider& second = MakeCollider("Second", cube, Vector3f(0, 0, 3));
    ASSERT_NE(KitMeshOf(first), nullptr);
    EXPECT_TRUE(first.UsesSharedMesh());
    EXPECT_EQ(KitMeshOf(first), KitMeshOf(second));
    EXPECT_EQ(KitMeshOf(first), cube.GetSharedPhysicsMesh().triangleMesh);
    // The kit mesh must outlive the first collider, because the second still uses it. The count of
    // 1 shows that the destroyed collider gave back its reference.
    DestroyObjectImmediate(first.GetGameObject(), true);
    ASSERT_NE(KitMeshOf(second), nullptr);
    EXPECT_EQ(KitMeshOf(second)->GetReferenceCount(), 1);
    RaycastHit hit;
    EXPECT_TRUE(Manager().Raycast(Ray{Vector3f(0, 0, -5), Vector3f(0, 0, 1)}, hit, 100.0f, 0xFFFFFFFFu));
    // The second cube's near face is at z = 3 - 0.5 = 2.5, and the ray starts at z = -5, hence
    // 7.5. The first cube would have stopped the ray at 4.5, so this also shows that its shape has
    // left the scene.
    EXPECT_NEAR(hit.distance, 7.5f, 1e-3f);

    // Under scale (2, 2, 2) the collider cooks a mesh of its own, twice the size.
    MeshCollider& scaled = MakeCollider("Scaled", cube, Vector3f(5, 0, 0), Vector3f(2, 2, 2));
    ASSERT_NE(KitMeshOf(scaled), nullptr);
    EXPECT_FALSE(scaled.UsesSharedMesh());
    EXPECT_NE(KitMeshOf(scaled), KitMeshOf(second));
    // Twice the size puts the near face at z = -1, which is 4 from the start of the ray. With the
    // shared, unscaled mesh the distance would be 4.5.
    ASSERT_TRUE(Manager().Raycast(Ray{Vector3f(5, 0, -5), Vector3f(0, 0, 1)}, hit, 100.0f, 0xFFFFFFFFu));
    EXPECT_EQ(hit.collider, &scaled);
    EXPECT_NEAR(hit.distance, 4.0f, 1e-3f);
    EXPECT_GE(hit.faceID, 0);
    EXPECT_GE(hit.uv.x, 0.0f);
    // The hit's uv are weights inside the triangle: neither may be negative, and together they may
    // not pass 1.
    EXPECT_LE(hit.uv.x + hit.uv.y, 1.0f);
    DestroyObjectImmediate(scaled.GetGameObject(), true);
    // Cooking and releasing the scaled collider's own mesh must not touch the count of the shared
    // one.
    EXPECT_EQ(KitMeshOf(second)->GetReferenceCount(), 1);

    // A scale its parent's undoes is a scale all the same: the world matrix's scale class decides.
    GameObject& big = MakeObject("Big", Vector3f(10, 0, 0));
    TransformOf(big).SetLocalScale(Vector3f(2, 2, 2));
    GameObject& small = MakeObject("Small", Vector3f(10, 0, 0), &TransformOf(big));
    // The world scale is 2 * 0.5 = 1, yet the collider still cooks its own mesh. Comparing the
    // resulting size with 1 would not predict which path is taken.
    TransformOf(small).SetLocalScale(Vector3f(0.5f, 0.5f, 0.5f));
    auto& undone = Add<MeshCollider>(small);
    undone.SetSharedMesh(PPtr<Mesh>(cube.GetInstanceID()));
    ASSERT_NE(KitMeshOf(undone), nullptr);
    EXPECT_FALSE(undone.UsesSharedMesh());
}

// Mirroring one axis turns a triangle inside out, so cooking swaps its last two corners to keep
// the face pointing outwards: (p, q, r) becomes (p, r, q). Both colliders are scaled, by 2 and -2,
// so both cook and only the sign differs. Comparing triangle 0 of each relies on the two cooks
// keeping the same triangle order.
TEST_F(MeshColliderTest, AMirroredScaleFlipsTheTriangles)
{
    Mesh& cube = MakeCube();
    MeshCollider& plain = MakeCollider("Plain", cube, Vector3f(0, 0, 0), Vector3f(2, 1, 1));
    MeshCollider& mirrored = MakeCollider("Mirrored", cube, Vector3f(5, 0, 0), Vector3f(-2, 1, 1));
    ASSERT_NE(KitMeshOf(plain), nullptr);
    ASSERT_NE(KitMeshOf(mirrored), nullptr);
    uint32_t a[3], b[3];
    KitMeshOf(plain)->GetTriangle(0, a);
    KitMeshOf(mirrored)->GetTriangle(0, b);
    EXPECT_EQ(a[0], b[0]);
    EXPECT_EQ(a[1], b[2]);
    EXPECT_EQ(a[2], b[1]);
}

TEST_F(MeshColliderTest, AMeshOfLinesIsRefusedWithTheMessageAndNoShape)
{
    Mesh& lines = *MeshTestSupport::NewMesh();
    m_Meshes.push_back(&lines);
    const Vector3f points[2] = {{0, 0, 0}, {1, 0, 0}};
    const uint16_t ends[2] = {0, 1};
    lines.SetVertices(points, 2);
    ASSERT_TRUE(lines.SetIndices(ends, 2, 0, kPrimitiveLines, kIndices16Bit));
    // The capture has to start before the collider is made, because the message is logged while
    // the mesh is being assigned.
    ConsoleCapture console;
    MeshCollider& collider = MakeCollider("Lines", lines, Vector3f(0, 0, 0), Vector3f(2, 2, 2));
    EXPECT_EQ(collider.GetShape(), nullptr);
    EXPECT_NE(console.Text().find("Failed to extract collision data: non-triangle mesh."), std::string::npos);
}

TEST_F(MeshColliderTest, DestroyingTheMeshReleasesTheShapesOfItsColliders)
{
    Mesh& cube = MakeCube();
    // One collider points at the mesh's kit mesh and the other owns a cooked one. Both must lose
    // their shape when the Mesh goes, although the second does not use the Mesh's kit mesh.
    MeshCollider& shared = MakeCollider("Shared", cube, Vector3f(0, 0, 0));
    MeshCollider& own = MakeCollider("Own", cube, Vector3f(3, 0, 0), Vector3f(2, 2, 2));
    ASSERT_NE(shared.GetShape(), nullptr);
    ASSERT_NE(own.GetShape(), nullptr);
    // The cube is the last entry, so this takes it off the list before the test destroys it and
    // keeps tear-down from doing so again.
    m_Meshes.pop_back();
    DestroySingleObject(&cube);
    EXPECT_EQ(shared.GetShape(), nullptr);
    EXPECT_EQ(own.GetShape(), nullptr);
}

TEST_F(MeshColliderTest, SixteenBitIndicesLimitTheWeldedVerticesAndRefuseIndicesPastThem)
{
    // Vertices written straight into the vertex data, as a loaded mesh has them; distinct
    // positions on a grid, repeated by the cases that weld.
    struct Case
    {
        const char* name;
        uint32_t vertexCount;
        uint32_t distinctCount;
        uint32_t verticesLeft;  // after the indices were set: fewer leaves indices past them
        const char* error;      // none: cooks
    };
    // A 16-bit index reaches 65535, so 65536 distinct vertices are the most that can be addressed.
    // The limit counts vertices after welding: 70000 that weld to 1000 are accepted, 65537 that do
    // not weld are refused.
    const Case cases[] = {
        {"seams weld below the limit", 70000, 1000, 70000, nullptr},
        {"exactly the limit", 65536, 65536, 65536, nullptr},
        {"one past the limit", 65537, 65537, 65537, "Failed to extract collision data: more than 65536 vertices after "
                                                    "welding."},
        {"index past the vertices", 300, 300, 200, "Failed to extract collision data: index out of range."},
    };
    for (const Case& c : cases)
    {
        Mesh& mesh = *MeshTestSupport::NewMesh();
        m_Meshes.push_back(&mesh);
        mesh.FormatVertices(c.vertexCount, kVertexPositionMask);
        StrideIterator<Vector3f> positions =
            mesh.GetVertexDataForWriting().GetChannelBegin<Vector3f>(kVertexChannelPosition);
        for (uint32_t v = 0; v < c.vertexCount; ++v)
        {
            // Column k % 256 and row k / 256 give each k a place of its own: 999 lands at (231, 0,
            // 3). With 1000 distinct places, vertex 1000 falls on vertex 0 again and is welded to
            // it.
            uint32_t k = v % c.distinctCount;
            positions[v] = Vector3f(static_cast<float>(k % 256), 0.0f, static_cast<float>(k / 256));
        }
        // Two triangles, the second reaching the last distinct vertex.
        const uint16_t triangles[6] = {0, 1, 256, 1, 255, static_cast<uint16_t>(c.distinctCount - 1)};
        // For 65537 distinct vertices the last index, 65536, wraps to 0 in 16 bits. That case
        // therefore fails on its vertex count and not on an index.
        ASSERT_TRUE(mesh.SetIndices(triangles, 6, 0, kPrimitiveTriangles, kIndices16Bit)) << c.name;
        // The vertices are cut down only after the indices were accepted. With 200 left, the
        // indices 255, 256 and 299 point past the end, and extraction has to notice.
        if (c.verticesLeft != c.vertexCount)
            mesh.FormatVertices(c.verticesLeft, kVertexPositionMask);

        // A fresh capture per case keeps the message of one case from satisfying the next.
        // Extraction and cooking both run under it, so the text may come from either.
        ConsoleCapture console;
        std::vector<Vector3f> vertices;
        std::vector<uint16_t> indices, remap;
        EXPECT_EQ(ExtractCollisionData(mesh, vertices, indices, remap), c.error == nullptr) << c.name;
        Matrix4x4f identity;
        identity.SetIdentity();
        auto* kitMesh = static_cast<KitTriangleMesh*>(CreatePhysicsMeshFromMesh(mesh, false, identity, 0));
        if (c.error != nullptr)
        {
            EXPECT_NE(console.Text().find(c.error), std::string::npos) << c.name << ": " << console.Text();
            EXPECT_EQ(kitMesh, nullptr) << c.name;
            continue;
        }
        EXPECT_EQ(vertices.size(), c.distinctCount) << c.name;
        EXPECT_EQ(remap.size(), c.vertexCount) << c.name;
        // The last index still names the last distinct vertex, 999 in the first case and 65535 in
        // the second: welding keeps the vertices in order of first appearance.
        EXPECT_EQ(indices[5], c.distinctCount - 1) << c.name;
        ASSERT_NE(kitMesh, nullptr) << c.name;
        EXPECT_EQ(kitMesh->GetPointCount(), c.distinctCount) << c.name;
        // No collider took this kit mesh, so the test that had it made must release it.
        GetPhysicsKit()->ReleaseTriangleMesh(*kitMesh);
    }
}

TEST(MemoryStream, GrowsInStepsAndRefusesReadsPastTheWrittenData)
{
    struct Case
    {
        uint32_t length;
        uint32_t capacity;
    };
    // The first write decides the capacity: 10 bytes give 4096, and 5000 bytes give twice their
    // length.
    for (Case c : {Case{10, 4096}, Case{5000, 10000}})
    {
        MemoryStream stream(nullptr, 0);
        std::vector<uint8_t> bytes(c.length, 7);
        stream.StoreBuffer(bytes.data(), c.length);
        EXPECT_EQ(stream.GetCapacity(), c.capacity) << c.length;
        EXPECT_EQ(stream.GetSize(), c.length);
        // A write that would fill the buffer exactly grows it too.
        std::vector<uint8_t> rest(c.capacity - c.length, 8);
        // 10 + 4086 bytes come to exactly 4096, and the buffer still grows: a write must leave
        // room to spare.
        stream.StoreBuffer(rest.data(), static_cast<uint32_t>(rest.size()));
        EXPECT_GT(stream.GetCapacity(), c.capacity) << c.length;
    }

    MemoryStream stream(nullptr, 0);
    stream.StoreWord(0x0201);
    stream.StoreByte(3);
    EXPECT_EQ(stream.ReadWord(), 0x0201);
    // Three bytes were written and two were read, so four are not there. The read gives 0 and
    // leaves the position at 2, which is why the next byte read still finds the 3.
    EXPECT_EQ(stream.ReadDword(), 0u);
    EXPECT_EQ(stream.GetReadPosition(), 2u);
    EXPECT_EQ(stream.ReadByte(), 3);
    EXPECT_EQ(stream.ReadByte(), 0);
}

TEST_F(MeshColliderTest, ContactsWithTheMeshsTrianglesUseTheShapesMaterial)
{
    // The library wraps each touched triangle in a shape of its own: the contact still finds the
    // mesh collider's shape and its material.
    Mesh& cube = MakeCube();
    // The cube's height of 1 centred at y = -0.5 puts the floor's top at y = 0.
    MeshCollider& floor = MakeCollider("Floor", cube, Vector3f(0, -0.5f, 0), Vector3f(10, 1, 10));
    ASSERT_NE(floor.GetShape(), nullptr);
    KitMaterialDesc bouncy;
    bouncy.restitution = 1.0f;
    // With the maximum as the combine mode, the floor's restitution of 1 decides the bounce
    // whatever the ball's own material holds.
    bouncy.restitutionCombineMode = kKitCombineMax;
    KitMaterial* material = GetActiveScene()->CreateMaterial(bouncy);
    ASSERT_NE(material, nullptr);
    floor.GetShape()->SetMaterial(material->GetMaterialIndex());
    Rigidbody& ball = MakeBall("Ball", Vector3f(0, 3, 0));
    float highest = 0.0f;
    bool bounced = false;
    for (int frame = 0; frame < 60; ++frame)
    {
        RunFrames(1, 0.02);
        bounced = bounced || ball.GetVelocity().y > 1.0f;
        // The ball starts at 3, above the height of 2 asked for below. Heights therefore count
        // only after it has moved upwards, or the test would pass without a bounce.
        if (bounced)
            highest = std::max(highest, ball.GetPosition().y);
    }
    EXPECT_TRUE(bounced);
    EXPECT_GT(highest, 2.0f);
    // The shape goes back to material 0 before the material is released, so that it does not keep
    // the index of a material that is gone.
    floor.GetShape()->SetMaterial(0);
    GetActiveScene()->ReleaseMaterial(*material);
}

TEST_F(MeshColliderTest, AColliderPlacedWhereNoNumberIsHasNoShape)
{
    Mesh& cube = MakeCube();
    ConsoleCapture console;
    // The unscaled collider would use the shared kit mesh and the scaled one its own, so both ways
    // of making a shape meet the infinite position.
    for (const Vector3f& scale : {Vector3f(1, 1, 1), Vector3f(2, 2, 2)})
    {
        MeshCollider& lost =
            MakeCollider("Lost", cube, Vector3f(std::numeric_limits<float>::infinity(), 0, 0), scale);
        EXPECT_EQ(lost.GetShape(), nullptr);
    }
    EXPECT_NE(console.Text().find("Invalid parameter because it was infinity or nan."), std::string::npos);
    // The refusals must leave the cube's mesh usable: a collider at a finite place still gets its
    // shape.
    EXPECT_NE(MakeCollider("Found", cube, Vector3f(0, 0, 0)).GetShape(), nullptr);
}

// A rebuilt shape that is refused leaves the collider's own kit mesh with no owner: it is released
// then (the leak checker of the instrumented pass sees it otherwise), and the collider has no shape.
TEST_F(MeshColliderTest, ARebuildThatIsRefusedReleasesTheCollidersOwnKitMesh)
{
    Mesh& cube = MakeCube();
    GameObject& holder = MakeObject("Body", Vector3f(0, 0, 0));
    auto& body = Add<Rigidbody>(holder);
    body.SetIsKinematic(true);
    GameObject& child = MakeObject("Scaled", Vector3f(0, 0, 0), &TransformOf(holder));
    TransformOf(child).SetLocalScale(Vector3f(2, 2, 2));
    auto& collider = Add<MeshCollider>(child);
    collider.SetSharedMesh(PPtr<Mesh>(cube.GetInstanceID()));
    ASSERT_NE(KitMeshOf(collider), nullptr);
    // The case depends on the collider owning its kit mesh; with the shared one a refused rebuild
    // would leave nothing of its own to release.
    ASSERT_FALSE(collider.UsesSharedMesh());

    ConsoleCapture console;
    // No pose relative to the body exists at infinity: the move leaves the shape where it was, and
    // the rebuild a new detection mode asks for is refused.
    TransformOf(child).SetLocalPosition(Vector3f(std::numeric_limits<float>::infinity(), 0, 0));
    body.SetCollisionDetectionMode(1);
    EXPECT_EQ(collider.GetShape(), nullptr);
}
