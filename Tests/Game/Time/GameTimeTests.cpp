// The game clock and the fixed-step phases over real frames of the player loop on a test clock:
// pauses, the hero's fixed step, waits in game seconds, a scene without a level, and the early and
// late phases around the other scripts' fixed steps.
#include <algorithm>
#include <string>
#include <vector>

#include "Game/Events/EventBus.h"
#include "Game/Events/EventTypes.h"
#include "Game/Framework/RoutineState.h"
#include "Platform/ScriptRuntime/ScriptFormatting.h"
#include "Game/Time/FixedUpdateServiceRegistration.h"
#include "Runtime/core/objects/ObjectMap.h"
#include "Tests/Game/Time/LevelFrames.h"
#include "Tests/Game/Time/ScriptOrder.h"
#include "Tests/Support/ConsoleCapture.h"
#include "Game/Framework/CvCallback.h"
#include "Game/Framework/FrameworkObjects.h"
#include "Game/Framework/FrameworkRoutine.h"
#include "Game/Framework/FrameworkText.h"

namespace game_time_tests
{
using namespace Corvane::Speck;
using level_frames::kFrame;
using RevazErevav::Time;

// Counts the scripts' ordinary fixed steps and what the phases' flags say during them.
class FixedStepProbe : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(FixedStepProbe, RevazErevav::ScriptBehaviour, kGameAssemblyName, "GameTimeTests", "FixedStepProbe")
public:
    void FixedUpdate()
    {
        ++steps;
        FixedUpdateService* service = FixedUpdateService::instance;
        if (service != nullptr && service->get_inFixedUpdate() && !service->get_inEarlyFixedUpdate() &&
            !service->get_inLateFixedUpdate())
            ++betweenThePhases;
    }

    int32_t steps = 0;
    int32_t betweenThePhases = 0;
};

// Runs a wait in game seconds and notes the engine time at which it ended.
class WaitProbe : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(WaitProbe, RevazErevav::ScriptBehaviour, kGameAssemblyName, "GameTimeTests", "WaitProbe")
public:
    void Begin(float seconds)
    {
        RoutineState* state = ScriptNew<RoutineState>();
        state->time = seconds;
        StartCoroutine(FrameworkRoutine::Make(&Step, this, state));
    }

    static bool Step(FrameworkRoutine& routine)
    {
        auto* self = static_cast<WaitProbe*>(routine.self);
        if (routine.state == 0)
            return routine.Yield(1, self->StartCoroutine(GameTime::WaitForGameSeconds(Framework::StateOf(routine)->time)));
        self->endedAt = Time::get_time();
        return false;
    }

    float endedAt = -1.0f;
};

std::vector<std::string> g_Phases;

void Note(const CvCallback& callback)
{
    const FixedUpdateService* service = FixedUpdateService::instance;
    g_Phases.push_back(Framework::Utf8(static_cast<ScriptString*>(callback.captured)) + " early " +
                       std::to_string(service->get_inEarlyFixedUpdate()) + " late " +
                       std::to_string(service->get_inLateFixedUpdate()) + " fixed " +
                       std::to_string(service->get_inFixedUpdate()));
}

class GameTimeTest : public level_frames::LevelFramesTest
{
protected:
    static void Raise(bool paused, bool pauseTobbin)
    {
        EventBus::get_instance()->Raise(ScriptNew<PauseEvent>(paused, pauseTobbin));
    }
};

TEST_F(GameTimeTest, TheClockStopsForAPauseAndGoesOnWithoutAJump)
{
    MakeManager();
    GameTime::CheckInstance();
    RunFrame();
    // One delta per frame, whoever asks.
    RunFrame();
    const float delta = GameTime::get_deltaTime();
    EXPECT_NEAR(delta, kFrame, 1e-4);
    EXPECT_EQ(GameTime::get_deltaTime(), delta);
    EXPECT_FLOAT_EQ(GameTime::get_fixedDeltaTime(), Time::get_fixedDeltaTime());

    Raise(true, false);
    RunFrame();
    const float frozenAt = GameTime::get_gameTime();
    RunFrames(30);
    EXPECT_EQ(GameTime::get_deltaTime(), 0.0f);
    EXPECT_EQ(GameTime::get_gameTime(), frozenAt);
    EXPECT_EQ(GameTime::get_fixedDeltaTime(), 0.0f);
    EXPECT_FLOAT_EQ(GameTime::get_tobbinFixedDeltaTime(), Time::get_fixedDeltaTime()) << "the hero still runs";
    Raise(true, true);
    EXPECT_EQ(GameTime::get_tobbinFixedDeltaTime(), 0.0f);

    Raise(false, false);
    RunFrame();
    EXPECT_NEAR(GameTime::get_deltaTime(), kFrame, 1e-4) << "one frame's delta, not the pause's length";
    EXPECT_NEAR(GameTime::get_gameTime(), frozenAt + kFrame, 1e-4);
}

// A delta below zero (game time behind the last frame's) is reported and kept for its frame.
TEST_F(GameTimeTest, ANegativeDeltaIsLoggedAndKeptForItsFrame)
{
    MakeManager();
    RunFrame();
    GameTime::m_timeLastFrame = GameTime::get_gameTime() + 5.0f;
    ConsoleCapture console;
    RunFrame();
    EXPECT_NEAR(GameTime::get_deltaTime(), kFrame - 5.0, 1e-3);
    const std::string text = console.Text();
    EXPECT_NE(text.find(" How did we get a negative delta time of -4.9"), std::string::npos) << text;
    EXPECT_NE(text.find("? Time.time: "), std::string::npos) << text;
    EXPECT_NE(text.find(", time last frame: " + ScriptRuntime::FormatFloat(GameTime::get_gameTime(), "")),
              std::string::npos)
        << "the new game time, already stored: " << text;
    console.Clear();
    RunFrame();
    EXPECT_NEAR(GameTime::get_deltaTime(), kFrame, 1e-4) << "the next frame goes on from there";
    EXPECT_EQ(console.Text().find("negative"), std::string::npos) << console.Text();
}

TEST_F(GameTimeTest, PlayTimeCountsOnlyWhileTheHeroIsNotFrozen)
{
    GameplayManager* manager = MakeManager();
    RunFrame();
    const float start = manager->get_TimeUnpausedThisSession();
    Raise(true, true);
    RunFrames(10);
    EXPECT_EQ(manager->get_TimeUnpausedThisSession(), start);
    Raise(true, false);
    RunFrames(10);
    EXPECT_NEAR(manager->get_TimeUnpausedThisSession(), start + 10 * kFrame, 1e-3);
    EXPECT_FLOAT_EQ(Time::get_maximumDeltaTime(), 0.05f);
}

TEST_F(GameTimeTest, AWaitOfGameSecondsStretchesOverAPause)
{
    MakeManager();
    RunFrame();
    auto* probe = Object("Waiter")->AddComponent<WaitProbe>();
    const float start = Time::get_time();
    probe->Begin(2.0f);
    // Half a second, a five-second pause, then the other second and a half.
    RunFrames(15);
    Raise(true, true);
    RunFrames(150);
    Raise(false, false);
    RunFrames(40);
    EXPECT_LT(probe->endedAt, 0.0f) << "still waiting just before the end";
    RunFrames(10);
    EXPECT_NEAR(probe->endedAt - start, 7.0f, 2.5 * kFrame);

    auto* atOnce = static_cast<FrameworkRoutine*>(GameTime::WaitForGameSeconds(0.0f));
    EXPECT_FALSE(atOnce->MoveNext()) << "a wait of 0 ends on its first step";
}

TEST_F(GameTimeTest, WithoutALevelManagerTheClockStandsStillUnlessItIgnoresPauses)
{
    RunFrame();
    const float frozenAt = GameTime::get_gameTime();
    ASSERT_NE(GameTime::m_instance, nullptr);
    EXPECT_EQ(Framework::Utf8(GameTime::m_instance->get_gameObject()->get_name()), "GameTime") << "made on demand";
    RunFrames(5);
    EXPECT_EQ(GameTime::get_gameTime(), frozenAt);
    EXPECT_EQ(GameTime::get_deltaTime(), 0.0f);
    EXPECT_FLOAT_EQ(GameTime::get_fixedDeltaTime(), Time::get_fixedDeltaTime()) << "no manager, no pause";
    EXPECT_EQ(GameTime::get_fixedFrameCount(), -1) << "no locator";

    GameTime::m_instance->m_ignorePause = true;
    RunFrame();
    EXPECT_NEAR(GameTime::get_deltaTime(), kFrame, 1e-4);

    // A second clock destroys its own object.
    RevazErevav::GameObject* second = Object("Second");
    second->AddComponent<GameTime>();
    RunFrame();
    EXPECT_FALSE(Framework::IsAlive(second));

    // A destroyed clock counts as missing: the next query makes another.
    GameTime* clock = GameTime::m_instance;
    RevazErevav::Object::DestroyImmediate(clock->get_gameObject());
    GameTime::CheckInstance();
    EXPECT_NE(GameTime::m_instance, clock);
    EXPECT_TRUE(Framework::IsAlive(GameTime::m_instance));
}

TEST_F(GameTimeTest, ThePhasesRunFirstAndLastInEachFixedStep)
{
    // The runners' scripts carry the lowest and highest execution order, as in the game's data.
    level_frames::ScriptOrder early{ScriptClassOf<EarlyFixedUpdateRunner>(), kEarlyFixedUpdateExecutionOrder};
    level_frames::ScriptOrder late{ScriptClassOf<LateFixedUpdateRunner>(), kLateFixedUpdateExecutionOrder};
    RevazErevav::GameObject* object = Object("FixedUpdateService");
    object->AddComponent<EarlyFixedUpdateRunner>();
    object->AddComponent<LateFixedUpdateRunner>();
    auto* service = object->AddComponent<FixedUpdateService>();
    auto* registration = object->AddComponent<FixedUpdateServiceRegistration>();
    auto* locator = Object("Services")->AddComponent<ServiceLocator>();
    registration->RegisterService(locator);
    auto* probe = Object("Probe")->AddComponent<FixedStepProbe>();
    g_Phases.clear();
    CvCallback* first = CvCallback::Make(&Note, nullptr, Framework::Text("E"));
    service->add_EarlyFixedUpdate(first);
    service->add_LateFixedUpdate(CvCallback::Make(&Note, nullptr, Framework::Text("L")));

    RunFrame(0.0);
    const int32_t before = GameTime::get_fixedFrameCount();
    const int32_t stepsBefore = probe->steps;
    RunFrame(3.0 * Time::get_fixedDeltaTime() + 0.001);
    EXPECT_EQ(probe->steps - stepsBefore, 3);
    EXPECT_EQ(GameTime::get_fixedFrameCount() - before, 3);
    EXPECT_EQ(probe->betweenThePhases, probe->steps) << "every ordinary step runs between the phases";
    EXPECT_EQ(std::vector<std::string>(g_Phases.begin(), g_Phases.begin() + std::min<size_t>(2, g_Phases.size())),
              (std::vector<std::string>{"E early 1 late 0 fixed 1", "L early 0 late 1 fixed 1"}));
    EXPECT_FALSE(service->get_inFixedUpdate()) << "outside the fixed step";

    service->remove_EarlyFixedUpdate(first);
    service->remove_EarlyFixedUpdate(first);
    g_Phases.clear();
    RunFrame(Time::get_fixedDeltaTime());
    EXPECT_EQ(g_Phases, (std::vector<std::string>{"L early 0 late 1 fixed 1"}));
    g_Phases.clear();
    // Gone before the ordered scripts are.
    RevazErevav::Object::DestroyImmediate(object);
}

// Repeats run as often as they were added, a removal takes out one of them, no handler is no
// registration, and a phase runs its list as it stood when the phase began.
TEST_F(GameTimeTest, APhaseRunsRepeatsOnceEachIgnoresNoHandlerAndKeepsItsListForTheStep)
{
    RevazErevav::GameObject* object = Object("FixedUpdateService");
    object->AddComponent<EarlyFixedUpdateRunner>();
    object->AddComponent<LateFixedUpdateRunner>();
    auto* service = object->AddComponent<FixedUpdateService>();
    g_Phases.clear();
    CvCallback* twice = CvCallback::Make(&Note, nullptr, Framework::Text("E"));
    service->add_EarlyFixedUpdate(twice);
    service->add_EarlyFixedUpdate(twice);
    service->add_EarlyFixedUpdate(nullptr);
    service->add_LateFixedUpdate(nullptr);
    // Takes the repeated handler out of the early list while that list runs.
    CvCallback* remover = CvCallback::Make(
        +[](const CvCallback& callback) {
            static_cast<FixedUpdateService*>(callback.target)->remove_EarlyFixedUpdate(
                static_cast<CvCallback*>(callback.captured));
        },
        service, twice);
    service->add_EarlyFixedUpdate(remover);

    RunFrame(0.0);
    // Each step takes one registration out after the list began: it still runs in that step.
    for (size_t registrations : {2u, 1u, 0u})
    {
        g_Phases.clear();
        RunFrame(Time::get_fixedDeltaTime());
        EXPECT_EQ(g_Phases.size(), registrations);
    }
    RevazErevav::Object::DestroyImmediate(object);
}

// The service's forwarding fails on a runner its object lacks with the runtime's null reference,
// not a crash.
TEST_F(GameTimeTest, AServiceWithoutItsRunnersRaisesANullReferenceOnEveryForwarding)
{
    RevazErevav::GameObject* object = Object("FixedUpdateService");
    FixedUpdateService* service = nullptr;
    {
        ConsoleCapture console;
        service = object->AddComponent<FixedUpdateService>();
        EXPECT_NE(console.Text().find("NullReferenceException"), std::string::npos) << console.Text();
    }
    ASSERT_NE(service, nullptr);
    CvCallback* handler = CvCallback::Make(&Note, nullptr, Framework::Text("E"));
    EXPECT_THROW(service->add_EarlyFixedUpdate(handler), ScriptThrownException);
    EXPECT_THROW(service->remove_EarlyFixedUpdate(handler), ScriptThrownException);
    EXPECT_THROW(service->add_LateFixedUpdate(handler), ScriptThrownException);
    EXPECT_THROW(service->remove_LateFixedUpdate(handler), ScriptThrownException);
    RevazErevav::Object::DestroyImmediate(object);
}
}

SCRIPT_MEMBERS(game_time_tests::FixedStepProbe)
{
    SCRIPT_METHOD(FixedUpdate);
}

SCRIPT_MEMBERS(game_time_tests::WaitProbe)
{
}
