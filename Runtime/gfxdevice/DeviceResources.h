// Reloading every device resource after a lost context. The texture, shader and
// render-texture modules install the reload steps; a step nobody installed is skipped.
#pragma once

struct DeviceResourceReloadFunctions
{
    void (*reloadAllTextures)(bool unload, bool upload, int argument) = nullptr;
    void (*reloadAllShaders)() = nullptr;
    void (*releaseAllRenderTextures)() = nullptr;
};

void SetDeviceResourceReloadFunctions(const DeviceResourceReloadFunctions& functions);
const DeviceResourceReloadFunctions& GetDeviceResourceReloadFunctions();

enum DeviceResourceFlags
{
    kReloadRenderTextures = 1,
    kReloadShaders = 2,
    kReloadTextures = 4,
    kReloadAllDeviceResources = 7,
};

// Textures (4), then shaders (2), then render textures (1).
void ReloadDeviceResources(int flags);
