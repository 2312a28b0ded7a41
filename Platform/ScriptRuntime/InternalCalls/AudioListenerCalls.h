// The internal calls of RevazErevav.AudioListener: lookup names and signatures, shared by the
// engine's bindings and the script side's call sites.
#pragma once

#include "Platform/ScriptRuntime/ScriptInternalCall.h"

namespace InternalCalls::AudioListener
{
DECLARE_INTERNAL_CALL(get_volume, "RevazErevav.AudioListener::get_volume()", float());
DECLARE_INTERNAL_CALL(set_volume, "RevazErevav.AudioListener::set_volume(System.Single)", void(float));
}
