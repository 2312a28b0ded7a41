// demo_data_builder: builds the demo game's data folder from its readable sources.
//   demo_data_builder ASSETS_FOLDER DATA_FOLDER
// Every ASSETS_FOLDER/*.json names the file it becomes (see DemoDataFile.h); the start-up
// built-ins every bundle's default resources hold come from DEMO_BUILTIN_FOLDER, the engine
// tour's sources.
#include <cstdarg>
#include <cstdio>

#include "Runtime/core/logging/Console.h"
#include "Platform/ScriptRuntime/ScriptDeclaration.h"
#include "Runtime/player/EngineLifecycle.h"
#include "Runtime/scripting/ScriptClassManager.h"
#include "Runtime/serialize/TransferFlags.h"
#include "Tools/DemoDataBuilder/DemoDataFile.h"

namespace
{
int PrintEngineMessageToStandardError(int, const char* format, va_list arguments)
{
    std::vfprintf(stderr, format, arguments);
    return 0;
}

int SwallowEngineMessage(int, const char*, va_list)
{
    return 0;
}
}

int main(int argc, char** argv)
{
    if (argc != 3)
    {
        std::fprintf(stderr, "usage: %s ASSETS_FOLDER DATA_FOLDER\n", argv[0]);
        return 2;
    }
    SetConsolePrinterHook(PrintEngineMessageToStandardError);
    // The player's classes and manager slots: their own type trees and defaults make the data;
    // script components the data stores take their layouts from the script classes.
    StartEngine(EngineStartOptions());
    ScriptClassManager& scripting = GetScriptClassManager();
    // The sprite kit's, the bone animation kit's, the state-machine kit's and the interface
    // toolkit's modules ("Sk2d.dll", "ZiruvoZedez.dll", "StateKit.dll", "InterfaceToolkit.dll") are
    // linked in; the lookups of engine classes the script side lacks are the program's to report,
    // not the builder's.
    scripting.SetAssemblyNames(
        {kEngineAssemblyName, kGameAssemblyName, "Sk2d.dll", "ZiruvoZedez.dll", "StateKit.dll", "InterfaceToolkit.dll"});
    SetConsolePrinterHook(SwallowEngineMessage);
    scripting.AwakeFromLoad(kAwakeDefault);
    SetConsolePrinterHook(PrintEngineMessageToStandardError);

    std::vector<std::string> notices;
    std::string error;
    const bool built = DemoData::BuildDemoData(argv[1], argv[2], DEMO_BUILTIN_FOLDER, notices, error);
    for (const std::string& notice : notices)
        std::fprintf(stderr, "%s: %s\n", argv[0], notice.c_str());
    if (!built)
    {
        std::fprintf(stderr, "%s: %s\n", argv[0], error.c_str());
        return 1;
    }
    return 0;
}
