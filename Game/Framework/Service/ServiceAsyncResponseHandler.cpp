/*
 * Hands a response to the callback that matches the method called. Either callback may be null, in
 * which case the response is dropped without an error.
 */
#include "Game/Framework/Service/ServiceAsyncResponseHandler.h"

namespace Corvane::Service
{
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

SCRIPT_MEMBERS(Corvane::Service::ServiceAsyncResponseHandler)
{
    SCRIPT_FIELD(m_failCallback).NotSerialized();
    SCRIPT_FIELD(m_successCallback).NotSerialized();
}
