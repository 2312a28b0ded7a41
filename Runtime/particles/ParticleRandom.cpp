/*
 * Steps one shared counter before returning it, wrapping to 0 after 4294967295.
 */
#include "Runtime/particles/ParticleRandom.h"

namespace particle_random
{
uint32_t gParticleSeedCounter = 0x1337u;
}

uint32_t NextGlobalRandomSeed()
{
    return ++particle_random::gParticleSeedCounter;
}
