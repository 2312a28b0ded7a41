/*
 * Wraps the framework's service registration and start with log lines.
 */
#include "Game/FrontEnd/Startup/SpeckServiceLoader.h"

#include <string>

#include "Game/Framework/FrameworkLog.h"
#include "Game/Framework/ServiceLoader.h"

namespace Corvane::Speck
{
void SpeckServiceLoader::RegisterServices()
{
    // The base call comes first because it fills the registrations that the loop below lists.
    ServiceLoader::RegisterServices();
    std::string names;
    // The separator is empty for the first name, so two entries read "A, B".
    for (const auto& entry : Registrations().Entries())
        names += (names.empty() ? "" : ", ") + std::string(ScriptRuntime::ClassGetName(entry.first));
    Framework::LogInfo("Start-up: services registered: " + names);
}

void SpeckServiceLoader::DoStartServices()
{
    Framework::LogInfo("Start-up: services initialised");
}
}

SCRIPT_MEMBERS(Corvane::Speck::SpeckServiceLoader)
{
}
