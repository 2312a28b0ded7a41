// The network service (Corvane.Network): the static NetworkService over one
// DefaultNetworkServiceImpl on the kept object "NetworkService". It tracks named requests, times
// them out, publishes their status changes, and keeps a flag current that says whether the
// device has a working connection: the device's reachability, confirmed by an HTTP test of an
// address the game sets (SetTestHosts). When the connection is found missing every tracked
// request fails at once.
//
// Events: StatusUpdated and RequestStatusUpdated take
// void(const CvCallback&, Corvane::Network::NetworkRequest*); ConnectionStatusUpdated
// void(const CvCallback&).
#pragma once

#include <string>
#include <vector>

#include "Game/Framework/FrameworkSupport.h"

namespace Corvane
{
enum class NetworkRequestStatus : int32_t
{
    IN_PROGRESS = 0,
    SUCCEEDED = 1,
    FAILED = 2
};

struct NetworkRequestStatusSummary
{
    SCRIPT_STRUCT(NetworkRequestStatusSummary, kGameAssemblyName, "Corvane", "NetworkRequestStatusSummary")
public:
    int32_t get_countTotal() const { return countInProgress + countFailed + countSuccess; }
    std::string Text() const;
    ScriptString* ToString() const { return Framework::Text(Text()); }

    int32_t countInProgress = 0;
    int32_t countFailed = 0;
    int32_t countSuccess = 0;
};
}
SCRIPT_ENUM(Corvane::NetworkRequestStatus, kGameAssemblyName, "Corvane", "NetworkRequestStatus");

namespace Framework
{
std::string NetworkRequestStatusName(Corvane::NetworkRequestStatus status);
}

namespace Corvane::Network
{
struct NetworkRequest
{
    SCRIPT_VIRTUAL_INTERFACE(NetworkRequest, kGameAssemblyName, "Corvane.Network", "NetworkRequest")
public:
    virtual ~NetworkRequest() = default;
    virtual void add_StatusUpdated(CvCallback* callback) = 0;
    virtual void remove_StatusUpdated(CvCallback* callback) = 0;
    virtual ScriptString* get_requestId() = 0;
    virtual NetworkRequestStatus get_status() = 0;
    virtual float get_timeStart() = 0;
    virtual void Succeeded() = 0;
    virtual void Failed() = 0;
};
}

class ManagedNetworkRequest : public ScriptObject, public virtual Corvane::Network::NetworkRequest
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(ManagedNetworkRequest, ScriptObject, kGameAssemblyName, "", "ManagedNetworkRequest")
public:
    // A timeout of 0 or less never times out.
    ManagedNetworkRequest(ScriptString* id, float timeout);
    ManagedNetworkRequest() = default;

    void add_StatusUpdated(CvCallback* callback) override { StatusUpdated.push_back(callback); }
    void remove_StatusUpdated(CvCallback* callback) override { RemoveLastSame(StatusUpdated, callback); }
    ScriptString* get_requestId() override { return requestId; }
    Corvane::NetworkRequestStatus get_status() override { return status; }
    float get_timeStart() override { return timeStart; }
    float get_timeActive() const;
    void Succeeded() override;
    void Failed() override;
    // Fails the request when the time `t` is past its time-out; answers whether it did.
    bool CheckTimeout(float t);
    ScriptString* ToString() const;

    CvCallbackList StatusUpdated;
    ScriptString* requestId = nullptr;
    Corvane::NetworkRequestStatus status = Corvane::NetworkRequestStatus::IN_PROGRESS;
    float timeStart = 0.0f;
    float timeoutTime = 0.0f;
    bool didTimeout = false;

private:
    void SetStatus(Corvane::NetworkRequestStatus value);
};

namespace Corvane::Network
{
struct NetworkServiceImpl
{
    SCRIPT_VIRTUAL_INTERFACE(NetworkServiceImpl, kGameAssemblyName, "Corvane.Network", "NetworkServiceImpl")
public:
    virtual ~NetworkServiceImpl() = default;
    virtual void add_RequestStatusUpdated(CvCallback* callback) = 0;
    virtual void remove_RequestStatusUpdated(CvCallback* callback) = 0;
    virtual void add_ConnectionStatusUpdated(CvCallback* callback) = 0;
    virtual void remove_ConnectionStatusUpdated(CvCallback* callback) = 0;
    virtual ScriptArrayOf<ScriptObject*>* get_activeRequests() = 0;
    virtual NetworkRequest* TrackRequest(ScriptString* id) = 0;
    virtual NetworkRequest* TrackRequest(ScriptString* id, float timeout) = 0;
    virtual void TestInternetConnection() = 0;
    virtual bool get_hasInternetConnection() = 0;
    virtual NetworkRequestStatusSummary GetRequestStatusSummary() = 0;
};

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

class NetworkService : public ScriptObject
{
    SCRIPT_CLASS(NetworkService, ScriptObject, kGameAssemblyName, "Corvane.Network", "NetworkService")
public:
    static NetworkServiceImpl* get_impl();
    static void add_RequestStatusUpdated(CvCallback* c) { get_impl()->add_RequestStatusUpdated(c); }
    static void remove_RequestStatusUpdated(CvCallback* c) { get_impl()->remove_RequestStatusUpdated(c); }
    static void add_ConnectionStatusUpdated(CvCallback* c) { get_impl()->add_ConnectionStatusUpdated(c); }
    static void remove_ConnectionStatusUpdated(CvCallback* c) { get_impl()->remove_ConnectionStatusUpdated(c); }
    static ScriptArrayOf<ScriptObject*>* get_activeRequests() { return get_impl()->get_activeRequests(); }
    static NetworkRequest* TrackRequest(ScriptString* id) { return get_impl()->TrackRequest(id); }
    static NetworkRequest* TrackRequest(ScriptString* id, float timeout) { return get_impl()->TrackRequest(id, timeout); }
    static void TestInternetConnection() { get_impl()->TestInternetConnection(); }
    static bool get_hasInternetConnection() { return get_impl()->get_hasInternetConnection(); }
    static NetworkRequestStatusSummary GetRequestStatusSummary() { return get_impl()->GetRequestStatusSummary(); }

    static inline NetworkServiceImpl* m_impl = nullptr;
};
}
