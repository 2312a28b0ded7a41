// The toolkit's localization at start-up: the interface always speaks English.
#pragma once

#include "Platform/ScriptRuntime/ScriptDeclaration.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptEngine/ObjectModel.h"

namespace Corvane::Speck
{
class RIRILocalizationInit : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(RIRILocalizationInit, RevazErevav::ScriptBehaviour, kGameAssemblyName, "Corvane.Speck",
                 "RIRILocalizationInit")
public:
    // Selects "English" whether or not the loaded table lists it; with no table loadable the
    // language is left alone.
    void Start();

    // A system-language value (English 10); the language choice does not read it.
    int32_t m_darevEditorDebugLanguage = 10;
};
}
