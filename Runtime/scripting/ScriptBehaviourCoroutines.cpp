// ScriptBehaviour's coroutine members: starting coroutines from enumerators and by method
// name, stopping them by name, enumerator, record or all at once, and the script-side
// bindings of these operations. Uses the coroutine records and the delayed-call manager.
#include <cstring>
#include <string>

#include "Runtime/core/delayedcalls/DelayedCallManager.h"

#include "Platform/ScriptRuntime/InternalCalls/CoroutineCalls.h"
#include "Platform/ScriptRuntime/InternalCalls/ScriptBehaviourCalls.h"
#include "Runtime/core/logging/Log.h"
#include "Runtime/scripting/Coroutine.h"
#include "Runtime/scripting/ScriptBehaviour.h"
#include "Runtime/scripting/ScriptingBridge.h"
#include "Runtime/scripting/ScriptingManager.h"
#include "Runtime/scripting/bindings/BindingSupport.h"

namespace
{
bool IsCallableMethod(ScriptMethod* method)
{
    // The null test covers a lookup that found no method and must come first, since the flags are
    // read from the method. An abstract method has no body to run.
    return method != nullptr && (ScriptRuntime::MethodGetFlags(method) & kScriptMethodAbstract) == 0;
}

bool CreatedByMethodNamed(void* userData, void* name)
{
    const Coroutine* coroutine = static_cast<const Coroutine*>(userData);
    // A coroutine started from an enumerator has no creating method, so the empty test both guards
    // the name lookup and keeps such coroutines out of reach of a stop by name. Started with the
    // name "Fade" it matches "Fade"; started from the enumerator that Fade() returned it does not.
    return !coroutine->m_CoroutineMethod.IsEmpty() &&
           std::strcmp(ScriptingMethodGetName(coroutine->m_CoroutineMethod), static_cast<const char*>(name)) == 0;
}

bool SteppingEnumerator(void* userData, void* enumerator)
{
    // Compares identity, so two enumerators from the same method count as different coroutines.
    return static_cast<const Coroutine*>(userData)->m_CoroutineEnumerator == enumerator;
}

bool IsRecord(void* userData, void* record)
{
    return userData == record;
}

// Cancels the behaviour's pending continuations for which the predicate holds (all with
// none); each cancelled entry's clean-up drops its reference. A behaviour destroyed after the
// delayed-call manager has nothing left to cancel.
void CancelContinuations(InstanceID behaviour, DelayedCallPredicate predicate, void* predicateData)
{
    if (DelayedCallManager* manager = GetDelayedCallManagerPointer())
        manager->CancelCalls(behaviour, &Coroutine::ContinueFromDelayedCall, &Coroutine::ContinueFromDelayedCall,
                             predicate, predicateData);
}

// The oldest record of the list for which the predicate holds, or null.
template <class Predicate>
Coroutine* FindOldestCoroutine(CoroutineList& list, Predicate predicate)
{
    // New records are pushed at the front, so walking backwards from the head goes from oldest to
    // newest. Starting A, B, C gives the list C, B, A and the visiting order A, B, C. In an empty
    // list the head's previous is the end, and the result is null.
    for (ListNode<Coroutine>* node = list.Head().GetPrevious(); node != list.End(); node = node->GetPrevious())
    {
        if (predicate(*node->GetOwner()))
            return node->GetOwner();
    }
    return nullptr;
}
}

Coroutine* ScriptBehaviour::CreateCoroutine(ScriptingObjectPtr enumerator, ScriptingMethodHandle creatingMethod)
{
    const CommonScriptingClasses& common = GetScriptingManager().GetCommonClasses();
    // Both methods are resolved on the enumerator's own class once, and the record keeps them for
    // its later steps.
    ScriptMethod* moveNext = ScriptRuntime::ObjectGetVirtualMethod(enumerator, common.enumeratorMoveNext.method);
    ScriptMethod* current = ScriptRuntime::ObjectGetVirtualMethod(enumerator, common.enumeratorGetCurrent.method);
    if (!IsCallableMethod(moveNext) || !IsCallableMethod(current))
    {
        const std::string message =
            creatingMethod.IsEmpty()
                ? std::string("Coroutine couldn't be started!")
                : FormatString("Coroutine '%s' couldn't be started!", ScriptingMethodGetName(creatingMethod));
        LogMessage(message, 0, "", 0, kLogNotice, GetInstanceID(), 0);
        return nullptr;
    }

    Coroutine* coroutine = new Coroutine();
    // The handle keeps the enumerator alive for the garbage collector; the raw pointer stored next
    // to it would not.
    coroutine->m_CoroutineEnumeratorGCHandle = ScriptRuntime::GCHandleNew(enumerator, true);
    coroutine->m_CoroutineEnumerator = enumerator;
    coroutine->m_CoroutineMethod = creatingMethod;
    coroutine->m_MoveNext = MakeScriptingMethodHandle(moveNext);
    coroutine->m_Current = MakeScriptingMethodHandle(current);
    coroutine->m_Behaviour = this;
    // This first reference belongs to this function. It keeps the record valid through Run, even
    // when the coroutine finishes in its first step.
    coroutine->m_RefCount = 1;
    // Linked before the first step, so script code in that step that stops coroutines can already
    // find this one.
    m_Coroutines.PushFront(coroutine->m_CoroutineListNode);

    Coroutine::Run(coroutine);

    // Below 2 nothing scheduled a continuation: the coroutine ended (or failed) in its first
    // step, and the release frees it.
    const int32_t refCount = coroutine->m_RefCount;
    // The count was copied beforehand because this call may free the record. If the first step
    // scheduled a continuation, the count is 2, drops to 1 and the record is returned; if it ended
    // at once, the count is 1, drops to 0 and the caller gets null.
    Coroutine::Release(coroutine);
    return refCount < 2 ? nullptr : coroutine;
}

ScriptingObjectPtr ScriptBehaviour::StartCoroutineFromEnumerator(ScriptingObjectPtr enumerator)
{
    if (!IsGameObjectActive())
    {
        LogError(FormatString("Coroutine couldn't be started because the the game object '%s' is inactive!", GetName()),
                 GetInstanceID());
        return nullptr;
    }
    // The empty method handle marks a coroutine with no known creator. The record can be null
    // here, when the coroutine has already ended, so WrapForScript has to accept null.
    return Coroutine::WrapForScript(CreateCoroutine(enumerator, ScriptingMethodHandle()));
}

Coroutine* ScriptBehaviour::StartCoroutineByName(const char* name, ScriptingObjectPtr argument)
{
    if (!IsGameObjectActive())
    {
        LogError(FormatString("Coroutine '%s' couldn't be started because the the game object '%s' is inactive!", name,
                              GetName()),
                 GetInstanceID());
        return nullptr;
    }
    ScriptingMethodHandle method = FindInstanceMethod(name);
    if (method.IsEmpty())
    {
        LogError(FormatString("Coroutine '%s' couldn't be started!", name), GetInstanceID());
        return nullptr;
    }
    // This runs the method whatever it returns. One not declared to return an enumerator is simply
    // called and gives null, so null does not by itself mean failure.
    return InvokeMethodOrCoroutineChecked(method, argument);
}

ScriptingObjectPtr ScriptBehaviour::StartCoroutineByNameForScript(const char* name, ScriptingObjectPtr argument)
{
    return Coroutine::WrapForScript(StartCoroutineByName(name, argument));
}

Coroutine* ScriptBehaviour::StartCoroutineIfEnumerator(ScriptingMethodHandle method, ScriptingObjectPtr result)
{
    ScriptingClassPtr enumeratorClass = GetScriptingManager().GetCommonClasses().iEnumerator;
    // The declared return type must be exactly the enumerator interface: a method declared to
    // return object starts nothing, even if the value is an enumerator. The null test keeps a
    // missing class from matching a method whose return class is also null.
    if (enumeratorClass == nullptr || ScriptingMethodGetReturnClass(method) != enumeratorClass)
        return nullptr;
    return CreateCoroutine(result, method);
}

void ScriptBehaviour::StopCoroutineByName(const char* name)
{
    // The predicate takes an untyped pointer, hence the const_cast; the name is only read.
    CancelContinuations(GetInstanceID(), &CreatedByMethodNamed, const_cast<char*>(name));
    // The search follows the cancelling because a cancelled entry drops its reference and may free
    // the record, so a pointer found earlier could be stale. A record can still be listed without
    // a pending call, for example while its first step is running.
    Coroutine* coroutine = FindOldestCoroutine(m_Coroutines, [name](Coroutine& candidate) {
        return CreatedByMethodNamed(&candidate, const_cast<char*>(name));
    });
    if (coroutine != nullptr)
        Coroutine::Cleanup(coroutine);
}

void ScriptBehaviour::StopCoroutineByEnumerator(ScriptingObjectPtr enumerator)
{
    if (enumerator == nullptr)
        return;
    // The same order as the stop by name: pending continuations first, then a fresh search for a
    // record still linked.
    CancelContinuations(GetInstanceID(), &SteppingEnumerator, enumerator);
    Coroutine* coroutine = FindOldestCoroutine(
        m_Coroutines, [enumerator](Coroutine& candidate) { return candidate.m_CoroutineEnumerator == enumerator; });
    if (coroutine != nullptr)
        Coroutine::Cleanup(coroutine);
}

void ScriptBehaviour::StopCoroutineByRecord(Coroutine* coroutine)
{
    // A record of another behaviour, or one already stopped or ended, is left alone: a
    // behaviour stops only its own coroutines.
    if (coroutine == nullptr || coroutine->m_Behaviour != this)
        return;
    // Matches by record address, so other coroutines made by the same method keep running.
    CancelContinuations(GetInstanceID(), &IsRecord, coroutine);
    Coroutine::Cleanup(coroutine);
}

void ScriptBehaviour::StopAllCoroutines()
{
    if (m_Coroutines.IsEmpty())
        return;
    // No predicate means every pending continuation of this behaviour. The loop below relies on
    // Cleanup unlinking the record it is given; a record left in the list would keep it from
    // ending.
    CancelContinuations(GetInstanceID(), nullptr, nullptr);
    // A clean-up may finish and unlink other records (a waiter), so always take the oldest left.
    while (!m_Coroutines.IsEmpty())
        Coroutine::Cleanup(m_Coroutines.Head().GetPrevious()->GetOwner());
}

namespace
{
// The behaviour behind a script object, for the coroutine bindings; raises into the calling
// script when there is none.
ScriptBehaviour& BehaviourForBinding(ScriptingObjectPtr self, const char* notABehaviourMessage)
{
    // Two different failures are told apart: no engine object behind the receiver gives a
    // null-reference error, while an object of another class gives an argument error with the
    // caller's message. Both raises must not return, as the last line dereferences the pointer.
    Object* object = ScriptingObjectToEngineObject(self);
    if (object == nullptr)
        RaiseNullReferenceForObject(self);
    ScriptBehaviour* behaviour = DynamicCastScriptBehaviour(object);
    if (behaviour == nullptr)
        RaiseArgumentException("%s", notABehaviourMessage);
    return *behaviour;
}

constexpr const char* kStartOnlyOnBehaviour = "Coroutines can only be started from a ScriptBehaviour";
constexpr const char* kStopOnlyOnBehaviour = "Coroutines can only be stopped on a ScriptBehaviour";

ScriptObject* StartCoroutine_Auto(ScriptObject* self, ScriptObject* routine)
{
    // The argument is checked before the receiver, so a null routine is reported first even when
    // the behaviour is gone as well.
    RequireNotNull(routine);
    return BehaviourForBinding(self, kStartOnlyOnBehaviour).StartCoroutineFromEnumerator(routine);
}

ScriptObject* StartCoroutine(ScriptObject* self, ScriptString* methodName, ScriptObject* value)
{
    RequireNotNull(methodName);
    ScriptBehaviour& behaviour = BehaviourForBinding(self, kStartOnlyOnBehaviour);
    // The local string owns the characters, so the name stays valid for the whole call, including
    // the coroutine's first step.
    const std::string name = ScriptRuntime::StringToUTF8(methodName);
    return behaviour.StartCoroutineByNameForScript(name.c_str(), value);
}

void StopCoroutine(ScriptObject* self, ScriptString* methodName)
{
    ScriptBehaviour& behaviour = BehaviourForBinding(self, kStopOnlyOnBehaviour);
    const std::string name = ScriptRuntime::StringToUTF8(methodName);
    behaviour.StopCoroutineByName(name.c_str());
}

void StopCoroutineViaEnumerator_Auto(ScriptObject* self, ScriptObject* routine)
{
    RequireNotNull(routine);
    BehaviourForBinding(self, kStopOnlyOnBehaviour).StopCoroutineByEnumerator(routine);
}

void StopCoroutine_Auto(ScriptObject* self, ScriptObject* routine)
{
    RequireNotNull(routine);
    Coroutine* record = RecordOfScriptCoroutine(routine);
    // The script object may outlive its record: ReleaseCoroutine clears the link, and a later stop
    // through the same object raises here instead of using a null record.
    RequireNotNull(record);
    BehaviourForBinding(self, kStopOnlyOnBehaviour).StopCoroutineByRecord(record);
}

void StopAllCoroutines(ScriptObject* self)
{
    BehaviourForBinding(self, kStopOnlyOnBehaviour).StopAllCoroutines();
}

void ReleaseCoroutine(ScriptObject* self)
{
    Coroutine* record = RecordOfScriptCoroutine(self);
    // The link is cleared before the reference is dropped, because the release may free the
    // record. A second call then finds null and does nothing.
    ClearRecordOfScriptCoroutine(self);
    if (record != nullptr)
        Coroutine::ReleaseFromScript(record);
}
}

namespace
{

const InternalCallEntry kCoroutineCalls[] = {
    BindInternalCall<InternalCalls::Coroutine::ReleaseCoroutine>(&ReleaseCoroutine),
};

const InternalCallEntry kScriptBehaviourCoroutineCalls[] = {
    BindInternalCall<InternalCalls::ScriptBehaviour::StartCoroutine>(&StartCoroutine),
    BindInternalCall<InternalCalls::ScriptBehaviour::StartCoroutine_Auto>(&StartCoroutine_Auto),
    BindInternalCall<InternalCalls::ScriptBehaviour::StopAllCoroutines>(&StopAllCoroutines),
    BindInternalCall<InternalCalls::ScriptBehaviour::StopCoroutine>(&StopCoroutine),
    BindInternalCall<InternalCalls::ScriptBehaviour::StopCoroutineViaEnumerator_Auto>(&StopCoroutineViaEnumerator_Auto),
    BindInternalCall<InternalCalls::ScriptBehaviour::StopCoroutine_Auto>(&StopCoroutine_Auto),
};

// One file serves two script classes: the coroutine object's own release, and the start and stop
// calls that scripts make on the behaviour.
const InternalCallGroup kCoroutineGroups[] = {
    {"RevazErevav.Coroutine", kCoroutineCalls},
    {"RevazErevav.ScriptBehaviour", kScriptBehaviourCoroutineCalls},
};
}

std::span<const InternalCallGroup> GetCoroutineBindingGroups()
{
    // The groups and the tables they refer to are constants with static storage, so the returned
    // span stays valid after the call.
    return kCoroutineGroups;
}
