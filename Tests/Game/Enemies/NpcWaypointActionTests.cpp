// The enemy on a waypoint path: its placement hands it the path, a fast glide lands on the first
// point instead of circling it, the path starts and stops from the machine, and a path run at one
// speed ends its state when it finishes.
#include "Game/Doodads/WaypointManager.h"
#include "Game/Doodads/WaypointParameter.h"
#include "Game/Doodads/WaypointTypes.h"
#include "Game/Enemies/NpcMovementActions.h"
#include "Game/Enemies/NpcWaitActions.h"
#include "Game/Enemies/NpcWithWaypoints.h"
#include "Tests/Game/Enemies/EnemyActionFixture.h"
#include "Tests/Support/ConsoleCapture.h"

namespace npc_waypoint_action_tests
{
using namespace Corvane::Speck;
using namespace StateWorks::StateKit;
using RevazErevav::Vector3;

// Lays a short two-point path, hands it to an enemy through its placement parameters, and drives
// it by entering machine states and running frames until the machine reaches "arrived" or a frame
// limit is hit. MakePath comes first, since Walker needs the path for OnInit. The frame limits
// turn an enemy that never arrives into a failed expectation instead of an endless loop.
class NpcWaypointActionTest : public enemy_action_fixture::EnemyActionTest
{
protected:
    // A path from (6, -0.5) to (8, -0.5) at the speed, not started.
    static WaypointManager* MakePath(float speed)
    {
        RevazErevav::GameObject* pathObject = Object("Path");
        // Switched off while it is put together, so the path component wakes only when its points,
        // edges and settings are in place.
        pathObject->SetActive(false);
        for (float x : {6.0f, 8.0f})
        {
            RevazErevav::GameObject* point = Object("Point");
            point->get_transform()->set_position(Vector3(x, -0.5f, 0.0f));
            point->get_transform()->set_parent(pathObject->get_transform());
        }
        auto* path = pathObject->AddComponent<WaypointManager>();
        path->playOnStart = false;
        path->wrapMode = WaypointWrapMode::once;
        path->waypoints = ScriptNew<WaypointManager::WaypointList>();
        // One entry for each of the two point objects, and a single edge for the stretch between
        // them. The edge carries the speed.
        path->waypoints->Add(ScriptNew<Waypoint>());
        path->waypoints->Add(ScriptNew<Waypoint>());
        path->waypointEdges = ScriptNew<WaypointManager::EdgeList>();
        auto* edge = ScriptNew<WaypointEdge>();
        edge->speed = speed;
        path->waypointEdges->Add(edge);
        pathObject->SetActive(true);
        return path;
    }

    // The walker on the path, its machine's states holding the actions.
    NpcWithWaypoints* Walker(WaypointManager* path, std::initializer_list<FsmStateAction*> idle,
                             std::initializer_list<FsmStateAction*> getHit = {})
    {
        MakeLevel();
        auto* npc = MakeEnemy<NpcWithWaypoints>("Beetle(Clone)", true, [&](Fsm* machine) {
            StoreActions(machine, "idle", idle);
            StoreActions(machine, "getHit", getHit);
            AddEventState(machine, "arrived");
        });
        auto* parameter = npc->get_gameObject()->AddComponent<WaypointParameter>();
        parameter->m_waypointSystem = path;
        // OnInit takes its placement data as an array; this one holds just the path parameter.
        auto* parameters = ScriptNewArray<DoodadParameters*>(1);
        (*parameters)[0] = parameter;
        npc->OnInit(parameters);
        // The machine entered its start state inside the enemy's initialisation, before the path
        // was handed over: the tests enter their states again.
        return npc;
    }
};

TEST_F(NpcWaypointActionTest, AFastGlideLandsOnTheFirstPointInsteadOfCirclingIt)
{
    auto* glide = ScriptNew<NpcGoToFirstWaypointAction>();
    glide->finishedEvent = EventNamed("arrived");
    NpcWithWaypoints* npc = Walker(MakePath(21.0f), {glide});
    EXPECT_EQ(npc->get_waypointSystem()->movingObject, npc->get_transform()) << "the placement's path moves it";
    // Needed although "idle" is the start state: its first entry came before the enemy had its
    // path.
    Enter(npc, "idle");
    int frames = 0;
    while (State(npc) != "arrived" && frames < 60)
    {
        RunFrame();
        ++frames;
    }
    EXPECT_EQ(State(npc), "arrived") << "0.7 units a frame from 4 units away: no step lands within 0.1 of the point";
    // Five steps cover 3.5 units, half a unit short, and a sixth would reach 4.2, 0.2 too far. The
    // glide has to shorten that step to the point itself, which brings it in at about the sixth
    // frame.
    EXPECT_LE(frames, 7);
    EXPECT_EQ(npc->get_transform()->get_position(), Vector3(6.0f, -0.5f, 0.0f));
}

TEST_F(NpcWaypointActionTest, ThePathStartsAndStopsFromTheMachine)
{
    NpcWithWaypoints* npc =
        Walker(MakePath(5.0f), {ScriptNew<NpcStartWaypointAction>()}, {ScriptNew<NpcStopWaypointAction>()});
    WaypointManager* path = npc->get_waypointSystem();
    Enter(npc, "idle");
    EXPECT_TRUE(path->get_isStarted());
    // No frame has run since the state was entered, so the move from x 2 to the path's start
    // happens in the entry itself.
    EXPECT_EQ(npc->get_transform()->get_position().x, 6.0f) << "warped to the path's start";
    Enter(npc, "getHit");
    EXPECT_FALSE(path->get_isStarted());
}

TEST_F(NpcWaypointActionTest, APathRunAtOneSpeedEndsItsStateWhenItFinishes)
{
    WaypointManager* path = MakePath(1.0f);
    auto* play = ScriptNew<PlayWaypointManagerAction>();
    // Set on the action directly; it does not come from the enemy's placement.
    play->waypointManager = path;
    play->speed = 4.0f;
    play->finishedEvent = EventNamed("arrived");
    NpcWithWaypoints* npc = Walker(path, {}, {play});
    Enter(npc, "getHit");
    // The path was made with speed 1, and entering the state has written the action's speed over
    // it on the edge.
    EXPECT_EQ((*path->waypointEdges)[0]->speed, 4.0f);
    int frames = 0;
    while (State(npc) != "arrived" && frames < 120)
    {
        RunFrame();
        ++frames;
    }
    EXPECT_EQ(State(npc), "arrived");
    // Half a second is 15 frames. At the path's former speed of 1 the same two units would take
    // 60, far outside the margin, so this also shows that the new speed is the one used.
    EXPECT_NEAR(frames, 15, 3) << "two units at four a second";
    EXPECT_FALSE(path->get_isStarted()) << "stopped at its end";
}

TEST_F(NpcWaypointActionTest, APathRunWithoutItsPathSaysSoAndEndsItsState)
{
    auto* play = ScriptNew<PlayWaypointManagerAction>();
    play->finishedEvent = EventNamed("arrived");
    // The enemy does have a path from its placement, but the action's own field is empty, and it
    // reports that instead of using the enemy's path.
    NpcWithWaypoints* npc = Walker(MakePath(1.0f), {}, {play});
    ConsoleCapture console;
    Enter(npc, "getHit");
    EXPECT_NE(console.Text().find("} PlayWaypointManagerAction on Movement has no waypointManager."), std::string::npos)
        << console.Text();
    // Reached without running a frame: the finish event is sent during the entry, so a missing
    // path does not leave the machine waiting in "getHit".
    EXPECT_EQ(State(npc), "arrived");
}
}
