// Combining meshes: offsets and winding of the indices, the channels every source brings or
// misses, normals under scale, skinning data, and the refusals that leave every mesh untouched.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "Runtime/camera/mesh/CombineMeshes.h"
#include "Runtime/camera/mesh/Mesh.h"
#include "Runtime/core/objects/ObjectMap.h"
#include "Tests/Runtime/camera/mesh/MeshTestSupport.h"
#include "Tests/Support/ConsoleCapture.h"
#include "Tests/Support/RecordingGfxDevice.h"

namespace
{
// Two packed floats, the form in which At reads a texture coordinate channel.
struct CombinedUv
{
    float x, y;
};

// Every mesh a test makes goes through Keep, which leaves the tests free to stop at a failed
// ASSERT without leaking.
class CombineMeshesTest : public testing::Test
{
protected:
    // Members are destroyed after this body has run, so the meshes go while the recording device
    // is still there.
    ~CombineMeshesTest() override
    {
        for (Mesh* mesh : m_Meshes)
            DestroySingleObject(mesh);
    }
    // Takes over the mesh and hands it back for use in place. A mesh may be kept only once, or the
    // destructor would destroy it twice.
    Mesh* Keep(Mesh* mesh)
    {
        m_Meshes.push_back(mesh);
        return mesh;
    }
    Mesh* Destination()
    {
        Mesh* mesh = Keep(MeshTestSupport::NewMesh());
        mesh->SetName("Combined");
        return mesh;
    }
    // The lightmap tiling keeps its default. A null mesh is accepted, as some tests pass one on
    // purpose.
    static CombineInstance Instance(Mesh* mesh, const Matrix4x4f& transform = kIdentityMatrix4x4f, int subMesh = 0)
    {
        CombineInstance instance;
        instance.mesh = mesh;
        instance.subMeshIndex = subMesh;
        instance.transform = transform;
        return instance;
    }
    static Matrix4x4f Scaled(float x, float y, float z)
    {
        Matrix4x4f matrix;
        matrix.SetScale(Vector3f(x, y, z));
        return matrix;
    }
    static std::vector<uint32_t> Indices(const Mesh& mesh, uint32_t subMesh)
    {
        std::vector<uint32_t> indices;
        mesh.GetIndices(indices, subMesh);
        return indices;
    }
    // Nothing checks T against the channel: it has to match the stored type, such as Vector3f for
    // positions and normals or ColorRGBA32 for colours.
    template <class T>
    static T At(const Mesh& mesh, int channel, uint32_t vertex)
    {
        return mesh.GetVertexData().GetChannelBegin<T>(channel)[vertex];
    }

    ScopedRecordingGfxDevice m_Device;
    std::vector<Mesh*> m_Meshes;
};

TEST_F(CombineMeshesTest, MergedQuadsFollowEachOtherAndAMirroredOneIsWoundBack)
{
    Mesh* quad = Keep(MeshTestSupport::NewQuadMesh());
    Mesh* destination = Destination();
    Matrix4x4f mirrored = Scaled(-1.0f, 1.0f, 1.0f);
    // Element 12 is the x translation of the column-major matrix, so x becomes 5 - x: the quad's
    // -1 to 1 lands on 4 to 6.
    mirrored.m_Data[12] = 5.0f;
    // The first flag merges everything into one sub-mesh, the second applies the matrices.
    CombineMeshes({Instance(quad), Instance(quad, mirrored)}, *destination, true, true);

    EXPECT_STREQ(destination->GetName(), "Combined");
    ASSERT_EQ(destination->GetVertexCount(), 8u);
    EXPECT_EQ(At<Vector3f>(*destination, kVertexChannelPosition, 5).x, 4.0f) << "(1, -1) mirrored, then moved";
    ASSERT_EQ(destination->GetSubMeshCount(), 1u);
    // The quad's own list is 0 2 1 0 3 2. Moved by the 4 vertices ahead of it, it reads 4 6 5 4 7
    // 6, and back to front 6 7 4 5 6 4. Reversing restores the facing that the negative scale
    // turned over.
    EXPECT_EQ(Indices(*destination, 0),
              (std::vector<uint32_t>{0, 2, 1, 0, 3, 2, 6, 7, 4, 5, 6, 4})) << "offset by 4, the list reversed";
    // The first quad spans -1 to 1 and the second 4 to 6, together 7 wide, half of which is 3.5.
    EXPECT_EQ(destination->GetBounds().extents.x, 3.5f);

    // The destination is used again without being cleared: a combine replaces what it held.
    CombineMeshes({Instance(quad), Instance(quad, mirrored)}, *destination, true, false);
    EXPECT_EQ(At<Vector3f>(*destination, kVertexChannelPosition, 5).x, 1.0f) << "copied without the matrices";
    // The reversed list ends in 4; unreversed it would end in 6.
    EXPECT_EQ(Indices(*destination, 0).back(), 4u) << "the winding follows the matrix all the same";
}

TEST_F(CombineMeshesTest, InvalidEntriesAreWarnedAboutAndKeepNoPlace)
{
    Mesh* quad = Keep(MeshTestSupport::NewQuadMesh());
    Mesh* destination = Destination();
    ConsoleCapture console;
    CombineMeshes({Instance(nullptr), Instance(quad, kIdentityMatrix4x4f, 5), Instance(quad)}, *destination, false,
                  true);
    EXPECT_NE(console.Text().find("Combine mesh instance 0 is null."), std::string::npos) << console.Text();
    EXPECT_NE(console.Text().find("Submesh index 5 is invalid for mesh ."), std::string::npos) << console.Text();
    // Only the valid quad brings vertices. The two bad entries still get an empty sub-mesh each,
    // so that sub-mesh i keeps belonging to entry i when nothing is merged.
    ASSERT_EQ(destination->GetVertexCount(), 4u);
    ASSERT_EQ(destination->GetSubMeshCount(), 3u) << "one sub-mesh per entry";
    EXPECT_EQ(destination->GetSubMesh(0).indexCount, 0u);
    EXPECT_EQ(destination->GetSubMesh(1).indexCount, 0u);
    EXPECT_EQ(Indices(*destination, 2), (std::vector<uint32_t>{0, 2, 1, 0, 3, 2})) << "offset 0: nothing before it";

    // No input is not a refusal: the old contents are dropped. Merging still leaves its one
    // sub-mesh, now empty, while unmerged there is one per entry and so none.
    CombineMeshes({}, *destination, true, true);
    EXPECT_EQ(destination->GetVertexCount(), 0u);
    EXPECT_EQ(destination->GetSubMeshCount(), 1u);
    EXPECT_EQ(destination->GetSubMesh(0).indexCount, 0u);
    CombineMeshes({}, *destination, false, true);
    EXPECT_EQ(destination->GetSubMeshCount(), 0u);
}

TEST_F(CombineMeshesTest, MissingChannelsGetTheirDefaultsAndTheLightmapOffsetMakesUv2)
{
    Mesh* coloured = Keep(MeshTestSupport::NewQuadMesh());
    Mesh* plain = Keep(MeshTestSupport::NewMesh());
    const Vector3f positions[3] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    const uint32_t triangle[3] = {0, 1, 2};
    plain->SetVertices(positions, 3);
    plain->SetTriangles(triangle, 3, 0);
    const Vector3f normals[3] = {{0, 0, 1}, {0, 0, 1}, {0, 0, 1}};
    plain->SetNormals(normals, 3);
    const float uvs[6] = {0, 0, 1, 0, 0, 1};
    plain->SetUv(0, uvs, 3);

    Mesh* destination = Destination();
    CombineInstance tiled = Instance(plain);
    // Scale in the first two, offset in the last two: uv (1, 0) becomes (1 x 2 + 0.5, 0 x 3 +
    // 0.25) = (2.5, 0.25).
    const float tiling[4] = {2.0f, 3.0f, 0.5f, 0.25f};
    std::copy(tiling, tiling + 4, tiled.lightmapTilingOffset);
    CombineMeshes({tiled, Instance(coloured)}, *destination, true, true);

    // The union of what the sources bring: colours come from the quad only, normals from the plain
    // mesh only. The second uv set is in neither and is made by the combine.
    const uint32_t expected = kVertexPositionMask | kVertexNormalMask | kVertexColorMask | kVertexTexCoord0Mask |
                              kVertexTexCoord1Mask;
    ASSERT_EQ(destination->GetAvailableChannels(), expected);
    const ColorRGBA32 white = At<ColorRGBA32>(*destination, kVertexChannelColor, 0);
    // The bytes are added as ints, so only four components of 255 reach 1020.
    EXPECT_EQ(white.r + white.g + white.b + white.a, 4 * 255);
    // Vertex 3 is the quad's first, after the plain mesh's three. Its green of 0 tells it from the
    // white default.
    EXPECT_EQ(At<ColorRGBA32>(*destination, kVertexChannelColor, 3).g, 0) << "the quad's red stays";
    EXPECT_EQ(At<Vector3f>(*destination, kVertexChannelNormal, 0).z, 1.0f);
    EXPECT_EQ(At<Vector3f>(*destination, kVertexChannelNormal, 3).y, 1.0f) << "(0, 1, 0) where none was";
    // Without uv2 each source's uv0 stands in: (1, 0) tiled for the plain mesh, as is for the quad.
    EXPECT_EQ(At<CombinedUv>(*destination, kVertexChannelTexCoord1, 1).x, 2.5f);
    EXPECT_EQ(At<CombinedUv>(*destination, kVertexChannelTexCoord1, 1).y, 0.25f);
    EXPECT_EQ(At<CombinedUv>(*destination, kVertexChannelTexCoord1, 4).x, 1.0f);
}

TEST_F(CombineMeshesTest, NormalsKeepTheirLengthUnderUniformScaleAndAreRenormalisedOtherwise)
{
    Mesh* source = Keep(MeshTestSupport::NewMesh());
    const Vector3f positions[3] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    // A slanted normal is needed: one along an axis would keep its direction under these scales
    // and prove nothing.
    const Vector3f slanted = Normalize(Vector3f(1.0f, 1.0f, 0.0f));
    const Vector3f normals[3] = {slanted, slanted, slanted};
    const uint32_t triangle[3] = {0, 1, 2};
    source->SetVertices(positions, 3);
    source->SetNormals(normals, 3);
    source->SetTriangles(triangle, 3, 0);

    const struct
    {
        Matrix4x4f transform;
        bool useMatrices;
        // Normals go through the inverse transpose. Scale (2, 1, 1) turns the slanted one into
        // (0.5, 1, 0), about (0.447, 0.894) at unit length; the plain matrix would give those two
        // the other way round. Uniform scale keeps the direction, and without matrices the normal
        // is just copied.
        Vector3f normal;
    } cases[] = {
        {Scaled(2, 2, 2), true, slanted},
        {Scaled(2, 1, 1), true, Normalize(Vector3f(0.5f, 1.0f, 0.0f))},
        {Scaled(2, 1, 1), false, slanted},
    };
    for (const auto& c : cases)
    {
        Mesh* destination = Destination();
        CombineMeshes({Instance(source, c.transform)}, *destination, true, c.useMatrices);
        const Vector3f normal = At<Vector3f>(*destination, kVertexChannelNormal, 0);
        EXPECT_NEAR(normal.x, c.normal.x, 1e-5f) << c.useMatrices;
        EXPECT_NEAR(normal.y, c.normal.y, 1e-5f) << c.useMatrices;
    }
}

TEST_F(CombineMeshesTest, SkinnedSourcesChainTheirBindPosesAndBoneIndices)
{
    std::vector<Mesh*> sources;
    // Different pose counts, so that an offset taken from the wrong source would show.
    for (uint32_t poses : {3u, 2u})
    {
        Mesh* source = Keep(MeshTestSupport::NewQuadMesh());
        BoneInfluence influences[4] = {};
        for (BoneInfluence& influence : influences)
        {
            influence.weight[0] = 1.0f;
            // Each vertex hangs on its source's last bone: index 2 in the first, 1 in the second.
            influence.boneIndex[0] = poses - 1;
        }
        source->SetBoneWeights(influences, 4);
        std::vector<Matrix4x4f> bindposes(poses, kIdentityMatrix4x4f);
        source->SetBindposes(bindposes.data(), poses);
        sources.push_back(source);
    }
    Mesh* destination = Destination();
    CombineMeshes({Instance(sources[0]), Instance(sources[1])}, *destination, true, true);
    EXPECT_EQ(destination->GetBindposes().size(), 5u);
    ASSERT_EQ(destination->GetSkin().size(), 8u);
    EXPECT_EQ(destination->GetSkin()[0].boneIndex[0], 2u);
    // Vertex 4 is the second source's first.
    EXPECT_EQ(destination->GetSkin()[4].boneIndex[0], 4u) << "1, past the first source's 3 poses";
    // There is one hash per bind pose, 3 + 2, although the sources were given no hashes here.
    EXPECT_EQ(destination->GetBoneNameHashes().size(), 5u);
}

TEST_F(CombineMeshesTest, TheRootBoneComesFromTheFirstInputWithASkin)
{
    Mesh* unskinned = Keep(MeshTestSupport::NewQuadMesh());
    // A decoy: the mesh has a root hash but no skin, so 11 must not be picked even though it comes
    // earlier.
    unskinned->SetRootBoneNameHash(11);
    Mesh* skinned = Keep(MeshTestSupport::NewQuadMesh());
    BoneInfluence influences[4] = {};
    for (BoneInfluence& influence : influences)
        influence.weight[0] = 1.0f;
    skinned->SetBoneWeights(influences, 4);
    skinned->SetBindposes(&kIdentityMatrix4x4f, 1);
    skinned->SetRootBoneNameHash(22);
    Mesh* destination = Destination();
    // Null first, then one without bones: neither names the root.
    CombineMeshes({Instance(nullptr), Instance(unskinned), Instance(skinned)}, *destination, true, true);
    EXPECT_EQ(destination->GetRootBoneNameHash(), 22u);
}

TEST_F(CombineMeshesTest, RefusalsLeaveEveryMeshAsItWas)
{
    Mesh* quad = Keep(MeshTestSupport::NewQuadMesh());
    Mesh* locked = Keep(MeshTestSupport::NewQuadMesh());
    locked->SetName("Locked");
    // Locked only after it has been filled. The same mesh serves as a destination in one case and
    // as an input in another.
    locked->SetIsReadable(false);
    Mesh* big = Keep(MeshTestSupport::NewMesh());
    // One such mesh is accepted as it stands; it takes two in one combine to reach the refused
    // 80000. No triangles are needed, as the vertex count alone matters.
    std::vector<Vector3f> many(40000);
    big->SetVertices(many.data(), 40000);

    // Each case: the destination (null for a fresh quad named "Open") and the inputs given it.
    const struct
    {
        Mesh* destination;
        // A function and not a list, because the case that combines a mesh into itself needs the
        // destination, which is not made until the loop runs.
        std::function<std::vector<CombineInstance>(Mesh&)> instances;
        const char* message;
    } cases[] = {
        {locked, [&](Mesh&) { return std::vector<CombineInstance>{Instance(quad)}; },
         "Cannot combine into mesh that does not allow access: Locked"},
        {nullptr, [&](Mesh&) { return std::vector<CombineInstance>{Instance(quad), Instance(locked)}; },
         "Cannot combine mesh that does not allow access: Locked"},
        {nullptr, [&](Mesh& self) { return std::vector<CombineInstance>{Instance(quad), Instance(&self)}; },
         "Cannot combine into a mesh that is also in the CombineInstances input: Open"},
        {nullptr, [&](Mesh&) { return std::vector<CombineInstance>{Instance(big), Instance(big)}; },
         "the result would have 80000 vertices"},
    };
    for (const auto& c : cases)
    {
        Mesh* destination = c.destination;
        if (destination == nullptr)
        {
            // A filled quad and not an empty mesh, so that a refusal which had already cleared the
            // destination would be noticed.
            destination = Keep(MeshTestSupport::NewQuadMesh());
            destination->SetName("Open");
        }
        // A new capture for each case, so that a message from an earlier one cannot satisfy the
        // search.
        ConsoleCapture console;
        CombineMeshes(c.instances(*destination), *destination, true, true);
        EXPECT_NE(console.Text().find(c.message), std::string::npos) << console.Text();
        // The quad's own 4 vertices and 6 indices, the same for the locked destination as for the
        // fresh ones.
        EXPECT_EQ(destination->GetVertexCount(), 4u) << c.message;
        EXPECT_EQ(destination->GetSubMesh(0).indexCount, 6u) << c.message;
    }
}
}
