// The gameplay camera over one room on a 1920 x 1080 screen: the view's size from the room, its
// place on the room's centre or clamped between its edges (with the extra right margin), the
// follow of a room wider than the reference view, the timed shake and its displacement, the snap of a still
// view to the vader grid and the on-screen tests.
#include <algorithm>
#include <cmath>
#include <string>

#include "Game/Characters/MovementController.h"
#include "Game/Events/EventBus.h"
#include "Game/Events/EventTypes.h"
#include "Game/Characters/Tobbin.h"
#include "Game/Places/SpeckPlaces.h"
#include "Game/Presentation/CameraView.h"
#include "Game/Time/EarlyFixedUpdateRunner.h"
#include "Game/Time/FixedUpdateService.h"
#include "Game/Time/FixedUpdateServiceRegistration.h"
#include "Game/Time/LateFixedUpdateRunner.h"
#include "Game/World/TobbinCamera.h"
#include "Game/World/Universe.h"
#include "Game/World/World.h"
#include "Runtime/camera/RenderManager.h"
#include "Runtime/core/gameobjects/DestroyObject.h"
#include "Runtime/core/gameobjects/GameObject.h"
#include "Runtime/core/objects/ObjectMap.h"
#include "Runtime/core/tags/TagManager.h"
#include "Runtime/core/transform/Transform.h"
#include "Runtime/handheld/ScreenManager.h"
#include "Runtime/handheld/ScreenManagerIPhone.h"
#include "Runtime/scripting/ScriptingWrapper.h"
#include "ScriptEngine/Transform.h"
#include "Tests/Game/Time/LevelFrames.h"
#include "Tests/Support/ConsoleCapture.h"
#include "Tests/Support/RecordingGfxDevice.h"
#include "Tests/Support/ScriptExceptionText.h"

namespace camera_tests
{
using namespace Corvane::Speck;
using RevazErevav::GameObject;
using RevazErevav::Vector3;

// A body that reports the velocity it is given.
class RunningBody : public BaseController
{
    SCRIPT_CLASS(RunningBody, BaseController, kGameAssemblyName, "", "CameraTestsRunningBody")
public:
    RevazErevav::Vector2 get_velocity() override { return velocity; }
    ICharacterController* get_baseController() override { return nullptr; }
    void set_baseController(ICharacterController*) override {}
    RevazErevav::Vector2 velocity;
};

class RunningMovement : public MovementController
{
    SCRIPT_CLASS(RunningMovement, MovementController, kGameAssemblyName, "", "CameraTestsRunningMovement")
public:
    ICharacter* get_character() override { return nullptr; }
    BaseController* get_controller() const override { return body; }
    void HitTaken(RevazErevav::Vector2) override {}
    RunningBody* body = nullptr;
};

// The hero with a movement controller of the test's own.
class RunningHero : public Tobbin
{
    SCRIPT_CLASS(RunningHero, Tobbin, kGameAssemblyName, "", "CameraTestsRunningHero")
public:
    MovementController* get_movementController() override { return movement; }
    RunningMovement* movement = nullptr;
};
}

SCRIPT_MEMBERS(camera_tests::RunningBody)
{
}

SCRIPT_MEMBERS(camera_tests::RunningMovement)
{
}

SCRIPT_MEMBERS(camera_tests::RunningHero)
{
}

namespace camera_tests
{

class TobbinCameraTest : public level_frames::LevelFramesTest
{
protected:
    void SetUp() override
    {
        LevelFramesTest::SetUp();
        m_MadeScreen = GetScreenManagerPtr() == nullptr;
        if (m_MadeScreen)
            CreateScreenManager();
        m_SavedWidth = GetScreenState().currentWidth;
        m_SavedHeight = GetScreenState().currentHeight;
        GetScreenState().currentWidth = 1920;
        GetScreenState().currentHeight = 1080;
        m_SavedWindow = GetRenderManager().GetWindowRect();
        GetRenderManager().SetWindowRect(Rectf{0.0f, 0.0f, 1920.0f, 1080.0f});
        m_SavedUniverse = Universe::instance;
        m_SavedTobbin = Tobbin::m_instance;
        m_SavedCamera = TobbinCamera::get_instance();
        Tobbin::m_instance = nullptr;
        TobbinCamera::set_instance(nullptr);
    }
    void TearDown() override
    {
        LevelFramesTest::TearDown();
        GetRenderManager().SetWindowRect(m_SavedWindow);
        GetScreenState().currentWidth = m_SavedWidth;
        GetScreenState().currentHeight = m_SavedHeight;
        if (m_MadeScreen)
            ReleaseScreenManager();
        Universe::instance = m_SavedUniverse;
        Tobbin::m_instance = m_SavedTobbin;
        TobbinCamera::set_instance(m_SavedCamera);
    }

    // A level of one room of width x height tiles at the origin, the hero at `hero`, and the rig
    // (its gameplay camera the main one) initialised on him.
    void MakeLevel(float width, float height, Vector3 hero, bool running = false)
    {
        GameObject* universe = Object("Level");
        auto* world = Object("World")->AddComponent<World>();
        world->get_transform()->set_parent(universe->get_transform());
        universe->AddComponent<Universe>()->m_frontWorld = world;
        GameObject* room = Object("R1");
        room->SetActive(false);
        auto* map = Object("Tilemap")->AddComponent<sk2dTileMap>();
        map->get_transform()->set_parent(room->get_transform());
        map->width = static_cast<int32_t>(width);
        map->height = static_cast<int32_t>(height);
        m_Room = room->AddComponent<SpeckRoom>();
        world->set_activeRoom(m_Room);
        if (width != static_cast<float>(map->width))
        {
            // Half a tile wider than the map: the bounds as a room of that width would have.
            RevazErevav::Bounds bounds = m_Room->get_bounds();
            bounds.set_size(Vector3(width, height, 0.0f));
            bounds.set_center(Vector3(width * 0.5f - 0.5f, height * 0.5f - 0.5f, 0.0f));
            m_Room->set_bounds(bounds);
        }
        GameObject* heroObject = Object("Tobbin");
        if (running)
        {
            heroObject->AddComponent<RevazErevav::BoxCollider>();
            auto* runner = heroObject->AddComponent<RunningHero>();
            runner->movement = heroObject->AddComponent<RunningMovement>();
            runner->movement->body = heroObject->AddComponent<RunningBody>();
            m_Hero = runner;
        }
        else
            m_Hero = heroObject->AddComponent<Tobbin>();
        m_Hero->get_transform()->set_position(hero);
        // The follow steps run once per fixed step, counted by the fixed-update service.
        GameObject* fixed = Object("FixedUpdateService");
        fixed->AddComponent<EarlyFixedUpdateRunner>();
        fixed->AddComponent<LateFixedUpdateRunner>();
        fixed->AddComponent<FixedUpdateService>();
        fixed->AddComponent<FixedUpdateServiceRegistration>()->RegisterService(
            Object("Services")->AddComponent<ServiceLocator>());

        GameObject* rig = Object("GameCamera");
        GameObject* cameras = Object("Cameras");
        cameras->get_transform()->set_parent(rig->get_transform());
        m_View = cameras->AddComponent<RevazErevav::Camera>();
        m_View->set_orthographic(true);
        m_View->set_orthographicSize(9.0f);
        static_cast<::GameObject*>(FindObjectInMap(cameras->GetInstanceID()))->SetTag(kMainCameraTag);
        m_Camera = rig->AddComponent<TobbinCamera>();
        m_Camera->m_cameras = cameras->get_transform();
        m_Camera->m_orthoGameplayCameras = ScriptNewArray<RevazErevav::Camera*>(1);
        (*m_Camera->m_orthoGameplayCameras)[0] = m_View;
        m_Camera->Init();
    }

    Vector3 CameraAt() { return m_Camera->get_transform()->get_position(); }

    SpeckRoom* m_Room = nullptr;
    Tobbin* m_Hero = nullptr;
    RevazErevav::Camera* m_View = nullptr;
    TobbinCamera* m_Camera = nullptr;

private:
    ScopedRecordingGfxDevice m_Device;
    bool m_MadeScreen = false;
    int m_SavedWidth = 0, m_SavedHeight = 0;
    Rectf m_SavedWindow;
    // Static data, which the collector scans (the fixture lives in memory it does not).
    static inline Universe* m_SavedUniverse = nullptr;
    static inline Tobbin* m_SavedTobbin = nullptr;
    static inline TobbinCamera* m_SavedCamera = nullptr;
};

// The bodies, placed objects and enemies reach the rig through the view they know: the same rig,
// the same answers, and its follow switch.
TEST_F(TobbinCameraTest, TheViewTheLowerAreasAskIsTheRigInPlay)
{
    MakeLevel(20.0f, 12.0f, Vector3(10.0f, 6.0f, 0.0f));
    ICameraView* view = ICameraView::get_current();
    ASSERT_EQ(view, static_cast<ICameraView*>(m_Camera));
    EXPECT_TRUE(IsViewAlive(view));
    for (const Vector3& point : {Vector3(10.0f, 6.0f, 0.0f), Vector3(40.0f, 6.0f, 0.0f)})
        EXPECT_EQ(view->IsInsideCameraBounds(point), m_Camera->IsInsideCameraBounds(point));
    view->set_followTobbin(false);
    EXPECT_FALSE(m_Camera->get_followTobbin());
}

TEST_F(TobbinCameraTest, ASmallRoomZoomsTheViewIntoItAndCentresIt)
{
    MakeLevel(20.0f, 12.0f, Vector3(3.0f, 1.0f, 0.0f));
    RunFrame();
    EXPECT_NEAR(m_View->get_orthographicSize(), 5.619f, 0.001f) << "width-bound";
    EXPECT_NEAR(m_View->get_aspect(), 16.0f / 9.0f, 1e-6f);
    EXPECT_NEAR(CameraAt().x, 9.5f, 1e-4f);
    EXPECT_NEAR(CameraAt().y, 5.5f, 1e-4f);
    EXPECT_NEAR(CameraAt().z, -100.0f, 1e-4f);

    // The view box: strict edges, padding on every side.
    const RevazErevav::Bounds view = m_Camera->get_cameraBounds();
    const float right = view.get_max().x;
    EXPECT_TRUE(m_Camera->IsInsideCameraBounds(Vector3(right - 0.01f, 5.5f, 0.0f)));
    EXPECT_FALSE(m_Camera->IsInsideCameraBounds(Vector3(right, 5.5f, 0.0f))) << "on the edge";
    EXPECT_TRUE(m_Camera->IsInsideCameraBounds(Vector3(right + 0.5f, 5.5f, 0.0f), 1.0f));
    EXPECT_FALSE(m_Camera->IsInsideCameraBounds(RevazErevav::Bounds(Vector3(right + 1.0f, 5.5f, 0.0f), Vector3(2.0f, 2.0f, 0.0f))));
    EXPECT_TRUE(m_Camera->IsInsideCameraBounds(RevazErevav::Bounds(Vector3(right + 0.5f, 5.5f, 0.0f), Vector3(2.0f, 2.0f, 0.0f))));
}

TEST_F(TobbinCameraTest, AWideRoomClampsTheViewBetweenItsEdgesWithHalfAUnitMoreOnTheRight)
{
    MakeLevel(100.0f, 40.0f, Vector3(98.0f, 1.0f, 0.0f));
    RunFrames(2);
    EXPECT_NEAR(m_View->get_orthographicSize(), 9.0f - 18.0f / 1080.0f, 1e-4f);
    const float halfWidth = (9.0f - 18.0f / 1080.0f) * 16.0f / 9.0f;
    const float vader = halfWidth / 960.0f;
    EXPECT_NEAR(CameraAt().x, 99.5f - halfWidth - 0.5f, vader) << "the right limit";

    m_Hero->get_transform()->set_position(Vector3(1.0f, 1.0f, 0.0f));
    RunFrames(2);
    EXPECT_NEAR(CameraAt().x, -0.5f + halfWidth, vader) << "the left limit has no margin";
    EXPECT_NEAR(CameraAt().y, -0.5f + 9.0f - 18.0f / 1080.0f, 0.02f);
}

// The right margin never hides the hero: standing in the room's last half unit (the next room not
// yet his), the view reaches as far as he does, and the room's edge at most.
TEST_F(TobbinCameraTest, AHeroInTheLastHalfUnitOnTheRightStaysInView)
{
    const float halfWidth = (9.0f - 18.0f / 1080.0f) * 16.0f / 9.0f;
    const float vader = halfWidth / 960.0f;
    MakeLevel(100.0f, 40.0f, Vector3(98.0f, 1.0f, 0.0f));
    for (const float heroX : {99.2f, 99.5f, 98.0f})
    {
        m_Hero->get_transform()->set_position(Vector3(heroX, 1.0f, 0.0f));
        RunFrames(2);
        const float margin = std::min(0.5f, 99.5f - heroX);
        EXPECT_NEAR(CameraAt().x, 99.5f - halfWidth - margin, vader) << "the hero at " << heroX;
        EXPECT_GE(CameraAt().x + halfWidth + vader, heroX) << "in view";
    }
}

TEST_F(TobbinCameraTest, ARoomThirtyTwoWideHoldsItsCentreAndOneRoundingToThirtyThreeFollows)
{
    // 32.5 wide from -0.5: the follow runs between the clamp's limits, half a vader apart.
    const float halfWidth = (9.0f - 18.0f / 1080.0f) * 16.0f / 9.0f;
    struct Case
    {
        float width;
        float heroX;
        float expectedX;
    };
    const Case cases[] = {
        {32.0f, 3.0f, 15.5f}, {32.0f, 30.0f, 15.5f}, {32.5f, 30.0f, 32.0f - halfWidth - 0.5f}, {32.5f, 1.0f, halfWidth - 0.5f}};
    for (const Case& c : cases)
    {
        MakeLevel(c.width, 18.0f, Vector3(c.heroX, 1.0f, 0.0f));
        RunFrames(2);
        EXPECT_NEAR(CameraAt().x, c.expectedX, halfWidth / 960.0f) << c.width << " " << c.heroX;
        FrameworkTests::DestroyFrameworkObjects();
        RunFrame();
    }
}

TEST_F(TobbinCameraTest, ATimedShakeFadesFromFullToNothingAndTheRigWarnsWithoutAHero)
{
    MakeLevel(20.0f, 12.0f, Vector3(3.0f, 1.0f, 0.0f));
    EXPECT_EQ(m_Camera->get_CameraShakeRatio(), 0.0f);
    m_Camera->ShakeCameraForDuration(1.0f);
    EXPECT_EQ(m_Camera->get_CameraShakeRatio(), 1.0f);
    RunFrames(15);
    EXPECT_NEAR(m_Camera->get_CameraShakeRatio(), 0.5f, 1e-3f);
    RunFrames(16);
    EXPECT_EQ(m_Camera->get_CameraShakeRatio(), 0.0f);
    EXPECT_EQ(m_Camera->m_totalCameraShakeDuration, 0.0f);
    m_Room->set_shakeCamera(true);
    EXPECT_EQ(m_Camera->get_CameraShakeRatio(), 1.0f) << "a room flagged to shake";

    RevazErevav::Object::DestroyImmediate(m_Hero->get_gameObject());
    ConsoleCapture console;
    m_Camera->Init();
    EXPECT_FALSE(m_Camera->get_enabled());
    EXPECT_NE(console.Text().find("] TobbinCamera could not find Tobbin!"), std::string::npos) << console.Text();
}

TEST_F(TobbinCameraTest, LoadingTheTitleOrTheMapDarkensTheCamerasAndKeepsTheRigAwake)
{
    const int32_t gameplay = SpeckPlaces::get_GAMEPLAY()->sceneIx;
    for (int32_t scene : {SpeckPlaces::get_TITLE()->sceneIx, SpeckPlaces::get_MAP()->sceneIx})
    {
        MakeLevel(20.0f, 12.0f, Vector3(3.0f, 1.0f, 0.0f));
        GameObject* cameras = m_Camera->m_cameras->get_gameObject();
        m_Camera->OnLevelWasLoaded(gameplay);
        EXPECT_TRUE(cameras->get_activeSelf()) << "another scene leaves them on";
        m_Camera->OnLevelWasLoaded(scene);
        EXPECT_FALSE(cameras->get_activeSelf()) << scene;
        EXPECT_TRUE(m_Camera->get_gameObject()->get_activeSelf()) << scene;
        const Vector3 before = CameraAt();
        m_Hero->get_transform()->set_position(Vector3(15.0f, 1.0f, 0.0f));
        RunFrames(2);
        EXPECT_EQ(CameraAt(), before) << "the rig no longer follows";
        FrameworkTests::DestroyFrameworkObjects();
        RunFrame();
    }
}

TEST_F(TobbinCameraTest, TheLeadMovesTowardTheFacingSideOnlyWhileTheHeroRunsAndNeverPastItsDistance)
{
    MakeLevel(100.0f, 40.0f, Vector3(40.0f, 1.0f, 0.0f), true);
    MakeManager();
    m_Camera->m_horizontalLeadDistance = 2.0f;
    m_Camera->m_horizontalSpeedProportion = 0.1f;
    auto* hero = static_cast<RunningHero*>(m_Hero);
    RunFrames(3);
    EXPECT_EQ(m_Camera->get_offsetFromTobbin().x, 0.0f) << "standing still";

    hero->movement->set_facingRight(true);
    hero->movement->body->velocity = RevazErevav::Vector2(10.0f, 0.0f);
    float previous = 0.0f;
    for (int frame = 0; frame < 120; ++frame)
    {
        Vector3 at = m_Hero->get_transform()->get_position();
        at.x += 10.0f / 30.0f;
        m_Hero->get_transform()->set_position(at);
        RunFrame();
        const float lead = m_Camera->get_offsetFromTobbin().x;
        EXPECT_GE(lead, previous);
        EXPECT_LE(lead, 2.0f);
        previous = lead;
    }
    EXPECT_GT(previous, 1.0f) << "toward +2";
    EXPECT_NEAR(m_Camera->cameraPosition.x, m_Hero->get_transform()->get_position().x + previous, 1e-3f);

    // Standing again, facing left: the step is the hero's run, none.
    hero->movement->set_facingRight(false);
    RunFrames(5);
    EXPECT_EQ(m_Camera->get_offsetFromTobbin().x, previous);
}

TEST_F(TobbinCameraTest, AHeroJumpingAboveTheMiddleBandLiftsTheViewTheSameFrame)
{
    MakeLevel(40.0f, 60.0f, Vector3(20.0f, 10.0f, 0.0f));
    RunFrames(30);
    const float before = m_View->WorldToViewportPoint(m_Hero->get_transform()->get_position()).y;
    EXPECT_NEAR(before, 0.5f, 0.15f) << "inside the band";
    m_Hero->get_transform()->set_position(Vector3(20.0f, 18.0f, 0.0f));
    RunFrame();
    // Up to a vader of snapping: half the view height over 540 pixels.
    const float vader = 1.0f / 1080.0f;
    EXPECT_NEAR(m_View->WorldToViewportPoint(m_Hero->get_transform()->get_position()).y, 0.65f, vader + 1e-4f);
    m_Hero->get_transform()->set_position(Vector3(20.0f, 9.0f, 0.0f));
    RunFrame();
    EXPECT_NEAR(m_View->WorldToViewportPoint(m_Hero->get_transform()->get_position()).y, 0.35f, vader + 1e-4f)
        << "and below it lowers the view";
}
}

namespace camera_tests
{
// A vader on the 1920 x 1080 screen: the view's half height over 540 pixels (its half width over 960 is
// the same at 16:9).
bool OnTheVaderGrid(float value, float vader)
{
    return std::abs(value / vader - std::round(value / vader)) < 1e-2f;
}

TEST_F(TobbinCameraTest, AShakeMovesTheViewRightByUpToItsAmountAndAStillViewSnapsToTheVaderGrid)
{
    MakeLevel(100.0f, 40.0f, Vector3(40.31f, 10.0f, 0.0f));
    MakeManager();
    RunFrames(5);
    const float vader = m_View->get_orthographicSize() / 540.0f;
    const Vector3 still = CameraAt();
    EXPECT_TRUE(OnTheVaderGrid(still.x, vader) && OnTheVaderGrid(still.y, vader)) << still.x << ", " << still.y;
    EXPECT_NE(still.x, 40.31f);
    EXPECT_NEAR(still.x, 40.31f, 0.5f * vader + 1e-4f);

    m_Camera->ShakeCameraForDuration(0.5f);
    float largest = 0.0f;
    for (int frame = 0; frame < 10; ++frame)
    {
        // The frame's offset is made before its time is taken off the shake.
        const float ratio = m_Camera->get_CameraShakeRatio();
        RunFrame();
        const float offset = CameraAt().x - m_Camera->cameraPosition.x;
        EXPECT_GE(offset, -1e-5f);
        EXPECT_LE(offset, 0.4f * ratio + 1e-4f);
        largest = std::max(largest, offset);
    }
    EXPECT_GT(largest, 0.05f) << "the shake shows";

    RunFrames(10);
    EXPECT_EQ(m_Camera->get_CameraShakeRatio(), 0.0f);
    EXPECT_EQ(CameraAt().x, still.x) << "back on the grid, no offset left";
}
}

namespace camera_tests
{
// A room change sizes the view at once, before the next LateUpdate, skipping an empty slot of the
// camera list; the rig destroyed stops listening.
TEST_F(TobbinCameraTest, ARoomChangeSizesTheViewAtOnceAndADestroyedRigStopsListening)
{
    MakeLevel(100.0f, 40.0f, Vector3(40.0f, 1.0f, 0.0f));
    auto* cameras = ScriptNewArray<RevazErevav::Camera*>(2);
    (*cameras)[0] = m_View;
    m_Camera->m_orthoGameplayCameras = cameras;
    RunFrame();
    ASSERT_NEAR(m_View->get_orthographicSize(), 9.0f - 18.0f / 1080.0f, 1e-4f);

    RevazErevav::Bounds small(Vector3(10.0f, 6.0f, 0.0f), Vector3(20.0f, 12.0f, 0.0f));
    m_Room->set_bounds(small);
    EventBus::get_instance()->Raise(ScriptNew<RoomChangeEvent>(m_Room));
    EXPECT_NEAR(m_View->get_orthographicSize(), 5.619f, 0.001f) << "at once";
    ASSERT_TRUE(EventBus::get_instance()->HasEntry(ScriptClassOf<RoomChangeEvent>()));

    RevazErevav::Object::DestroyImmediate(m_Camera->get_gameObject());
    EXPECT_FALSE(EventBus::get_instance()->HasEntry(ScriptClassOf<RoomChangeEvent>()));
    EventBus::get_instance()->Raise(ScriptNew<RoomChangeEvent>(m_Room));
}
}

namespace camera_tests
{
// A damaged scene can give the rig a cameras transform of no game object (a component whose stored
// game object names nothing stays loose): its frame raises the null reference, as for no cameras.
TEST_F(TobbinCameraTest, CamerasOfNoGameObjectRaiseTheNullReference)
{
    MakeLevel(20.0f, 12.0f, Vector3(10.0f, 6.0f, 0.0f));
    ::Transform* loose = CreateObjectOfType<::Transform>();
    m_Camera->m_cameras = ScriptViewAs<RevazErevav::Transform>(GetScriptingWrapper(loose));
    ASSERT_NE(m_Camera->m_cameras, nullptr);
    EXPECT_EQ(m_Camera->m_cameras->get_gameObject(), nullptr);
    EXPECT_EQ(RaisedBy([&] { m_Camera->LateUpdate(); }),
              "System.NullReferenceException: Object reference not set to an instance of an object");
    DestroyObjectImmediate(loose, true);
}
}
