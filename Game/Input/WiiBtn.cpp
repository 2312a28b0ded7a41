/*
 * Leaves early unless the left button went down this frame, then needs a world point from
 * PointerInWorld before measuring its distance to the offset centre. With the default radius of 0
 * no distance is small enough to click.
 */
#include "Game/Input/WiiBtn.h"

#include "ScriptEngine/Input.h"
#include "ScriptEngine/Rendering.h"

namespace Corvane::Speck
{
WiiBtn::WiiBtn(RevazErevav::Transform* transform, RevazErevav::Camera* camera, float radius, RevazErevav::Vector2 offset)
    : BaseWiiBtn(transform, camera), m_offset(offset), m_radius(radius)
{
}

void WiiBtn::UpdateButton()
{
    if (!RevazErevav::Input::GetMouseButtonDown(0))
        return;
    RevazErevav::Vector2 point;
    if (!PointerInWorld(point))
        return;
    const RevazErevav::Vector2 centre = Centre(m_offset);
    if (RevazErevav::Vector2::Distance(point, centre) < m_radius)
        Click();
}
}

SCRIPT_MEMBERS(Corvane::Speck::WiiBtn)
{
    SCRIPT_FIELD(m_offset);
    SCRIPT_FIELD(m_radius);
}
