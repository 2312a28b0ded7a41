// The player's entry points and settings that the engine side of the host interface calls. The
// player loop module installs them; until it does the engine cannot start, and the start-up
// reports the engine's failure. Null members are entry points not installed.
#pragma once

#include <cstdint>

// The player settings the host reads.
struct PlayerHostSettings
{
    int32_t defaultScreenOrientation = 0; // 0 portrait, 1 upside down, 2 landscape right, 3 left, 4 auto
    int32_t targetIOSGraphics = -1;       // -1 automatic, else the highest allowed rendering API
    int32_t targetResolution = 0;
    int32_t accelerometerFrequency = 60;
    bool allowedAutorotateToPortrait = true;
    bool allowedAutorotateToPortraitUpsideDown = true;
    bool allowedAutorotateToLandscapeRight = true;
    bool allowedAutorotateToLandscapeLeft = true;
    bool useOSAutorotation = true;
    bool use32BitDisplayBuffer = true;
    bool use24BitDepthBuffer = true;
};

struct PlayerEntryPoints
{
    void (*PlayerInitializeRuntime)(int argc) = nullptr;
    // The scripting metadata of the data's scripting folder; not installed means none to load.
    bool (*ScriptingInitMetadata)(const char* scriptingFolder) = nullptr;
    bool (*PlayerInitEngineNoGraphics)(const char* dataFolder, const char* applicationFolder) = nullptr;
    bool (*PlayerInitEngineGraphics)() = nullptr;
    void (*PlayerLoadFirstLevel)() = nullptr;
    bool (*PlayerLoop)(bool batchMode, bool render) = nullptr;
    bool (*PlayerShutdown)(bool fullCleanup, bool forced) = nullptr;
    void (*PlayerStaticCleanup)() = nullptr;
    int (*GetPlayerPause)() = nullptr;
    void (*SetPlayerPause)(int state) = nullptr;
    void (*SetPlayerFocus)(bool focused) = nullptr;
    // The stored target frame rate (-1 until scripts set one).
    int (*GetTargetFrameRate)() = nullptr;
    // Null before the project settings are loaded.
    const PlayerHostSettings* (*GetPlayerSettings)() = nullptr;
    // The current quality level's anti-aliasing sample count; false without quality settings.
    bool (*GetQualityAntiAliasing)(int* samples) = nullptr;
    bool (*IsScreenshotRequested)() = nullptr;
    void (*CaptureScreenshotNow)() = nullptr;
    // The per-frame input step (motion sensors, touches, controllers), from the input modules.
    void (*UpdateInputFrame)() = nullptr;
    // Raises the displays-updated event and gives scripts the new display list.
    void (*UpdateDisplayList)() = nullptr;
};

void SetPlayerEntryPoints(const PlayerEntryPoints& entryPoints);
const PlayerEntryPoints& GetPlayerEntryPoints();
