// Something with panel transitions: its state, and the transitions that bring it in and take it
// out.
#pragma once

#include "Game/Framework/Anim/Transition.h"
#include "Platform/ScriptRuntime/ScriptDeclaration.h"

enum class PanelTransitionState : int32_t
{
    IN = 0,
    TRANSITIONING_IN = 1,
    OUT = 2,
    TRANSITIONING_OUT = 3
};
SCRIPT_ENUM(PanelTransitionState, kGameAssemblyName, "", "PanelTransitionState");

struct HasPanelTransitions
{
    SCRIPT_VIRTUAL_INTERFACE(HasPanelTransitions, kGameAssemblyName, "", "HasPanelTransitions")
public:
    virtual ~HasPanelTransitions() = default;
    virtual PanelTransitionState get_state() = 0;
    virtual Corvane::Anim::Transition* PrepareTransitionIn() = 0;
    virtual Corvane::Anim::Transition* PrepareTransitionOut(bool unbind) = 0;
    virtual void TransitionOut(bool unbind) = 0;
    virtual void TransitionIn() = 0;
    virtual void ForceCompleteActiveTransitions() = 0;
};
