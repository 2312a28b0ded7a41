// The on/off timing of a timed vent.
#pragma once

#include "Game/DoodadBase/DoodadParameters.h"

namespace Corvane::Speck
{
// Plain data: SteamVent copies both times once, in its OnInit, so changing them afterwards does
// not alter a vent already running.
class TimedOnOffParameter : public DoodadParameters
{
    SCRIPT_CLASS(TimedOnOffParameter, DoodadParameters, kGameAssemblyName, "Corvane.Speck", "TimedOnOffParameter")
public:
    bool get_alwaysOn() const { return m_alwaysOn; }
    float get_onTime() const { return m_onTime; }
    float get_offTime() const { return m_offTime; }

    bool m_alwaysOn = true;
    // In the units of the game clock.
    float m_onTime = 0.0f;
    float m_offTime = 0.0f;
};
}
