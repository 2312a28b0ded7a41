// The program's start as the game's: the start-up level registers and initialises its
// services, the application controller goes to the place "default" behind the scene
// transition, and the presenter of level 1 claims control and is sent there.
#include <algorithm>
#include <chrono>
#include <thread>

#include "Game/Events/EventBus.h"
#include "Game/Events/EventBusHandler.h"
#include "Game/Framework/App/AppController.h"
#include "Game/Framework/App/DefaultAppControllerImpl.h"
#include "Game/Framework/App/IndexedScenePlace.h"
#include "Game/Framework/App/LoadingIndicator.h"
#include "Game/Framework/App/PlaceChangedEvent.h"
#include "Game/Framework/App/PlaceHistory.h"
#include "Game/Framework/FrameworkReflection.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Framework/ScriptVector.h"
#include "Runtime/player/LevelLoading.h"
#include "Runtime/player/LoadedLevelState.h"
#include "Tests/Game/Framework/FrameworkLevels.h"
#include "Tests/Support/ConsoleCapture.h"

namespace FrameworkTests
{
namespace
{
std::vector<std::string> PlaceTexts(const ScriptVector<Corvane::App::Place*>& places)
{
    std::vector<std::string> texts;
    for (Corvane::App::Place* place : places)
        texts.push_back(Corvane::App::PlaceText(place));
    return texts;
}

// Writes into the same report as the services, so one comparison checks the order of
// initialisation and place change together.
void ReportPlaceChanged(ScriptObject*, ScriptObject* record)
{
    g_FrameworkReport.push_back("PlaceChangedEvent " +
                                Corvane::App::PlaceText(static_cast<PlaceChangedEvent*>(record)->get_place()));
}

class StartupEndToEnd : public FrameworkLevelsTest
{
protected:
    void SetUp() override
    {
        FrameworkLevelsTest::SetUp();
        // The level numbers must agree with the places used below: default is level 1 and other is
        // level 2, while level 0 holds the start-up objects.
        WriteLevel(0, StartupLevel());
        WriteLevel(1, PresenterLevel("Default"));
        WriteLevel(2, PresenterLevel("Other"));
        // The recording indicator is put in before the service starts, so the test's own object is
        // there from the beginning.
        Corvane::App::LoadingIndicator::set_impl(ScriptNew<RecordingLoadingIndicator>());
        Corvane::App::LoadingIndicator::StartService();
        EventBus::get_instance()->AddListener<PlaceChangedEvent>(EventBusHandler::Make(&ReportPlaceChanged, nullptr));
    }

    // Runs frames until the report holds `line` (at most `limit`); the frame count it took.
    // Frames leave the loading thread a moment between them.
    int RunUntilReported(const std::string& line, int limit = 200)
    {
        // Counting starts at 1, so a result above 0 means found and -1 means the limit ran out.
        // The report is searched only after a whole frame, and a line left from earlier ends the
        // run after one frame, so clear the report before waiting for a repeated line.
        for (int frame = 1; frame <= limit; ++frame)
        {
            RunFrame();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            if (std::find(g_FrameworkReport.begin(), g_FrameworkReport.end(), line) != g_FrameworkReport.end())
                return frame;
        }
        return -1;
    }
};
}

TEST_F(StartupEndToEnd, TheFirstFrameStartsTheServicesAndTheControllerGoesToTheDefaultPlace)
{
    ConsoleCapture console;
    PlayerLoadFirstLevel();
    ServiceLocator* locator = ServiceLocator::get_Get();
    ASSERT_NE(locator, nullptr);
    // Drops what loading the level reported, so the comparison below covers the first frame alone.
    g_FrameworkReport.clear();

    RunFrame();
    // Registered in list order, B's second registration in B's slot; initialised by group.
    std::vector<std::string> registered;
    for (const auto& entry : locator->m_serviceRegistrationsByType.Entries())
    {
        // The table holds registrations by their interface, which knows no game object. The cast
        // crosses to the component side of the same object to reach its name.
        auto* registration = dynamic_cast<RevazErevav::Component*>(entry.second);
        registered.push_back(Framework::TypeName(entry.first) + " from " +
                             Framework::Utf8(registration->get_gameObject()->get_name()));
    }
    EXPECT_EQ(registered, (std::vector<std::string>{"AlphaService from A", "BetaService from B2",
                                                    "GammaService from C"}));
    // Registration ran A, B2, C but initialisation runs A, C, B2, as the groups decide. The place
    // change comes last, once all three services are ready.
    EXPECT_EQ(g_FrameworkReport, (std::vector<std::string>{"init A", "init C", "init B2",
                                                           "PlaceChangedEvent Place(default, 1)"}));
    EXPECT_TRUE(AppStartup::get_appStarted());
    // The start-up object removes itself after a successful start.
    EXPECT_EQ(RevazErevav::GameObject::Find(Framework::Text("Startup")), nullptr);

    // Level 1 is in place before the second frame's scripts run.
    g_FrameworkReport.clear();
    ASSERT_GT(RunUntilReported("loading false"), 0) << console.Text();
    EXPECT_EQ(GetLoadedLevel(), 1);
    EXPECT_NE(RevazErevav::GameObject::Find(Framework::Text("Services")), nullptr) << "kept across the load";
    // Waiting stops at the end of the frame that reported "loading false", so the presenter's
    // DoGoTo belongs to that frame at the latest.
    EXPECT_EQ(g_FrameworkReport, (std::vector<std::string>{"loading false", "DoGoTo Place(default, 1)"}));
    EXPECT_EQ(Corvane::App::PlaceText(Corvane::App::AppController::get_currentPlace()), "Place(default, 1)");
    // The controller's start and the presenter's claim concern the same place, and the history
    // holds it once.
    EXPECT_EQ(PlaceTexts(Corvane::App::PlaceHistory::get_history()), (std::vector<std::string>{"Place(default, 1)"}));
    EXPECT_EQ(console.Text().find("Exception"), std::string::npos) << console.Text();
}

TEST_F(StartupEndToEnd, ALevelOpenedAloneSendsTheProgramToTheStartupLevelFirst)
{
    ConsoleCapture console;
    // Opens the presenter's level directly, skipping the start-up level that provides the
    // services.
    ASSERT_TRUE(LoadLevel("", 1, false));
    ASSERT_GT(RunUntilReported("DoGoTo Place(default, 1)"), 0) << console.Text();
    EXPECT_TRUE(AppStartup::get_appStarted());
    // Exactly one initialisation shows that the detour through the start-up level happened and was
    // not repeated on the return to level 1.
    EXPECT_EQ(std::count(g_FrameworkReport.begin(), g_FrameworkReport.end(), "init A"), 1);
    EXPECT_EQ(GetLoadedLevel(), 1);
}

TEST_F(StartupEndToEnd, AnAsynchronousPlaceChangeLoadsOnceAsynchronouslyThenSynchronouslyAgain)
{
    ConsoleCapture console;
    PlayerLoadFirstLevel();
    ASSERT_GT(RunUntilReported("DoGoTo Place(default, 1)"), 0) << console.Text();

    // The place lowers its name, so "Other" is reported as "other" below.
    auto* other = ScriptNew<Corvane::App::IndexedScenePlace>(Framework::Text("Other"), 2);
    EXPECT_TRUE(Corvane::App::AppController::GoToPlaceAsync(other));
    ASSERT_GT(RunUntilReported("DoGoTo Place(other, 2)"), 0) << console.Text();
    EXPECT_EQ(GetLoadedLevel(), 2);
    // The progress keeps the value the asynchronous load ended with until another load begins.
    EXPECT_FLOAT_EQ(Corvane::App::AppController::get_loadProgress(), 1.0f) << "the load was asynchronous";

    // The line awaited below is already in the report from the start. Without clearing it the wait
    // would end after one frame, before the level has changed.
    g_FrameworkReport.clear();
    Corvane::App::AppController::GoToPlace(DefaultAppControllerImpl::get_DEFAULT_PLACE());
    // Checked before any frame runs, so the reset to 0 comes from the call itself.
    EXPECT_FLOAT_EQ(Corvane::App::AppController::get_loadProgress(), 0.0f) << "the next load is synchronous";
    ASSERT_GT(RunUntilReported("DoGoTo Place(default, 1)"), 0);
    // The default place appears twice because another place lies between its two visits.
    EXPECT_EQ(PlaceTexts(Corvane::App::PlaceHistory::get_history()),
              (std::vector<std::string>{"Place(default, 1)", "Place(other, 2)", "Place(default, 1)"}));
}

// Uses the plain fixture, because this test writes its own start-up level with a delay.
class DelayedStartup : public FrameworkLevelsTest
{
};

TEST_F(DelayedStartup, TheStartWaitsForItsStoredDelayAfterTheFirstFrame)
{
    WriteLevel(0, StartupLevel(2.5f));
    WriteLevel(1, PresenterLevel("Default"));
    PlayerLoadFirstLevel();
    // Frames at 0 and 0.02, then every 0.125 s: 2.5 s after the first frame is the 22nd.
    RunFrames(21);
    // Frame n runs at 0.02 + 0.125 * (n - 2) seconds. Frame 21 is at 2.395, still short of 2.5,
    // and frame 22 is at 2.52, the first one past the delay.
    EXPECT_FALSE(AppStartup::get_appStarted()) << "stored delay read back: " << g_FrameworkReport.size();
    RunFrame();
    EXPECT_TRUE(AppStartup::get_appStarted());
    EXPECT_EQ(std::count(g_FrameworkReport.begin(), g_FrameworkReport.end(), "init A"), 1);
}

// Keeps to the plain fixture, as its start-up level has to come without the service loader.
class StartupWithoutLoader : public FrameworkLevelsTest
{
};

TEST_F(StartupWithoutLoader, TheStartFailsEveryFrameAndTheProgramStaysInTheStartupLevel)
{
    WriteLevel(0, StartupOnlyLevel());
    WriteLevel(1, PresenterLevel("Default"));
    ConsoleCapture console;
    PlayerLoadFirstLevel();
    RunFrames(3);
    EXPECT_FALSE(AppStartup::get_appStarted());
    EXPECT_NE(RevazErevav::GameObject::Find(Framework::Text("Startup")), nullptr) << "it stays to try again";
    EXPECT_EQ(GetLoadedLevel(), 0);
    // Counts the errors by searching on from one character after each hit. No frame runs
    // meanwhile, so the text stays the same between the calls.
    size_t failures = 0;
    for (size_t at = console.Text().find("NullReferenceException"); at != std::string::npos;
         at = console.Text().find("NullReferenceException", at + 1))
        ++failures;
    // Three frames give three errors: the start is tried once in each frame and fails in each.
    EXPECT_EQ(failures, 3u) << console.Text();
}
}
