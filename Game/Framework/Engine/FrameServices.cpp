#include "Game/Framework/Engine/FrameServices.h"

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

void SimpleFrameService::ResetTime()
{
    RaiseEvent(WillResetTime, static_cast<FrameService*>(this));
    time = 0.0f;
    RaiseEvent(DidResetTime, static_cast<FrameService*>(this));
}

void SimpleFrameService::NewFrame(float d)
{
    time = get_time() + d;
    deltaTime = d;
    RaiseEvent(UpdateFrame, static_cast<FrameService*>(this));
}
}

float DarevFrameService::get_time()
{
    return RevazErevav::Time::get_time();
}

float DarevFrameService::get_deltaTime()
{
    return RevazErevav::Time::get_deltaTime();
}

void DarevFrameService::ResetTime()
{
    Framework::RaiseNotSupported();
}

void DarevFrameService::Update()
{
    RaiseEvent(UpdateFrame, static_cast<Corvane::Engine::FrameService*>(this));
}

void DarevFrameService::OnDestroy()
{
    RaiseEvent(Destroyed, static_cast<Corvane::Engine::FrameService*>(this));
}

SCRIPT_MEMBERS(Corvane::Engine::FrameService)
{
}

SCRIPT_MEMBERS(Corvane::Engine::CoroutineTimeService)
{
    builder.Interface<Corvane::Engine::FrameService>();
    SCRIPT_FIELD(m_frameRunner).NotSerialized();
}

SCRIPT_MEMBERS(Corvane::Engine::SimpleFrameService)
{
    builder.Interface<Corvane::Engine::FrameService>();
    SCRIPT_FIELD(time).NotSerialized();
    SCRIPT_FIELD(deltaTime).NotSerialized();
}

SCRIPT_MEMBERS(DarevFrameService)
{
    builder.Interface<Corvane::Engine::FrameService>();
    SCRIPT_METHOD(Update);
    SCRIPT_METHOD(OnDestroy);
}
