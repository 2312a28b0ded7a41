// ScreenManager: the one object that knows the screen (size, full screen, cursor, orientation
// and the orientations the device may rotate to) and the resolution changes scripts asked for,
// applied by the player loop once per frame. The platform's subclass (ScreenManagerIPhone)
// answers most queries from the real view. Also owns the lower-resolution blit texture. Uses
// logging, the host's screen functions and the textures.
#pragma once

#include <vector>

#include <cstdint>

class LowerResBlitTexture;

// Allowed-orientation bits: bit (orientation - 1).
enum ScreenOrientationBits : int
{
    kAllowPortrait = 1,
    kAllowPortraitUpsideDown = 2,
    kAllowLandscapeLeft = 4,
    kAllowLandscapeRight = 8,
};

enum ScreenOrientation : int
{
    kScreenOrientationUnknown = 0,
    kPortrait = 1,
    kPortraitUpsideDown = 2,
    kLandscapeLeft = 3,
    kLandscapeRight = 4,
    kAutoRotation = 5,
};

struct ScreenResolution
{
    int width = 0;
    int height = 0;
    int refreshRate = 0;
};

class ScreenManager
{
public:
    ScreenManager() = default;
    virtual ~ScreenManager();
    ScreenManager(const ScreenManager&) = delete;
    ScreenManager& operator=(const ScreenManager&) = delete;

    // Virtual operations in the class's slot order.
    virtual void RequestResolution(int width, int height, bool fullScreen, int preferredRefreshRate);
    virtual bool ApplyRequestedResolution();
    virtual bool SetResolutionImmediate(int width, int height, bool fullScreen, int refreshRate);
    virtual std::vector<ScreenResolution> GetResolutions() const { return {}; }
    virtual ScreenResolution GetCurrentResolution() const;
    virtual bool GetShowCursor() const { return true; }
    virtual void SetShowCursor(bool) {}
    virtual bool GetLockCursor() const { return false; }
    virtual void SetLockCursor(bool) {}
    virtual int GetSleepTimeout() const { return -1; }
    virtual void SetSleepTimeout(int) {}
    virtual bool GetCursorInsideWindow() const { return m_CursorInsideWindow; }
    virtual void SetCursorInsideWindow(bool inside);
    virtual int GetWidth() const { return m_Width; }
    virtual int GetHeight() const { return m_Height; }
    virtual float GetDPI() const { return 0.0f; }
    virtual bool IsFullScreen() const { return m_FullScreen; }
    virtual bool IsStereoscopic() const { return false; }
    virtual void SetRequestedOrientation(int orientation) { m_RequestedOrientation = orientation; }
    virtual int GetScreenOrientation() const { return m_ScreenOrientation; }
    virtual void SetScreenOrientation(int orientation) { m_ScreenOrientation = orientation; }
    virtual void SetScreenSize(float width, float height);
    virtual void SetAllowedOrientation(int bits, bool enabled);

    void SetRequestedFullScreen(int fullScreen) { m_RequestedFullScreen = fullScreen; }
    void ApplyFullScreen(bool fullScreen);
    void SetAllowCursorLock(bool allow);
    // Made on first use; the same texture on every call.
    LowerResBlitTexture* GetLowerResBlitTexture();
    bool GetAllowCursorLock() const { return m_AllowCursorLock; }

    struct AutorotationSettings
    {
        bool portrait = false;
        bool portraitUpsideDown = false;
        bool landscapeRight = false;
        bool landscapeLeft = false;
    };
    // The player settings' four "allowedAutorotateTo..." flags, in the order the host copies them.
    void ApplyAutorotationSettings(const AutorotationSettings& settings);
    // The player settings' "defaultScreenOrientation" code 0-3; other codes do nothing.
    void ApplyDefaultOrientation(int code);

    int GetAllowedOrientations() const { return m_AllowedOrientations; }
    int GetRequestedOrientation() const { return m_RequestedOrientation; }
    int GetRequestedWidth() const { return m_RequestedWidth; }
    int GetRequestedHeight() const { return m_RequestedHeight; }
    int GetRequestedFullScreen() const { return m_RequestedFullScreen; }
    int GetRequestedRefreshRate() const { return m_RequestedRefreshRate; }

protected:
    int m_RequestedWidth = -1;
    int m_RequestedHeight = -1;
    int m_RequestedFullScreen = -1;
    int m_RequestedRefreshRate = -1;
    bool m_AllowCursorLock = true;
    bool m_CursorInsideWindow = false;
    bool m_FullScreen = false;
    int m_Width = 0;
    int m_Height = 0;
    int m_AllowedOrientations = 0;
    int m_ScreenOrientation = kPortrait;
    int m_RequestedOrientation = 0;
    // Held by id: engine shutdown may destroy every object before the screen manager goes.
    int32_t m_LowerResBlitTexture = 0; // instance id
};

// The global instance: CreateScreenManager makes the platform's subclass.
void CreateScreenManager();
void ReleaseScreenManager();
ScreenManager& GetScreenManager();
ScreenManager* GetScreenManagerPtr();
