/*
 * Supplies the proxy base with a transition made by a callback, called when InitTransition first
 * needs one.
 */
#include "Game/Framework/Anim/JITTransition.h"

#include "Game/Framework/Anim/Transition.h"

namespace Corvane::Anim
{
Transition* JITTransition::CreateTransition()
{
    return m_transitionFactory->Call<Transition*>();
}
}

SCRIPT_MEMBERS(Corvane::Anim::JITTransition)
{
    builder.Interface<Corvane::Anim::Transition>();
    SCRIPT_FIELD(m_transitionFactory).NotSerialized();
}
