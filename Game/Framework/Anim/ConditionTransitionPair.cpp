/*
 * Registers the pair's condition as a script field that is not serialized.
 */
#include "Game/Framework/Anim/ConditionTransitionPair.h"

SCRIPT_MEMBERS(Corvane::Anim::ConditionTransitionPair)
{
    SCRIPT_FIELD(m_condition).NotSerialized();
}
