// The texture memory report of the debug panel: every loaded texture with an estimated size,
// largest first under a "Total" line, written to the debug log; the report returns the total.
#pragma once

#include <string>
#include <vector>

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
