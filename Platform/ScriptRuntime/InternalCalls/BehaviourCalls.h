// The internal calls of RevazErevav.Behaviour: lookup names and signatures, shared by the
// engine's bindings and the script side's call sites.
#pragma once

#include <cstdint>

#include "Platform/ScriptRuntime/ScriptInternalCall.h"

namespace InternalCalls::Behaviour
{
DECLARE_INTERNAL_CALL(get_enabled, "RevazErevav.Behaviour::get_enabled()", bool(ScriptObject*));
DECLARE_INTERNAL_CALL(get_isActiveAndEnabled, "RevazErevav.Behaviour::get_isActiveAndEnabled()", bool(ScriptObject*));
DECLARE_INTERNAL_CALL(set_enabled, "RevazErevav.Behaviour::set_enabled(System.Boolean)", void(ScriptObject*, bool));
}
