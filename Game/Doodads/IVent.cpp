/*
 * Registers the vent interface with the script runtime, listing no members.
 */
#include "Game/Doodads/IVent.h"

SCRIPT_MEMBERS(Corvane::Speck::IVent) {}
