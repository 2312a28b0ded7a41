/*
 * Keeps one process-wide record of three screen sizes and two orientations, and answers the screen
 * manager's queries from it. Script requests arrive through the manager's methods and are stored,
 * turned to suit the orientation in force. The host reports the real surface through
 * UpdateSurfaceSize and the back buffer through SetCurrentRenderingSize, and these set the current
 * size that GetWidth and GetHeight return. A request therefore shows in the current size after the
 * next host report, not at once. The record has no lock.
 */
#include "Runtime/handheld/ScreenManagerIPhone.h"

#include <algorithm>
#include <string>
#include <utility>

#include "Platform/Host/HostCallbacks.h"
#include "Runtime/core/device/DeviceInfo.h"
#include "Runtime/core/logging/Console.h"
#include "Runtime/core/logging/Log.h"
#include "Runtime/gfxdevice/DeviceCapabilities.h"
#include "Runtime/gfxdevice/GfxDevice.h"
#include "Runtime/gfxdevice/RenderWindowRect.h"

namespace
{
ScreenState gScreenState;

// What the idle timer reports while enabled.
constexpr int kIdleTimerSleepTimeout = 15;

bool IsPortraitOrientation(int orientation)
{
    return orientation == kPortrait || orientation == kPortraitUpsideDown;
}

bool IsLandscapeOrientation(int orientation)
{
    return orientation == kLandscapeLeft || orientation == kLandscapeRight;
}

// A square fits both ways round, and an orientation that is neither portrait nor landscape, such
// as unknown, fits any size, so neither case leads to a swap.
bool SizeFitsOrientation(int width, int height, int orientation)
{
    if (IsPortraitOrientation(orientation))
        return height >= width;
    if (IsLandscapeOrientation(orientation))
        return width >= height;
    return true;
}

bool HasRequestedSize()
{
    return gScreenState.requestedWidth > 0 && gScreenState.requestedHeight > 0;
}

// Keeps a script's resolution request the right way round across rotations.
void FitRequestedSizeToOrientation(int orientation)
{
    if (HasRequestedSize() &&
        !SizeFitsOrientation(gScreenState.requestedWidth, gScreenState.requestedHeight, orientation))
        std::swap(gScreenState.requestedWidth, gScreenState.requestedHeight);
}
}

ScreenState& GetScreenState()
{
    return gScreenState;
}

void ResetScreenState()
{
    gScreenState = ScreenState{};
}

void ScreenManagerIPhone::RequestResolution(int width, int height, bool fullScreen, int preferredRefreshRate)
{
    // The host builds the main surface at the requested size: a side past the largest texture or
    // renderbuffer the device takes would leave the screen without a picture (or bring the driver
    // down), so such a request is refused and the one before it stays. Before the device exists
    // (the host's own first request) its limits are not known yet.
    if (IsGfxDeviceCreated())
    {
        const DeviceCapabilities& caps = GetDeviceCapabilities();
        // Either limit can be the smaller one, and the surface has to satisfy both. A result of 0
        // or less means no usable limit, and the check is skipped. The same limit holds for both
        // sides, so testing before the swap below gives the same answer as testing after it.
        const int largest = std::min(caps.maxTextureSize, caps.maxRenderTextureSize);
        if (largest > 0 && (width > largest || height > largest))
        {
            LogError("Screen.SetResolution: " + std::to_string(width) + " x " + std::to_string(height) +
                     " is larger than the graphics device can render (" + std::to_string(largest) +
                     " a side); the resolution stays as it was");
            return;
        }
    }
    // The base class receives the size as the script gave it, before any swap, and hears nothing
    // of a refused request.
    ScreenManager::RequestResolution(width, height, fullScreen, preferredRefreshRate);
    if (width > 0 && height > 0)
    {
        // Under auto-rotation the content's present orientation decides which way round the
        // request goes, otherwise the requested one does. With portrait in force, 1920 x 1080 is
        // stored as 1080 x 1920. A size with a side of 0 or less is stored unswapped, and such a
        // side counts as not requested.
        const int orientation = gScreenState.requestedOrientation == kAutoRotation ? gScreenState.contentOrientation
                                                                                  : gScreenState.requestedOrientation;
        if (!SizeFitsOrientation(width, height, orientation))
            std::swap(width, height);
    }
    gScreenState.requestedWidth = width;
    gScreenState.requestedHeight = height;
}

bool ScreenManagerIPhone::SetResolutionImmediate(int, int, bool, int)
{
    return true;
}

ScreenResolution ScreenManagerIPhone::GetCurrentResolution() const
{
    return ScreenResolution{gScreenState.currentWidth, gScreenState.currentHeight, 60};
}

int ScreenManagerIPhone::GetSleepTimeout() const
{
    const auto isEnabled = GetDarevHostCallbacks().IsIdleTimerEnabled;
    // A host without the query hook counts as having its idle timer on. -1 stands for a timer that
    // is off.
    return !isEnabled || isEnabled() ? kIdleTimerSleepTimeout : -1;
}

void ScreenManagerIPhone::SetSleepTimeout(int timeout)
{
    // The timer can just be switched on or off, so the number of seconds is not kept: a timeout of
    // 30 turns it on and reads back as kIdleTimerSleepTimeout.
    if (const auto setEnabled = GetDarevHostCallbacks().SetIdleTimerEnabled)
        setEnabled(timeout != -1);
}

int ScreenManagerIPhone::GetWidth() const
{
    return gScreenState.currentWidth;
}

int ScreenManagerIPhone::GetHeight() const
{
    return gScreenState.currentHeight;
}

float ScreenManagerIPhone::GetDPI() const
{
    return iphone::GetDeviceDPI();
}

void ScreenManagerIPhone::SetRequestedOrientation(int orientation)
{
    ScreenManager::SetRequestedOrientation(orientation);
    gScreenState.requestedOrientation = orientation;
    // Turns the stored request alone; the current size keeps its value until the host reports
    // again.
    FitRequestedSizeToOrientation(orientation);
}

int ScreenManagerIPhone::GetScreenOrientation() const
{
    return gScreenState.contentOrientation;
}

void ScreenManagerIPhone::SetScreenOrientation(int)
{
    PrintConsole("DO NOT CALL ScreenManagerIPhone::SetScreenOrientation\n");
}

void UpdateSurfaceSize(int width, int height, int orientation)
{
    gScreenState.systemWidth = width;
    gScreenState.systemHeight = height;

    // The surface's shape wins over the reported orientation when they disagree, as they can in
    // the middle of a rotation. Portrait with 1136 x 640 becomes landscape left; a square surface
    // keeps what was reported.
    if (IsPortraitOrientation(orientation) && width > height)
        orientation = orientation == kPortrait ? kLandscapeLeft : kLandscapeRight;
    else if (IsLandscapeOrientation(orientation) && height > width)
        orientation = orientation == kLandscapeLeft ? kPortraitUpsideDown : kPortrait;
    gScreenState.contentOrientation = orientation;

    // Has to come before the current size is derived. A request of 640 x 960 on a 1136 x 640
    // landscape surface turns to 960 x 640, which becomes the current size while the system size
    // stays 1136 x 640.
    FitRequestedSizeToOrientation(orientation);
    gScreenState.currentWidth = gScreenState.requestedWidth > 0 ? gScreenState.requestedWidth : width;
    gScreenState.currentHeight = gScreenState.requestedHeight > 0 ? gScreenState.requestedHeight : height;
}

void SetCurrentRenderingSize(int width, int height)
{
    gScreenState.currentWidth = width;
    gScreenState.currentHeight = height;
    // The size is recorded first, so a window-rect function that reads the state back sees the new
    // values.
    if (const auto setWindowRect = GetRenderWindowRectFunction())
        setWindowRect(width, height);
}

void GetRenderingResolution(int& width, int& height)
{
    width = gScreenState.requestedWidth > 0 ? gScreenState.requestedWidth : gScreenState.currentWidth;
    height = gScreenState.requestedHeight > 0 ? gScreenState.requestedHeight : gScreenState.currentHeight;
}

void GetSystemResolution(int& width, int& height)
{
    width = gScreenState.systemWidth;
    height = gScreenState.systemHeight;
}

bool IsOrientationAllowed(int bits)
{
    const ScreenManager* manager = GetScreenManagerPtr();
    // The argument is a bit mask, not an orientation number. Without a manager nothing is allowed.
    return manager && (manager->GetAllowedOrientations() & bits) != 0;
}

uint32_t PlatformOrientationMask(int requestedOrientation, int allowedOrientations)
{
    if (requestedOrientation == kAutoRotation)
    {
        uint32_t mask = 0;
        // Script masks keep orientation n at bit n - 1, the platform at bit n. Allowed
        // orientations 1 and 3 come in as 5 and leave as 10; an empty mask stays 0.
        for (int orientation = kPortrait; orientation <= kLandscapeRight; ++orientation)
            if (allowedOrientations & (1 << (orientation - 1)))
                mask |= 1u << orientation;
        return mask;
    }
    if (requestedOrientation >= kPortrait && requestedOrientation <= kLandscapeRight)
        return 1u << requestedOrientation;
    return 1u << kPortrait;
}
