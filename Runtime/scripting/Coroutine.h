// Coroutine: the engine's record of one script enumerator that a ScriptBehaviour steps over
// frames, and the steps themselves (MoveNext, reading the yielded value, scheduling the next
// step). Uses the delayed-call manager, AsyncOperation and the scripting manager's classes.
#pragma once

#include <cstdint>
#include <span>

#include "Runtime/core/behaviours/ListNode.h"
#include "Runtime/scripting/InternalCallGroups.h"
#include "Runtime/scripting/ScriptingGlue.h"

class AsyncOperation;
class Object;
class ScriptBehaviour;

// One running coroutine. The engine owns it through m_RefCount: one reference per pending
// continuation (delayed call, completion callback, wait on another coroutine) and one per
// step in progress. At zero the record finishes; it is freed then, unless a script-side
// Coroutine object still points at it, in which case that object's release frees it.
struct Coroutine
{
    Coroutine();
    ~Coroutine();
    Coroutine(const Coroutine&) = delete;
    Coroutine& operator=(const Coroutine&) = delete;

    // Link in the behaviour's coroutine list: new records go right after the head, so the
    // oldest sits right before it.
    ListNode<Coroutine> m_CoroutineListNode;
    ScriptingObjectPtr m_CoroutineEnumerator = nullptr;
    ScriptGCHandle m_CoroutineEnumeratorGCHandle = 0;
    // The script method the enumerator came from; empty when started from an enumerator.
    ScriptingMethodHandle m_CoroutineMethod;
    ScriptingMethodHandle m_MoveNext;
    ScriptingMethodHandle m_Current;
    // Null once stopped.
    ScriptBehaviour* m_Behaviour = nullptr;
    int32_t m_RefCount = 0;
    bool m_IsReferencedByScript = false;
    bool m_DoneRunning = false;
    // The coroutine that resumes when this one finishes (at most one), and the one this
    // coroutine waits for.
    Coroutine* m_ContinueWhenFinished = nullptr;
    Coroutine* m_WaitingFor = nullptr;
    // The operation this coroutine waits for; one reference held on it.
    AsyncOperation* m_AsyncOperation = nullptr;

    bool IsInList() const { return m_CoroutineListNode.IsInList(); }
    // Null once the coroutine has finished.
    ScriptingObjectPtr GetEnumerator() const { return m_CoroutineEnumerator; }

    // One step: MoveNext, then either resume the waiter (finished) or read Current.
    static void Run(Coroutine* coroutine);
    // True when MoveNext returned true without throwing; the exception, if any, goes out.
    bool InvokeMoveNext(ScriptingObjectPtr* exception);
    void ProcessCurrent();
    void HandleYield(ScriptingObjectPtr value);

    // Delayed-call and completion callback: the behaviour the call was made for, and the record.
    static void ContinueFromDelayedCall(Object* behaviour, void* userData);
    // Clean-up callback: drops one engine reference.
    static void Release(void* userData);
    // Stops one coroutine: unlinks it, forgets the behaviour and drops the reference of the
    // wait it was in (pending delayed calls are cancelled by the caller).
    static void Cleanup(Coroutine* coroutine);

    // The script Coroutine object for a record (null for null); from then on the script object
    // shares the record.
    static ScriptingObjectPtr WrapForScript(Coroutine* coroutine);
    // The script object's release (its finalizer).
    static void ReleaseFromScript(Coroutine* coroutine);

    // Records alive in the process, freed or not yet.
    static int GetLiveCount();

private:
    void ScheduleContinuation(int mode, float delay);
    void Finish();
};

// The record a script Coroutine object points at (null when none), and forgetting it.
Coroutine* RecordOfScriptCoroutine(ScriptingObjectPtr scriptCoroutine);
void ClearRecordOfScriptCoroutine(ScriptingObjectPtr scriptCoroutine);

// How a coroutine that yielded a script web request waits for it, installed by the web-request
// bindings (the request lives above the scripting bridge): done(behaviour, userData) once the
// request is done, from the behaviour's delayed calls, then cleanup(userData); false when the
// script object holds no request. Without it the coroutine goes on next frame.
using CoroutineRequestWait = bool (*)(ScriptingObjectPtr request, void (*done)(Object*, void*), Object* behaviour,
                                      void* userData, void (*cleanup)(void*));
void SetCoroutineRequestWait(CoroutineRequestWait wait);

// Visits the enumerator of every coroutine in a behaviour's list, oldest first (the unused
// asset walk treats them as reachable from the behaviour).
using CoroutineEnumeratorVisitor = void (*)(ScriptingObjectPtr enumerator, void* userData);
void VisitCoroutineEnumerators(ScriptBehaviour& behaviour, CoroutineEnumeratorVisitor visitor, void* userData);

// The script-side bindings: "RevazErevav.ScriptBehaviour::StartCoroutine_Auto" and the other
// coroutine calls of ScriptBehaviour, and "RevazErevav.Coroutine::ReleaseCoroutine".
std::span<const InternalCallGroup> GetCoroutineBindingGroups();
