/*
 * Forwards script calls about the screen to the global screen manager, and calls about displays to
 * functions the host supplies. The screen half needs CreateScreenManager to have run first,
 * because GetScreenManager asserts on and dereferences the instance. The display half looks its
 * host function up on each call and skips the work when there is none. The two call tables are
 * joined into one group array, which is the only thing handed out.
 */
#include "Runtime/handheld/ScreenBindings.h"

#include "Platform/Host/HostCallbacks.h"
#include "Platform/ScriptRuntime/InternalCalls/DisplayCalls.h"
#include "Platform/ScriptRuntime/InternalCalls/ScreenCalls.h"
#include "Runtime/handheld/ScreenManager.h"

namespace screen_bindings
{
// RevazErevav.Screen

void Screen_SetResolution(int32_t width, int32_t height, bool fullscreen, int32_t preferredRefreshRate)
{
    // The base manager only records these values until ApplyRequestedResolution runs, so a script
    // reading the width straight afterwards can still see the old one.
    GetScreenManager().RequestResolution(width, height, fullscreen, preferredRefreshRate);
}

bool Screen_get_showCursor()
{
    return GetScreenManager().GetShowCursor();
}

void Screen_set_showCursor(bool value)
{
    GetScreenManager().SetShowCursor(value);
}

// The base manager answers false here and ignores writes, so a platform without cursor locking
// needs no special case in the bindings.
bool Screen_get_lockCursor()
{
    return GetScreenManager().GetLockCursor();
}

void Screen_set_lockCursor(bool value)
{
    GetScreenManager().SetLockCursor(value);
}

int32_t Screen_get_width()
{
    return GetScreenManager().GetWidth();
}

int32_t Screen_get_height()
{
    return GetScreenManager().GetHeight();
}

float Screen_get_dpi()
{
    return GetScreenManager().GetDPI();
}

bool Screen_get_fullScreen()
{
    return GetScreenManager().IsFullScreen();
}

// Only a change becomes a request; writing the current value leaves an earlier request alone.
void Screen_set_fullScreen(bool value)
{
    ScreenManager& screen = GetScreenManager();
    // While windowed, writing true stores a request of 1; writing false before it is applied
    // matches the current state, so the 1 stays and is still carried out.
    if (screen.IsFullScreen() != value)
        screen.SetRequestedFullScreen(value ? 1 : 0);
}

// Scripts receive the ScreenOrientation number unchanged, for example 3 for kLandscapeLeft, so
// renumbering that enum would change what they see.
int32_t Screen_get_orientation()
{
    return GetScreenManager().GetScreenOrientation();
}

int32_t Screen_get_sleepTimeout()
{
    return GetScreenManager().GetSleepTimeout();
}

// RevazErevav.Display: without the host's functions a display has no surface (zero sizes and
// buffers) and takes no requests.

void Display_GetRenderingExtImpl(void* screen, int32_t* width, int32_t* height)
{
    // Without the host function neither output is written, and the caller reads back whatever it
    // had put there.
    if (const auto extent = GetDarevHostCallbacks().DarevGetDisplayExtent)
        extent(screen, width, height);
}

void Display_GetRenderingBuffersImpl(void* screen, ScriptRecords::RenderBuffer* color,
                                     ScriptRecords::RenderBuffer* depth)
{
    // Only the addresses of the two m_BufferPtr fields are passed, so the host fills those and is
    // not handed the rest of the records. Both records must be non-null once the host function is
    // set.
    if (const auto buffers = GetDarevHostCallbacks().DarevGetDisplayRenderBuffers)
        buffers(screen, &color->m_BufferPtr, &depth->m_BufferPtr);
}

void Display_SetRenderingResolutionImpl(void* screen, int32_t width, int32_t height)
{
    if (const auto request = GetDarevHostCallbacks().DarevSetDisplayRenderingResolution)
        request(screen, width, height);
}

// Bound although it does nothing, so that the script's call finds a function and returns.
void Display_ActivateDisplayImpl(void*)
{
}

const InternalCallEntry kScreenCalls[] = {
    BindInternalCall<InternalCalls::Screen::SetResolution>(&Screen_SetResolution),
    BindInternalCall<InternalCalls::Screen::get_showCursor>(&Screen_get_showCursor),
    BindInternalCall<InternalCalls::Screen::set_showCursor>(&Screen_set_showCursor),
    BindInternalCall<InternalCalls::Screen::get_lockCursor>(&Screen_get_lockCursor),
    BindInternalCall<InternalCalls::Screen::set_lockCursor>(&Screen_set_lockCursor),
    BindInternalCall<InternalCalls::Screen::get_width>(&Screen_get_width),
    BindInternalCall<InternalCalls::Screen::get_height>(&Screen_get_height),
    BindInternalCall<InternalCalls::Screen::get_dpi>(&Screen_get_dpi),
    BindInternalCall<InternalCalls::Screen::get_fullScreen>(&Screen_get_fullScreen),
    BindInternalCall<InternalCalls::Screen::set_fullScreen>(&Screen_set_fullScreen),
    BindInternalCall<InternalCalls::Screen::get_orientation>(&Screen_get_orientation),
    BindInternalCall<InternalCalls::Screen::get_sleepTimeout>(&Screen_get_sleepTimeout),
};

// The system and rendering extents are one pair here: the surface's size.
const InternalCallEntry kDisplayCalls[] = {
    BindInternalCall<InternalCalls::Display::GetSystemExtImpl>(&Display_GetRenderingExtImpl),
    BindInternalCall<InternalCalls::Display::GetRenderingExtImpl>(&Display_GetRenderingExtImpl),
    BindInternalCall<InternalCalls::Display::GetRenderingBuffersImpl>(&Display_GetRenderingBuffersImpl),
    BindInternalCall<InternalCalls::Display::SetRenderingResolutionImpl>(&Display_SetRenderingResolutionImpl),
    BindInternalCall<InternalCalls::Display::ActivateDisplayImpl>(&Display_ActivateDisplayImpl),
};

// A new call table must be listed here to be registered, since this array is all that
// GetScreenBindingGroups returns.
const InternalCallGroup kScreenBindingGroups[] = {
    {"RevazErevav.Display", kDisplayCalls},
    {"RevazErevav.Screen", kScreenCalls},
};
}

std::span<const InternalCallGroup> GetScreenBindingGroups()
{
    return screen_bindings::kScreenBindingGroups;
}
