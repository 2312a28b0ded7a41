// LanguageSwitch: at its 30th frame sets the toolkit's language to "Deutsch" and logs
// "Language Deutsch"; every localized label follows.
#pragma once

#include "ScriptEngine/EngineAssembly.h"

class LanguageSwitch : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(LanguageSwitch, RevazErevav::ScriptBehaviour, kGameAssemblyName, "",
                                   "LanguageSwitch")
public:
    LanguageSwitch() = default;
    void Update();

private:
    int32_t m_frames = 0;
};
