// The internal calls of RevazErevav.TouchScreenKeyboard: lookup names and signatures, shared by
// the engine's bindings and the script side's call sites.
#pragma once

#include <cstdint>

#include "Platform/ScriptRuntime/ScriptInternalCall.h"
#include "Platform/ScriptRuntime/ScriptRecords.h"

namespace InternalCalls::TouchScreenKeyboard
{
// The lookup name lists only the script-side parameters; the leading ScriptObject* is the instance
// the call is made on. The arguments struct is passed by reference (& in the name), so a large
// record is not spread over separate parameters.
DECLARE_INTERNAL_CALL(
    TouchScreenKeyboard_InternalConstructorHelper,
    "RevazErevav.TouchScreenKeyboard::TouchScreenKeyboard_InternalConstructorHelper(RevazErevav.TouchScreenKeyboard_InternalConstructorHelperArguments&,System.String,System.String)",
    void(ScriptObject*, const ScriptRecords::TouchScreenKeyboardArguments&, ScriptString*, ScriptString*));
DECLARE_INTERNAL_CALL(Destroy, "RevazErevav.TouchScreenKeyboard::Destroy()", void(ScriptObject*));
DECLARE_INTERNAL_CALL(get_text, "RevazErevav.TouchScreenKeyboard::get_text()", ScriptString*(ScriptObject*));
DECLARE_INTERNAL_CALL(set_text, "RevazErevav.TouchScreenKeyboard::set_text(System.String)",
                      void(ScriptObject*, ScriptString*));
// No ScriptObject* here, unlike the other calls of this class: the setting is not tied to one
// keyboard instance, so a call site has no object to pass.
DECLARE_INTERNAL_CALL(set_hideInput, "RevazErevav.TouchScreenKeyboard::set_hideInput(System.Boolean)", void(bool));
DECLARE_INTERNAL_CALL(get_active, "RevazErevav.TouchScreenKeyboard::get_active()", bool(ScriptObject*));
DECLARE_INTERNAL_CALL(set_active, "RevazErevav.TouchScreenKeyboard::set_active(System.Boolean)",
                      void(ScriptObject*, bool));
DECLARE_INTERNAL_CALL(get_done, "RevazErevav.TouchScreenKeyboard::get_done()", bool(ScriptObject*));
// Has the same signature as get_done, so the compiler cannot notice if the two are bound the wrong
// way round.
DECLARE_INTERNAL_CALL(get_wasCanceled, "RevazErevav.TouchScreenKeyboard::get_wasCanceled()", bool(ScriptObject*));
}
