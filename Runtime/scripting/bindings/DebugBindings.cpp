/*
 * Passes script log messages and exceptions to the engine log, together with the instance id of
 * the object the script named as context. A message goes through ScriptLogLevelToMode first, while
 * an exception is handed over whole. The three bodies are reached through one static table, which
 * RegisterDebugBindings registers.
 */
#include "Runtime/scripting/bindings/DebugBindings.h"

#include "Platform/ScriptRuntime/InternalCalls/DebugCalls.h"
#include "Platform/ScriptRuntime/ScriptRecords.h"

#include "Runtime/core/logging/Log.h"
#include "Runtime/scripting/ScriptingGlue.h"
#include "Runtime/scripting/ScriptingStrings.h"

namespace
{
// Where script messages say they come from: the script's own location is in its stack trace.
constexpr const char* kDebugBindingsSourceName = "Runtime/scripting/bindings/DebugBindings.cpp";
constexpr int kDebugBindingsSourceLine = 56;

void Debug_Internal_Log(int32_t level, ScriptString* message, ScriptingObjectPtr context)
{
    LogMessage(ScriptingStringToUTF8(message), 0, kDebugBindingsSourceName, kDebugBindingsSourceLine,
               ScriptLogLevelToMode(level), GetScriptingObjectInstanceID(context), 0);
}

void Debug_Internal_LogException(ScriptingObjectPtr exception, ScriptingObjectPtr context)
{
    LogScriptingException(exception, GetScriptingObjectInstanceID(context), nullptr);
}

// The player draws no debug lines.
void Debug_INTERNAL_CALL_DrawLine(const ScriptRecords::Vector3* /*start*/, const ScriptRecords::Vector3* /*end*/,
                                  const ScriptRecords::Color* /*color*/, float /*duration*/, bool /*depthTest*/)
{
}

const InternalCallEntry kDebugCalls[] = {
    BindInternalCall<InternalCalls::Debug::Internal_Log>(&Debug_Internal_Log),
    BindInternalCall<InternalCalls::Debug::Internal_LogException>(&Debug_Internal_LogException),
    BindInternalCall<InternalCalls::Debug::INTERNAL_CALL_DrawLine>(&Debug_INTERNAL_CALL_DrawLine),
};

const InternalCallGroup kDebugBindingGroups[] = {
    {"RevazErevav.Debug", kDebugCalls},
};
}

LogMode ScriptLogLevelToMode(int32_t level)
{
    // The three results share the bit 0x4000 and differ in one other bit. Level 1 gives 0x4200,
    // while 2, 7 and -1 all fall to the default and give 0x4100, so an unexpected level is logged
    // as an error and not lost.
    switch (level)
    {
    case 0:
        return 0x4400;
    case 1:
        return 0x4200;
    default:
        return 0x4100;
    }
}

std::span<const InternalCallGroup> GetDebugBindingGroups()
{
    // The span points at a static table, so it stays valid while the program runs.
    return kDebugBindingGroups;
}

void RegisterDebugBindings()
{
    RegisterInternalCallGroups(GetDebugBindingGroups());
}
