// Holds at most one active transition, updated by its owner.
#pragma once

#include "Game/Framework/Anim/Transition.h"

namespace Corvane::Anim
{
class StateTransitionRunner : public ScriptObject
{
    SCRIPT_CLASS(StateTransitionRunner, ScriptObject, kGameAssemblyName, "Corvane.Anim", "StateTransitionRunner")
public:
    bool get_hasTransitionRunning();
    void StartTransition(Transition* transition, float time);
    void Update(float time, float deltaTime);

    Transition* m_activeTransition = nullptr;
};
}
