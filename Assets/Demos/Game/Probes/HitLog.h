// HitLog: logs "<own name> HandleHit from <sender name>" for the first "HandleHit" message its game
// object receives from a character's box, so a run shows that a body ran into it.
#pragma once

#include "ScriptEngine/EngineAssembly.h"

class HitLog : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(HitLog, RevazErevav::ScriptBehaviour, kGameAssemblyName, "", "HitLog")
public:
    void HandleHit(RevazErevav::GameObject* from);

private:
    bool m_Logged;
};
