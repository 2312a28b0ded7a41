// The contracts of the service requests (Corvane.Service): one call of a remote service run as an
// engine coroutine, and the content it waits for (a download, or a placeholder that fails at once
// when the device is known to be offline).
//
// Holds ServiceRequest and ServiceRequestContent.
#pragma once

#include "Game/Framework/LoadableModelFaces.h"
#include "ScriptEngine/EngineAssembly.h"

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
}
