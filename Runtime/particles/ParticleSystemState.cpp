#include "Runtime/particles/ParticleSystemState.h"

#include <algorithm>
#include <cmath>

void ParticleSystemReadOnlyState::CheckConsistency()
{
    // A stored time or speed that is not a number takes its lower bound: kept, a cycle of no
    // length would hold the playback time at NaN for good.
    lengthInSec = std::isnan(lengthInSec) ? 0.1f : std::clamp(lengthInSec, 0.1f, 100000.0f);
    startDelay = std::isnan(startDelay) ? 0.0f : std::max(startDelay, 0.0f);
    speed = std::isnan(speed) ? 0.0f : std::max(speed, 0.0f);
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
