// A frame service that ticks only when its owner calls NewFrame.
#pragma once

#include "Game/Framework/Engine/FrameService.h"
#include "Platform/ScriptRuntime/ScriptDeclaration.h"
#include "Platform/ScriptRuntime/ScriptObject.h"

namespace Corvane::Engine
{
class SimpleFrameService : public ScriptObject, public FrameServiceEvents
{
    SCRIPT_CLASS(SimpleFrameService, ScriptObject, kGameAssemblyName, "Corvane.Engine", "SimpleFrameService")
public:
    float get_time() override { return time; }
    float get_deltaTime() override { return deltaTime; }
    // Will-reset callbacks, time back to 0, did-reset callbacks; deltaTime keeps its value.
    void ResetTime() override;
    void NewFrame(float deltaTime);

    float time = 0.0f;
    float deltaTime = 0.0f;
};
}
