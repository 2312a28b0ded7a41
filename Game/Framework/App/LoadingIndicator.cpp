/*
 * Ties the loading notification to whichever indicator implementation is installed. Starting
 * subscribes the shared handler before starting the implementation, and stopping undoes both in
 * the same order. Each notification looks the implementation up again, so a replacement takes
 * effect from the next one.
 */
#include "Game/Framework/App/LoadingIndicator.h"
#include "Game/Framework/App/LoadingIndicatorSpi.h"
#include "Game/Framework/CvCallback.h"
#include "Game/Framework/FrameworkText.h"

#include "Game/Framework/App/AppNotifications.h"
#include "Game/Framework/App/Notification.h"
#include "Game/Framework/App/NotificationBus.h"
#include "Game/Framework/App/StubLoadingIndicator.h"

namespace Corvane::App
{
LoadingIndicatorSpi* LoadingIndicator::get_impl()
{
    if (m_impl == nullptr)
        m_impl = ScriptNew<StubLoadingIndicator>();
    return m_impl;
}

CvCallback* LoadingIndicator::LoadingHandler()
{
    // Made once, so that StopService hands the bus the same callback that StartService subscribed.
    static CvCallback* const handler =
        CvCallback::Make(+[](const CvCallback&, Notification* n) { LoadingIndicator::OnLoading(n); });
    return handler;
}

void LoadingIndicator::StartService()
{
    NotificationBus::Add(Framework::Text(AppNotifications::LOADING), LoadingHandler());
    get_impl()->StartService();
}

void LoadingIndicator::StopService()
{
    NotificationBus::Remove(Framework::Text(AppNotifications::LOADING), LoadingHandler());
    get_impl()->StopService();
}
}

SCRIPT_MEMBERS(Corvane::App::LoadingIndicator)
{
}
