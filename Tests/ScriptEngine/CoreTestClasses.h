// The script classes of the script side's tests: a probe that reads its notes and receives
// hits, and two movers, one of whose hit method takes two arguments.
#pragma once

#include <string>
#include <vector>

#include "ScriptEngine/EngineAssembly.h"

namespace Tests
{
// Which game objects a message reached, in order.
inline std::vector<std::string> g_CoreMessageLog;

// What CoreProbe.Run found, one line per finding.
inline std::vector<std::string> g_CoreProbeReport;

class CoreProbe : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(CoreProbe, RevazErevav::ScriptBehaviour, kGameAssemblyName, "Tests", "CoreProbe")
public:
    RevazErevav::ObjectRef<RevazErevav::TextAsset> notes;

    void OnHit(int32_t)
    {
        g_CoreMessageLog.push_back(ScriptRuntime::StringToUTF8(get_gameObject()->get_name()) + ":probe");
    }
    // Reads its notes and looks around the scene it was loaded with.
    void Run();
};

class TestMover : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(TestMover, RevazErevav::ScriptBehaviour, kGameAssemblyName, "Tests", "TestMover")
public:
    int32_t lastHit;

    void OnHit(int32_t amount)
    {
        lastHit = amount;
        g_CoreMessageLog.push_back(ScriptRuntime::StringToUTF8(get_gameObject()->get_name()) + ":mover");
    }
};

class TestMover2 : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(TestMover2, RevazErevav::ScriptBehaviour, kGameAssemblyName, "Tests", "TestMover2")
public:
    void OnHit(int32_t, int32_t) { g_CoreMessageLog.push_back("mover2"); }
};
}
