#include "Runtime/particles/ParticleSystemState.h"

#include <algorithm>

void ParticleSystemReadOnlyState::CheckConsistency()
{
    lengthInSec = std::clamp(lengthInSec, 0.1f, 100000.0f);
    startDelay = std::max(startDelay, 0.0f);
    speed = std::max(speed, 0.0f);
}

void ParticleSystemState::Tick(const ParticleSystemReadOnlyState& readOnly, float step)
{
    t += step;
    for (size_t i = 0; i < subEmitterCommands.size(); ++i)
        subEmitterCommands[i].age += step;
    if (readOnly.looping)
    {
        if (t > readOnly.lengthInSec)
        {
            t -= readOnly.lengthInSec;
            numLoops += 1;
        }
    }
    else
        t = std::min(readOnly.lengthInSec, t);
}
