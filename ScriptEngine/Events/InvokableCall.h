// The callables of script events: the `DarevAction` delegate types, the calls an event runs
// (one per persistent call or runtime listener) and `InvokableCallList`, which runs them in
// order. Generic calls exist per type argument; a value argument travels boxed in the
// argument array and is unboxed for the callback.
#pragma once

#include <cstdint>
#include <type_traits>

#include "Platform/ScriptRuntime/CoreLibrary.h"
#include "Platform/ScriptRuntime/ScriptDelegate.h"
#include "Platform/ScriptRuntime/ScriptGenericClasses.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"

namespace RevazErevav::Events
{
using ScriptObjectArray = ScriptArrayOf<ScriptObject*>;

namespace EventNames
{
inline constexpr const char* kNamespace = "RevazErevav.Events";
inline constexpr const char* kDarevAction[] = {"DarevAction", "DarevAction`1", "DarevAction`2", "DarevAction`3",
                                               "DarevAction`4"};
inline constexpr const char* kInvokableCall[] = {"InvokableCall", "InvokableCall`1", "InvokableCall`2",
                                                 "InvokableCall`3", "InvokableCall`4"};
inline constexpr const char* kDarevEvent[] = {"DarevEvent", "DarevEvent`1", "DarevEvent`2", "DarevEvent`3",
                                              "DarevEvent`4"};
}

// The callback types: no result, 0 to 4 parameters.
template <class... T>
class DarevAction : public ScriptDelegateOf<void(T...)>
{
    SCRIPT_GENERIC_CLASS(DarevAction, System::MulticastDelegate, kEngineAssemblyName, EventNames::kNamespace,
                         EventNames::kDarevAction[sizeof...(T)], T...)
};

template <>
class DarevAction<> : public ScriptDelegateOf<void()>
{
    SCRIPT_CLASS(DarevAction, System::MulticastDelegate, kEngineAssemblyName, EventNames::kNamespace, "DarevAction")
};

template <class... T>
void DarevAction<T...>::DeclareScriptMembers(ScriptClassBuilder<DarevAction>& builder)
{
    builder.Sealed();
    SCRIPT_METHOD(Invoke);
}

// One callable entry of an event.
class BaseInvokableCall : public ScriptObject
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(BaseInvokableCall, ScriptObject, kEngineAssemblyName, EventNames::kNamespace,
                                   "BaseInvokableCall")
public:
    virtual void Invoke(ScriptObjectArray* args) = 0;
    // Whether this call runs `method` on `targetObj`; raises System.NullReferenceException
    // when it holds no delegate.
    virtual bool Find(ScriptObject* targetObj, const ScriptMethod* method) = 0;

protected:
    BaseInvokableCall() = default;
    // The checks of a call made from a target and a method: "target" first, then "function".
    BaseInvokableCall(ScriptObject* target, const ScriptMethod* function);

    // A static method may always run; an instance method while its target reference is not
    // null (a destroyed engine object's script object still counts as a target). Inline, with
    // the argument checks: a firing runs them once per call.
    static bool AllowInvoke(System::Delegate* delegate)
    {
        if (delegate == nullptr)
            ScriptRuntime::RaiseNullReference();
        return (delegate->method_info->flags & kScriptMethodStatic) != 0 || delegate->m_target != nullptr;
    }
    // Null passes; otherwise the argument must be of `expected` (a boxed value of it for a
    // value type), else System.ArgumentException.
    static void ThrowOnInvalidArg(ScriptObject* arg, ScriptClass* expected)
    {
        if (arg != nullptr && arg->GetScriptClass() != expected)
            CheckDerivedArgument(arg, expected);
    }
    static bool FindDelegate(System::Delegate* delegate, ScriptObject* targetObj, const ScriptMethod* method);
    // The delegate class of this call's `Delegate` field (per type argument, also for classes
    // made at run time).
    ScriptClass* DelegateClass() const;
    System::Delegate* CreateDelegate(ScriptObject* target, const ScriptMethod* function) const;
    static void CheckArgumentCount(ScriptObjectArray* args, int32_t expected)
    {
        if (args == nullptr || args->GetLength() != expected)
            RaiseArgumentCount(args, expected);
    }

private:
    static void CheckDerivedArgument(ScriptObject* arg, ScriptClass* expected);
    [[noreturn]] static void RaiseArgumentCount(ScriptObjectArray* args, int32_t expected);
};

namespace EventArguments
{
// A value as stored in an argument array: boxed for a value type.
template <class T>
ScriptObject* Box(const T& value)
{
    if constexpr (std::is_pointer_v<T>)
        return value;
    else
        return ScriptRuntime::BoxValue(ScriptClassOf<T>(), &value);
}

// An argument array's element as the callback takes it; a null for a value type raises
// System.NullReferenceException.
template <class T>
T Unbox(ScriptObject* element)
{
    if constexpr (std::is_pointer_v<T>)
        return static_cast<T>(element);
    else
    {
        if (element == nullptr)
            ScriptRuntime::RaiseNullReference();
        return *static_cast<T*>(ScriptRuntime::ObjectUnbox(element));
    }
}
}

template <class... T>
class InvokableCall : public BaseInvokableCall
{
    SCRIPT_GENERIC_CLASS_WITH_CONSTRUCTORS(InvokableCall, BaseInvokableCall, kEngineAssemblyName,
                                           EventNames::kNamespace, EventNames::kInvokableCall[sizeof...(T)], T...)
public:
    InvokableCall(ScriptObject* target, const ScriptMethod* theFunction) : BaseInvokableCall(target, theFunction)
    {
        Delegate = static_cast<DarevAction<T...>*>(CreateDelegate(target, theFunction));
        SetArgumentClasses();
    }
    // A runtime listener; no check, a null callback included.
    explicit InvokableCall(DarevAction<T...>* callback)
        requires(sizeof...(T) == 1)
        : Delegate(callback)
    {
        for (int i = 0; i < kCount; ++i)
            m_ArgumentClasses[i] = kStaticArgumentClasses()[i];
    }

    void Invoke(ScriptObjectArray* args) override { InvokeWith(args, std::index_sequence_for<T...>{}); }
    bool Find(ScriptObject* targetObj, const ScriptMethod* method) override
    {
        return FindDelegate(Delegate, targetObj, method);
    }

    DarevAction<T...>* Delegate = nullptr;

private:
    static constexpr int kCount = static_cast<int>(sizeof...(T));
    static ScriptClass* const* kStaticArgumentClasses()
    {
        static ScriptClass* const classes[] = {ScriptTypeOf<T>()->klass...};
        return classes;
    }
    // Taken from the delegate class, which a call made at run time over another reference
    // type has retyped.
    void SetArgumentClasses()
    {
        ScriptClass* delegateClass = DelegateClass();
        for (int i = 0; i < kCount; ++i)
            m_ArgumentClasses[i] =
                ScriptRuntime::TypeGetClass(ScriptRuntime::MethodGetParamType(
                    ScriptRuntime::DelegateGetInvokeMethod(delegateClass), i));
    }

    template <std::size_t... I>
    void InvokeWith(ScriptObjectArray* args, std::index_sequence<I...>)
    {
        CheckArgumentCount(args, kCount);
        (ThrowOnInvalidArg((*args)[I], m_ArgumentClasses[I]), ...);
        if (AllowInvoke(Delegate))
            Delegate->Invoke(EventArguments::Unbox<T>((*args)[I])...);
    }

    // Not script fields: the classes the argument check compares with.
    ScriptClass* m_ArgumentClasses[sizeof...(T)];
};

template <>
class InvokableCall<> : public BaseInvokableCall
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(InvokableCall, BaseInvokableCall, kEngineAssemblyName, EventNames::kNamespace,
                                   "InvokableCall")
public:
    InvokableCall(ScriptObject* target, const ScriptMethod* theFunction);
    // Runs the callback; the argument array is neither read nor checked.
    void Invoke(ScriptObjectArray* args) override;
    bool Find(ScriptObject* targetObj, const ScriptMethod* method) override;

    DarevAction<>* Delegate = nullptr;
};

template <class... T>
void InvokableCall<T...>::DeclareScriptMembers(ScriptClassBuilder<InvokableCall>& builder)
{
    SCRIPT_FIELD(Delegate).Private();
}

// A call with one stored argument: the event's own arguments are ignored.
template <class T>
class CachedInvokableCall : public InvokableCall<T>
{
    SCRIPT_GENERIC_CLASS_WITH_CONSTRUCTORS(CachedInvokableCall, InvokableCall<T>, kEngineAssemblyName,
                                           EventNames::kNamespace, "CachedInvokableCall`1", T)
public:
    CachedInvokableCall(ScriptObject* target, const ScriptMethod* theFunction, T argument)
        : InvokableCall<T>(target, theFunction), m_Arg1(ScriptNewArray<ScriptObject*>(1))
    {
        (*m_Arg1)[0] = EventArguments::Box<T>(argument);
    }

    // The stored argument goes through the same size check, argument check and conversion.
    void Invoke(ScriptObjectArray*) override { InvokableCall<T>::Invoke(m_Arg1); }

    ScriptObjectArray* m_Arg1;
};

template <class T>
void CachedInvokableCall<T>::DeclareScriptMembers(ScriptClassBuilder<CachedInvokableCall>& builder)
{
    SCRIPT_FIELD(m_Arg1).Private();
}

// The resolved persistent calls, the runtime listeners and the execution list of a firing.
class InvokableCallList : public ScriptObject
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(InvokableCallList, ScriptObject, kEngineAssemblyName, EventNames::kNamespace,
                                   "InvokableCallList")
public:
    using CallList = System::Collections::Generic::List<BaseInvokableCall*>;

    InvokableCallList();

    void AddPersistentInvokableCall(BaseInvokableCall* call) { m_PersistentCalls->Add(call); }
    // The same callback may be added any number of times; it then runs once per entry.
    void AddListener(BaseInvokableCall* call) { m_RuntimeCalls->Add(call); }
    // Removes every runtime listener that runs `method` on `targetObj`; persistent calls stay.
    void RemoveListener(ScriptObject* targetObj, const ScriptMethod* method);
    void ClearPersistent() { m_PersistentCalls->Clear(); }
    // The persistent calls, then the runtime listeners, as they were when the firing began.
    // The execution list is empty again on every way out, an exception included.
    void Invoke(ScriptObjectArray* parameters);

    CallList* m_PersistentCalls;
    CallList* m_RuntimeCalls;
    CallList* m_ExecutingCalls;
};
}
