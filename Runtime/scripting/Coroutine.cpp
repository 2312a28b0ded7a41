/*
 * Steps script enumerators across frames. A step calls MoveNext, reads Current and turns the
 * yielded value into at most one pending continuation: a delayed call, a completion callback or a
 * link to another coroutine. Control runs from Run through ProcessCurrent and HandleYield, and
 * returns to Run by way of ContinueFromDelayedCall. A continuation takes a reference before it is
 * registered, and Release gives it back; at zero Finish unlinks the record and deletes it unless a
 * script object still points at it. Stopping goes through Cleanup, whose cleared m_Behaviour keeps
 * further steps from running.
 */
#include "Runtime/scripting/Coroutine.h"

#include "Runtime/core/delayedcalls/DelayedCallManager.h"
#include "Runtime/core/logging/Log.h"
#include "Runtime/scripting/ScriptBehaviour.h"
#include "Runtime/scripting/ScriptInvocation.h"
#include "Runtime/scripting/ScriptingManager.h"
#include "Runtime/serialize/AsyncOperation.h"

namespace
{
int gLiveCoroutines = 0;
CoroutineRequestWait gRequestWait = nullptr;

// A coroutine that waits for the next frame or for seconds runs in the passes after the
// update walks, never in the frame it yielded in.
constexpr int kNextFrameMode = kRunDynamicFrameRate | kWaitForNextFrame;

// A class that was not found is null and matches nothing. The object must not be null;
// ProcessCurrent filters null values out before HandleYield gets here.
bool IsInstanceOf(ScriptingObjectPtr object, ScriptingClassPtr klass)
{
    return klass != nullptr && ScriptRuntime::ClassIsSubclassOf(ScriptRuntime::ObjectGetClass(object), klass, false);
}

InstanceID BehaviourInstanceID(const ScriptBehaviour* behaviour)
{
    return behaviour != nullptr ? behaviour->GetInstanceID() : 0;
}

// The script-side fields the coroutine machinery reads, found by name once.
void*& CoroutineRecordField(ScriptingObjectPtr scriptCoroutine)
{
    static const int32_t offset = ScriptingEngineFieldOffset("Coroutine", "m_Ptr");
    return ScriptingFieldAt<void*>(scriptCoroutine, offset);
}

void* AsyncOperationRecordField(ScriptingObjectPtr operation)
{
    static const int32_t offset = ScriptingEngineFieldOffset("AsyncOperation", "m_Ptr");
    return ScriptingFieldAt<void*>(operation, offset);
}

float WaitForSecondsField(ScriptingObjectPtr wait)
{
    static const int32_t offset = ScriptingEngineFieldOffset("WaitForSeconds", "m_Seconds");
    return ScriptingFieldAt<float>(wait, offset);
}
}

void SetCoroutineRequestWait(CoroutineRequestWait wait)
{
    gRequestWait = wait;
}

::Coroutine* RecordOfScriptCoroutine(ScriptingObjectPtr scriptCoroutine)
{
    return static_cast<::Coroutine*>(CoroutineRecordField(scriptCoroutine));
}

void ClearRecordOfScriptCoroutine(ScriptingObjectPtr scriptCoroutine)
{
    CoroutineRecordField(scriptCoroutine) = nullptr;
}

namespace
{
// The script Coroutine object's finalizer: gives the record back.
void FinalizeScriptCoroutine(ScriptObject* object)
{
    ::Coroutine* record = RecordOfScriptCoroutine(object);
    // Cleared first, because the release below may delete the record.
    ClearRecordOfScriptCoroutine(object);
    if (record != nullptr)
        ::Coroutine::ReleaseFromScript(record);
}
}

Coroutine::Coroutine() : m_CoroutineListNode(this)
{
    ++gLiveCoroutines;
}

Coroutine::~Coroutine()
{
    --gLiveCoroutines;
}

int Coroutine::GetLiveCount()
{
    return gLiveCoroutines;
}

void Coroutine::Run(Coroutine* coroutine)
{
    ++coroutine->m_RefCount; // the step's own reference
    ScriptingObjectPtr exception = nullptr;
    const bool keepLooping = coroutine->InvokeMoveNext(&exception);

    // Read before Release, which may delete the record. A count of 1 means that only this step's
    // reference is left, so Release runs Finish and the record must not be touched again; with 2,
    // another holder keeps it valid for the lines below.
    const int32_t refCount = coroutine->m_RefCount;
    Release(coroutine);
    // Only the step held it: it was stopped meanwhile and is gone now.
    if (refCount == 1 || exception != nullptr)
        return;

    if (!keepLooping)
    {
        // Only a normal end resumes the waiter. After an exception or a stop, Finish drops the
        // waiter's reference without running it.
        Coroutine* waiter = coroutine->m_ContinueWhenFinished;
        if (waiter != nullptr)
        {
            // Both links are cut before the waiter runs. If its step stops it, Cleanup then finds
            // no m_WaitingFor and does not drop the reference that is released below.
            waiter->m_WaitingFor = nullptr;
            coroutine->m_ContinueWhenFinished = nullptr;
            if (waiter->m_Behaviour != nullptr)
                Run(waiter);
            Release(waiter); // the reference the wait held
        }
        return;
    }
    // MoveNext may have stopped this very coroutine; Cleanup has then cleared m_Behaviour, and
    // nothing more is scheduled.
    if (coroutine->m_Behaviour != nullptr)
        coroutine->ProcessCurrent();
}

bool Coroutine::InvokeMoveNext(ScriptingObjectPtr* exception)
{
    ScriptingInvocationNoArgs invocation(m_MoveNext);
    invocation.object = m_CoroutineEnumerator;
    invocation.objectInstanceIDContextForException = BehaviourInstanceID(m_Behaviour);
    invocation.classContextForProfiler = m_Behaviour != nullptr ? m_Behaviour->GetScriptClass() : nullptr;
    ScriptingObjectPtr result = invocation.InvokeChecked(exception);
    return *exception == nullptr && result != nullptr && *static_cast<bool*>(ScriptRuntime::ObjectUnbox(result));
}

void Coroutine::ProcessCurrent()
{
    ScriptingInvocationNoArgs invocation(m_Current);
    invocation.object = m_CoroutineEnumerator;
    invocation.objectInstanceIDContextForException = BehaviourInstanceID(m_Behaviour);
    invocation.classContextForProfiler = m_Behaviour != nullptr ? m_Behaviour->GetScriptClass() : nullptr;
    ScriptingObjectPtr exception = nullptr;
    ScriptingObjectPtr value = invocation.InvokeChecked(&exception);
    // Nothing is scheduled after a throwing Current, so the coroutine ends when its remaining
    // references are dropped.
    if (exception != nullptr)
        return;
    if (value == nullptr)
    {
        ScheduleContinuation(kNextFrameMode, 0.0f);
        return;
    }
    HandleYield(value);
}

void Coroutine::ScheduleContinuation(int mode, float delay)
{
    ++m_RefCount;
    CallDelayed(&ContinueFromDelayedCall, PPtr<Object>(BehaviourInstanceID(m_Behaviour)), delay, this, 0.0f, &Release,
                mode);
}

// The first class that matches decides the wait. A value that matches none, such as a boxed
// number, waits for the next frame.
void Coroutine::HandleYield(ScriptingObjectPtr value)
{
    const CommonScriptingClasses& common = GetScriptingManager().GetCommonClasses();

    if (IsInstanceOf(value, common.waitForSeconds))
    {
        // A wait of 0 seconds still goes on in a later frame, because the mode includes
        // kWaitForNextFrame.
        ScheduleContinuation(kNextFrameMode, WaitForSecondsField(value));
        return;
    }
    if (IsInstanceOf(value, common.waitForFixedUpdate))
    {
        ScheduleContinuation(kRunFixedFrameRate, 0.0f);
        return;
    }
    if (IsInstanceOf(value, common.waitForEndOfFrame))
    {
        ScheduleContinuation(kEndOfFrame, -1.0f);
        return;
    }

    // A Coroutine object that never got a record (none is made for one that ended in its
    // first step) falls through to the next-frame wait below.
    if (IsInstanceOf(value, common.coroutine) && RecordOfScriptCoroutine(value) != nullptr)
    {
        Coroutine* awaited = RecordOfScriptCoroutine(value);
        // Finish sets this flag however the awaited coroutine ended, and the record outlives it
        // only because a script object points at it. The next step runs at once, nested in the
        // current one, without a delayed call.
        if (awaited->m_DoneRunning)
        {
            ContinueFromDelayedCall(m_Behaviour, this);
            return;
        }
        if (awaited->m_ContinueWhenFinished != nullptr)
        {
            // Nothing is scheduled: this coroutine ends once the current step lets go of it.
            LogMessage("Another coroutine is already waiting for this coroutine!\nCurrently only one coroutine can "
                       "wait for another coroutine!",
                       0, "", 0, kLogNotice, BehaviourInstanceID(m_Behaviour), 0);
            return;
        }
        // When A yields B, A gains a reference and the two records link to each other. Run drops
        // the reference after B's last MoveNext, Finish when B ends otherwise, and Cleanup when A
        // is stopped first.
        ++m_RefCount;
        awaited->m_ContinueWhenFinished = this;
        m_WaitingFor = awaited;
        return;
    }

    if (IsInstanceOf(value, common.www))
    {
        if (gRequestWait != nullptr)
        {
            // Taken before the call, as the wait may hand it to Release. If the wait declines, a
            // plain decrement takes it back: Release could finish and delete the record that
            // ScheduleContinuation uses next.
            ++m_RefCount;
            if (gRequestWait(value, &ContinueFromDelayedCall, m_Behaviour, this, &Release))
                return;
            --m_RefCount;
        }
        ScheduleContinuation(kNextFrameMode, 0.0f);
        return;
    }

    if (IsInstanceOf(value, common.asyncOperation))
    {
        auto* operation = static_cast<::AsyncOperation*>(AsyncOperationRecordField(value));
        if (operation != nullptr)
        {
            if (operation->IsDone())
            {
                ScheduleContinuation(kNextFrameMode, 0.0f);
                return;
            }
            if (!operation->HasCompletionCallback())
            {
                ++m_RefCount;
                operation->SetCompletionCallback(&ContinueFromDelayedCall, m_Behaviour, this, &Release);
                // Keeps the operation alive as long as m_AsyncOperation points at it, since
                // Cleanup and Finish call into it.
                operation->Retain();
                // An operation waited for earlier has completed: its reference is no longer needed.
                if (m_AsyncOperation != nullptr)
                    m_AsyncOperation->Release();
                m_AsyncOperation = operation;
                return;
            }
            LogError("This asynchronous operation is already being yielded from another coroutine. An asynchronous "
                     "operation can only be yielded once.");
            ScheduleContinuation(kNextFrameMode, 0.0f);
            return;
        }
    }

    ScheduleContinuation(kNextFrameMode, 0.0f);
}

void Coroutine::ContinueFromDelayedCall(Object* behaviour, void* userData)
{
    Coroutine* coroutine = static_cast<Coroutine*>(userData);
    // A stopped coroutine has a null m_Behaviour and fails this test, as does a null behaviour, so
    // neither runs a step.
    if (behaviour != nullptr && behaviour == static_cast<Object*>(coroutine->m_Behaviour))
        Run(coroutine);
    else
        LogError("Coroutine continue failure");
}

void Coroutine::Release(void* userData)
{
    Coroutine* coroutine = static_cast<Coroutine*>(userData);
    if (--coroutine->m_RefCount > 0)
        return;
    coroutine->Finish();
}

void Coroutine::Finish()
{
    m_DoneRunning = true;
    if (Coroutine* waiter = m_ContinueWhenFinished)
    {
        // Links are cut before Release, which may finish the waiter in turn; its own Finish would
        // otherwise write through m_WaitingFor into this record.
        m_ContinueWhenFinished = nullptr;
        waiter->m_WaitingFor = nullptr;
        Release(waiter);
    }
    if (m_WaitingFor != nullptr)
    {
        m_WaitingFor->m_ContinueWhenFinished = nullptr;
        m_WaitingFor = nullptr;
    }
    m_CoroutineListNode.RemoveFromList();
    if (m_AsyncOperation != nullptr)
    {
        m_AsyncOperation->SetCompletionCallback(nullptr, nullptr, nullptr, nullptr);
        m_AsyncOperation->Release();
        m_AsyncOperation = nullptr;
    }
    if (m_CoroutineEnumeratorGCHandle != 0)
        ScriptRuntime::GCHandleFree(m_CoroutineEnumeratorGCHandle);
    m_CoroutineEnumeratorGCHandle = 0;
    m_CoroutineEnumerator = nullptr;
    if (!m_IsReferencedByScript)
        delete this;
}

void Coroutine::Cleanup(Coroutine* coroutine)
{
    coroutine->m_CoroutineListNode.RemoveFromList();
    coroutine->m_Behaviour = nullptr;
    if (Coroutine* awaited = coroutine->m_WaitingFor)
    {
        awaited->m_ContinueWhenFinished = nullptr;
        coroutine->m_WaitingFor = nullptr;
        // Last, because it may delete the record. The awaited coroutine runs on without a waiter.
        Release(coroutine);
    }
    else if (coroutine->m_AsyncOperation != nullptr)
    {
        // Cancelling runs the registration's clean-up, which drops the reference it held. Once
        // the operation has completed there is no registration and no reference left to drop:
        // the coroutine is then inside the step its completion started.
        coroutine->m_AsyncOperation->CancelCompletionCallback();
    }
}

ScriptingObjectPtr Coroutine::WrapForScript(Coroutine* coroutine)
{
    if (coroutine == nullptr)
        return nullptr;
    ScriptingClassPtr klass = GetScriptingManager().GetCommonClasses().coroutine;
    if (klass == nullptr)
        return nullptr;
    // Set before the script object exists; from here Finish leaves the record for
    // ReleaseFromScript to delete. The null returns above come first, so a record without a script
    // object stays with the engine alone.
    coroutine->m_IsReferencedByScript = true;
    ScriptRuntime::MarkOwnedByCollectedObject(coroutine);
    ScriptingObjectPtr object = ScriptRuntime::ObjectNew(klass);
    CoroutineRecordField(object) = coroutine;
    ScriptRuntime::RegisterFinalizer(object, &FinalizeScriptCoroutine);
    return object;
}

void Coroutine::ReleaseFromScript(Coroutine* coroutine)
{
    if (!coroutine->m_IsReferencedByScript)
        return;
    if (coroutine->m_RefCount > 0)
    {
        coroutine->m_IsReferencedByScript = false; // the engine frees it when it finishes
        return;
    }
    // Finish has already unlinked a record whose count fell to zero. One still listed is taken out
    // before the delete, or the behaviour's list would keep a node in freed memory.
    if (coroutine->IsInList())
    {
        LogError("coroutine->IsInList()");
        coroutine->m_CoroutineListNode.RemoveFromList();
    }
    delete coroutine;
}

void VisitCoroutineEnumerators(ScriptBehaviour& behaviour, CoroutineEnumeratorVisitor visitor, void* userData)
{
    CoroutineList& list = behaviour.GetCoroutineList();
    // Walks backwards from the head, since new records are put right after it. The visitor must
    // not unlink the node, whose previous link is read after the call.
    for (ListNode<Coroutine>* node = list.Head().GetPrevious(); node != list.End(); node = node->GetPrevious())
    {
        if (node->GetOwner()->m_CoroutineEnumerator != nullptr)
            visitor(node->GetOwner()->m_CoroutineEnumerator, userData);
    }
}
