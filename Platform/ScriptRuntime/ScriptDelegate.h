// Script delegates: a delegate binds a method to a target (none for a static method) and
// calls it through the delegate type's `Invoke`. Combined delegates keep an invocation list
// and call its members in order.
//
// A delegate type is declared from C++ with its signature, and its members block names it:
//
//   class Notify : public ScriptDelegateOf<void(int32_t, ScriptString*)>
//   {
//       SCRIPT_CLASS(Notify, System::MulticastDelegate, kGameAssemblyName, "", "Notify")
//   };
//   SCRIPT_DELEGATE_MEMBERS(Notify);
//
//   Notify* notify = ScriptDelegateCreate<Notify>(target, method);
//   notify = ScriptDelegateCombine(notify, other);
//   notify->Invoke(3, text);            // raises the first exception a member throws
//
// The asynchronous pair, `BeginInvoke` (the arguments, an AsyncCallback, a state object) and
// `EndInvoke` (the IAsyncResult), is declared by SCRIPT_ASYNC_DELEGATE_MEMBERS. The runtime has
// no thread pool: the call runs to its end inside BeginInvoke on the calling thread, whose result
// says it completed synchronously; the callback then runs, and EndInvoke gives the call's result
// or raises what it threw.
#pragma once

#include <cstdint>
#include <type_traits>

#include "Platform/ScriptRuntime/CoreLibrary.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"

namespace System
{
class AsyncCallback;

// What an asynchronous call is and was: its state object, whether it has completed and whether
// it completed on the calling thread.
struct IAsyncResult
{
    SCRIPT_INTERFACE(IAsyncResult, kCoreLibraryName, "System", "IAsyncResult")
};

namespace Runtime::Remoting::Messaging
{
// The IAsyncResult of a delegate's BeginInvoke, which its EndInvoke takes back once.
class AsyncResult : public ScriptObject
{
    SCRIPT_CLASS(AsyncResult, ScriptObject, kCoreLibraryName, "System.Runtime.Remoting.Messaging", "AsyncResult")
public:
    ScriptObject* get_AsyncState() { return async_state; }
    bool get_IsCompleted() { return completed; }
    bool get_CompletedSynchronously() { return sync_completed; }
    ScriptObject* get_AsyncDelegate() { return async_delegate; }
    bool get_EndInvokeCalled() { return endinvoke_called; }

    ScriptObject* async_state;
    System::Delegate* async_delegate;
    // The call's result, boxed as Invoke returns it, or the exception it threw.
    ScriptObject* return_value;
    ScriptObject* exception;
    bool sync_completed;
    bool completed;
    bool endinvoke_called;
};
}
}

namespace ScriptRuntime
{
// A delegate of delegateClass (a class derived from System.MulticastDelegate) calling
// method on target; a static method takes no target, an instance method a target of its
// class. Raises System.ArgumentException when the method's parameters and result do not
// fit the delegate's `Invoke` (reference types may be wider in parameters and narrower in
// the result) or the target does not fit the method, System.ArgumentNullException for a
// null method or class.
System::MulticastDelegate* DelegateCreate(ScriptClass* delegateClass, ScriptObject* target,
                                          const ScriptMethod* method);
// The `Invoke` method of a delegate class (null for other classes).
const ScriptMethod* DelegateGetInvokeMethod(const ScriptClass* delegateClass);
// a's invocation list followed by b's, as a new delegate of their class; null when both are
// null, the other one when one is. Delegates of different classes raise
// System.ArgumentException.
System::Delegate* DelegateCombine(System::Delegate* a, System::Delegate* b);
// source without the last occurrence of value's invocation list (as a contiguous run);
// source itself when it does not occur, null when nothing is left, the one remaining
// member when one is left.
System::Delegate* DelegateRemove(System::Delegate* source, System::Delegate* value);
// Calls every member of the invocation list in order with the same arguments (as Invoke
// takes them). The first exception thrown stops the chain and comes back in exception;
// otherwise the last member's result.
ScriptObject* DelegateInvoke(System::Delegate* delegate, void** args, ScriptObject** exception);
// The target and method of the delegate, of its last member when combined.
ScriptObject* DelegateGetTarget(const System::Delegate* delegate);
const ScriptMethod* DelegateGetMethod(const System::Delegate* delegate);
// The members of the invocation list (1 for a single delegate, 0 for null).
int32_t DelegateGetInvocationCount(const System::Delegate* delegate);
// Same class and the same (target, method) pairs in the same order.
bool DelegateEquals(const System::Delegate* a, const System::Delegate* b);
// BeginInvoke: runs the call (as DelegateInvoke takes its arguments), keeps its result or
// exception in a new AsyncResult holding state, then invokes callback (when not null) with it.
ScriptObject* DelegateBeginInvoke(System::Delegate* delegate, void** args, System::AsyncCallback* callback,
                                  ScriptObject* state);
// EndInvoke: the boxed result of the call behind result, or raises the exception it threw. A
// null result raises System.ArgumentNullException, one that another delegate's BeginInvoke made
// (or no AsyncResult at all) System.ArgumentException, a second end System.InvalidOperationException.
ScriptObject* DelegateEndInvoke(System::Delegate* delegate, ScriptObject* result);
}

namespace ScriptRuntimeDetail
{
// The invoker's slot of a C++ argument (the inverse of UnpackArgument).
template <class A>
void* PackArgument(std::remove_reference_t<A>& value)
{
    using Plain = std::remove_cv_t<std::remove_reference_t<A>>;
    if constexpr (std::is_lvalue_reference_v<A>)
        return const_cast<Plain*>(&value);
    else if constexpr (std::is_pointer_v<Plain> && IsArrayView<std::remove_cv_t<std::remove_pointer_t<Plain>>>::value)
        return value != nullptr ? const_cast<ScriptArray*>(value->AsArray()) : nullptr;
    else if constexpr (std::is_pointer_v<Plain> && std::is_base_of_v<ScriptObject, std::remove_pointer_t<Plain>>)
        return const_cast<ScriptObject*>(static_cast<const ScriptObject*>(value));
    else if constexpr (IsReferenceWrapper<Plain>::value)
        return static_cast<ScriptObject*>(value.Get());
    else
        return const_cast<Plain*>(&value);
}

// A C++ result from the invoker's boxed result (the inverse of BoxResult).
template <class R>
R UnboxResult(ScriptObject* result)
{
    if constexpr (std::is_void_v<R>)
        return;
    else if constexpr (std::is_pointer_v<R> && IsArrayView<std::remove_cv_t<std::remove_pointer_t<R>>>::value)
        return std::remove_pointer_t<R>::View(static_cast<ScriptArray*>(result));
    else if constexpr (std::is_pointer_v<R> && std::is_base_of_v<ScriptObject, std::remove_pointer_t<R>>)
        return static_cast<R>(result);
    else if constexpr (IsReferenceWrapper<R>::value)
        return R(static_cast<typename R::ScriptReferencedType*>(result));
    else if constexpr (std::is_pointer_v<R>)
        return reinterpret_cast<R>(static_cast<ScriptIntPtr*>(ScriptRuntime::ObjectUnbox(result))->value);
    else
        return *static_cast<R*>(ScriptRuntime::ObjectUnbox(result));
}
}

template <class Signature>
class ScriptDelegateOf;

// The C++ base of a delegate type with the given signature: `Invoke` calls the invocation
// list in order and raises the first exception a member throws.
template <class R, class... A>
class ScriptDelegateOf<R(A...)> : public System::MulticastDelegate
{
    SCRIPT_CLASS_HELPER(ScriptDelegateOf, System::MulticastDelegate)
public:
    R Invoke(A... args)
    {
        void* slots[sizeof...(A) + 1] = {ScriptRuntimeDetail::PackArgument<A>(args)...};
        ScriptObject* thrown = nullptr;
        ScriptObject* result = ScriptRuntime::DelegateInvoke(this, slots, &thrown);
        if (thrown != nullptr)
            ScriptRuntime::Raise(thrown);
        return ScriptRuntimeDetail::UnboxResult<R>(result);
    }

    // The IAsyncResult (an AsyncResult) of the completed call; see the top of this file.
    ScriptObject* BeginInvoke(A... args, System::AsyncCallback* callback, ScriptObject* state)
    {
        void* slots[sizeof...(A) + 1] = {ScriptRuntimeDetail::PackArgument<A>(args)...};
        return ScriptRuntime::DelegateBeginInvoke(this, slots, callback, state);
    }
    R EndInvoke(ScriptObject* result)
    {
        return ScriptRuntimeDetail::UnboxResult<R>(ScriptRuntime::DelegateEndInvoke(this, result));
    }
};

namespace System
{
// Called with the IAsyncResult of an asynchronous call once it has completed.
class AsyncCallback : public ScriptDelegateOf<void(ScriptObject*)>
{
    SCRIPT_CLASS(AsyncCallback, System::MulticastDelegate, kCoreLibraryName, "System", "AsyncCallback")
};
}

// The members block of a delegate type: sealed, with its `Invoke`.
#define SCRIPT_DELEGATE_MEMBERS(Self)                                                                            \
    SCRIPT_MEMBERS(Self)                                                                                         \
    {                                                                                                            \
        builder.Sealed();                                                                                        \
        SCRIPT_METHOD(Invoke);                                                                                   \
    }                                                                                                            \
    static_assert(true)

// The members block of a delegate type with the asynchronous pair as well.
#define SCRIPT_ASYNC_DELEGATE_MEMBERS(Self)                                                                      \
    SCRIPT_MEMBERS(Self)                                                                                         \
    {                                                                                                            \
        builder.Sealed();                                                                                        \
        SCRIPT_METHOD(Invoke);                                                                                   \
        SCRIPT_METHOD(BeginInvoke);                                                                              \
        SCRIPT_METHOD(EndInvoke);                                                                                \
    }                                                                                                            \
    static_assert(true)

template <class D>
D* ScriptDelegateCreate(ScriptObject* target, const ScriptMethod* method)
{
    return static_cast<D*>(ScriptRuntime::DelegateCreate(ScriptClassOf<D>(), target, method));
}

// Combination and removal keep the class of their operands.
template <class D>
D* ScriptDelegateCombine(D* a, D* b)
{
    return static_cast<D*>(ScriptRuntime::DelegateCombine(a, b));
}

template <class D>
D* ScriptDelegateRemove(D* source, D* value)
{
    return static_cast<D*>(ScriptRuntime::DelegateRemove(source, value));
}
