// Resolving stored persistent calls into callable entries.
#include "ScriptEngine/Events/PersistentCall.h"

#include "Platform/ScriptRuntime/ScriptReflection.h"
#include "Platform/ScriptRuntime/ScriptSharedGenericInstances.h"
#include "ScriptEngine/Attributes.h"
#include "ScriptEngine/Events/DarevEvent.h"

namespace RevazErevav::Events
{
SCRIPT_MEMBERS(ArgumentCache)
{
    builder.Serializable();
    // The former name lets data stored as "objectArgument" still load into this field. Renaming a
    // stored field again means adding its present name in the same way, or existing assets lose
    // the value.
    SCRIPT_FIELD(m_ObjectArgument).Private().Attribute<SerializeField>().Attribute<FormerlySerializedAsAttribute>("objectArgument");
    SCRIPT_FIELD(m_ObjectArgumentAssemblyTypeName).Private().Attribute<SerializeField>().Attribute<FormerlySerializedAsAttribute>("objectArgumentAssemblyTypeName");
    SCRIPT_FIELD(m_IntArgument).Private().Attribute<SerializeField>().Attribute<FormerlySerializedAsAttribute>("intArgument");
    SCRIPT_FIELD(m_FloatArgument).Private().Attribute<SerializeField>().Attribute<FormerlySerializedAsAttribute>("floatArgument");
    SCRIPT_FIELD(m_StringArgument).Private().Attribute<SerializeField>().Attribute<FormerlySerializedAsAttribute>("stringArgument");
    SCRIPT_FIELD(m_BoolArgument).Private().Attribute<SerializeField>();
    SCRIPT_METHOD(get_darevObjectArgument);
    SCRIPT_METHOD(get_darevObjectArgumentAssemblyTypeName);
    SCRIPT_METHOD(get_intArgument);
    SCRIPT_METHOD(get_floatArgument);
    SCRIPT_METHOD(get_stringArgument);
    SCRIPT_METHOD(get_boolArgument);
}

SCRIPT_MEMBERS(PersistentCall)
{
    builder.Serializable();
    SCRIPT_FIELD(m_Target).Private().Attribute<SerializeField>().Attribute<FormerlySerializedAsAttribute>("instance");
    SCRIPT_FIELD(m_MethodName).Private().Attribute<SerializeField>().Attribute<FormerlySerializedAsAttribute>("methodName");
    SCRIPT_FIELD(m_Mode).Private().Attribute<SerializeField>().Attribute<FormerlySerializedAsAttribute>("mode");
    SCRIPT_FIELD(m_Arguments).Private().Attribute<SerializeField>().Attribute<FormerlySerializedAsAttribute>("arguments");
    // Two earlier names are accepted for the call state. A stored 0 reads as Off and a 1 as
    // EditorAndRuntime.
    SCRIPT_FIELD(m_CallState).Private().Attribute<SerializeField>().Attribute<FormerlySerializedAsAttribute>("enabled").Attribute<FormerlySerializedAsAttribute>("m_Enabled");
    SCRIPT_METHOD(get_target);
    SCRIPT_METHOD(get_methodName);
    SCRIPT_METHOD(get_mode);
    SCRIPT_METHOD(get_arguments);
    SCRIPT_METHOD(IsValid);
}

SCRIPT_MEMBERS(PersistentCallGroup)
{
    builder.Serializable();
    SCRIPT_FIELD(m_Calls).Private().Attribute<SerializeField>().Attribute<FormerlySerializedAsAttribute>("m_Listeners");
}

namespace EventTypes
{
// The arguments must not be null; GetRuntimeCall() checks that before it takes the Object path. A
// stored name that no longer resolves still yields a usable class, so the call is built over the
// base type rather than dropped.
ScriptClass* ObjectArgumentClass(ArgumentCache* arguments)
{
    ScriptClass* objectClass = ScriptClassOf<RevazErevav::Object>();
    ScriptString* typeName = arguments->m_ObjectArgumentAssemblyTypeName;
    if (typeName == nullptr || typeName->GetLength() == 0)
        return objectClass;
    // The temporary UTF-8 string lives until the end of this statement, which keeps the c_str()
    // pointer valid for the whole lookup.
    ScriptClass* named = ScriptRuntime::GetTypeByQualifiedName(ScriptRuntime::StringToUTF8(typeName).c_str());
    return named != nullptr ? named : objectClass;
}
}

// Looks at the stored data only. Whether the method exists is found out later, by FindMethod() in
// GetRuntimeCall().
bool PersistentCall::IsValid()
{
    return m_Target.IsAlive() && m_MethodName != nullptr && m_MethodName->GetLength() != 0;
}

BaseInvokableCall* PersistentCall::GetRuntimeCall(DarevEventBase* theEvent)
{
    // Only Off is singled out; EditorAndRuntime and RuntimeOnly resolve alike here.
    if (m_CallState == DarevEventCallState::Off || theEvent == nullptr)
        return nullptr;
    const ScriptMethod* method = theEvent->FindMethod(this);
    if (method == nullptr)
        return nullptr;
    RevazErevav::Object* target = m_Target.Get();
    // Relies on the modes with a stored argument being contiguous, Object = 2 to Bool = 6.
    // EventDefined and Void fall outside the range and work without an ArgumentCache.
    const bool storedArgument = m_Mode >= PersistentListenerMode::Object && m_Mode <= PersistentListenerMode::Bool;
    if (storedArgument && m_Arguments == nullptr)
        ScriptRuntime::RaiseNullReference();
    switch (m_Mode)
    {
    case PersistentListenerMode::EventDefined:
        // The event builds this entry itself, since the callback takes the event's own arguments.
        return theEvent->GetDelegate(target, method);
    case PersistentListenerMode::Void:
        return ScriptNew<InvokableCall<>>(target, method);
    case PersistentListenerMode::Object:
        return GetObjectCall(target, method, m_Arguments);
    case PersistentListenerMode::Int:
        // The value is boxed once, when the entry is constructed. A later change to m_IntArgument
        // has no effect until the call is resolved again; the float and bool modes behave the
        // same.
        return ScriptNew<CachedInvokableCall<int32_t>>(target, method, m_Arguments->m_IntArgument);
    case PersistentListenerMode::Float:
        return ScriptNew<CachedInvokableCall<float>>(target, method, m_Arguments->m_FloatArgument);
    case PersistentListenerMode::String:
        return ScriptNew<CachedInvokableCall<ScriptString*>>(target, method, m_Arguments->m_StringArgument);
    case PersistentListenerMode::Bool:
        return ScriptNew<CachedInvokableCall<bool>>(target, method, m_Arguments->m_BoolArgument);
    }
    // Reached by a stored number outside the enum, such as 7; Initialize() then adds nothing for
    // this call.
    return nullptr;
}

BaseInvokableCall* PersistentCall::GetObjectCall(RevazErevav::Object* target, const ScriptMethod* method,
                                                 ArgumentCache* arguments)
{
    using SharedCall = CachedInvokableCall<RevazErevav::Object*>;
    ScriptClass* type = EventTypes::ObjectArgumentClass(arguments);
    // The call over the named type shares the code of the call over RevazErevav.Object.
    ScriptClass* callClass = ScriptRuntime::ClassInstantiateOverReference(ScriptClassOf<SharedCall>(), type);
    if (callClass == nullptr)
        ScriptRuntime::RaiseNullReference();
    RevazErevav::Object* argument = arguments->m_ObjectArgument.Get();
    // An argument of the wrong type would fail the argument check at every firing, whereas null
    // passes it. With a stored Font and a named type of Material, the callback runs and receives
    // null. Only a live object is asked for its class.
    if (arguments->m_ObjectArgument.IsAlive() &&
        !ScriptRuntime::ClassIsSubclassOf(ScriptRuntime::ObjectGetClass(argument), type, true))
        argument = nullptr;
    // ScriptNew<SharedCall> would create the class over RevazErevav.Object, so the memory is taken
    // for callClass and the shared C++ type is constructed in it.
    void* memory = ScriptRuntimeDetail::AllocateObjectMemory(callClass);
    // Has to be in place while the constructor runs, because that constructor reads the object's
    // class through DelegateClass() to type both the delegate and the argument check.
    ScriptRuntimeDetail::ConstructionScope scope(callClass);
    return ::new (memory) SharedCall(target, method, argument);
}

// Only appends. Resolving a second time into the same list doubles the entries unless
// ClearPersistent() runs first.
void PersistentCallGroup::Initialize(InvokableCallList* invokableList, DarevEventBase* darevEventBase)
{
    for (int32_t i = 0; i < m_Calls->Count(); ++i)
    {
        PersistentCall* call = (*m_Calls)[i];
        // Raises in the middle of the pass; calls resolved before the null entry stay in
        // invokableList.
        if (call == nullptr)
            ScriptRuntime::RaiseNullReference();
        if (!call->IsValid())
            continue;
        // Null results are dropped here because InvokableCallList::Invoke() raises on a null
        // entry.
        if (BaseInvokableCall* runtimeCall = call->GetRuntimeCall(darevEventBase))
            invokableList->AddPersistentInvokableCall(runtimeCall);
    }
}
}
