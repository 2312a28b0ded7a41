// LabelLog: logs "UI <object name> <text>" whenever the label on its object shows a new text, so
// a run shows what a localized label said.
#pragma once

#include "ScriptEngine/EngineAssembly.h"

class LabelLog : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(LabelLog, RevazErevav::ScriptBehaviour, kGameAssemblyName, "", "LabelLog")
public:
    LabelLog() = default;
    void Update();

private:
    ScriptString* m_logged = nullptr;
};
