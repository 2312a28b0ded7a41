#include "Game/Framework/App/PlaceChangedEvent.h"

#include "Game/Events/EventBus.h"

SCRIPT_MEMBERS(PlaceChangedEvent)
{
    builder.Interface<SpeckEvent>();
}
