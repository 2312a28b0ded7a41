// Small pieces rooms use: KeyedTransform (a transform tagged with an id, as the room water lists
// its event heights), HideTileLayerOnEvent (switches off one named layer of its tile map on a
// level-scripting id, once) and FollowMouse (a development aid that drags its object with the
// mouse). The one-way tile has a file of its own.
#pragma once

#include "Game/Framework/FrameworkSupport.h"
#include "ScriptEngine/ObjectModel.h"

class IdEvent;

namespace Corvane::Speck
{
class KeyedTransform : public ScriptObject
{
    SCRIPT_CLASS(KeyedTransform, ScriptObject, kGameAssemblyName, "Corvane.Speck", "KeyedTransform")
public:
    ScriptString* idKey = nullptr;
    RevazErevav::Transform* transformValue = nullptr;
};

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

class FollowMouse : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(FollowMouse, RevazErevav::ScriptBehaviour, kGameAssemblyName, "Corvane.Speck", "FollowMouse")
public:
    // While the left button is held: under the pointer, at its own depth from the main camera.
    void Update();
};
}
