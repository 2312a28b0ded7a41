// Members of Handheld and iPhone: one internal call each.
#include "ScriptEngine/Handheld.h"

#include "Platform/ScriptRuntime/InternalCalls/HandheldCalls.h"
#include "Platform/ScriptRuntime/InternalCalls/IPhoneCalls.h"
#include "ScriptEngine/InternalCalls.h"

namespace RevazErevav
{
SCRIPT_MEMBERS(Handheld)
{
    SCRIPT_METHOD(Vibrate);
}

SCRIPT_MEMBERS(iPhone)
{
    SCRIPT_METHOD(get_generation);
}

void Handheld::Vibrate()
{
    CallEngine<InternalCalls::Handheld::Vibrate>();
}

iPhoneGeneration iPhone::get_generation()
{
    return CallEngine<InternalCalls::iPhone::get_generation, iPhoneGeneration>();
}
}
