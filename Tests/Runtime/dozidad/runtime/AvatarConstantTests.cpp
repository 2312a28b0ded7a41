// The avatar constant: defaults, the human's reset values, the name lists, and an owner's
// write, read and type tree.
#include <gtest/gtest.h>

#include <numeric>

#include "Runtime/dozidad/runtime/AvatarConstant.h"
#include "Runtime/dozidad/runtime/ConstantOwner.h"
#include "Runtime/dozidad/runtime/HumanNames.h"
#include "Runtime/dozidad/runtime/HumanPoseReset.h"
#include "Runtime/serialize/RenamedFields.h"
#include "Tests/Runtime/dozidad/runtime/ConstantTestSupport.h"

namespace dozidad_AvatarConstantTests
{
using namespace dozidad;
using namespace dozidad_test;

namespace
{
// The smallest asset that can hold the constant: it forwards to its owner, which transfers the
// size, the constant and, as the type tree test shows, the m_TOS table.
struct AvatarAsset
{
    ConstantOwner<AvatarConstant> owner;
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        owner.Transfer(transfer, "m_AvatarSize", "m_Avatar");
    }
    static const char* GetTypeString() { return "Avatar"; }
};
}

TEST(HumanNames, TablesAndLists)
{
    EXPECT_STREQ(human::HumanBoneName(0), "Hips");
    EXPECT_STREQ(human::HumanBoneName(23), "Jaw");
    EXPECT_STREQ(human::HumanMuscleName(0), "Spine Front-Back");
    EXPECT_STREQ(human::HumanMuscleName(51), "Right Hand In-Out");
    EXPECT_STREQ(hand::FingerName(4), "Little");
    EXPECT_STREQ(hand::PhalanxName(1), "Intermediate");
    EXPECT_STREQ(hand::FingerMuscleName(1), "Spread");

    // The lists are shared by the whole process, so the test notes whether they existed and builds
    // them again at the end for whoever relied on them.
    const bool wereBuilt = !HumanNames::MuscleNames().empty();
    HumanNames::BuildLists();
    const auto& muscles = HumanNames::MuscleNames();
    const auto& bones = HumanNames::BoneNames();
    // 52 body muscles plus 2 hands of 5 fingers with 4 muscles make 92, so the left hand starts at
    // 52 and the right at 72. Bones are 24 plus 2 times 5 times 3, which is 54.
    ASSERT_EQ(muscles.size(), 92u);
    ASSERT_EQ(bones.size(), 54u);
    EXPECT_EQ(muscles[52], "Left Thumb 1 Stretched");
    EXPECT_EQ(muscles[72], "Right Thumb 1 Stretched");
    EXPECT_EQ(muscles[91], "Right Little 3 Stretched");
    EXPECT_EQ(bones[24], "Left Thumb Proximal");
    EXPECT_EQ(bones[53], "Right Little Distal");
    HumanNames::FreeLists();
    EXPECT_TRUE(HumanNames::MuscleNames().empty());
    if (wereBuilt)
        HumanNames::BuildLists();
}

TEST(AvatarConstant, DefaultsAndResets)
{
    // Fields are dirtied before the reset, so the checks prove that ResetHuman writes them rather
    // than finding construction defaults in place.
    Human human;
    human.m_Scale = 3.0f;
    human.m_HumanBoneIndex[8] = 4;
    ResetHuman(human);
    EXPECT_FLOAT_EQ(human.m_HumanBoneMass[8], 24.0f / 82.5f) << "Chest";
    float total = 0.0f;
    for (float mass : human.m_HumanBoneMass.data)
        total += mass;
    // The masses are fractions of the whole body, so together they make 1, within float rounding.
    EXPECT_NEAR(total, 1.0f, 1e-6f);
    EXPECT_EQ(human.m_HumanBoneIndex[8], -1);
    EXPECT_EQ(human.m_ColliderIndex[0], -1);
    EXPECT_EQ(human.m_Scale, 1.0f);
    EXPECT_EQ(human.m_ForeArmTwist, 0.5f);
    EXPECT_EQ(human.m_LegStretch, 0.05f);
    EXPECT_FALSE(human.m_HasLeftHand);
    Hand hand;
    hand.m_HandBoneIndex[3] = 7;
    ResetHand(hand);
    EXPECT_EQ(hand.m_HandBoneIndex[3], -1);

    memory::ChainedAllocator allocator(4096);
    // Create leaves the record pointers null. That differs from an owner's write, which fills them
    // in, as the next test shows.
    AvatarConstant* avatar = AvatarConstant::Create(allocator);
    EXPECT_TRUE(avatar->m_AvatarSkeleton.IsNull());
    EXPECT_TRUE(avatar->m_Human.IsNull());
    EXPECT_EQ(avatar->m_RootMotionBoneIndex, -1);
    EXPECT_EQ(avatar->m_RootMotionBoneX.q.w, 1.0f);
    EXPECT_FALSE(IsHumanAvatar(*avatar));

    // Matching by id takes the first of two equal ids.
    const int32_t parents[] = {-1, 0, 0};
    const uint32_t ids[] = {1, 2, 2};
    const uint32_t humanIds[] = {2, 9};
    Skeleton* skeleton = CreateSkeleton(3, parents, ids, allocator);
    Skeleton* humanSkeleton = CreateSkeleton(2, parents, humanIds, allocator);
    // map has one entry per human node and reverse one per skeleton node. Human id 2 is found at
    // skeleton index 1, so map[0] is 1 and reverse[1] is 0. Id 9 has no match and gives -1, which
    // the reversal must not use as an index.
    int32_t map[2];
    int32_t reverse[3];
    MatchSkeletonIndices(map, *humanSkeleton, *skeleton);
    ReverseSkeletonIndices(reverse, 3, map, 2);
    EXPECT_EQ(map[0], 1);
    EXPECT_EQ(map[1], -1);
    EXPECT_EQ(reverse[1], 0);
    // Node 2 also has id 2, but the first match took it, so nothing maps back to it.
    EXPECT_EQ(reverse[2], -1);
}

TEST(AvatarConstant, AnEmptyOwnerWritesADefaultConstantThatReadsBackComplete)
{
    // Nothing is put into the owner, so whatever reaches the bytes was made by the write itself.
    AvatarAsset empty;
    const Bytes bytes = WriteConstant(empty, "Base", nullptr);
    ASSERT_NE(empty.owner.GetConstant(), nullptr) << "writing leaves the default constant in the asset";
    EXPECT_FALSE(empty.owner.GetConstant()->m_Human.IsNull());
    EXPECT_GT(empty.owner.GetSize(), 0u);

    AvatarAsset read;
    ASSERT_TRUE(ReadConstant(bytes, read, "Base", nullptr));
    AvatarConstant* avatar = read.owner.GetConstant();
    ASSERT_NE(avatar, nullptr);
    EXPECT_EQ(read.owner.GetSize(), empty.owner.GetSize());
    EXPECT_EQ(read.owner.GetAllocator().GetFirstBlock(), read.owner.GetAllocator().GetLastBlock())
        << "the constant lands in the one block its size reserved";
    ASSERT_FALSE(avatar->m_Human.IsNull()) << "after a round trip every record pointer is set";
    ASSERT_FALSE(avatar->m_Human->m_Skeleton.IsNull());
    // An empty skeleton is a real record with a count of 0, not a null pointer, so code reading it
    // needs the count as well.
    EXPECT_EQ(avatar->m_Human->m_Skeleton->m_Count, 0u);
    EXPECT_FALSE(IsHumanAvatar(*avatar)) << "a generic avatar's human has an empty skeleton";
    EXPECT_FLOAT_EQ(avatar->m_Human->m_HumanBoneMass[8], 24.0f / 82.5f);
    EXPECT_EQ(avatar->m_Human->m_LeftHand->m_HandBoneIndex[14], -1);
    // Writing the constant just read gives the same bytes, so nothing was lost or altered on the
    // way.
    EXPECT_EQ(WriteConstant(read, "Base", nullptr), bytes);
}

TEST(AvatarConstant, TypeTreeAndTheIdTable)
{
    AvatarAsset asset;
    TypeTree tree;
    BuildConstantTypeTree(asset, "Base", tree);
    EXPECT_EQ(asset.owner.GetConstant(), nullptr) << "describing the asset leaves its constant alone";
    const TypeTree* avatar = TypeTree::FindChildByPath(tree, "m_Avatar");
    ASSERT_NE(avatar, nullptr);
    EXPECT_EQ(avatar->m_Type, "AvatarConstant");
    EXPECT_EQ(avatar->m_Version, 3);
    // In these paths "data" after a pointer field is the record it points to, and "Array.data" is
    // the element of an array.
    EXPECT_EQ(TypeTree::FindChildByPath(tree, "m_Avatar.m_Human.data.m_HumanBoneIndex")->m_Type, "staticvector");
    EXPECT_EQ(TypeTree::FindChildByPath(tree, "m_Avatar.m_Human.data.m_LeftHand.data")->m_Type, "Hand");
    EXPECT_EQ(TypeTree::FindChildByPath(tree, "m_Avatar.m_AvatarSkeleton.data.m_Node.Array.data")->m_Type, "Node");
    EXPECT_EQ(TypeTree::FindChildByPath(tree, "m_TOS.Array.data.second")->m_Type, "string");
    EXPECT_EQ(TypeTree::FindChildByPath(tree, "m_TOS.Array.data.first")->m_Type, "unsigned int");

    // m_TOS keeps a repeated key's first string; absent ids give "".
    AvatarAsset written;
    written.owner.GetTOS()[5] = "Hips";
    // The last 16 bytes are four little-endian groups of 4: count, key, string length and the
    // letters. "Hips" needs no padding, so size minus 16 is the low byte of the count, which goes
    // from 1 to 2.
    Bytes bytes = WriteConstant(written, "Base", nullptr);
    // The table is the last field: count 1, key 5, "Hips". Append a second entry for key 5.
    bytes[bytes.size() - 16] = 2;
    // Key 5, length 3, the letters "ABC" and one zero byte that pads the string to a multiple of
    // 4.
    const Bytes repeated{5, 0, 0, 0, 3, 0, 0, 0, 'A', 'B', 'C', 0};
    bytes.insert(bytes.end(), repeated.begin(), repeated.end());
    AvatarAsset read;
    // Planted before the read, so that a read which merely added entries would leave it behind.
    read.owner.GetTOS()[9] = "stale";
    ASSERT_TRUE(ReadConstant(bytes, read, "Base", nullptr));
    EXPECT_EQ(StringFromID(read.owner.GetTOS(), 5), "Hips");
    EXPECT_EQ(StringFromID(read.owner.GetTOS(), 9), "") << "the read clears the table first";

    // Old names are known once the classes are set up (and forgotten when they are torn down).
    const bool wasRegistered = GetFormerFieldNames("AvatarConstant", "m_AvatarSkeleton") != nullptr;
    // The renames are registered for the whole process. The test removes them only if it was the
    // one to add them; otherwise later tests would lose names they count on.
    RegisterConstantFieldRenames();
    const auto* former = GetFormerFieldNames("AvatarConstant", "m_AvatarSkeleton");
    ASSERT_NE(former, nullptr);
    EXPECT_EQ(former->count("m_Skeleton"), 1u);
    EXPECT_EQ(GetFormerFieldNames("ControllerConstant", "m_LayerArray")->count("m_HumanLayerArray"), 1u);
    EXPECT_EQ(GetFormerFieldNames("StateConstant", "m_PathID")->count("m_ID"), 1u);
    if (!wasRegistered)
    {
        UnregisterConstantFieldRenames();
        EXPECT_EQ(GetFormerFieldNames("StateConstant", "m_PathID"), nullptr);
    }
}

TEST(HumanPose, ResetsAreNeutral)
{
    // Fields are first moved away from neutral. Neutral is not zero everywhere: translations,
    // weights and muscle values return to 0, but a rotation returns to w = 1 and a scale to 1.
    human::HumanPose pose;
    pose.m_RootX.t.x = 3.0f;
    pose.m_LookAtWeight.z = 1.0f;
    pose.m_GoalArray[2].m_WeightT = 1.0f;
    // This rotation has w = 0, so the check for w = 1 passes only if the reset really rewrites the
    // goal.
    pose.m_GoalArray[2].m_X.q = float4{1, 0, 0, 0};
    pose.m_LeftHandPose.m_DoFArray[19] = 0.5f;
    pose.m_RightHandPose.m_Grab = 2.0f;
    pose.m_RightHandPose.m_GrabX.s.y = 4.0f;
    pose.m_DoFArray[51] = -1.0f;
    human::ResetHumanPose(pose);
    EXPECT_EQ(pose.m_RootX.t.x, 0.0f);
    EXPECT_EQ(pose.m_LookAtWeight.z, 0.0f);
    EXPECT_EQ(pose.m_GoalArray[2].m_WeightT, 0.0f);
    EXPECT_EQ(pose.m_GoalArray[2].m_X.q.w, 1.0f);
    EXPECT_EQ(pose.m_LeftHandPose.m_DoFArray[19], 0.0f);
    EXPECT_EQ(pose.m_RightHandPose.m_Grab, 0.0f);
    EXPECT_EQ(pose.m_RightHandPose.m_GrabX.s.y, 1.0f);
    EXPECT_EQ(pose.m_DoFArray[51], 0.0f);
}
}
