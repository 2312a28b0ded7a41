#include "Runtime/scripting/ScriptFieldSerialization.h"

#include <new>

#include "Runtime/core/memory/Allocation.h"

// ---------------------------------------------------------------------------------------
// Command lists

ScriptFieldCommand& AppendScriptFieldCommand(ScriptCommandList& list)
{
    DynamicArray<ScriptFieldCommand>& commands = list.commands;
    const size_t size = commands.size();
    if (size == commands.capacity())
        commands.reserve(size == 0 ? 1 : size * 2);
    commands.resize_uninitialized(size + 1);
    return commands[size];
}

void AppendScriptFieldCommands(ScriptCommandList& list, const ScriptFieldCommand* commands, size_t count)
{
    for (size_t i = 0; i < count; ++i)
        AppendScriptFieldCommand(list) = commands[i];
}

ScriptCommandCursor ScriptCommandCursor::TakeSubCommands(uint32_t subCount)
{
    // A well-formed list always holds them; never run past its end.
    const uint32_t available = static_cast<uint32_t>(end - next);
    if (subCount > available)
        subCount = available;
    ScriptCommandCursor sub(next, subCount);
    next += subCount;
    remaining = static_cast<uint32_t>(end - next);
    return sub;
}

ScriptCommandListCache* NewScriptCommandListCache()
{
    void* memory = AllocateWithLabel(sizeof(ScriptCommandListCache), 16, kMemScriptRuntime, 0, __FILE__, __LINE__);
    return ::new (memory) ScriptCommandListCache();
}

void DeleteScriptCommandListCache(ScriptCommandListCache* cache)
{
    if (cache == nullptr)
        return;
    cache->~ScriptCommandListCache();
    FreeWithLabel(cache, kMemScriptRuntime);
}

