/*
 * Registers the View interface with the script runtime, with no members declared.
 */
#include "Game/Framework/View.h"

SCRIPT_MEMBERS(View)
{
}
