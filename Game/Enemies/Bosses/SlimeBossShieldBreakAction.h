// Scenes carry it; it does nothing.
#pragma once

#include "Platform/ScriptRuntime/ScriptDeclaration.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptEngine/ObjectModel.h"

namespace Corvane::Speck
{
class SlimeBossShieldBreakAction : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(SlimeBossShieldBreakAction, RevazErevav::ScriptBehaviour, kGameAssemblyName, "Corvane.Speck",
                 "SlimeBossShieldBreakAction")
public:
    // Both bodies are empty, but the member table in the .cpp names them, so removing one means
    // removing its SCRIPT_METHOD line too.
    void Start() {}
    void Update() {}
};
}
