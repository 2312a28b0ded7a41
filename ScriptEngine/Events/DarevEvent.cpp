// The event base: lazy resolution of the persistent calls, their method lookup, and the
// serialization callbacks.
#include "ScriptEngine/Events/DarevEvent.h"

#include <string>

#include "Platform/ScriptRuntime/ScriptReflection.h"
#include "ScriptEngine/Attributes.h"

namespace RevazErevav::Events
{
SCRIPT_MEMBERS(DarevEventBase)
{
    builder.Abstract();
    builder.Serializable();
    builder.Interface<ISerializationCallbackReceiver>();
    // Not stored, because its persistent part is rebuilt from m_PersistentCalls and its listeners
    // are added at run time.
    SCRIPT_FIELD(m_Calls).Private().NotSerialized();
    SCRIPT_FIELD(m_PersistentCalls).Private().Attribute<SerializeField>().Attribute<FormerlySerializedAsAttribute>("m_PersistentListeners");
    SCRIPT_FIELD(m_TypeName).Private().Attribute<SerializeField>();
    SCRIPT_FIELD(m_CallsDirty).Private().NotSerialized();
    SCRIPT_METHOD(OnBeforeSerialize);
    SCRIPT_METHOD(OnAfterDeserialize);
    SCRIPT_METHOD(ToString);
}

SCRIPT_MEMBERS(DarevEvent<>)
{
    builder.Serializable();
    SCRIPT_FIELD(m_InvokeArray).Private().NotSerialized();
    SCRIPT_METHOD(Invoke);
}

namespace
{
// Uses the object's runtime class, so an event subclass is named as itself and not as
// DarevEventBase.
ScriptString* EventTypeNameOf(const ScriptObject* object)
{
    return ScriptRuntime::StringNewUTF8(ScriptRuntime::ClassGetAssemblyQualifiedName(object->GetScriptClass()).c_str());
}
}

// Starts dirty, so the first firing resolves the persistent calls even on an event that was never
// deserialized.
DarevEventBase::DarevEventBase()
    : m_Calls(ScriptNew<InvokableCallList>()), m_PersistentCalls(ScriptNew<PersistentCallGroup>()),
      m_TypeName(EventTypeNameOf(this)), m_CallsDirty(true)
{
}

// Calls built from the earlier data are dropped, and the stored type name is replaced by that of
// the class actually in use.
void DarevEventBase::OnAfterDeserialize()
{
    DirtyPersistentCalls();
    m_TypeName = EventTypeNameOf(this);
}

ScriptString* DarevEventBase::ToString()
{
    const std::string typeName = ScriptRuntime::TypeGetName(ScriptRuntime::ClassGetType(GetScriptClass()));
    return ScriptRuntime::StringNewUTF8((typeName + " " + ScriptRuntime::ClassGetFullName(GetScriptClass())).c_str());
}

// Runtime listeners stay in the list; only the persistent part is emptied and marked for
// rebuilding.
void DarevEventBase::DirtyPersistentCalls()
{
    m_Calls->ClearPersistent();
    m_CallsDirty = true;
}

void DarevEventBase::RebuildPersistentCallsIfNeeded()
{
    if (!m_CallsDirty)
        return;
    // A rebuild that raised part-way (a null stored call) stays dirty: the next one starts from an
    // empty list, or each firing would add the calls before the failure once more.
    m_Calls->ClearPersistent();
    m_PersistentCalls->Initialize(m_Calls, this);
    m_CallsDirty = false;
}

// The argument class is worked out for every call but matters only in Object mode.
const ScriptMethod* DarevEventBase::FindMethod(PersistentCall* call)
{
    if (call == nullptr || call->m_Arguments == nullptr)
        ScriptRuntime::RaiseNullReference();
    ScriptClass* argumentType = EventTypes::ObjectArgumentClass(call->m_Arguments);
    return FindMethod(call->m_MethodName, call->m_Target.Get(), call->m_Mode, argumentType);
}

// The mode decides which parameter list to look for. EventDefined leaves that to the event type
// through FindMethod_Impl; the other modes use no parameter or exactly one, whatever arguments the
// event itself has.
const ScriptMethod* DarevEventBase::FindMethod(ScriptString* name, ScriptObject* listener,
                                               PersistentListenerMode mode, ScriptClass* argumentType)
{
    switch (mode)
    {
    case PersistentListenerMode::EventDefined:
        return FindMethod_Impl(name, listener);
    case PersistentListenerMode::Void:
        return GetValidMethodInfo(listener, name, {});
    case PersistentListenerMode::Object:
        // Without a known argument class the lookup asks for the engine's base Object.
        return GetValidMethodInfo(listener, name,
                                  {argumentType != nullptr ? argumentType : ScriptClassOf<RevazErevav::Object>()});
    case PersistentListenerMode::Int:
        return GetValidMethodInfo(listener, name, {ScriptClassOf<int32_t>()});
    case PersistentListenerMode::Float:
        return GetValidMethodInfo(listener, name, {ScriptClassOf<float>()});
    case PersistentListenerMode::String:
        return GetValidMethodInfo(listener, name, {ScriptClassOf<ScriptString>()});
    case PersistentListenerMode::Bool:
        return GetValidMethodInfo(listener, name, {ScriptClassOf<bool>()});
    }
    // Reached when the stored mode matches none of the cases; the caller gets null, as for a
    // method that isn't found.
    return nullptr;
}

// Searches from the object's own class upward and takes the first match, so a method in a derived
// class wins over one of the same name and parameters in its base. A null object raises, while a
// null name simply finds nothing.
const ScriptMethod* DarevEventBase::GetValidMethodInfo(ScriptObject* obj, ScriptString* functionName,
                                                       const std::vector<ScriptClass*>& argumentTypes)
{
    if (obj == nullptr)
        ScriptRuntime::RaiseNullReference();
    if (functionName == nullptr)
        return nullptr;
    const std::string name = ScriptRuntime::StringToUTF8(functionName);
    ScriptClass* root = ScriptClassOf<ScriptObject>();
    for (ScriptClass* type = ScriptRuntime::ObjectGetClass(obj); type != nullptr && type != root;
         type = ScriptRuntime::ClassGetParent(type))
    {
        ScriptMethod* method = ScriptRuntime::ClassFindMethodByParameters(type, name.c_str(), argumentTypes, true);
        // Methods declared by System.Object itself are passed over, so a stored name such as
        // ToString matches only where a class below it declares one.
        if (method == nullptr || ScriptRuntime::MethodGetClass(method) == root)
            continue;
        // A method taking System.Object does not stand in for a primitive argument, nor the reverse.
        bool agrees = true;
        // For an int argument, a found method taking System.Object compares false with true and is
        // rejected; the search then goes on in the parent class. With no arguments the loop
        // doesn't run and the found method is accepted.
        for (std::size_t i = 0; i < argumentTypes.size() && agrees; ++i)
        {
            ScriptType* parameter = ScriptRuntime::MethodGetParamType(method, static_cast<int>(i));
            agrees = ScriptRuntime::ClassIsPrimitive(ScriptRuntime::TypeGetClass(parameter)) ==
                     ScriptRuntime::ClassIsPrimitive(argumentTypes[i]);
        }
        if (agrees)
            return method;
    }
    return nullptr;
}

// With no event arguments to match, EventDefined looks for the same parameterless method as Void.
const ScriptMethod* DarevEvent<>::FindMethod_Impl(ScriptString* name, ScriptObject* targetObj)
{
    return GetValidMethodInfo(targetObj, name, {});
}

BaseInvokableCall* DarevEvent<>::GetDelegate(ScriptObject* target, const ScriptMethod* theFunction)
{
    return ScriptNew<InvokableCall<>>(target, theFunction);
}
}
