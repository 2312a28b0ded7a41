/*
 * Holds the working parts of service requests and their script registration. A request's routine
 * starts its content's coroutine on a host component, waits for it, then reads the content's error
 * to choose between HandleResponse and SetError. The content is either a download polled once a
 * frame or an offline placeholder that ends at once. Response handlers are separate and simply
 * forward to optional callbacks.
 */
#include "Game/Framework/Service/ServiceRequests.h"

#include "Game/Framework/RoutineState.h"

namespace Corvane::Service
{
namespace
{
// Ending without a yield lets the waiting request go on to read the error.
bool ServiceEndAtOnce(FrameworkRoutine&)
{
    return false;
}

// self: the request; argument: the component that hosts the content's coroutine.
bool ServiceExecuteStep(FrameworkRoutine& routine)
{
    auto* request = static_cast<AbstractServiceRequest*>(routine.self);
    ServiceRequestContent* content = Framework::Required(request->m_req);
    if (routine.state == 0)
    {
        auto* host = static_cast<RevazErevav::ScriptBehaviour*>(routine.argument);
        // The host is checked here, on the first step, not when Execute is called. The next step
        // runs as state 1, after the content's coroutine has ended.
        return routine.Yield(1, Framework::Required(host)->StartCoroutine(content->WaitForContent()));
    }
    ScriptString* error = content->get_error();
    // The test is for null, not for length: an empty error string still counts as a failure.
    if (error == nullptr)
    {
        request->HandleResponse(content);
        return false;
    }
    const std::string text =
        "Error making request to '" + Framework::Utf8(content->get_url()) + "': " + Framework::Utf8(error);
    Framework::LogInfo(text);
    // The fixed prefix keeps this text from being empty, which get_IsError relies on to report the
    // failure.
    request->SetError(Framework::Text(text), ::ErrorType::NETWORK);
    return false;
}

bool WWWContentStep(FrameworkRoutine& routine)
{
    auto* content = static_cast<WWWServiceRequestContent*>(routine.self);
    // The test comes before the wait, so a download that is already done ends without losing a
    // frame. The state number is not used; each resume simply tests again.
    if (!content->m_www->get_isDone())
        return routine.Yield(1, ScriptNew<RevazErevav::WaitForEndOfFrame>());
    // The error stays in the download, so the request's own step can still read it afterwards
    // through get_error.
    if (content->m_www->get_error() != nullptr && content->m_networkAccess != nullptr)
        content->m_networkAccess->ReportNetworkUnreachable();
    return false;
}
}

bool AbstractServiceRequest::get_IsError()
{
    return m_error != nullptr && ScriptRuntime::StringLength(m_error) > 0;
}

ScriptObject* AbstractServiceRequest::Execute(RevazErevav::ScriptBehaviour* forCoroutines)
{
    return FrameworkRoutine::Make(&ServiceExecuteStep, this, forCoroutines);
}

ScriptString* NoInternetServiceRequestContent::get_text()
{
    return Framework::Text("");
}

ScriptString* NoInternetServiceRequestContent::get_error()
{
    return Framework::Text("No connection");
}

ScriptObject* NoInternetServiceRequestContent::WaitForContent()
{
    return FrameworkRoutine::Make(&ServiceEndAtOnce, this);
}

ScriptObject* WWWServiceRequestContent::WaitForContent()
{
    // Checked before the routine is made, because the step uses m_www without a check.
    Framework::Required(m_www);
    return FrameworkRoutine::Make(&WWWContentStep, this);
}

void ServiceAsyncResponseHandler::Success(ScriptObject* response)
{
    if (m_successCallback != nullptr)
        m_successCallback->Call<void, ScriptObject*>(response);
}

void ServiceAsyncResponseHandler::Fail(ScriptObject* response)
{
    if (m_failCallback != nullptr)
        m_failCallback->Call<void, ScriptObject*>(response);
}
}

SCRIPT_MEMBERS(NetworkAccessModel)
{
    builder.Interface<Model>();
}

SCRIPT_MEMBERS(Corvane::Service::ServiceRequest)
{
}

SCRIPT_MEMBERS(Corvane::Service::ServiceRequestContent)
{
}

SCRIPT_MEMBERS(Corvane::Service::AbstractServiceRequest)
{
    builder.Abstract();
    builder.Interface<Corvane::Service::ServiceRequest>();
    SCRIPT_FIELD(m_error).NotSerialized();
    SCRIPT_FIELD(m_errorType).NotSerialized();
}

SCRIPT_MEMBERS(Corvane::Service::NoInternetServiceRequestContent)
{
    builder.Interface<Corvane::Service::ServiceRequestContent>();
    SCRIPT_FIELD(m_url).NotSerialized();
}

SCRIPT_MEMBERS(Corvane::Service::WWWServiceRequestContent)
{
    builder.Interface<Corvane::Service::ServiceRequestContent>();
    SCRIPT_FIELD(m_www).NotSerialized();
}

SCRIPT_MEMBERS(Corvane::Service::ServiceAsyncResponseHandler)
{
    SCRIPT_FIELD(m_failCallback).NotSerialized();
    SCRIPT_FIELD(m_successCallback).NotSerialized();
}
