// The player's life as the host drives it: the runtime set-up at process start, the engine's
// start before and after graphics, the pause state and focus, the quit notice, the shut-down
// and the static clean-up at process exit. Builds on EngineInitialization and the global-manager
// loading and the settings managers; the audio's pause and video stop go through the engine's IAudio.
#pragma once

#include <cstdint>

constexpr int32_t kPlayerRunning = 0;
constexpr int32_t kPlayerPaused = 2;

// Once per process, on the main thread: records it, gives it its temporary allocator and
// registers PlayerStaticCleanup to run at exit.
void InitializePlayerRuntime();
// "mainData" must exist in the data folder; makes the persistent manager, starts the engine and
// preloads the first global managers. Failures are printed to the console; false stops the host.
bool PlayerInitEngineNoGraphics(const char* dataFolder, const char* applicationFolder);
bool PlayerInitEngineGraphics();
// The loaded managers into their slots, then the first scene ("mainData"), read before returning.
void LoadFirstScene();
// Nothing while the state does not change or before the build settings are loaded.
void SetPlayerPause(int32_t state);
int32_t GetPlayerPause();
// "OnApplicationFocus" goes out for data built after 2.6.1f3.
void SetPlayerFocus(bool focus);
// The player settings' flag; switching it on resumes a paused player.
void SetRunInBackground(bool runInBackground);
// Scripts get "OnApplicationQuit"; the loading thread stops before anything is torn down.
void PlayerSendQuit();
// Pauses without messages, sends the quit notice, then tears the engine down; the preload
// manager goes before the persistent manager, which goes last.
void PlayerShutdown(bool fullCleanup);
// At process exit; a second call does nothing.
void PlayerStaticCleanup();
const char* GetPlayerDataFolder();
