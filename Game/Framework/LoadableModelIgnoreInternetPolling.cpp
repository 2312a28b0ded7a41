/*
 * Registers the polling variant with the script runtime; it has no fields to add.
 */
#include "Game/Framework/LoadableModelIgnoreInternetPolling.h"

SCRIPT_MEMBERS(LoadableModelIgnoreInternetPolling)
{
}
