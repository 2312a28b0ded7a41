/*
 * Registers the history registration class with an empty member list.
 */
#include "Game/Progress/HistoryServiceRegistration.h"

SCRIPT_MEMBERS(Corvane::Speck::HistoryServiceRegistration)
{
}
