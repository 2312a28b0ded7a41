/*
 * Takes the player through its life: runtime set-up, engine start in two stages around graphics,
 * first scene, pause and focus changes, quit and shut-down. The stages share the data folder, the
 * pause state and the initialised flag, and must run in that order, since the graphics stage
 * relies on the folder and persistent manager set up before it. Pause and focus changes are passed
 * to the engine's managers and then to scripts as messages.
 */
#include "Runtime/player/PlayerLifecycle.h"

#include "Runtime/persistence/SerializedFile.h"

#include <cstdlib>
#include <string>

#include "Runtime/core/files/CurrentDirectory.h"
#include "Runtime/core/files/FileUtility.h"
#include "Runtime/core/logging/Console.h"
#include "Runtime/core/memory/AllocatorHub.h"
#include "Runtime/core/modules/IAudio.h"
#include "Runtime/core/modules/ModuleInterfaces.h"
#include "Runtime/core/objects/MessageHandler.h"
#include "Runtime/core/objects/MessageIdentifier.h"
#include "Runtime/core/searches/GameObjectSearches.h"
#include "Runtime/core/strings/PathNameUtility.h"
#include "Runtime/core/strings/VersionNumber.h"
#include "Runtime/core/sync/CurrentThread.h"
#include "Runtime/core/time/TimeManager.h"
#include "Runtime/gfxdevice/DeviceCapabilities.h"
#include "Runtime/imgui/GUIStyle.h"
#include "Runtime/handheld/HardwareStatistics.h"
#include "Runtime/handheld/InputBindings.h"
#include "Runtime/handheld/InputManager.h"
#include "Runtime/handheld/PlayerPrefs.h"
#include "Runtime/handheld/ScreenManager.h"
#include "Runtime/handheld/TouchInput.h"
#include "Runtime/persistence/GlobalManagerLoading.h"
#include "Runtime/persistence/PathNamePersistentManager.h"
#include "Runtime/persistence/PersistentManager.h"
#include "Runtime/persistence/SerializedFile.h"
#include "Runtime/player/EngineInitialization.h"
#include "Runtime/player/LevelLoading.h"
#include "Runtime/player/PreloadManager.h"
#include "Runtime/serialize/AwakeQueue.h"
#include "Runtime/settings/BuildSettings.h"
#include "Runtime/settings/PlayerSettings.h"

namespace player_lifecycle
{
// Set by the runtime set-up and cleared by the static clean-up, so each does its work only when
// the other's turn has passed.
bool gInitialized = false;
int32_t gPauseState = kPlayerRunning;
// Kept from the first start-up stage because the graphics stage receives no folder and needs it to
// name a faulty file.
std::string gDataFolder;
// The hardware report's request, held from graphics start-up to shutdown.
WWW* gHardwareStatistics = nullptr;

// Data built by versions up to 2.6.1f3 never had focus messages. Read from the loaded settings
// each time, so that settings read again are followed.
bool SendsFocusMessages(const BuildSettings& settings)
{
    // The comparison below is strict: data built by 2.6.1f3 itself gets no focus messages, while
    // the next higher version number does.
    static const uint32_t lastVersionWithoutFocus = VersionStringToNumber("2.6.1f3");
    return settings.GetVersionNumber() > lastVersionWithoutFocus;
}

void SendBoolToActiveGameObjects(const MessageIdentifier& message, bool value)
{
    MessageData data;
    data.type = kMessageParameterBool;
    data.data = value ? 1 : 0;
    SendMessageToActiveGameObjects(message, data);
}

void SendHardwareStatisticsForProject()
{
    const PlayerSettings* settings = GetPlayerSettingsPtr();
    if (settings == nullptr)
        return;
    HardwareStatisticsApplication application;
    application.enableHWStatistics = settings->enableHWStatistics;
    application.bundleIdentifier = settings->iPhoneBundleIdentifier;
    if (const BuildSettings* build = GetBuildSettingsPtr())
        application.version = build->m_Version;
    SendHardwareStatistics(gHardwareStatistics, application);
}

// One line naming a data file by its path in the bundle and why it cannot be loaded, before the
// start-up failure's own text.
// The whole path, so a start from a mistyped --bundle says which folder it tried.
void PrintDataFileFault(const std::string& dataFolder, const char* fileName)
{
    const std::string path = AppendPathName(dataFolder, fileName);
    std::string fault = DescribeSerializedFileFault(path);
    // No fault was found in the file's own format although loading it failed, so a general word
    // stands in for the reason.
    if (fault.empty())
        fault = "corrupt";
    PrintConsoleError("%s: %s\n", path.c_str(), fault.c_str());
}

void StaticCleanupAtExit()
{
    PlayerStaticCleanup();
}
} // namespace player_lifecycle

void InitializePlayerRuntime()
{
    using namespace player_lifecycle;
    // A repeated call returns before the exit hook is registered again.
    if (gInitialized)
        return;
    RecordMainThreadID();
    gInitialized = true;
    GetAllocatorHub().ThreadInitialize(0);
    std::atexit(StaticCleanupAtExit);
}

bool PlayerInitEngineNoGraphics(const char* dataFolder, const char* applicationFolder)
{
    using namespace player_lifecycle;
    // Tested with the full path, because the current directory has not been switched yet, and
    // before the persistent manager is made, so a missing file leaves nothing to take down.
    if (!IsFileCreated(AppendPathName(dataFolder, "mainData")))
    {
        PrintDataFileFault(dataFolder, "mainData");
        PrintConsoleError("No mainData file was found, quitting player!\n");
        return false;
    }
    PersistentManager& persistentManager = CreatePersistentManager();
    gDataFolder = dataFolder;
    // From here on relative names, such as "mainData" below, are meant to be found in the data
    // folder.
    SetCurrentDirectory(dataFolder);
    // The default resources are mapped to a path under the application folder, while the built-in
    // extras below keep a path relative to the data folder.
    persistentManager.SetPathRemap("library/darev default resources",
                                   AppendPathName(applicationFolder, "Data/darev default resources"));
    persistentManager.SetPathRemap("resources/darev_builtin_extra", "Resources/darev_builtin_extra");

    if (!InitializeEngine())
    {
        PrintConsoleError("PlayerInitEngineNoGraphics: InitializeEngine failed\n");
        return false;
    }
    // An empty string means success; any other text is the reason for the failure.
    const std::string error = PreloadGlobalManagers("mainData");
    if (!error.empty())
    {
        PrintDataFileFault(dataFolder, "mainData");
        PrintConsoleError("PlayerInitEngineNoGraphics settings: %s\n", error.c_str());
        return false;
    }
    return true;
}

bool PlayerInitEngineGraphics()
{
    using namespace player_lifecycle;
    if (!InitializeEngineGraphics())
    {
        PrintConsole("PlayerInitEngineGraphics: InitializeEngineGraphics failed\n");
        return false;
    }
    // The device must exist before its capabilities can be judged, and an unsupported one stops
    // the start before the remaining managers are loaded.
    const std::string unsupported = GetGpuUnsupportedReason(GetDeviceCapabilities());
    if (!unsupported.empty())
    {
        PrintConsole("PlayerInitEngineGraphics: GPU not supported; %s\n", unsupported.c_str());
        return false;
    }
    const std::string error = PlayerLoadGlobalManagers("mainData");
    if (!error.empty())
    {
        PrintDataFileFault(gDataFolder, "mainData");
        PrintConsole("PlayerInitEngineGraphics: %s\n", error.c_str());
        return false;
    }
    // Sent only after the managers have loaded, because the report takes its switch and bundle
    // identifier from the player settings and does nothing without them.
    SendHardwareStatisticsForProject();
    GUIStyle::SetDefaultFont(nullptr);
    return true;
}

void LoadFirstScene()
{
    AwakeQueue managers(kMemTempAlloc);
    CollectManagersIntoContext(managers);
    PlayerLoadFirstLevel();
    // Fetched and reset after the scene is read: the load happens inside the call above, and its
    // duration should not be counted as game time.
    if (TimeManager* time = GetTimeManagerPointer())
        time->ResetTime();
}

void SetPlayerPause(int32_t state)
{
    using namespace player_lifecycle;
    // A request made before the build settings load is dropped, not remembered; the host has to
    // repeat it later.
    if (state == gPauseState || GetBuildSettingsPtr() == nullptr)
        return;
    // Audio and time treat every state but 0 as paused, while the cursor changes and the message
    // to scripts look for 2 exactly. Going from 0 to 1 therefore pauses the audio, yet scripts
    // receive "OnApplicationPause" with false.
    if (IAudio* audio = GetIAudio())
        audio->SetPause(state != kPlayerRunning);
    if (TimeManager* time = GetTimeManagerPointer())
        time->NotifyPauseChanged(state != kPlayerRunning);
    if (state == kPlayerPaused)
    {
        if (ScreenManager* screen = GetScreenManagerPtr())
        {
            screen->SetCursorInsideWindow(false);
            screen->SetAllowCursorLock(false);
        }
    }
    // Stored before the message goes out, so a script handler that asks for the state sees the new
    // one, and one that sets the same state again returns at once.
    gPauseState = state;
    SendBoolToActiveGameObjects(kOnApplicationPause, state == kPlayerPaused);
}

int32_t GetPlayerPause()
{
    return player_lifecycle::gPauseState;
}

void SetPlayerFocus(bool focus)
{
    using namespace player_lifecycle;
    const BuildSettings* settings = GetBuildSettingsPtr();
    if (settings == nullptr)
        return;
    // Input is reset whenever focus is lost, even for data too old to receive the focus message.
    if (!focus)
        ResetInputAxes();
    if (SendsFocusMessages(*settings))
        SendBoolToActiveGameObjects(kOnApplicationFocus, focus);
}

void SetRunInBackground(bool runInBackground)
{
    PlayerSettings* settings = GetPlayerSettingsPtr();
    // An unchanged flag returns early, so switching it on a second time does not resume a player
    // that was paused in between.
    if (settings == nullptr || settings->runInBackground == runInBackground)
        return;
    settings->runInBackground = runInBackground;
    // Switching the flag off does not pause anything; it only changes the setting.
    if (runInBackground)
        SetPlayerPause(kPlayerRunning);
}

void PlayerSendQuit()
{
    using namespace player_lifecycle;
    // Without player settings nothing below happens, not even the stop of the preload manager;
    // PlayerShutdown still destroys that manager itself.
    if (GetPlayerSettingsPtr() == nullptr)
        return;
    if (InputManager* input = GetInputManagerPointer())
        input->m_QuitRequested = true;
    MessageData none;
    SendMessageToActiveGameObjects(kOnApplicationQuit, none);
    if (IAudio* audio = GetIAudio())
        audio->StopVideoTextures();
    if (ScreenManager* screen = GetScreenManagerPtr())
    {
        // Gives the pointer back to the user: visible, unlocked and no longer allowed to lock.
        screen->SetShowCursor(true);
        screen->SetCursorInsideWindow(false);
        screen->SetLockCursor(false);
        screen->SetAllowCursorLock(false);
    }
    // Comes after the quit message, so script handlers still run with the preload manager working.
    if (PreloadManager* preload = GetPreloadManagerPtr())
        preload->Stop();
}

void PlayerShutdown(bool fullCleanup)
{
    using namespace player_lifecycle;
    // Written directly instead of through SetPlayerPause, so audio and time are not notified
    // either.
    gPauseState = kPlayerPaused;
    PlayerSendQuit();
    DestroyPreloadManager();
    ReleaseHardwareStatistics(gHardwareStatistics);
    // Follows the quit message, so preferences that scripts change in their quit handlers are
    // included.
    PlayerPrefs::Sync();
    ShutdownInput();
    if (fullCleanup)
        CleanupEngine();
    // Done whether or not a full clean-up was asked for; only the engine's own clean-up depends on
    // the flag.
    DestroyPersistentManager();
}

void PlayerStaticCleanup()
{
    using namespace player_lifecycle;
    if (!gInitialized)
        return;
    // Cleared first, so the exit hook does nothing if the host has already made this call.
    gInitialized = false;
    gDataFolder.clear();
    AllocatorHub& hub = GetAllocatorHub();
    hub.FrameMaintenance(true);
    // Undoes the ThreadInitialize made in InitializePlayerRuntime, so the hub must not be
    // maintained for this thread after it.
    hub.ThreadCleanup();
}

const char* GetPlayerDataFolder()
{
    // Points into the stored string: empty before the engine starts, and no longer usable once the
    // folder is set again or cleared by the static clean-up.
    return player_lifecycle::gDataFolder.c_str();
}
