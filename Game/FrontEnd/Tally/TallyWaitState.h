// A wait's length and the game time gone in it.
#pragma once

#include "Platform/ScriptRuntime/ScriptDeclaration.h"
#include "Platform/ScriptRuntime/ScriptObject.h"

namespace Corvane::Speck
{
class TallyWaitState : public ScriptObject
{
    SCRIPT_CLASS(TallyWaitState, ScriptObject, kGameAssemblyName, "Corvane.Speck", "TallyWaitState")
public:
    float seconds = 0.0f;
    float elapsed = 0.0f;
};
}
