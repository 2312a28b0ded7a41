// Helpers the sources of EnemyKillsGameStat and TobbinDeathsGameStat share.
#pragma once

#include <string>

#include "Game/Framework/FrameworkLog.h"
#include "Game/Framework/LogPrefixes.h"
#include "Game/Items/Ids.h"
#include "Game/Progress/EnemyKillsGameStat.h"

namespace Corvane::Speck
{
// "{" + the real time since start-up + "} " + the text.
inline void StatWarning(const std::string& text)
{
    Framework::LogWarning(Framework::RealTimeInBraces() + text);
}

inline void AddOne(StatTally* tally, ScriptString* key)
{
    int32_t count = 0;
    tally->TryGetValue(key, &count);
    tally->set_Item(key, count + 1);
}
}
