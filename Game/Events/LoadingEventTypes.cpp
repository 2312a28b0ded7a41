/*
 * Registers the two loading records with the script runtime as SpeckEvent implementers.
 */
#include "Game/Events/LoadingEventTypes.h"

#include "Game/Events/SpeckEvent.h"

SCRIPT_MEMBERS(LoadingStateEvent)
{
    builder.Interface<SpeckEvent>();
}

SCRIPT_MEMBERS(LoadingStateRequestEvent)
{
    builder.Interface<SpeckEvent>();
}
