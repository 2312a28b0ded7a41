// Waypoint paths over the level's frame and real fixed steps: the visiting order of each wrap mode
// with the edge speeds it uses, the end of a `once` path, stop times and event-gated points, the
// game's pause, colliders off while standing, a restart on re-enabling, speed modifiers, a platform
// carrying the hero along its path and the paths whose records, edges or moved object fall short.
#include <cmath>
#include <string>
#include <vector>

#include "Game/Doodads/IModifySpeed.h"
#include "Game/Doodads/WaypointManager.h"
#include "Game/Doodads/WaypointTypes.h"
#include "Game/Events/EventBus.h"
#include "Game/Events/EventBusHandler.h"
#include "Game/Framework/CvCallback.h"
#include "Game/Framework/FrameworkText.h"
#include "ScriptEngine/PhysicsTypes.h"
#include "ScriptEngine/Transform.h"
#include "Tests/Game/Doodads/PlatformScenes.h"
#include "Tests/Support/ConsoleCapture.h"

namespace waypoint_manager_tests
{
namespace SE = RevazErevav;
using namespace Corvane::Speck;
using SE::GameObject;
using SE::Vector3;

std::vector<std::string> g_Heard;
int g_Finishes = 0;
std::vector<bool> g_MovingChanges;

class WaypointListener : public ScriptObject
{
    SCRIPT_CLASS(WaypointListener, ScriptObject, kGameAssemblyName, "WaypointManagerTests", "WaypointListener")
public:
    static void NoteId(ScriptObject*, ScriptObject* record)
    {
        g_Heard.push_back(Framework::Utf8(static_cast<IdEvent*>(record)->get_eventId()));
    }
};

void CountFinish(const CvCallback&)
{
    ++g_Finishes;
}
void NoteMoving(const CvCallback&, bool moving)
{
    g_MovingChanges.push_back(moving);
}

// Halves the edge speeds of the object it sits on.
class HalfSpeed : public SE::ScriptBehaviour, public virtual IModifySpeed
{
    SCRIPT_CLASS(HalfSpeed, SE::ScriptBehaviour, kGameAssemblyName, "WaypointManagerTests", "HalfSpeed")
public:
    float get_speedModifier() override { return 0.5f; }
};

struct PathSpec
{
    std::vector<float> xs;           // points along the x axis
    std::vector<float> speeds;       // one edge each
    WaypointWrapMode mode = WaypointWrapMode::pingPong;
    std::vector<float> stopTimes{};  // per record; missing entries stop 0
    std::vector<const char*> ids{};  // per record; missing entries wait for nothing
    int records = -1;                // how many waypoint records; -1: one per point
};

class WaypointManagerTest : public platform_scenes::PlatformSceneTest
{
protected:
    void SetUp() override
    {
        PlatformSceneTest::SetUp();
        g_Heard.clear();
        g_Finishes = 0;
        g_MovingChanges.clear();
        EventBus::get_instance()->AddListener<IdEvent>(EventBusHandler::Make(&WaypointListener::NoteId, nullptr));
        MakeManager();
        Step();
    }
    void TearDown() override
    {
        EventBus::get_instance()->RemoveListener<IdEvent>(
            EventBusHandler::Make(&WaypointListener::NoteId, nullptr));
        PlatformSceneTest::TearDown();
    }

    // A path under "Path" moving "Mover" (a 1 x 1 kinematic box), awake and enabled; it starts at
    // the next frame.
    WaypointManager* MakePath(const PathSpec& spec)
    {
        GameObject* pathObject = Object("Path");
        pathObject->SetActive(false);
        for (size_t i = 0; i < spec.xs.size(); ++i)
        {
            GameObject* point = Object(("Point" + std::to_string(i)).c_str());
            point->get_transform()->set_position(Vector3(spec.xs[i], 0.0f, 0.0f));
            point->get_transform()->set_parent(pathObject->get_transform());
        }
        auto* path = pathObject->AddComponent<WaypointManager>();
        path->wrapMode = spec.mode;
        path->waypoints = ScriptNew<WaypointManager::WaypointList>();
        const int records = spec.records < 0 ? static_cast<int>(spec.xs.size()) : spec.records;
        for (int i = 0; i < records; ++i)
        {
            auto* waypoint = ScriptNew<Waypoint>();
            if (i < static_cast<int>(spec.stopTimes.size()))
                waypoint->stopTime = spec.stopTimes[i];
            if (i < static_cast<int>(spec.ids.size()) && spec.ids[i] != nullptr)
                waypoint->eventTriggerId = Framework::Text(spec.ids[i]);
            path->waypoints->Add(waypoint);
        }
        path->waypointEdges = ScriptNew<WaypointManager::EdgeList>();
        for (float speed : spec.speeds)
        {
            auto* edge = ScriptNew<WaypointEdge>();
            edge->speed = speed;
            path->waypointEdges->Add(edge);
        }
        path->movingObject = KinematicBody("Mover", 5.0f, 5.0f, 1.0f, 1.0f)->get_transform();
        path->add_FinishEvent(CvCallback::Make(&CountFinish));
        path->add_IsMovingEvent(CvCallback::Make(&NoteMoving));
        pathObject->SetActive(true);
        return path;
    }

    static float X(WaypointManager* path) { return path->movingObject->get_position().x; }
    using PlatformSceneTest::X;

    // The points reached in order (the start included) over `steps` fixed steps.
    std::vector<int> Visits(WaypointManager* path, int steps)
    {
        std::vector<int> visits{path->get_waypointIndexFrom()};
        m_VisitX = {X(path)};
        for (int i = 0; i < steps; ++i)
        {
            Step();
            if (path->get_waypointIndexFrom() != visits.back())
            {
                visits.push_back(path->get_waypointIndexFrom());
                m_VisitX.push_back(X(path));
            }
        }
        return visits;
    }
    // Where the object stood at each visit.
    std::vector<float> m_VisitX;

    static void Raise(const char* id) { EventBus::get_instance()->Raise(ScriptNew<IdEvent>(Framework::Text(id))); }
};

TEST_F(WaypointManagerTest, EachWrapModeVisitsItsPointsInOrder)
{
    struct Case
    {
        WaypointWrapMode mode;
        std::vector<float> speeds;
        int steps;
        std::vector<int> visits;
    };
    // Points 0, 1 and 3 on x at 10 units a second: a step of 0.2, so 5 steps to point 1, 10 to 2.
    const Case cases[] = {
        {WaypointWrapMode::pingPong, {10.0f, 10.0f}, 40, {0, 1, 2, 1, 0, 1}},
        {WaypointWrapMode::loop, {10.0f, 10.0f, 10.0f}, 40, {0, 1, 2, 0, 1}},
        {WaypointWrapMode::instaWarp, {10.0f, 10.0f}, 22, {0, 1, 0, 1}},
        {WaypointWrapMode::once, {10.0f, 10.0f}, 40, {0, 1, 2}},
    };
    for (const Case& c : cases)
    {
        WaypointManager* path = MakePath({{0.0f, 1.0f, 3.0f}, c.speeds, c.mode});
        EXPECT_FLOAT_EQ(X(path), 0.0f) << "on the first point once enabled";
        EXPECT_EQ(Visits(path, c.steps), c.visits) << "mode " << static_cast<int>(c.mode);
        ASSERT_TRUE(path->get_isStarted());
        if (c.mode == WaypointWrapMode::instaWarp)
        {
            EXPECT_FLOAT_EQ(m_VisitX[2], 0.0f) << "put back on the first point at the end";
        }
        if (c.mode == WaypointWrapMode::once)
        {
            EXPECT_TRUE(path->get_isFinished());
        }
        SE::Object::DestroyImmediate(path->movingObject->get_gameObject());
        SE::Object::DestroyImmediate(path->get_gameObject());
    }
}

TEST_F(WaypointManagerTest, PingPongUsesEachSegmentsEdgeBothWays)
{
    // Edge 0 at 5 a second joins points 0 and 1, edge 1 at 10 points 1 and 3.
    WaypointManager* path = MakePath({{0.0f, 1.0f, 3.0f}, {5.0f, 10.0f}});
    Step();
    for (int i = 0; i < 150; ++i)
    {
        const int from = path->get_waypointIndexFrom();
        const int to = path->get_waypointIndexTo();
        const float before = X(path);
        Step();
        const float expected = std::min(from, to) == 0 ? 0.1f : 0.2f;
        if (path->get_waypointIndexFrom() == from)
        {
            ASSERT_NEAR(std::abs(X(path) - before), expected, 1e-4f) << "segment " << from << " to " << to;
        }
    }
}

TEST_F(WaypointManagerTest, AOncePathRaisesItsEndOnceAndStops)
{
    WaypointManager* path = MakePath({{0.0f, 1.0f, 3.0f}, {10.0f, 10.0f}, WaypointWrapMode::once});
    path->m_finishEventId = Framework::Text("pathDone");
    Step(40);
    EXPECT_TRUE(path->get_isFinished());
    EXPECT_FLOAT_EQ(X(path), 3.0f);
    EXPECT_EQ(g_Finishes, 1);
    EXPECT_EQ(g_Heard, std::vector<std::string>{"pathDone"});
    EXPECT_FALSE(path->get_isMoving());
}

TEST_F(WaypointManagerTest, AStopTimeHoldsForUnpausedStepsOnly)
{
    WaypointManager* path = MakePath({{0.0f, 1.0f}, {10.0f}, WaypointWrapMode::once, {1.5f}});
    Step();
    int held = 0;
    while (X(path) == 0.0f && held < 200)
    {
        if (held == 20)
        {
            EventBus::get_instance()->Raise(ScriptNew<PauseEvent>(true, false));
            Step(30);
            EXPECT_FLOAT_EQ(X(path), 0.0f);
            EventBus::get_instance()->Raise(ScriptNew<PauseEvent>(false, false));
        }
        Step();
        ++held;
    }
    // 1.5 s of 0.02 s steps, give or take the rounding of the sum.
    EXPECT_NEAR(held, 75, 2);
    EXPECT_FALSE(g_MovingChanges.empty());
    EXPECT_TRUE(g_MovingChanges.back()) << "moving once it left";
}

TEST_F(WaypointManagerTest, AnEventPointWaitsForItsIdAndAnotherPointsIdRedirects)
{
    // Point 0 waits for "go", point 1 holds a second, point 2 names "three".
    WaypointManager* path = MakePath(
        {{0.0f, 1.0f, 3.0f, 4.0f}, {10.0f, 10.0f, 10.0f}, WaypointWrapMode::pingPong, {0.0f, 1.0f}, {"go", nullptr, "three"}});
    Step(10);
    EXPECT_FLOAT_EQ(X(path), 0.0f) << "held until its id";
    Raise("other");
    Step(5);
    EXPECT_FLOAT_EQ(X(path), 0.0f) << "an id no point names";
    Raise("go");
    for (int i = 0; i < 20 && path->get_waypointIndexFrom() == 0; ++i)
        Step();
    EXPECT_EQ(path->get_waypointIndexFrom(), 1);
    EXPECT_NEAR(X(path), 1.0f, 1e-5f);
    // Point 2's id heads for the point after it, skipping point 2.
    Raise("three");
    EXPECT_EQ(path->get_waypointIndexTo(), 3);
    for (int i = 0; i < 200 && path->get_waypointIndexFrom() == 1; ++i)
        Step();
    EXPECT_EQ(path->get_waypointIndexFrom(), 3);
    EXPECT_NEAR(X(path), 4.0f, 1e-5f);
}

TEST_F(WaypointManagerTest, CollidersAreOffWhileStandingAndTheRestartIsOnThePathsStart)
{
    // Point 1 holds it for half a second on its way to point 2.
    WaypointManager* path = MakePath({{0.0f, 1.0f, 2.0f}, {10.0f, 10.0f}, WaypointWrapMode::once, {0.0f, 0.5f}});
    path->m_disableCollisionWhenStationary = true;
    auto* collider = path->movingObject->GetComponent<SE::BoxCollider>();
    Step(3);
    EXPECT_TRUE(path->get_isMoving());
    EXPECT_TRUE(collider->get_enabled()) << "on while it moves";
    Step(10);
    EXPECT_EQ(path->get_waypointIndexFrom(), 1);
    EXPECT_FALSE(path->get_isMoving());
    EXPECT_FALSE(collider->get_enabled()) << "off at its stop";
    Step(30);
    EXPECT_TRUE(path->get_isFinished());
    EXPECT_FALSE(collider->get_enabled());
    EXPECT_EQ(g_MovingChanges, (std::vector<bool>{true, false, true, false}));

    path->set_enabled(false);
    path->set_enabled(true);
    EXPECT_FLOAT_EQ(X(path), 0.0f);
    EXPECT_EQ(path->get_waypointIndexTo(), 1);
    EXPECT_FALSE(path->get_isFinished());
}

TEST_F(WaypointManagerTest, ASpeedModifierOnTheMovedObjectScalesTheEdge)
{
    WaypointManager* path = MakePath({{0.0f, 4.0f}, {10.0f}});
    path->movingObject->get_gameObject()->AddComponent<HalfSpeed>();
    Step();
    EXPECT_NEAR(X(path), 0.1f, 1e-5f);
    EXPECT_FLOAT_EQ(path->GetSpeed(), 5.0f);
}

TEST_F(WaypointManagerTest, APlatformOnThePathCarriesTheHeroStandingOnIt)
{
    WaypointManager* path = MakePath({{0.0f, 4.0f}, {1.0f}});
    MovingPlatform* platform = MakePlatform("Platform", 0.0f, 0.0f, 4.0f);
    path->movingObject = platform->get_transform();
    path->ResetSystem();
    Hero hero = MakeHero(0.0f, 0.0f);
    Step(3);
    ASSERT_TRUE(Carries(platform, hero.tobbin));
    const float heroStart = X(hero.box);
    const float platformStart = X(platform);
    Step(20);
    EXPECT_NEAR(X(platform) - platformStart, 0.4f, 1e-4f);
    EXPECT_NEAR(X(hero.box) - heroStart, X(platform) - platformStart, 1e-4f) << "carried by each step";
}

TEST_F(WaypointManagerTest, MissingRecordsAndEdgesNeitherStopNorMove)
{
    ConsoleCapture console;
    // Three points and one record: at point 1 the record is missing, read as no stop.
    WaypointManager* path = MakePath({{0.0f, 1.0f, 2.0f}, {10.0f, 10.0f}, WaypointWrapMode::once, {}, {}, 1});
    Step(12);
    EXPECT_NE(console.Text().find("waypointIndexFrom: 1 waypoints.Count: 1"), std::string::npos);
    EXPECT_NEAR(X(path), 2.0f, 1e-5f) << "went on without a stop";
    SE::Object::DestroyImmediate(path->movingObject->get_gameObject());
    SE::Object::DestroyImmediate(path->get_gameObject());

    // Three points in a loop with two edges: the closing segment has no speed, warned once.
    console.Clear();
    path = MakePath({{0.0f, 1.0f, 2.0f}, {10.0f, 10.0f}, WaypointWrapMode::loop});
    Step(40);
    EXPECT_NEAR(X(path), 2.0f, 1e-5f) << "stays at the last point";
    EXPECT_EQ(path->get_waypointIndexFrom(), 2);
    const std::string& text = console.Text();
    const size_t first = text.find("has no edge 2");
    ASSERT_NE(first, std::string::npos);
    EXPECT_EQ(text.find("has no edge 2", first + 1), std::string::npos) << "warned once";

    // No points to travel: the component removes itself, listening for nothing.
    SE::Object::DestroyImmediate(path->get_gameObject());
    EventBus::get_instance()->RemoveListener<IdEvent>(EventBusHandler::Make(&WaypointListener::NoteId, nullptr));
    ASSERT_FALSE(EventBus::get_instance()->HasEntry(ScriptClassOf<IdEvent>()));
    GameObject* lone = Object("Lone");
    lone->SetActive(false);
    lone->AddComponent<WaypointManager>();
    lone->SetActive(true);
    EXPECT_EQ(lone->GetComponent<WaypointManager>(), nullptr);
    EXPECT_FALSE(EventBus::get_instance()->HasEntry(ScriptClassOf<IdEvent>()));
    EventBus::get_instance()->AddListener<IdEvent>(EventBusHandler::Make(&WaypointListener::NoteId, nullptr));
}

TEST_F(WaypointManagerTest, AnIdPastThePointsAnEdgeOfNoSpeedAndAGoneObjectAreWarnedAboutOrIgnored)
{
    ConsoleCapture console;
    // Three points in ping-pong with one record, naming "a": at point 1 its id would turn the
    // object back toward point -1.
    WaypointManager* path =
        MakePath({{0.0f, 1.0f, 3.0f}, {10.0f, 10.0f}, WaypointWrapMode::pingPong, {}, {"a"}, 1});
    Step();
    Raise("a");
    for (int i = 0; i < 20 && path->get_waypointIndexFrom() == 0; ++i)
        Step();
    ASSERT_EQ(path->get_waypointIndexFrom(), 1);
    Raise("a");
    EXPECT_NE(console.Text().find(" Waypoint path Path has no point -1 to head for on a; the event is ignored."),
              std::string::npos)
        << console.Text();
    EXPECT_EQ(path->get_waypointIndexTo(), 2) << "still on its way";
    Step(3);
    EXPECT_GT(X(path), 1.0f);
    SE::Object::DestroyImmediate(path->movingObject->get_gameObject());
    SE::Object::DestroyImmediate(path->get_gameObject());

    // An edge whose stored speed is no number: the object waits on its point, warned once.
    console.Clear();
    path = MakePath({{0.0f, 4.0f}, {std::nanf("")}});
    Step(4);
    EXPECT_FLOAT_EQ(X(path), 0.0f);
    EXPECT_FALSE(path->get_isMoving());
    const std::string& text = console.Text();
    const std::string warning = " Waypoint path Path has edge 0 of no speed; 0 is taken.";
    const size_t first = text.find(warning);
    ASSERT_NE(first, std::string::npos) << text;
    EXPECT_EQ(text.find(warning, first + 1), std::string::npos) << "warned once";
    EXPECT_EQ(text.find("(nan"), std::string::npos) << text;

    // A moved object destroyed under the path reads as none: the path stands, raising nothing.
    path->waypointEdges->Clear();
    path->waypointEdges->Add(ScriptNew<WaypointEdge>());
    Step(2);
    ASSERT_TRUE(path->get_isMoving());
    SE::Object::DestroyImmediate(path->movingObject->get_gameObject());
    console.Clear();
    Step(3);
    EXPECT_FALSE(path->get_isMoving());
    EXPECT_EQ(console.Text().find("Exception"), std::string::npos) << console.Text();
}
}

SCRIPT_MEMBERS(waypoint_manager_tests::WaypointListener)
{
}

SCRIPT_MEMBERS(waypoint_manager_tests::HalfSpeed)
{
    builder.Interface<Corvane::Speck::IModifySpeed>();
}
