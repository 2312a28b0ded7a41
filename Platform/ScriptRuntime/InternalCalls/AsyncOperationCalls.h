// The internal calls of RevazErevav.AsyncOperation: lookup names and signatures, shared by the
// engine's bindings and the script side's call sites.
#pragma once

#include <cstdint>

#include "Platform/ScriptRuntime/ScriptInternalCall.h"

namespace InternalCalls::AsyncOperation
{
// Receives only the script handle. The other calls here take the same handle, so they belong
// before this one.
DECLARE_INTERNAL_CALL(InternalDestroy, "RevazErevav.AsyncOperation::InternalDestroy()", void(ScriptObject*));
DECLARE_INTERNAL_CALL(get_isDone, "RevazErevav.AsyncOperation::get_isDone()", bool(ScriptObject*));
DECLARE_INTERNAL_CALL(get_progress, "RevazErevav.AsyncOperation::get_progress()", float(ScriptObject*));
// From here on the lookup names carry no parameter list, unlike the three above. The argument and
// result types can be read only from the C++ signature. Both sides share this exact string, so
// adding a list changes the key.
DECLARE_INTERNAL_CALL(get_priority, "RevazErevav.AsyncOperation::get_priority", int32_t(ScriptObject*));
DECLARE_INTERNAL_CALL(set_priority, "RevazErevav.AsyncOperation::set_priority", void(ScriptObject*, int32_t));
DECLARE_INTERNAL_CALL(get_allowSceneActivation,
                      "RevazErevav.AsyncOperation::get_allowSceneActivation",
                      bool(ScriptObject*));
DECLARE_INTERNAL_CALL(set_allowSceneActivation,
                      "RevazErevav.AsyncOperation::set_allowSceneActivation",
                      void(ScriptObject*, bool));
}
