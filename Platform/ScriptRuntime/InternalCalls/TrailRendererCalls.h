// The internal calls of RevazErevav.TrailRenderer (how long its points live): lookup names and
// signatures, shared by the engine's bindings and the script side's call sites.
#pragma once

#include "Platform/ScriptRuntime/ScriptInternalCall.h"

namespace InternalCalls::TrailRenderer
{
DECLARE_INTERNAL_CALL(get_time, "RevazErevav.TrailRenderer::get_time()", float(ScriptObject*));
DECLARE_INTERNAL_CALL(set_time, "RevazErevav.TrailRenderer::set_time(System.Single)", void(ScriptObject*, float));
}
