// Whether a flip platform starts with its spikes up.
#pragma once

#include "Game/DoodadBase/DoodadParameters.h"

namespace Corvane::Speck
{
class FlipPlatformParameter : public DoodadParameters
{
    SCRIPT_CLASS(FlipPlatformParameter, DoodadParameters, kGameAssemblyName, "Corvane.Speck", "FlipPlatformParameter")
public:
    bool startSpikesUp = false;
};
}
