// The base of the service requests: waits for its content, then hands it to its handler or records
// a network error.
#pragma once

#include "Game/Framework/FrameworkErrors.h"
#include "Game/Framework/LoadableModelFaces.h"
#include "Game/Framework/Service/ServiceRequestFaces.h"

namespace Corvane::Service
{
class AbstractServiceRequest : public ScriptObject, public virtual ServiceRequest
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(AbstractServiceRequest, ScriptObject, kGameAssemblyName, "Corvane.Service",
                                   "AbstractServiceRequest")
public:
    explicit AbstractServiceRequest(ServiceRequestContent* content) : m_req(content) {}
    AbstractServiceRequest() = default;

    bool get_IsError() override;
    ScriptString* get_Error() override { return m_error; }
    ::ErrorType get_ErrorType() override { return m_errorType; }
    ScriptString* get_Url() override { return Framework::Required(m_req)->get_url(); }
    ScriptString* get_ResponseText() override { return Framework::Required(m_req)->get_text(); }
    ScriptObject* Execute(RevazErevav::ScriptBehaviour* forCoroutines) override;
    // Called once, after content arrived without error.
    virtual void HandleResponse(ServiceRequestContent* content) = 0;

    ServiceRequestContent* Request() { return m_req; }
    void SetError(ScriptString* error, ::ErrorType type)
    {
        m_error = error;
        m_errorType = type;
    }

    ScriptString* m_error = nullptr;
    ServiceRequestContent* m_req = nullptr;
    ::ErrorType m_errorType = ::ErrorType::NONE;
};
}
