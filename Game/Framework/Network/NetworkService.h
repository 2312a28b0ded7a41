// The network service (Corvane.Network): the static NetworkService over one
// DefaultNetworkServiceImpl (its own header) on the kept object "NetworkService". It tracks named
// requests, times them out, publishes their status changes, and keeps a flag current that says
// whether the device has a working connection: the device's reachability, confirmed by an HTTP
// test of an address the game sets (DefaultNetworkServiceImpl::SetTestHosts). When the connection
// is found missing every tracked request fails at once.
//
// Events: RequestStatusUpdated takes void(const CvCallback&, Corvane::Network::NetworkRequest*);
// ConnectionStatusUpdated void(const CvCallback&).
#pragma once

#include "Game/Framework/CvCallback.h"
#include "Game/Framework/Network/NetworkFaces.h"
#include "Game/Framework/Network/NetworkRequestStatusSummary.h"

namespace Corvane::Network
{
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
