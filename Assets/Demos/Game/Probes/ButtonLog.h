// ButtonLog: the developer's view of the game's buttons. Each frame it reads the merged state and,
// when the preference "DevButtonLog" is 1 (a check's fresh preferences set it; a player's never
// do), logs "Buttons <held> down <went down> source <device kind>" (the numbers as the
// enumerations hold them) whenever one of the three changes, so a run's feed shows what the game
// read.
#pragma once

#include "ScriptEngine/EngineAssembly.h"

class ButtonLog : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(ButtonLog, RevazErevav::ScriptBehaviour, kGameAssemblyName, "", "ButtonLog")
public:
    ButtonLog() = default;
    void Update();

private:
    int32_t m_held = -1;
    int32_t m_down = -1;
    int32_t m_source = -1;
};
