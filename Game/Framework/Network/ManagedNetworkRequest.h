// A network request tracked by the network service: its status, start time and time-out.
#pragma once

#include <string>

#include "Game/Framework/CvCallback.h"
#include "Game/Framework/Network/NetworkFaces.h"

namespace Framework
{
std::string NetworkRequestStatusName(Corvane::NetworkRequestStatus status);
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
