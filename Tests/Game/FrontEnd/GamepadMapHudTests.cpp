// The gamepad's map HUD (the top bar only, the hearts of the map presenter, the coins, the
// villager counter hidden, the name of the world the avatar reached) and the map camera's start
// at its target.
#include <gtest/gtest.h>

#include "Game/Framework/FrameworkText.h"
#include "Game/FrontEnd/Map/GamepadMapHud.h"
#include "Game/FrontEnd/Map/MapGamepadMapCamera.h"
#include "Game/FrontEnd/Map/MapGamepadMapCameraTarget.h"
#include "Game/Progress/WorldTypeHelper.h"
#include "Tests/Game/FrontEnd/WorldMapFixture.h"

namespace front_end_tests
{
namespace
{
class GamepadMapHudTest : public FrontEndTest
{
};

// This fixture supplies a whole map with its presenter, icon chain and inventory, while the plain
// one above leaves the test to build what it needs.
class GamepadMapHudOnTheMapTest : public WorldMapTest
{
};
}

TEST_F(GamepadMapHudTest, TheGamepadMapHudShowsOnlyTheTopBarAndNoInventoryCountsNoCoins)
{
    SE::GameObject* hud = Object("Hud");
    // The HUD stays inactive while its parts are added, so its components wake only when the
    // fields they read are filled in. Activating it earlier would wake them with null fields.
    hud->SetActive(false);
    SE::Animator* bars = m_Animators.Add(hud, {"topBarVisible", "bottomButtonsVisible", "zoomButtonsVisible"});
    // The flag starts true so that the false read at the end shows the HUD cleared it and is not
    // just the animator's default. The "99" on the coin label serves the same way for "0".
    bars->SetBool(Framework::Text("bottomButtonsVisible"), true);
    auto* gamepad = hud->AddComponent<GamepadMapHud>();
    gamepad->m_hudAnimator = bars;
    gamepad->m_pixelsLabel = Label(hud, "Coins");
    gamepad->m_pixelsLabel->set_text(Framework::Text("99"));
    gamepad->m_villagerCounter = Child(hud, "Villagers")->AddComponent<VillagerCounter>();
    SE::GameObject* hearts = Child(hud, "Hearts");
    auto* lifeView = hearts->AddComponent<LifeView>();
    lifeView->m_hudHeartPrefab = hud_frames::MakeHeartPrefab(m_Animators);
    lifeView->m_heartGrid = Child(hearts, "Grid")->AddComponent<UIGrid>();
    gamepad->m_hearts = hearts->AddComponent<LifePresenter>();
    SE::GameObject* map = Object("Map");
    map->SetActive(false);
    map->AddComponent<MapView>();
    map->AddComponent<MapPresenter>();
    // The map wakes before the HUD does, so a presenter is already there when the HUD starts. It
    // has no icons under it and the test gives it no inventory.
    map->SetActive(true);
    hud->SetActive(true);
    EXPECT_TRUE(gamepad->get_topBarVisible());
    EXPECT_FALSE(gamepad->get_bottomButtonsVisible());
    EXPECT_EQ(gamepad->get_vaderQuantity(), 0);
    EXPECT_EQ(Text(gamepad->m_pixelsLabel), "0");
    EXPECT_EQ(gamepad->m_hearts->get_hudHearts()->size(), 0u) << "no inventory, no hearts";
}

TEST_F(GamepadMapHudOnTheMapTest, ItShowsThePresentersHeartsAndTheWorldOfEachLevelReached)
{
    SaveTownCompleted(true);
    // The pieces are in the inventory before the map is made and opened. Two of them on top of the
    // 3 base hearts give the 5 expected below.
    m_Inventory->AddItem(Framework::Text("heartPiece"), 2, false);
    MakeMap();
    SE::GameObject* hud = Child(m_Root, "GamepadHud");
    hud->SetActive(false);
    auto* gamepad = hud->AddComponent<GamepadMapHud>();
    FillHud(gamepad, hud);
    hud->SetActive(true);
    // The map opens after the HUD is active, so the HUD is already listening when the avatar is
    // set on its first icon.
    Open();
    EXPECT_EQ(gamepad->m_mapPresenter, m_Presenter);
    EXPECT_EQ(gamepad->m_hearts->get_hudHearts()->size(), 5u) << "3 and the heart pieces";
    const std::string town = Framework::Utf8(WorldTypeHelper::GetName(WorldType::village));
    // The name may be on either label, so the two texts are joined: the sum equals the town's name
    // only if one label shows it and the other adds nothing.
    EXPECT_EQ(Text(gamepad->m_levelLabelA) + Text(gamepad->m_levelLabelB), town) << "the start on the town";

    // Through the node (no level: nothing) onto forest 1.
    m_Presenter->GoToIcon(m_Chain[1]);
    EXPECT_EQ(Text(gamepad->m_levelLabelA) + Text(gamepad->m_levelLabelB), town);
    m_Presenter->GoToIcon(m_Chain[2]);
    const std::string forest = Framework::Utf8(WorldTypeHelper::GetName(WorldType::forest));
    // After a second name the other label may still hold the town's, so the joined text no longer
    // serves and either label may match.
    EXPECT_TRUE(Text(gamepad->m_levelLabelA) == forest || Text(gamepad->m_levelLabelB) == forest);

    // An inactive HUD must stop following the presenter, so the move back to the town must leave
    // the forest's name standing.
    hud->SetActive(false);
    m_Presenter->GoToIcon(m_Chain[0]);
    EXPECT_TRUE(Text(gamepad->m_levelLabelA) == forest || Text(gamepad->m_levelLabelB) == forest) << "unsubscribed";
}

TEST_F(GamepadMapHudTest, TheMapCameraStartsAtItsTargetOrStaysWithoutOne)
{
    SE::GameObject* alone = Object("LoneCamera");
    // The position is away from the origin, so a camera that stayed can be told from one that was
    // reset. Its frame has to run before the target below exists, or it would have one to find.
    alone->get_transform()->set_position(SE::Vector3(1.0f, 2.0f, 3.0f));
    alone->AddComponent<MapGamepadMapCamera>();
    RunFrame();
    EXPECT_EQ(alone->get_transform()->get_position(), SE::Vector3(1.0f, 2.0f, 3.0f));

    SE::GameObject* target = Object("Target");
    target->get_transform()->set_position(SE::Vector3(40.0f, -5.0f, 0.5f));
    target->AddComponent<MapGamepadMapCameraTarget>();
    SE::GameObject* camera = Object("MapCamera");
    // Nothing sets m_target by hand: the camera finds the target itself by the end of its first
    // frame and takes over the whole position, z included.
    auto* start = camera->AddComponent<MapGamepadMapCamera>();
    RunFrame();
    EXPECT_EQ(camera->get_transform()->get_position(), SE::Vector3(40.0f, -5.0f, 0.5f));
    EXPECT_EQ(start->m_target, target->GetComponent<MapGamepadMapCameraTarget>());
}
}
