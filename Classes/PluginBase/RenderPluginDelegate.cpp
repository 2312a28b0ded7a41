#include "Classes/PluginBase/RenderPluginDelegate.h"

#include "Platform/Host/HostViews.h"

namespace
{
const char* const kDidBecomeActiveNotification = "UIApplicationDidBecomeActiveNotification";
const char* const kWillResignActiveNotification = "UIApplicationWillResignActiveNotification";
const char* const kWillTerminateNotification = "UIApplicationWillTerminateNotification";
} // namespace

RenderPluginDelegate::~RenderPluginDelegate()
{
    GetDefaultNotificationCenter().RemoveObserver(this);
}

void RenderPluginDelegate::mainDisplayInited(DarevDisplaySurfaceBase* surface)
{
    mainDisplaySurface = surface;
    HostNotificationCenter& center = GetDefaultNotificationCenter();
    if (AnswersDidBecomeActive())
        center.AddObserver(this, kDidBecomeActiveNotification, [this](const void*) { didBecomeActive(); });
    if (AnswersWillResignActive())
        center.AddObserver(this, kWillResignActiveNotification, [this](const void*) { willResignActive(); });
    if (AnswersWillTerminate())
        center.AddObserver(this, kWillTerminateNotification, [this](const void*) { willTerminate(); });
}

void RenderPluginArrayDelegate::mainDisplayInited(DarevDisplaySurfaceBase* surface)
{
    RenderPluginDelegate::mainDisplayInited(surface);
    for (const auto& delegate : delegateArray)
        delegate->mainDisplayInited(surface);
}

void RenderPluginArrayDelegate::onBeforeMainDisplaySurfaceRecreate(RenderingSurfaceParams* params)
{
    for (const auto& delegate : delegateArray)
        if (delegate->AnswersOnBeforeMainDisplaySurfaceRecreate())
            delegate->onBeforeMainDisplaySurfaceRecreate(params);
}

void RenderPluginArrayDelegate::onAfterMainDisplaySurfaceRecreate()
{
    for (const auto& delegate : delegateArray)
        if (delegate->AnswersOnAfterMainDisplaySurfaceRecreate())
            delegate->onAfterMainDisplaySurfaceRecreate();
}

void RenderPluginArrayDelegate::onOrientationChange(int orientation)
{
    for (const auto& delegate : delegateArray)
        if (delegate->AnswersOnOrientationChange())
            delegate->onOrientationChange(orientation);
}

void RenderPluginArrayDelegate::onFrameResolved()
{
    for (const auto& delegate : delegateArray)
        if (delegate->AnswersOnFrameResolved())
            delegate->onFrameResolved();
}
