// The project settings in the records the host's engine side reads: what the player entry
// points hand over for the player settings and the current quality level's anti-aliasing.
#pragma once

#include "Runtime/iphone/PlayerEntryPoints.h"

// Null before the player settings are loaded; refreshed on every call (main thread).
const PlayerHostSettings* GetPlayerSettingsForHost();
// False without quality settings.
bool GetQualityAntiAliasingForHost(int* samples);
