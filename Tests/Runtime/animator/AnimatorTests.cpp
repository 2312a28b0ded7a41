// The Animator on a scene: a controller's state playing on the transforms below it through the
// player loop, an optimized rig that leaves its transforms alone, and the skinning interface's
// bone mapping and default pose.
#include <gtest/gtest.h>

#include "Runtime/core/math/Quaternion.h"
#include "Runtime/animator/AnimatorManager.h"
#include "Runtime/animator/DozidadAnimation.h"
#include "Runtime/dozidad/runtime/AnimatorMemory.h"
#include "Tests/Runtime/animator/AnimatorTestSupport.h"

namespace animator_test
{
namespace
{
// Parents are indices into the list, so Mover is 0, hip is 1 and leg is 2. At rest the leg stands
// at y = 1 - 0.5 = 0.5, while the scene's own transforms are all at the origin. That difference
// shows whether a result came from the rig or from the scene.
const char* const kRig = R"({
  "nodes": [{"name": "Mover"}, {"name": "hip", "parent": 0, "position": [0, 1, 0]},
            {"name": "leg", "parent": 1, "position": [0, -0.5, 0]}]
})";
}

// Only the leg's x is driven by a ramp, so its value equals the time played within the loop.
TEST_F(AnimatorTest, AStateMovesTheBoundTransformThroughThePlayerLoop)
{
    AnimationClip& walk = MakeAnimatorClip("walk", {Ramp(1.0f), Flat(0.0f), Flat(0.0f)}, LegPositionBinding());
    AnimatorController& controller = MakeController(WalkController(), {&walk});
    Animator& animator = AddAnimator(&controller);
    // An index of -1 would mean that the Animator is not in the frame list and that the player
    // loop passes it by.
    EXPECT_NE(animator.GetFrameListIndex(), -1);

    RunFrames(0.5);
    EXPECT_NEAR(m_LegTransform->GetLocalPosition().x, 0.5f, 1e-5f);
    EXPECT_TRUE(animator.HasControllerMemory());
    // Looping: past the end it starts over.
    RunFrames(0.7);
    // The clip has now played 0.5 + 0.7 = 1.2 seconds. One loop of a second is taken off, and the
    // ramp reads 0.2.
    EXPECT_NEAR(m_LegTransform->GetLocalPosition().x, 0.2f, 1e-4f);
}

// The same clip and controller as in the test above, but with the hierarchy flag off. The motion
// must then appear in the skeleton pose and the bone matrices, and the scene's transforms must not
// move.
TEST_F(AnimatorTest, WithoutAHierarchyTheTransformsStayAndTheSkeletonServesTheBones)
{
    ConsoleCapture console;
    AnimationClip& walk = MakeAnimatorClip("walk", {Ramp(1.0f), Flat(0.0f), Flat(0.0f)}, LegPositionBinding());
    AnimatorController& controller = MakeController(WalkController(), {&walk});
    Avatar& rig = MakeAvatar(kRig);
    // The offset of 2 in x shows later that the matrices include the object's place in the world,
    // both before and after the first evaluation.
    m_Mover->SetPosition(Vector3f(2.0f, 0.0f, 0.0f));
    Animator& animator = AddAnimator(&controller, &rig, false);

    // Mapping: the CRCs of the bone paths give their skeleton indices; a foreign hash is refused.
    const uint32_t hashes[2] = {Hash("hip/leg"), Hash("hip")};
    uint16_t indices[2] = {0, 0};
    ASSERT_TRUE(DozidadAnimation::MapBoneHashes(animator, hashes, 2, indices));
    // The results follow the order of the hashes, not that of the skeleton: the leg was asked for
    // first and is node 2.
    EXPECT_EQ(indices[0], 2);
    EXPECT_EQ(indices[1], 1);
    // One of the two names is a real bone. A single unknown hash is enough to refuse the whole
    // request.
    const uint32_t foreign[2] = {Hash("hip"), Hash("tail")};
    uint16_t scratch[2] = {0, 0};
    EXPECT_FALSE(DozidadAnimation::MapBoneHashes(animator, foreign, 2, scratch));
    EXPECT_EQ(CountInConsole("The input bones do not match the skeleton of the Avatar(Rig).\nPlease check"), 1);

    // Before any evaluation: the default pose placed at the object.
    Matrix4x4f matrices[2];
    ASSERT_TRUE(DozidadAnimation::ComputeBoneMatrices(animator, indices, 2, matrices));
    // Entry 0 is the leg. Its x is the object's 2, and its y is the hip's 1 less the leg's 0.5.
    EXPECT_NEAR(matrices[0].GetPosition().x, 2.0f, 1e-5f);
    EXPECT_NEAR(matrices[0].GetPosition().y, 0.5f, 1e-5f);
    // No frame has run, so there is no evaluated pose yet. The matrices above came from the rig's
    // default pose.
    EXPECT_EQ(DozidadAnimation::GetSkeletonPoseForSkinning(animator), nullptr);

    RunFrames(0.5);
    EXPECT_EQ(m_LegTransform->GetLocalPosition().x, 0.0f) << "the rig's transforms are not the pose's";
    ASSERT_NE(DozidadAnimation::GetSkeletonPoseForSkinning(animator), nullptr);
    ASSERT_TRUE(DozidadAnimation::ComputeBoneMatrices(animator, indices, 2, matrices));
    // The object's 2 plus the ramp's 0.5 at half a second.
    EXPECT_NEAR(matrices[0].GetPosition().x, 2.5f, 1e-5f);

    // A mapping made against another skeleton: refused, with the matrices left as they were.
    const uint16_t stale[2] = {1, 3};
    EXPECT_FALSE(DozidadAnimation::ComputeBoneMatrices(animator, stale, 2, matrices));
    EXPECT_NEAR(matrices[0].GetPosition().x, 2.5f, 1e-5f);
    EXPECT_EQ(CountInConsole("Bone 1 is mapped to node 3 of an Avatar skeleton of 3 nodes"), 1);
}

// The rig and the bone name would both match here, so the refusal comes from the hierarchy flag
// alone. It must also leave the console empty, unlike the refusal of a foreign hash.
TEST_F(AnimatorTest, MapBoneHashesRefusesARigWithTransformsWithoutAWord)
{
    ConsoleCapture console;
    AnimationClip& walk = MakeAnimatorClip("walk", {Ramp(1.0f), Flat(0.0f), Flat(0.0f)}, LegPositionBinding());
    AnimatorController& controller = MakeController(WalkController(), {&walk});
    Animator& animator = AddAnimator(&controller, &MakeAvatar(kRig), true);
    const uint32_t hashes[1] = {Hash("hip")};
    uint16_t index = 0;
    EXPECT_FALSE(DozidadAnimation::MapBoneHashes(animator, hashes, 1, &index));
    EXPECT_EQ(console.Text(), "");
}

// The frames run after the first check show that the player loop doesn't create controller memory
// for an Animator without a controller.
TEST_F(AnimatorTest, AnAnimatorWithoutAControllerIsNeverListed)
{
    Animator& animator = AddAnimator(nullptr);
    EXPECT_FALSE(animator.IsInManager());
    RunFrames(0.2);
    EXPECT_FALSE(animator.HasControllerMemory());
}
}

namespace animator_test
{
// Needs no scene or engine fixture, because it reads only the description that the expansion fills
// in.
TEST(AnimatorStoredForm, TheTypeTreeNamesTheFieldsInTransferOrder)
{
    Json description;
    description["types"] = Json::array();
    // The fields are left empty, so every value read at the end is a default supplied by the
    // expansion.
    description["objects"] = Json::array({Json{{"localID", 1}, {"class", "Animator"}, {"fields", Json::object()}}});
    std::string error;
    ASSERT_TRUE(SerializedTools::ExpandEngineObjects(description, error)) << error;
    const Json& type = description["types"].at(0);
    std::vector<std::string> names;
    std::string fieldTypes;
    for (const Json& field : type["fields"])
    {
        names.push_back(field["name"].get<std::string>());
        fieldTypes += field["type"].get<std::string>() + " ";
    }
    EXPECT_EQ(names, (std::vector<std::string>{"m_GameObject", "m_Enabled", "m_Avatar", "m_Controller", "m_CullingMode",
                                               "m_UpdateMode", "m_ApplyRootMotion", "m_HasTransformHierarchy",
                                               "m_AllowConstantClipSamplingOptimization"}));
    // The seven types from m_Avatar to the last flag must stand next to each other in this order.
    // The types of m_GameObject and m_Enabled are not compared.
    EXPECT_NE(fieldTypes.find("PPtr<Avatar> PPtr<RuntimeAnimatorController> int int bool bool bool"), std::string::npos)
        << fieldTypes;
    const Json& values = description["objects"].at(0)["fields"];
    EXPECT_EQ(values["m_ApplyRootMotion"], true);
    EXPECT_EQ(values["m_HasTransformHierarchy"], true);
    EXPECT_EQ(values["m_CullingMode"], 0);
}

// The stored values differ from the defaults where the test above shows them: both flags are false
// instead of true, and the culling mode is 1 instead of 0. A field that was not read would
// therefore be noticed.
TEST_F(AnimatorTest, ALoadedAnimatorReadsItsSettings)
{
    Json description = MoverScene();
    // Entry 0 is the Mover's game object, which MoverScene adds first. The component has to be
    // listed there under the id 7, and the Animator's own entry has to refer back to kMover.
    description["objects"][0]["fields"]["m_Component"].push_back(ComponentEntry(95, 7));
    description["objects"].push_back(Json{{"localID", 7},
                                          {"class", "Animator"},
                                          {"fields",
                                           {{"m_GameObject", SceneFileDescription::Reference(kMover)},
                                            {"m_CullingMode", 1},
                                            {"m_UpdateMode", 2},
                                            {"m_ApplyRootMotion", false},
                                            {"m_HasTransformHierarchy", false},
                                            {"m_AllowConstantClipSamplingOptimization", false}}}});
    std::string error;
    ASSERT_TRUE(SerializedTools::ExpandEngineObjects(description, error)) << error;
    // SetUp has already loaded "level0" from this folder, so the second scene gets its own file
    // and its own first id.
    const std::string path = m_Folder / "level1";
    ASSERT_TRUE(SerializedTools::WriteSerializedFile(description, path, error)) << error;
    const InstanceID first = SceneFileDescription::LoadSceneFile(path);
    ASSERT_NE(first, 0);
    auto* animator = dynamic_cast<Animator*>(SceneFileDescription::SceneObject(first, 7));
    ASSERT_NE(animator, nullptr);
    EXPECT_EQ(animator->GetCullingMode(), kAnimatorBasedOnRenderers);
    EXPECT_EQ(animator->GetUpdateMode(), kAnimatorUpdateUnscaledTime);
    EXPECT_FALSE(animator->GetApplyRootMotion());
    EXPECT_FALSE(animator->GetHasTransformHierarchy());
    EXPECT_FALSE(animator->GetAllowConstantClipSamplingOptimization());
    EXPECT_FALSE(animator->IsInManager()) << "no controller";
    // TearDown knows only the scene of SetUp, so this one is destroyed and closed here.
    SceneFileDescription::DestroySceneObjects({SceneFileDescription::SceneObject(first, kMover)});
    SceneFileDescription::CloseSceneFile(path);
}
}

namespace animator_test
{
// Enabled state, active object and controller are taken away one at a time while the other two
// stay. Each loss alone must remove the Animator from the manager, and restoring the first two
// must bring it back.
TEST_F(AnimatorTest, RegistrationFollowsEnabledActiveAndTheController)
{
    AnimationClip& walk = MakeAnimatorClip("walk", {Ramp(1.0f), Flat(0.0f), Flat(0.0f)}, LegPositionBinding());
    AnimatorController& controller = MakeController(WalkController(), {&walk});
    Animator& animator = AddAnimator(&controller);
    ASSERT_TRUE(animator.IsInManager());
    animator.SetEnabled(false);
    EXPECT_FALSE(animator.IsInManager());
    EXPECT_FALSE(animator.HasControllerMemory()) << "deactivation releases the runtime data";
    animator.SetEnabled(true);
    EXPECT_TRUE(animator.IsInManager());
    MoverObject().Deactivate(kNormalDeactivate);
    EXPECT_FALSE(animator.IsInManager());
    MoverObject().Activate();
    EXPECT_TRUE(animator.IsInManager());
    animator.SetRuntimeAnimatorController(nullptr);
    EXPECT_FALSE(animator.IsInManager());
}

TEST_F(AnimatorTest, MovingTheObjectMovesTheAvatarTransformTheEvaluationStartsFrom)
{
    AnimationClip& walk = MakeAnimatorClip("walk", {Ramp(1.0f), Flat(0.0f), Flat(0.0f)}, LegPositionBinding());
    Animator& animator = AddAnimator(&MakeController(WalkController(), {&walk}));
    // Creates the runtime data that is read below, without running a frame.
    ASSERT_TRUE(animator.PrepareForUpdate());
    m_Mover->SetPosition(Vector3f(1.0f, 2.0f, 3.0f));
    m_Mover->SetLocalScale(Vector3f(2.0f, 2.0f, 2.0f));
    // The change is announced by hand, so the new values must have been copied by this call and
    // not by an evaluation.
    animator.OnTransformChanged(1 | 8);
    const dozidad::xform& x = animator.GetRuntimeData().avatarMemory->m_AvatarX;
    EXPECT_EQ(x.t.z, 3.0f);
    EXPECT_EQ(x.s.x, 2.0f);
    // Only x, y and z of the scale come from the transform; w stays 1.
    EXPECT_EQ(x.s.w, 1.0f);
}
}
