/*
 * Registers the indicator's contract with the script runtime, listing no members.
 */
#include "Game/Framework/App/LoadingIndicatorSpi.h"

SCRIPT_MEMBERS(Corvane::App::LoadingIndicatorSpi)
{
}
