/*
 * Runs a service request as a two-step routine. Execute only builds it; the first step starts the
 * content's coroutine on the host, and the second reads the content's error and either calls
 * HandleResponse or logs and stores the failure.
 */
#include "Game/Framework/Service/AbstractServiceRequest.h"

#include "Game/Framework/FrameworkErrors.h"
#include "Game/Framework/FrameworkLog.h"
#include "Game/Framework/FrameworkRoutine.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Framework/LoadableModelFaces.h"

namespace Corvane::Service
{
namespace
{
// self: the request; argument: the component that hosts the content's coroutine.
bool ServiceExecuteStep(FrameworkRoutine& routine)
{
    auto* request = static_cast<AbstractServiceRequest*>(routine.self);
    ServiceRequestContent* content = Framework::Required(request->m_req);
    if (routine.state == 0)
    {
        auto* host = static_cast<RevazErevav::ScriptBehaviour*>(routine.argument);
        return routine.Yield(1, Framework::Required(host)->StartCoroutine(content->WaitForContent()));
    }
    ScriptString* error = content->get_error();
    // Null alone means success. An empty error string takes the failure path, and get_IsError
    // still turns true because the stored text begins with a fixed prefix.
    if (error == nullptr)
    {
        request->HandleResponse(content);
        return false;
    }
    const std::string text =
        "Error making request to '" + Framework::Utf8(content->get_url()) + "': " + Framework::Utf8(error);
    Framework::LogInfo(text);
    request->SetError(Framework::Text(text), ::ErrorType::NETWORK);
    return false;
}
}

bool AbstractServiceRequest::get_IsError()
{
    // False until an error is set, so it cannot tell a request still waiting from one that
    // succeeded.
    return m_error != nullptr && ScriptRuntime::StringLength(m_error) > 0;
}

ScriptObject* AbstractServiceRequest::Execute(RevazErevav::ScriptBehaviour* forCoroutines)
{
    return FrameworkRoutine::Make(&ServiceExecuteStep, this, forCoroutines);
}
}

SCRIPT_MEMBERS(Corvane::Service::AbstractServiceRequest)
{
    builder.Abstract();
    builder.Interface<Corvane::Service::ServiceRequest>();
    SCRIPT_FIELD(m_error).NotSerialized();
    SCRIPT_FIELD(m_errorType).NotSerialized();
}
