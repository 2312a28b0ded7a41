// Helpers the sources of DebugWindowSoundLogger and DebugWindowTextureLogger share.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "Game/DeveloperTools/DebugWindowTextureLogger.h"
#include "Game/Framework/FrameworkLog.h"
#include "Platform/ScriptRuntime/ScriptFormatting.h"
#include "ScriptEngine/EngineAssembly.h"
#include "ScriptEngine/Resources.h"
#include "ScriptEngine/Time.h"

// Prefix of each report line: the engine time in square brackets. Inline, like LogReport, because
// several sources may include this header.
inline std::string Stamp()
{
    return "[" + ScriptRuntime::FormatFloat(RevazErevav::Time::get_time(), "") + "]";
}

// Sorts the records largest first, puts the total in front, logs the report and returns the total.
inline int32_t LogReport(std::vector<DebugMemoryRecord>& records, const char* title, const char* totalLine,
                  bool showDetail)
{
    // A negative comparison puts the first record ahead; the stable sort leaves records of equal
    // size in the order they were found.
    std::stable_sort(records.begin(), records.end(), [](const DebugMemoryRecord& a, const DebugMemoryRecord& b) {
        return DebugWindowTextureLogger::TexSizeSort(a, b) < 0;
    });
    // Summed before the Total record goes in, so that it does not count itself. The insertion
    // follows the sort to keep it in front, and changes the caller's vector.
    const int32_t total = DebugWindowTextureLogger::SumBytes(records);
    records.insert(records.begin(), DebugMemoryRecord{"Total", total});
    Framework::LogInfo(Stamp() + " ****** " + title + " Memory ******");
    if (showDetail)
        for (const DebugMemoryRecord& record : records)
            Framework::LogInfo(Stamp() + " - " + record.name + ", " + record.ToString());
    else
        Framework::LogInfo(Stamp() + " - Total Used " + totalLine + " MB - " + records.front().ToString());
    Framework::LogInfo(Stamp() + " ****** END ******");
    return total;
}

// T only selects the type to search for; the array holds plain Object pointers, so callers cast
// each element.
template <class T>
ScriptArrayOf<RevazErevav::Object*>* LoadedObjects()
{
    return RevazErevav::Resources::FindObjectsOfTypeAll(ScriptSystemTypeOf<T>());
}
