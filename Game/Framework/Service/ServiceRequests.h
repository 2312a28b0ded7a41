// Service requests (Corvane.Service): one call of a remote service run as an engine coroutine.
// A request waits for its content (a download, or a placeholder that fails at once when the
// device is known to be offline), then hands it to its handler or records a network error.
#pragma once

#include "Game/Framework/LoadableModels.h"
#include "Game/Framework/Network/NetworkAccessModel.h"
#include "ScriptEngine/WWW.h"

namespace Corvane::Service
{
struct ServiceRequest
{
    SCRIPT_VIRTUAL_INTERFACE(ServiceRequest, kGameAssemblyName, "Corvane.Service", "ServiceRequest")
public:
    virtual ~ServiceRequest() = default;
    virtual bool get_IsError() = 0;
    virtual ScriptString* get_Error() = 0;
    virtual ::ErrorType get_ErrorType() = 0;
    virtual ScriptString* get_Url() = 0;
    virtual ScriptString* get_ResponseText() = 0;
    // The coroutine that performs the request; nothing happens until the caller runs it.
    virtual ScriptObject* Execute(RevazErevav::ScriptBehaviour* forCoroutines) = 0;
};

struct ServiceRequestContent
{
    SCRIPT_VIRTUAL_INTERFACE(ServiceRequestContent, kGameAssemblyName, "Corvane.Service", "ServiceRequestContent")
public:
    virtual ~ServiceRequestContent() = default;
    virtual ScriptString* get_url() = 0;
    virtual ScriptString* get_text() = 0;
    // Null when the content arrived without error.
    virtual ScriptString* get_error() = 0;
    virtual ScriptObject* WaitForContent() = 0;
};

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

// The content of a request made while the device is offline: fails at once.
class NoInternetServiceRequestContent : public ScriptObject, public virtual ServiceRequestContent
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(NoInternetServiceRequestContent, ScriptObject, kGameAssemblyName, "Corvane.Service",
                                   "NoInternetServiceRequestContent")
public:
    explicit NoInternetServiceRequestContent(ScriptString* url) : m_url(url) {}
    NoInternetServiceRequestContent() = default;

    ScriptString* get_url() override { return m_url; }
    ScriptString* get_text() override;
    ScriptString* get_error() override;
    ScriptObject* WaitForContent() override;

    ScriptString* m_url = nullptr;
};

// A download as the content; a failed download tells the network access model, when there is
// one, that the network is unreachable.
class WWWServiceRequestContent : public ScriptObject, public virtual ServiceRequestContent
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(WWWServiceRequestContent, ScriptObject, kGameAssemblyName, "Corvane.Service",
                                   "WWWServiceRequestContent")
public:
    WWWServiceRequestContent(RevazErevav::WWW* www, NetworkAccessModel* networkAccess)
        : m_www(www), m_networkAccess(networkAccess)
    {
    }
    WWWServiceRequestContent() = default;

    ScriptString* get_url() override { return Framework::Required(m_www)->get_url(); }
    ScriptString* get_text() override { return Framework::Required(m_www)->get_text(); }
    ScriptString* get_error() override { return Framework::Required(m_www)->get_error(); }
    ScriptObject* WaitForContent() override;

    RevazErevav::WWW* m_www = nullptr;
    NetworkAccessModel* m_networkAccess = nullptr;
};

// Success and failure callbacks over a response: void(const CvCallback&, ScriptObject* response).
class ServiceAsyncResponseHandler : public ScriptObject
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(ServiceAsyncResponseHandler, ScriptObject, kGameAssemblyName, "Corvane.Service",
                                   "ServiceAsyncResponseHandler`1")
public:
    ServiceAsyncResponseHandler(CvCallback* success, CvCallback* fail) : m_failCallback(fail), m_successCallback(success) {}
    ServiceAsyncResponseHandler() = default;

    void Success(ScriptObject* response);
    void Fail(ScriptObject* response);

    CvCallback* m_failCallback = nullptr;
    CvCallback* m_successCallback = nullptr;
};
}
