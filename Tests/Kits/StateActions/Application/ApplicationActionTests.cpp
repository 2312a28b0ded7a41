// The application family in stored machines: the local date by pattern on a set clock, the time
// scale and the fixed step it keeps in proportion, time readings, the level loads' log lines
// and events (a background load through the loading thread, from a level of the build settings
// in a temporary data folder), and the screenshot's free file name in the pictures folder.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>

#include <GLES2/gl2.h>
#include <unistd.h>

#include "Platform/ScriptRuntime/ScriptDateTime.h"
#include "Runtime/core/files/CurrentDirectory.h"
#include "Runtime/core/gameobjects/DestroyObject.h"
#include "Runtime/core/gameobjects/GameObject.h"
#include "Runtime/core/objects/ObjectMap.h"
#include "Runtime/handheld/ScreenManagerIPhone.h"
#include "Runtime/player/LoadedLevelState.h"
#include "Runtime/player/PreloadManager.h"
#include "Runtime/player/Screenshot.h"
#include "Runtime/settings/BuildSettings.h"
#include "ScriptEngine/Time.h"
#include "Tests/Kits/StateActions/ActionFamilyTestSupport.h"
#include "Tests/Kits/StateActions/StateActionsTestSupport.h"
#include "Tests/Support/GLES20TestDevice.h"
#include "Tests/Support/LevelFileFixtures.h"
#include "Tests/Support/ManagerContextGuard.h"
#include "Tests/Support/ScopedEnvironmentVariable.h"

using namespace StateWorks::StateKit;
namespace SE = RevazErevav;

namespace StateActionsTests
{
namespace
{
// Fixed clock for the date test. The evening hour tells a 12-hour pattern from a 24-hour one (18
// gives 06 with PM), and the single-digit day and month, 7 and 3, show both the zero padding and
// the order of the two.
System::DateTime SaturdayEvening()
{
    return System::DateTime::FromDateAndTime(2015, 3, 7, 18, 5, 30, System::DateTimeKind::Local);
}

// Keeps the engine's time settings from leaking between tests. The time scale and the fixed step
// are static values of SE::Time, so they are read once the base fixture is up and written back
// before it goes down. A test may then change either freely, while the others go on expecting a
// scale of 1 and a step of 0.02.
class ApplicationActionsTest : public StateActionsTest
{
protected:
    void SetUp() override
    {
        StateActionsTest::SetUp();
        m_Scale = SE::Time::get_timeScale();
        m_FixedStep = SE::Time::get_fixedDeltaTime();
    }
    void TearDown() override
    {
        // The scale goes back first and the step last, so the step ends at its saved value
        // whatever setting the scale may do to it.
        SE::Time::set_timeScale(m_Scale);
        SE::Time::set_fixedDeltaTime(m_FixedStep);
        StateActionsTest::TearDown();
    }

private:
    float m_Scale = 1.0f;
    float m_FixedStep = 0.02f;
};


// A data folder holding "level1" (one game object, "LevelObject") as build index 1, the working
// directory while the test runs; the build settings, the loaded level's record and the loaded
// files go with the test.
class LevelLoadActionsTest : public ApplicationActionsTest
{
protected:
    void SetUp() override
    {
        ApplicationActionsTest::SetUp();
        // mkdtemp replaces the six X's in place, so after the call the string holds the real
        // folder name and can be copied to m_Folder. The unique name keeps parallel runs apart.
        std::string pattern = (std::filesystem::temp_directory_path() / "stateactions-level-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        m_Folder = pattern;
        std::string error;
        const Json level = LevelFileFixtures::PlainSceneData("LevelObject");
        // The level at build index 1 is stored in the file level0, while its shared assets carry
        // the index itself, sharedassets1.assets. Renaming either file breaks the load of
        // "level1".
        ASSERT_TRUE(SerializedTools::WriteSerializedFile(level, (m_Folder / "level0").string(), error)) << error;
        const Json shared = LevelFileFixtures::EmptyPreloadAssets();
        ASSERT_TRUE(SerializedTools::WriteSerializedFile(shared, (m_Folder / "sharedassets1.assets").string(), error))
            << error;
        // Noted before anything asks for the manager, so TearDown destroys it only if it came into
        // being during this test and leaves one that was there before.
        m_MadePreloadManager = GetPreloadManagerPtr() == nullptr;
        // Saved before the directory changes. TearDown answers an empty saved path with a reset
        // and sets any other path again.
        m_PreviousDirectory = ResolvePath("");
        SetCurrentDirectory(m_Folder.string());
        m_PreviousLevelState = GetLoadedLevelState();
        // The guard has to exist before the build settings are put into their slot, because its
        // reset in TearDown ends the replacement.
        m_Managers = std::make_unique<ManagerContextGuard>();
        BuildSettings* buildSettings = CreateObjectOfType<BuildSettings>();
        // The position in this list is the build index. The first entry only takes up index 0 and
        // has no file in the folder; the second is the one the test loads by its bare name,
        // "level1".
        buildSettings->levels = {"Assets/Start.darev", "Assets/level1.darev"};
        buildSettings->AwakeFromLoad(kAwakeDefault);
        SetManagerInContext(kBuildSettingsSlot, buildSettings);
    }
    void TearDown() override
    {
        // A load still running may read files from the folder and add objects to the scene, so it
        // has to end before the manager, the files and the folder go.
        GetPreloadManager().WaitForAllOperations();
        if (m_MadePreloadManager)
            DestroyPreloadManager();
        m_Managers.reset();
        // The level's object comes from the load and not from the fixture's own helpers, so it is
        // looked up by name. Finding none is normal when a test ended before its load did.
        if (GameObject* level = LevelFileFixtures::FindGameObjectNamed("LevelObject"))
            DestroyObjectImmediate(level, true);
        // These names are relative to the data folder, so the files are unloaded while it is still
        // the working directory and before it is deleted.
        LevelFileFixtures::UnloadFiles({"level0", "sharedassets1.assets"});
        GetLoadedLevelState() = m_PreviousLevelState;
        if (m_PreviousDirectory.empty())
            ResetCurrentDirectory();
        else
            SetCurrentDirectory(m_PreviousDirectory);
        // With an error code the removal does not throw; a folder that cannot be deleted is left
        // behind without failing the test.
        std::error_code ignored;
        std::filesystem::remove_all(m_Folder, ignored);
        ApplicationActionsTest::TearDown();
    }

    std::filesystem::path m_Folder;
    bool m_MadePreloadManager = false;
    std::string m_PreviousDirectory;
    LoadedLevelState m_PreviousLevelState;
    std::unique_ptr<ManagerContextGuard> m_Managers;
};
}

TEST_F(ApplicationActionsTest, TheDateFollowsItsPatternOnTheClockAndTimeReadingsStoreTheirValues)
{
    const System::DateTime::NowSource previous = System::DateTime::GetNowSource();
    System::DateTime::SetNowSource(&SaturdayEvening);
    // The variable for the reading numbered 8 starts at 9, so the 0 expected below proves that the
    // action wrote a value and did not just skip the unknown number.
    StateKitFSM* component = RunInState(
        {{{"type", "GetSystemDateTime"}, {"storeString", Bound("date")}},
         {{"type", "GetSystemDateTime"}, {"storeString", Bound("custom")}, {"format", "dddd yyyy-MM-dd hh:mm:ss tt"}},
         {{"type", "GetSystemDateTime"}, {"storeString", Bound("short")}, {"format", "d"}},
         {{"type", "GetTimeInfo"}, {"getInfo", 8}, {"storeValue", Bound("unknown")}},
         {{"type", "GetTimeInfo"}, {"getInfo", 0}, {"storeValue", Bound("delta")}},
         {{"type", "GetTimeInfo"}, {"getInfo", 1}, {"storeValue", Bound("scale")}}},
        {Var("date", "string", ""), Var("custom", "string", ""), Var("short", "string", ""), Var("unknown", "float", 9.0), Var("delta", "float", 0.0),
         Var("scale", "float", 0.0)});
    // The actions have stored their strings by now, so the real clock can return before the
    // checks.
    System::DateTime::SetNowSource(previous);
    // Without a format the action writes month, day, year and the 24-hour time, and leaves out the
    // 30 seconds.
    EXPECT_EQ(UTF8(ValueOf<FsmString>(component, "date")), "03/07/2015 18:05");
    EXPECT_EQ(UTF8(ValueOf<FsmString>(component, "custom")), "Saturday 2015-03-07 06:05:30 PM");
    // A pattern of one letter is a standard format, so "d" gives the whole short date and not the
    // day number 7.
    EXPECT_EQ(UTF8(ValueOf<FsmString>(component, "short")), "03/07/2015");
    EXPECT_EQ(ValueOf<FsmFloat>(component, "unknown"), 0.0f);
    EXPECT_FLOAT_EQ(ValueOf<FsmFloat>(component, "delta"), 0.02f);
    EXPECT_EQ(ValueOf<FsmFloat>(component, "scale"), 1.0f);
}

TEST_F(ApplicationActionsTest, ADatePatternThatNamesNoFormatIsLoggedAndStoresNothing)
{
    // Drops earlier lines, so the errors read below come from this run alone.
    ClearConsole();
    // A single letter is taken as the name of a standard format, and Q names none, so formatting
    // throws before anything is stored. The variable starts as "kept" to show that it is left
    // alone.
    StateKitFSM* component = RunInState({{{"type", "GetSystemDateTime"}, {"storeString", Bound("date")}, {"format", "Q"}}},
                                        {Var("date", "string", "kept")});
    // Like every platform error in an action, it is raised at each pass that runs the action.
    const std::vector<std::string> errors = ConsoleTexts('E');
    // The loop below would pass on an empty list, so at least one error is required first.
    ASSERT_FALSE(errors.empty());
    for (const std::string& error : errors)
        EXPECT_EQ(error, "FormatException: Input string was not in a correct format.");
    EXPECT_EQ(UTF8(ValueOf<FsmString>(component, "date")), "kept");
}

TEST_F(ApplicationActionsTest, ScalingTimeKeepsTheFixedStepInProportionWhateverTheFlagHolds)
{
    // The flag is false, yet the step follows the scale: 0.02 times 0.5 gives 0.01.
    RunInState({{{"type", "ScaleTime"}, {"timeScale", 0.5}, {"adjustFixedDeltaTime", false}}}, Json::array());
    EXPECT_EQ(SE::Time::get_timeScale(), 0.5f);
    EXPECT_FLOAT_EQ(SE::Time::get_fixedDeltaTime(), 0.01f);
}

// The test's engine has no levels: an immediate load sends its event at once, a background load
// of a level the engine does not know never completes and keeps the action waiting.
TEST_F(ApplicationActionsTest, LevelLoadsLogTheirLinesAndSendTheirEventsWhenDone)
{
    // The tally is shared by all machines and outlives a test, so it is cleared here and again at
    // the end.
    TalliedEvents().clear();
    StateKitFSM* background = AddMachine(
        NewGameObject("Loader"),
        Machine("loader", State("Run", {{{"type", "LoadLevel"}, {"levelName", "level1"}, {"async", true},
                                          {"loadedEvent", "loaded"}},
                                         EventTallyAction()})));
    // Here the tally action stands before the load, because an immediate load sends its event as
    // the state is entered and the tally must already be listening. The load is therefore action 1
    // in this machine and action 0 in the other.
    StateKitFSM* immediate = AddMachine(
        NewGameObject("Adder"),
        Machine("adder", State("Run", {EventTallyAction(), {{"type", "LoadLevel"}, {"levelName", "level2"},
                                                             {"additive", true}, {"loadedEvent", "loaded"}}})));
    RunFrames(3);
    const std::vector<std::string> lines = ConsoleTexts('I');
    EXPECT_NE(std::find(lines.begin(), lines.end(), "LoadLevelAsync: level1"), lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "LoadLevelAdditive: level2"), lines.end());
    EXPECT_EQ(TallyCount("loader", "loaded"), 0);
    EXPECT_FALSE(ActionOf<FsmStateAction>(background, "Run", 0)->finished);
    // Exactly one after three frames: the event is sent on completion and not repeated in later
    // updates.
    EXPECT_EQ(TallyCount("adder", "loaded"), 1);
    EXPECT_TRUE(ActionOf<FsmStateAction>(immediate, "Run", 1)->finished);
    TalliedEvents().clear();
}

// The loader keeps its own root through the load; the level replaces the rest of the scene.
TEST_F(LevelLoadActionsTest, ABackgroundLoadOfALevelInTheBuildSendsItsEventOnceWhenDone)
{
    TalliedEvents().clear();
    StateKitFSM* loader = AddMachine(
        NewGameObject("Loader"),
        Machine("loader", State("Run", {{{"type", "LoadLevel"}, {"levelName", "level1"}, {"async", true},
                                          {"loadedEvent", "loaded"}, {"dontDestroyOnLoad", true}},
                                         EventTallyAction()})));
    RunFrame();
    // Compares the whole list, so a second log line would fail as well as a missing one.
    EXPECT_EQ(ConsoleTexts('I'), std::vector<std::string>{"LoadLevelAsync: level1"});
    EXPECT_EQ(TallyCount("loader", "loaded"), 0);
    // The frames' single steps would leave the load to the loading thread's pace.
    GetPreloadManager().WaitForAllOperations();
    // One frame would be enough to notice the finished load; the others would raise the count
    // above one if the event were sent again.
    RunFrames(3);
    // The script pointer stays non-null after its object is destroyed, so the engine's own
    // conversion is what tells whether the loader survived. The test stops here if it did not, as
    // the lines below use the component.
    ASSERT_TRUE(SE::Object::op_Implicit(loader));
    EXPECT_EQ(TallyCount("loader", "loaded"), 1);
    EXPECT_TRUE(ActionOf<FsmStateAction>(loader, "Run", 0)->finished);
    EXPECT_EQ(GetLoadedLevelName(), "level1");
    TalliedEvents().clear();
}

TEST_F(ApplicationActionsTest, AScreenshotTakesTheFirstFreeNumberedNameAndRefusesNamesLeavingTheFolder)
{
    // The process id keeps parallel runs apart. The folder is emptied first, since a leftover
    // shot2.png would move the expected number on to 3.
    const std::filesystem::path pictures =
        std::filesystem::temp_directory_path() / ("stateactions-pictures-" + std::to_string(getpid()));
    std::filesystem::remove_all(pictures);
    std::filesystem::create_directories(pictures);
    ScopedEnvironmentVariable folder("XDG_PICTURES_DIR", pictures.string());
    // With shot.png and shot1.png taken, the search passes both and settles on shot2.png.
    std::ofstream(pictures / "shot.png") << "taken";
    std::ofstream(pictures / "shot1.png") << "taken";
    StateKitFSM* numbered = RunInState({{{"type", "TakeScreenshot"}, {"filename", "shot"}, {"autoNumber", true}}},
                                       Json::array());
    // The action only files a request and finishes; the picture is written later, by the capture
    // below.
    EXPECT_TRUE(IsScreenshotRequested());
    EXPECT_TRUE(ActionOf<FsmStateAction>(numbered, "Run", 0)->finished);
    ClearConsole();
    StateKitFSM* outside = RunInState({{{"type", "TakeScreenshot"}, {"filename", "../shot"}}}, Json::array());
    EXPECT_EQ(ConsoleTexts('E'), std::vector<std::string>{"TakeScreenshot: invalid file name"});
    EXPECT_TRUE(ActionOf<FsmStateAction>(outside, "Run", 0)->finished);
    // Without a file name the action does not finish, unlike the refused name above, which logs an
    // error and does.
    StateKitFSM* unnamed = RunInState({{{"type", "TakeScreenshot"}}}, Json::array());
    EXPECT_FALSE(ActionOf<FsmStateAction>(unnamed, "Run", 0)->finished);
    // The present captures the request from a device that reads pixels back.
    {
        GLES20TestDevice device;
        std::string error;
        if (device.Create(8, 8, error, HeadlessGLContext::Target::Pbuffer))
        {
            // The capture works at the current rendering size, so that is set to the 8 by 8
            // surface for its duration and put back afterwards.
            int width = 0, height = 0;
            GetRenderingResolution(width, height);
            SetCurrentRenderingSize(8, 8);
            glBindFramebuffer(GL_FRAMEBUFFER, device.Context()->GetFramebuffer());
            glClearColor(0, 1, 0, 1);
            glClear(GL_COLOR_BUFFER_BIT);
            // The file is completed by a separate writer, so reading it before the wait could find
            // it missing or cut short.
            CaptureScreenshot();
            WaitForScreenshotWriter();
            SetCurrentRenderingSize(width, height);
            std::ifstream written(pictures / "shot2.png", std::ios::binary);
            // Starts as zeros, so a missing or short file fails the comparison with the eight
            // bytes that open every PNG file.
            char signature[8] = {};
            written.read(signature, sizeof signature);
            EXPECT_EQ(std::memcmp(signature, "\x89PNG\r\n\x1a\n", 8), 0);
        }
        else
        {
            ADD_FAILURE() << "no pbuffer for the capture: " << error;
        }
    }
    // The capture has used up the one pending request, and the missing shot3.png shows that the
    // refused and the unnamed action added no picture of their own.
    EXPECT_FALSE(IsScreenshotRequested());
    EXPECT_FALSE(std::filesystem::exists(pictures / "shot3.png"));
    std::filesystem::remove_all(pictures);
}
}
