// Raised on the game's bus with the place the application controller is asked to go to.
#pragma once

#include "Game/Events/SpeckEvent.h"
#include "Game/Framework/App/PlaceFaces.h"

class PlaceChangedEvent : public ScriptObject, public virtual SpeckEvent
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(PlaceChangedEvent, ScriptObject, kGameAssemblyName, "", "PlaceChangedEvent")
public:
    explicit PlaceChangedEvent(Corvane::App::Place* p) : place(p) {}
    PlaceChangedEvent() = default;
    Corvane::App::Place* get_place() { return place; }

    Corvane::App::Place* place = nullptr;
};
