// The gamepad's map HUD (the top bar only, the coins, the villager counter hidden) and the map
// camera's start at its target.
#include <gtest/gtest.h>

#include "Game/FrontEnd/Map/GamepadMapHud.h"
#include "Game/Interface/VillagerCounter.h"
#include "Tests/Game/FrontEnd/FrontEndFixture.h"

namespace front_end_tests
{
namespace
{
class GamepadMapHudTest : public FrontEndTest
{
};
}

TEST_F(GamepadMapHudTest, TheGamepadMapHudShowsOnlyTheTopBarAndNoInventoryCountsNoCoins)
{
    SE::GameObject* hud = Object("Hud");
    hud->SetActive(false);
    SE::Animator* bars = m_Animators.Add(hud, {"topBarVisible", "bottomButtonsVisible", "zoomButtonsVisible"});
    bars->SetBool(Framework::Text("bottomButtonsVisible"), true);
    auto* gamepad = hud->AddComponent<GamepadMapHud>();
    gamepad->m_hudAnimator = bars;
    gamepad->m_pixelsLabel = Label(hud, "Coins");
    gamepad->m_pixelsLabel->set_text(Framework::Text("99"));
    gamepad->m_villagerCounter = Child(hud, "Villagers")->AddComponent<VillagerCounter>();
    hud->SetActive(true);
    EXPECT_TRUE(gamepad->get_topBarVisible());
    EXPECT_FALSE(gamepad->get_bottomButtonsVisible());
    EXPECT_EQ(gamepad->get_vaderQuantity(), 0);
    EXPECT_EQ(Text(gamepad->m_pixelsLabel), "0");
}

TEST_F(GamepadMapHudTest, TheMapCameraStartsAtItsTargetOrStaysWithoutOne)
{
    SE::GameObject* alone = Object("LoneCamera");
    alone->get_transform()->set_position(SE::Vector3(1.0f, 2.0f, 3.0f));
    alone->AddComponent<MapGamepadMapCamera>();
    RunFrame();
    EXPECT_EQ(alone->get_transform()->get_position(), SE::Vector3(1.0f, 2.0f, 3.0f));

    SE::GameObject* target = Object("Target");
    target->get_transform()->set_position(SE::Vector3(40.0f, -5.0f, 0.5f));
    target->AddComponent<MapGamepadMapCameraTarget>();
    SE::GameObject* camera = Object("MapCamera");
    auto* start = camera->AddComponent<MapGamepadMapCamera>();
    RunFrame();
    EXPECT_EQ(camera->get_transform()->get_position(), SE::Vector3(40.0f, -5.0f, 0.5f));
    EXPECT_EQ(start->m_target, target->GetComponent<MapGamepadMapCameraTarget>());
}
}
