// Logs the real time of each Start, FixedUpdate and Update it receives.
#pragma once

#include "Platform/ScriptRuntime/ScriptDeclaration.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptEngine/ObjectModel.h"

namespace Corvane::Speck
{
class FunctionOrderTest : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(FunctionOrderTest, RevazErevav::ScriptBehaviour, kGameAssemblyName, "Corvane.Speck",
                 "FunctionOrderTest")
public:
    void Start() { LogCall(" Start on "); }
    void FixedUpdate() { LogCall(" FixedUpdate on "); }
    void Update() { LogCall(" Update on "); }

private:
    void LogCall(const char* what);
};
}
