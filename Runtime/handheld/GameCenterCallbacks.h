// How game-service answers reach scripts: static methods of the script class GameCenterPlatform
// called by name, either at once from the answering thread (attached to the scripting runtime
// for the call when it is not the main thread) or through a queue the player loop empties on the
// main thread, one entry per frame. Uses the scripting manager's class table and invocations.
#pragma once

#include <cstdint>

#include "Runtime/scripting/ScriptingGlue.h"

// Attaches the calling thread to the scripting runtime for its scope when it is not the main
// thread and was not attached already; on the main thread it does nothing. Nested guards and
// threads attached by their owner are left as they were.
class AttachToScriptingIfNotMainThread
{
public:
    AttachToScriptingIfNotMainThread();
    ~AttachToScriptingIfNotMainThread();
    AttachToScriptingIfNotMainThread(const AttachToScriptingIfNotMainThread&) = delete;
    AttachToScriptingIfNotMainThread& operator=(const AttachToScriptingIfNotMainThread&) = delete;

private:
    ScriptThread* m_Attached = nullptr;
};

// The value of a queued callback that takes no argument.
inline constexpr int32_t kGameCenterNoArgument = -1000;

// Direct calls of GameCenterPlatform.<name>; nothing happens when the class or a method of
// that name and argument count is missing. Script exceptions are logged by the invocation.
// An integer reaches a callback that takes a flag as a boolean (non-zero is true).
void InvokeGameCenterCallback(const char* name);
void InvokeGameCenterCallback(const char* name, int32_t value);
void InvokeGameCenterCallback(const char* name, ScriptingObjectPtr object);
void InvokeGameCenterCallback(const char* name, ScriptingObjectPtr object, int32_t value);
void InvokeGameCenterCallback(const char* name, ScriptArray* array);
// A record the callback takes by value (GcUserProfileData, GcAchievementDescriptionData): the
// address of its fields, laid out as the script struct, and an index.
void InvokeGameCenterRecordCallback(const char* name, void* record, int32_t value);

// Direct calls of the instance method <name> of one GcLeaderboard script object, under the same
// guard; nothing happens for a null object or a method it lacks.
void InvokeGcLeaderboardCallback(ScriptingObjectPtr leaderboard, const char* name, ScriptArray* array);
void InvokeGcLeaderboardCallback(ScriptingObjectPtr leaderboard, const char* name, ScriptString* text);
// The unsigned value as the 32 bits the method's parameter holds.
void InvokeGcLeaderboardCallback(ScriptingObjectPtr leaderboard, const char* name, uint32_t value);
void InvokeGcLeaderboardRecordCallback(ScriptingObjectPtr leaderboard, const char* name, void* record);

// Appends an entry under the queue's lock; `name` must be a static text. Any thread.
void QueueGameCenterCallback(const char* name, int32_t value);
void QueueGameCenterCallback(const char* name);
// Delivers at most one queued entry, first in first out, holding the queue's lock during the
// script call. Run by the player loop at the end of each frame.
void DeliverGameCenterCallback();
int GetQueuedGameCenterCallbackCount();
