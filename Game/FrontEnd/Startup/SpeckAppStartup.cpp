#include "Game/FrontEnd/Startup/SpeckAppStartup.h"

#include <string>

#include "Kits/InterfaceToolkit/Internal/Localization.h"

namespace Corvane::Speck
{
void SpeckServiceLoader::RegisterServices()
{
    ServiceLoader::RegisterServices();
    std::string names;
    for (const auto& entry : Registrations().Entries())
        names += (names.empty() ? "" : ", ") + std::string(ScriptRuntime::ClassGetName(entry.first));
    Framework::LogInfo("Start-up: services registered: " + names);
}

void SpeckServiceLoader::DoStartServices()
{
    Framework::LogInfo("Start-up: services initialised");
}

void RIRILocalizationInit::Start()
{
    ScriptArrayOf<ScriptString*>* languages = Localization::get_knownLanguages();
    if (languages == nullptr)
        return;
    ScriptString* english = Framework::Text("English");
    for (int32_t i = 0; i < languages->GetLength(); ++i)
    {
        if (ScriptRuntime::StringEqualsOrdinal((*languages)[i], english))
        {
            Localization::set_language(english);
            return;
        }
    }
    // The English system language's name.
    Localization::set_language(english);
}
}

SCRIPT_MEMBERS(Corvane::Speck::SpeckAppStartup)
{
}

SCRIPT_MEMBERS(Corvane::Speck::SpeckServiceLoader)
{
}

SCRIPT_MEMBERS(Corvane::Speck::RIRILocalizationInit)
{
    SCRIPT_FIELD(m_darevEditorDebugLanguage);
    SCRIPT_METHOD(Start);
}
