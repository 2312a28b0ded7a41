// The sound memory report of the debug panel: every loaded sound with an estimated size, largest
// first under a "Total" line, written to the debug log; the report returns the total.
#pragma once

#include <vector>

#include "Game/DeveloperTools/DebugWindowTextureLogger.h"
#include "ScriptEngine/Audio.h"

class DebugWindowSoundLogger : public ScriptObject
{
    SCRIPT_CLASS(DebugWindowSoundLogger, ScriptObject, kGameAssemblyName, "", "DebugWindowSoundLogger")
public:
    using ClipSize = DebugMemoryRecord;
    static int32_t ClipSizeSort(const ClipSize& a, const ClipSize& b)
    {
        return DebugWindowTextureLogger::TexSizeSort(a, b);
    }
    static int32_t SumBytes(const std::vector<ClipSize>& records)
    {
        return DebugWindowTextureLogger::SumBytes(records);
    }

    // Clips named like music ("MUS_" anywhere in the name) are streamed, so they are left out.
    static int32_t LogLoadedSounds(bool showDetail);
    static int32_t ShowTotalSoundCount() { return LogLoadedSounds(false); }
    static int32_t ShowAllLoadedSounds() { return LogLoadedSounds(true); }
    // The integer part of length × frequency × 2, whatever the channel count.
    static int32_t EstimateSize(RevazErevav::AudioClip* clip);
};
