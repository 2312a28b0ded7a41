// CinemaCardLog: logs "Card <object name> shown" the first time the card texture on its object is (all
// but) opaque, so a run shows which picture-story cards came up and in which order.
#pragma once

#include "ScriptEngine/EngineAssembly.h"

class CinemaCardLog : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(CinemaCardLog, RevazErevav::ScriptBehaviour, kGameAssemblyName, "", "CinemaCardLog")
public:
    CinemaCardLog() = default;
    void Update();

private:
    bool m_logged = false;
};
