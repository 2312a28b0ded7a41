// The internal calls of RevazErevav.Display: lookup names and signatures, shared by the
// engine's bindings and the script side's call sites. The first argument of each is the
// display's native handle (null for the display known before the host's first list).
#pragma once

#include <cstdint>

#include "Platform/ScriptRuntime/ScriptInternalCall.h"
#include "Platform/ScriptRuntime/ScriptRecords.h"

namespace InternalCalls::Display
{
DECLARE_INTERNAL_CALL(GetSystemExtImpl,
                      "RevazErevav.Display::GetSystemExtImpl(System.IntPtr,System.Int32&,System.Int32&)",
                      void(void*, int32_t*, int32_t*));
DECLARE_INTERNAL_CALL(GetRenderingExtImpl,
                      "RevazErevav.Display::GetRenderingExtImpl(System.IntPtr,System.Int32&,System.Int32&)",
                      void(void*, int32_t*, int32_t*));
DECLARE_INTERNAL_CALL(
    GetRenderingBuffersImpl,
    "RevazErevav.Display::GetRenderingBuffersImpl(System.IntPtr,RevazErevav.RenderBuffer&,RevazErevav.RenderBuffer&)",
    void(void*, ScriptRecords::RenderBuffer*, ScriptRecords::RenderBuffer*));
DECLARE_INTERNAL_CALL(SetRenderingResolutionImpl,
                      "RevazErevav.Display::SetRenderingResolutionImpl(System.IntPtr,System.Int32,System.Int32)",
                      void(void*, int32_t, int32_t));
DECLARE_INTERNAL_CALL(ActivateDisplayImpl, "RevazErevav.Display::ActivateDisplayImpl(System.IntPtr)", void(void*));
}
