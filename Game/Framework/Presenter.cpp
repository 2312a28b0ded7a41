/*
 * Registers the presenter interface with the script runtime, without listing members.
 */
#include "Game/Framework/Presenter.h"

SCRIPT_MEMBERS(Presenter)
{
}
