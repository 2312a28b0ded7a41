// A frame service that ticks with the engine's Update.
#pragma once

#include "Game/Framework/CvCallback.h"
#include "Game/Framework/Engine/FrameService.h"
#include "ScriptEngine/EngineAssembly.h"

class DarevFrameService : public RevazErevav::ScriptBehaviour, public Corvane::Engine::FrameServiceEvents
{
    SCRIPT_CLASS(DarevFrameService, RevazErevav::ScriptBehaviour, kGameAssemblyName, "", "DarevFrameService")
public:
    void add_Destroyed(CvCallback* callback) { Destroyed.push_back(callback); }
    void remove_Destroyed(CvCallback* callback) { RemoveLastSame(Destroyed, callback); }
    float get_time() override;
    float get_deltaTime() override;
    // Raises NotSupportedException.
    void ResetTime() override;
    void Update();
    void OnDestroy();

    CvCallbackList Destroyed;
};
