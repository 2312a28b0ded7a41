/*
 * Answers whether the network can be reached, from the device's own state and a flag set when
 * someone reports the network unreachable. Finding it unreachable starts one polling coroutine,
 * which repeats health checks until one succeeds, then clears the flag. News goes out through
 * Announce, which drops repeats.
 */
#include "Game/Framework/Network/HealthCheckNetworkAccessModel.h"
#include "Game/Framework/CvCallback.h"
#include "Game/Framework/FrameworkCasts.h"
#include "Game/Framework/FrameworkErrors.h"
#include "Game/Framework/FrameworkRoutine.h"
#include "Game/Framework/MonitorLock.h"
#include "Game/Framework/Network/NetworkHealthCheckRequest.h"

#include <mutex>

#include "Game/Framework/Network/NetworkAccessModel.h"
#include "ScriptEngine/Application.h"
#include "ScriptEngine/YieldInstructions.h"

namespace
{
// Runs a fresh health check, then waits the poll interval and checks again, until one finds the
// network available. argument: the request of the current round.
bool HealthPollStep(FrameworkRoutine& routine)
{
    auto* model = static_cast<HealthCheckNetworkAccessModel*>(routine.self);
    // State 1 follows an executed request; the first run and state 2, after the wait, both fall
    // through to a new check.
    if (routine.state == 1)
    {
        auto* request = FrameworkInterfaceOf<NetworkHealthCheckRequest>(routine.argument);
        // A missing request counts as not available, so polling goes on.
        if (request != nullptr && request->get_IsNetworkAvailable())
        {
            // Cleared before announcing, so the report no longer makes IsNetworkReachable false
            // for listeners.
            model->m_networkReportedUnreachable = false;
            model->Announce(true);
            model->m_polling = false;
            return false;
        }
        return routine.Yield(2, ScriptNew<RevazErevav::WaitForSeconds>(model->m_pollIntervalSecs));
    }
    // Set before the request is made, so an EnsurePolling call from that code starts no second
    // routine.
    model->m_polling = true;
    NetworkHealthCheckRequest* request = model->CreateHealthCheckRequest();
    routine.argument = FrameworkObjectOf(request);
    return routine.Yield(1, model->StartCoroutine(Framework::Required(request)->Execute(model)));
}
}

bool HealthCheckNetworkAccessModel::IsNetworkReachable()
{
    return RevazErevav::Application::get_internetReachability() != RevazErevav::NetworkReachability::NotReachable &&
           !m_networkReportedUnreachable;
}

bool HealthCheckNetworkAccessModel::CheckAndUpdateNetworkReachability()
{
    NetworkAccessModel* self = this;
    const bool reachable = self->IsNetworkReachable();
    if (!reachable)
        EnsurePolling();
    Announce(reachable);
    return reachable;
}

void HealthCheckNetworkAccessModel::ReportNetworkUnreachable()
{
    // Stays set until a health check succeeds, even if the device reports a network meanwhile.
    m_networkReportedUnreachable = true;
    Announce(false);
    EnsurePolling();
}

void HealthCheckNetworkAccessModel::Announce(bool reachable)
{
    // The last value starts as false, so a first Announce(false) is silent and a first
    // Announce(true) raises the event.
    if (reachable == m_lastPublishedReachability)
        return;
    // Stored first, so a listener that triggers the same announcement again gets no second event.
    m_lastPublishedReachability = reachable;
    RaiseEvent(NetworkReachabilityUpdate, static_cast<NetworkAccessModel*>(this), System::EventArgs::get_Empty());
}

void HealthCheckNetworkAccessModel::EnsurePolling()
{
    std::lock_guard<MonitorLock> decision(m_PollingDecision);
    // The flag is raised by HealthPollStep, not here. The lock is re-entrant, so a step that runs
    // within StartCoroutine may come back here on the same thread.
    if (!m_polling)
        StartCoroutine(FrameworkRoutine::Make(&HealthPollStep, this));
}

SCRIPT_MEMBERS(HealthCheckNetworkAccessModel)
{
    builder.Abstract();
    builder.Interface<NetworkAccessModel>();
    SCRIPT_FIELD(m_polling).NotSerialized();
    SCRIPT_FIELD(m_pollIntervalSecs).NotSerialized();
    SCRIPT_FIELD(m_lastPublishedReachability).NotSerialized();
    SCRIPT_FIELD(m_networkReportedUnreachable).NotSerialized();
}
