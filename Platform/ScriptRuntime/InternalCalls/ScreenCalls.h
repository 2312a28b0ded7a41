// The internal calls of RevazErevav.Screen: lookup names and signatures, shared by the
// engine's bindings and the script side's call sites.
#pragma once

#include <cstdint>

#include "Platform/ScriptRuntime/ScriptInternalCall.h"

namespace InternalCalls::Screen
{
DECLARE_INTERNAL_CALL(SetResolution,
                      "RevazErevav.Screen::SetResolution(System.Int32,System.Int32,System.Boolean,System.Int32)",
                      void(int32_t, int32_t, bool, int32_t));
DECLARE_INTERNAL_CALL(get_showCursor, "RevazErevav.Screen::get_showCursor()", bool());
DECLARE_INTERNAL_CALL(set_showCursor, "RevazErevav.Screen::set_showCursor(System.Boolean)", void(bool));
DECLARE_INTERNAL_CALL(get_lockCursor, "RevazErevav.Screen::get_lockCursor()", bool());
DECLARE_INTERNAL_CALL(set_lockCursor, "RevazErevav.Screen::set_lockCursor(System.Boolean)", void(bool));
DECLARE_INTERNAL_CALL(get_width, "RevazErevav.Screen::get_width()", int32_t());
DECLARE_INTERNAL_CALL(get_height, "RevazErevav.Screen::get_height()", int32_t());
DECLARE_INTERNAL_CALL(get_dpi, "RevazErevav.Screen::get_dpi()", float());
DECLARE_INTERNAL_CALL(get_fullScreen, "RevazErevav.Screen::get_fullScreen()", bool());
DECLARE_INTERNAL_CALL(set_fullScreen, "RevazErevav.Screen::set_fullScreen(System.Boolean)", void(bool));
DECLARE_INTERNAL_CALL(get_orientation, "RevazErevav.Screen::get_orientation()", int32_t());
DECLARE_INTERNAL_CALL(get_sleepTimeout, "RevazErevav.Screen::get_sleepTimeout()", int32_t());
}
