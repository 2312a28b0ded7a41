/*
 * Registers the ICrushedDetector interface with the script runtime, listing no members.
 */
#include "Game/Characters/controllers/ICrushedDetector.h"

SCRIPT_MEMBERS(Corvane::Speck::ICrushedDetector)
{
}
