// The timing of timed spikes: the activation delay, the interval of the cycle and whether they
// cycle.
#pragma once

#include "Game/DoodadBase/DoodadParameters.h"
#include "Platform/ScriptRuntime/ScriptDeclaration.h"

namespace Corvane::Speck
{
class SpikesTimedParameters : public DoodadParameters
{
    SCRIPT_CLASS(SpikesTimedParameters, DoodadParameters, kGameAssemblyName, "Corvane.Speck", "SpikesTimedParameters")
public:
    // In the editor: start at once when the placement has no activation id.
    void Reset();

    float m_interval = 1.0f;
    float m_activationDelaySeconds = 2.0f;
    float m_deactivationDelaySeconds = 1.0f;
    bool m_cyclesOnActivation = true;
    bool startOnAwake = false;
};
}
