/*
 * Registers the marker class with an empty member list.
 */
#include "Game/FrontEnd/Tally/SanctuaryDiscoveredPresenter.h"

SCRIPT_MEMBERS(Corvane::Speck::SanctuaryDiscoveredPresenter)
{
}
