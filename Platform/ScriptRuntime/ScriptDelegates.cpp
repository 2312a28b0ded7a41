// Delegate creation with the signature check, combination, removal, invocation and
// equality. A single delegate holds its target and method; a combined one also holds its
// invocation list (single delegates) in `delegates`, and the last member's target and method.
#include <cstring>
#include <string>

#include "Platform/ScriptRuntime/ScriptDelegate.h"
#include "Platform/ScriptRuntime/ScriptRuntimeInternal.h"

namespace
{
// Only reference classes may be widened to a base. ScriptDelegateOf packs an object argument as
// the object pointer itself, but a plain value such as an int32_t as the address of that value, so
// one can't stand in for the other without boxing.
bool IsReferenceClass(const ScriptClass* klass)
{
    return !ScriptRuntime::ClassIsValueType(klass);
}

// A value of class `given` may stand where `wanted` is expected: the same class, or a
// reference type derived from (or implementing) it.
bool IsAssignable(const ScriptType* wanted, const ScriptType* given)
{
    // The identity test comes first because it also accepts types without a class, which the next
    // test turns down.
    if (wanted == given)
        return true;
    // A by-reference argument passes the address of a variable and a by-value one does not, so the
    // two never fit each other.
    if (wanted->byReference != given->byReference || wanted->klass == nullptr || given->klass == nullptr)
        return false;
    // Two distinct ScriptType objects may describe the same class; this covers value types and
    // by-reference types as well.
    if (wanted->klass == given->klass)
        return true;
    // By-reference types must match exactly: a method taking an object by reference could store an
    // object of another class in a variable the caller declared as a string.
    return !wanted->byReference && IsReferenceClass(wanted->klass) && IsReferenceClass(given->klass) &&
           ScriptRuntime::ClassIsSubclassOf(given->klass, wanted->klass, true);
}

bool IsVoid(const ScriptType* type)
{
    return type->kind == kScriptTypeVoid;
}

// The argument order of IsAssignable flips between parameters and result. For parameters the
// method's type is the wanted one, so a delegate over ScriptString* accepts a method taking
// ScriptObject*. For the result the delegate's type is the wanted one, so a method returning a
// string fits a delegate returning an object, but not the other way round.
bool SignatureFits(const ScriptMethod* invoke, const ScriptMethod* method)
{
    if (invoke->parameters.size() != method->parameters.size())
        return false;
    // The delegate's arguments must be accepted by the method's parameters.
    for (std::size_t i = 0; i < invoke->parameters.size(); ++i)
        if (!IsAssignable(method->parameters[i], invoke->parameters[i]))
            return false;
    // A void result fits only void. Otherwise a caller expecting a value would have UnboxResult
    // unbox a result that no method produced.
    if (IsVoid(invoke->returnType) || IsVoid(method->returnType))
        return IsVoid(invoke->returnType) && IsVoid(method->returnType);
    return IsAssignable(invoke->returnType, method->returnType);
}

// Callers count on control not coming back: DelegateCreate uses `invoke` right after its null
// check, with no return in between.
[[noreturn]] void RaiseArgument(const std::string& message)
{
    ScriptRuntime::RaiseNew("System", "ArgumentException", message.c_str());
}

std::string FullMethodName(const ScriptMethod* method)
{
    return ScriptRuntime::ClassGetFullName(method->klass) + "::" + method->name;
}

// Members are read in place, never copied out of the collected heap: a script pointer
// held only in C++ heap memory would be invisible to the collector.
int32_t MemberCount(const System::Delegate* delegate)
{
    // The cast is unchecked and a null delegate is not accepted, so callers test for null first.
    // Delegates created here have a class that DelegateGetInvokeMethod found to derive from
    // MulticastDelegate.
    const auto* multicast = static_cast<const System::MulticastDelegate*>(delegate);
    // A null `delegates` marks a single delegate, which counts as its own only member.
    return multicast->delegates != nullptr ? multicast->delegates->GetLength() : 1;
}

// For a single delegate the index is ignored and the delegate itself comes back, so callers can
// loop from 0 to MemberCount without telling the two forms apart.
System::Delegate* MemberAt(System::Delegate* delegate, int32_t index)
{
    auto* multicast = static_cast<System::MulticastDelegate*>(delegate);
    return multicast->delegates != nullptr ? (*multicast->delegates)[index] : delegate;
}

// Targets are compared by identity: two distinct objects with equal contents are different calls.
bool SameCall(const System::Delegate* a, const System::Delegate* b)
{
    return a->m_target == b->m_target && a->method_info == b->method_info;
}

// A delegate of klass over `count` members taken from the two runs given (first, then
// second): the member itself when there is one, null for none.
System::Delegate* FromMembers(ScriptClass* klass, System::Delegate* first, int32_t firstStart, int32_t firstCount,
                              System::Delegate* second, int32_t secondStart, int32_t secondCount)
{
    // The lists are joined flat. With first holding A, B and second holding C, count is 3, the
    // first loop fills slots 0 and 1, and the second writes slot 2 + 0.
    const int32_t count = firstCount + secondCount;
    if (count == 0)
        return nullptr;
    // Reusing the existing member keeps the rule that a combined delegate has at least two
    // members, so a list of one never arises.
    if (count == 1)
        return firstCount == 1 ? MemberAt(first, firstStart) : MemberAt(second, secondStart);
    // A new array is filled each time and the operands' lists stay untouched, so a delegate held
    // elsewhere or being invoked right now keeps its members.
    auto* members = ScriptNewArray<System::Delegate*>(count);
    for (int32_t i = 0; i < firstCount; ++i)
        (*members)[i] = MemberAt(first, firstStart + i);
    for (int32_t i = 0; i < secondCount; ++i)
        (*members)[firstCount + i] = MemberAt(second, secondStart + i);
    auto* combined = static_cast<System::MulticastDelegate*>(ScriptRuntime::ObjectNew(klass));
    combined->delegates = members;
    // The last member's target and method are copied up because DelegateGetTarget and
    // DelegateGetMethod read these fields without looking at the list.
    combined->m_target = (*members)[count - 1]->m_target;
    combined->method_info = (*members)[count - 1]->method_info;
    return combined;
}
}

namespace ScriptRuntime
{
const ScriptMethod* DelegateGetInvokeMethod(const ScriptClass* delegateClass)
{
    // The class test comes before the name search, so a class that merely has a method called
    // `Invoke` is not taken for a delegate type.
    if (delegateClass == nullptr ||
        !ClassIsSubclassOf(delegateClass, ScriptClassOf<System::MulticastDelegate>(), false))
        return nullptr;
    for (int i = 0; i < ClassGetMethodCount(delegateClass); ++i)
    {
        const ScriptMethod* method = ClassGetMethod(delegateClass, i);
        if (std::strcmp(method->name, "Invoke") == 0)
            return method;
    }
    return nullptr;
}

// Everything is checked before the object is allocated, so a refused call leaves no half-filled
// delegate behind. The signature is checked before the target.
System::MulticastDelegate* DelegateCreate(ScriptClass* delegateClass, ScriptObject* target, const ScriptMethod* method)
{
    if (delegateClass == nullptr)
        RaiseNew("System", "ArgumentNullException", "type");
    if (method == nullptr)
        RaiseNew("System", "ArgumentNullException", "method");
    const ScriptMethod* invoke = DelegateGetInvokeMethod(delegateClass);
    // This also catches a class derived from MulticastDelegate in which no `Invoke` is found.
    if (invoke == nullptr)
        RaiseArgument(ClassGetFullName(delegateClass) + " is not a delegate type");
    if (!SignatureFits(invoke, method))
        RaiseArgument("The method " + FullMethodName(method) + " does not fit the signature of " +
                      ClassGetFullName(delegateClass));
    // DelegateInvoke hands m_target to the method with no further check, so a static method must
    // have none, and an instance method needs an object of its class, of a derived one, or of one
    // implementing it.
    if ((method->flags & kScriptMethodStatic) != 0)
    {
        if (target != nullptr)
            RaiseArgument("The static method " + FullMethodName(method) + " takes no target");
    }
    else if (target == nullptr)
        RaiseArgument("The instance method " + FullMethodName(method) + " needs a target");
    else if (!ClassIsSubclassOf(target->GetScriptClass(), method->klass, true))
        RaiseArgument("The target of class " + ClassGetFullName(target->GetScriptClass()) +
                      " has no method " + FullMethodName(method));

    // `delegates` is not set here; MemberCount and DelegateInvoke take a null there as the sign of
    // a single delegate.
    auto* delegate = static_cast<System::MulticastDelegate*>(ObjectNew(delegateClass));
    delegate->m_target = target;
    delegate->method_info = const_cast<ScriptMethod*>(method);
    return delegate;
}

System::Delegate* DelegateCombine(System::Delegate* a, System::Delegate* b)
{
    if (a == nullptr)
        return b;
    if (b == nullptr)
        return a;
    // The classes must be identical; one derived from the other does not do, because the result is
    // created with a's class.
    if (a->GetScriptClass() != b->GetScriptClass())
        RaiseArgument("Incompatible Delegate Types. First is " + ClassGetFullName(a->GetScriptClass()) +
                      " second is " + ClassGetFullName(b->GetScriptClass()) + ".");
    return FromMembers(a->GetScriptClass(), a, 0, MemberCount(a), b, 0, MemberCount(b));
}

System::Delegate* DelegateRemove(System::Delegate* source, System::Delegate* value)
{
    if (source == nullptr || value == nullptr)
        return source;
    const int32_t fromCount = MemberCount(source);
    const int32_t runCount = MemberCount(value);
    // Counting down from the last possible position finds the last occurrence first. When value
    // has more members than source, start is negative at once and source comes back unchanged.
    for (int32_t start = fromCount - runCount; start >= 0; --start)
    {
        bool matches = true;
        for (int32_t i = 0; i < runCount && matches; ++i)
            matches = SameCall(MemberAt(source, start + i), MemberAt(value, i));
        // Both kept runs come from source, around the match. Removing A, B from A, B, A, B matches
        // at start 2, keeps 2 members before it and 4 - 2 - 2 = 0 after it, and yields a new
        // delegate over A, B.
        if (matches)
            return FromMembers(source->GetScriptClass(), source, 0, start, source, start + runCount,
                               fromCount - start - runCount);
    }
    return source;
}

ScriptObject* DelegateInvoke(System::Delegate* delegate, void** args, ScriptObject** exception)
{
    *exception = nullptr;
    // The null delegate is reported through `exception`, not raised, so DelegateBeginInvoke can
    // store it like a failure of the method itself.
    if (delegate == nullptr)
    {
        *exception = ScriptRuntimeInternal::MakeCoreException("System", "NullReferenceException",
                                                              "Object reference not set to an instance of an object");
        return nullptr;
    }
    auto* multicast = static_cast<System::MulticastDelegate*>(delegate);
    // This is the runtime's method invoker, not the delegate's own `Invoke`.
    if (multicast->delegates == nullptr)
        return Invoke(delegate->method_info, delegate->m_target, args, exception);
    // The members of a combined delegate never change, but the array is read once per call
    // so that a member may drop the delegate from its owner while it runs.
    ScriptArrayOf<System::Delegate*>* members = multicast->delegates;
    ScriptObject* result = nullptr;
    // The members share the same args slots, so what one member writes through a by-reference
    // argument is what the next one sees.
    for (System::Delegate* member : *members)
    {
        result = Invoke(member->method_info, member->m_target, args, exception);
        // With three members of which the second throws, the third never runs and the first one's
        // result is dropped.
        if (*exception != nullptr)
            return nullptr;
    }
    return result;
}

ScriptObject* DelegateGetTarget(const System::Delegate* delegate)
{
    return delegate != nullptr ? delegate->m_target : nullptr;
}

const ScriptMethod* DelegateGetMethod(const System::Delegate* delegate)
{
    return delegate != nullptr ? delegate->method_info : nullptr;
}

int32_t DelegateGetInvocationCount(const System::Delegate* delegate)
{
    if (delegate == nullptr)
        return 0;
    return MemberCount(delegate);
}

bool DelegateEquals(const System::Delegate* a, const System::Delegate* b)
{
    if (a == b)
        return true;
    // Two nulls have already compared equal above, so here one null means unequal.
    if (a == nullptr || b == nullptr || a->GetScriptClass() != b->GetScriptClass())
        return false;
    const int32_t count = MemberCount(a);
    // Equal counts keep the index within both lists in the loop below.
    if (count != MemberCount(b))
        return false;
    for (int32_t i = 0; i < count; ++i)
        if (!SameCall(MemberAt(const_cast<System::Delegate*>(a), i), MemberAt(const_cast<System::Delegate*>(b), i)))
            return false;
    return true;
}
}

namespace ScriptRuntime
{
using System::Runtime::Remoting::Messaging::AsyncResult;

ScriptObject* DelegateBeginInvoke(System::Delegate* delegate, void** args, System::AsyncCallback* callback,
                                  ScriptObject* state)
{
    // The result object exists before the call runs, so both outcomes can be stored in it at once.
    AsyncResult* result = ScriptNew<AsyncResult>();
    result->async_state = state;
    result->async_delegate = delegate;
    ScriptObject* thrown = nullptr;
    // A failure is only recorded here. The caller of BeginInvoke sees nothing of it until
    // DelegateEndInvoke raises it.
    result->return_value = DelegateInvoke(delegate, args, &thrown);
    result->exception = thrown;
    // The flags are set before the callback runs, so the callback finds the call completed and may
    // end it itself; a later EndInvoke by the caller then raises InvalidOperationException.
    result->sync_completed = true;
    result->completed = true;
    // What the callback throws is not stored in the result: its `Invoke` raises it out of
    // BeginInvoke.
    if (callback != nullptr)
        callback->Invoke(result);
    return result;
}

ScriptObject* DelegateEndInvoke(System::Delegate* delegate, ScriptObject* result)
{
    if (result == nullptr)
        RaiseNew("System", "ArgumentNullException", "asyncResult");
    // The class is tested first, since the cast after it holds only for an AsyncResult. The
    // delegate is compared by identity, so an equal delegate created separately is refused too.
    if (ObjectGetClass(result) != ScriptClassOf<AsyncResult>() ||
        static_cast<AsyncResult*>(result)->async_delegate != delegate)
        RaiseNew("System", "ArgumentException", "The IAsyncResult object provided does not match this delegate.");
    AsyncResult* async = static_cast<AsyncResult*>(result);
    if (async->endinvoke_called)
        RaiseNew("System", "InvalidOperationException",
                 "EndInvoke can only be called once for each asynchronous operation.");
    // Marked before the raise below, which does not return; a call that failed can thus be ended
    // only once as well.
    async->endinvoke_called = true;
    if (async->exception != nullptr)
        Raise(async->exception);
    return async->return_value;
}
}

namespace System
{
SCRIPT_MEMBERS(IAsyncResult)
{
    builder.AbstractMethod<ScriptObject*()>("get_AsyncState");
    builder.AbstractMethod<bool()>("get_IsCompleted");
    builder.AbstractMethod<bool()>("get_CompletedSynchronously");
}

// DelegateGetInvokeMethod looks up the `Invoke` entry by name, and DelegateCreate refuses a class
// where it finds none.
SCRIPT_DELEGATE_MEMBERS(AsyncCallback);

namespace Runtime::Remoting::Messaging
{
SCRIPT_MEMBERS(AsyncResult)
{
    builder.Interface<IAsyncResult>();
    // The C++ members are public because DelegateBeginInvoke and DelegateEndInvoke use them
    // directly; on the script side they are declared private and read through the getters.
    SCRIPT_FIELD(async_state).Private();
    SCRIPT_FIELD(async_delegate).Private();
    SCRIPT_FIELD(return_value).Private();
    SCRIPT_FIELD(exception).Private();
    SCRIPT_FIELD(sync_completed).Private();
    SCRIPT_FIELD(completed).Private();
    SCRIPT_FIELD(endinvoke_called).Private();
    SCRIPT_METHOD(get_AsyncState);
    SCRIPT_METHOD(get_IsCompleted);
    SCRIPT_METHOD(get_CompletedSynchronously);
    // This getter and the next are not part of IAsyncResult, so they need the AsyncResult class
    // itself.
    SCRIPT_METHOD(get_AsyncDelegate);
    SCRIPT_METHOD(get_EndInvokeCalled);
}
}
}
