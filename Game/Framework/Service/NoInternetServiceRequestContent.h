// The content of a request made while the device is offline: fails at once.
#pragma once

#include "Game/Framework/Service/ServiceRequestFaces.h"
#include "Platform/ScriptRuntime/ScriptDeclaration.h"
#include "Platform/ScriptRuntime/ScriptObject.h"

namespace Corvane::Service
{
// Keeps just the url, which the request puts in its error message. The text and the error are the
// same for each instance, so nothing here changes while a request runs.
class NoInternetServiceRequestContent : public ScriptObject, public virtual ServiceRequestContent
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(NoInternetServiceRequestContent, ScriptObject, kGameAssemblyName, "Corvane.Service",
                                   "NoInternetServiceRequestContent")
public:
    explicit NoInternetServiceRequestContent(ScriptString* url) : m_url(url) {}
    // Leaves the url null, and get_url returns that null unchecked.
    NoInternetServiceRequestContent() = default;

    ScriptString* get_url() override { return m_url; }
    ScriptString* get_text() override;
    ScriptString* get_error() override;
    ScriptObject* WaitForContent() override;

    ScriptString* m_url = nullptr;
};
}
