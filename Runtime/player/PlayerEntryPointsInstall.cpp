/*
 * Fills the table of functions through which the host drives the player, adapting signatures with
 * small lambdas where the host's and the player's differ.
 */
#include "Runtime/player/PlayerEntryPointsInstall.h"

#include "Runtime/iphone/PlayerEntryPoints.h"
#include "Runtime/iphone/TouchInput.h"
#include "Runtime/player/PlayerLifecycle.h"
#include "Runtime/player/PlayerLoop.h"
#include "Runtime/player/Screenshot.h"
#include "Runtime/settings/HostSettings.h"

void InstallPlayerEntryPoints()
{
    // Works on a copy of the installed table, so members not assigned below keep their values.
    // Nothing takes effect until the copy is stored back at the end.
    PlayerEntryPoints entryPoints = GetPlayerEntryPoints();
    entryPoints.PlayerInitializeRuntime = [](int) { InitializePlayerRuntime(); };
    entryPoints.PlayerInitEngineNoGraphics = PlayerInitEngineNoGraphics;
    entryPoints.PlayerInitEngineGraphics = PlayerInitEngineGraphics;
    entryPoints.PlayerLoadFirstLevel = LoadFirstScene;
    // The frame always renders; the host's batch-mode switch has no meaning for this player.
    entryPoints.PlayerLoop = [](bool, bool) { return PlayerLoop(); };
    // The second flag is ignored, and true is returned on every call because PlayerShutdown
    // reports no result.
    entryPoints.PlayerShutdown = [](bool fullCleanup, bool)
    {
        PlayerShutdown(fullCleanup);
        return true;
    };
    entryPoints.PlayerStaticCleanup = PlayerStaticCleanup;
    // The pause state crosses the host interface as a plain int, in both directions.
    entryPoints.GetPlayerPause = [] { return static_cast<int>(GetPlayerPause()); };
    entryPoints.SetPlayerPause = [](int state) { SetPlayerPause(state); };
    entryPoints.SetPlayerFocus = SetPlayerFocus;
    entryPoints.GetTargetFrameRate = GetTargetFrameRate;
    entryPoints.GetPlayerSettings = GetPlayerSettingsForHost;
    entryPoints.GetQualityAntiAliasing = GetQualityAntiAliasingForHost;
    entryPoints.UpdateInputFrame = UpdateInputFrame;
    entryPoints.IsScreenshotRequested = IsScreenshotRequested;
    entryPoints.CaptureScreenshotNow = CaptureScreenshot;
    SetPlayerEntryPoints(entryPoints);
}
