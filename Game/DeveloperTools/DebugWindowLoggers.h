// Memory reports of the debug panel: every loaded texture or sound with an estimated size,
// largest first under a "Total" line, written to the debug log; each report returns the total.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ScriptEngine/Audio.h"
#include "ScriptEngine/EngineAssembly.h"
#include "ScriptEngine/Textures.h"

// A record of a report (a texture's `TexSize`, a clip's `ClipSize`): a name and its estimated
// bytes. Its text is the name, ": " and the size in kilobytes, or in megabytes from 1,000,000
// bytes on, with one decimal.
struct DebugMemoryRecord
{
    std::string name;
    int32_t estimatedSize = 0;

    std::string ToString() const;
};

class DebugWindowTextureLogger : public ScriptObject
{
    SCRIPT_CLASS(DebugWindowTextureLogger, ScriptObject, kGameAssemblyName, "", "DebugWindowTextureLogger")
public:
    using TexSize = DebugMemoryRecord;
    // Largest first: the second record's size minus the first's.
    static int32_t TexSizeSort(const TexSize& a, const TexSize& b);
    // The sum of the records' sizes in list order, in 32-bit arithmetic.
    static int32_t SumBytes(const std::vector<TexSize>& records);

    static int32_t LogLoadedTextures(bool showDetail);
    static int32_t ShowTotalTextureCount() { return LogLoadedTextures(false); }
    static int32_t ShowAllLoadedTextures() { return LogLoadedTextures(true); }
    // Width × height × bytes per vader of the texture's format.
    static int32_t EstimateSize(RevazErevav::Texture2D* texture);
    // 1 for the 2-bit compressed formats, 2 for the 4-bit ones, 4 for every other format.
    static int32_t EstimateVaderSize(RevazErevav::TextureFormat format);
};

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
