/*
 * Drives the player's pause, focus, quit, start-up and shut-down calls and checks what scripts,
 * audio and the console get to see of them. A listener component turns the application messages
 * into strings in one global list, which the fixture empties before each of its tests. The tests
 * compare that list as a whole, so a missing, doubled or misplaced message fails. Manager slots
 * are filled through scoped holders, because several calls do nothing while their settings are
 * absent. Most of the start-up tests run in a child process that reports through its exit code,
 * since they start or tear down engine state the other tests need.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "Runtime/core/gameobjects/GameObject.h"
#include "Runtime/core/logging/Console.h"
#include "Runtime/core/modules/GlobalCallbacks.h"
#include "Runtime/core/objects/ManagerContext.h"
#include "Runtime/core/objects/MessageHandler.h"
#include "Runtime/core/objects/ObjectMap.h"
#include "Runtime/handheld/InputManager.h"
#include "Runtime/handheld/KeyNames.h"
#include "Runtime/persistence/PersistentManager.h"
#include "Runtime/player/EngineInitialization.h"
#include "Runtime/player/EngineLifecycle.h"
#include "Runtime/player/PlayerLifecycle.h"
#include "Runtime/settings/BuildSettings.h"
#include "Runtime/settings/PlayerSettings.h"
#include "Tests/Runtime/core/gameobjects/GameObjectTestFixture.h"
#include "Tests/Runtime/core/objects/EngineTestEnvironment.h"
#include "Tests/Runtime/core/time/ServicesTestSupport.h"
#include "Tests/Support/RecordingAudio.h"

namespace player_lifecycle_tests
{
// The quit test also sends its audio calls here, so that one list shows the order between script
// messages and audio.
std::vector<std::string> gApplicationMessages;

// Takes the application messages the player sends to every active game object.
class ApplicationMessageListener : public ::Component
{
    DECLARE_OBJECT_CLASS(ApplicationMessageListener, ::Component, 106, false)
public:
    using ::Component::Component;
};

// The bool travels as a number: zero reads "(false)", anything else "(true)", so a pause sent with
// 1 is stored as "OnApplicationPause(true)".
void RecordBoolMessage(const char* name, const MessageData& data)
{
    gApplicationMessages.push_back(std::string(name) + (data.data != 0 ? "(true)" : "(false)"));
}

// The constant exists for its initializer, which hands over the class registration during static
// initialization, before any test runs.
const bool gListenerRegistered = AddTestClassRegistration([] {
    RegisterClassCallbacks(
        ApplicationMessageListener::kClassID, &ApplicationMessageListener::RegisterClass,
        [] {
            // The handlers ignore the receiving object, so the list gets one entry per listener
            // and message; the exact comparisons in the tests rely on there being one listener.
            RegisterMessageHandler(
                ApplicationMessageListener::kClassID, kOnApplicationPause,
                [](Object*, int, MessageData& data) { RecordBoolMessage("OnApplicationPause", data); },
                kMessageParameterBool);
            RegisterMessageHandler(
                ApplicationMessageListener::kClassID, kOnApplicationFocus,
                [](Object*, int, MessageData& data) { RecordBoolMessage("OnApplicationFocus", data); },
                kMessageParameterBool);
            // Quit carries no value, hence parameter type 0 and the bare name in the list.
            RegisterMessageHandler(
                ApplicationMessageListener::kClassID, kOnApplicationQuit,
                [](Object*, int, MessageData&) { gApplicationMessages.push_back("OnApplicationQuit"); }, 0);
        },
        nullptr, nullptr);
});

class PlayerLifecycleTest : public GameObjectTest
{
protected:
    void SetUp() override
    {
        GameObjectTest::SetUp();
        // The list is global and still holds the previous test's messages at this point.
        gApplicationMessages.clear();
        GameObjectTestClasses::AttachComponent<ApplicationMessageListener>(Make("listener"));
    }

};

// Build settings of data from the given version, loaded for the scope; the player runs again
// when they go.
class LoadedBuildSettings
{
public:
    explicit LoadedBuildSettings(const char* version = "4.6.5f1")
    {
        // The version is written before the awake, so that anything the awake derives from it sees
        // the given text.
        m_Settings->m_Version = version;
        m_Settings->AwakeFromLoad(kAwakeDefault);
    }
    // The body runs before m_Settings is destroyed, and the order matters: without build settings
    // SetPlayerPause changes nothing, so a player left paused would stay so for the next test.
    ~LoadedBuildSettings() { SetPlayerPause(kPlayerRunning); }
    // A copy would resume the player at its own end as well, while the first scope still counts on
    // its pause.
    LoadedBuildSettings(const LoadedBuildSettings&) = delete;
    LoadedBuildSettings& operator=(const LoadedBuildSettings&) = delete;

private:
    // In its slot before the constructor's body runs and until after the destructor's.
    ScopedManager<BuildSettings> m_Settings{kBuildSettingsSlot};
};

TEST_F(PlayerLifecycleTest, PausingTwiceSendsOnePauseAndResumingSendsOneResume)
{
    // Being static, the list is usable in the lambda without a capture; it also survives a
    // repeated run of the test, hence the clear.
    static std::vector<std::string> audioCalls;
    audioCalls.clear();
    ScopedRecordingAudio audio([](const std::string& call) { audioCalls.push_back(call); });

    // Before the build settings are loaded nothing changes, not even the stored state.
    SetPlayerPause(kPlayerPaused);
    EXPECT_EQ(GetPlayerPause(), kPlayerRunning);
    EXPECT_TRUE(gApplicationMessages.empty());

    {
        LoadedBuildSettings settings;
        SetPlayerPause(kPlayerPaused);
        // The repeat must be swallowed by the comparison with the stored state, for scripts and
        // for audio.
        SetPlayerPause(kPlayerPaused);
        EXPECT_EQ(GetPlayerPause(), kPlayerPaused);
        EXPECT_EQ(gApplicationMessages, std::vector<std::string>{"OnApplicationPause(true)"});

        SetPlayerPause(kPlayerRunning);
        SetPlayerPause(kPlayerRunning);
        EXPECT_EQ(GetPlayerPause(), kPlayerRunning);
    }
    // The scope's end has asked for the running state a third time by now; the player ran already,
    // so there is still a single resume.
    EXPECT_EQ(gApplicationMessages,
              (std::vector<std::string>{"OnApplicationPause(true)", "OnApplicationPause(false)"}));
    EXPECT_EQ(audioCalls, (std::vector<std::string>{"audio pause", "audio resume"}));
}

TEST_F(PlayerLifecycleTest, FocusChangesReachScriptsOnlyWithBuildSettingsOfDataAfter261f3)
{
    // No build settings are loaded yet, so there is no version to decide by and nothing is sent.
    SetPlayerFocus(false);
    EXPECT_TRUE(gApplicationMessages.empty());
    {
        // The last version that gets no focus message; the one below differs only in its final
        // number, which pins the boundary between 3 and 4.
        LoadedBuildSettings old("2.6.1f3");
        SetPlayerFocus(false);
        EXPECT_TRUE(gApplicationMessages.empty());
    }

    LoadedBuildSettings settings("2.6.1f4");
    // The two earlier losses of focus sent nothing, and they must not make this one count as a
    // repeat.
    SetPlayerFocus(false);
    SetPlayerFocus(true);
    EXPECT_EQ(gApplicationMessages,
              (std::vector<std::string>{"OnApplicationFocus(false)", "OnApplicationFocus(true)"}));
}

// Focus loss calls the host's reset of the input axes, which does nothing on this platform.
TEST_F(PlayerLifecycleTest, LosingFocusLeavesHeldInputAlone)
{
    ScopedManager<InputManager> input{kInputManagerSlot};
    LoadedBuildSettings settings;
    // A key and a joystick axis are held, so that a reset reaching either of them would show after
    // the focus loss.
    input->SetKeyState(StringToKey("space"), true);
    input->SetJoystickAxis(1, 0, 0.5f);
    SetPlayerFocus(false);
    EXPECT_TRUE(input->GetKey(StringToKey("space")));
    EXPECT_EQ(input->GetJoystickAxis(1, 0), 0.5f);
    // Gives the focus back, so that the next test does not start without it.
    SetPlayerFocus(true);
}

TEST_F(PlayerLifecycleTest, SwitchingRunInBackgroundOnResumesAPausedPlayer)
{
    // Needed for the pause below to take effect at all.
    LoadedBuildSettings build;
    ScopedManager<PlayerSettings> player{kPlayerSettingsSlot};
    SetPlayerPause(kPlayerPaused);
    // Switching the setting off must leave the pause alone; only switching it on resumes.
    SetRunInBackground(false);
    EXPECT_EQ(GetPlayerPause(), kPlayerPaused);
    SetRunInBackground(true);
    EXPECT_TRUE(player->runInBackground);
    EXPECT_EQ(GetPlayerPause(), kPlayerRunning);
    EXPECT_EQ(gApplicationMessages,
              (std::vector<std::string>{"OnApplicationPause(true)", "OnApplicationPause(false)"}));
}

TEST_F(PlayerLifecycleTest, QuitTellsScriptsThenStopsVideoAndSetsTheQuitFlag)
{
    // The static pointer lets the lambda reach the fixture's list without a capture, and both
    // kinds of entries land in one sequence.
    static std::vector<std::string>* messages;
    messages = &gApplicationMessages;
    ScopedRecordingAudio audio([](const std::string& call) { messages->push_back(call); });
    ScopedManager<InputManager> input{kInputManagerSlot};

    // Without player settings there is nobody to tell.
    Object* const previousPlayerSettings = GetManagerFromContext(kPlayerSettingsSlot);
    // The slot is emptied by hand, and its former occupant is kept for the end of the test.
    SetManagerInContext(kPlayerSettingsSlot, nullptr);
    PlayerSendQuit();
    EXPECT_TRUE(gApplicationMessages.empty());
    // The early return must come before the flag too: a quit that told nobody does not count as
    // requested.
    EXPECT_FALSE(input->m_QuitRequested);

    {
        ScopedManager<PlayerSettings> playerSettings{kPlayerSettingsSlot};
        PlayerSendQuit();
    }
    // Comes after the inner scope, whose holder works on the same slot and would otherwise have
    // the last word.
    SetManagerInContext(kPlayerSettingsSlot, previousPlayerSettings);
    EXPECT_TRUE(input->m_QuitRequested);
    EXPECT_EQ(gApplicationMessages, (std::vector<std::string>{"OnApplicationQuit", "video textures stop"}));
}

TEST(PlayerStartupTest, MissingMainDataStopsTheStartWithItsMessage)
{
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "player-startup-no-main-data";
    // Does not fail when the folder is left from an earlier run; what matters is that it holds no
    // mainData.
    std::filesystem::create_directories(folder);
    ConsoleCapture console;
    EXPECT_FALSE(PlayerInitEngineNoGraphics(folder.c_str(), folder.c_str()));
    // The file, by the whole path tried, and the cause first, then the start-up's own text, both
    // on the error stream.
    EXPECT_EQ(console.Text(), (folder / "mainData").string() + ": missing\nNo mainData file was found, quitting player!\n");
    EXPECT_EQ(console.LastLevel(), kConsoleLevelPrintError);
    std::filesystem::remove_all(folder);
}

// The graphics start-up and the final clean-up run in a child process, so that the rest of the
// program keeps its engine.
TEST(PlayerStartupTest, GraphicsStartPrintsTheBannerOnce)
{
    // A fresh process: a fork of this one may inherit locks its other threads held.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The callback appends the console text it sees and a bar, so a second run would leave two
    // bars and fail the comparison with afterFirst. The search from position 0 demands the banner
    // at the very start, the one from position 1 rules out a second banner. Everything the
    // callback uses is static, as it captures nothing.
    EXPECT_EXIT(
        {
            ConsoleCapture console;
            // The graphicsInitialized callbacks run once, after the banner.
            static ConsoleCapture* bannerConsole = &console;
            static std::string seenByCallback;
            GetGlobalCallbacks().graphicsInitialized.Register([] { seenByCallback += bannerConsole->Text() + "|"; });
            const bool first = InitializeEngineGraphics();
            const std::string afterFirst = console.Text();
            const bool second = InitializeEngineGraphics();
            const bool once = console.Text() == afterFirst;
            // Without the engine's resource file here the error shader's lookup reports after it.
            const std::string banner = "Initialize engine version: 4.6.5f1 (c2bb1d7d067c)\n";
            std::exit(first && second && once && IsEngineGraphicsInitialized() && afterFirst.rfind(banner, 0) == 0 &&
                              afterFirst.find(banner, 1) == std::string::npos &&
                              seenByCallback == afterFirst + "|"
                          ? 0
                          : 1);
        },
        testing::ExitedWithCode(0), "");
}

// The three objects cover the states a clean-up could pass over: a plain scene object, one with
// hide flags and a persistent one.
TEST(PlayerStartupTest, CleanupAllObjectsLeavesNoObjectAndEmptiesTheManagerSlots)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The child exits with 0 only if no object is found and the slots from 1 up are empty. The
    // empty pattern accepts whatever it prints on the error stream.
    EXPECT_EXIT(
        {
            GameObject& scene = GameObjectTestClasses::MakeGameObject("scene");
            GameObject& kept = GameObjectTestClasses::MakeGameObject("kept");
            kept.SetHideFlags(4);
            GameObject& asset = GameObjectTestClasses::MakeGameObject("asset");
            asset.SetIsPersistent(true);
            (void)scene;
            CleanupAllObjects();

            std::vector<InstanceID> left;
            FindObjectsOfClassID(0, &left, false);
            bool slotsEmpty = true;
            for (int slot = 1; slot < kManagerSlotCount; ++slot)
                slotsEmpty = slotsEmpty && GetManagerFromContext(slot) == nullptr;
            std::exit(left.empty() && slotsEmpty ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}
// The passes in their order: scene objects, then those kept from scene loads, assets, kept assets, and
// the global managers from the last slot down, slot 0 after every other object. Runs in the child.
void ExitWithCleanupOrderMatching()
{
    // Static, because the callback captures nothing and can reach only its label and statics.
    static std::vector<std::string> order;
    const ObjectEventCallback record = [](void* label, Object*, int eventKind) {
        if (eventKind == kObjectEventWillDestroy)
            order.push_back(static_cast<const char*>(label));
    };
    // Listed in another order than the expected one, and its reverse differs too, so that neither
    // creation order nor its reverse passes for the right passes.
    const struct
    {
        const char* name;
        bool persistent;
        uint32_t hideFlags;
    } objects[] = {{"asset", true, 0}, {"kept asset", true, 4}, {"kept", false, 4}, {"scene", false, 0}};
    for (const auto& entry : objects)
    {
        GameObject& gameObject = GameObjectTestClasses::MakeGameObject(entry.name);
        gameObject.SetIsPersistent(entry.persistent);
        gameObject.SetHideFlags(entry.hideFlags);
        // The label is handed over as a bare pointer and read back when the object goes; the names
        // are string literals, so they are still there then.
        gameObject.AddEvent(record, const_cast<char*>(entry.name));
    }
    std::vector<std::string> expected = {"scene", "kept", "asset", "kept asset"};
    // The events keep pointers into these strings until the clean-up. A fixed static array never
    // moves them, and each string gets its final text before its data is taken.
    static std::string slotNames[kManagerSlotCount];
    // The last slot, one in the middle and slot 0 stand for the whole descent; the loop runs
    // downwards because it also appends to the expected order.
    for (int slot : {kManagerSlotCount - 1, 5, 0})
    {
        // A slot already filled keeps its manager; an empty one gets a PlayerSettings object, as
        // only the slot's position matters here.
        if (GetManagerFromContext(slot) == nullptr)
            SetManagerInContext(slot, CreateObjectOfType<PlayerSettings>(kMemManager));
        slotNames[slot] = "slot " + std::to_string(slot);
        GetManagerFromContext(slot)->AddEvent(record, slotNames[slot].data());
        expected.push_back(slotNames[slot]);
    }
    CleanupAllObjects();
    std::exit(order == expected ? 0 : 1);
}

TEST(PlayerStartupTest, CleanupAllObjectsGoesSceneFirstAndTheManagersFromTheLastSlotDown)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(ExitWithCleanupOrderMatching(), testing::ExitedWithCode(0), "");
}
} // namespace player_lifecycle_tests

namespace player_lifecycle_tests
{
// The pause state is sampled from inside the audio recorder, when the video stop arrives; by the
// quit test above that call follows the message to scripts. The second static clean-up must simply
// return, for the child reaches its exit with 0 only after both calls.
TEST(PlayerStartupTest, ShutdownTellsScriptsWhilePausedThenTearsDownAndTheStaticCleanupRunsOnce)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            static int32_t pauseAtQuit;
            pauseAtQuit = -1;
            static ScopedRecordingAudio audio([](const std::string& call) {
                // The value stays -1 until this call comes, which marks that no stop was seen.
                if (call == "video textures stop")
                    pauseAtQuit = GetPlayerPause();
            });
            // The manager is deleted with every other object by the shut-down; its holder is kept
            // reachable from a static so that the leak check at the child's exit leaves it alone.
            static ScopedManager<PlayerSettings>* const playerSettings =
                new ScopedManager<PlayerSettings>(kPlayerSettingsSlot);
            (void)playerSettings;
            InitializePlayerRuntime();
            PlayerShutdown(true);
            const bool tornDown = !IsEngineRunning() && GetPersistentManagerPtr() == nullptr;
            PlayerStaticCleanup();
            PlayerStaticCleanup();
            std::exit(tornDown && pauseAtQuit == kPlayerPaused ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}
} // namespace player_lifecycle_tests
