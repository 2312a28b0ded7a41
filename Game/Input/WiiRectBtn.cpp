/*
 * Tests the pointer against an upright rectangle in world space while the left button is held, and
 * turns the result into clicks and hover messages. UpdateButton starts each call with no hover, so
 * releasing the button, getting no world point and leaving the rectangle all end in the same
 * change test.
 */
#include "Game/Input/WiiRectBtn.h"

#include "Game/Framework/FrameworkObjects.h"
#include "Game/Framework/FrameworkText.h"
#include "ScriptEngine/Input.h"
#include "ScriptEngine/ObjectModel.h"
#include "ScriptEngine/Rendering.h"

namespace Corvane::Speck
{
WiiRectBtn::WiiRectBtn(RevazErevav::Transform* transform, RevazErevav::Camera* camera, RevazErevav::Vector2 size,
                       RevazErevav::Vector2 offset)
    : BaseWiiBtn(transform, camera), m_size(size), m_offset(offset)
{
}

void WiiRectBtn::UpdateButton()
{
    bool hover = false;
    RevazErevav::Vector2 point;
    if (RevazErevav::Input::GetMouseButton(0) && PointerInWorld(point))
    {
        const RevazErevav::Vector2 centre = Centre(m_offset);
        // Half extents about the centre: a width of 4 around x = 10 accepts 8 through 12.
        const float halfWidth = m_size.x * 0.5f;
        const float halfHeight = m_size.y * 0.5f;
        if (point.x >= centre.x - halfWidth && point.x <= centre.x + halfWidth && point.y >= centre.y - halfHeight &&
            point.y <= centre.y + halfHeight)
        {
            // A pointer pressed outside and dragged in hovers without clicking, because its down
            // frame has passed.
            if (RevazErevav::Input::GetMouseButtonDown(0))
                Click();
            hover = true;
        }
    }
    if (hover != m_hoverLastFrame)
    {
        m_hoverLastFrame = hover;
        m_transform->get_gameObject()->SendMessage(Framework::Text("OnHover"), Framework::BoxBool(hover),
                                                   RevazErevav::SendMessageOptions::DontRequireReceiver);
    }
}
}

SCRIPT_MEMBERS(Corvane::Speck::WiiRectBtn)
{
    SCRIPT_FIELD(m_hoverLastFrame);
    SCRIPT_FIELD(m_size);
    SCRIPT_FIELD(m_offset);
}
