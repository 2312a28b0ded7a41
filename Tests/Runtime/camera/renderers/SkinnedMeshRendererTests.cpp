// The skinned mesh renderer on the recording device: bones from transforms or an animator's
// skeleton, its bounds, blend-shape weights and the transform type they give, the skinning
// pass over the renderers cameras saw, skinning at draw time, the cloth run and the errors.
#include <gtest/gtest.h>

#include "Runtime/camera/renderers/SkinnedMeshRenderer.h"
#include "Runtime/core/gameobjects/AddComponent.h"
#include "Runtime/core/modules/ModuleInterfaces.h"
#include "Runtime/core/transform/Transform.h"
#include "Tests/Runtime/camera/mesh/MeshTestSupport.h"
#include "Tests/Runtime/camera/renderers/SkinnedMeshTestSupport.h"
#include "Tests/Runtime/core/gameobjects/GameObjectTestClasses.h"
#include "Tests/Support/ConsoleCapture.h"

using namespace SkinnedMeshTestSupport;

namespace skinned_mesh_renderer_tests
{
void ExpectNear(const Vector3f& actual, const Vector3f& expected, float tolerance = 1e-5f)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// The mesh's positions moved by the two bones as the test quads expect.
std::vector<Vector3f> ExpectedQuads()
{
    // The first quad is on bone 0, which stays at the origin, so it does not move. The second
    // turns about (1, 0, 0): vertex 4 at (1, -0.25, 0) lies at (0, -0.25, 0) from the bone, turns
    // to (0.25, 0, 0) and ends at (1.25, 0, 0).
    return {{0, -0.25f, 0},  {1, -0.25f, 0},  {1, 0.25f, 0},  {0, 0.25f, 0},
            {1.25f, 0, 0},   {1.25f, 1, 0},   {0.75f, 1, 0},  {0.75f, 0, 0}};
}

// Each vertex has its whole weight on one bone, so every quality must give the same positions, and
// one expected list serves all three.
TEST_F(SkinnedMeshRendererTest, TheFramePassSkinsVisibleRenderersOnTheWorkersAtEveryQuality)
{
    Mesh& mesh = Own(NewTwoBoneQuads());
    for (int quality : {1, 2, 4})
    {
        SCOPED_TRACE(quality);
        SkinnedMeshRenderer& renderer = MakeRenderer(mesh);
        renderer.SetQuality(quality);
        // Not seen by a camera: the pass leaves it alone.
        SkinnedMeshRenderer::UpdateAllSkinnedMeshes(SkinnedMeshPass::kWithoutCloth, nullptr);
        // The vertex buffer is made when the renderer is first skinned or drawn, so null shows
        // that the pass did not touch it.
        EXPECT_EQ(renderer.GetVertexBuffer(), nullptr);
        renderer.BecameVisible();
        EXPECT_TRUE(renderer.IsInVisibleList());
        EXPECT_TRUE(renderer.GetNeedsSkinning());
        SkinnedMeshRenderer::UpdateAllSkinnedMeshes(SkinnedMeshPass::kWithoutCloth, nullptr);
        // The pass clears the flag that BecameVisible set.
        EXPECT_FALSE(renderer.GetNeedsSkinning());
        const std::vector<Vector3f> skinned = SkinnedPositions(renderer);
        const std::vector<Vector3f> expected = ExpectedQuads();
        // SkinnedPositions is empty without a vertex buffer, so the size is asserted before
        // indexing.
        ASSERT_EQ(skinned.size(), expected.size());
        for (size_t v = 0; v < expected.size(); ++v)
            ExpectNear(skinned[v], expected[v]);
        // Taken off the visible list again, so the passes for the next quality do not include this
        // renderer.
        renderer.BecameInvisible();
        EXPECT_FALSE(renderer.IsInVisibleList());
    }
}

TEST_F(SkinnedMeshRendererTest, BoundsFollowTheBones)
{
    Mesh& mesh = Own(NewTwoBoneQuads());
    SkinnedMeshRenderer& renderer = MakeRenderer(mesh);
    renderer.SetQuality(1);
    // Once from the bones into the root's space, then kept.
    renderer.RefreshTransformInfo();
    EXPECT_FALSE(renderer.IsAABBDirty());
    // The box encloses both moved quads: x from 0 to 1.25 and y from -0.25 to 1, so the centre is
    // (0.625, 0.375) and both half sizes are 0.625.
    ExpectNear(renderer.GetLocalAABB().center, Vector3f(0.625f, 0.375f, 0));
    ExpectNear(renderer.GetLocalAABB().extents, Vector3f(0.625f, 0.625f, 0));
    EXPECT_EQ(renderer.GetTransformInfo().transformType, 0u);

    // Every frame from the bones, in world space.
    renderer.SetUpdateWhenOffscreen(true);
    // Without its turn, bone 1's position cancels the bind pose translation and the second quad is
    // back at x 1..2. The whole box is then x 0..2 and y -0.25..0.25.
    m_BoneTransforms[1]->SetLocalRotation(Quaternionf::Identity());
    // The renderer is told of the change by hand before its info is refreshed.
    renderer.TransformChanged();
    renderer.RefreshTransformInfo();
    ExpectNear(renderer.GetTransformInfo().worldAABB.center, Vector3f(1, 0, 0));
    ExpectNear(renderer.GetTransformInfo().worldAABB.extents, Vector3f(1, 0.25f, 0));
    // The kept box is the first one.
    ExpectNear(renderer.GetLocalAABB().center, Vector3f(0.625f, 0.375f, 0));
}

TEST_F(SkinnedMeshRendererTest, WithoutBonesTheAnimatorsSkeletonGivesTheMatrices)
{
    Mesh& mesh = Own(NewTwoBoneQuads());
    SkinnedMeshRenderer& renderer = MakeRenderer(mesh, false);
    renderer.SetQuality(4);
    // No animator above: no matrices, the box zero and still dirty.
    renderer.RefreshTransformInfo();
    // The box stays dirty so that it can still be computed once an animator supplies matrices.
    EXPECT_TRUE(renderer.IsAABBDirty());
    ExpectNear(renderer.GetLocalAABB().extents, Vector3f(0, 0, 0));
    renderer.BecameVisible();
    SkinnedMeshRenderer::UpdateAllSkinnedMeshes(SkinnedMeshPass::kWithoutCloth, nullptr);
    // Its buffer holds the mesh as it is: no request was carried out.
    ASSERT_FALSE(SkinnedPositions(renderer).empty());
    ExpectNear(SkinnedPositions(renderer)[6], Vector3f(2, 0.25f, 0));

    TestAnimation animation;
    // MakeRenderer makes the two bone objects even when it does not assign them, and here they
    // serve as the skeleton. The mesh's name hashes 1 and 2 select entries 0 and 1 of this list.
    animation.skeleton = m_BoneTransforms;
    IAnimation* previous = GetIAnimation();
    SetIAnimation(&animation);
    AddComponentByClassName(renderer.GetGameObject(), "Animator");
    // The same renderer is skinned this time: vertex 6 moves from its bind position to (0.75, 1,
    // 0).
    renderer.BecameVisible();
    SkinnedMeshRenderer::UpdateAllSkinnedMeshes(SkinnedMeshPass::kWithoutCloth, nullptr);
    const std::vector<Vector3f> skinned = SkinnedPositions(renderer);
    const std::vector<Vector3f> expected = ExpectedQuads();
    ASSERT_EQ(skinned.size(), expected.size());
    for (size_t v = 0; v < expected.size(); ++v)
        ExpectNear(skinned[v], expected[v]);
    // The mapping is kept between frames.
    SkinnedMeshRenderer::UpdateAllSkinnedMeshes(SkinnedMeshPass::kWithoutCloth, nullptr);
    // The counter goes up with every BuildBoneMapping call, so 1 after two passes with the
    // animator means the second pass used the mapping of the first.
    EXPECT_EQ(animation.mappings, 1);
    SetIAnimation(previous);
}

TEST_F(SkinnedMeshRendererTest, BlendShapeWeightsAndTheTransformTypeTheyGive)
{
    Mesh& mesh = Own(NewTwoBoneQuads());
    AddSmileChannel(mesh);
    SkinnedMeshRenderer& renderer = MakeRenderer(mesh);
    renderer.SetQuality(1);
    EXPECT_EQ(renderer.GetBlendShapeCount(), 1u);
    // The channel's full weight is 100, so this applies the whole delta of (0, 1, 0).
    renderer.SetBlendShapeWeight(0, 100.0f);
    EXPECT_FLOAT_EQ(renderer.GetBlendShapeWeight(0), 100.0f);
    // Reading a channel that does not exist gives 0.
    EXPECT_FLOAT_EQ(renderer.GetBlendShapeWeight(5), 0.0f);
    renderer.BecameVisible();
    SkinnedMeshRenderer::UpdateAllSkinnedMeshes(SkinnedMeshPass::kWithoutCloth, nullptr);
    // Blended before the bones.
    ExpectNear(SkinnedPositions(renderer)[0], Vector3f(0, 0.75f, 0));

    // A blend-shape-only mesh is placed by its root's whole matrix.
    Mesh& shapesOnly = Own(MeshTestSupport::NewQuadMesh());
    AddSmileChannel(shapesOnly);
    SkinnedMeshRenderer& blendOnly = MakeRenderer(shapesOnly, false);
    struct Case
    {
        int quality;
        float scale;
        uint32_t type;
        float inverseScale;
    };
    // Scale 2 at quality 1 gives type 1 and the inverse scale 1 / 2 = 0.5. At scale 1 the inverse
    // is 1 and the quality alone makes the difference: 4 gives type 2, 1 gives type 0.
    for (const Case test : {Case{1, 2.0f, 1u, 0.5f}, Case{4, 1.0f, 2u, 1.0f}, Case{1, 1.0f, 0u, 1.0f}})
    {
        SCOPED_TRACE(test.quality);
        blendOnly.SetQuality(test.quality);
        GameObjectTestClasses::TransformOf(*blendOnly.GetGameObject())
            .SetLocalScale(Vector3f(test.scale, test.scale, test.scale));
        // The scale was changed on the transform directly, so the renderer has to be notified
        // before the refresh reads it.
        blendOnly.TransformChanged();
        blendOnly.RefreshTransformInfo();
        EXPECT_EQ(blendOnly.GetTransformInfo().transformType, test.type);
        EXPECT_FLOAT_EQ(blendOnly.GetTransformInfo().invScale, test.inverseScale);
    }
}

TEST_F(SkinnedMeshRendererTest, MisfitDataIsRefusedWithItsMessage)
{
    ConsoleCapture console;
    // A second bind pose without its name hash stops the skeleton path.
    Mesh& unhashed = Own(NewTwoBoneQuads());
    unhashed.GetBoneNameHashesForWriting().resize_initialized(1, 1);
    SkinnedMeshRenderer& skeletal = MakeRenderer(unhashed, false);
    AddComponentByClassName(skeletal.GetGameObject(), "Animator");
    // Refreshing the bounds already needs the bone matrices, so the mismatch is reported without
    // any skinning pass.
    skeletal.RefreshTransformInfo();
    EXPECT_NE(console.Text().find("Bones do not match bindpose."), std::string::npos);

    // A vertex naming bone 2 of two.
    console.Clear();
    Mesh& farBone = Own(NewTwoBoneQuads());
    // The influences are edited in a copy and handed back through SetBoneWeights before the
    // renderer is made.
    std::vector<BoneInfluence> skin(farBone.GetSkin().begin(), farBone.GetSkin().end());
    skin[7].boneIndex[0] = 2;
    farBone.SetBoneWeights(skin.data(), 8);
    SkinnedMeshRenderer& misfit = MakeRenderer(farBone);
    SkinningRequest request;
    // The bone indices are checked while the request is prepared, so a vertex pointing past the
    // matrices never reaches a skinning loop, even with the GPU allowed.
    EXPECT_FALSE(misfit.PrepareSkin(0, kSkinAllowGPU, request, nullptr));
    EXPECT_NE(console.Text().find("Bone influences do not match bones."), std::string::npos);

    // A mesh with neither skin nor shapes is not drawn.
    console.Clear();
    Mesh& plain = Own(MeshTestSupport::NewQuadMesh());
    SkinnedMeshRenderer& unskinned = MakeRenderer(plain, false);
    unskinned.Render(0, ChannelBindings());
    EXPECT_NE(console.Text().find("SkinnedMeshRenderer requires a mesh with skinning or blendshape information."),
              std::string::npos);
    // The draw is refused before a vertex buffer is made.
    EXPECT_EQ(unskinned.GetVertexBuffer(), nullptr);

    // One channel: index 1 is past it.
    console.Clear();
    Mesh& smiling = Own(NewTwoBoneQuads());
    AddSmileChannel(smiling);
    SkinnedMeshRenderer& weighted = MakeRenderer(smiling);
    weighted.SetBlendShapeWeight(1, 3.0f);
    EXPECT_NE(console.Text().find("Array index (1) is out of bounds (size=1)"), std::string::npos);
    // The refused write left nothing behind, and the read past the end gives 0.
    EXPECT_FLOAT_EQ(weighted.GetBlendShapeWeight(1), 0.0f);

    // A delta naming a vertex the mesh no longer has is skipped and told once for the mesh.
    console.Clear();
    BlendShapeVertex stray;
    stray.index = 20;
    stray.vertex = Vector3f(0, 5, 0);
    smiling.GetBlendShapeData().vertices.push_back(stray);
    // The frame's count has to grow with the list. At 1 it would cover only the smile delta, and
    // the stray one would never be read.
    smiling.GetBlendShapeData().shapes[0].vertexCount = 2;
    weighted.SetBlendShapeWeight(0, 100.0f);
    weighted.SetQuality(1);
    // Two frames, because a message repeated on each skinning would only show on the second.
    for (int frame = 0; frame < 2; ++frame)
    {
        weighted.BecameVisible();
        SkinnedMeshRenderer::UpdateAllSkinnedMeshes(SkinnedMeshPass::kWithoutCloth, nullptr);
    }
    const std::string told = "name vertex 20, but the mesh has 8 vertices";
    const size_t first = console.Text().find(told);
    EXPECT_NE(first, std::string::npos) << console.Text();
    // The search goes on just behind the first hit, so a second copy would be found. If there was
    // no first hit, npos + 1 wraps to 0 and the check above has already reported it.
    EXPECT_EQ(console.Text().find(told, first + 1), std::string::npos);
    // The valid delta of the same frame is still applied: vertex 0 goes from y -0.25 to 0.75.
    ExpectNear(SkinnedPositions(weighted)[0], Vector3f(0, 0.75f, 0));
}

// No frame pass runs here: Render finds the renderer still needing skinning, does it and then
// draws once.
TEST_F(SkinnedMeshRendererTest, ARendererSeenThisFrameIsSkinnedByItsDraw)
{
    Mesh& mesh = Own(NewTwoBoneQuads());
    SkinnedMeshRenderer& renderer = MakeRenderer(mesh);
    renderer.SetQuality(2);
    renderer.BecameVisible();
    ChannelBindings channels;
    channels.sourceMask = kVertexPositionMask | kVertexNormalMask;
    renderer.Render(0, channels);
    ASSERT_NE(renderer.GetVertexBuffer(), nullptr);
    EXPECT_EQ(static_cast<RecordingVBO*>(renderer.GetVertexBuffer())->draws.size(), 1u);
    ExpectNear(SkinnedPositions(renderer)[6], Vector3f(0.75f, 1, 0));
    // The draw clears the flag just as the frame pass does.
    EXPECT_FALSE(renderer.GetNeedsSkinning());
}

TEST_F(SkinnedMeshRendererTest, ClothRenderersAreSkinnedOnlyByTheClothRunIntoTheirOwnOutput)
{
    Mesh& mesh = Own(NewTwoBoneQuads());
    SkinnedMeshRenderer& cloth = MakeRenderer(mesh);
    // Making the second renderer refills m_BoneTransforms, but the first keeps its own bones,
    // which it was given by instance ID.
    SkinnedMeshRenderer& plain = MakeRenderer(mesh);
    cloth.SetQuality(1);
    plain.SetQuality(1);
    int clothComponent = 0;
    cloth.SetSkinnedCloth(&clothComponent);
    cloth.BecameVisible();
    plain.BecameVisible();
    TestPhysics physics;
    physics.vertexCount = 8;
    IPhysics* previous = GetIPhysics();
    SetIPhysics(&physics);

    // This run leaves the cloth renderer out although it is visible, and the physics module is
    // handed nothing.
    SkinnedMeshRenderer::UpdateAllSkinnedMeshes(SkinnedMeshPass::kWithoutCloth, nullptr);
    EXPECT_EQ(cloth.GetVertexBuffer(), nullptr);
    EXPECT_NE(plain.GetVertexBuffer(), nullptr);
    EXPECT_TRUE(physics.handed.empty());

    DynamicArray<SkinnedMeshRenderer*> list;
    SkinnedMeshRenderer::UpdateAllSkinnedMeshes(SkinnedMeshPass::kWithCloth, &list);
    // The cloth run reports only the cloth renderers it skinned, and the plain one is not among
    // them.
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0], &cloth);
    ASSERT_EQ(physics.handed.size(), 1u);
    EXPECT_EQ(physics.handed[0].cloth, &clothComponent);
    EXPECT_TRUE(physics.handed[0].normals);
    // The cloth run keeps the world orientation: only the root's position is taken away.
    ExpectNear(physics.handed[0].positions[6], Vector3f(0.75f, 1, 0));
    EXPECT_EQ(cloth.GetCPUOutput().size(), static_cast<size_t>(physics.handed[0].stride) * 8);

    // The cloth run leaves its vertices in the CPU output, so the vertex buffer is compared only
    // after this upload.
    SkinnedMeshRenderer::UploadClothVertices(list);
    ExpectNear(SkinnedPositions(cloth)[6], Vector3f(0.75f, 1, 0));
    SetIPhysics(previous);
}
}
