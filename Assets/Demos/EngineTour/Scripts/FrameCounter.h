// FrameCounter: the demo scene's script. It logs each step of its life and "Update n" for the
// n-th frame it sees, through the engine's script log, so a run shows the engine's call order.
#pragma once

#include "ScriptEngine/EngineAssembly.h"

class FrameCounter : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(FrameCounter, RevazErevav::ScriptBehaviour, kGameAssemblyName, "", "FrameCounter")
public:
    void Awake();
    void OnEnable();
    void Start();
    void Update();
    void OnApplicationQuit();
    void OnDisable();
    void OnDestroy();

private:
    int32_t m_Frames;
};
