/*
 * Acts as a finished download that failed: the wait ends on its first step and the error is fixed,
 * so the request running it goes straight to its failure path.
 */
#include "Game/Framework/Service/NoInternetServiceRequestContent.h"

#include "Game/Framework/FrameworkRoutine.h"
#include "Game/Framework/FrameworkText.h"

namespace Corvane::Service
{
namespace
{
bool ServiceEndAtOnce(FrameworkRoutine&)
{
    return false;
}
}

ScriptString* NoInternetServiceRequestContent::get_text()
{
    return Framework::Text("");
}

ScriptString* NoInternetServiceRequestContent::get_error()
{
    // Must stay non-null, since a null error is read as success.
    return Framework::Text("No connection");
}

ScriptObject* NoInternetServiceRequestContent::WaitForContent()
{
    return FrameworkRoutine::Make(&ServiceEndAtOnce, this);
}
}

SCRIPT_MEMBERS(Corvane::Service::NoInternetServiceRequestContent)
{
    builder.Interface<Corvane::Service::ServiceRequestContent>();
    SCRIPT_FIELD(m_url).NotSerialized();
}
