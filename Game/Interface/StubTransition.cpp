/*
 * Registers both transition halves, whose bodies sit in the class, as script methods.
 */
#include "Game/Interface/StubTransition.h"


SCRIPT_MEMBERS(Corvane::Speck::StubTransition)
{
    SCRIPT_METHOD(TransitionIn);
    SCRIPT_METHOD(TransitionOut);
}
