// Success and failure callbacks over a response: void(const CvCallback&, ScriptObject* response).
#pragma once

#include "Game/Framework/CvCallback.h"
#include "Platform/ScriptRuntime/ScriptDeclaration.h"
#include "Platform/ScriptRuntime/ScriptObject.h"

namespace Corvane::Service
{
// The caller decides the outcome by choosing Success or Fail. Both callbacks are kept after a
// call.
class ServiceAsyncResponseHandler : public ScriptObject
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(ServiceAsyncResponseHandler, ScriptObject, kGameAssemblyName, "Corvane.Service",
                                   "ServiceAsyncResponseHandler`1")
public:
    // Parameters run success then fail, but the initialisers follow the member order, fail first.
    ServiceAsyncResponseHandler(CvCallback* success, CvCallback* fail) : m_failCallback(fail), m_successCallback(success) {}
    // Leaves both callbacks null, so Success and Fail do nothing.
    ServiceAsyncResponseHandler() = default;

    void Success(ScriptObject* response);
    void Fail(ScriptObject* response);

    CvCallback* m_failCallback = nullptr;
    CvCallback* m_successCallback = nullptr;
};
}
