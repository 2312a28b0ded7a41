/*
 * Logs an estimate of the memory held by loaded sound clips, leaving out those named like music,
 * and returns the total through the shared LogReport helper.
 */
#include "Game/DeveloperTools/DebugWindowSoundLogger.h"

#include <algorithm>
#include <string>
#include <vector>

#include "Game/DeveloperTools/DebugWindowLoggerSupport.h"
#include "Game/Framework/FrameworkLog.h"
#include "Game/Framework/FrameworkText.h"
#include "ScriptEngine/Audio.h"

int32_t DebugWindowSoundLogger::LogLoadedSounds(bool showDetail)
{
    std::vector<DebugMemoryRecord> records;
    for (RevazErevav::Object* object : *LoadedObjects<RevazErevav::AudioClip>())
    {
        auto* clip = ScriptCastTo<RevazErevav::AudioClip>(object);
        const std::string name = Framework::Utf8(clip->get_name());
        // Dropped clips get a log line but no record, so they add nothing to the total.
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
    // A 3-second clip at 44,100 Hz gives 264,600 bytes, which a report prints as "264.6kB".
    return static_cast<int32_t>(clip->get_length() * static_cast<float>(clip->get_frequency()) * 2.0f);
}

// The sorting and summing helpers are not registered here; they are plain C++ functions.
SCRIPT_MEMBERS(DebugWindowSoundLogger)
{
    SCRIPT_METHOD(LogLoadedSounds);
    SCRIPT_METHOD(ShowTotalSoundCount);
    SCRIPT_METHOD(ShowAllLoadedSounds);
    SCRIPT_METHOD(EstimateSize);
}
