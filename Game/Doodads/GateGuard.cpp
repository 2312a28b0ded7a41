#include "Game/Doodads/GateGuard.h"

#include "Game/Framework/FrameworkLog.h"
#include "Game/Framework/FrameworkObjects.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Framework/LogPrefixes.h"
#include "Game/Presentation/CvAnim.h"

namespace Corvane::Speck
{
void GateGuard::Awake()
{
    if (!Framework::IsAlive(m_gateGuardAnimPrefab))
    {
        Framework::LogWarning(Framework::RealTimeInBraces() + "GateGuard " +
                              Framework::Utf8(get_gameObject()->get_name()) + " has no art to show.");
        return;
    }
    auto* art = ScriptCastTo<CvAnim>(Instantiate(m_gateGuardAnimPrefab));
    if (art == nullptr)
        return;
    m_animations = art;
    RevazErevav::Transform* transform = art->get_transform();
    transform->set_parent(m_artScaleParent);
    transform->set_localPosition(RevazErevav::Vector3(0.0f, 0.0f, 0.0f));
    transform->set_localScale(RevazErevav::Vector3(1.0f, 1.0f, 1.0f));
}
}

SCRIPT_MEMBERS(Corvane::Speck::GateGuard)
{
    SCRIPT_FIELD(m_gateGuardAnimPrefab);
    SCRIPT_FIELD(m_artScaleParent);
    SCRIPT_METHOD(Awake);
}
