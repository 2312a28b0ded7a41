// The platform's screen manager and the screen state it reads: the host writes the state
// whenever the main view changes size or rotates and reads it every frame; the manager only
// records what scripts ask for (sizes put the right way round for the orientation) and never
// changes the screen itself. Uses the device information (DPI) and the host's idle timer.
#pragma once

#include <cstdint>

#include "Runtime/handheld/ScreenManager.h"

// One process-wide record, filled by the host's first surface update.
struct ScreenState
{
    int32_t systemWidth = 0;
    int32_t systemHeight = 0;
    int32_t currentWidth = 0;
    int32_t currentHeight = 0;
    int32_t requestedWidth = -1;
    int32_t requestedHeight = -1;
    int32_t contentOrientation = kScreenOrientationUnknown;
    int32_t requestedOrientation = kScreenOrientationUnknown;
};

ScreenState& GetScreenState();
// Back to the start values (sizes zero, no request).
void ResetScreenState();

class ScreenManagerIPhone : public ScreenManager
{
public:
    void RequestResolution(int width, int height, bool fullScreen, int preferredRefreshRate) override;
    bool SetResolutionImmediate(int width, int height, bool fullScreen, int refreshRate) override;
    ScreenResolution GetCurrentResolution() const override;
    int GetSleepTimeout() const override;
    void SetSleepTimeout(int timeout) override;
    int GetWidth() const override;
    int GetHeight() const override;
    float GetDPI() const override;
    void SetRequestedOrientation(int orientation) override;
    int GetScreenOrientation() const override;
    void SetScreenOrientation(int orientation) override;
};

// The host's main view has a new vader size or content orientation.
void UpdateSurfaceSize(int width, int height, int orientation);
// The back buffer was made with this size.
void SetCurrentRenderingSize(int width, int height);

// Readers for the host: the requested size where above 0, else the current size.
void GetRenderingResolution(int& width, int& height);
void GetSystemResolution(int& width, int& height);
// Whether the global screen manager's allowed-orientation mask has any of the bits.
bool IsOrientationAllowed(int bits);

// The platform's supported-orientation mask (bit 1 << orientation) for a requested
// orientation: the allowed orientations under auto-rotation, the one orientation for 1-4,
// portrait for anything else.
uint32_t PlatformOrientationMask(int requestedOrientation, int allowedOrientations);
