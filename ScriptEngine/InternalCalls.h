// The script side's internal-call sites. Each is declared once at namespace scope in the
// source file of its class and notes its lookup name in one list, so a test can check that
// every internal call the script side declares is bound after the engine registered its calls.
#pragma once

#include <vector>

#include "Platform/ScriptRuntime/ScriptInternalCall.h"

namespace RevazErevav
{
// Every lookup name declared through EngineCall, in static-initialisation order.
std::vector<const char*>& DeclaredInternalCalls();

template <class Signature>
class EngineCall;

template <class R, class... A>
class EngineCall<R(A...)> : public ScriptInternalCall<R(A...)>
{
public:
    explicit EngineCall(const char* lookupName) : ScriptInternalCall<R(A...)>(lookupName)
    {
        DeclaredInternalCalls().push_back(lookupName);
    }
};
}
