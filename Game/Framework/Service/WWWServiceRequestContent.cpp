/*
 * Waits for a download by testing it once a frame, then reports a failure to the network access
 * model if there is one. The request reads the same error later through get_error.
 */
#include "Game/Framework/Service/WWWServiceRequestContent.h"

#include "Game/Framework/FrameworkErrors.h"
#include "Game/Framework/FrameworkRoutine.h"

namespace Corvane::Service
{
namespace
{
bool WWWContentStep(FrameworkRoutine& routine)
{
    auto* content = static_cast<WWWServiceRequestContent*>(routine.self);
    if (!content->m_www->get_isDone())
        return routine.Yield(1, ScriptNew<RevazErevav::WaitForEndOfFrame>());
    // Runs before the coroutine ends, so the model is told before the request handles the error.
    if (content->m_www->get_error() != nullptr && content->m_networkAccess != nullptr)
        content->m_networkAccess->ReportNetworkUnreachable();
    return false;
}
}

ScriptObject* WWWServiceRequestContent::WaitForContent()
{
    Framework::Required(m_www);
    return FrameworkRoutine::Make(&WWWContentStep, this);
}
}

SCRIPT_MEMBERS(Corvane::Service::WWWServiceRequestContent)
{
    builder.Interface<Corvane::Service::ServiceRequestContent>();
    SCRIPT_FIELD(m_www).NotSerialized();
}
