// RealTime: time that ignores the game's time scale, so the interface keeps moving while the game
// is paused by a time scale of 0. Panels, typewriter text, sprite animations and the event side
// time themselves by it. Class-wide, no state.
#pragma once

#include "Kits/InterfaceToolkit/Internal/ToolkitAssembly.h"
#include "ScriptEngine/ObjectModel.h"

class RealTime : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(RealTime, RevazErevav::ScriptBehaviour, kInterfaceToolkitAssemblyName, "", "RealTime")
public:
    // Seconds since start, unscaled.
    static float get_time();
    // The last frame's duration in seconds, unscaled.
    static float get_deltaTime();
};
