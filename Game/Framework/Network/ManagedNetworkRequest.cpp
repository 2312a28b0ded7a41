/*
 * Holds one request's life: the constructor fixes its start and time-out on the network clock, and
 * success, failure and time-out all end in SetStatus. SetStatus stores the new status and tells
 * the subscribers, one of them the service that tracks the request. The request has no timer of
 * its own, so a time-out is noticed only when CheckTimeout is called.
 */
#include "Game/Framework/Network/ManagedNetworkRequest.h"

#include <string>

#include "Game/Framework/CvCallback.h"
#include "Game/Framework/FrameworkLog.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Framework/Network/NetworkSupport.h"

namespace Framework
{
std::string NetworkRequestStatusName(Corvane::NetworkRequestStatus status)
{
    switch (status)
    {
    case Corvane::NetworkRequestStatus::IN_PROGRESS: return "IN_PROGRESS";
    case Corvane::NetworkRequestStatus::SUCCEEDED: return "SUCCEEDED";
    case Corvane::NetworkRequestStatus::FAILED: return "FAILED";
    }
    // Reached only by a value outside the enum, which is shown as its number: 7 gives "7".
    return std::to_string(static_cast<int32_t>(status));
}
}

// A timeout of 20 at time 100 gives a time-out at 120.
ManagedNetworkRequest::ManagedNetworkRequest(ScriptString* id, float timeout)
    : requestId(id), timeStart(NetworkNow()), timeoutTime(timeout > 0.0f ? NetworkNow() + timeout : kNetworkNever)
{
}

float ManagedNetworkRequest::get_timeActive() const
{
    // Goes on growing after the request has finished, since no end time is kept.
    return NetworkNow() - timeStart;
}

void ManagedNetworkRequest::Succeeded()
{
    SetStatus(Corvane::NetworkRequestStatus::SUCCEEDED);
}

void ManagedNetworkRequest::Failed()
{
    // Logged on each call, while the event below is raised only if the status changes.
    Framework::LogWarning("[" + NetworkNumber(NetworkNow()) + "] " + ScriptRuntime::ClassGetFullName(GetScriptClass()) +
                          " request FAILED id=" + Framework::Utf8(requestId) + ", start=" + NetworkNumber(timeStart));
    SetStatus(Corvane::NetworkRequestStatus::FAILED);
}

bool ManagedNetworkRequest::CheckTimeout(float t)
{
    // The limit itself is still in time: with a time-out at 120, t = 120 answers false and 120.5
    // fails the request.
    if (t <= timeoutTime)
        return false;
    // Set before the status event, so subscribers can tell a time-out from another failure.
    didTimeout = true;
    Framework::LogWarning("[" + NetworkNumber(NetworkNow()) + "] " + ScriptRuntime::ClassGetFullName(GetScriptClass()) +
                          " request TIMEOUT id=" + Framework::Utf8(requestId) + ", start=" + NetworkNumber(timeStart));
    SetStatus(Corvane::NetworkRequestStatus::FAILED);
    return true;
}

void ManagedNetworkRequest::SetStatus(Corvane::NetworkRequestStatus value)
{
    // Setting the same status again is silent, so a repeated Failed() notifies nobody twice.
    if (value == status)
        return;
    // Must precede the event: the service's handler reads the status back to decide whether to
    // drop the request.
    status = value;
    RaiseEvent(StatusUpdated, static_cast<Corvane::Network::NetworkRequest*>(this));
}

ScriptString* ManagedNetworkRequest::ToString() const
{
    return Framework::Text("[NetworkRequest id=" + Framework::Utf8(requestId) +
                           ", status=" + Framework::NetworkRequestStatusName(status) +
                           ", time=" + NetworkNumber(get_timeActive()) + "]");
}

SCRIPT_MEMBERS(ManagedNetworkRequest)
{
    builder.Interface<Corvane::Network::NetworkRequest>();
    SCRIPT_FIELD(requestId).NotSerialized();
    SCRIPT_FIELD(status).NotSerialized();
    SCRIPT_FIELD(timeStart).NotSerialized();
    SCRIPT_FIELD(timeoutTime).NotSerialized();
    SCRIPT_FIELD(didTimeout).NotSerialized();
}
