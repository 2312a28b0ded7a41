// The contracts of the network service (Corvane.Network): a named request with its status and time-
// out, and the service's implementation, which tracks requests and whether the device has a working
// connection.
//
// Events: StatusUpdated and RequestStatusUpdated take void(const CvCallback&,
// Corvane::Network::NetworkRequest*); ConnectionStatusUpdated void(const CvCallback&).
//
// Holds NetworkRequestStatus, NetworkRequest and NetworkServiceImpl.
#pragma once

#include "Game/Framework/CvCallback.h"
#include "Game/Framework/Network/NetworkRequestStatusSummary.h"

namespace Corvane
{
enum class NetworkRequestStatus : int32_t
{
    IN_PROGRESS = 0,
    SUCCEEDED = 1,
    FAILED = 2
};
}

SCRIPT_ENUM(Corvane::NetworkRequestStatus, kGameAssemblyName, "Corvane", "NetworkRequestStatus");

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
}
