// The standard action library's frame: the declaration of an action class (script namespace
// StateWorks.StateKit.Actions in the state-machine kit's module, derived from FsmStateAction or
// a family's base) and the few helpers every family shares: constant and None parameters for
// Reset, reads and writes of parameters as script code makes them, sending to the own machine.
// Parallel arrays that Reset gives empty slots are plain ScriptNewArray<T*>(n).
//
// An action's stored parameters are its registered public fields, own first, then its script
// base's; enumerations are int32 fields (their members as C++ constants beside the class), and
// run-time state is plain C++ members that are not registered:
//
//   class FloatAbs : public FsmStateAction
//   {
//       STATE_ACTION_CLASS(FloatAbs)
//   public:
//       FsmFloat* floatVariable;
//       bool everyFrame;
//       void Reset() override;
//       void OnEnter() override;
//       void OnUpdate() override;
//   };
//   SCRIPT_MEMBERS(FloatAbs) { SCRIPT_FIELD(floatVariable); SCRIPT_FIELD(everyFrame); }
//
// A family of classes that differ only by a variable kind is one C++ template whose script name
// and field names come from a traits record (STATE_ACTION_TEMPLATE_CLASS, ACTION_FIELD_NAMED, the
// members block a template definition); each instantiation is registered once with
// STATE_ACTION_INSTANCE.
#pragma once

#include <initializer_list>

#include "Kits/StateKit/Fsm.h"
#include "Kits/StateKit/FsmEvent.h"
#include "Kits/StateKit/FsmStateAction.h"
#include "Kits/StateKit/KitLists.h"
#include "Kits/StateKit/NamedVariable.h"
#include "Platform/ScriptRuntime/CoreLibrary.h"
#include "ScriptEngine/Values/Int32Conversion.h"

inline constexpr const char* kStateActionsNamespace = "StateWorks.StateKit.Actions";

#define STATE_ACTION_CLASS(Self)                                                                                  \
    SCRIPT_CLASS(Self, ::StateWorks::StateKit::FsmStateAction, kStateKitAssemblyName, kStateActionsNamespace, #Self)

// An action that declares constructors of its own.
#define STATE_ACTION_CLASS_WITH_CONSTRUCTORS(Self)                                                                \
    SCRIPT_CLASS_WITH_CONSTRUCTORS(Self, ::StateWorks::StateKit::FsmStateAction, kStateKitAssemblyName,           \
                                   kStateActionsNamespace, #Self)

// An action derived from a family's own base class (whose fields come after the action's).
#define STATE_ACTION_CLASS_OF(Self, Base)                                                                         \
    SCRIPT_CLASS(Self, Base, kStateKitAssemblyName, kStateActionsNamespace, #Self)
#define STATE_ACTION_CLASS_OF_WITH_CONSTRUCTORS(Self, Base)                                                       \
    SCRIPT_CLASS_WITH_CONSTRUCTORS(Self, Base, kStateKitAssemblyName, kStateActionsNamespace, #Self)

// In a class template: the script name comes from Traits::kClassName.
#define STATE_ACTION_TEMPLATE_CLASS(Self, Traits)                                                                 \
    SCRIPT_CLASS(Self, ::StateWorks::StateKit::FsmStateAction, kStateKitAssemblyName, kStateActionsNamespace,     \
                 Traits::kClassName)
#define STATE_ACTION_TEMPLATE_CLASS_WITH_CONSTRUCTORS(Self, Traits)                                               \
    SCRIPT_CLASS_WITH_CONSTRUCTORS(Self, ::StateWorks::StateKit::FsmStateAction, kStateKitAssemblyName,           \
                                   kStateActionsNamespace, Traits::kClassName)

// A field of the class, or of a C++ base inside it, registered under a name of its own.
#define ACTION_FIELD_NAMED(member, fieldName)                                                                     \
    builder.Field(fieldName, static_cast<decltype(ScriptSelf::member) ScriptSelf::*>(&ScriptSelf::member))

// Registers one instantiation of an action class template (whose members block is a template
// definition beside the class), in one source file.
#define STATE_ACTION_INSTANCE(...)                                                                                \
    static ScriptClass* const SCRIPT_CONCAT(s_ActionInstanceRegistration, __COUNTER__) = ScriptClassOf<__VA_ARGS__>()

namespace StateWorks::StateKit::Actions
{
// A missing parameter object reads and writes as script code does: a null reference error.
using ScriptRuntime::Required;
// A whole float as a 32-bit integer: beyond the range the nearest limit, NaN 0 (the conversions
// saturate; the script side's Mathf rounding gives the most negative integer instead).
using RevazErevav::SaturatingInt32;

template <class Variable>
auto ReadValue(Variable* variable)
{
    return Required(variable)->get_Value();
}

template <class Variable, class Value>
void WriteValue(Variable* variable, Value value)
{
    Required(variable)->set_Value(value);
}

// Set to use a variable but naming none: a parameter the author left unset.
template <class Variable>
Variable* NoneParameter()
{
    auto* variable = ScriptNew<Variable>();
    variable->useVariable = true;
    return variable;
}

// True only for a present parameter marked None.
inline bool IsNone(const NamedVariable* variable)
{
    return variable != nullptr && variable->get_IsNone();
}

// Sends to the machine's current event target; none and empty names send nothing.
inline void SendToOwnMachine(FsmStateAction* action, FsmEvent* fsmEvent)
{
    if (!FsmEvent::IsNullOrEmpty(fsmEvent))
        action->get_Fsm()->Event(fsmEvent);
}

// The "Action sends no events!" check of actions that do nothing but send.
ScriptString* CheckSendsSomeEvent(std::initializer_list<FsmEvent*> events);
}
