#include "Runtime/player/ScriptingStartup.h"

#include <map>

#include "Runtime/core/process/CommandLine.h"
#include "Runtime/core/sync/CurrentThread.h"
#include "Runtime/core/sync/Mutex.h"
#include "Runtime/player/InternalCallList.h"
#include "Runtime/scripting/ScriptComponentInstallation.h"

namespace
{
constexpr int kScriptingRuntimeOption = 0;

ScriptDomain* sRootDomain = nullptr;

// One entry per thread attached through this table.
struct AttachedThread
{
    ScriptThread* thread;
    int count;
    // Attached before its first attachment here: the table never detaches it.
    bool attachedElsewhere;
};

struct AttachTable
{
    Mutex mutex;
    std::map<ThreadID, AttachedThread> threads;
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
    auto found = table.threads.find(GetCurrentThreadID());
    if (found != table.threads.end())
    {
        ++found->second.count;
        return found->second.thread;
    }
    const bool attachedElsewhere = ScriptRuntime::ThreadCurrent() != nullptr;
    ScriptThread* thread = ScriptRuntime::ThreadAttach();
    if (thread == nullptr)
        return nullptr;
    table.threads.emplace(GetCurrentThreadID(), AttachedThread{thread, 1, attachedElsewhere});
    return thread;
}

void DetachCurrentThreadFromScripting()
{
    AttachTable& table = GetAttachTable();
    Mutex_AutoLock lock(table.mutex);
    auto found = table.threads.find(GetCurrentThreadID());
    if (found == table.threads.end() || --found->second.count > 0)
        return;
    if (!found->second.attachedElsewhere)
        ScriptRuntime::ThreadDetach(found->second.thread);
    table.threads.erase(found);
}
