// A screen transition that reports both halves within the call.
#pragma once

#include "Game/Interface/ScreenTransition.h"
#include "Platform/ScriptRuntime/ScriptDeclaration.h"

namespace Corvane::Speck
{
class StubTransition : public ScreenTransition
{
    SCRIPT_CLASS(StubTransition, ScreenTransition, kGameAssemblyName, "Corvane.Speck", "StubTransition")
public:
    void TransitionIn() override { DispatchTransitionInCompleteEvent(); }
    void TransitionOut() override { DispatchTransitionOutCompleteEvent(); }
};
}
