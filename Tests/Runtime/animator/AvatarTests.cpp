// The avatar asset: its stored form, whether it is humanoid, the repair of a human index array
// of the wrong length and of a damaged rig, and the messages its users receive when it loads and
// when it dies.
#include <gtest/gtest.h>

#include <algorithm>

#include "Runtime/dozidad/runtime/HumanPose.h"
#include "Tests/Runtime/animator/ControllerAssetTestSupport.h"
#include "Tests/Support/ConsoleCapture.h"

namespace controller_asset_tests
{
namespace
{
std::vector<int32_t> HumanIndices(const Avatar& avatar)
{
    const dozidad::AvatarConstant& constant = *avatar.GetConstant();
    return std::vector<int32_t>(constant.m_HumanSkeletonIndexArray.Get(),
                                constant.m_HumanSkeletonIndexArray.Get() + constant.m_HumanSkeletonIndexCount);
}
}

TEST_F(ControllerAssetTest, AnAvatarIsHumanOnlyWithHumanSkeletonNodes)
{
    EXPECT_FALSE(Make<Avatar>()->IsHuman()) << "never read: no constant";
    Avatar* human = RoundTrip(*BuildAvatar(kThreeNodeAvatar));
    EXPECT_TRUE(human->IsHuman());
    Avatar* generic = RoundTrip(*BuildAvatar(R"({"nodes": [{"name": "root"}, {"name": "hip", "parent": 0}]})"));
    ASSERT_NE(generic->GetConstant(), nullptr);
    EXPECT_EQ(generic->GetConstant()->m_AvatarSkeleton->m_Count, 2u);
    EXPECT_FALSE(generic->IsHuman()) << "a generic rig read back has a human with no skeleton";
}

TEST_F(ControllerAssetTest, AShortHumanIndexArrayIsRebuiltByIdAndAMatchingOneStays)
{
    Avatar* built = BuildAvatar(kThreeNodeAvatar);
    dozidad::AvatarConstant& constant = *built->GetConstant();
    // The human skeleton's last node names no rig node; the stored array keeps one entry.
    constant.m_Human->m_Skeleton->m_ID[2] = 0xDEADBEEFu;
    constant.m_HumanSkeletonIndexCount = 1;
    Avatar* read = RoundTrip(*built);
    EXPECT_EQ(HumanIndices(*read), (std::vector<int32_t>{0}));
    read->CheckConsistency();
    EXPECT_EQ(HumanIndices(*read), (std::vector<int32_t>{0, 1, -1}));
    EXPECT_EQ(read->StringFromID(dozidad::StringToHash("hip")), "hip");

    // A count that matches is kept as stored, stale entries and all.
    constant.m_HumanSkeletonIndexCount = 3;
    constant.m_HumanSkeletonIndexArray[1] = 7;
    Avatar* stale = RoundTrip(*built);
    stale->CheckConsistency();
    EXPECT_EQ(HumanIndices(*stale), (std::vector<int32_t>{0, 7, 2}));
}

// A stored bone outside the human skeleton would be read past the poses' ends: it is dropped as if
// the rig lacked it, and an error names it.
TEST_F(ControllerAssetTest, HumanAndHandBonesOutsideTheHumanSkeletonAreDroppedWithAnError)
{
    Avatar* built = BuildAvatar(kThreeNodeAvatar);
    dozidad::Human& stored = *built->GetConstant()->m_Human;
    stored.m_HumanBoneIndex[dozidad::human::kLeftLowerArm] = 3;
    stored.m_HumanBoneIndex[dozidad::human::kHead] = -7;
    stored.m_HumanBoneIndex[dozidad::human::kSpine] = 2;
    Avatar* read = RoundTrip(*built);
    dozidad::Human& human = *read->GetConstant()->m_Human;
    ASSERT_FALSE(human.m_LeftHand.IsNull());
    human.m_LeftHand->m_HandBoneIndex[4] = 1000;
    {
        ConsoleCapture console;
        read->CheckConsistency();
        EXPECT_NE(console.Text().find("names node 3 of its human skeleton of 3 nodes for the bone 'LeftLowerArm'"),
                  std::string::npos)
            << console.Text();
        EXPECT_NE(console.Text().find("names node -7"), std::string::npos) << console.Text();
        EXPECT_NE(console.Text().find("for the left hand's Index Intermediate"), std::string::npos) << console.Text();
    }
    EXPECT_EQ(human.m_HumanBoneIndex[dozidad::human::kLeftLowerArm], -1);
    EXPECT_EQ(human.m_HumanBoneIndex[dozidad::human::kHead], -1);
    EXPECT_EQ(human.m_LeftHand->m_HandBoneIndex[4], -1);
    EXPECT_EQ(human.m_HumanBoneIndex[dozidad::human::kSpine], 2) << "a bone inside the skeleton stays";
    EXPECT_EQ(human.m_HumanBoneIndex[dozidad::human::kHips], 1);
    EXPECT_TRUE(read->IsHuman());
}

// The skeleton code follows parents and axes by index and reads a default transform per node: a
// read rig whose indices name nothing, or whose arrays fall short, is repaired before any animator
// reads it, and an error names each repair.
TEST_F(ControllerAssetTest, ParentsAxesAndArraysThatFallShortAreRepairedWithAnError)
{
    Avatar* read = RoundTrip(*BuildAvatar(kThreeNodeAvatar));
    dozidad::AvatarConstant& constant = *read->GetConstant();
    dozidad::Skeleton& rig = *constant.m_AvatarSkeleton;
    dozidad::Skeleton& human = *constant.m_Human->m_Skeleton;
    ASSERT_EQ(rig.m_Count, 3u);
    ASSERT_EQ(human.m_Count, 3u);
    rig.m_Node[0].m_ParentId = 2;
    rig.m_Node[2].m_ParentId = 5;
    rig.m_Node[1].m_AxesId = 4;
    human.m_Node[1].m_ParentId = 1;
    constant.m_AvatarSkeletonPose->m_X[0].t = dozidad::float4{1, 2, 3, 0};
    constant.m_AvatarSkeletonPose->m_X[2].t = dozidad::float4{9, 9, 9, 0};
    constant.m_AvatarSkeletonPose->m_Count = 1;
    constant.m_HumanSkeletonReverseIndexCount = 1;
    {
        ConsoleCapture console;
        read->CheckConsistency();
        const std::string text = console.Text();
        for (const char* expected :
             {"stores node 0 of its avatar skeleton under parent 2: the node is taken as the root",
              "stores node 2 of its avatar skeleton under parent 5: the node is put under the root",
              "stores axes 4 for node 1 of its avatar skeleton of 0 axes: the node is taken as having none",
              "stores node 1 of its human skeleton under parent 1: the node is put under the root",
              "stores 1 default transforms for the 3 nodes of its avatar skeleton: the missing ones are the identity"})
            EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;
    }
    EXPECT_EQ(rig.m_Node[0].m_ParentId, -1);
    EXPECT_EQ(rig.m_Node[1].m_ParentId, 0) << "a sound parent stays";
    EXPECT_EQ(rig.m_Node[2].m_ParentId, 0);
    EXPECT_EQ(rig.m_Node[1].m_AxesId, -1);
    EXPECT_EQ(human.m_Node[1].m_ParentId, 0);
    const dozidad::SkeletonPose& pose = *constant.m_AvatarSkeletonPose;
    ASSERT_EQ(pose.m_Count, 3u);
    EXPECT_EQ(pose.m_X[0].t.z, 3.0f) << "the stored transforms stay";
    EXPECT_EQ(pose.m_X[2].t.x, 0.0f);
    EXPECT_EQ(pose.m_X[2].q.w, 1.0f);
    ASSERT_EQ(constant.m_HumanSkeletonReverseIndexCount, 3u);
    const std::vector<int32_t> indices = HumanIndices(*read);
    for (uint32_t node = 0; node < 3; ++node)
    {
        const auto mapped = std::find(indices.begin(), indices.end(), static_cast<int32_t>(node));
        const int32_t expected = mapped != indices.end() ? static_cast<int32_t>(mapped - indices.begin()) : -1;
        EXPECT_EQ(constant.m_HumanSkeletonReverseIndexArray[node], expected) << node;
    }

    // A sound rig passes untouched and silent.
    Avatar* sound = RoundTrip(*BuildAvatar(kThreeNodeAvatar));
    ConsoleCapture console;
    sound->CheckConsistency();
    EXPECT_EQ(console.Text(), "");
}

TEST_F(ControllerAssetTest, AvatarUsersHearTheLoadAndTheDeathWhileTheConstantLives)
{
    Avatar* avatar = RoundTrip(*BuildAvatar(kThreeNodeAvatar));
    AssetUserProbe* user = MakeUser(avatar);
    avatar->AwakeFromLoad(kAwakeLoadedFromDisk);
    EXPECT_EQ(user->received, (std::vector<std::string>{"OnDidModifyAvatar"}));

    user->leaveOnMessage = true;
    AssetUserProbe* staying = MakeUser(avatar);
    Destroy(avatar);
    EXPECT_EQ(user->received, (std::vector<std::string>{"OnDidModifyAvatar", "OnDidModifyAvatar"}));
    EXPECT_EQ(user->constantPresent, (std::vector<bool>{true, true})) << "told while the constant was still there";
    EXPECT_EQ(staying->received.size(), 1u);
    EXPECT_FALSE(staying->node.IsInList()) << "the list is cleared as the avatar goes";
}
}
