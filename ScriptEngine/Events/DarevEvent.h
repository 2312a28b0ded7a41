// Script events: a list of callbacks a script object owns and fires. Persistent calls come
// stored with the event and are resolved lazily, on the first firing after the event was made
// or read; runtime listeners are delegates added while the game runs. Firing runs the
// persistent calls first, then the listeners, each in stored or added order.
#pragma once

#include <cstdint>
#include <type_traits>
#include <utility>
#include <vector>

#include "ScriptEngine/Events/InvokableCall.h"
#include "ScriptEngine/Events/PersistentCall.h"

namespace RevazErevav::Events
{
class DarevEventBase : public ScriptObject
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(DarevEventBase, ScriptObject, kEngineAssemblyName, EventNames::kNamespace,
                                   "DarevEventBase")
public:
    // Writing the event changes nothing.
    void OnBeforeSerialize() {}
    // The calls read with the event are resolved again on the next firing.
    void OnAfterDeserialize();

    ScriptString* ToString();

    void AddCall(BaseInvokableCall* call) { m_Calls->AddListener(call); }
    const ScriptMethod* FindMethod(PersistentCall* call);
    const ScriptMethod* FindMethod(ScriptString* name, ScriptObject* listener, PersistentListenerMode mode,
                                   ScriptClass* argumentType);
    // The method of obj's class (or a base below System.Object) named functionName whose
    // parameters take argumentTypes, each agreeing with its argument in being primitive or not.
    static const ScriptMethod* GetValidMethodInfo(ScriptObject* obj, ScriptString* functionName,
                                                  const std::vector<ScriptClass*>& argumentTypes);

    // Per event type: the method taking the event's own arguments, and a call over it.
    virtual const ScriptMethod* FindMethod_Impl(ScriptString* name, ScriptObject* targetObj) = 0;
    virtual BaseInvokableCall* GetDelegate(ScriptObject* target, const ScriptMethod* theFunction) = 0;

    InvokableCallList* m_Calls;
    PersistentCallGroup* m_PersistentCalls;
    ScriptString* m_TypeName;
    bool m_CallsDirty;

protected:
    DarevEventBase();

    void RemoveListener(ScriptObject* targetObj, const ScriptMethod* method)
    {
        m_Calls->RemoveListener(targetObj, method);
    }
    void Invoke(ScriptObjectArray* parameters)
    {
        RebuildPersistentCallsIfNeeded();
        m_Calls->Invoke(parameters);
    }

private:
    void DirtyPersistentCalls();
    void RebuildPersistentCallsIfNeeded();
};

// An event with 1 to 4 arguments, subclassed per use. Persistent calls resolve against
// the argument types; the one-argument event also takes runtime listeners and fires.
template <class... T>
class DarevEvent : public DarevEventBase
{
    SCRIPT_GENERIC_CLASS_WITH_CONSTRUCTORS(DarevEvent, DarevEventBase, kEngineAssemblyName, EventNames::kNamespace,
                                           EventNames::kDarevEvent[sizeof...(T)], T...)
public:
    void AddListener(DarevAction<T...>* call)
        requires(sizeof...(T) == 1)
    {
        AddCall(ScriptNew<InvokableCall<T...>>(call));
    }
    // Removes every listener calling call's method on call's target; a null call raises
    // System.NullReferenceException.
    void RemoveListener(DarevAction<T...>* call)
        requires(sizeof...(T) == 1)
    {
        if (call == nullptr)
            ScriptRuntime::RaiseNullReference();
        DarevEventBase::RemoveListener(ScriptRuntime::DelegateGetTarget(call), ScriptRuntime::DelegateGetMethod(call));
    }
    // The one argument array is reused by every firing.
    void Invoke(T... args)
        requires(sizeof...(T) == 1)
    {
        StoreArguments(std::index_sequence_for<T...>{}, args...);
        DarevEventBase::Invoke(m_InvokeArray);
    }

    const ScriptMethod* FindMethod_Impl(ScriptString* name, ScriptObject* targetObj) override
    {
        return GetValidMethodInfo(targetObj, name, {ScriptTypeOf<T>()->klass...});
    }
    BaseInvokableCall* GetDelegate(ScriptObject* target, const ScriptMethod* theFunction) override
    {
        return ScriptNew<InvokableCall<T...>>(target, theFunction);
    }

    ScriptObjectArray* m_InvokeArray = ScriptNewArray<ScriptObject*>(sizeof...(T));

protected:
    DarevEvent() = default;

private:
    template <std::size_t... I>
    void StoreArguments(std::index_sequence<I...>, const T&... args)
    {
        (StoreArgument<T>((*m_InvokeArray)[I], args), ...);
    }

    // A value goes into the box the previous firing left, when there is one: the argument array
    // is this event's own and its calls unbox on reading, so no script sees the box itself, and
    // a firing then allocates nothing.
    template <class A>
    static void StoreArgument(ScriptObject*& slot, const A& value)
    {
        if constexpr (!std::is_pointer_v<A>)
        {
            if (slot != nullptr && slot->GetScriptClass() == ScriptClassOf<A>())
            {
                *static_cast<A*>(ScriptRuntime::ObjectUnbox(slot)) = value;
                return;
            }
        }
        slot = EventArguments::Box<A>(value);
    }
};

template <class... T>
void DarevEvent<T...>::DeclareScriptMembers(ScriptClassBuilder<DarevEvent>& builder)
{
    builder.Abstract();
    builder.Serializable();
    SCRIPT_FIELD(m_InvokeArray).Private().NotSerialized();
    if constexpr (sizeof...(T) == 1)
    {
        SCRIPT_METHOD(AddListener);
        builder.template Method<static_cast<void (DarevEvent::*)(DarevAction<T...>*)>(&DarevEvent::RemoveListener)>(
            "RemoveListener");
        builder.template Method<static_cast<void (DarevEvent::*)(T...)>(&DarevEvent::Invoke)>("Invoke");
    }
}

// The event without arguments; scripts use it as it is.
template <>
class DarevEvent<> : public DarevEventBase
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(DarevEvent, DarevEventBase, kEngineAssemblyName, EventNames::kNamespace,
                                   "DarevEvent")
public:
    DarevEvent() : m_InvokeArray(ScriptNewArray<ScriptObject*>(0)) {}

    void Invoke() { DarevEventBase::Invoke(m_InvokeArray); }

    const ScriptMethod* FindMethod_Impl(ScriptString* name, ScriptObject* targetObj) override;
    BaseInvokableCall* GetDelegate(ScriptObject* target, const ScriptMethod* theFunction) override;

    ScriptObjectArray* m_InvokeArray;
};
}
