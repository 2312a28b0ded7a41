/*
 * Registers the credits view, which adds no members of its own.
 */
#include "Game/FrontEnd/CreditsView.h"

SCRIPT_MEMBERS(Corvane::Speck::CreditsView)
{
}
