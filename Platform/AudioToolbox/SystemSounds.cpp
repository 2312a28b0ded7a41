/*
 * Counts plays in one map by sound id; asking for a count goes through find, so a query adds no
 * entry.
 */
#include "Platform/AudioToolbox/SystemSounds.h"

#include <map>

namespace
{
std::map<SystemSoundID, int>& PlayCounts()
{
    static std::map<SystemSoundID, int> counts;
    return counts;
}
}

void AudioServicesPlaySystemSound(SystemSoundID sound)
{
    ++PlayCounts()[sound];
}

int GetSystemSoundPlayCount(SystemSoundID sound)
{
    const auto found = PlayCounts().find(sound);
    return found != PlayCounts().end() ? found->second : 0;
}
