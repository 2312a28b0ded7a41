// The character's wake-up and mesh building: engine state speeds, the built mesh's normals,
// weights and bind poses, a stored mesh kept, submeshes in depth order, hiding, attaching, the
// shared triangle arrays, and the manager found or made.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Runtime/animation/Animation.h"
#include "Runtime/camera/mesh/Mesh.h"
#include "Runtime/camera/renderers/Renderer.h"
#include "ScriptEngine/TypedLookups.h"
#include "Tests/Kits/BoneAnimation/CharacterTestSupport.h"

using namespace BoneAnimationTests;
using namespace ZiruvoZedez;
namespace SE = RevazErevav;

namespace
{
// Adds nothing to the shared fixture; it gives these tests a suite name of their own.
class CharacterSetupTest : public CharacterTest
{
};
}

// Waking copies the clips' rates and layers to the engine states. Data order and node order differ
// in this character: B is entry 2 of the data but node 3, so the two lookups must not be swapped.
// An unknown name gives a null transform and logs nothing.
TEST_F(CharacterSetupTest, AwakeSetsEachStateSpeedToItsClipRateAndMapsDataToNodeIndices)
{
    CharacterSpec spec = RootACBSpec();
    spec.clips = {{"idle", 12.0f, 0, 24.0f}, {"attack", 24.0f, 1, 24.0f}};
    BoneAnimation* character = MakeCharacter(spec);

    ASSERT_EQ(character->mAnimationStates->GetLength(), 2);
    EXPECT_FLOAT_EQ(m_Animation->GetState(Text("idle"))->get_speed(), 12.0f);
    EXPECT_FLOAT_EQ(m_Animation->GetState(Text("attack"))->get_speed(), 24.0f);
    EXPECT_EQ(m_Animation->GetState(Text("attack"))->get_layer(), 1);
    EXPECT_EQ(character->GetBoneDataIndexFromBoneName(Text("B")), 2);
    EXPECT_EQ(character->GetBoneNodeIndexFromBoneName(Text("B")), 3);
    EXPECT_EQ(character->GetBoneNodeIndexFromBoneName(Text("C")), 2);
    EXPECT_EQ(character->GetBoneTransform(Text("Missing")), nullptr);
    EXPECT_TRUE(Console('E').empty());
}

TEST_F(CharacterSetupTest, AClipWithoutAnEngineStateLeavesItsEntryEmptyWithAnError)
{
    CharacterSpec spec = RootACBSpec();
    spec.clips = {{"idle", 12.0f, 0, 24.0f}};
    BoneAnimation* character = BuildCharacter(spec);
    // The clip list is replaced between building and waking, because waking is what pairs clips
    // with engine states. "ghost" has clip data but no engine animation behind it.
    auto* extra = ScriptNewArray<AnimationClipSM_Lite*>(2);
    (*extra)[0] = (*character->mAnimationClips)[0];
    (*extra)[1] = ScriptNew<AnimationClipSM_Lite>();
    (*extra)[1]->animationName = Text("ghost");
    (*extra)[1]->bones = NewBoneList<AnimationClipBone_Lite*>();
    character->mAnimationClips = extra;
    Activate();

    // The failed clip keeps its place as a null entry, so clip indices still match positions in
    // the state array.
    EXPECT_NE((*character->mAnimationStates)[0], nullptr);
    EXPECT_EQ((*character->mAnimationStates)[1], nullptr);
    ASSERT_EQ(Console('E').size(), 1u);
    EXPECT_EQ(Console('E')[0].text, "Could not find an animation state for the animation [ghost]");
    EXPECT_EQ(character->get_Item(1), nullptr);
}

TEST_F(CharacterSetupTest, WithoutAStoredMeshAwakeBuildsOneOfSkinnedBoneQuads)
{
    BoneAnimation* character = MakeCharacter(RootACBSpec());

    ASSERT_TRUE(character->mMesh);
    ::Mesh& mesh = EngineMesh(character->mMesh.Get());
    EXPECT_EQ(character->mRenderer->get_sharedMesh(), character->mMesh.Get());
    // Four bones with four vertices each.
    ASSERT_EQ(mesh.GetVertexCount(), 16);
    const VertexData& vertices = mesh.GetVertexData();
    for (auto it = vertices.GetChannelBegin<Vector3f>(kShaderChannelNormal);
         it != vertices.GetChannelEnd<Vector3f>(kShaderChannelNormal); ++it)
        EXPECT_EQ(*it, Vector3f(0.0f, 0.0f, -1.0f));
    const auto& weights = mesh.GetSkin();
    ASSERT_EQ(weights.size(), 16u);
    for (int i = 0; i < 16; ++i)
    {
        // The renderer holds two entries per node, the bone at 2n and its sprite at 2n + 1, and a
        // quad follows the sprite. Vertex 5 belongs to quad 1 and so names entry 3.
        EXPECT_EQ(weights[i].boneIndex[0], 2 * (i / 4) + 1) << i;
        EXPECT_FLOAT_EQ(weights[i].weight[0], 1.0f);
    }
    // Two entries for each of the four nodes. With identity bind poses the vertices are taken as
    // they stand in the sprite transform's space.
    ASSERT_EQ(mesh.GetBindposes().size(), 8u);
    for (const Matrix4x4f& pose : mesh.GetBindposes())
        EXPECT_TRUE(std::equal(pose.m_Data, pose.m_Data + 16, kIdentityMatrix4x4f.m_Data));
}

// The mesh must be stored, with its vertices, before Activate, since waking decides whether to
// build one. The null material array shows that no build ran: a build would have filled it.
TEST_F(CharacterSetupTest, AStoredMeshWithItsArraysStaysAsItIs)
{
    BoneAnimation* character = BuildCharacter(RootACBSpec());
    auto* stored = ScriptNew<SE::Mesh>();
    stored->set_vertices(character->mVertices);
    character->mMesh = stored;
    character->mRenderer->set_sharedMesh(stored);
    Activate();

    EXPECT_EQ(character->mMesh.Get(), stored);
    EXPECT_EQ(EngineMesh(stored).GetSubMeshCount(), 1);
    EXPECT_EQ(character->mMaterials, nullptr);
    SE::Object::DestroyImmediate(stored);
}

TEST_F(CharacterSetupTest, MaterialsRecurringInDepthOrderOpenNewSubmeshes)
{
    CharacterSpec spec;
    spec.materialCount = 2;
    // Drawn deepest first, the materials come as 0, 1, 0. Back and Front cannot share a submesh,
    // because Middle has to be drawn between them; hence three submeshes of one quad, six indices
    // each.
    spec.bones = {{"Back", 0, -1, 0, 3, true}, {"Middle", 1, -1, 1, 2, true}, {"Front", 2, -1, 0, 1, true}};
    BoneAnimation* character = MakeCharacter(spec);

    ::Mesh& mesh = EngineMesh(character->mMesh.Get());
    ASSERT_EQ(mesh.GetSubMeshCount(), 3);
    ASSERT_EQ(character->mMaterials->GetLength(), 3);
    EXPECT_EQ((*character->mMaterials)[0], MaterialAt(0));
    EXPECT_EQ((*character->mMaterials)[1], MaterialAt(1));
    EXPECT_EQ((*character->mMaterials)[2], MaterialAt(0));
    EXPECT_EQ(mesh.GetSubMesh(2).indexCount, 6u);

    // Same material everywhere and strict depths: one submesh, deepest quad first.
    BoneAnimation* single = m_Character;
    (*single->mBoneSource)[1]->materialIndex = 0;
    (*single->mBoneSource)[0]->depth = 1;
    (*single->mBoneSource)[2]->depth = 3;
    // Editing the bones' fields does not touch the mesh; this call rebuilds it in place, so the
    // reference taken above still reads the result.
    single->GenerateMesh();
    ASSERT_EQ(mesh.GetSubMeshCount(), 1);
    std::vector<uint32_t> indices;
    mesh.GetIndices(indices, 0);
    // A quad whose first vertex is v has the triangles v, v+3, v+1 and v+3, v+2, v+1. Node 2, now
    // the deepest at 3, starts at vertex 8 and comes first; node 0, at depth 1, comes last.
    const std::vector<uint32_t> expected = {8, 11, 9, 11, 10, 9, 4, 7, 5, 7, 6, 5, 0, 3, 1, 3, 2, 1};
    EXPECT_EQ(indices, expected);
}

// More bones than the sort keeps on the stack, with depths sorted by counting and with depths
// too far apart for that: the quads still come deepest first.
TEST_F(CharacterSetupTest, ALargeCharacterSortsItsQuadsByDescendingDepth)
{
    constexpr int32_t kBones = 300;
    std::vector<std::string> names;
    for (int32_t n = 0; n < kBones; ++n)
        names.push_back("Bone" + std::to_string(n));
    for (const int32_t spacing : {1, 1000})
    {
        // Since 37 and 101 share no factor, nodes 0 to 100 get the depths 0 to 100 in scattered
        // order, and later nodes repeat them. Spacing 1000 stretches the range to 100000.
        const auto depthOf = [spacing](int32_t node) { return spacing * ((node * 37) % 101); };
        CharacterSpec spec;
        // The specs point into the strings of names, so that vector must be complete before the
        // first c_str() and must outlive the build.
        for (int32_t n = 0; n < kBones; ++n)
            spec.bones.push_back(BoneSpec{names[n].c_str(), n, -1, 0, depthOf(n), true});
        // Null on the first pass. On the second it is the character of the first spacing, held
        // here so that it can be destroyed once its successor exists.
        SE::GameObject* previous = CharacterObject();
        BoneAnimation* character = MakeCharacter(spec);
        if (previous != nullptr)
            SE::Object::DestroyImmediate(previous);

        ::Mesh& mesh = EngineMesh(character->mMesh.Get());
        ASSERT_EQ(mesh.GetSubMeshCount(), 1);
        std::vector<uint32_t> indices;
        mesh.GetIndices(indices, 0);
        ASSERT_EQ(indices.size(), 6u * kBones);
        // Starts above the greatest possible depth, 100000, so the first quad passes.
        int32_t deeper = depthOf(0) + 1000000;
        for (size_t q = 0; q < indices.size(); q += 6)
        {
            // The first index of a quad is four times its node, so dividing by 4 gives the node
            // back.
            const int32_t depth = depthOf(static_cast<int32_t>(indices[q] / 4));
            // Equal depths are allowed, as 300 bones share 101 values; the order among equals is
            // not checked.
            EXPECT_LE(depth, deeper) << "spacing " << spacing << ", quad " << q / 6;
            deeper = depth;
        }
    }
}

// Depths and material indices as damaged data or a trigger frame may give them: a drawn bone
// behind zero still comes after every other drawn quad (not after the hidden bones' entries),
// and a material index outside the materials leaves its submesh without one, with an error.
TEST_F(CharacterSetupTest, NegativeDepthsAndUnknownMaterialIndicesStillBuildTheDrawnQuads)
{
    CharacterSpec spec;
    spec.materialCount = 1;
    // The hidden bone has the greatest depth and the drawn Front a negative one. The result must
    // hold two quads, Back from vertex 8 and then Front from vertex 4, with nothing from the
    // hidden bone at vertex 0.
    spec.bones = {{"Hidden", 0, -1, 0, 4, false}, {"Front", 1, -1, 0, -3, true}, {"Back", 2, -1, 0, 2, true}};
    BoneAnimation* character = MakeCharacter(spec);

    ::Mesh& mesh = EngineMesh(character->mMesh.Get());
    ASSERT_EQ(mesh.GetSubMeshCount(), 1);
    std::vector<uint32_t> indices;
    mesh.GetIndices(indices, 0);
    const std::vector<uint32_t> expected = {8, 11, 9, 11, 10, 9, 4, 7, 5, 7, 6, 5};
    EXPECT_EQ(indices, expected);
    EXPECT_TRUE(Console('E').empty());

    // One index below zero, one just past the single material and one very large. Back is the
    // deepest quad, so its submesh comes first and gets the null material, while Front keeps
    // material 0 in the second.
    for (const int32_t materialIndex : {-2, 1, 1 << 30})
    {
        (*character->mBoneSource)[2]->materialIndex = materialIndex;
        character->GenerateMesh();
        ASSERT_EQ(character->mMaterials->GetLength(), 2) << materialIndex;
        EXPECT_EQ((*character->mMaterials)[0], nullptr) << materialIndex;
        EXPECT_EQ((*character->mMaterials)[1], MaterialAt(0)) << materialIndex;
        ASSERT_FALSE(Console('E').empty());
        EXPECT_EQ(Console('E').back().text,
                  "Material index [" + std::to_string(materialIndex) + "] is outside the range [0..1]");
    }
}

// Each HideBone call rebuilds the triangles at once: 24 indices for four quads, 18 with C hidden,
// 24 again when it is shown.
TEST_F(CharacterSetupTest, HidingBonesDropsTheirQuadsAndShowingThemRestoresTheSubmeshes)
{
    BoneAnimation* character = MakeCharacter(RootACBSpec());
    ::Mesh& mesh = EngineMesh(character->mMesh.Get());
    ASSERT_EQ(mesh.GetSubMeshCount(), 1);

    character->HideBone(Text("C"), true);
    EXPECT_TRUE(character->IsBoneHidden(Text("C")));
    std::vector<uint32_t> indices;
    mesh.GetIndices(indices, 0);
    EXPECT_EQ(indices.size(), 18u);
    character->HideBone(Text("C"), false);
    mesh.GetIndices(indices, 0);
    EXPECT_EQ(indices.size(), 24u);

    for (const char* name : {"Root", "A", "B", "C"})
        character->HideBone(Text(name), true);
    // With no quad left there is no submesh at all, not an empty one, and the material array
    // shrinks to match.
    EXPECT_EQ(mesh.GetSubMeshCount(), 0);
    EXPECT_EQ(character->mMaterials->GetLength(), 0);

    character->HideBone(Text("Tail"), true);
    EXPECT_FALSE(character->IsBoneHidden(Text("Tail")));
    // Hiding an unknown bone and asking whether it is hidden log one error each.
    ASSERT_EQ(Console('E').size(), 2u);
    EXPECT_EQ(Console('E')[0].text, "Cannot find bone [Tail] in the animation data");
}

TEST_F(CharacterSetupTest, TwoCharactersShareTriangleArraysOfOneLengthButKeepTheirOwnTriangles)
{
    BoneAnimation* first = MakeCharacter(RootACBSpec());
    // Arrays are cached by length, and 24 is what a character of four quads needs, so both
    // characters here fill the same one. That works as long as a mesh keeps its own copy of the
    // triangles, which the comparison below checks.
    ScriptArrayOf<int32_t>* shared = BoneAnimation::GetTempArray(24);
    EXPECT_EQ(BoneAnimation::GetTempArray(24), shared);
    EXPECT_NE(BoneAnimation::GetTempArray(18), shared);

    std::vector<uint32_t> before;
    EngineMesh(first->mMesh.Get()).GetIndices(before, 0);
    // A second character of four bones, in another order of depth.
    SE::GameObject* firstObject = CharacterObject();
    CharacterSpec reversed = RootACBSpec();
    // Subtracting from 10 turns the depth order round, so the second build writes different
    // triangles into the shared array.
    for (BoneSpec& bone : reversed.bones)
        bone.depth = 10 - bone.depth;
    BoneAnimation* second = BuildCharacter(reversed);
    Activate();
    std::vector<uint32_t> after;
    EngineMesh(first->mMesh.Get()).GetIndices(after, 0);
    EXPECT_EQ(after, before);
    std::vector<uint32_t> secondIndices;
    EngineMesh(second->mMesh.Get()).GetIndices(secondIndices, 0);
    EXPECT_NE(secondIndices, before);
    // The fixture has moved on to the second character, so the first is destroyed by hand.
    SE::Object::DestroyImmediate(firstObject);
}

TEST_F(CharacterSetupTest, AttachTransformParentsToTheBoneOrLogsAndLeavesTheParent)
{
    BoneAnimation* character = MakeCharacter(RootACBSpec());
    auto* sword = ScriptNew<SE::GameObject>(Text("Sword"));
    // The offsets are local to the bone, so the position arrives unchanged as the local position.
    character->AttachTransform(sword->get_transform(), Text("C"), SE::Vector3(1.0f, 2.0f, 0.0f),
                               SE::Quaternion::get_identity(), SE::Vector3(2.0f, 2.0f, 2.0f));
    EXPECT_EQ(sword->get_transform()->get_parent(), character->GetBoneTransform(Text("C")));
    EXPECT_EQ(sword->get_transform()->get_localPosition(), SE::Vector3(1.0f, 2.0f, 0.0f));

    auto* shield = ScriptNew<SE::GameObject>(Text("Shield"));
    character->AttachTransform(shield->get_transform(), Text("Tail"));
    EXPECT_EQ(shield->get_transform()->get_parent(), nullptr);
    character->AttachTransform(nullptr, Text("A"));
    // The unknown bone and the null transform log one error each, and neither call throws.
    ASSERT_EQ(Console('E').size(), 2u);
    EXPECT_EQ(Console('E')[0].text, "Bone name [Tail] not found");
    EXPECT_EQ(Console('E')[1].text, "No transform to attach to [A]");
    // The shield never got a parent, so it would not go with the character as the sword does.
    SE::Object::DestroyImmediate(shield);
}

TEST_F(CharacterSetupTest, BonesOwnABoneAndASpriteObjectOnTheCharactersLayer)
{
    BoneAnimation* character = BuildCharacter(RootACBSpec());
    // The layer is set before the bone is made, because the constructor copies it to both of the
    // objects it creates.
    CharacterObject()->set_layer(9);
    auto* arm = ScriptNew<AnimationBone>(character, 4, 4, Text("Arm"), CharacterObject()->get_transform(), 0, true,
                                         ScriptNew<BoneColor>(0.0f, SE::Color(1.0f, 1.0f, 1.0f, 1.0f)));
    EXPECT_EQ(BoneText(arm->gameObject->get_name()), "Arm");
    EXPECT_EQ(BoneText(arm->spriteTransform->get_gameObject()->get_name()), "Arm_Sprite");
    EXPECT_EQ(arm->spriteTransform->get_parent(), arm->boneTransform.Get());
    EXPECT_EQ(arm->gameObject->get_layer(), 9);
    EXPECT_EQ(arm->spriteTransform->get_gameObject()->get_layer(), 9);
    // Index 4 puts the bone's first vertex at 4 * 4 = 16. Entry 2 of the built character starts at
    // 8 by the same rule.
    const std::vector<int32_t> expected = {16, 19, 17, 19, 18, 17};
    EXPECT_EQ(std::vector<int32_t>(arm->boneQuad->vertexIndices->begin(), arm->boneQuad->vertexIndices->end()),
              expected);
    EXPECT_EQ(std::vector<int32_t>((*character->mBoneSource)[2]->boneQuad->vertexIndices->begin(),
                                   (*character->mBoneSource)[2]->boneQuad->vertexIndices->end()),
              (std::vector<int32_t>{8, 11, 9, 11, 10, 9}));
}

TEST_F(CharacterSetupTest, TheManagerIsFoundByNameGetsItsComponentAndCountsEachCharacterOnce)
{
    // An object with the manager's name but without the component does not count as a manager.
    // Waking a character adds the component to this object instead of making a second one.
    auto* existing = ScriptNew<SE::GameObject>(Text("_ZiruvoZedez_Manager"));
    EXPECT_FALSE(AnimationManager::get_Exists());
    BoneAnimation* character = MakeCharacter(RootACBSpec());
    ASSERT_TRUE(AnimationManager::get_Exists());
    AnimationManager* manager = AnimationManager::get_Instance();
    EXPECT_EQ(manager->get_gameObject(), existing);
    EXPECT_EQ(manager->get_TotalBoneAnimations(), 1);
    // Enabling again without a disable between must not register the character twice. Disabling
    // then takes it off the count, leaving 0 with the manager still there.
    character->OnEnable();
    EXPECT_EQ(manager->get_TotalBoneAnimations(), 1);
    character->set_enabled(false);
    EXPECT_EQ(manager->get_TotalBoneAnimations(), 0);
    EXPECT_EQ(SE::Object::FindObjectsOfType<AnimationManager>()->GetLength(), 1);
}
