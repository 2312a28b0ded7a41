// Members of Screen, Resolution, RenderBuffer, Display and SystemInfo.
#include "ScriptEngine/Screen.h"

#include "Platform/ScriptRuntime/InternalCalls/DisplayCalls.h"
#include "Platform/ScriptRuntime/InternalCalls/ScreenCalls.h"
#include "Platform/ScriptRuntime/InternalCalls/SystemInfoCalls.h"
#include "ScriptEngine/InternalCalls.h"

namespace RevazErevav
{
namespace
{
// Scripts hold a native display as an integer wrapper while the internal calls take a pointer. The
// zero handle of a default-constructed Display therefore reaches the engine as a null pointer.
void* NativeHandle(ScriptIntPtr handle)
{
    return reinterpret_cast<void*>(handle.value);
}
}

// GetRenderingBuffersImpl hands script RenderBuffers straight to the engine as outputs, so a field
// added or moved on one side only would put the handle at the wrong offset. With an eight-byte
// aligned handle, the four-byte id is followed by four bytes of padding: the pointer sits at 8 and
// the size is 16.
static_assert(sizeof(RenderBuffer) == sizeof(ScriptRecords::RenderBuffer) &&
                  offsetof(RenderBuffer, m_BufferPtr) == offsetof(ScriptRecords::RenderBuffer, m_BufferPtr),
              "the engine writes display buffers in the shared layout");

SCRIPT_MEMBERS(Resolution)
{
    SCRIPT_FIELD(m_Width).Private();
    SCRIPT_FIELD(m_Height).Private();
    SCRIPT_FIELD(m_RefreshRate).Private();
    SCRIPT_METHOD(get_width);
    SCRIPT_METHOD(set_width);
    SCRIPT_METHOD(get_height);
    SCRIPT_METHOD(set_height);
    SCRIPT_METHOD(get_refreshRate);
    SCRIPT_METHOD(set_refreshRate);
}

SCRIPT_MEMBERS(RenderBuffer)
{
    SCRIPT_FIELD(m_RenderTextureInstanceID).Private();
    SCRIPT_FIELD(m_BufferPtr).Private();
}

SCRIPT_MEMBERS(Screen)
{
    // The casts tell the two overloads apart. The shorter one forwards with a refresh rate of 0,
    // so SetResolution(1280, 720, true) arrives as (1280, 720, true, 0).
    builder.Method<static_cast<void (*)(int32_t, int32_t, bool, int32_t)>(&Screen::SetResolution)>("SetResolution");
    builder.Method<static_cast<void (*)(int32_t, int32_t, bool)>(&Screen::SetResolution)>("SetResolution");
    SCRIPT_METHOD(get_showCursor);
    SCRIPT_METHOD(set_showCursor);
    SCRIPT_METHOD(get_lockCursor);
    SCRIPT_METHOD(set_lockCursor);
    SCRIPT_METHOD(get_width);
    SCRIPT_METHOD(get_height);
    SCRIPT_METHOD(get_dpi);
    SCRIPT_METHOD(get_fullScreen);
    SCRIPT_METHOD(set_fullScreen);
    SCRIPT_METHOD(get_orientation);
    SCRIPT_METHOD(get_sleepTimeout);
}

void Screen::SetResolution(int32_t width, int32_t height, bool fullscreen, int32_t preferredRefreshRate)
{
    CallEngine<InternalCalls::Screen::SetResolution>(width, height, fullscreen, preferredRefreshRate);
}

bool Screen::get_showCursor()
{
    return CallEngine<InternalCalls::Screen::get_showCursor>();
}

void Screen::set_showCursor(bool value)
{
    CallEngine<InternalCalls::Screen::set_showCursor>(value);
}

bool Screen::get_lockCursor()
{
    return CallEngine<InternalCalls::Screen::get_lockCursor>();
}

void Screen::set_lockCursor(bool value)
{
    CallEngine<InternalCalls::Screen::set_lockCursor>(value);
}

int32_t Screen::get_width()
{
    return CallEngine<InternalCalls::Screen::get_width>();
}

int32_t Screen::get_height()
{
    return CallEngine<InternalCalls::Screen::get_height>();
}

float Screen::get_dpi()
{
    return CallEngine<InternalCalls::Screen::get_dpi>();
}

bool Screen::get_fullScreen()
{
    return CallEngine<InternalCalls::Screen::get_fullScreen>();
}

void Screen::set_fullScreen(bool value)
{
    CallEngine<InternalCalls::Screen::set_fullScreen>(value);
}

ScreenOrientation Screen::get_orientation()
{
    // The second template argument turns the engine's result into the script enum; the plain bool,
    // int and float getters need none. Landscape and LandscapeLeft are both 3, so a caller cannot
    // tell them apart.
    return CallEngine<InternalCalls::Screen::get_orientation, ScreenOrientation>();
}

int32_t Screen::get_sleepTimeout()
{
    return CallEngine<InternalCalls::Screen::get_sleepTimeout>();
}

SCRIPT_DELEGATE_MEMBERS(Display::DisplaysUpdatedDelegate);

SCRIPT_MEMBERS(Display)
{
    SCRIPT_FIELD(nativeDisplay).Private();
    SCRIPT_STATIC_FIELD(displays);
    SCRIPT_STATIC_FIELD(_mainDisplay).Private();
    SCRIPT_STATIC_FIELD(onDisplaysUpdated).Private();
    SCRIPT_METHOD(get_displays);
    SCRIPT_METHOD(get_main);
    SCRIPT_METHOD(add_onDisplaysUpdated);
    SCRIPT_METHOD(remove_onDisplaysUpdated);
    SCRIPT_METHOD(get_renderingWidth);
    SCRIPT_METHOD(get_renderingHeight);
    SCRIPT_METHOD(get_systemWidth);
    SCRIPT_METHOD(get_systemHeight);
    SCRIPT_METHOD(get_colorBuffer);
    SCRIPT_METHOD(get_depthBuffer);
    SCRIPT_METHOD(Activate);
    SCRIPT_METHOD(SetRenderingResolution);
    // The engine calls this and FireDisplaysUpdated itself. They are registered as private along
    // with the Impl calls that the public members wrap.
    SCRIPT_METHOD(RecreateDisplayList).Private();
    SCRIPT_METHOD(FireDisplaysUpdated).Private();
    SCRIPT_METHOD(GetSystemExtImpl).Private();
    SCRIPT_METHOD(GetRenderingExtImpl).Private();
    SCRIPT_METHOD(GetRenderingBuffersImpl).Private();
    SCRIPT_METHOD(SetRenderingResolutionImpl).Private();
    SCRIPT_METHOD(ActivateDisplayImpl).Private();
}

// What the class's static initialiser makes: the display known before the host's first list.
void Display::EnsureDisplayList()
{
    // A non-null array is the only sign that a list exists, so a list the engine built before the
    // first read is kept. Code that reads displays or _mainDisplay directly skips this step and
    // can find null.
    if (displays != nullptr)
        return;
    // The default constructor leaves nativeDisplay at 0, so this display's size and buffer queries
    // go out with a null handle.
    displays = ScriptNewArray<Display*>(1);
    (*displays)[0] = ScriptNew<Display>();
    // The main display is the same object as element 0, not a second one, so comparing the two by
    // pointer works.
    _mainDisplay = (*displays)[0];
}

// Hands out the shared array itself. A caller that writes an element changes what later callers
// see, and an array kept across a rebuild still holds the old displays.
ScriptArrayOf<Display*>* Display::get_displays()
{
    EnsureDisplayList();
    return displays;
}

Display* Display::get_main()
{
    EnsureDisplayList();
    return _mainDisplay;
}

void Display::add_onDisplaysUpdated(DisplaysUpdatedDelegate* handler)
{
    // The combined delegate comes back as the result and must be stored, or the new handler is
    // lost. The field starts as null, so the first add combines with null.
    onDisplaysUpdated = ScriptDelegateCombine(onDisplaysUpdated, handler);
}

void Display::remove_onDisplaysUpdated(DisplaysUpdatedDelegate* handler)
{
    onDisplaysUpdated = ScriptDelegateRemove(onDisplaysUpdated, handler);
}

// The engine reports both extents in one call, and this getter drops the height. Reading width and
// then height makes two separate queries. The locals start at 0, which is what the caller gets if
// the call writes nothing.
int32_t Display::get_renderingWidth()
{
    int32_t w = 0;
    int32_t h = 0;
    GetRenderingExtImpl(nativeDisplay, &w, &h);
    return w;
}

int32_t Display::get_renderingHeight()
{
    int32_t w = 0;
    int32_t h = 0;
    GetRenderingExtImpl(nativeDisplay, &w, &h);
    return h;
}

// Works like the rendering getters but asks for the system extent, which is a separate engine
// query.
int32_t Display::get_systemWidth()
{
    int32_t w = 0;
    int32_t h = 0;
    GetSystemExtImpl(nativeDisplay, &w, &h);
    return w;
}

int32_t Display::get_systemHeight()
{
    int32_t w = 0;
    int32_t h = 0;
    GetSystemExtImpl(nativeDisplay, &w, &h);
    return h;
}

RenderBuffer Display::get_colorBuffer()
{
    // The call fills both buffers, so a depth target is needed even though only the colour one is
    // returned. The braces zero the id and handle first.
    RenderBuffer color{};
    RenderBuffer depth{};
    GetRenderingBuffersImpl(nativeDisplay, &color, &depth);
    return color;
}

RenderBuffer Display::get_depthBuffer()
{
    RenderBuffer color{};
    RenderBuffer depth{};
    GetRenderingBuffersImpl(nativeDisplay, &color, &depth);
    return depth;
}

void Display::Activate()
{
    ActivateDisplayImpl(nativeDisplay);
}

void Display::SetRenderingResolution(int32_t w, int32_t h)
{
    SetRenderingResolutionImpl(nativeDisplay, w, h);
}

// The parameter is the array of handles and hides the member of the same name, which belongs to a
// single Display.
void Display::RecreateDisplayList(ScriptArrayOf<ScriptIntPtr>* nativeDisplay)
{
    // Checked before any static is touched, so a null array leaves the previous list and main
    // display in place.
    if (nativeDisplay == nullptr)
        ScriptRuntime::RaiseNullReference();
    const int32_t count = nativeDisplay->GetLength();
    // Each handle gets a new Display, even one that was listed before. Handles {100, 200} give two
    // new objects with the one for 100 as main, while a Display a script kept from the old list
    // keeps its old handle and is no longer in the array.
    displays = ScriptNewArray<Display*>(count);
    for (int32_t i = 0; i < count; ++i)
        (*displays)[i] = ScriptNew<Display>((*nativeDisplay)[i]);
    // By now displays is already the new empty array, while _mainDisplay still points to the
    // previous display. EnsureDisplayList will not replace the empty array, since it is not null.
    if (count == 0)
        ScriptRuntime::RaiseIndexOutOfRange();
    _mainDisplay = (*displays)[0];
}

// Rebuilding the list does not raise the event; that takes this separate call, and handlers then
// read whatever list is current. The delegate is null while nobody has subscribed.
void Display::FireDisplaysUpdated()
{
    if (onDisplaysUpdated != nullptr)
        onDisplaysUpdated->Invoke();
}

// The Impl functions are static and take the handle as an argument, so the parameter, not a
// member, is what gets converted. The engine writes the results through w and h.
void Display::GetSystemExtImpl(ScriptIntPtr nativeDisplay, int32_t* w, int32_t* h)
{
    CallEngine<InternalCalls::Display::GetSystemExtImpl>(NativeHandle(nativeDisplay), w, h);
}

void Display::GetRenderingExtImpl(ScriptIntPtr nativeDisplay, int32_t* w, int32_t* h)
{
    CallEngine<InternalCalls::Display::GetRenderingExtImpl>(NativeHandle(nativeDisplay), w, h);
}

void Display::GetRenderingBuffersImpl(ScriptIntPtr nativeDisplay, RenderBuffer* color, RenderBuffer* depth)
{
    // The script structs go to the engine as they are, without a copy into the shared record; the
    // layout assertion near the top of the file covers this.
    CallEngine<InternalCalls::Display::GetRenderingBuffersImpl>(NativeHandle(nativeDisplay), color, depth);
}

void Display::SetRenderingResolutionImpl(ScriptIntPtr nativeDisplay, int32_t w, int32_t h)
{
    CallEngine<InternalCalls::Display::SetRenderingResolutionImpl>(NativeHandle(nativeDisplay), w, h);
}

void Display::ActivateDisplayImpl(ScriptIntPtr nativeDisplay)
{
    CallEngine<InternalCalls::Display::ActivateDisplayImpl>(NativeHandle(nativeDisplay));
}

SCRIPT_MEMBERS(SystemInfo)
{
    SCRIPT_METHOD(get_operatingSystem);
    SCRIPT_METHOD(get_graphicsDeviceName);
    SCRIPT_METHOD(get_graphicsDeviceVersion);
    SCRIPT_METHOD(get_graphicsShaderLevel);
    SCRIPT_METHOD(get_deviceUniqueIdentifier);
    SCRIPT_METHOD(get_deviceName);
    SCRIPT_METHOD(get_deviceModel);
}

// Nothing is cached on the script side: this getter and those below make a new engine call on each
// read.
ScriptString* SystemInfo::get_operatingSystem()
{
    return CallEngine<InternalCalls::SystemInfo::get_operatingSystem>();
}

ScriptString* SystemInfo::get_graphicsDeviceName()
{
    return CallEngine<InternalCalls::SystemInfo::get_graphicsDeviceName>();
}

ScriptString* SystemInfo::get_graphicsDeviceVersion()
{
    return CallEngine<InternalCalls::SystemInfo::get_graphicsDeviceVersion>();
}

int32_t SystemInfo::get_graphicsShaderLevel()
{
    return CallEngine<InternalCalls::SystemInfo::get_graphicsShaderLevel>();
}

ScriptString* SystemInfo::get_deviceUniqueIdentifier()
{
    return CallEngine<InternalCalls::SystemInfo::get_deviceUniqueIdentifier>();
}

ScriptString* SystemInfo::get_deviceName()
{
    return CallEngine<InternalCalls::SystemInfo::get_deviceName>();
}

ScriptString* SystemInfo::get_deviceModel()
{
    return CallEngine<InternalCalls::SystemInfo::get_deviceModel>();
}
}
