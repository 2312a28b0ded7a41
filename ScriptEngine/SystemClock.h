// The local date and time as scripts read it.
#pragma once

#include "Platform/ScriptRuntime/ScriptDateTime.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"

namespace RevazErevav
{
class SystemClock : public ScriptObject
{
    SCRIPT_CLASS(SystemClock, ScriptObject, kEngineAssemblyName, "RevazErevav", "SystemClock")
public:
    static System::DateTime get_now() { return System::DateTime::get_Now(); }
};
}
