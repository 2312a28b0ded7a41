#include "Game/Framework/Engine/CoroutineTimeService.h"

#include "Game/Framework/CvCallback.h"
#include "Game/Framework/FrameworkErrors.h"
#include "Game/Framework/FrameworkRoutine.h"
#include "ScriptEngine/YieldInstructions.h"

namespace Corvane::Engine
{
namespace
{
// Waits for the end of every frame and then announces it, until the engine stops it.
bool FrameStep(FrameworkRoutine& routine)
{
    auto* service = static_cast<CoroutineTimeService*>(routine.self);
    if (routine.state == 1)
        RaiseEvent(service->UpdateFrame, static_cast<FrameService*>(service));
    return routine.Yield(1, ScriptNew<RevazErevav::WaitForEndOfFrame>());
}
}

CoroutineTimeService* CoroutineTimeService::RunTimeService()
{
    Framework::Required(m_frameRunner)->StartCoroutine(FrameworkRoutine::Make(&FrameStep, this));
    return this;
}

float CoroutineTimeService::get_time()
{
    return RevazErevav::Time::get_time();
}

float CoroutineTimeService::get_deltaTime()
{
    return RevazErevav::Time::get_deltaTime();
}

void CoroutineTimeService::ResetTime()
{
    Framework::RaiseNotSupported();
}
}

SCRIPT_MEMBERS(Corvane::Engine::CoroutineTimeService)
{
    builder.Interface<Corvane::Engine::FrameService>();
    SCRIPT_FIELD(m_frameRunner).NotSerialized();
}
