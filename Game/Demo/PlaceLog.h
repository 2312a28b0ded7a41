// PlaceLog: the game bundle's record of where the application goes. Kept across scene loads, it
// logs "Place: " and the place's name for every place change the application controller announces
// on the event bus, so a run's log shows the walk from the start-up scene through the front end.
#pragma once

#include "Game/Framework/App/Places.h"

class PlaceLog : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(PlaceLog, RevazErevav::ScriptBehaviour, kGameAssemblyName, "", "PlaceLog")
public:
    void Awake();
    void OnEnable();
    void OnDisable();

    void HandlePlaceChanged(PlaceChangedEvent* e);
};
