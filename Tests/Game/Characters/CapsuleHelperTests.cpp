// The capsule queries over the engine's capsule character controller: its height and end circles,
// the ground below, and the colliders reaching into its circles and its straight part.
#include <string>

#include "Game/Characters/controllers/CapsuleHelper.h"
#include "Tests/Game/Characters/BodyScenes.h"
#include "Tests/Support/ConsoleCapture.h"

namespace capsule_helper_tests
{
namespace SE = RevazErevav;
using Corvane::Speck::CapsuleHelper;
using SE::Vector3;

class CapsuleHelperTest : public body_scenes::BodySceneTest
{
protected:
    static SE::CharacterController* Capsule(float height, float radius)
    {
        auto* controller = Object("Capsule")->AddComponent<SE::CharacterController>();
        controller->set_height(height);
        controller->set_radius(radius);
        return controller;
    }
};

TEST_F(CapsuleHelperTest, TheEndCirclesLieAlongUpAndAMissingControllerHasNone)
{
    EXPECT_EQ(CapsuleHelper::GetHeight(Capsule(1.0f, 0.75f)), 1.5f);
    Vector3 top;
    Vector3 bottom;
    ASSERT_TRUE(CapsuleHelper::GetCapsulePoints(Capsule(2.0f, 0.5f), top, bottom));
    EXPECT_EQ(top, Vector3(0.0f, 0.5f, 0.0f));
    EXPECT_EQ(bottom, Vector3(0.0f, -0.5f, 0.0f));

    ConsoleCapture console;
    EXPECT_FALSE(CapsuleHelper::GetCapsulePoints(nullptr, top, bottom));
    EXPECT_EQ(top, Vector3(0.0f, 0.0f, 0.0f));
    EXPECT_NE(console.Text().find("} Cannot find capsule points of a null CharacterController."), std::string::npos);
}

TEST_F(CapsuleHelperTest, GroundBelowAndACollidersReachIntoTheCapsuleAreFoundByTheirRays)
{
    StaticBox("Ground", 0.0f, -1.5f, 4.0f, 1.0f);
    // A thin post inside the right half: 0.3 to 0.4 right of the axis.
    StaticBox("Post", 0.35f, 0.0f, 0.1f, 4.0f, 16);
    SE::CharacterController* capsule = Capsule(2.0f, 0.5f);
    Step();
    EXPECT_TRUE(CapsuleHelper::HitBelow(capsule, 0.0f, 1 << 10)) << "ground 0.0505 reach past the tip";
    EXPECT_TRUE(CapsuleHelper::HitRight(capsule, 1 << 16));
    EXPECT_FALSE(CapsuleHelper::HitLeft(capsule, 1 << 16));

    // The straight part's three samples each meet the post to the right; of the end circles' rays,
    // the upper circle's at 0 and 45 degrees and the lower circle's mirrored ones at 135 and 180.
    Corvane::Speck::RaycastHitArray* inside = CapsuleHelper::InsideHit(capsule, 1 << 16);
    EXPECT_EQ(inside->GetLength(), 7u);
    for (int32_t i = 0; i < inside->GetLength(); ++i)
        EXPECT_NEAR((*inside)[i].get_point().x, 0.3f, 1e-5f);
}
}
