/*
 * Makes the probe report, line by line, what it reads and finds, and registers the fields and
 * methods of the test classes so that the script runtime can reach them by name.
 */
#include "Tests/ScriptEngine/CoreTestClasses.h"

namespace Tests
{
void CoreProbe::Run()
{
    g_CoreProbeReport.clear();
    auto note = [](const std::string& line) { g_CoreProbeReport.push_back(line); };
    if (!notes)
        note("no notes");
    else
    {
        note("text " + ScriptRuntime::StringToUTF8(notes->get_text()));
        ScriptArrayOf<uint8_t>* bytes = notes->get_bytes();
        std::string all;
        // to_string prints each byte as a number, so the zero byte shows as "0" instead of ending
        // the line.
        for (uint8_t byte : *bytes)
            all += std::to_string(byte) + " ";
        note("bytes " + all);
        note("ToString " + ScriptRuntime::StringToUTF8(notes->ToString()));
    }
    RevazErevav::GameObject* sword = RevazErevav::GameObject::Find(ScriptRuntime::StringNewUTF8("Hero/Sword"));
    // A failed search is reported as "nothing", so the report still gets its line.
    note("found " + (sword != nullptr ? ScriptRuntime::StringToUTF8(sword->get_name()) : std::string("nothing")));
    note("self " + ScriptRuntime::StringToUTF8(ToString()));
}

SCRIPT_MEMBERS(CoreProbe)
{
    SCRIPT_FIELD(notes);
    SCRIPT_METHOD(OnHit);
    SCRIPT_METHOD(Run);
}

SCRIPT_MEMBERS(TestMover)
{
    SCRIPT_FIELD(lastHit);
    SCRIPT_METHOD(OnHit);
}

SCRIPT_MEMBERS(TestMover2)
{
    SCRIPT_METHOD(OnHit);
}
}

