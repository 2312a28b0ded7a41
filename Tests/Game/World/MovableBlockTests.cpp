// Movable blocks over real physics and fixed steps of 0.02 s: the cycle's speed of each path kind,
// stops at the points (a short stop passed with the step's rest), the ping-pong round trip, the
// on/off block sent by its ids, the slowdown under a heavy hero riding it, the block without a
// usable cycle time, a path with missing points, a hero without his stats on a slowing block (the
// null reference raised, not a crash), and the sound that follows a waypoint path's movement.
#include <limits>
#include <string>
#include <vector>

#include "Game/Characters/TobbinStats.h"
#include "Game/Events/EventBus.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Presentation/Audio/CvAudioSource.h"
#include "Game/World/MovableBlock.h"
#include "Game/World/MovableBlockSfx.h"
#include "ScriptEngine/Audio.h"
#include "ScriptEngine/Transform.h"
#include "Tests/Game/Doodads/PlatformScenes.h"
#include "Tests/Support/ConsoleCapture.h"

namespace movable_block_tests
{
namespace SE = RevazErevav;
using namespace Corvane::Speck;
using SE::GameObject;
using SE::Vector2;
using SE::Vector3;

// Tests fill this by position, as in {points, 0.4f, true}, so the order of the fields is part of
// its use: a new field belongs at the end.
struct BlockSpec
{
    std::vector<Vector2> points;
    // Time for the whole cycle rather than for one leg; the speed comes out as the path's length
    // divided by it.
    float seconds = 6.0f;
    // The way back counts into the cycle, so the length doubles: 7 units become 14.
    bool pingPong = false;
    // Adds the closing leg from the last point to the first: 5 more units for a path ending at (4,
    // 3).
    bool loop = false;
    float stopTime = 0.0f;
};

class MovableBlockTest : public platform_scenes::PlatformSceneTest
{
protected:
    void SetUp() override
    {
        PlatformSceneTest::SetUp();
        MakeManager();
        Step();
    }

    // A block at the first point (or the origin) with a 4 x 1 moving part on top, initialised.
    MovableBlock* MakeBlock(const BlockSpec& spec, bool init = true)
    {
        GameObject* object = Object("Block");
        auto* block = object->AddComponent<MovableBlock>();
        block->m_wayPoints = ScriptNew<System::Collections::Generic::List<SE::Transform*>>();
        // The markers are objects of their own, not children of the block, so the path stays put
        // while the block moves.
        for (Vector2 point : spec.points)
        {
            GameObject* marker = Object("Waypoint");
            marker->get_transform()->set_position(Vector3(point.x, point.y, 0.0f));
            block->m_wayPoints->Add(marker->get_transform());
        }
        const Vector2 start = spec.points.empty() ? Vector2(0.0f, 0.0f) : spec.points[0];
        object->get_transform()->set_position(Vector3(start.x, start.y, 0.0f));
        // The part is made at the block's own position before it is parented, so it sits on the
        // block and is carried along the path.
        MovingPlatform* part = MakePlatform("Part", start.x, start.y, 4.0f);
        part->get_transform()->set_parent(object->get_transform());
        block->m_secondsForOneCycle = spec.seconds;
        block->m_pingPong = spec.pingPong;
        block->m_loop = spec.loop;
        block->m_waypointStopTime = spec.stopTime;
        // OnInit works from the fields set above. A test that needs other fields set, or its path
        // altered, passes init = false and calls OnInit itself afterwards.
        if (init)
            static_cast<IDoodad*>(block)->OnInit(ScriptNewArray<DoodadParameters*>(0));
        return block;
    }

    static Vector2 At(MovableBlock* block)
    {
        const Vector3 p = block->get_transform()->get_position();
        return Vector2(p.x, p.y);
    }
    static void Raise(const char* id) { EventBus::get_instance()->Raise(ScriptNew<IdEvent>(Framework::Text(id))); }
};

TEST_F(MovableBlockTest, EachPathKindRunsItsCycleInItsSeconds)
{
    struct Case
    {
        bool pingPong, loop;
        // The legs are 4 and 3, so one way is 7; there and back is 14; closing the loop adds the
        // diagonal of 5 for 12. Over 6 seconds these give 1.1667, 2.3333 and 2.
        float distance, speed;
    };
    // (0, 0), (4, 0), (4, 3) in 6 seconds.
    const Case cases[] = {{false, false, 7.0f, 1.1667f}, {true, false, 14.0f, 2.3333f}, {false, true, 12.0f, 2.0f}};
    for (const Case& c : cases)
    {
        MovableBlock* block = MakeBlock({{{0.0f, 0.0f}, {4.0f, 0.0f}, {4.0f, 3.0f}}, 6.0f, c.pingPong, c.loop});
        EXPECT_FLOAT_EQ(block->totalDistance, c.distance);
        EXPECT_NEAR(block->idealSpeed, c.speed, 1e-4f);
        // Even the fastest case covers under 0.05 in a step, far from the corner at x 4, so x
        // alone measures the travel.
        Step();
        EXPECT_NEAR(At(block).x, c.speed * 0.02f, 1e-5f) << "one step's travel";
        // Removed at once, so that the next case steps with a single block in the scene.
        SE::Object::DestroyImmediate(block->get_gameObject());
    }
}

TEST_F(MovableBlockTest, AShortStopPassesThroughAPointAndALongOneWaitsAtEach)
{
    // 10 units a second: a step of 0.2, so point 1 at x 1.1 is passed mid-step.
    MovableBlock* block = MakeBlock({{{0.0f, 0.0f}, {1.1f, 0.0f}, {1.1f, 10.0f}}, 1.11f, false, false, 0.04f});
    // Six steps cover 1.2 units: 1.1 to point 1 and 0.1 up the next leg. The stop of 0.04 s,
    // though two steps long, costs no travel at all.
    Step(6);
    EXPECT_NEAR(At(block).x, 1.1f, 1e-5f);
    EXPECT_NEAR(At(block).y, 0.1f, 1e-4f) << "the step's rest spent toward the next point";
    SE::Object::DestroyImmediate(block->get_gameObject());

    // 50 units a second: a step of 1, so each point is reached in one step. It starts on point 0,
    // the first point it reaches, and waits there too.
    block = MakeBlock({{{0.0f, 0.0f}, {1.0f, 0.0f}, {2.0f, 0.0f}}, 0.04f, false, false, 1.0f});
    // Point 2 is not in the list because it ends the path: the block switches off there instead of
    // waiting.
    for (float point : {0.0f, 1.0f})
    {
        int waited = 0;
        // With a step of 1 the block jumps from one point to the next, so passing the halfway mark
        // means it has left. The limit of 100 keeps a block that never leaves from hanging the
        // test; the count then fails the check below.
        for (; At(block).x < point + 0.5f && waited < 100; ++waited)
            Step();
        // A second of fixed steps, then the step on; point 0 also takes the step that reaches it.
        EXPECT_NEAR(waited, point == 0.0f ? 52 : 51, 1) << "at point " << point;
        EXPECT_NEAR(At(block).x, point + 1.0f, 1e-5f);
    }
    // The block already stands at x 2 here. Two steps are enough for it to switch off, far less
    // than its stop time of 1 s, and it must not run past the point.
    for (int i = 0; i < 2; ++i)
        Step();
    EXPECT_NEAR(At(block).x, 2.0f, 1e-5f);
    EXPECT_FALSE(block->get_enabled()) << "the end of a path that does not loop";
}

// The path is 4 units there and back in 0.4 s, so 10 units a second or 0.2 a step: ten steps to
// the far end and ten more home.
TEST_F(MovableBlockTest, APingPongRoundTripStopsBackAtItsStartHeadingForPointOne)
{
    MovableBlock* block = MakeBlock({{{0.0f, 0.0f}, {1.0f, 0.0f}, {2.0f, 0.0f}}, 0.4f, true});
    Step(10);
    EXPECT_NEAR(At(block).x, 2.0f, 1e-4f);
    EXPECT_TRUE(block->backwards);
    // Five steps more than the way back needs, to show that the block stays at its start once
    // there.
    Step(15);
    EXPECT_NEAR(At(block).x, 0.0f, 1e-4f);
    EXPECT_FALSE(block->get_enabled());
    // The trip's state is set back on arrival, so that a later start would run forwards from point
    // 0 again.
    EXPECT_EQ(block->targetWaypointIndex, 1);
    EXPECT_FALSE(block->backwards);
}

TEST_F(MovableBlockTest, AnOnOffBlockGoesWhereItsIdsSendItAndStops)
{
    // Left without OnInit, as the on/off fields and both ids have to be in place before it.
    MovableBlock* block = MakeBlock({{{0.0f, 0.0f}, {0.0f, 5.0f}}, 1.0f}, false);
    block->m_onOffBlock = true;
    block->m_moveOnStart = false;
    block->m_moveOnEventId = Framework::Text("blockOn");
    block->m_offEventId = Framework::Text("blockOff");
    static_cast<IDoodad*>(block)->OnInit(ScriptNewArray<DoodadParameters*>(0));
    // At 5 units a second, five steps would already have carried a moving block 0.5 up.
    Step(5);
    EXPECT_EQ(At(block), Vector2(0.0f, 0.0f)) << "waits for an id";
    // The off id sends the block to the last point, and the on id brings it back to the first.
    Raise("blockOff");
    // The 5 units take 50 steps; the other ten show that it stops at the point.
    Step(60);
    EXPECT_NEAR(At(block).y, 5.0f, 1e-4f);
    EXPECT_FALSE(block->get_enabled());
    // The block is disabled at this moment, so it has to go on hearing its ids in that state and
    // enable itself to move.
    Raise("blockOn");
    Step(60);
    EXPECT_NEAR(At(block).y, 0.0f, 1e-4f);
    EXPECT_FALSE(block->get_enabled());
}

TEST_F(MovableBlockTest, AHeavyHeroRidingASlowingBlockSlowsItByHisLevel)
{
    // 40 units in 40 seconds make 1 unit a second, so a step's travel is simply the speed modifier
    // times 0.02.
    MovableBlock* block = MakeBlock({{{0.0f, 0.0f}, {40.0f, 0.0f}}, 40.0f}, false);
    block->m_slowOnHeavyTobbin = true;
    static_cast<IDoodad*>(block)->OnInit(ScriptNewArray<DoodadParameters*>(0));
    Hero hero = MakeHero(0.0f, 0.0f);
    auto* stats = hero.tobbin->get_gameObject()->AddComponent<TobbinStats>();
    // The hero reaches his stats through this field; adding the component is not relied on to fill
    // it.
    hero.tobbin->m_tobbinStats = stats;
    stats->set_level(3);
    ConsoleCapture console;
    Step(3);
    // Everything below depends on the hero being carried, so the test ends here if three steps
    // have not put him on the part.
    ASSERT_TRUE(Carries((*block->allMovingParts)[0], hero.tobbin));
    // The modifier falls as the level rises: 1 at level 1, 0.968 at level 2 and 0.866 at level 3.
    EXPECT_NEAR(block->get_speedModifier(), 0.866f, 1e-3f);
    EXPECT_NE(console.Text().find("Set SPEED MODIFIER TO 0.8660254"), std::string::npos) << console.Text();
    // Measured as a difference over one step, since the steps before the hero was carried ran at
    // full speed.
    const float before = At(block).x;
    Step();
    EXPECT_NEAR(At(block).x - before, 0.866f * 0.02f, 1e-4f);

    stats->set_level(1);
    // No step follows before the check: the block takes up the new level while the event is being
    // raised.
    EventBus::get_instance()->Raise(ScriptNew<TobbinLevelChangeEvent>(1));
    EXPECT_FLOAT_EQ(block->get_speedModifier(), 1.0f);
    stats->set_level(2);
    EventBus::get_instance()->Raise(ScriptNew<TobbinLevelChangeEvent>(2));
    EXPECT_NEAR(block->get_speedModifier(), 0.968f, 1e-3f);
    // Off the block, full speed again.
    hero.box->set_velocity(Vector2(0.0f, 0.0f));
    // Lifted with his velocity cleared, he cannot drop the 2 units back onto the block within
    // three steps.
    hero.box->set_position(hero.box->get_position() + Vector2(0.0f, 2.0f));
    Step(3);
    EXPECT_FLOAT_EQ(block->get_speedModifier(), 1.0f);
}

TEST_F(MovableBlockTest, AHeroWithoutHisStatsOnASlowingBlockRaisesTheNullReferenceAndLeavesItsSpeed)
{
    MovableBlock* block = MakeBlock({{{0.0f, 0.0f}, {40.0f, 0.0f}}, 40.0f}, false);
    block->m_slowOnHeavyTobbin = true;
    static_cast<IDoodad*>(block)->OnInit(ScriptNewArray<DoodadParameters*>(0));
    Hero hero = MakeHero(0.0f, 0.0f);
    // Cleared by hand, so that the block meets a null whatever the hero was made with.
    hero.tobbin->m_tobbinStats = nullptr;
    ConsoleCapture console;
    Step(3);
    ASSERT_TRUE(Carries((*block->allMovingParts)[0], hero.tobbin));
    // The exception ends up as console text and the steps go on, so the block must be left in a
    // usable state, with its old modifier.
    EXPECT_NE(console.Text().find("NullReferenceException"), std::string::npos) << console.Text();
    EXPECT_FLOAT_EQ(block->get_speedModifier(), 1.0f);
    const float before = At(block).x;
    Step();
    EXPECT_NEAR(At(block).x - before, 0.02f, 1e-4f) << "still moving at full speed";
}

TEST_F(MovableBlockTest, NoCycleTimeOrASinglePointLeavesTheBlockWhereItIs)
{
    // Opened before the block is made, because the warning already comes during OnInit.
    ConsoleCapture console;
    MovableBlock* still = MakeBlock({{{0.0f, 0.0f}, {4.0f, 0.0f}}, 0.0f});
    // A second calculation on the same block, which must not repeat the warning.
    still->CalculateSpeed();
    Step(10);
    EXPECT_EQ(At(still), Vector2(0.0f, 0.0f));
    const std::string& text = console.Text();
    const size_t warned = text.find("has no seconds for one cycle; it does not move.");
    // Has to be an ASSERT: npos + 1 wraps round to 0, and the search below would then find nothing
    // and pass.
    ASSERT_NE(warned, std::string::npos);
    EXPECT_EQ(text.find("has no seconds for one cycle", warned + 1), std::string::npos) << "warned once";

    // One point gives a path of no length, so the speed is 0 although the cycle time is usable.
    MovableBlock* single = MakeBlock({{{3.0f, 1.0f}}, 2.0f});
    Step(10);
    EXPECT_EQ(At(single), Vector2(3.0f, 1.0f));
    EXPECT_EQ(single->idealSpeed, 0.0f);
}

TEST_F(MovableBlockTest, ACycleTimeBelowZeroOrNoNumberLeavesTheBlockWhereItIs)
{
    // NaN is tried beside a negative time because each comparison such as seconds <= 0 is false
    // for it, so a plain range check would let it through.
    for (float seconds : {-2.0f, std::numeric_limits<float>::quiet_NaN()})
    {
        ConsoleCapture console;
        MovableBlock* block = MakeBlock({{{0.0f, 0.0f}, {4.0f, 0.0f}}, seconds});
        Step(10);
        EXPECT_EQ(At(block), Vector2(0.0f, 0.0f)) << seconds;
        EXPECT_EQ(block->idealSpeed, 0.0f) << seconds;
        EXPECT_NE(console.Text().find("has no seconds for one cycle; it does not move."), std::string::npos) << seconds;
        SE::Object::DestroyImmediate(block->get_gameObject());
    }
}

TEST_F(MovableBlockTest, AMissingPointIsLeftOutOfThePathWithAWarning)
{
    ConsoleCapture console;
    MovableBlock* block = MakeBlock({{{0.0f, 0.0f}, {1.0f, 0.0f}, {2.0f, 0.0f}}, 2.0f}, false);
    // Two ways to be missing: an entry whose object is destroyed, and a null one. The list now
    // holds point 0, a destroyed one, point 2 and a null.
    SE::Object::DestroyImmediate((*block->m_wayPoints)[1]->get_gameObject());
    block->m_wayPoints->Add(nullptr);
    static_cast<IDoodad*>(block)->OnInit(ScriptNewArray<DoodadParameters*>(0));
    ASSERT_TRUE(block->m_blockInitialized);
    // The block's own list holds the usable points, while the warnings count by place in the
    // scene's list, hence 1 and 3.
    EXPECT_EQ(block->waypoints->Count(), 2);
    // The path now runs straight from x 0 to x 2, which in 2 seconds is 1 unit a second, or 0.02 a
    // step.
    EXPECT_FLOAT_EQ(block->totalDistance, 2.0f);
    EXPECT_NE(console.Text().find("MovableBlock Block has no point 1 on its path; it goes without it."),
              std::string::npos)
        << console.Text();
    EXPECT_NE(console.Text().find("MovableBlock Block has no point 3 on its path; it goes without it."),
              std::string::npos);
    Step(10);
    EXPECT_NEAR(At(block).x, 10 * 0.02f, 1e-4f) << "along the points it has";
}

TEST_F(MovableBlockTest, TheBlocksSoundFollowsItsPathsMovement)
{
    GameObject* object = Object("Sfx");
    // Kept inactive while it is put together, so that the path is already linked when the sound
    // wakes.
    object->SetActive(false);
    object->AddComponent<SE::AudioSource>();
    object->AddComponent<Corvane::Audio::CvAudioSource>();
    auto* sfx = object->AddComponent<MovableBlockSfx>();
    GameObject* pathObject = Object("Path");
    pathObject->SetActive(false);
    auto* path = pathObject->AddComponent<WaypointManager>();
    sfx->m_attachedWaypointManager = path;
    object->SetActive(true);
    ASSERT_NE(sfx->m_audio, nullptr);
    EXPECT_NE(sfx->m_audio, object->GetComponent<Corvane::Audio::CvAudioSource>()) << "a source of its own";
    path->set_isMoving(true);
    path->set_isMoving(false);
    // Switching the sound off must take its handler off the path's event, or the path would go on
    // calling a sleeping object.
    object->SetActive(false);
    EXPECT_TRUE(path->IsMovingEvent.empty());

    ConsoleCapture console;
    GameObject* silent = Object("Silent");
    // This object is active, so the component wakes inside AddComponent and the message is there
    // without a step.
    silent->AddComponent<MovableBlockSfx>();
    EXPECT_NE(console.Text().find(" MovableBlockSfx needs a CvAudioSource attached to play."), std::string::npos);
}
}
