/*
 * Tracks requests until they succeed, fail or time out, and keeps the connection flag that goes
 * with them. Each request reports its status changes to OnRequestStatusUpdated, which passes them
 * on, drops finished requests and, after a failure, tests the connection. The result arrives in
 * PublishConnection, which fails the tracked requests when there is no connection, and those
 * failures lead back into the same path. The walks over the list therefore have to cope with
 * requests vanishing under them.
 */
#include "Game/Framework/Network/DefaultNetworkServiceImpl.h"

#include <algorithm>
#include <string>
#include <vector>

#include "Game/Framework/CvCallback.h"
#include "Game/Framework/FrameworkCasts.h"
#include "Game/Framework/FrameworkLog.h"
#include "Game/Framework/FrameworkRoutine.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Framework/LogPrefixes.h"
#include "Game/Framework/Network/NetworkSupport.h"
#include "Game/Framework/RoutineState.h"
#include "Game/Framework/ScriptVector.h"
#include "ScriptEngine/Application.h"
#include "ScriptEngine/WWW.h"
#include "ScriptEngine/YieldInstructions.h"

namespace
{
// Only a negative answer is conclusive; a reachable device may still lack a working connection,
// which is why the HTTP test exists.
bool DeviceReportsNoNetwork()
{
    return RevazErevav::Application::get_internetReachability() == RevazErevav::NetworkReachability::NotReachable;
}
}

namespace Corvane::Network
{
namespace
{
void RequestStatusHandler(const CvCallback& callback, NetworkRequest* request)
{
    // The cast holds because TrackRequest makes this callback with the service itself as its
    // target.
    static_cast<DefaultNetworkServiceImpl*>(callback.target)->OnRequestStatusUpdated(request);
}

// The newest tracked request at or below `index` after the list may have shrunk: -1 when none.
int32_t StillTracked(const ScriptVector<ManagedNetworkRequest*>& list, int32_t index)
{
    return std::min(index, static_cast<int32_t>(list.size()) - 1);
}

// Repeats after each frame until the download is done or its deadline has come: with a 10 second
// timeout, a test begun at 100 gives up at the first step at or after 110.
bool ConnectionTestStep(FrameworkRoutine& routine)
{
    auto* service = static_cast<DefaultNetworkServiceImpl*>(routine.self);
    RoutineState* state = Framework::StateOf(routine);
    auto* download = static_cast<RevazErevav::WWW*>(state->object);
    if (!download->get_isDone() && NetworkNow() < state->time)
        return routine.Yield(1, ScriptNew<RevazErevav::WaitForEndOfFrame>());
    // Left null on a time-out, so the test below must ask isDone again: a null error alone doesn't
    // mean success.
    ScriptString* error = download->get_isDone() ? download->get_error() : nullptr;
    if (download->get_isDone() && (error == nullptr || ScriptRuntime::StringLength(error) == 0))
    {
        service->PublishConnection(true);
        return false;
    }
    Framework::LogInfo("[" + NetworkNumber(NetworkNow()) + "] test internet failed for host '" +
                       Framework::Utf8(download->get_url()) + "' isDone=" + (download->get_isDone() ? "True" : "False") +
                       ", error='" + Framework::Utf8(error) + "'");
    // Also fails every request still tracked.
    service->PublishConnection(false);
    return false;
}
}

ScriptArrayOf<ScriptObject*>* DefaultNetworkServiceImpl::get_activeRequests()
{
    // A new array, so the caller can walk it while requests come and go.
    auto* requests = ScriptNewArray<ScriptObject*>(static_cast<int32_t>(m_activeRequests.size()));
    for (size_t i = 0; i < m_activeRequests.size(); ++i)
        (*requests)[static_cast<int32_t>(i)] = m_activeRequests[i];
    return requests;
}

NetworkRequest* DefaultNetworkServiceImpl::TrackRequest(ScriptString* id, float timeout)
{
    auto* request = ScriptNew<ManagedNetworkRequest>(id, timeout);
    // Listed before anything is raised, so a missing network found below fails this request too.
    // It may then be returned already FAILED and no longer tracked.
    m_activeRequests.push_back(request);
    // Brings the next sweep forward if needed: with a sweep due at 50, a request made at 10 with a
    // 20 second timeout moves it to 30.
    m_nextCheckTimeoutsTime = std::min(m_nextCheckTimeoutsTime, request->timeoutTime);
    request->add_StatusUpdated(CvCallback::Make(&RequestStatusHandler, this));
    RaiseEvent(RequestStatusUpdated, static_cast<NetworkRequest*>(request));
    if (DeviceReportsNoNetwork())
        PublishConnection(false);
    else if (!get_hasInternetConnection())
        TestInternetConnection();
    return request;
}

void DefaultNetworkServiceImpl::OnRequestStatusUpdated(NetworkRequest* request)
{
    // Raised before the removal, so listeners still find a finished request among the active ones.
    RaiseEvent(RequestStatusUpdated, request);
    const NetworkRequestStatus status = request->get_status();
    if (status == NetworkRequestStatus::IN_PROGRESS)
        return;
    ScriptObject* object = FrameworkObjectOf(request);
    // Must come before the test below. That test can publish a lost connection and walk the list
    // again, and each nested round ends only because the list has become shorter.
    m_activeRequests.erase(std::remove(m_activeRequests.begin(), m_activeRequests.end(), object),
                           m_activeRequests.end());
    if (status == NetworkRequestStatus::FAILED)
        TestInternetConnection();
}

// A failure removes its request and may publish again from inside this walk, so each step
// re-reads the list and visits only requests still tracked.
void DefaultNetworkServiceImpl::PublishConnection(bool hasConnection)
{
    // Stored before the event, so listeners read the new value. The event is raised on each
    // publish, even when the value is unchanged.
    m_hasInternetConnection = hasConnection;
    RaiseEvent(ConnectionStatusUpdated);
    if (hasConnection)
        return;
    // With no network and three requests, failing index 2 removes it and publishes again from
    // inside; the nested walks fail the other two. Back here the list is empty, StillTracked gives
    // min(1, -1) = -1 and the loop ends.
    for (int32_t i = StillTracked(m_activeRequests, static_cast<int32_t>(m_activeRequests.size()) - 1); i >= 0;
         i = StillTracked(m_activeRequests, i - 1))
        m_activeRequests[i]->Failed();
}

void DefaultNetworkServiceImpl::TestInternetConnection()
{
    if (DeviceReportsNoNetwork())
    {
        PublishConnection(false);
        return;
    }
    if (TEST_HOSTS.empty())
    {
        PublishConnection(true);
        return;
    }
    // Too soon for another test, so the last known value is published again; if it is false,
    // tracked requests fail. A test started at 100 blocks new ones up to and including 101,
    // counted from its start.
    if (nextAllowedTestTime >= NetworkNow())
    {
        PublishConnection(get_hasInternetConnection());
        return;
    }
    nextAllowedTestTime = NetworkNow() + DEFAULT_MIN_TEST_INTERVAL;
    StartCoroutine(TestConnection(DEFAULT_TEST_CONNECTION_TIMEOUT));
}

ScriptObject* DefaultNetworkServiceImpl::TestConnection(float timeout)
{
    auto* state = ScriptNew<RoutineState>();
    state->time = NetworkNow() + timeout;
    // The state object carries both the deadline and the download from step to step.
    state->object = ScriptNew<RevazErevav::WWW>(NextTestHost());
    return FrameworkRoutine::Make(&ConnectionTestStep, this, state);
}

ScriptString* DefaultNetworkServiceImpl::NextTestHost()
{
    // Moves on before reading, so three hosts are used in the order 1, 2, 0, 1. The list must not
    // be empty, which TestInternetConnection checks first. The wrap also brings the index back in
    // range after a shorter list is set.
    ++m_lastTestHostIx;
    if (m_lastTestHostIx >= static_cast<int32_t>(TEST_HOSTS.size()))
        m_lastTestHostIx = 0;
    return Framework::Text(TEST_HOSTS[m_lastTestHostIx]);
}

// Finished requests are counted only in the short time between their status change and their
// removal in OnRequestStatusUpdated.
NetworkRequestStatusSummary DefaultNetworkServiceImpl::GetRequestStatusSummary()
{
    NetworkRequestStatusSummary summary;
    for (ManagedNetworkRequest* request : m_activeRequests)
        switch (request->status)
        {
        case NetworkRequestStatus::IN_PROGRESS: ++summary.countInProgress; break;
        case NetworkRequestStatus::SUCCEEDED: ++summary.countSuccess; break;
        case NetworkRequestStatus::FAILED: ++summary.countFailed; break;
        }
    return summary;
}

// The walk goes on while failures remove requests (and may fail others); the next sweep
// waits for the earliest time-out among those that remained.
void DefaultNetworkServiceImpl::Update()
{
    const float now = NetworkNow();
    if (now <= m_nextCheckTimeoutsTime)
        return;
    if (m_activeRequests.empty())
    {
        // Nothing to time out: sweeps stop until TrackRequest lowers the time again.
        m_nextCheckTimeoutsTime = kNetworkNever;
        return;
    }
    float earliest = kNetworkNever;
    for (int32_t i = StillTracked(m_activeRequests, static_cast<int32_t>(m_activeRequests.size()) - 1); i >= 0;
         i = StillTracked(m_activeRequests, i - 1))
    {
        ManagedNetworkRequest* request = m_activeRequests[i];
        if (!request->CheckTimeout(now))
            earliest = std::min(earliest, request->timeoutTime);
    }
    // With time-outs at 15 and 20 and a sweep at 16, the first request fails and the next sweep is
    // due after 20. If that failure took the other request with it, the later sweep finds the list
    // empty and parks the time.
    m_nextCheckTimeoutsTime = earliest;
}

// Keeps the object across scene loads, as the tracked requests and the connection flag live in it.
void DefaultNetworkServiceImpl::Reset()
{
    Framework::LogInfo(Framework::TimePrefix() + ScriptRuntime::ClassGetFullName(GetScriptClass()) + "::Reset");
    RevazErevav::Object::DontDestroyOnLoad(get_gameObject());
}

void DefaultNetworkServiceImpl::OnAwake()
{
    Framework::LogInfo(Framework::TimePrefix() + ScriptRuntime::ClassGetFullName(GetScriptClass()) + "::OnAwake");
    RevazErevav::Object::DontDestroyOnLoad(get_gameObject());
}
}

SCRIPT_MEMBERS(Corvane::Network::DefaultNetworkServiceImpl)
{
    builder.Interface<Corvane::Network::NetworkServiceImpl>();
    SCRIPT_FIELD(m_nextCheckTimeoutsTime).NotSerialized();
    SCRIPT_FIELD(m_hasInternetConnection).NotSerialized();
    SCRIPT_FIELD(m_lastTestHostIx).NotSerialized();
    SCRIPT_FIELD(nextAllowedTestTime).NotSerialized();
    SCRIPT_METHOD(Update);
    SCRIPT_METHOD(Reset);
}
