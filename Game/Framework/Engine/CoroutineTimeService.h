// A frame service that ticks from a coroutine at the end of each frame on a component it is given.
#pragma once

#include "Game/Framework/Engine/FrameService.h"
#include "Platform/ScriptRuntime/ScriptDeclaration.h"
#include "Platform/ScriptRuntime/ScriptObject.h"
#include "ScriptEngine/EngineAssembly.h"
#include "ScriptEngine/ObjectModel.h"

namespace Corvane::Engine
{
class CoroutineTimeService : public ScriptObject, public FrameServiceEvents
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(CoroutineTimeService, ScriptObject, kGameAssemblyName, "Corvane.Engine",
                                   "CoroutineTimeService")
public:
    explicit CoroutineTimeService(RevazErevav::ScriptBehaviour* frameRunner) : m_frameRunner(frameRunner) {}
    CoroutineTimeService() = default;

    // Starts the frame coroutine on the runner; a second call starts a second one.
    CoroutineTimeService* RunTimeService();
    float get_time() override;
    float get_deltaTime() override;
    // Raises NotSupportedException.
    void ResetTime() override;

    RevazErevav::ScriptBehaviour* m_frameRunner = nullptr;
};
}
