// The device's screen and displays as scripts see them: Screen (size, density, orientation,
// cursor, full screen, sleep timeout, resolution requests), Resolution, Display (the display
// list the engine rebuilds when the host reports its screens, their surfaces and the event of a
// changed list) and SystemInfo (system and graphics device names). Every member is one internal
// call except the display list and the overload defaults.
#pragma once

#include <cstdint>

#include "Platform/ScriptRuntime/ScriptDelegate.h"
#include "Platform/ScriptRuntime/ScriptRecords.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptEngine/ValueRecord.h"

namespace RevazErevav
{
enum class ScreenOrientation : int32_t
{
    Unknown = 0,
    Portrait = 1,
    PortraitUpsideDown = 2,
    LandscapeLeft = 3,
    LandscapeRight = 4,
    AutoRotation = 5,
    Landscape = 3,
};
}
SCRIPT_ENUM(RevazErevav::ScreenOrientation, kEngineAssemblyName, "RevazErevav", "ScreenOrientation");

namespace RevazErevav
{
struct Resolution
{
    SCRIPT_STRUCT(Resolution, kEngineAssemblyName, "RevazErevav", "Resolution")
public:
    int32_t m_Width;
    int32_t m_Height;
    int32_t m_RefreshRate;

    int32_t get_width() const { return m_Width; }
    void set_width(int32_t value) { m_Width = value; }
    int32_t get_height() const { return m_Height; }
    void set_height(int32_t value) { m_Height = value; }
    int32_t get_refreshRate() const { return m_RefreshRate; }
    void set_refreshRate(int32_t value) { m_RefreshRate = value; }
};

// A display's colour or depth buffer: the surface's buffer handle.
struct RenderBuffer
{
    SCRIPT_STRUCT(RenderBuffer, kEngineAssemblyName, "RevazErevav", "RenderBuffer")
public:
    int32_t m_RenderTextureInstanceID;
    ScriptIntPtr m_BufferPtr;
};

SCRIPT_VALUE_RECORD(RenderBuffer, ScriptRecords::RenderBuffer);

class Screen : public ScriptObject
{
    SCRIPT_CLASS(Screen, ScriptObject, kEngineAssemblyName, "RevazErevav", "Screen")
public:
    // A request: this platform swaps a size whose shape disagrees with the orientation.
    static void SetResolution(int32_t width, int32_t height, bool fullscreen, int32_t preferredRefreshRate);
    static void SetResolution(int32_t width, int32_t height, bool fullscreen)
    {
        SetResolution(width, height, fullscreen, 0);
    }
    static bool get_showCursor();
    static void set_showCursor(bool value);
    static bool get_lockCursor();
    static void set_lockCursor(bool value);
    static int32_t get_width();
    static int32_t get_height();
    static float get_dpi();
    static bool get_fullScreen();
    // Writing the current value requests nothing.
    static void set_fullScreen(bool value);
    static ScreenOrientation get_orientation();
    // 15 while the system idle timer runs, -1 while it is off.
    static int32_t get_sleepTimeout();
};

class Display : public ScriptObject
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(Display, ScriptObject, kEngineAssemblyName, "RevazErevav", "Display")
public:
    class DisplaysUpdatedDelegate : public ScriptDelegateOf<void()>
    {
        SCRIPT_CLASS(DisplaysUpdatedDelegate, System::MulticastDelegate, kEngineAssemblyName, "RevazErevav",
                     "Display/DisplaysUpdatedDelegate")
    };

    Display() = default;
    explicit Display(ScriptIntPtr nativeDisplay) : nativeDisplay(nativeDisplay) {}

    // One display with a zero handle until the engine first rebuilds the list.
    static ScriptArrayOf<Display*>* get_displays();
    static Display* get_main();
    static void add_onDisplaysUpdated(DisplaysUpdatedDelegate* handler);
    static void remove_onDisplaysUpdated(DisplaysUpdatedDelegate* handler);

    int32_t get_renderingWidth();
    int32_t get_renderingHeight();
    int32_t get_systemWidth();
    int32_t get_systemHeight();
    RenderBuffer get_colorBuffer();
    RenderBuffer get_depthBuffer();
    void Activate();
    void SetRenderingResolution(int32_t w, int32_t h);

    // Called by the engine with the native handles of the connected screens, the main one first;
    // null raises the null reference, an empty array the index error once the list is replaced.
    static void RecreateDisplayList(ScriptArrayOf<ScriptIntPtr>* nativeDisplay);
    // Called by the engine the frame after the list changed.
    static void FireDisplaysUpdated();

    static void GetSystemExtImpl(ScriptIntPtr nativeDisplay, int32_t* w, int32_t* h);
    static void GetRenderingExtImpl(ScriptIntPtr nativeDisplay, int32_t* w, int32_t* h);
    static void GetRenderingBuffersImpl(ScriptIntPtr nativeDisplay, RenderBuffer* color, RenderBuffer* depth);
    static void SetRenderingResolutionImpl(ScriptIntPtr nativeDisplay, int32_t w, int32_t h);
    static void ActivateDisplayImpl(ScriptIntPtr nativeDisplay);

    ScriptIntPtr nativeDisplay{0};

    static inline ScriptArrayOf<Display*>* displays = nullptr;
    static inline Display* _mainDisplay = nullptr;
    static inline DisplaysUpdatedDelegate* onDisplaysUpdated = nullptr;

private:
    static void EnsureDisplayList();
};

class SystemInfo : public ScriptObject
{
    SCRIPT_CLASS(SystemInfo, ScriptObject, kEngineAssemblyName, "RevazErevav", "SystemInfo")
public:
    static ScriptString* get_operatingSystem();
    static ScriptString* get_graphicsDeviceName();
    static ScriptString* get_graphicsDeviceVersion();
    static int32_t get_graphicsShaderLevel();
    static ScriptString* get_deviceUniqueIdentifier();
    static ScriptString* get_deviceName();
    static ScriptString* get_deviceModel();
};
}
