// The engine's side of the host interface over the running test engine: the real player's
// pause state, loop and settings managers. Steps that start or end the engine run in a child
// process.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "Runtime/core/time/TimeManager.h"
#include "Runtime/gfxdevice/GfxDeviceCreation.h"
#include "Runtime/gfxdevice/opengles/GLESHost.h"
#include "Runtime/handheld/InputManager.h"
#include "Runtime/handheld/MotionInput.h"
#include "Runtime/handheld/Notifications.h"
#include "Runtime/handheld/PlatformEvents.h"
#include "Runtime/handheld/PlayerPrefs.h"
#include "Runtime/handheld/ScreenManager.h"
#include "Runtime/handheld/TouchInput.h"
#include "Runtime/player/EngineHostInterface.h"
#include "Runtime/player/PlayerLifecycle.h"
#include "Runtime/player/PlayerLoop.h"
#include "Runtime/settings/BuildSettings.h"
#include "Runtime/settings/PlayerSettings.h"
#include "Runtime/settings/QualitySettings.h"
#include "Runtime/text/Font.h"
#include "Tests/Runtime/core/files/TemporaryFolder.h"
#include "Tests/Runtime/core/time/ServicesTestSupport.h"
#include "Tests/Support/RecordingAudio.h"

namespace
{
// Gives each test its own host interface and its own player settings in the manager slot, and
// counts frames from the moment the fixture was made.
class EngineHostInterfaceTest : public testing::Test
{
protected:
    // The font frame is read before the body makes the host, so Frames() counts from a point where
    // this host has run nothing yet.
    EngineHostInterfaceTest() : m_FirstFontFrame(GetFontFrame()) { host = std::make_unique<EngineHostInterface>(); }

    // The player's frames since the test began: every frame moves the font frame on once.
    int Frames() const { return static_cast<int>(GetFontFrame() - m_FirstFontFrame); }

    std::unique_ptr<EngineHostInterface> host;
    ScopedManager<PlayerSettings> settings{kPlayerSettingsSlot};

private:
    uint32_t m_FirstFontFrame;
};

// Build settings loaded for the scope, so that the player takes pause states; it runs again
// when they go.
class EngineHostBuildSettings
{
public:
    // m_Settings is made by its member initialiser before this body runs, so the settings exist
    // when they are filled in here.
    EngineHostBuildSettings()
    {
        m_Settings->m_Version = "4.6.5f1";
        m_Settings->AwakeFromLoad(kAwakeDefault);
    }
    // A destructor's body runs before its members go, so the player is set running while the build
    // settings are still loaded. Once they were gone the change of pause state would no longer be
    // taken, and later tests would start paused.
    ~EngineHostBuildSettings() { SetPlayerPause(kPlayerRunning); }
    EngineHostBuildSettings(const EngineHostBuildSettings&) = delete;
    EngineHostBuildSettings& operator=(const EngineHostBuildSettings&) = delete;

private:
    ScopedManager<BuildSettings> m_Settings{kBuildSettingsSlot};
};
} // namespace

TEST_F(EngineHostInterfaceTest, AFailingEngineEndsTheProcessWithStatusOne)
{
    // In this style the child starts the program afresh and runs up to the death test, instead of
    // going on from a fork that may hold locks of the engine's other threads.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The console writes to standard output; the death test reads standard error.
    EXPECT_EXIT(
        {
            dup2(STDERR_FILENO, STDOUT_FILENO);
            host->DarevHostInitEngine("/no-such-bundle");
        },
        testing::ExitedWithCode(1), "   engine intialization failed");
}

TEST_F(EngineHostInterfaceTest, TheDefaultOrientationSettingBecomesTheRequestedOrientation)
{
    // Other tests may have left a screen manager in place. Only one made here is released at the
    // end; an existing one just gets its requested orientation back.
    const bool madeHere = GetScreenManagerPtr() == nullptr;
    if (madeHere)
        CreateScreenManager();
    const int previous = GetScreenManager().GetRequestedOrientation();
    const struct
    {
        int code;
        int requested;
    } cases[] = {{0, kPortrait}, {1, kPortraitUpsideDown}, {2, kLandscapeRight}, {3, kLandscapeLeft}, {4, kAutoRotation}};
    for (const auto& c : cases)
    {
        settings->defaultScreenOrientation = c.code;
        host->ApplyScreenSettings();
        EXPECT_EQ(GetScreenManager().GetRequestedOrientation(), c.requested) << c.code;
    }
    settings->allowedAutorotateToLandscapeLeft = false;
    host->ApplyScreenSettings();
    // The question is put as a mask with one bit for each orientation, orientation n at bit n - 1:
    // orientation 3, for example, is asked as 1 << 2 = 4.
    EXPECT_FALSE(host->DarevHostIsOrientationAllowed(1 << (kLandscapeLeft - 1)));
    EXPECT_TRUE(host->DarevHostIsOrientationAllowed(1 << (kLandscapeRight - 1)));
    // Applied once more so that a screen manager that outlives the test does not keep landscape
    // left barred.
    settings->allowedAutorotateToLandscapeLeft = true;
    host->ApplyScreenSettings();
    GetScreenManager().SetRequestedOrientation(previous);
    if (madeHere)
        ReleaseScreenManager();
}

TEST_F(EngineHostInterfaceTest, QuitEndsTheProcessWithStatusZeroAfterShutdownAtTheNextNormalFrame)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    ScopedManager<InputManager> input{kInputManagerSlot};
    input->m_QuitRequested = true;
    // A forced frame never acts on the request.
    host->DarevHostRunFrameForced();
    // The count shows that the forced frame really ran. Had it acted on the request, the process
    // would have ended before this line.
    EXPECT_EQ(Frames(), 1);
    EXPECT_EXIT(
        {
            // The shut-down sends the quit notice (which stops the video textures) before the exit.
            static ScopedRecordingAudio audio([](const std::string& call) {
                // The death test matches standard error, so this text appears only if the quit
                // notice went out before the process ended. Other audio calls are let through
                // without a word.
                if (call == "video textures stop")
                    std::fprintf(stderr, "quit sent\n");
            });
            host->DarevHostRunFrame();
        },
        testing::ExitedWithCode(0), "quit sent");
}

// A host that takes quit requests ends the run itself: the frame hands the request over, once a
// frame, and neither shuts the engine down nor ends the process.
TEST_F(EngineHostInterfaceTest, AQuitIsHandedToAHostThatTakesIt)
{
    ScopedManager<InputManager> input{kInputManagerSlot};
    // The callback is a plain function pointer, so its lambda can capture nothing and the counter
    // has to be static. It is set to zero on its own line because a static keeps its value when
    // the test runs again.
    static int sHandedOver;
    sHandedOver = 0;
    const DarevHostCallbacks previous = GetDarevHostCallbacks();
    // Starts from the callbacks in place so that only the quit request is handled differently
    // during the test.
    DarevHostCallbacks callbacks = previous;
    callbacks.DarevQuitRequested = [] { ++sHandedOver; };
    SetDarevHostCallbacks(callbacks);
    host->DarevHostRunFrame();
    EXPECT_EQ(sHandedOver, 0);
    input->m_QuitRequested = true;
    host->DarevHostRunFrame();
    EXPECT_EQ(sHandedOver, 1);
    EXPECT_EQ(Frames(), 2);
    // The input manager is still in its slot, which shows that the frame did not shut the engine
    // down.
    EXPECT_NE(GetInputManagerPointer(), nullptr);
    // Lowered before the old callbacks return: a normal frame that found the request still up and
    // no callback to take it would end the test process.
    input->m_QuitRequested = false;
    SetDarevHostCallbacks(previous);
}

TEST_F(EngineHostInterfaceTest, PausingStopsFramesAndWritesThePreferences)
{
    TemporaryFolder folder;
    // The folder function is a plain pointer whose lambda cannot capture, so the path reaches it
    // through a static, set anew for each run.
    static std::string sPrefsFolder;
    sPrefsFolder = folder.Path();
    const PlayerPrefsFolderFunction previous = GetPlayerPrefsFolderFunction();
    SetPlayerPrefsFolderFunction([] { return sPrefsFolder; });
    PlayerPrefs::SetInt("paused", 1);
    EngineHostBuildSettings build;

    host->DarevHostSetPaused(true);
    EXPECT_EQ(GetPlayerPause(), kPlayerPaused);
    EXPECT_TRUE(host->DarevHostIsPaused());
    EXPECT_TRUE(std::filesystem::exists(GetPlayerPrefsFilePath()));
    host->DarevHostRunFrame();
    // The normal frame returned without running the player loop, so the font frame has not moved.
    EXPECT_EQ(Frames(), 0);
    // A forced frame runs whatever the pause.
    host->DarevHostRunFrameForced();
    EXPECT_EQ(Frames(), 1);

    host->DarevHostSetPaused(false);
    EXPECT_FALSE(host->DarevHostIsPaused());
    host->DarevHostRunFrame();
    // One forced frame during the pause and one normal frame after it make two.
    EXPECT_EQ(Frames(), 2);

    // The emptied preferences are written while the folder function still points at the temporary
    // folder. With the function put back first, the Sync would write them to the program's own
    // place.
    PlayerPrefs::DeleteAll();
    PlayerPrefs::Sync();
    SetPlayerPrefsFolderFunction(previous);
}

TEST_F(EngineHostInterfaceTest, SettingsAnswersFollowTheirRules)
{
    // target is the graphics setting stored in the player settings and api the version the host
    // asks about. A target of 2 lets 2 through and refuses 3 and 4, a target of 3 lets 3 through
    // and refuses 4, and -1 lets even 4 through.
    struct AllowedCase
    {
        int target;
        int api;
        bool allowed;
    };
    for (const AllowedCase& c : {AllowedCase{2, 2, true}, AllowedCase{2, 3, false}, AllowedCase{2, 4, false},
                                 AllowedCase{-1, 4, true}, AllowedCase{3, 3, true}, AllowedCase{3, 4, false}})
    {
        settings->targetIOSGraphics = c.target;
        EXPECT_EQ(host->DarevHostIsRenderingAPIAllowed(c.api), c.allowed) << c.target << " / " << c.api;
    }

    struct ValueCase
    {
        int stored;
        bool present;
        int answer;
    };
    // A stored 8 is cut to 4 and -1 is raised to 0, while 2 passes unchanged. In the third case 3
    // is stored but the slot is empty, so the answer is 0.
    for (const ValueCase& c : {ValueCase{8, true, 4}, ValueCase{-1, true, 0}, ValueCase{3, false, 0},
                               ValueCase{2, true, 2}})
    {
        Object* const previous = GetManagerFromContext(kQualitySettingsSlot);
        QualitySettings* quality = CreateObjectOfType<QualitySettings>(kMemManager);
        quality->m_QualitySettings[0].antiAliasing = c.stored;
        SetManagerInContext(kQualitySettingsSlot, c.present ? quality : nullptr);
        EXPECT_EQ(host->DarevHostAntiAliasingLevel(), c.answer) << "anti-aliasing " << c.stored;
        // The old manager goes back into the slot before the test's object is destroyed, so the
        // slot never points at a dead object.
        SetManagerInContext(kQualitySettingsSlot, previous);
        DestroySingleObject(quality);
    }

    const int previousRate = GetTargetFrameRate();
    // Zero and negative rates mean the default of 30, 61 is cut to 60, and 45 lies within the
    // range and is answered as stored.
    for (const ValueCase& c : {ValueCase{-1, true, 30}, ValueCase{0, true, 30}, ValueCase{61, true, 60},
                               ValueCase{45, true, 45}})
    {
        SetTargetFrameRate(c.stored);
        EXPECT_EQ(host->DarevHostTargetFrameRate(), c.answer) << "stored " << c.stored;
    }
    SetTargetFrameRate(previousRate);

    // Both values differ from the defaults checked further down (true and 0), so those later
    // answers cannot come from this object.
    settings->use32BitDisplayBuffer = false;
    settings->targetResolution = 6;
    EXPECT_FALSE(host->DarevHostUse32bitDisplayBuffer());
    EXPECT_EQ(host->DarevHostTargetResolution(), 6);
    // Before the settings are loaded the host sees their defaults.
    Object* const loaded = GetManagerFromContext(kPlayerSettingsSlot);
    SetManagerInContext(kPlayerSettingsSlot, nullptr);
    EXPECT_TRUE(host->DarevHostUse32bitDisplayBuffer());
    EXPECT_EQ(host->DarevHostTargetResolution(), 0);
    // The loop above left targetIOSGraphics at 3, which refuses API 4. The answer true therefore
    // comes from the defaults and not from the stored settings.
    EXPECT_TRUE(host->DarevHostIsRenderingAPIAllowed(4));
    // Put back before the fixture's ScopedManager ends, so that it finds its own settings in the
    // slot.
    SetManagerInContext(kPlayerSettingsSlot, loaded);
}

TEST_F(EngineHostInterfaceTest, InputForwardersReachTheInputManager)
{
    // Without an input manager they change nothing.
    host->DarevHostSetKeyState(32, true);
    ScopedManager<InputManager> input{kInputManagerSlot};
    host->DarevHostSetKeyState(host->DarevHostKeyCodeFromName("joystick 1 button 0"), true);
    // The key reads as down straight after the forwarder, with no input frame in between. The name
    // resolves to key code 350.
    EXPECT_TRUE(input->GetKeyDown(350));
    host->DarevHostSetJoystickAxis(2, 3, 0.5f);
    // The write for joystick 12 must not spill into joystick 2: axis 3 of that one still reads 0.5
    // below and not 1.0.
    host->DarevHostSetJoystickAxis(12, 3, 1.0f);
    EXPECT_EQ(input->GetJoystickAxis(2, 3), 0.5f);
    // An unknown name answers 0 and raises nothing.
    EXPECT_EQ(host->DarevHostKeyCodeFromName("no such key"), 0);
}

TEST_F(EngineHostInterfaceTest, AFrameTimeStepMakesEveryFrameAdvanceTheTimeByIt)
{
    ScopedManager<TimeManager> time{kTimeManagerSlot};
    host->DarevHostSetFrameTimeStep(0.25f);
    host->DarevHostRunFrame();
    host->DarevHostRunFrame();
    // Two frames of 0.25 make 0.5. Both values are exact in binary, so the comparison needs no
    // tolerance.
    EXPECT_EQ(time->GetCurTime(), 0.5);
    host->DarevHostSetFrameTimeStep(0.0f);
    EXPECT_EQ(time->GetFrameTimeStep(), 0.0f);
}

TEST(EngineHostInterface, RegistersTheOpenGLESDeviceWhileItLives)
{
    {
        // The inner block ends the host's life, and with it the registration: the same lookup that
        // finds a function here finds none after the closing brace.
        std::unique_ptr<DarevHostInterface> host = CreateEngineHostInterface();
        EXPECT_NE(GetGfxDeviceCreateFunction(RendererIdFromRenderingAPI(2)), nullptr);
        EXPECT_NE(GetGfxDeviceCreateFunction(RendererIdFromRenderingAPI(3)), nullptr);
        // No host callbacks: no context to start the device on.
        EXPECT_FALSE(InitGLESContextFromHost(2));
    }
    EXPECT_EQ(GetGfxDeviceCreateFunction(RendererIdFromRenderingAPI(2)), nullptr);
}

namespace engine_host_input_steps
{
// The recording callbacks are plain function pointers and can reach the text only through a
// global.
std::string gInputSteps;
}

TEST_F(EngineHostInterfaceTest, ProcessInputReadsSensorsThenTheInputFrameOnlyUnpaused)
{
    using engine_host_input_steps::gInputSteps;
    gInputSteps.clear();
    const DarevHostCallbacks previous = GetDarevHostCallbacks();
    // Starts from a new set of callbacks rather than from the previous one, so that only the three
    // steps set here are recorded.
    DarevHostCallbacks callbacks;
    callbacks.UpdateMotionSensors = [] { gInputSteps += "motion "; };
    callbacks.PollGameControllers = [] { gInputSteps += "controllers "; };
    callbacks.StopDeviceOrientationNotifications = [] { gInputSteps += "orientation "; };
    SetDarevHostCallbacks(callbacks);

    // The input frame ends with the host's controller poll.
    host->DarevHostProcessInput();
    {
        // The build settings have to be loaded before the pause is asked for, or it would not be
        // taken. The end of the block sets the player running again before the input is shut down.
        EngineHostBuildSettings build;
        SetPlayerPause(kPlayerPaused);
        host->DarevHostProcessInput();
    }
    // The input shut-down ends the host's device-orientation notifications.
    ShutdownInput();
    SetDarevHostCallbacks(previous);
    // "motion" and "controllers" stand here once although the input was processed twice: the call
    // made during the pause added neither.
    EXPECT_EQ(gInputSteps, "motion controllers orientation ");
}

TEST_F(EngineHostInterfaceTest, SensorNotificationAndAdvertForwardersReachTheirStores)
{
    // This is a copy, while gyro below is a reference into the same store, so the readings can be
    // put back whole once they have been checked.
    const GyroscopeValues previousGyro = GetGyroscopeValues();
    host->DarevHostSetGyroRotationRate(1, 2, 3);
    host->DarevHostSetGyroRotationRateUnbiased(4, 5, 6);
    host->DarevHostSetGravity(0, -1, 0);
    host->DarevHostSetUserAcceleration(7, 8, 9);
    host->DarevHostSetAttitude(0, 0, 1, 0);
    const GyroscopeValues& gyro = GetGyroscopeValues();
    EXPECT_EQ(gyro.rotationRate, Vector3f(1, 2, 3));
    EXPECT_EQ(gyro.rotationRateUnbiased, Vector3f(4, 5, 6));
    EXPECT_EQ(gyro.gravity, Vector3f(0, -1, 0));
    EXPECT_EQ(gyro.userAcceleration, Vector3f(7, 8, 9));
    EXPECT_EQ(GetGyroAttitude().z, 1.0f);
    EXPECT_EQ(host->DarevHostMainGyroIndex(), 0);
    GetGyroscopeValues() = previousGyro;

    settings->accelerometerFrequency = 0;
    EXPECT_EQ(host->DarevHostAccelerometerFrequency(), 0);
    host->DarevHostAddAcceleration(0.5f, 0, 0, 1.0);
    EXPECT_EQ(GetAcceleration(), Vector3f(0.5f, 0, 0));
    // The acceleration event lies in a store shared by the program and would be read by later
    // tests.
    ClearAccelerationEvents();

    NotificationStore& store = GetNotificationStore();
    // The store may already hold notifications from elsewhere, so the test counts from the present
    // size.
    const size_t remoteBefore = store.GetRemoteNotifications().size();
    host->DarevHostReceiveRemoteNotification(nlohmann::json::parse(R"({"aps":{"alert":"Hi"}})"));
    // Asserted and not merely expected, because the next line reads back(), which needs at least
    // one entry.
    ASSERT_EQ(store.GetRemoteNotifications().size(), remoteBefore + 1);
    EXPECT_EQ(store.GetRemoteNotifications().back().alertBody, "Hi");
    const uint8_t token[] = {1, 2, 3};
    host->DarevHostRegisterDeviceToken(token, sizeof(token));
    ASSERT_TRUE(store.GetDeviceToken().has_value());
    EXPECT_EQ(*store.GetDeviceToken(), (std::vector<uint8_t>{1, 2, 3}));

    host->DarevHostBannerLoaded(nullptr);
    host->DarevHostBannerClicked(nullptr, true);
    host->DarevHostInterstitialLoaded(nullptr);
    // The forwarders only raise a flag for each event. Scripts are told later, when
    // DispatchPlatformEvents goes through the raised flags on its own call.
    EXPECT_TRUE(IsPlatformEventRaised(kPlatformEventBannerLoaded));
    EXPECT_TRUE(IsPlatformEventRaised(kPlatformEventBannerClicked));
    EXPECT_TRUE(IsPlatformEventRaised(kPlatformEventInterstitialLoaded));
    // With no script method to call the dispatch only lowers the flags.
    DispatchPlatformEvents();
    EXPECT_FALSE(IsPlatformEventRaised(kPlatformEventBannerLoaded));
}
