#include "Game/Framework/CvDrawChildColliderGizmos.h"

#include <cctype>
#include <ifaddrs.h>
#include <linux/if_packet.h>
#include <net/if.h>
#include <sys/socket.h>

#include "Game/Framework/UI/UIUtils.h"
#include "ScriptEngine/Gizmos.h"

void CvDrawChildColliderGizmos::OnDrawGizmos()
{
    RevazErevav::Gizmos::set_color(m_color);
    ScriptArrayOf<RevazErevav::Collider*>* colliders = GetComponentsInChildren<RevazErevav::Collider>();
    for (int32_t i = 0; i < colliders->GetLength(); ++i)
    {
        RevazErevav::Collider* collider = (*colliders)[i];
        Corvane::UI::UIUtils::DrawColliderBounds(collider->get_transform(), collider, m_color);
    }
}

SCRIPT_MEMBERS(CvDrawChildColliderGizmos)
{
    SCRIPT_FIELD(m_color);
    SCRIPT_METHOD(OnDrawGizmos);
}
