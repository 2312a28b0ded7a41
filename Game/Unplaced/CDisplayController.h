// A platform adapter of the console's television and gamepad screens: empty here, so the scenes
// find its class.
#pragma once

#include "ScriptEngine/Rendering.h"

class CDisplayController : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(CDisplayController, RevazErevav::ScriptBehaviour, kGameAssemblyName, "", "CDisplayController")
public:
    RevazErevav::Camera* m_TVOutput = nullptr;
    RevazErevav::Camera* m_DRCOutput = nullptr;
    RevazErevav::GameObject* m_DisplayPrefab = nullptr;
    RevazErevav::GameObject* m_DisplayPrefabDRC = nullptr;
    RevazErevav::GameObject* m_DisplayTVOnly = nullptr;
    ScriptArrayOf<RevazErevav::Camera*>* m_Cams = nullptr;
};
