/*
 * Estimates how much memory loaded textures and sounds take and logs the result. Each logger walks
 * the loaded objects of its type, builds one record per object from its name and estimated size,
 * and hands the list to LogReport. That helper orders the list, adds the total and writes either
 * every record or the total alone. The sound logger first drops clips that look like music. No
 * state is kept between reports, so each call scans again.
 */
#include "Game/DeveloperTools/DebugWindowLoggers.h"

#include <algorithm>

#include "Game/Framework/FrameworkSupport.h"
#include "Platform/ScriptRuntime/ScriptFormatting.h"
#include "ScriptEngine/Resources.h"
#include "ScriptEngine/Time.h"

namespace
{
std::string Stamp()
{
    return "[" + ScriptRuntime::FormatFloat(RevazErevav::Time::get_time(), "") + "]";
}

// Sorts the records largest first, puts the total in front, logs the report and returns the total.
int32_t LogReport(std::vector<DebugMemoryRecord>& records, const char* title, const char* totalLine,
                  bool showDetail)
{
    // Equal sizes keep the order in which the objects were found.
    std::stable_sort(records.begin(), records.end(), [](const DebugMemoryRecord& a, const DebugMemoryRecord& b) {
        return DebugWindowTextureLogger::TexSizeSort(a, b) < 0;
    });
    // The total must be taken before its own record is inserted, and inserted after the sort so
    // that front() below is the total.
    const int32_t total = DebugWindowTextureLogger::SumBytes(records);
    records.insert(records.begin(), DebugMemoryRecord{"Total", total});
    Framework::LogInfo(Stamp() + " ****** " + title + " Memory ******");
    // ToString already starts with the name, so a detail line carries it twice, as in "Total,
    // Total: 1.5mB".
    if (showDetail)
        for (const DebugMemoryRecord& record : records)
            Framework::LogInfo(Stamp() + " - " + record.name + ", " + record.ToString());
    else
        Framework::LogInfo(Stamp() + " - Total Used " + totalLine + " MB - " + records.front().ToString());
    Framework::LogInfo(Stamp() + " ****** END ******");
    return total;
}

template <class T>
ScriptArrayOf<RevazErevav::Object*>* LoadedObjects()
{
    return RevazErevav::Resources::FindObjectsOfTypeAll(ScriptSystemTypeOf<T>());
}
}

std::string DebugMemoryRecord::ToString() const
{
    // 2,500 gives "2.5kB" and 1,500,000 gives "1.5mB". The limit is tested on the raw bytes,
    // before rounding.
    if (estimatedSize >= 1000000)
        return name + ": " + ScriptRuntime::FormatFloat(static_cast<float>(estimatedSize) / 1000000.0f, "F1") + "mB";
    return name + ": " + ScriptRuntime::FormatFloat(static_cast<float>(estimatedSize) / 1000.0f, "F1") + "kB";
}

int32_t DebugWindowTextureLogger::TexSizeSort(const TexSize& a, const TexSize& b)
{
    // Sizes 3,000 and 5,000 give 2,000, a positive result that puts the second record first. For
    // non-negative sizes the difference fits in 32 bits.
    return static_cast<int32_t>(static_cast<uint32_t>(b.estimatedSize) - static_cast<uint32_t>(a.estimatedSize));
}

int32_t DebugWindowTextureLogger::SumBytes(const std::vector<TexSize>& records)
{
    // Unsigned addition wraps when the sum outgrows 32 bits, where signed addition would be
    // undefined.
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
    // A 512 × 512 texture in a 4-bit PVRTC format counts as 524,288 bytes, and as 1,048,576 in a
    // format that takes the default. Only the base dimensions enter; mipmap levels are not added.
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

int32_t DebugWindowSoundLogger::LogLoadedSounds(bool showDetail)
{
    std::vector<DebugMemoryRecord> records;
    for (RevazErevav::Object* object : *LoadedObjects<RevazErevav::AudioClip>())
    {
        auto* clip = ScriptCastTo<RevazErevav::AudioClip>(object);
        const std::string name = Framework::Utf8(clip->get_name());
        // The match is case-sensitive: "Boss_MUS_1" is left out, "mus_1" is counted. Each dropped
        // clip is logged even when only the total is wanted, and its line comes before the
        // report's heading.
        if (name.find("MUS_") != std::string::npos)
        {
            Framework::LogInfo(Stamp() +
                               " - Drop file because it looks like Music.  Assuming Music is streaming - " + name);
            continue;
        }
        records.push_back({name, EstimateSize(clip)});
    }
    return LogReport(records, "Sound", "Sound", showDetail);
}

int32_t DebugWindowSoundLogger::EstimateSize(RevazErevav::AudioClip* clip)
{
    // The product is formed in floating point and cut to an integer last, so fractions of a second
    // count: 0.5 s at 44,100 Hz gives 44,100 bytes.
    return static_cast<int32_t>(clip->get_length() * static_cast<float>(clip->get_frequency()) * 2.0f);
}

SCRIPT_MEMBERS(DebugWindowTextureLogger)
{
    SCRIPT_METHOD(LogLoadedTextures);
    SCRIPT_METHOD(ShowTotalTextureCount);
    SCRIPT_METHOD(ShowAllLoadedTextures);
    SCRIPT_METHOD(EstimateSize);
    SCRIPT_METHOD(EstimateVaderSize);
}

SCRIPT_MEMBERS(DebugWindowSoundLogger)
{
    SCRIPT_METHOD(LogLoadedSounds);
    SCRIPT_METHOD(ShowTotalSoundCount);
    SCRIPT_METHOD(ShowAllLoadedSounds);
    SCRIPT_METHOD(EstimateSize);
}
