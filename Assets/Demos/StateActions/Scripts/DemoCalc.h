// DemoCalc: a script component whose public method the state-action demo calls by name; Add logs
// "sum <a + b>" and returns the sum.
#pragma once

#include "ScriptEngine/EngineAssembly.h"

class DemoCalc : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(DemoCalc, RevazErevav::ScriptBehaviour, kGameAssemblyName, "", "DemoCalc")
public:
    int32_t Add(int32_t a, int32_t b);
};
