// The avatar asset: its stored form, whether it is humanoid, the repair of a human index array
// of the wrong length, and the messages its users receive when it loads and when it dies.
#include <gtest/gtest.h>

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
