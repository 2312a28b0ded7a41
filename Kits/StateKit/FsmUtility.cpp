/*
 * Builds the text that says where a state, action or parameter sits, and turns a number or a name
 * into a boxed enumeration member. The GetPath overloads nest: each adds one part to the text of
 * the shorter one, and a missing piece becomes a bracketed placeholder instead of an error.
 * GetEnum and ParseEnum share the type check and the boxing, but differ on a miss: GetEnum falls
 * back to the first member, ParseEnum raises.
 */
#include "Kits/StateKit/FsmUtility.h"

#include "Kits/StateKit/Fsm.h"
#include "Kits/StateKit/FsmStateAction.h"
#include "Kits/StateKit/FsmTemplate.h"

namespace StateWorks::StateKit
{
std::string FsmUtility::GetPath(FsmState* state)
{
    if (state == nullptr)
        return "[missing state]";
    // The state is asked for its machine only once it is initialised; until then the path says
    // "[missing FSM]". With owner "Door", machine "Lock" and state "Open" the result is "Door:
    // Lock: Open: ".
    Fsm* machine = state->get_IsInitialized() ? state->get_Fsm() : nullptr;
    std::string machinePart =
        machine != nullptr ? KitText(machine->get_OwnerDebugName()) + ": " + KitText(machine->name) : "[missing FSM]";
    return machinePart + ": " + KitText(state->name) + ": ";
}

std::string FsmUtility::GetPath(FsmState* state, FsmStateAction* action)
{
    if (action == nullptr)
        return GetPath(state) + "[missing action] ";
    return GetPath(state) +
           StripNamespace(ScriptRuntime::ClassGetFullName(ScriptRuntime::ObjectGetClass(action))) + ": ";
}

std::string FsmUtility::GetPath(FsmState* state, FsmStateAction* action, const std::string& parameter)
{
    return GetPath(state, action) + parameter + ": ";
}

std::string FsmUtility::StripNamespace(const ScriptString* typeName)
{
    return typeName != nullptr ? StripNamespace(KitText(typeName)) : "[missing name]";
}

std::string FsmUtility::StripNamespace(const std::string& typeName)
{
    // "Game.Actions.Wait" gives "Wait"; a name without a dot comes back whole, and one that ends
    // in a dot gives an empty string.
    size_t dot = typeName.rfind('.');
    return dot == std::string::npos ? typeName : typeName.substr(dot + 1);
}

std::string FsmUtility::GetFullFsmLabel(Fsm* machine)
{
    if (machine == nullptr)
        return "None (FSM)";
    // Tested before the owner, so a template's machine gets its template's name even when it has
    // no owner.
    if (machine->usedInTemplate)
        return "Template: " + KitText(machine->usedInTemplate->get_name());
    if (!machine->owner)
        return "FSM Missing Owner";
    return KitText(machine->get_OwnerName()) + " : " + KitText(machine->name);
}

std::string FsmUtility::GetFsmLabel(Fsm* machine)
{
    return machine != nullptr ? KitText(machine->name) : "None (Fsm)";
}

namespace
{
void RaiseUnlessEnum(ScriptClass* enumType)
{
    if (enumType == nullptr)
        ScriptRuntime::RaiseNew("System", "ArgumentNullException", "enumType");
    if (!ScriptRuntime::ClassIsEnum(enumType))
        ScriptRuntime::RaiseNew("System", "ArgumentException",
                                ("Type provided must be an Enum: " + ScriptRuntime::ClassGetFullName(enumType)).c_str());
}

// Members are the enumeration's static literal fields; the box holds the field's stored value.
ScriptObject* BoxMember(ScriptClass* enumType, const char* name)
{
    // The field is used without a null test, so the name has to come from this same type's member
    // list, as it does in both callers.
    ScriptField* field = ScriptRuntime::ClassGetFieldFromName(enumType, name);
    return ScriptRuntime::BoxValue(enumType, ScriptRuntime::FieldGetStaticAddress(field));
}
}

ScriptObject* FsmUtility::GetEnum(ScriptClass* enumType, int32_t value)
{
    RaiseUnlessEnum(enumType);
    if (ScriptRuntime::TypeGetKind(ScriptRuntime::ClassGetEnumBaseType(enumType)) != kScriptTypeInt32)
        ScriptRuntime::RaiseNew("System", "ArgumentException",
                                ("The underlying type of " + ScriptRuntime::ClassGetFullName(enumType) +
                                 " is not System.Int32")
                                    .c_str());
    const std::vector<ScriptRuntime::ScriptEnumMember> members = ScriptRuntime::ClassGetEnumMembers(enumType);
    if (members.empty())
        ScriptRuntime::RaiseNew("System", "ArgumentException",
                                ("The enumeration " + ScriptRuntime::ClassGetFullName(enumType) + " has no members")
                                    .c_str());
    for (const ScriptRuntime::ScriptEnumMember& member : members)
    {
        if (member.value == value)
            return BoxMember(enumType, member.name);
    }
    // A number that matches no member still yields a valid one: with None = 0 and Left = 1, the
    // value 5 gives None.
    return BoxMember(enumType, members.front().name);
}

ScriptObject* FsmUtility::ParseEnum(ScriptClass* enumType, const ScriptString* name)
{
    RaiseUnlessEnum(enumType);
    if (name == nullptr)
        ScriptRuntime::RaiseNew("System", "ArgumentNullException", "value");
    const std::string text = KitText(name);
    for (const ScriptRuntime::ScriptEnumMember& member : ScriptRuntime::ClassGetEnumMembers(enumType))
    {
        // The match is case-sensitive, so "left" does not find Left.
        if (text == member.name)
            return BoxMember(enumType, member.name);
    }
    ScriptRuntime::RaiseNew("System", "ArgumentException", ("Requested value '" + text + "' was not found.").c_str());
}
}
