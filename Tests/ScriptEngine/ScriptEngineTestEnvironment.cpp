/*
 * Starts the engine before the first test of the program and shuts it down after the last, through
 * a global gtest environment. The environment is registered while statics are initialised, so
 * linking this file in is enough. The assembly names must be set before the scripting manager
 * wakes, since waking works over them.
 */
#include "Tests/ScriptEngine/ScriptEngineTestEnvironment.h"

#include <gtest/gtest.h>

#include <cstdarg>

#include "Runtime/core/logging/Console.h"
#include "Runtime/core/objects/Object.h"
#include "Runtime/player/EngineLifecycle.h"
#include "Runtime/scripting/ScriptClassManager.h"

namespace
{
int SwallowScriptEngineStartConsole(int, const char*, va_list)
{
    return 0;
}

class ScriptEngineTestEnvironment : public testing::Environment
{
public:
    void SetUp() override
    {
        StartEngine(EngineStartOptions());
        ScriptClassManager& scripting = GetScriptClassManager();
        // Classes this player's assemblies lack are reported while waking; not here.
        SetConsolePrinterHook(&SwallowScriptEngineStartConsole);
        scripting.SetAssemblyNames({kEngineAssemblyName, kGameAssemblyName});
        scripting.AwakeFromLoad(kAwakeDefault);
        // The hook covers only the waking, so messages printed during the tests show up again.
        SetConsolePrinterHook(nullptr);
    }

    void TearDown() override { ShutdownEngine(); }
};

// Googletest owns the environment and deletes it.
testing::Environment* const gScriptEngineEnvironment =
    testing::AddGlobalTestEnvironment(new ScriptEngineTestEnvironment);
}
