/*
 * Registers the place change event with the script runtime as a SpeckEvent.
 */
#include "Game/Framework/App/PlaceChangedEvent.h"

#include "Game/Events/SpeckEvent.h"

SCRIPT_MEMBERS(PlaceChangedEvent)
{
    builder.Interface<SpeckEvent>();
}
