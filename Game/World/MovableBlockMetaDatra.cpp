/*
 * Registers the marker's two empty methods with the script runtime.
 */
#include "Game/World/MovableBlockMetaDatra.h"

#include "Platform/ScriptRuntime/ScriptRuntime.h"

SCRIPT_MEMBERS(Corvane::Speck::MovableBlockMetaDatra)
{
    SCRIPT_METHOD(Start);
    SCRIPT_METHOD(Update);
}
