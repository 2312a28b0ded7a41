// A script behaviour whose Start tries the script side's log handler, Debug, Time, PlayerPrefs
// and level loading, writing one row per finding.
#pragma once

#include <string>
#include <vector>

#include "ScriptEngine/EngineAssembly.h"

namespace Tests
{
// What ValueProbe.Start found, one row per finding.
inline std::vector<std::string> g_ValueProbeRows;
// The cleaned stack trace of each message the log handler received.
inline std::vector<std::string> g_ValueProbeTraces;

class ValueProbe : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(ValueProbe, RevazErevav::ScriptBehaviour, kGameAssemblyName, "Tests", "ValueProbe")
public:
    void Start();
    // The log handler: records each message and logs one of its own the first time.
    void OnLog(ScriptString* condition, ScriptString* stackTrace, RevazErevav::LogType type);

    int32_t handledCount;
};
}
