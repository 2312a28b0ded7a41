#include "Runtime/player/ScriptingStartup.h"

#include "Runtime/core/process/CommandLine.h"
#include "Runtime/core/sync/CurrentThread.h"
#include "Runtime/core/sync/Mutex.h"
#include "Runtime/player/InternalCallList.h"
#include "Runtime/scripting/ScriptComponentInstallation.h"

namespace
{
constexpr int kScriptingRuntimeOption = 0;

ScriptDomain* sRootDomain = nullptr;

// Engine threads that call scripts (sound callbacks, the game-service bridge) share four
// entries; a fifth thread is refused.
constexpr int kAttachedThreadEntries = 4;

struct AttachedThread
{
    ThreadID threadID;
    ScriptThread* thread; // null: the entry is free
    int count;
    // Attached before its first attachment here: the table never detaches it.
    bool attachedElsewhere;
};

struct AttachTable
{
    Mutex mutex;
    AttachedThread entries[kAttachedThreadEntries] = {};

    AttachedThread* FindEntryOf(ThreadID threadID)
    {
        for (AttachedThread& entry : entries)
        {
            if (entry.thread != nullptr && entry.threadID == threadID)
                return &entry;
        }
        return nullptr;
    }
};

AttachTable& GetAttachTable()
{
    static AttachTable* table = new AttachTable;
    return *table;
}
}

ScriptDomain* InitializeScriptingRuntime()
{
    if (sRootDomain != nullptr)
        return sRootDomain;
    RegisterAllInternalCalls();
    InstallScriptComponentFunctions();
    sRootDomain = ScriptRuntime::Start(kScriptingRootDomainName);
    ScriptRuntime::SetOption(kScriptingRuntimeOption, 0);
    ScriptRuntime::SetCommandLine(GetArgc(), GetArgv());
    return sRootDomain;
}

bool SetScriptingDataDirectory(const char* path)
{
    ScriptRuntime::SetDataDirectory(path);
    return true;
}

ScriptDomain* ScriptingInitRootDomain()
{
    return InitializeScriptingRuntime();
}

bool ScriptingInitMetadata(const char* folder)
{
    return SetScriptingDataDirectory(folder);
}

ScriptThread* AttachCurrentThreadToScripting()
{
    AttachTable& table = GetAttachTable();
    Mutex_AutoLock lock(table.mutex);
    const ThreadID threadID = GetCurrentThreadID();
    if (AttachedThread* entry = table.FindEntryOf(threadID))
    {
        ++entry->count;
        return entry->thread;
    }
    AttachedThread* freeEntry = nullptr;
    for (AttachedThread& entry : table.entries)
    {
        if (entry.thread == nullptr)
        {
            freeEntry = &entry;
            break;
        }
    }
    if (freeEntry == nullptr)
        return nullptr;
    const bool attachedElsewhere = ScriptRuntime::ThreadCurrent() != nullptr;
    ScriptThread* thread = ScriptRuntime::ThreadAttach();
    if (thread == nullptr)
        return nullptr;
    *freeEntry = AttachedThread{threadID, thread, 1, attachedElsewhere};
    return thread;
}

bool DetachCurrentThreadFromScripting()
{
    AttachTable& table = GetAttachTable();
    Mutex_AutoLock lock(table.mutex);
    AttachedThread* entry = table.FindEntryOf(GetCurrentThreadID());
    if (entry == nullptr)
        return false;
    if (--entry->count > 0)
        return true;
    if (!entry->attachedElsewhere)
        ScriptRuntime::ThreadDetach(entry->thread);
    *entry = AttachedThread{};
    return true;
}
