// The reachability model over health checks: once the network is reported unreachable it runs a
// health-check request (a service request a subclass makes) every few seconds until one says
// the network is available again, and announces each change of reachability.
#pragma once

#include "Game/Framework/CvCallback.h"
#include "Game/Framework/MonitorLock.h"
#include "Game/Framework/Network/NetworkAccessModel.h"
#include "Game/Framework/Network/NetworkHealthCheckRequest.h"

class HealthCheckNetworkAccessModel : public RevazErevav::ScriptBehaviour, public virtual NetworkAccessModel
{
    SCRIPT_CLASS(HealthCheckNetworkAccessModel, RevazErevav::ScriptBehaviour, kGameAssemblyName, "",
                 "HealthCheckNetworkAccessModel")
public:
    void add_NetworkReachabilityUpdate(CvCallback* handler) override { NetworkReachabilityUpdate.push_back(handler); }
    void remove_NetworkReachabilityUpdate(CvCallback* handler) override
    {
        RemoveLastSame(NetworkReachabilityUpdate, handler);
    }
    bool CheckAndUpdateNetworkReachability() override;
    bool IsNetworkReachable() override;
    void ReportNetworkUnreachable() override;
    // A new, not yet executed request on every call.
    virtual NetworkHealthCheckRequest* CreateHealthCheckRequest() = 0;

    // Fires NetworkReachabilityUpdate when the value differs from the last one announced.
    void Announce(bool reachable);
    void EnsurePolling();

    bool m_polling = false;
    float m_pollIntervalSecs = 5.0f;
    bool m_lastPublishedReachability = false;
    bool m_networkReportedUnreachable = false;
    CvCallbackList NetworkReachabilityUpdate;

private:
    // This model's own lock, held only while it decides whether to start polling.
    MonitorLock m_PollingDecision;
};
