// The internal calls of RevazErevav.RectOffset, over the engine offsets behind its m_Ptr.
#pragma once

#include <cstdint>

#include "Platform/ScriptRuntime/ScriptInternalCall.h"
#include "Platform/ScriptRuntime/ScriptRecords.h"

namespace InternalCalls::RectOffset
{
// Returns nothing, so what it creates can reach the script only through the object passed in. The
// other calls work over the engine offsets behind m_Ptr, so this one has to come first.
DECLARE_INTERNAL_CALL(Init, "RevazErevav.RectOffset::Init()", void(ScriptObject*));
// The counterpart of Init, given the same script object.
DECLARE_INTERNAL_CALL(Cleanup, "RevazErevav.RectOffset::Cleanup()", void(ScriptObject*));
DECLARE_INTERNAL_CALL(get_left, "RevazErevav.RectOffset::get_left()", int32_t(ScriptObject*));
DECLARE_INTERNAL_CALL(set_left, "RevazErevav.RectOffset::set_left(System.Int32)", void(ScriptObject*, int32_t));
DECLARE_INTERNAL_CALL(get_right, "RevazErevav.RectOffset::get_right()", int32_t(ScriptObject*));
DECLARE_INTERNAL_CALL(set_right, "RevazErevav.RectOffset::set_right(System.Int32)", void(ScriptObject*, int32_t));
DECLARE_INTERNAL_CALL(get_top, "RevazErevav.RectOffset::get_top()", int32_t(ScriptObject*));
DECLARE_INTERNAL_CALL(set_top, "RevazErevav.RectOffset::set_top(System.Int32)", void(ScriptObject*, int32_t));
DECLARE_INTERNAL_CALL(get_bottom, "RevazErevav.RectOffset::get_bottom()", int32_t(ScriptObject*));
DECLARE_INTERNAL_CALL(set_bottom, "RevazErevav.RectOffset::set_bottom(System.Int32)", void(ScriptObject*, int32_t));
// The horizontal and vertical values have getters here but no setters; a script changes them
// through the four sides.
DECLARE_INTERNAL_CALL(get_horizontal, "RevazErevav.RectOffset::get_horizontal()", int32_t(ScriptObject*));
DECLARE_INTERNAL_CALL(get_vertical, "RevazErevav.RectOffset::get_vertical()", int32_t(ScriptObject*));
// The RectOffset is listed in the lookup name, so this is a static method taking the offset as its
// argument. The first Rect is input, by const reference, and the second receives the result.
// Remove has the same signature.
DECLARE_INTERNAL_CALL(INTERNAL_CALL_Add, "RevazErevav.RectOffset::INTERNAL_CALL_Add(RevazErevav.RectOffset,RevazErevav.Rect&,RevazErevav.Rect&)", void(ScriptObject*, const ScriptRecords::Rect&, ScriptRecords::Rect*));
DECLARE_INTERNAL_CALL(INTERNAL_CALL_Remove, "RevazErevav.RectOffset::INTERNAL_CALL_Remove(RevazErevav.RectOffset,RevazErevav.Rect&,RevazErevav.Rect&)", void(ScriptObject*, const ScriptRecords::Rect&, ScriptRecords::Rect*));
}
