// Switches off one named layer of its tile map on a level-scripting id, once.
#pragma once

#include "ScriptEngine/ObjectModel.h"

class IdEvent;

namespace Corvane::Speck
{
class HideTileLayerOnEvent : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(HideTileLayerOnEvent, RevazErevav::ScriptBehaviour, kGameAssemblyName, "Corvane.Speck",
                 "HideTileLayerOnEvent")
public:
    void OnEnable();
    void OnDisable();
    // The first event of its id deactivates every layer object of that name; later ones do
    // nothing. An empty id never matches.
    void HandleIdEvent(IdEvent* e);

    ScriptString* m_layerToHide = nullptr;
    ScriptString* m_eventId = nullptr;
    bool m_changed = false;
};
}
