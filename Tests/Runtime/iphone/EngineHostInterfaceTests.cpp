/*
 * Checks the object from CreateEngineHostInterface against a fake player made of small entry
 * functions. The fixture installs the fake entry table, then creates the host, and undoes both in
 * reverse order. The fake keeps its state in one global that its entries read and write, so a test
 * calls a host method and then looks there, or in a manager or store, to see where the call
 * arrived. Paths on which the host ends the process run as death tests. The tables the host
 * installs are checked without the fixture, because that test has to control the host's lifetime
 * itself.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "Runtime/gfxdevice/GfxDeviceCreation.h"
#include "Runtime/gfxdevice/GfxHostQueries.h"
#include "Runtime/gfxdevice/opengles/GLESHost.h"
#include "Runtime/iphone/EngineHostInterface.h"
#include "Runtime/iphone/PlayerEntryPoints.h"
#include "Runtime/iphone/PlayerPrefs.h"
#include "Runtime/iphone/ScreenManager.h"
#include "Runtime/iphone/InputManager.h"
#include "Runtime/iphone/MotionInput.h"
#include "Runtime/iphone/Notifications.h"
#include "Runtime/iphone/PlatformEvents.h"
#include "Runtime/iphone/TouchInput.h"
#include "Tests/Runtime/core/files/TemporaryFolder.h"
#include "Tests/Runtime/core/time/ServicesTestSupport.h"

namespace
{
// The player as these tests see it: counted loops, a pause state, a quit flag and settings.
struct FakePlayerState
{
    // Goes up once per PlayerLoop call, so it tells whether a host frame ran the player or was
    // held back.
    int loops = 0;
    int pause = 0;
    // The count and the flag leave the fake separately, through the pointer and as the return
    // value. A test can therefore store 3 with no quality present and expect the answer 0.
    int quality = 0;
    bool hasQuality = false;
    PlayerHostSettings settings;
};
// The entries capture nothing and reach their state through this global. The fixture's constructor
// resets it, so no count or setting carries over from one test to the next.
FakePlayerState gEngineHostPlayer;

// Entries not assigned here keep the defaults of PlayerEntryPoints. The frame-rate test depends on
// GetTargetFrameRate being left out.
PlayerEntryPoints EngineHostTestEntryPoints()
{
    PlayerEntryPoints entries;
    entries.PlayerInitEngineNoGraphics = [](const char*, const char*) { return true; };
    // Ignores both arguments, so a forced frame and a normal frame count alike.
    entries.PlayerLoop = [](bool, bool)
    {
        ++gEngineHostPlayer.loops;
        return true;
    };
    entries.GetPlayerPause = [] { return gEngineHostPlayer.pause; };
    entries.SetPlayerPause = [](int state) { gEngineHostPlayer.pause = state; };
    // Hands out the address of the live settings, so a test can change a field after the table is
    // installed and the next host call reads the new value.
    entries.GetPlayerSettings = []() -> const PlayerHostSettings* { return &gEngineHostPlayer.settings; };
    entries.GetQualityAntiAliasing = [](int* samples)
    {
        *samples = gEngineHostPlayer.quality;
        return gEngineHostPlayer.hasQuality;
    };
    // Both shut-down entries print to standard error because a death test matches its pattern
    // against that stream. The order of the two lines shows the order of the calls.
    entries.PlayerShutdown = [](bool, bool)
    {
        std::fprintf(stderr, "shutdown\n");
        return true;
    };
    entries.PlayerStaticCleanup = [] { std::fprintf(stderr, "static cleanup\n"); };
    return entries;
}

class EngineHostInterfaceTest : public testing::Test
{
protected:
    // The initializer list saves the installed table before the body replaces it; saved any later,
    // it would be the fake.
    EngineHostInterfaceTest() : m_PreviousEntries(GetPlayerEntryPoints())
    {
        gEngineHostPlayer = FakePlayerState();
        SetPlayerEntryPoints(EngineHostTestEntryPoints());
        host = CreateEngineHostInterface();
    }
    ~EngineHostInterfaceTest() override
    {
        // The host goes first, while the fake entries are still installed, so whatever its
        // destruction calls in the player does not meet the restored table.
        host.reset();
        SetPlayerEntryPoints(m_PreviousEntries);
    }

    std::unique_ptr<DarevHostInterface> host;

private:
    PlayerEntryPoints m_PreviousEntries;
};
} // namespace

TEST_F(EngineHostInterfaceTest, AFailingEngineEndsTheProcessWithStatusOne)
{
    // In this style the child process starts the test program again and repeats the test up to the
    // death statement, so the set-up lines also run in the child.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    PlayerEntryPoints failing = EngineHostTestEntryPoints();
    failing.PlayerInitEngineNoGraphics = [](const char*, const char*) { return false; };
    SetPlayerEntryPoints(failing);
    // The console writes to standard output; the death test reads standard error.
    EXPECT_EXIT(
        {
            dup2(STDERR_FILENO, STDOUT_FILENO);
            host->DarevHostInitEngine("/bundle");
        },
        testing::ExitedWithCode(1), "   engine intialization failed");
    // A missing entry has to end the same way as one that returns false: status 1 and the same
    // message.
    failing.PlayerInitEngineNoGraphics = nullptr;
    SetPlayerEntryPoints(failing);
    EXPECT_EXIT(
        {
            dup2(STDERR_FILENO, STDOUT_FILENO);
            host->DarevHostInitEngine("/bundle");
        },
        testing::ExitedWithCode(1), "   engine intialization failed");
}

TEST_F(EngineHostInterfaceTest, TheDefaultOrientationSettingBecomesTheRequestedOrientation)
{
    // Remembers whether this test made the manager, so that one which was already there is put
    // back to its old orientation but not released.
    const bool madeHere = GetScreenManagerPtr() == nullptr;
    if (madeHere)
        CreateScreenManager();
    const int previous = GetScreenManager().GetRequestedOrientation();
    const struct
    {
        int code;
        // The orientation expected for the code: 2 gives kLandscapeRight, 3 gives kLandscapeLeft
        // and 4 gives kAutoRotation.
        int requested;
    } cases[] = {{0, kPortrait}, {1, kPortraitUpsideDown}, {2, kLandscapeRight}, {3, kLandscapeLeft}, {4, kAutoRotation}};
    for (const auto& c : cases)
    {
        gEngineHostPlayer.settings.defaultScreenOrientation = c.code;
        // The same host is initialized five times; each run has to read the setting afresh, or the
        // request would stay at the first case's value.
        host->DarevHostInitEngine("/bundle");
        EXPECT_EQ(GetScreenManager().GetRequestedOrientation(), c.requested) << c.code;
    }
    GetScreenManager().SetRequestedOrientation(previous);
    if (madeHere)
        ReleaseScreenManager();
}

TEST_F(EngineHostInterfaceTest, QuitEndsTheProcessWithStatusZeroAfterShutdownAtTheNextNormalFrame)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    ScopedManager<InputManager> input{kInputManagerSlot};
    // Sets the request directly in the manager, the same flag a script's quit call raises.
    input->m_QuitRequested = true;
    // A forced frame never acts on the request.
    host->DarevHostRunFrameForced();
    EXPECT_EQ(gEngineHostPlayer.loops, 1);
    // The pattern needs both lines in this order, so the static cleanup must follow the shutdown.
    // The exit happens in the child process, and the test itself carries on.
    EXPECT_EXIT(host->DarevHostRunFrame(), testing::ExitedWithCode(0), "shutdown\nstatic cleanup\n");
}

TEST_F(EngineHostInterfaceTest, PausingStopsFramesAndWritesThePreferences)
{
    TemporaryFolder folder;
    static std::string sPrefsFolder;
    // The folder function below captures nothing, so the path has to sit in a static that it can
    // return.
    sPrefsFolder = folder.Path();
    const PlayerPrefsFolderFunction previous = GetPlayerPrefsFolderFunction();
    SetPlayerPrefsFolderFunction([] { return sPrefsFolder; });
    PlayerPrefs::SetInt("paused", 1);

    host->DarevHostSetPaused(true);
    EXPECT_EQ(gEngineHostPlayer.pause, 2);
    EXPECT_TRUE(host->DarevHostIsPaused());
    // The test has not called Sync at this point, so pausing is what is expected to write the
    // file.
    EXPECT_TRUE(std::filesystem::exists(GetPlayerPrefsFilePath()));
    host->DarevHostRunFrame();
    EXPECT_EQ(gEngineHostPlayer.loops, 0);

    host->DarevHostSetPaused(false);
    EXPECT_FALSE(host->DarevHostIsPaused());
    host->DarevHostRunFrame();
    EXPECT_EQ(gEngineHostPlayer.loops, 1);

    // Deleting and syncing come before the folder function is restored, so they empty the
    // temporary preferences and not those of the previous folder.
    PlayerPrefs::DeleteAll();
    PlayerPrefs::Sync();
    SetPlayerPrefsFolderFunction(previous);
}

TEST_F(EngineHostInterfaceTest, SettingsAnswersFollowTheirRules)
{
    struct AllowedCase
    {
        int target;
        int api;
        bool allowed;
    };
    // A target of 2 or 3 admits that API alone, so 3 with 4 is refused, while the target -1 also
    // lets 4 through.
    for (const AllowedCase& c : {AllowedCase{2, 2, true}, AllowedCase{2, 3, false}, AllowedCase{2, 4, false},
                                 AllowedCase{-1, 4, true}, AllowedCase{3, 3, true}, AllowedCase{3, 4, false}})
    {
        gEngineHostPlayer.settings.targetIOSGraphics = c.target;
        EXPECT_EQ(host->DarevHostIsRenderingAPIAllowed(c.api), c.allowed) << c.target << " / " << c.api;
    }

    struct ValueCase
    {
        int stored;
        // Matters to the anti-aliasing cases only; the frame-rate cases pass true and never read
        // it.
        bool present;
        int answer;
    };
    // Stored 8 is cut to 4, -1 becomes 0 and 2 passes unchanged. With no quality present the
    // answer is 0 whatever is stored.
    for (const ValueCase& c : {ValueCase{8, true, 4}, ValueCase{-1, true, 0}, ValueCase{3, false, 0},
                               ValueCase{2, true, 2}})
    {
        gEngineHostPlayer.quality = c.stored;
        gEngineHostPlayer.hasQuality = c.present;
        EXPECT_EQ(host->DarevHostAntiAliasingLevel(), c.answer) << "anti-aliasing " << c.stored;
    }

    EXPECT_EQ(host->DarevHostTargetFrameRate(), 30); // not installed: the stored default -1
    // Stored -1 and 0 both fall back to 30, 61 is cut to 60, and 45 passes unchanged.
    for (const ValueCase& c : {ValueCase{-1, true, 30}, ValueCase{0, true, 30}, ValueCase{61, true, 60},
                               ValueCase{45, true, 45}})
    {
        static int sStoredRate;
        sStoredRate = c.stored;
        // Starts from the installed table, so the fixture's other fakes stay in place when the one
        // entry is added.
        PlayerEntryPoints entries = GetPlayerEntryPoints();
        entries.GetTargetFrameRate = [] { return sStoredRate; };
        SetPlayerEntryPoints(entries);
        EXPECT_EQ(host->DarevHostTargetFrameRate(), c.answer) << "stored " << c.stored;
    }
}

TEST_F(EngineHostInterfaceTest, InputForwardersReachTheInputManager)
{
    // Without an input manager they change nothing.
    host->DarevHostSetKeyState(32, true);
    ScopedManager<InputManager> input{kInputManagerSlot};
    // The name resolves to key code 350, the code the manager is asked about next.
    host->DarevHostSetKeyState(host->DarevHostKeyCodeFromName("joystick 1 button 0"), true);
    EXPECT_TRUE(input->GetKeyDown(350));
    host->DarevHostSetJoystickAxis(2, 3, 0.5f);
    // This call has no check of its own; the 0.5 stored for joystick 2 must survive it.
    host->DarevHostSetJoystickAxis(12, 3, 1.0f);
    EXPECT_EQ(input->GetJoystickAxis(2, 3), 0.5f);
    EXPECT_EQ(host->DarevHostKeyCodeFromName("no such key"), 0);
}

// Uses no fixture, as the fixture's own host would already have installed the tables. The inner
// block ends the host's life, so the checks after it see the tables emptied again.
TEST(EngineHostInterface, InstallsTheDeviceHostTablesWhileItLives)
{
    {
        std::unique_ptr<DarevHostInterface> host = CreateEngineHostInterface();
        EXPECT_NE(GetGfxHostQueries().processorCount, nullptr);
        EXPECT_NE(GetGfxHostQueries().deviceGeneration, nullptr);
        EXPECT_NE(GetGfxDeviceCreateFunction(RendererIdFromRenderingAPI(2)), nullptr);
        EXPECT_NE(GetGfxDeviceCreateFunction(RendererIdFromRenderingAPI(3)), nullptr);
        // No host callbacks: no context to start the device on.
        EXPECT_FALSE(InitGLESContextFromHost(2));
    }
    EXPECT_EQ(GetGfxHostQueries().processorCount, nullptr);
    EXPECT_EQ(GetGfxHostQueries().deviceGeneration, nullptr);
    EXPECT_EQ(GetGfxDeviceCreateFunction(RendererIdFromRenderingAPI(2)), nullptr);
}

namespace engine_host_input_steps
{
std::string gInputSteps;
}

TEST_F(EngineHostInterfaceTest, ProcessInputReadsSensorsThenTouchesOnlyUnpausedAndTheTouchStepPollsTheHostControllers)
{
    using engine_host_input_steps::gInputSteps;
    gInputSteps.clear();
    const DarevHostCallbacks previous = GetDarevHostCallbacks();
    DarevHostCallbacks callbacks;
    callbacks.UpdateMotionSensors = [] { gInputSteps += "motion "; };
    callbacks.PollGameControllers = [] { gInputSteps += "controllers "; };
    callbacks.StopDeviceOrientationNotifications = [] { gInputSteps += "orientation "; };
    SetDarevHostCallbacks(callbacks);
    PlayerEntryPoints entries = GetPlayerEntryPoints();
    // Marks the touch step as the host runs it. The free UpdateInputFrame called further down does
    // not come through this entry, and so adds "controllers" and not "touches".
    entries.UpdateInputFrame = [] { gInputSteps += "touches "; };
    SetPlayerEntryPoints(entries);

    host->DarevHostProcessInput();
    gEngineHostPlayer.pause = 2;
    host->DarevHostProcessInput();
    // The touch update ends with the host's controller poll; the input shut-down ends the host's
    // device-orientation notifications.
    UpdateInputFrame();
    ShutdownInput();
    SetDarevHostCallbacks(previous);
    // The first ProcessInput adds "motion touches", the paused one adds nothing, and the last two
    // calls add one word each.
    EXPECT_EQ(gInputSteps, "motion touches controllers orientation ");
}

TEST_F(EngineHostInterfaceTest, SensorNotificationAndAdvertForwardersReachTheirStores)
{
    const GyroscopeValues previousGyro = GetGyroscopeValues();
    // The vectors differ from one another, so a value stored in the wrong field would fail its
    // check.
    host->DarevHostSetGyroRotationRate(1, 2, 3);
    host->DarevHostSetGyroRotationRateUnbiased(4, 5, 6);
    host->DarevHostSetGravity(0, -1, 0);
    host->DarevHostSetUserAcceleration(7, 8, 9);
    host->DarevHostSetAttitude(0, 0, 1, 0);
    // A reference to the live values, unlike the copy taken above, which is written back through
    // the same function afterwards.
    const GyroscopeValues& gyro = GetGyroscopeValues();
    EXPECT_EQ(gyro.rotationRate, Vector3f(1, 2, 3));
    EXPECT_EQ(gyro.rotationRateUnbiased, Vector3f(4, 5, 6));
    EXPECT_EQ(gyro.gravity, Vector3f(0, -1, 0));
    EXPECT_EQ(gyro.userAcceleration, Vector3f(7, 8, 9));
    EXPECT_EQ(GetGyroAttitude().z, 1.0f);
    EXPECT_EQ(host->DarevHostMainGyroIndex(), 0);
    GetGyroscopeValues() = previousGyro;

    gEngineHostPlayer.settings.accelerometerFrequency = 0;
    EXPECT_EQ(host->DarevHostAccelerometerFrequency(), 0);
    host->DarevHostAddAcceleration(0.5f, 0, 0, 1.0);
    EXPECT_EQ(GetAcceleration(), Vector3f(0.5f, 0, 0));
    // Takes the added sample out again, so later tests do not find it.
    ClearAccelerationEvents();

    NotificationStore& store = GetNotificationStore();
    // The store outlives the test and may already hold entries, so the check is for one more than
    // before.
    const size_t remoteBefore = store.GetRemoteNotifications().size();
    host->DarevHostReceiveRemoteNotification(nlohmann::json::parse(R"({"aps":{"alert":"Hi"}})"));
    ASSERT_EQ(store.GetRemoteNotifications().size(), remoteBefore + 1);
    EXPECT_EQ(store.GetRemoteNotifications().back().alertBody, "Hi");
    const uint8_t token[] = {1, 2, 3};
    host->DarevHostRegisterDeviceToken(token, sizeof(token));
    // Stops the test if there is no token, because the next line dereferences the optional.
    ASSERT_TRUE(store.GetDeviceToken().has_value());
    EXPECT_EQ(*store.GetDeviceToken(), (std::vector<uint8_t>{1, 2, 3}));

    host->DarevHostBannerLoaded(nullptr);
    host->DarevHostBannerClicked(nullptr, true);
    host->DarevHostInterstitialLoaded(nullptr);
    EXPECT_TRUE(IsPlatformEventRaised(kPlatformEventBannerLoaded));
    EXPECT_TRUE(IsPlatformEventRaised(kPlatformEventBannerClicked));
    EXPECT_TRUE(IsPlatformEventRaised(kPlatformEventInterstitialLoaded));
    // With no script method to call the dispatch only lowers the flags.
    DispatchPlatformEvents();
    EXPECT_FALSE(IsPlatformEventRaised(kPlatformEventBannerLoaded));
}
