// The time one invulnerability window of the swamp boss has run, kept by its "InvulnerableTimer"
// routine (SwampBossSupport.h).
#pragma once

#include "Platform/ScriptRuntime/ScriptDeclaration.h"
#include "Platform/ScriptRuntime/ScriptObject.h"

namespace Corvane::Speck
{
class SwampBossTimerState : public ScriptObject
{
    SCRIPT_CLASS(SwampBossTimerState, ScriptObject, kGameAssemblyName, "Corvane.Speck", "SwampBossTimerState")
public:
    float elapsed = 0.0f;
};
}
