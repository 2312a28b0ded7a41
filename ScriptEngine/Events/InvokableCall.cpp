// The non-generic parts of the calls and the call list: the checks every call shares and the
// firing order.
#include "ScriptEngine/Events/InvokableCall.h"

#include <algorithm>
#include <string>
#include <vector>

namespace RevazErevav::Events
{
SCRIPT_MEMBERS(BaseInvokableCall)
{
    builder.Abstract();
}

SCRIPT_MEMBERS(InvokableCall<>)
{
    // DelegateClass() looks this field up by the name "Delegate", so the registered name and the
    // string there have to stay the same.
    SCRIPT_FIELD(Delegate).Private();
}

SCRIPT_MEMBERS(InvokableCallList)
{
    SCRIPT_FIELD(m_PersistentCalls).Private();
    SCRIPT_FIELD(m_RuntimeCalls).Private();
    SCRIPT_FIELD(m_ExecutingCalls).Private();
}

// The non-generic delegate's members block (the generic ones are templates).
SCRIPT_DELEGATE_MEMBERS(DarevAction<>);

// Runs before the derived constructor's body, so CreateDelegate() gets neither a null target nor a
// null method from it. A null target raises even when the method is static.
BaseInvokableCall::BaseInvokableCall(ScriptObject* target, const ScriptMethod* function)
{
    if (target == nullptr)
        ScriptRuntime::RaiseNew("System", "ArgumentNullException", "target");
    if (function == nullptr)
        ScriptRuntime::RaiseNew("System", "ArgumentNullException", "function");
}

// The slower half of ThrowOnInvalidArg(), reached when a non-null argument's class is not exactly
// the expected one. A derived class returns quietly here; anything else raises with both type
// names in the message.
void BaseInvokableCall::CheckDerivedArgument(ScriptObject* arg, ScriptClass* expected)
{
    ScriptClass* given = ScriptRuntime::ObjectGetClass(arg);
    if (ScriptRuntime::ClassIsSubclassOf(given, expected, true))
        return;
    const std::string message = "Passed argument 'args[0]' is of the wrong type. Type:" +
                                ScriptRuntime::TypeGetName(ScriptRuntime::ClassGetType(given)) +
                                " Expected:" + ScriptRuntime::TypeGetName(ScriptRuntime::ClassGetType(expected));
    ScriptRuntime::RaiseNew("System", "ArgumentException", message.c_str());
}

// Both parts are compared by identity, so the same method on another instance does not match, and
// a null targetObj matches only a delegate without a target.
bool BaseInvokableCall::FindDelegate(System::Delegate* delegate, ScriptObject* targetObj, const ScriptMethod* method)
{
    if (delegate == nullptr)
        ScriptRuntime::RaiseNullReference();
    return ScriptRuntime::DelegateGetTarget(delegate) == targetObj &&
           ScriptRuntime::DelegateGetMethod(delegate) == method;
}

ScriptClass* BaseInvokableCall::DelegateClass() const
{
    // The lookup starts from the object's run-time class. A call built over a named argument type
    // therefore finds the delegate over that type, although its C++ type is the shared one.
    ScriptField* field = ScriptRuntime::ClassGetFieldFromName(GetScriptClass(), "Delegate");
    return field != nullptr ? ScriptRuntime::TypeGetClass(ScriptRuntime::FieldGetType(field)) : nullptr;
}

System::Delegate* BaseInvokableCall::CreateDelegate(ScriptObject* target, const ScriptMethod* function) const
{
    return ScriptRuntime::DelegateCreate(DelegateClass(), target, function);
}

void BaseInvokableCall::RaiseArgumentCount(ScriptObjectArray* args, int32_t expected)
{
    // CheckArgumentCount() sends a null array here as well as one of the wrong length; null raises
    // the null reference exception instead of the size message.
    if (args == nullptr)
        ScriptRuntime::RaiseNullReference();
    const std::string message = "Passed argument 'args' is invalid size. Expected size is " + std::to_string(expected);
    ScriptRuntime::RaiseNew("System", "ArgumentException", message.c_str());
}

InvokableCall<>::InvokableCall(ScriptObject* target, const ScriptMethod* theFunction)
    : BaseInvokableCall(target, theFunction)
{
    Delegate = static_cast<DarevAction<>*>(CreateDelegate(target, theFunction));
}

void InvokableCall<>::Invoke(ScriptObjectArray*)
{
    // A null Delegate raises inside AllowInvoke(), while an instance method without a target is
    // skipped silently.
    if (AllowInvoke(Delegate))
        Delegate->Invoke();
}

bool InvokableCall<>::Find(ScriptObject* targetObj, const ScriptMethod* method)
{
    return FindDelegate(Delegate, targetObj, method);
}

namespace
{
// The execution list keeps its storage between firings, so a copy is one block move.
void AppendCalls(InvokableCallList::CallList& to, const InvokableCallList::CallList& from)
{
    const int32_t count = from.Count();
    // With 2 entries held, 3 to add and storage for 8, 2 + 3 <= 8 holds and the block lands in
    // slots 2 to 4. With storage for 4 the loop below runs instead, and Add() grows the list.
    if (to._items != nullptr && to._size + count <= to._items->GetLength())
    {
        std::copy_n(from._items->begin(), count, to._items->begin() + to._size);
        to._size += count;
        // The block copy bypasses Add(), so the change count that enumerators compare is raised by
        // hand.
        ++to._version;
        return;
    }
    for (int32_t i = 0; i < count; ++i)
        to.Add(from[i]);
}
}

InvokableCallList::InvokableCallList()
    : m_PersistentCalls(ScriptNew<CallList>()), m_RuntimeCalls(ScriptNew<CallList>()),
      m_ExecutingCalls(ScriptNew<CallList>())
{
}

void InvokableCallList::RemoveListener(ScriptObject* targetObj, const ScriptMethod* method)
{
    // Every entry is asked first, so a call that raises leaves the list as it was.
    std::vector<bool> matches(static_cast<std::size_t>(m_RuntimeCalls->Count()));
    for (int32_t i = 0; i < m_RuntimeCalls->Count(); ++i)
    {
        BaseInvokableCall* call = (*m_RuntimeCalls)[i];
        if (call == nullptr)
            ScriptRuntime::RaiseNullReference();
        matches[static_cast<std::size_t>(i)] = call->Find(targetObj, method);
    }
    // Closes the gaps in place and keeps the order. If B and C of A, B, C, D match, D moves to
    // slot 1, kept ends at 2 and slots 2 and 3 are nulled. Since kept never passes i, no unread
    // entry is overwritten.
    int32_t kept = 0;
    for (int32_t i = 0; i < m_RuntimeCalls->Count(); ++i)
        if (!matches[static_cast<std::size_t>(i)])
            (*m_RuntimeCalls)[kept++] = (*m_RuntimeCalls)[i];
    // The storage must not keep removed calls reachable. This has to precede the new _size,
    // because the loop is bounded by the old count.
    for (int32_t i = kept; i < m_RuntimeCalls->Count(); ++i)
        (*m_RuntimeCalls)[i] = nullptr;
    m_RuntimeCalls->_size = kept;
    ++m_RuntimeCalls->_version;
}

void InvokableCallList::Invoke(ScriptObjectArray* parameters)
{
    // Emptied on every way out: a callback that raises must not leave stale entries for the
    // next firing.
    struct ExecutingCallsReset
    {
        CallList* calls;
        ~ExecutingCallsReset() { calls->Clear(); }
    } reset{m_ExecutingCalls};

    // Running a copy lets callbacks add or remove listeners without disturbing this firing. The
    // reset object already exists here, so a failure while copying also empties the list.
    AppendCalls(*m_ExecutingCalls, *m_PersistentCalls);
    AppendCalls(*m_ExecutingCalls, *m_RuntimeCalls);
    // The length is read again before each step.
    for (int32_t i = 0; i < m_ExecutingCalls->Count(); ++i)
    {
        // A callback that fires this same list ends by clearing it, so a count saved before the
        // loop could be too large here.
        BaseInvokableCall* call = (*m_ExecutingCalls)[i];
        if (call == nullptr)
            ScriptRuntime::RaiseNullReference();
        call->Invoke(parameters);
    }
}
}
