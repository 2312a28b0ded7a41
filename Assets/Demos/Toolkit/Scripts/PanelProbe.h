// PanelProbe: the game bundle's panel log. At its tenth frame it logs every enabled panel in
// drawing order: "UI panel <object name> draw calls <count> queue <first draw call's queue>".
#pragma once

#include <cstdint>

#include "ScriptEngine/EngineAssembly.h"
#include "ScriptEngine/ObjectModel.h"

class PanelProbe : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(PanelProbe, RevazErevav::ScriptBehaviour, kGameAssemblyName, "", "PanelProbe")
public:
    void Update();

private:
    int32_t m_Frames = 0;
};
