// The network service's implementation on the kept object "NetworkService": tracks named requests,
// times them out, publishes their status changes, and keeps a flag current that says whether the
// device has a working connection: the device's reachability, confirmed by an HTTP test of an
// address the game sets (SetTestHosts). When the connection is found missing every tracked request
// fails at once.
#pragma once

#include <string>
#include <vector>

#include "Game/Framework/CvCallback.h"
#include "Game/Framework/Network/ManagedNetworkRequest.h"
#include "Game/Framework/Network/NetworkFaces.h"
#include "Game/Framework/Network/NetworkRequestStatusSummary.h"
#include "Game/Framework/ScriptVector.h"
#include "ScriptEngine/EngineAssembly.h"

namespace Corvane::Network
{
class DefaultNetworkServiceImpl : public RevazErevav::ScriptBehaviour, public virtual NetworkServiceImpl
{
    SCRIPT_CLASS(DefaultNetworkServiceImpl, RevazErevav::ScriptBehaviour, kGameAssemblyName, "Corvane.Network",
                 "DefaultNetworkServiceImpl")
public:
    static constexpr float DEFAULT_TEST_CONNECTION_TIMEOUT = 10.0f;
    static constexpr float DEFAULT_MIN_TEST_INTERVAL = 1.0f;
    static constexpr float DEFAULT_TIMEOUT = 20.0f;
    // The addresses of the HTTP connectivity test. No address is built in: the game sets them
    // (HTTPS addresses preferred). With none set, the device's reachability is trusted as it is.
    static inline std::vector<std::string> TEST_HOSTS;
    static void SetTestHosts(std::vector<std::string> hosts) { TEST_HOSTS = std::move(hosts); }

    void add_RequestStatusUpdated(CvCallback* callback) override { RequestStatusUpdated.push_back(callback); }
    void remove_RequestStatusUpdated(CvCallback* callback) override { RemoveLastSame(RequestStatusUpdated, callback); }
    void add_ConnectionStatusUpdated(CvCallback* callback) override { ConnectionStatusUpdated.push_back(callback); }
    void remove_ConnectionStatusUpdated(CvCallback* callback) override
    {
        RemoveLastSame(ConnectionStatusUpdated, callback);
    }
    ScriptArrayOf<ScriptObject*>* get_activeRequests() override;
    NetworkRequest* TrackRequest(ScriptString* id) override { return TrackRequest(id, DEFAULT_TIMEOUT); }
    NetworkRequest* TrackRequest(ScriptString* id, float timeout) override;
    void TestInternetConnection() override;
    bool get_hasInternetConnection() override { return m_hasInternetConnection; }
    NetworkRequestStatusSummary GetRequestStatusSummary() override;

    void Update();
    void Reset();
    void OnAwake();

    // Status handler of the tracked requests.
    void OnRequestStatusUpdated(NetworkRequest* request);
    void PublishConnection(bool hasConnection);
    // The HTTP test, with its deadline `timeout` seconds from now.
    ScriptObject* TestConnection(float timeout);
    ScriptString* NextTestHost();

    float m_nextCheckTimeoutsTime = 3.4028235e38f;
    bool m_hasInternetConnection = true;
    int32_t m_lastTestHostIx = 0;
    ScriptVector<ManagedNetworkRequest*> m_activeRequests;
    CvCallbackList RequestStatusUpdated;
    CvCallbackList ConnectionStatusUpdated;
    float nextAllowedTestTime = 0.0f;
};
}
