// PlaceLog: logs "Place: <place>" (the place's text, "Place(name, index)") for every place the
// application controller is asked to go to, from its PlaceChangedEvent on the game's bus. A scene
// place is told as the game's place of its build index, so the controller's own default place
// (the title's scene) reads "Place(title, 1)".
#pragma once

#include "ScriptEngine/EngineAssembly.h"

class PlaceLog : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(PlaceLog, RevazErevav::ScriptBehaviour, kGameAssemblyName, "", "PlaceLog")
public:
    PlaceLog() = default;
    void OnEnable();
    void OnDisable();
};
