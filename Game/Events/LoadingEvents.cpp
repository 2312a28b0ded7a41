/*
 * Registers both loading records with the script runtime as SpeckEvent implementers.
 */
#include "Game/Events/LoadingEvents.h"

SCRIPT_MEMBERS(LoadingStateEvent)
{
    builder.Interface<SpeckEvent>();
}

SCRIPT_MEMBERS(LoadingStateRequestEvent)
{
    builder.Interface<SpeckEvent>();
}
