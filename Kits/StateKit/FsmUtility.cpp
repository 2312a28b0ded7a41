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
    size_t dot = typeName.rfind('.');
    return dot == std::string::npos ? typeName : typeName.substr(dot + 1);
}

std::string FsmUtility::GetFullFsmLabel(Fsm* machine)
{
    if (machine == nullptr)
        return "None (FSM)";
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
}
