/*
 * Finds a state's position by a linear scan over path and name ids; the lowest index wins when
 * several states match.
 */
#include "Runtime/dozidad/runtime/ControllerConstant.h"

namespace dozidad
{
int32_t FindStateIndex(const statemachine::StateMachineConstant& stateMachine, uint32_t id)
{
    for (uint32_t i = 0; i < stateMachine.m_StateConstantCount; ++i)
    {
        const statemachine::StateConstant* state = stateMachine.m_StateConstantArray[i].Get();
        if (state->m_PathID == id || state->m_NameID == id)
            return static_cast<int32_t>(i);
    }
    return -1;
}
}
