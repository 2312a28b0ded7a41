// The world map over the real save service and the map's machine from the builder's source: a
// completed town builds its road (the camera eased over it, the lines grown link by link) and the
// avatar walks onto the opened level; Ok there enters the level through the loading display, the
// fade and the saved slot; zooming out, picking a zone and zooming in; directions move the avatar
// within 45 degrees; an icon click walks through every icon between.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "Game/Framework/App/IndexedScenePlace.h"
#include "Game/Framework/FrameworkCasts.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Places/SpeckPlaces.h"
#include "Runtime/settings/BuildSettings.h"
#include "Tests/Game/FrontEnd/WorldMapFixture.h"
#include "Tests/Support/ConsoleCapture.h"

namespace front_end_tests
{
namespace
{
int CountRoadLines(MapPaths* paths)
{
    int lines = 0;
    for (SE::LineRenderer* line : *SE::Object::FindObjectsOfType<SE::LineRenderer>())
        if (line->get_gameObject()->get_activeInHierarchy() && line->get_transform()->get_parent() != paths->get_transform())
            ++lines;
    return lines;
}

void ExpectNear(SE::Vector3 actual, SE::Vector3 expected, const char* what)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-3f) << what;
}
}

TEST_F(WorldMapTest, ACompletedTownBuildsItsRoadAndTheAvatarWalksOntoTheOpenedLevel)
{
    // A development build: a play of no clip reports itself.
    ScopedManager<BuildSettings> settings{kBuildSettingsSlot};
    settings->isDebugBuild = true;
    SaveTownCompleted(false);
    MakeMap();
    ConsoleCapture console;
    Open();
    const std::string opening = console.Text();
    EXPECT_LT(opening.find("MapFSM: Init"), opening.find("MapFSM: CheckRoad")) << opening;
    EXPECT_LT(opening.find("MapFSM: CheckRoad"), opening.find("MapFSM: RoadCamera")) << "\"yes\"\n" << opening;
    EXPECT_TRUE(m_Presenter->get_initialized());
    EXPECT_TRUE(m_Presenter->get_contructionNeeded());
    EXPECT_FALSE(m_Presenter->get_inputActive());
    EXPECT_FALSE(m_Hud->get_topBarVisible()) << "the bars wait for the road";
    EXPECT_EQ(m_Presenter->get_currentLocation(), m_Chain[0]);
    EXPECT_EQ(m_Camera->get_transform()->get_parent(), Avatar()->get_transform());
    ExpectNear(CameraAt(), SE::Vector3(-60.0f, 0.0f, -10.0f), "over the town");

    EXPECT_EQ(State(), "RoadCamera");
    RunFrames(15);
    EXPECT_NEAR(CameraAt().x, -45.0f, 0.5f) << "half way after half the second, eased";
    EXPECT_EQ(RunUntil("BuildRoad", 16).back(), "BuildRoad");
    ExpectNear(CameraAt(), SE::Vector3(-30.0f, 0.0f, -10.0f), "over the road's middle after 1 s");

    // Two links of 30 units at 45 units a second (about 20 frames each), the second line started
    // in the frame after the first arrives. The machine's empty-node sound is left out, so each of
    // its plays reports the missing clip.
    RunFrame();
    EXPECT_EQ(CountRoadLines(m_View->m_mapPaths), 1);
    ConsoleCapture sounds;
    int frames = 1;
    for (; CountRoadLines(m_View->m_mapPaths) < 2 && frames < 40; ++frames)
        RunFrame();
    EXPECT_GE(frames, 21);
    EXPECT_LE(frames, 23);
    EXPECT_FALSE(m_Chain[2]->get_isReachableByRoad());
    EXPECT_EQ(RunUntil("Walk", 25).back(), "Walk");
    EXPECT_TRUE(m_Chain[2]->get_isReachableByRoad());
    EXPECT_TRUE(m_Save->get_savedLevelRecords()->GetLevelRecord(Framework::Text("forest_1"))->isAccessibleByRoad);
    EXPECT_EQ(CountRoadLines(m_View->m_mapPaths), 2) << "three lines would mean a line per frame";
    const std::string played = sounds.Text();
    size_t emptyNodeSounds = 0;
    for (size_t at = played.find("received a null AudioClip"); at != std::string::npos;
         at = played.find("received a null AudioClip", at + 1))
        ++emptyNodeSounds;
    EXPECT_EQ(emptyNodeSounds, 1u) << played;
    // The opened level's effect, in front of it on its layer.
    auto* effect = SE::GameObject::Find(Framework::Text("UnlockVfx(Clone)"));
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->get_transform()->get_position(), SE::Vector3(0.0f, 0.0f, -5.0f));

    // Through the empty node onto forest 1, the camera left behind until the state ends.
    EXPECT_EQ(m_Camera->get_transform()->get_parent(), nullptr);
    EXPECT_EQ(RunUntil("TobbinCamera", 60).back(), "TobbinCamera");
    EXPECT_EQ(m_Presenter->get_currentLocation(), m_Chain[2]);
    ExpectNear(Avatar()->get_transform()->get_position(), SE::Vector3(0.0f, 0.0f, 0.0f), "on forest 1");
    EXPECT_EQ(m_Camera->get_transform()->get_parent(), Avatar()->get_transform());
    EXPECT_FALSE(m_Drag->get_enabled());
    EXPECT_EQ(RunUntil("IdleOnIcon", 40).back(), "IdleOnIcon");
    ExpectNear(CameraAt(), SE::Vector3(0.0f, 0.0f, -10.0f), "back over the avatar");
    EXPECT_TRUE(m_Presenter->get_inputActive());
    RunFrame();
    EXPECT_TRUE(m_Drag->get_enabled()) << "idle on an icon, the map drags";
    EXPECT_TRUE(m_Hud->get_topBarVisible());
}

// A damaged scene whose road-line prefab is gone (or was not a line): the road is still built and
// walked, drawing nothing, as the map's own roads do.
TEST_F(WorldMapTest, ARoadWithoutALinePrefabIsBuiltAndWalkedWithoutLines)
{
    SaveTownCompleted(false);
    MakeMap();
    m_View->m_mapPaths->m_lineRendererPrefab = nullptr;
    ConsoleCapture console;
    Open();
    EXPECT_EQ(RunUntil("IdleOnIcon").back(), "IdleOnIcon");
    EXPECT_TRUE(m_Chain[2]->get_isReachableByRoad());
    EXPECT_EQ(m_Presenter->get_currentLocation(), m_Chain[2]);
    EXPECT_EQ(CountRoadLines(m_View->m_mapPaths), 0);
    EXPECT_EQ(console.Text().find("Exception"), std::string::npos) << console.Text();
}

TEST_F(WorldMapTest, OkOnALevelShowsTheLoadingDisplayFadesSavesAndGoesToGameplayOnce)
{
    SaveTownCompleted(true);
    m_Save->get_levelData()->set_currentLevelId(Framework::Text("forest_1"));
    LoadingDisplay* loading = MakeLoadingDisplay();
    MakeMap();
    Open();
    EXPECT_FALSE(m_Presenter->get_contructionNeeded());
    EXPECT_EQ(m_Presenter->get_currentLocation(), m_Chain[2]);
    RunUntil("IdleOnIcon");
    RunFrame();

    Press(ButtonCode::Ok);
    EXPECT_EQ(Framework::Utf8(m_Save->get_levelData()->get_currentLevelId()), "forest_1");
    EXPECT_TRUE(loading->get_IsCurrentlyLoading()) << "shown in the frame of the choice";
    EXPECT_FALSE(m_Presenter->get_inputActive());
    RunFrames(6);
    EXPECT_NEAR(m_Presenter->m_globalScrim->get_currentAlpha(), 0.4f, 0.05f) << "darkening at 2 a second";
    EXPECT_EQ(m_App->asked, 0);
    Press(ButtonCode::Ok);
    RunFrames(10);
    EXPECT_EQ(m_App->asked, 1);
    EXPECT_EQ(FrameworkInterfaceOf<Corvane::App::IndexedScenePlace>(FrameworkObjectOf(m_App->last)),
              SpeckPlaces::get_GAMEPLAY());
    EXPECT_EQ(SpeckPlaces::get_GAMEPLAY()->sceneIx, 3);
    EXPECT_NE(progress_tests::Read(progress_tests::ProgressTest::Slot(0)).find(R"("currentLevelId":"forest_1")"), std::string::npos)
        << progress_tests::Read(progress_tests::ProgressTest::Slot(0));
    m_Presenter->SelectLevel();
    m_Presenter->LoadLevel(Framework::Text("forest_2"));
    RunFrames(20);
    EXPECT_EQ(m_App->asked, 1) << "one load a visit";
}

TEST_F(WorldMapTest, ZoomingOutPickingAZoneAndZoomingInMoveTheAvatarAndTheCamera)
{
    SaveTownCompleted(true);
    OpenIdle();
    EXPECT_EQ(m_Presenter->get_currentLocation(), m_Chain[0]);

    Press(ButtonCode::Option);
    EXPECT_EQ(State(), "ZoomOut");
    EXPECT_EQ(m_Camera->get_transform()->get_parent(), nullptr);
    EXPECT_FALSE(m_Hud->get_bottomButtonsVisible());
    EXPECT_EQ(RunUntil("PickZone", 31).back(), "PickZone");
    EXPECT_EQ(m_Camera->get_orthographicSize(), 600.0f);
    EXPECT_EQ(CameraAt(), SE::Vector3(0.0f, 70.0f, -100.0f));
    EXPECT_TRUE(m_Hud->get_zoomButtonsVisible());
    EXPECT_FALSE(m_Presenter->get_inputActive());

    // A locked zone keeps the picker open; an accessible one moves the avatar to its level 1.
    m_ZoneButtons->DispatchZoneTouched(WorldType::swamp);
    RunFrame();
    EXPECT_EQ(State(), "PickZone");
    m_ZoneButtons->DispatchZoneTouched(WorldType::forest);
    EXPECT_EQ(m_Presenter->get_currentLocation(), m_Chain[2]);
    ExpectNear(Avatar()->get_transform()->get_position(), SE::Vector3(0.0f, 0.0f, 0.0f), "on forest 1");
    RunFrame();
    EXPECT_EQ(State(), "ZoomIn");
    EXPECT_FALSE(m_Hud->get_zoomButtonsVisible());
    EXPECT_EQ(RunUntil("IdleOnIcon", 31).back(), "IdleOnIcon");
    EXPECT_EQ(m_Camera->get_orthographicSize(), 100.0f);
    EXPECT_EQ(CameraAt(), SE::Vector3(0.0f, 0.0f, -100.0f)) << "over the avatar at the overview's depth";
    EXPECT_EQ(m_Camera->get_transform()->get_parent(), Avatar()->get_transform());
    EXPECT_TRUE(m_Presenter->get_inputActive());
    EXPECT_TRUE(m_Hud->get_bottomButtonsVisible());
}

// A quit destroys the scene's objects one by one; whichever of the camera and the avatar goes
// before the map's machine is switched off, the state it leaves has nothing left to reattach.
TEST_F(WorldMapTest, AQuitWhileTheAvatarWalksLeavesQuietlyWhenTheCameraIsGoneFirst)
{
    SaveTownCompleted(false);
    MakeMap();
    Open();
    ASSERT_EQ(RunUntil("Walk", 200).back(), "Walk");
    ConsoleCapture console;
    SE::Object::DestroyImmediate(m_Camera->get_gameObject());
    SE::Object::DestroyImmediate(m_Machine->get_gameObject());
    EXPECT_EQ(console.Text().find("NullReferenceException"), std::string::npos) << console.Text();
}

TEST_F(WorldMapTest, AQuitWhileTheMapZoomsInLeavesQuietlyWhenTheAvatarIsGoneFirst)
{
    SaveTownCompleted(true);
    OpenIdle();
    Press(ButtonCode::Option);
    ASSERT_EQ(RunUntil("PickZone", 31).back(), "PickZone");
    m_ZoneButtons->DispatchZoneTouched(WorldType::forest);
    RunFrame();
    ASSERT_EQ(State(), "ZoomIn");
    ConsoleCapture console;
    SE::Object::DestroyImmediate(Avatar()->get_gameObject());
    SE::Object::DestroyImmediate(m_Machine->get_gameObject());
    EXPECT_EQ(console.Text().find("NullReferenceException"), std::string::npos) << console.Text();
}

TEST_F(WorldMapTest, HeldDirectionsWalkWithinTheConeAndAClickWalksThroughEveryIconBetween)
{
    SaveTownCompleted(true);
    OpenIdle();

    // Straight up from the town: no icon within 45 degrees and no turn.
    const float facing = Avatar()->m_animParent->get_localScale().x;
    m_Pad.held = ButtonCode::Up;
    RunFrame();
    EXPECT_EQ(m_Presenter->get_currentLocation(), m_Chain[0]);
    EXPECT_EQ(Avatar()->m_animParent->get_localScale().x, facing);
    m_Pad.held = ButtonCode::Left;
    RunFrame();
    EXPECT_EQ(m_Presenter->get_currentLocation(), m_Chain[0]);
    EXPECT_LT(Avatar()->m_animParent->get_localScale().x, 0.0f) << "no icon to the left: it only turns";

    // Right, held: the node, then on to forest 1 in the frame it arrives; then no road on.
    m_Pad.held = ButtonCode::Right;
    RunFrame();
    EXPECT_EQ(m_Presenter->get_currentLocation(), m_Chain[1]);
    EXPECT_TRUE(Avatar()->get_enabled());
    RunFrames(15);
    EXPECT_EQ(m_Presenter->get_currentLocation(), m_Chain[2]) << "moved on as it arrived";
    RunFrames(20);
    m_Pad.held = ButtonCode::None;
    EXPECT_EQ(m_Presenter->get_currentLocation(), m_Chain[2]);
    EXPECT_FALSE(Avatar()->get_enabled());
    EXPECT_EQ(Framework::Utf8(m_Save->get_levelData()->get_currentLevelId()), "forest_1");

    // A click on the town walks back through the node; one on an empty node or the current icon
    // does nothing.
    ConsoleCapture console;
    m_Chain[1]->OnClick();
    m_Chain[2]->OnClick();
    EXPECT_FALSE(Avatar()->get_enabled());
    m_Chain[0]->OnClick();
    EXPECT_NE(console.Text().find(" MapPresenter got notification that tobbin should travel through 2 nodes on the map."),
              std::string::npos)
        << console.Text();
    EXPECT_EQ(m_Presenter->get_currentLocation(), m_Chain[1]);
    RunFrames(40);
    EXPECT_EQ(m_Presenter->get_currentLocation(), m_Chain[0]);
    ExpectNear(Avatar()->get_transform()->get_position(), SE::Vector3(-60.0f, 0.0f, 0.0f), "back on the town");

    // On the node between them neither Ok nor the choice from a button starts a level: it has none.
    m_Pad.held = ButtonCode::Right;
    RunFrame();
    m_Pad.held = ButtonCode::None;
    RunFrames(20);
    ASSERT_EQ(m_Presenter->get_currentLocation(), m_Chain[1]);
    ASSERT_FALSE(Avatar()->get_enabled());
    m_Presenter->SelectLevel();
    Press(ButtonCode::Ok);
    RunFrames(30);
    EXPECT_EQ(m_App->asked, 0);
    EXPECT_TRUE(m_Presenter->get_inputActive());
}

TEST_F(WorldMapTest, ACameraMoveLastsItsTimeOrASecondAndATimeOfZeroOrLessLandsAtOnce)
{
    SaveTownCompleted(true);
    OpenIdle();
    const struct
    {
        bool given;
        float tweenTime;
        int updates;
    } cases[] = {{false, 0.0f, 30}, {true, 0.5f, 15}, {true, 0.0f, 0}, {true, -1.0f, 0},
                 // A stored time that is not a finite number counts as absent: NaN would put the
                 // camera at NaN for good, infinity would never arrive.
                 {true, NAN, 30}, {true, INFINITY, 30}};
    for (const auto& row : cases)
    {
        m_Camera->get_transform()->set_position(SE::Vector3(45.0f, 20.0f, -10.0f));
        auto* move = ScriptNew<TobbinCameraAction>();
        EXPECT_EQ(Framework::Utf8(move->m_description),
                  "Move the map camera back to Tobbin. Meant for use in the WorldMap scene.");
        move->owner = m_Presenter->get_gameObject();
        if (row.given)
            move->m_tweenTime = StateWorks::StateKit::FsmFloat::op_Implicit(row.tweenTime);
        move->OnEnter();
        EXPECT_FALSE(m_Presenter->get_inputActive());
        int updates = 0;
        for (; !move->finished && updates < 100; ++updates)
        {
            RunFrame();
            move->OnUpdate();
        }
        EXPECT_GE(updates, row.updates) << row.tweenTime;
        EXPECT_LE(updates, row.updates + 1) << row.tweenTime;
        EXPECT_EQ(CameraAt(), SE::Vector3(-60.0f, 0.0f, -10.0f)) << "exactly over the town, " << row.tweenTime;
        move->OnExit();
        EXPECT_TRUE(m_Presenter->get_inputActive());
    }
}

TEST_F(WorldMapTest, StartOpensTheOptionsWithInputOffUntilResumeClosesThem)
{
    SaveTownCompleted(true);
    OpenIdle();
    Press(ButtonCode::Start);
    EXPECT_EQ(State(), "Options");
    EXPECT_FALSE(m_Presenter->get_inputActive());
    EXPECT_TRUE(m_Bars->GetBool(Framework::Text("main")));
    EXPECT_FALSE(m_Hud->get_topBarVisible());
    RunFrame();
    m_Hud->m_mapOptionsManager->HandleResumeClicked();
    RunFrame();
    EXPECT_EQ(State(), "IdleOnIcon");
    EXPECT_TRUE(m_Presenter->get_inputActive());
    EXPECT_TRUE(m_Hud->get_topBarVisible());
    EXPECT_FALSE(m_Bars->GetBool(Framework::Text("main")));
}

TEST_F(WorldMapTest, ASavedLevelOnNoIconStartsOnTheFirstAndWritesItBack)
{
    SaveTownCompleted(true);
    m_Save->get_levelData()->set_currentLevelId(Framework::Text("Swamp 2-1"));
    MakeMap();
    Open();
    EXPECT_EQ(m_Presenter->get_currentLocation(), m_Chain[0]);
    EXPECT_EQ(Framework::Utf8(m_Save->get_levelData()->get_currentLevelId()), "Brambleton");
    ExpectNear(Avatar()->get_transform()->get_position(), SE::Vector3(-60.0f, 0.0f, 0.0f), "on the town");
}

TEST_F(WorldMapTest, OnEqualAnglesThePreviousIconWins)
{
    SaveTownCompleted(true);
    Record("forest_2", false);
    m_Save->get_levelData()->set_currentLevelId(Framework::Text("forest_1"));
    OpenIdle();
    ASSERT_EQ(m_Presenter->get_currentLocation(), m_Chain[2]);
    // Both neighbours 26.6 degrees off straight up.
    m_Chain[1]->get_transform()->set_position(SE::Vector3(-10.0f, 20.0f, 0.0f));
    m_Chain[3]->get_transform()->set_position(SE::Vector3(10.0f, 20.0f, 0.0f));
    EXPECT_EQ(MapPresenter::Angle(m_Chain[2], m_Chain[1], SE::Vector2(0.0f, 1.0f)),
              MapPresenter::Angle(m_Chain[2], m_Chain[3], SE::Vector2(0.0f, 1.0f)));
    EXPECT_EQ(MapPresenter::Angle(m_Chain[2], m_Chain[1], SE::Vector2(0.0f, 0.0f)), std::numeric_limits<float>::max());
    Press(ButtonCode::Up);
    EXPECT_EQ(m_Presenter->get_currentLocation(), m_Chain[1]);
}

TEST_F(WorldMapTest, WithNoRoadLeftTheRoadActionsFinishAtOnceAndTheNoticeStandsOnTheTown)
{
    SaveTownCompleted(true);
    Record("forest_2", false);
    OpenIdle();
    const SE::Vector3 camera = CameraAt();
    auto* road = ScriptNew<RoadCameraAction>();
    auto* build = ScriptNew<BuildRoadAction>();
    auto* hello = ScriptNew<HelloMapAction>();
    for (StateWorks::StateKit::FsmStateAction* action : {static_cast<StateWorks::StateKit::FsmStateAction*>(road),
                                                         static_cast<StateWorks::StateKit::FsmStateAction*>(build),
                                                         static_cast<StateWorks::StateKit::FsmStateAction*>(hello)})
        action->owner = m_Presenter->get_gameObject();
    road->OnEnter();
    build->OnEnter();
    EXPECT_TRUE(road->finished);
    EXPECT_TRUE(build->finished);
    EXPECT_EQ(CameraAt(), camera);
    EXPECT_TRUE(m_Presenter->get_inputActive());

    hello->m_notifyPrefab = StateWorks::StateKit::FsmGameObject::op_Implicit(Object("Notice"));
    hello->m_offsetFromTown = StateWorks::StateKit::FsmVector3::op_Implicit(SE::Vector3(5.0f, 5.0f, 5.0f));
    hello->OnEnter();
    EXPECT_TRUE(hello->finished);
    auto* notice = SE::GameObject::Find(Framework::Text("Notice(Clone)"));
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->get_transform()->get_position(), SE::Vector3(-60.0f, 0.0f, 0.0f)) << "no offset added";
}

TEST_F(WorldMapTest, AClickedIconFarAwayIsWalkedTowardThroughAtMostAHundredIcons)
{
    SaveTownCompleted(true);
    Record("forest_2", false);
    m_Save->get_levelData()->set_currentLevelId(Framework::Text("forest_1"));
    OpenIdle();
    // 120 more empty nodes between forest 1 and the node after it.
    MapIcon* previous = m_Chain[2];
    for (int i = 0; i < 120; ++i)
    {
        auto* node = Object("ExtraNode")->AddComponent<MapIcon>();
        node->m_previousIcon = previous;
        previous->m_nextIcon = node;
        previous = node;
    }
    previous->m_nextIcon = m_Chain[3];
    m_Chain[3]->m_previousIcon = previous;
    ConsoleCapture console;
    m_Chain[5]->OnClick();
    EXPECT_NE(console.Text().find(" travel through 100 nodes on the map."), std::string::npos) << console.Text();
}
}
