#include "Game/Framework/Engine/DarevFrameService.h"

#include "Game/Framework/CvCallback.h"
#include "Game/Framework/FrameworkErrors.h"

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

SCRIPT_MEMBERS(DarevFrameService)
{
    builder.Interface<Corvane::Engine::FrameService>();
    SCRIPT_METHOD(Update);
    SCRIPT_METHOD(OnDestroy);
}
