#include "Game/Framework/Engine/SimpleFrameService.h"

#include "Game/Framework/CvCallback.h"

namespace Corvane::Engine
{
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

SCRIPT_MEMBERS(Corvane::Engine::SimpleFrameService)
{
    builder.Interface<Corvane::Engine::FrameService>();
    SCRIPT_FIELD(time).NotSerialized();
    SCRIPT_FIELD(deltaTime).NotSerialized();
}
