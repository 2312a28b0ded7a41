// Moving platforms over real physics: the hero carried once per fixed step by the average of the
// platforms' requests, enemies never, a side push dragging him only while he wall-slides, the early
// phase letting go of a hero who left, the hit simulator telling every platform of the room he
// stands on, and the self runner measuring from where it was enabled.
#include "Game/Characters/Npc.h"
#include "Game/Characters/controllers/CharacterControllerHitSimulator.h"
#include "Game/Doodads/DoodadPlacementManager.h"
#include "Game/Doodads/MovingPlatformSelfRunner.h"
#include "Game/Framework/CvCallback.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/World/SpeckRoom.h"
#include "Game/World/Universe.h"
#include "Game/World/World.h"
#include "Kits/Sk2d/TileMap.h"
#include "Kits/StateKit/FsmVar.h"
#include "Tests/Game/Doodads/PlatformScenes.h"

namespace moving_platform_tests
{
namespace SE = RevazErevav;
using namespace Corvane::Speck;
using SE::GameObject;
using SE::Vector2;
using SE::Vector3;

// Moves its object by a constant velocity in the scripts' fixed step, as the platform machine does.
class PlatformDriver : public SE::ScriptBehaviour
{
    SCRIPT_CLASS(PlatformDriver, SE::ScriptBehaviour, kGameAssemblyName, "MovingPlatformTests", "PlatformDriver")
public:
    void FixedUpdate()
    {
        SE::Transform* moved = get_transform();
        // The travel is velocity times the fixed time step, so a velocity of 1 with a step of 0.02
        // s shifts the object 0.02 per step. The transform is written directly, and the self
        // runner has to work out the move from the change in position.
        moved->set_position(moved->get_position() + velocity * SE::Time::get_fixedDeltaTime());
    }
    Vector3 velocity{};
};

// A platform that counts what tells it.
class CountingPlatform : public MovingPlatform
{
    SCRIPT_CLASS(CountingPlatform, MovingPlatform, kGameAssemblyName, "MovingPlatformTests", "CountingPlatform")
public:
    void HandleHit(GameObject* g) override
    {
        // Counted before the base call, so a call shows up even when the platform refuses the
        // object or already carries it.
        ++hits;
        MovingPlatform::HandleHit(g);
    }
    int32_t hits = 0;
};

// A global, because the callback is made from a plain function that gets no fixture pointer. It
// sums the changes of all platforms that MakePlatform built in a test, and SetUp sets it back to
// 0.
int g_Changes = 0;
void CountChange(const CvCallback&)
{
    ++g_Changes;
}

class MovingPlatformTest : public platform_scenes::PlatformSceneTest
{
protected:
    void SetUp() override
    {
        PlatformSceneTest::SetUp();
        g_Changes = 0;
    }

    // Hides the base fixture's helper of the same name in order to hook up the change counter.
    // `top` is the height of the upper face, not of the centre: a top of -3 with the default
    // height of 1 puts the transform at y = -3.5, which the self runner test relies on.
    template <class T = MovingPlatform>
    static T* MakePlatform(const char* name, float x, float top, float width, int32_t layer = 16,
                           float height = 1.0f)
    {
        T* platform = PlatformSceneTest::MakePlatform<T>(name, x, top, width, layer, height);
        platform->add_CharactersOnPlatformChanged(CvCallback::Make(&CountChange));
        return platform;
    }

    // A driver and the self runner reporting what it moves.
    static PlatformDriver* Drive(MovingPlatform* platform, Vector3 velocity)
    {
        // The velocity is set before any step can run the driver. The runner takes its starting
        // position when it is enabled, so call this once the platform stands where it should
        // start.
        auto* driver = platform->get_gameObject()->AddComponent<PlatformDriver>();
        driver->velocity = velocity;
        platform->get_gameObject()->AddComponent<MovingPlatformSelfRunner>();
        return driver;
    }
};

TEST_F(MovingPlatformTest, TheHeroRidesOncePerFixedStepAndAnEnemyNever)
{
    MovingPlatform* platform = MakePlatform("Platform", 0.0f, 0.0f, 4.0f);
    // Its runner reports before the platform carries anyone, so each report moves the hero in the
    // same late phase.
    PlatformDriver* driver = Drive(platform, Vector3(0.0f, 0.0f, 0.0f));
    Hero hero = MakeHero(0.0f, 0.0f);
    // The platform spans x from -2 to 2 and the enemy's box, one wide around 1.2, lies wholly
    // above it. He is therefore left behind because of what he is, not because of where he stands.
    GameObject* enemyObject = KinematicBody("Enemy", 1.2f, 1.001f, 1.0f, 2.0f);
    enemyObject->AddComponent<Npc>();
    Step(2);
    ASSERT_TRUE(Carries(platform, hero.tobbin)) << "landing on it told it";
    EXPECT_EQ(g_Changes, 1);
    // The hero is on the list already, so telling the platform again must not add him twice; a
    // duplicate entry would raise the size to 2.
    platform->HandleHit(hero.tobbin->get_gameObject());
    platform->HandleHit(enemyObject);
    EXPECT_EQ(platform->get_charactersOnPlatform().size(), 1u) << "once, and never the enemy";

    driver->velocity = Vector3(1.0f, 0.0f, 0.0f);
    // Both starts are read before the first moving step, so the totals compared after the loop
    // cover the same ten steps, 10 * 0.02 = 0.2.
    const float heroStart = X(hero.box);
    const float platformStart = X(platform);
    for (int i = 0; i < 10; ++i)
    {
        const float before = X(hero.box);
        Step();
        // Checked step by step, because a total alone would hide a step without a move followed by
        // one with two. A hero moved twice in one step would show 0.04 here.
        EXPECT_NEAR(X(hero.box) - before, 0.02f, 1e-4f) << "one move of one step's travel, step " << i;
    }
    EXPECT_NEAR(X(hero.box) - heroStart, X(platform) - platformStart, 1e-4f);
    EXPECT_NEAR(enemyObject->get_transform()->get_position().x, 1.2f, 1e-6f);
    EXPECT_NEAR(platform->get_lastMove().x, 0.02f, 1e-5f);

    // Lifted off, he is let go in the next early phase and the platform unbinds.
    hero.box->set_velocity(Vector2(0.0f, 0.0f));
    // Raised straight up by one unit with his velocity cleared, so any later change in x could
    // come only from the platform, which is still being driven to the right.
    hero.box->set_position(hero.box->get_position() + Vector2(0.0f, 1.0f));
    const float lifted = X(hero.box);
    // The platform travels another 0.06 in these three steps, far more than the tolerance of the
    // check on the hero's x.
    Step(3);
    EXPECT_FALSE(Carries(platform, hero.tobbin));
    // One change for getting on and one for being let go; the ten carried steps and the repeated
    // hit raised none.
    EXPECT_EQ(g_Changes, 2);
    EXPECT_NEAR(X(hero.box), lifted, 1e-6f) << "no longer carried";
    EXPECT_FALSE(platform->m_boundToFixedUpdate);
}

TEST_F(MovingPlatformTest, TheSimulatorTellsBothPlatformsAndTheirOppositeMovesCancel)
{
    // A room holding two platforms on a layer the simulator's ground rays skip (8): in a check of
    // its own, only the bounds test against the room's platforms tells them.
    GameObject* roomObject = Object("Room");
    // The room is inactive while it is put together and switched on once the map has its size and
    // the placement manager is there, so nothing that runs on activation meets a half-built room.
    roomObject->SetActive(false);
    GameObject* mapObject = Object("Tilemap");
    mapObject->get_transform()->set_parent(roomObject->get_transform());
    auto* map = mapObject->AddComponent<sk2dTileMap>();
    map->width = 16;
    map->height = 9;
    roomObject->AddComponent<DoodadPlacementManager>();
    auto* room = roomObject->AddComponent<SpeckRoom>();
    roomObject->SetActive(true);
    // Left covers x from -2.2 to -0.2 and Right from 0.2 to 2.2. The hero at 0 bridges the gap of
    // 0.4 and stands on both at once.
    auto* left = MakePlatform<CountingPlatform>("Left", -1.2f, 0.0f, 2.0f, 8);
    auto* right = MakePlatform<CountingPlatform>("Right", 1.2f, 0.0f, 2.0f, 8);
    left->get_transform()->set_parent(roomObject->get_transform());
    right->get_transform()->set_parent(roomObject->get_transform());
    GameObject* universeObject = Object("Universe");
    // This object is never activated. The chain from the static instance through the front world
    // to the active room is tied by hand instead.
    universeObject->SetActive(false);
    auto* universe = universeObject->AddComponent<Universe>();
    auto* world = universeObject->AddComponent<World>();
    world->m_activeRoom = room;
    universe->m_frontWorld = world;
    Universe::instance = universe;

    Hero hero = MakeHero(0.0f, 0.0f);
    hero.box->set_velocity(Vector2(0.0f, 0.0f));
    GameObject* simulatorObject = Object("HitSimulator");
    simulatorObject->get_transform()->set_position(hero.box->get_transform()->get_position());
    simulatorObject->AddComponent<SE::BoxCollider>();
    auto* simulator = simulatorObject->AddComponent<CharacterControllerHitSimulator>();
    simulator->m_characterControllerBoxCollider = hero.box->get_gameObject()->GetComponent<SE::BoxCollider>();
    hero.box->set_position(hero.box->get_position() - Vector2(0.0f, 0.011f));
    Step(2);
    // Both platforms have to be in the room's list before the hit counts mean anything, as the
    // room's platforms are what the simulator tests its bounds against.
    ASSERT_EQ(room->get_movingPlatforms()->GetLength(), 2);
    EXPECT_TRUE(Carries(left, hero.tobbin));
    EXPECT_TRUE(Carries(right, hero.tobbin));
    // The steps above may already have told the platforms, so the counts are compared as
    // differences around a single check.
    const int32_t leftBefore = left->hits;
    const int32_t rightBefore = right->hits;
    simulator->PerformCheck();
    EXPECT_EQ(left->hits - leftBefore, 1);
    EXPECT_EQ(right->hits - rightBefore, 1);

    // Each step asks for -0.02 from one platform and +0.02 from the other, which averages to 0.
    // After five steps the platforms have moved 0.1 each, to about -1.3 and 1.3, beyond the limits
    // of 1.25 tested below, so the hero's rest is not due to platforms standing still.
    Drive(left, Vector3(-1.0f, 0.0f, 0.0f));
    Drive(right, Vector3(1.0f, 0.0f, 0.0f));
    Step(5);
    EXPECT_NEAR(X(hero.box), 0.0f, 1e-5f) << "the average of two opposite moves";
    EXPECT_LT(X(left), -1.25f);
    EXPECT_GT(X(right), 1.25f);
}

TEST_F(MovingPlatformTest, APushOnTheHerosSideDragsHimOnlyWhileHeWallSlides)
{
    // A tall platform at his right; he walks into it, which tells it. Nothing holds him up.
    MovingPlatform* wall = MakePlatform("Wall", 1.5f, 3.0f, 1.0f, 16, 4.0f);
    Hero hero = MakeHero(0.0f, 0.0f);
    // The wall's near face is at x = 1 and it reaches from y = -1 to 3. At speed 2 the hero can
    // cover up to 0.8 in 20 steps of 0.02 s, enough to touch it.
    hero.box->set_velocity(Vector2(2.0f, 0.0f));
    Step(20);
    ASSERT_TRUE(Carries(wall, hero.tobbin)) << "a side touch keeps him without m_ignoreSides";
    // His own speed is cleared so that any further displacement comes from the requests made to
    // the wall.
    hero.box->set_velocity(Vector2(0.0f, 0.0f));
    Step();

    // The movement controller reads the sliding state from a state machine variable. The test
    // supplies its own and keeps the pointer, so it can switch the state without running a
    // machine.
    auto* sliding = ScriptNew<StateWorks::StateKit::FsmBool>(Framework::Text("tobbinIsWallSliding"));
    hero.movement->m_tobbinIsWallSliding = sliding;
    const Vector2 start = hero.box->get_position();
    // The request is made by hand and points away from the wall, towards the hero. It is carried
    // out by the following Step, not by this call.
    wall->MoveCharacters(Vector2(-0.05f, 0.0f));
    Step();
    EXPECT_NEAR(hero.box->get_position().x, start.x, 1e-6f) << "not dragged while not sliding";

    sliding->set_Value(true);
    // The refused push left him in place, so `start` still serves as the reference for this second
    // request.
    wall->MoveCharacters(Vector2(0.0f, -0.05f));
    Step();
    EXPECT_NEAR(hero.box->get_position().y, start.y - 0.05f, 1e-5f) << "dragged down the wall he slides on";
    EXPECT_TRUE(Carries(wall, hero.tobbin));
}

TEST_F(MovingPlatformTest, IgnoringSidesRefusesAHeroTouchingOnlyFromTheSide)
{
    MovingPlatform* wall = MakePlatform("Wall", 1.5f, 3.0f, 1.0f, 16, 4.0f);
    // Set before he gets there, so the very first touch is already judged by it. Otherwise the
    // scene is that of the wall-slide test.
    wall->m_ignoreSides = true;
    Hero hero = MakeHero(0.0f, 0.0f);
    hero.box->set_velocity(Vector2(2.0f, 0.0f));
    Step(20);
    // Shows that he really reached the wall; without it the two checks below would also pass for a
    // hero who never moved.
    EXPECT_GT(X(hero.box), 0.4f) << "he walked up to it";
    EXPECT_FALSE(Carries(wall, hero.tobbin));
    EXPECT_EQ(g_Changes, 0);
}

TEST_F(MovingPlatformTest, TheSelfRunnerMeasuresFromWhereItWasEnabled)
{
    // Placed away from the origin on purpose: a runner measuring from (0, 0) would report a move
    // of (5, -3.5) in its first step and throw the hero off.
    MovingPlatform* platform = MakePlatform("Platform", 5.0f, -3.0f, 4.0f);
    Hero hero = MakeHero(5.0f, -3.0f);
    Step(2);
    ASSERT_TRUE(Carries(platform, hero.tobbin));
    // The capture encloses only the adding of the runner, which is when it logs the service it
    // found. Each capture has to be ended by fetching its text before another can start.
    testing::internal::CaptureStdout();
    auto* runner = platform->get_gameObject()->AddComponent<MovingPlatformSelfRunner>();
    const std::string log = testing::internal::GetCapturedStdout();
    EXPECT_NE(log.find("Found FixedUpdateService: FixedUpdateService"), std::string::npos) << log;
    Step(3);
    EXPECT_NEAR(X(hero.box), 5.0f, 1e-6f) << "a platform at rest reports nothing, however far from (0, 0)";
    // Only x changes, by 0.5, since -3.5 is the centre height the platform already had. This
    // runner joined after the platform had begun to carry the hero, so its report comes too late
    // for the same step and takes effect one step later.
    platform->get_transform()->set_position(Vector3(5.5f, -3.5f, 0.0f));
    Step();
    EXPECT_NEAR(X(hero.box), 5.0f, 1e-6f) << "reported after the shared late step had run: moved in the next";
    Step();
    EXPECT_NEAR(X(hero.box), 5.5f, 1e-5f);
    runner->set_enabled(false);
    // The same jump of 0.5 as before, now with the runner off; the hero would reach 6 if it were
    // still reported.
    platform->get_transform()->set_position(Vector3(6.0f, -3.5f, 0.0f));
    Step();
    EXPECT_NEAR(X(hero.box), 5.5f, 1e-5f) << "a disabled runner reports nothing";

    GameObject* bare = Object("Bare");
    bare->AddComponent<MovingPlatformSelfRunner>();
    Step();
    EXPECT_EQ(bare->GetComponent<MovingPlatformSelfRunner>(), nullptr) << "without a platform it removes itself";
}
}

SCRIPT_MEMBERS(moving_platform_tests::CountingPlatform)
{
    SCRIPT_FIELD(hits);
    SCRIPT_METHOD(HandleHit);
}

// No test calls FixedUpdate itself: the steps of the scene run it, and it is registered here by
// name together with the velocity.
SCRIPT_MEMBERS(moving_platform_tests::PlatformDriver)
{
    SCRIPT_FIELD(velocity);
    SCRIPT_METHOD(FixedUpdate);
}
