/*
 * Ticks or clears startOnAwake from the activation id beside the timing values, and registers
 * those values with the script runtime.
 */
#include "Game/Doodads/SpikesTimedParameters.h"

#include "Game/Doodads/DoodadParameterTypes.h"
#include "Game/Framework/FrameworkObjects.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"

namespace Corvane::Speck
{
void SpikesTimedParameters::Reset()
{
    auto* ids = GetComponent<ActiveDeactiveEventIdDoodadParameter>();
    // The liveness test runs first, so the id is read only from a component that exists.
    startOnAwake = !Framework::IsAlive(ids) || ScriptRuntime::StringIsNullOrEmpty(ids->get_activeEventId());
}
}

SCRIPT_MEMBERS(Corvane::Speck::SpikesTimedParameters)
{
    SCRIPT_FIELD(m_interval);
    SCRIPT_FIELD(m_activationDelaySeconds);
    SCRIPT_FIELD(m_deactivationDelaySeconds);
    SCRIPT_FIELD(m_cyclesOnActivation);
    SCRIPT_FIELD(startOnAwake);
    SCRIPT_METHOD(Reset);
}
