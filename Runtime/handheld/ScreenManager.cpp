/*
 * Implements the platform-independent part of the screen manager. Requests wait in the m_Requested
 * fields, where -1 means none, until ApplyRequestedResolution passes them to the virtual
 * SetResolutionImmediate, which changes nothing in this base class. Code that needs the real state
 * asks the virtual getters, not the fields, because a subclass may answer differently. The single
 * global instance must be created before GetScreenManager is called.
 */
#include "Runtime/handheld/ScreenManager.h"

#include <cmath>
#include <memory>

#include "Platform/Host/HostCallbacks.h"
#include "Runtime/core/logging/Assert.h"
#include "Runtime/core/logging/FormatString.h"
#include "Runtime/core/logging/Log.h"
#include "Runtime/core/math/SaturatingInt.h"
#include "Runtime/core/objects/ObjectMap.h"
#include "Runtime/handheld/ScreenManagerIPhone.h"
#include "Runtime/textures/LowerResBlitTexture.h"

// Without a blit texture the object map is not asked at all: the screen manager may outlive it
// or come without one.
ScreenManager::~ScreenManager()
{
    // Engine shutdown destroys every object, and then the map, before the screen manager goes.
    if (m_LowerResBlitTexture == 0 || gObjectMap == nullptr)
        return;
    // Looking the id up again means a texture that was already destroyed elsewhere is simply not
    // found, and is not destroyed twice.
    if (Object* texture = FindObjectInMap(m_LowerResBlitTexture))
        DestroySingleObject(texture);
}

LowerResBlitTexture* ScreenManager::GetLowerResBlitTexture()
{
    if (m_LowerResBlitTexture != 0 && gObjectMap != nullptr)
    {
        if (Object* existing = FindObjectInMap(m_LowerResBlitTexture))
            return static_cast<LowerResBlitTexture*>(existing);
    }
    LowerResBlitTexture* texture = LowerResBlitTexture::Create();
    // Reached on first use, and again if the earlier texture has left the object map. A failed
    // creation stores 0, so the next call tries again.
    m_LowerResBlitTexture = texture != nullptr ? texture->GetInstanceID() : 0;
    return texture;
}

void ScreenManager::RequestResolution(int width, int height, bool fullScreen, int preferredRefreshRate)
{
    m_RequestedWidth = width;
    m_RequestedHeight = height;
    m_RequestedFullScreen = fullScreen ? 1 : 0;
    m_RequestedRefreshRate = preferredRefreshRate;
}

// A size request wins over a lone full-screen request and clears it too. After
// RequestResolution(1280, 720, true, 60) this calls SetResolutionImmediate(1280, 720, true, 60),
// sets all four fields to -1 and returns true. True means a request was consumed, not that the
// mode changed: the result of SetResolutionImmediate is ignored.
bool ScreenManager::ApplyRequestedResolution()
{
    if (m_RequestedWidth != -1 && m_RequestedHeight != -1)
    {
        SetResolutionImmediate(m_RequestedWidth, m_RequestedHeight, m_RequestedFullScreen == 1,
                               m_RequestedRefreshRate);
        m_RequestedWidth = m_RequestedHeight = m_RequestedFullScreen = m_RequestedRefreshRate = -1;
        return true;
    }
    if (m_RequestedFullScreen != -1)
    {
        ApplyFullScreen(m_RequestedFullScreen != 0);
        m_RequestedFullScreen = -1;
        return true;
    }
    return false;
}

bool ScreenManager::SetResolutionImmediate(int, int, bool, int)
{
    return false;
}

ScreenResolution ScreenManager::GetCurrentResolution() const
{
    return ScreenResolution{GetWidth(), GetHeight(), 0};
}

void ScreenManager::SetCursorInsideWindow(bool inside)
{
    m_CursorInsideWindow = inside;
    // Setting the current value again gives an overriding SetShowCursor the chance to act on the
    // new flag, which is why the flag is stored first.
    SetShowCursor(GetShowCursor());
}

void ScreenManager::SetScreenSize(float width, float height)
{
    // The sides are the integer parts of value + 0.5; a value that is no number or past what an int
    // holds has none (its conversion is undefined), so the screen keeps the size it has.
    const float roundedWidth = width + 0.5f;
    const float roundedHeight = height + 0.5f;
    // Both sides are checked before either is stored, so the size never ends up half updated. For
    // example 1023.5 x 767.4 becomes 1024 x 767.
    if (!FitsInt32(roundedWidth) || !FitsInt32(roundedHeight))
    {
        LogError(
            FormatString("The screen size cannot be %g x %g: it stays %d x %d", width, height, m_Width, m_Height));
        return;
    }
    m_Width = static_cast<int>(roundedWidth);
    m_Height = static_cast<int>(roundedHeight);
}

void ScreenManager::SetAllowedOrientation(int bits, bool enabled)
{
    if (enabled)
        m_AllowedOrientations |= bits;
    else
        m_AllowedOrientations &= ~bits;
    // Asked after the mask has changed, so the host can decide on the new set; it runs even when
    // the bits were already as wanted.
    if (const auto attemptRotation = GetDarevHostCallbacks().AttemptRotationToDeviceOrientation)
        attemptRotation();
}

void ScreenManager::ApplyFullScreen(bool fullScreen)
{
    if (fullScreen != IsFullScreen())
        SetResolutionImmediate(GetWidth(), GetHeight(), fullScreen, 0);
}

void ScreenManager::SetAllowCursorLock(bool allow)
{
    m_AllowCursorLock = allow;
    // Withdrawing permission also drops a lock that is held; allowing it again does not bring the
    // lock back.
    if (!allow)
        SetLockCursor(false);
}

void ScreenManager::ApplyAutorotationSettings(const AutorotationSettings& settings)
{
    SetAllowedOrientation(kAllowPortrait, settings.portrait);
    SetAllowedOrientation(kAllowPortraitUpsideDown, settings.portraitUpsideDown);
    SetAllowedOrientation(kAllowLandscapeRight, settings.landscapeRight);
    SetAllowedOrientation(kAllowLandscapeLeft, settings.landscapeLeft);
}

void ScreenManager::ApplyDefaultOrientation(int code)
{
    // The codes do not follow the enum's order: code 2 is kLandscapeRight (4) and code 3 is
    // kLandscapeLeft (3), so adding one to the code would swap the landscapes.
    static constexpr int kOrientationOfCode[] = {kPortrait, kPortraitUpsideDown, kLandscapeRight, kLandscapeLeft};
    if (code >= 0 && code < 4)
        SetRequestedOrientation(kOrientationOfCode[code]);
}

namespace
{
std::unique_ptr<ScreenManager> gScreenManager;
}

// A second call replaces the instance, so references taken from GetScreenManager earlier no longer
// hold.
void CreateScreenManager()
{
    gScreenManager = std::make_unique<ScreenManagerIPhone>();
}

void ReleaseScreenManager()
{
    gScreenManager.reset();
}

ScreenManager& GetScreenManager()
{
    Assert(gScreenManager != nullptr);
    return *gScreenManager;
}

// Gives null before creation and after release, for callers that cannot be sure the manager
// exists.
ScreenManager* GetScreenManagerPtr()
{
    return gScreenManager.get();
}
