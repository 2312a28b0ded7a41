// The generated humanoid: its bones and finger bones under the hips, their joint axes, the
// human index arrays, left-out bones, and the avatar's round trip through its binary form.
#include <gtest/gtest.h>

#include <cmath>

#include "Runtime/dozidad/runtime/HumanPose.h"
#include "Runtime/dozidad/runtime/HumanSkeleton.h"
#include "Runtime/serialize/BinaryReadTransfer.h"
#include "Runtime/serialize/MemoryCacher.h"
#include "Tools/AnimatorDataBuilder/HumanoidAvatar.h"

namespace humanoid_avatar_tests
{
using namespace dozidad;
using namespace animator_data;

namespace
{
// Climbs the parent links until the root's parent of -1. The climb starts at the node's parent, so
// a node is not below itself. The node must be a valid index, as -1 would be used to index the
// array.
bool Below(const Skeleton& skeleton, int32_t node, int32_t ancestor)
{
    for (int32_t n = skeleton.m_Node[node].m_ParentId; n != -1; n = skeleton.m_Node[n].m_ParentId)
    {
        if (n == ancestor)
            return true;
    }
    return false;
}
}

// Builds the default humanoid, takes it through its binary form, and checks the skeleton's
// structure on the copy that was read.
TEST(HumanoidAvatar, BonesFingersAndAxesSurviveTheRoundTrip)
{
    AvatarOwner built;
    std::string error;
    ASSERT_TRUE(BuildHumanoidAvatar(built, {}, error)) << error;
    const std::vector<uint8_t> bytes = WriteAvatarConstant(built);
    AvatarOwner read;
    ASSERT_TRUE(ReadAvatarConstant(bytes.data(), bytes.size(), read));
    EXPECT_EQ(WriteAvatarConstant(read), bytes);

    const AvatarConstant& avatar = *read.GetConstant();
    ASSERT_TRUE(IsHumanAvatar(avatar));
    const Human& human = *avatar.m_Human;
    const Skeleton& skeleton = *human.m_Skeleton;
    // One root, 24 body bones and 15 finger bones for each hand: 55 nodes.
    ASSERT_EQ(skeleton.m_Count, 1u + 24u + 30u);
    EXPECT_EQ(skeleton.m_AxesCount, 24u - 1u + 30u) << "every bone but the hips";
    const int32_t hips = human.m_HumanBoneIndex[human::kHips];
    EXPECT_EQ(skeleton.m_Node[hips].m_ParentId, 0);
    // The hips carry no joint axes, marked by -1. The loop below starts at bone 1 for that reason
    // too, since it uses the axes index without testing it.
    EXPECT_EQ(skeleton.m_Node[hips].m_AxesId, -1);
    for (int bone = 1; bone < human::kHumanBoneCount; ++bone)
    {
        const int32_t node = human.m_HumanBoneIndex[bone];
        // Node 0 is the root and -1 means a missing bone, so a mapped bone has to be above 0.
        ASSERT_GT(node, 0) << human::HumanBoneName(bone);
        EXPECT_TRUE(Below(skeleton, node, hips)) << human::HumanBoneName(bone);
        const Axes& axes = skeleton.m_AxesArray[skeleton.m_Node[node].m_AxesId];
        EXPECT_EQ(axes.m_PreQ.w, 1.0f);
        EXPECT_EQ(axes.m_PostQ.w, 1.0f);
        EXPECT_EQ(axes.m_Limit.m_Min.y, -1.0f);
        EXPECT_EQ(axes.m_Limit.m_Max.z, 1.0f);
        EXPECT_EQ(axes.m_Type, 1u);
    }
    EXPECT_FLOAT_EQ(skeleton.m_AxesArray[skeleton.m_Node[human.m_HumanBoneIndex[human::kLeftFoot]].m_AxesId].m_Length,
                    0.1f);
    ASSERT_TRUE(human.m_HasLeftHand && human.m_HasRightHand);
    for (int i = 0; i < human::kHandBoneCount; ++i)
    {
        EXPECT_TRUE(Below(skeleton, human.m_LeftHand->m_HandBoneIndex[i], human.m_HumanBoneIndex[human::kLeftHand]));
        EXPECT_TRUE(Below(skeleton, human.m_RightHand->m_HandBoneIndex[i], human.m_HumanBoneIndex[human::kRightHand]));
    }
    // The human skeleton is the avatar's: the index arrays map every node onto itself.
    ASSERT_EQ(avatar.m_HumanSkeletonIndexCount, skeleton.m_Count);
    for (uint32_t i = 0; i < skeleton.m_Count; ++i)
    {
        EXPECT_EQ(avatar.m_HumanSkeletonIndexArray[i], static_cast<int32_t>(i));
        EXPECT_EQ(avatar.m_HumanSkeletonReverseIndexArray[i], static_cast<int32_t>(i));
    }
    // Standing along y with the right side at +x: the reference pose's body rotation is the identity.
    SkeletonPose* global = CreateSkeletonPose(skeleton, read.GetAllocator());
    // The body rotation is computed from a global pose, while the stored reference pose is local
    // to each parent, so it is converted first.
    LocalToGlobalPose(skeleton, *human.m_SkeletonPose, *global);
    const float4 body = human::ComputeBodyRotation(human, *global);
    // For a unit quaternion, w near 1 leaves almost nothing for x, y and z, so this one component
    // is enough to show the identity.
    EXPECT_NEAR(body.w, 1.0f, 1e-6f);
}

// Leaves out three bones and all fingers, then checks that the gaps close without changing where
// the remaining bones stand.
TEST(HumanoidAvatar, LeftOutBonesHangTheirChildrenFromTheBoneAbove)
{
    HumanoidOptions options;
    options.omittedBones = {human::kChest, human::kNeck, human::kJaw};
    options.fingers = false;
    options.axesType = 3;
    AvatarOwner owner;
    std::string error;
    ASSERT_TRUE(BuildHumanoidAvatar(owner, options, error)) << error;
    const Human& human = *owner.GetConstant()->m_Human;
    const Skeleton& skeleton = *human.m_Skeleton;
    // The root and 24 - 3 = 21 bones, with no finger nodes.
    EXPECT_EQ(skeleton.m_Count, 1u + 21u);
    EXPECT_EQ(human.m_HumanBoneIndex[human::kChest], -1);
    EXPECT_FALSE(human.m_HasLeftHand);
    const int32_t head = human.m_HumanBoneIndex[human::kHead];
    // Both bones between spine and head are gone, so the head's parent is the nearest one left,
    // and its local offset has to take in theirs.
    EXPECT_EQ(skeleton.m_Node[head].m_ParentId, human.m_HumanBoneIndex[human::kSpine]);
    // Spine to head: the chest's 0.15, the neck's 0.25 and the head's 0.1.
    EXPECT_FLOAT_EQ(human.m_SkeletonPose->m_X[head].t.y, 0.5f);
    EXPECT_EQ(skeleton.m_AxesArray[skeleton.m_Node[head].m_AxesId].m_Type, 3u);
}

// Reads joint axes, a finger mapping and human settings from a small description, then misspells
// the finger to see it refused.
TEST(HumanoidAvatar, JointAxesAndHumanSettingsFromTheDescription)
{
    const char* const json = R"({
      "nodes": [{"name": "Root"}, {"name": "Hips", "parent": 0},
                {"name": "Finger", "parent": 1, "axes": {"preQ": [0, 0, 0.6, 0.8], "sgn": [1, -1, 1],
                                                          "min": [-0.5, -1, -2], "max": [0.5, 1, 2], "length": 0.25, "type": 2}}],
      "human": {"Hips": "Hips"},
      "fingers": {"Right Index Distal": "Finger"},
      "humanSettings": {"scale": 1.5, "armStretch": 0.1, "feetSpacing": 0.2, "rootRotation": [0, 1, 0, 0]}
    })";
    AvatarOwner owner;
    std::string error;
    ASSERT_TRUE(BuildAvatarConstant(json, owner, error)) << error;
    const Human& human = *owner.GetConstant()->m_Human;
    // Finger is the third node listed, hence index 2, and its axes are reached through the node's
    // own axes index.
    const Axes& axes = human.m_Skeleton->m_AxesArray[human.m_Skeleton->m_Node[2].m_AxesId];
    EXPECT_FLOAT_EQ(axes.m_PreQ.z, 0.6f);
    EXPECT_EQ(axes.m_Sgn.y, -1.0f);
    EXPECT_EQ(axes.m_Limit.m_Min.z, -2.0f);
    EXPECT_EQ(axes.m_Length, 0.25f);
    EXPECT_EQ(axes.m_Type, 2u);
    // Each finger has three joints in a row, so finger 1, the index, at joint 2, the distal one,
    // is slot 1 * 3 + 2 = 5. The value 2 is the skeleton node.
    EXPECT_EQ(human.m_RightHand->m_HandBoneIndex[1 * 3 + 2], 2);
    // A single mapped finger bone is enough to give the right hand, and the left one stays absent.
    EXPECT_TRUE(human.m_HasRightHand);
    EXPECT_FALSE(human.m_HasLeftHand);
    EXPECT_EQ(human.m_Scale, 1.5f);
    EXPECT_EQ(human.m_ArmStretch, 0.1f);
    EXPECT_EQ(human.m_LegStretch, 0.05f) << "unset settings keep their defaults";
    EXPECT_EQ(human.m_RootX.q.y, 1.0f);

    AvatarOwner bad;
    // The 18 is the length of "Right Index Distal", so exactly that key is replaced and the rest
    // of the text stays valid JSON.
    const std::string wrong =
        std::string(json).replace(std::string(json).find("Right Index Distal"), 18, "Right Index Fourth");
    // An unknown finger name must fail the whole build and appear in the error, rather than be
    // skipped.
    EXPECT_FALSE(BuildAvatarConstant(wrong, bad, error));
    EXPECT_NE(error.find("Right Index Fourth"), std::string::npos) << error;
}
}
