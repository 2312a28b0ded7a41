/*
 * Loads the jump values into the state machine, then finishes at once, so the states that follow
 * find them written.
 */
#include "Game/Enemies/JumpingNpcInitAction.h"

namespace Corvane::Speck
{
void JumpingNpcInitAction::OnEnter()
{
    TakeAndWriteJumpValues(jumpHeight, jumpDelay, jumpInterval, jumpHorizontalDistance);
    Finish();
}
}

SCRIPT_MEMBERS(Corvane::Speck::JumpingNpcInitAction)
{
    SCRIPT_FIELD(jumpHeight);
    SCRIPT_FIELD(jumpDelay);
    SCRIPT_FIELD(jumpInterval);
    SCRIPT_FIELD(jumpHorizontalDistance);
}
