/*
 * Copies values from the loaded player and quality settings into the plain forms the host reads,
 * and reports when the settings are absent.
 */
#include "Runtime/settings/HostSettings.h"

#include "Runtime/settings/PlayerSettings.h"
#include "Runtime/settings/QualitySettings.h"

const PlayerHostSettings* GetPlayerSettingsForHost()
{
    const PlayerSettings* player = GetPlayerSettingsPtr();
    if (player == nullptr)
        return nullptr;
    // One static record serves all calls: the returned pointer stays the same and the next call
    // overwrites its contents, so a caller that needs the old values must copy them.
    static PlayerHostSettings settings;
    settings.defaultScreenOrientation = player->defaultScreenOrientation;
    settings.targetIOSGraphics = player->targetIOSGraphics;
    settings.targetResolution = player->targetResolution;
    settings.accelerometerFrequency = player->accelerometerFrequency;
    settings.allowedAutorotateToPortrait = player->allowedAutorotateToPortrait;
    settings.allowedAutorotateToPortraitUpsideDown = player->allowedAutorotateToPortraitUpsideDown;
    settings.allowedAutorotateToLandscapeRight = player->allowedAutorotateToLandscapeRight;
    settings.allowedAutorotateToLandscapeLeft = player->allowedAutorotateToLandscapeLeft;
    settings.useOSAutorotation = player->useOSAutorotation;
    settings.use32BitDisplayBuffer = player->use32BitDisplayBuffer;
    settings.use24BitDepthBuffer = player->use24BitDepthBuffer;
    return &settings;
}

bool GetQualityAntiAliasingForHost(int* samples)
{
    // On false, *samples is left untouched, so the caller needs its own default.
    const QualitySettings* quality = GetQualitySettingsPtr();
    if (quality == nullptr)
        return false;
    *samples = quality->GetCurrent().antiAliasing;
    return true;
}
