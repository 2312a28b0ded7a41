// The persistent calls of script events as scenes and assets store them: the target, the
// method name, how the method is called and the stored argument; and their resolution into
// callable entries when an event fires for the first time after creation or reading.
#pragma once

#include <cstdint>

#include "Platform/ScriptRuntime/CoreLibrary.h"
#include "ScriptEngine/Events/InvokableCall.h"
#include "ScriptEngine/ObjectModel.h"

namespace RevazErevav::Events
{
enum class PersistentListenerMode : int32_t
{
    EventDefined = 0, // the method takes the event's own arguments
    Void = 1,
    Object = 2,
    Int = 3,
    Float = 4,
    String = 5,
    Bool = 6,
};

enum class DarevEventCallState : int32_t
{
    Off = 0,
    EditorAndRuntime = 1,
    RuntimeOnly = 2,
};
}
SCRIPT_ENUM(RevazErevav::Events::PersistentListenerMode, kEngineAssemblyName,
            RevazErevav::Events::EventNames::kNamespace, "PersistentListenerMode");
SCRIPT_ENUM(RevazErevav::Events::DarevEventCallState, kEngineAssemblyName,
            RevazErevav::Events::EventNames::kNamespace, "DarevEventCallState");

namespace RevazErevav::Events
{
class DarevEventBase;

// The stored argument of a persistent call.
class ArgumentCache : public ScriptObject
{
    SCRIPT_CLASS(ArgumentCache, ScriptObject, kEngineAssemblyName, EventNames::kNamespace, "ArgumentCache")
public:
    ObjectRef<RevazErevav::Object> m_ObjectArgument;
    // The assembly-qualified name of the parameter type an Object-mode call expects; empty or
    // null means RevazErevav.Object.
    ScriptString* m_ObjectArgumentAssemblyTypeName = nullptr;
    int32_t m_IntArgument = 0;
    float m_FloatArgument = 0.0f;
    ScriptString* m_StringArgument = nullptr;
    bool m_BoolArgument = false;

    RevazErevav::Object* get_darevObjectArgument() { return m_ObjectArgument.Get(); }
    ScriptString* get_darevObjectArgumentAssemblyTypeName() { return m_ObjectArgumentAssemblyTypeName; }
    int32_t get_intArgument() { return m_IntArgument; }
    float get_floatArgument() { return m_FloatArgument; }
    ScriptString* get_stringArgument() { return m_StringArgument; }
    bool get_boolArgument() { return m_BoolArgument; }
};

class PersistentCall : public ScriptObject
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(PersistentCall, ScriptObject, kEngineAssemblyName, EventNames::kNamespace,
                                   "PersistentCall")
public:
    PersistentCall() : m_Arguments(ScriptNew<ArgumentCache>()) {}

    ObjectRef<RevazErevav::Object> m_Target;
    ScriptString* m_MethodName = nullptr;
    PersistentListenerMode m_Mode = PersistentListenerMode::EventDefined;
    ArgumentCache* m_Arguments;
    DarevEventCallState m_CallState = DarevEventCallState::RuntimeOnly;

    RevazErevav::Object* get_target() { return m_Target.Get(); }
    ScriptString* get_methodName() { return m_MethodName; }
    PersistentListenerMode get_mode() { return m_Mode; }
    ArgumentCache* get_arguments() { return m_Arguments; }

    // A live target (a destroyed one counts as null) and a method name.
    bool IsValid();
    // The callable entry of this call for the event, or null when it is off, theEvent is null,
    // the method is not found or the mode is unknown.
    BaseInvokableCall* GetRuntimeCall(DarevEventBase* theEvent);
    // A cached call over the stored object argument, typed by the stored type name; an
    // argument of another type is passed as null.
    static BaseInvokableCall* GetObjectCall(RevazErevav::Object* target, const ScriptMethod* method,
                                            ArgumentCache* arguments);
};

class PersistentCallGroup : public ScriptObject
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(PersistentCallGroup, ScriptObject, kEngineAssemblyName, EventNames::kNamespace,
                                   "PersistentCallGroup")
public:
    PersistentCallGroup() : m_Calls(ScriptNew<System::Collections::Generic::List<PersistentCall*>>()) {}

    System::Collections::Generic::List<PersistentCall*>* m_Calls;

    // Resolves every valid stored call, in stored order, into invokableList's persistent calls.
    void Initialize(InvokableCallList* invokableList, DarevEventBase* darevEventBase);
};

namespace EventTypes
{
// The type named by a stored assembly-qualified name, RevazErevav.Object when it is empty or
// names nothing.
ScriptClass* ObjectArgumentClass(ArgumentCache* arguments);
}
}
