// Text helpers of the runtime's reports: where a state, action or parameter sits, and type
// names without their namespace.
#pragma once

#include <string>

#include "Platform/ScriptRuntime/ScriptRuntime.h"

namespace StateWorks::StateKit
{
class Fsm;
class FsmState;
class FsmStateAction;

class FsmUtility
{
public:
    static std::string GetPath(FsmState* state);
    static std::string GetPath(FsmState* state, FsmStateAction* action);
    static std::string GetPath(FsmState* state, FsmStateAction* action, const std::string& parameter);
    // The part after the last "."; "[missing name]" for none.
    static std::string StripNamespace(const ScriptString* typeName);
    static std::string StripNamespace(const std::string& typeName);
    static std::string GetFullFsmLabel(Fsm* machine);
    static std::string GetFsmLabel(Fsm* machine);
};
}
