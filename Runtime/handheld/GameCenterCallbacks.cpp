/*
 * Carries game-service answers into script methods found by name. Direct calls attach the thread
 * if needed, look up the method on the platform class or on a leaderboard object's class, let a
 * small lambda add the arguments, and invoke. Queued calls store a name and an integer under a
 * mutex, and DeliverGameCenterCallback later takes the oldest one and sends it down the same
 * direct path. Missing classes and methods end the call quietly, so callers get no sign that
 * nothing ran.
 */
#include "Runtime/handheld/GameCenterCallbacks.h"

#include <deque>

#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "Runtime/core/sync/CurrentThread.h"
#include "Runtime/core/sync/Mutex.h"
#include "Runtime/scripting/ScriptInvocation.h"
#include "Runtime/scripting/ScriptingManager.h"
#include "Runtime/scripting/ScriptingQueries.h"

namespace game_center_callbacks
{
struct QueuedCallback
{
    // Just the pointer is stored, so the text must outlive the entry; string literals do.
    const char* name;
    int32_t value;
};

struct GameCenterCallbackQueue
{
    // Guards entries; take it for reads as well, since any thread may append.
    Mutex mutex;
    std::deque<QueuedCallback> entries;
};

// Kept to process exit: answers may still arrive from other threads while statics are destroyed.
GameCenterCallbackQueue& GetCallbackQueue()
{
    // The first caller creates the queue, and C++ makes other threads arriving at the same moment
    // wait until it is ready.
    static GameCenterCallbackQueue* queue = new GameCenterCallbackQueue;
    return *queue;
}

ScriptingClassPtr GameCenterPlatformClass()
{
    ScriptingManager* manager = GetScriptingManagerIfExists();
    // Without a manager the class is null, which InvokeMethod takes as nothing to call.
    return manager != nullptr ? manager->GetCommonClasses().gameCenterPlatform : nullptr;
}

// The bridge hands flags over as integers; a callback that takes a flag gets a boolean, so
// the value it reads is the one meant (non-zero is true).
void AddFlagOrInt(ScriptingArgumentList& arguments, ScriptingMethodHandle method, int index, int32_t value)
{
    // An index past the last parameter leaves the type null, so the value is added as a plain
    // integer.
    ScriptType* parameter = index < ScriptingMethodGetParamCount(method)
                                ? ScriptRuntime::MethodGetParamType(method.method, index)
                                : nullptr;
    // The method's declared parameter decides: a value of 2 reaches a boolean parameter as true
    // and an integer one as 2.
    if (parameter != nullptr && ScriptRuntime::TypeGetKind(parameter) == kScriptTypeBoolean)
        arguments.AddBoolean(value != 0);
    else
        arguments.AddInt(value);
}

// Fills the arguments and calls the method of the class (on target, or static without one); the
// guard keeps a foreign thread attached for the call.
template <class AddArguments>
void InvokeMethod(ScriptingClassPtr klass, ScriptingObjectPtr target, const char* name, AddArguments addArguments)
{
    if (klass == nullptr)
        return;
    ScriptingInvocation invocation(klass, name);
    // Checked before the arguments are added, because the lambdas may ask the method for its
    // parameter types.
    if (invocation.method.IsEmpty())
        return;
    invocation.object = target;
    addArguments(invocation.arguments, invocation.method);
    invocation.InvokeIfValid();
}

template <class AddArguments>
void InvokeGameCenterPlatformMethod(const char* name, AddArguments addArguments)
{
    // Declared first so that the thread is attached before the class lookup and stays so until the
    // invocation is over.
    AttachToScriptingIfNotMainThread guard;
    InvokeMethod(GameCenterPlatformClass(), nullptr, name, addArguments);
}

template <class AddArguments>
void InvokeLeaderboardMethod(ScriptingObjectPtr leaderboard, const char* name, AddArguments addArguments)
{
    AttachToScriptingIfNotMainThread guard;
    // The null test must precede ObjectGetClass, which reads the object.
    if (leaderboard != nullptr)
        InvokeMethod(ScriptRuntime::ObjectGetClass(leaderboard), leaderboard, name, addArguments);
}
}

AttachToScriptingIfNotMainThread::AttachToScriptingIfNotMainThread()
{
    // A thread that is already attached leaves m_Attached null, so its destructor detaches
    // nothing. With two nested guards on a foreign thread, the outer one attaches and the outer
    // one alone detaches.
    if (!IsMainThread() && ScriptRuntime::ThreadCurrent() == nullptr)
        m_Attached = ScriptingThreadAttachCurrent();
}

AttachToScriptingIfNotMainThread::~AttachToScriptingIfNotMainThread()
{
    if (m_Attached != nullptr)
        ScriptingThreadDetach(m_Attached);
}

void InvokeGameCenterCallback(const char* name)
{
    game_center_callbacks::InvokeGameCenterPlatformMethod(name,
                                                          [](ScriptingArgumentList&, ScriptingMethodHandle) {});
}

void InvokeGameCenterCallback(const char* name, int32_t value)
{
    game_center_callbacks::InvokeGameCenterPlatformMethod(
        name, [value](ScriptingArgumentList& arguments, ScriptingMethodHandle method) {
            game_center_callbacks::AddFlagOrInt(arguments, method, 0, value);
        });
}

void InvokeGameCenterCallback(const char* name, ScriptingObjectPtr object)
{
    game_center_callbacks::InvokeGameCenterPlatformMethod(
        name, [object](ScriptingArgumentList& arguments, ScriptingMethodHandle) { arguments.AddObject(object); });
}

void InvokeGameCenterCallback(const char* name, ScriptingObjectPtr object, int32_t value)
{
    game_center_callbacks::InvokeGameCenterPlatformMethod(
        name, [object, value](ScriptingArgumentList& arguments, ScriptingMethodHandle method) {
            // Arguments are positional: the object takes index 0, so the flag or integer is
            // checked against parameter 1. Swapping the two lines would break both.
            arguments.AddObject(object);
            game_center_callbacks::AddFlagOrInt(arguments, method, 1, value);
        });
}

void InvokeGameCenterRecordCallback(const char* name, void* record, int32_t value)
{
    game_center_callbacks::InvokeGameCenterPlatformMethod(
        name, [record, value](ScriptingArgumentList& arguments, ScriptingMethodHandle method) {
            // The record goes by address and is read during the call, so a caller's local variable
            // lives long enough.
            arguments.AddStruct(record);
            game_center_callbacks::AddFlagOrInt(arguments, method, 1, value);
        });
}

void InvokeGameCenterCallback(const char* name, ScriptArray* array)
{
    game_center_callbacks::InvokeGameCenterPlatformMethod(
        name, [array](ScriptingArgumentList& arguments, ScriptingMethodHandle) { arguments.AddArray(array); });
}

void InvokeGcLeaderboardCallback(ScriptingObjectPtr leaderboard, const char* name, ScriptArray* array)
{
    game_center_callbacks::InvokeLeaderboardMethod(
        leaderboard, name, [array](ScriptingArgumentList& arguments, ScriptingMethodHandle) { arguments.AddArray(array); });
}

void InvokeGcLeaderboardCallback(ScriptingObjectPtr leaderboard, const char* name, ScriptString* text)
{
    // A script string is an object to the runtime, so it needs no conversion.
    game_center_callbacks::InvokeLeaderboardMethod(
        leaderboard, name, [text](ScriptingArgumentList& arguments, ScriptingMethodHandle) { arguments.AddObject(text); });
}

void InvokeGcLeaderboardCallback(ScriptingObjectPtr leaderboard, const char* name, uint32_t value)
{
    game_center_callbacks::InvokeLeaderboardMethod(
        leaderboard, name, [value](ScriptingArgumentList& arguments, ScriptingMethodHandle) {
            // Keeps the bits, not the number: 4294967295 arrives as -1, and the script side must
            // read it back as unsigned. No flag check is made here.
            arguments.AddInt(static_cast<int32_t>(value));
        });
}

void InvokeGcLeaderboardRecordCallback(ScriptingObjectPtr leaderboard, const char* name, void* record)
{
    game_center_callbacks::InvokeLeaderboardMethod(
        leaderboard, name, [record](ScriptingArgumentList& arguments, ScriptingMethodHandle) { arguments.AddStruct(record); });
}

void QueueGameCenterCallback(const char* name, int32_t value)
{
    game_center_callbacks::GameCenterCallbackQueue& queue = game_center_callbacks::GetCallbackQueue();
    Mutex_AutoLock lock(queue.mutex);
    queue.entries.push_back({name, value});
}

void QueueGameCenterCallback(const char* name)
{
    // Because -1000 marks a call without argument, it cannot be queued as a real value.
    QueueGameCenterCallback(name, kGameCenterNoArgument);
}

void DeliverGameCenterCallback()
{
    game_center_callbacks::GameCenterCallbackQueue& queue = game_center_callbacks::GetCallbackQueue();
    Mutex_AutoLock lock(queue.mutex);
    if (queue.entries.empty())
        return;
    // Copied out, and popped only after the call, so the entry still counts as queued while its
    // script runs. Threads that append meanwhile wait for the lock.
    const game_center_callbacks::QueuedCallback entry = queue.entries.front();
    // An entry with a null name makes no call but is still removed, so it cannot block those
    // behind it.
    if (entry.name != nullptr)
    {
        // A queued 0 calls the method with one argument, 0 or false; -1000 calls the one that
        // takes none.
        if (entry.value == kGameCenterNoArgument)
            InvokeGameCenterCallback(entry.name);
        else
            InvokeGameCenterCallback(entry.name, entry.value);
    }
    queue.entries.pop_front();
}

int GetQueuedGameCenterCallbackCount()
{
    game_center_callbacks::GameCenterCallbackQueue& queue = game_center_callbacks::GetCallbackQueue();
    Mutex_AutoLock lock(queue.mutex);
    // A snapshot: the number may change as soon as the lock is released.
    return static_cast<int>(queue.entries.size());
}
