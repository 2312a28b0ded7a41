#include "Game/Framework/App/LoadingIndicator.h"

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

SCRIPT_MEMBERS(Corvane::App::LoadingIndicatorSpi)
{
}

SCRIPT_MEMBERS(Corvane::App::LoadingIndicator)
{
}

SCRIPT_MEMBERS(Corvane::App::StubLoadingIndicator)
{
    builder.Interface<Corvane::App::LoadingIndicatorSpi>();
}

SCRIPT_MEMBERS(Corvane::App::EtcIOSLoadingIndicator)
{
    builder.Interface<Corvane::App::LoadingIndicatorSpi>();
    SCRIPT_FIELD(m_showing).Private();
}
