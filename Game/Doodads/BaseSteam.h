// The base of the steam columns: the axis-aligned box a vent's steam fills, kept in world space by
// a component of its own. Every frame it tests the box against the hero's controller box and tells
// its vent of each change. Uses the physics' rays, the pausable game clock and the hero's
// controller.
#pragma once

#include "Game/Framework/CvCallback.h"
#include "ScriptEngine/EngineAssembly.h"
#include "ScriptEngine/LayerMask.h"
#include "ScriptEngine/ObjectModel.h"
#include "ScriptEngine/Values/Bounds.h"

namespace Corvane::Speck
{
class BaseSteam : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(BaseSteam, RevazErevav::ScriptBehaviour, kGameAssemblyName, "Corvane.Speck", "BaseSteam")
public:
    // The callback's body: void(const CvCallback&, bool thisSteamIsTriggeringTobbin).
    using TriggeringBody = void (*)(const CvCallback&, bool);

    virtual void Resize() = 0;
    // Limits the far end of the column to the point.
    virtual void ClampFarBounds(RevazErevav::Vector2 farEndPoint) = 0;
    virtual RevazErevav::Bounds get_bounds() = 0;
    virtual void set_bounds(RevazErevav::Bounds value) = 0;
    virtual bool get_isTriggeringTobbin() = 0;
    // A change is stored and told to the callback; the same value again changes nothing.
    virtual void set_isTriggeringTobbin(bool value) = 0;
    virtual void Init(RevazErevav::Vector2 direction, CvCallback* triggeringCallback) = 0;
    virtual bool get_isRunning() = 0;
    // A change to running restarts the box at the mouth; stopping leaves it to drift off.
    virtual void set_isRunning(bool value) = 0;

    // Resize, then the overlap with the hero's controller box (touching counts). Without a hero
    // there is nothing to touch.
    void Update();

    RevazErevav::LayerMask blockingLayers{0};
};
}
