/*
 * Registers the jump height, 6 by default, and its getter.
 */
#include "Game/Doodads/JumpHeightParameter.h"

SCRIPT_MEMBERS(Corvane::Speck::JumpHeightParameter)
{
    SCRIPT_FIELD(m_jumpHeight);
    SCRIPT_METHOD(get_jumpHeight);
}
