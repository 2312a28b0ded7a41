// A download as the content; a failed download tells the network access model, when there is
// one, that the network is unreachable.
#pragma once

#include "Game/Framework/FrameworkErrors.h"
#include "Game/Framework/Network/NetworkAccessModel.h"
#include "Game/Framework/Service/ServiceRequestFaces.h"
#include "ScriptEngine/WWW.h"

namespace Corvane::Service
{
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
}
