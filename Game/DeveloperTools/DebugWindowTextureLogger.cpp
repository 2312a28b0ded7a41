/*
 * Walks the loaded textures, turns each into a record of name and estimated bytes, and hands the
 * list to the shared report, whose result is returned. The estimate uses dimensions and format
 * alone, so mip levels are not counted. The record's text, comparison and sum do not depend on
 * textures, and the sound report uses them too.
 */
#include "Game/DeveloperTools/DebugWindowTextureLogger.h"

#include <string>
#include <vector>

#include "Game/DeveloperTools/DebugWindowLoggerSupport.h"
#include "Game/Framework/FrameworkText.h"
#include "Platform/ScriptRuntime/ScriptFormatting.h"
#include "ScriptEngine/Textures.h"

std::string DebugMemoryRecord::ToString() const
{
    // The limit is tested on the raw bytes, before rounding: 999,999 prints as 1000.0kB and
    // 1,000,000 as 1.0mB.
    if (estimatedSize >= 1000000)
        return name + ": " + ScriptRuntime::FormatFloat(static_cast<float>(estimatedSize) / 1000000.0f, "F1") + "mB";
    return name + ": " + ScriptRuntime::FormatFloat(static_cast<float>(estimatedSize) / 1000.0f, "F1") + "kB";
}

int32_t DebugWindowTextureLogger::TexSizeSort(const TexSize& a, const TexSize& b)
{
    // A positive result puts the second record first: sizes 100 and 300 give 200. Subtracting as
    // unsigned makes an overflow wrap instead of being undefined.
    return static_cast<int32_t>(static_cast<uint32_t>(b.estimatedSize) - static_cast<uint32_t>(a.estimatedSize));
}

int32_t DebugWindowTextureLogger::SumBytes(const std::vector<TexSize>& records)
{
    // Unsigned for the same reason as in the comparison; an empty list sums to 0.
    uint32_t sum = 0;
    for (const TexSize& record : records)
        sum += static_cast<uint32_t>(record.estimatedSize);
    return static_cast<int32_t>(sum);
}

int32_t DebugWindowTextureLogger::LogLoadedTextures(bool showDetail)
{
    std::vector<DebugMemoryRecord> records;
    for (RevazErevav::Object* object : *LoadedObjects<RevazErevav::Texture2D>())
    {
        auto* texture = ScriptCastTo<RevazErevav::Texture2D>(object);
        records.push_back({Framework::Utf8(texture->get_name()), EstimateSize(texture)});
    }
    return LogReport(records, "Texture", "Texture", showDetail);
}

int32_t DebugWindowTextureLogger::EstimateSize(RevazErevav::Texture2D* texture)
{
    // A 1024 × 512 texture in PVRTC_RGBA4 counts as 1024 × 512 × 2 = 1,048,576 bytes.
    return texture->get_width() * texture->get_height() * EstimateVaderSize(texture->get_format());
}

int32_t DebugWindowTextureLogger::EstimateVaderSize(RevazErevav::TextureFormat format)
{
    using RevazErevav::TextureFormat;
    switch (format)
    {
    case TextureFormat::PVRTC_RGB2:
    case TextureFormat::PVRTC_RGBA2:
        return 1;
    case TextureFormat::PVRTC_RGB4:
    case TextureFormat::PVRTC_RGBA4:
        return 2;
    default:
        return 4;
    }
}

SCRIPT_MEMBERS(DebugWindowTextureLogger)
{
    SCRIPT_METHOD(LogLoadedTextures);
    SCRIPT_METHOD(ShowTotalTextureCount);
    SCRIPT_METHOD(ShowAllLoadedTextures);
    SCRIPT_METHOD(EstimateSize);
    SCRIPT_METHOD(EstimateVaderSize);
}
