/*
 * Pins an object to an edge, corner or centre of a camera's view, then adds an offset. The
 * position goes to viewport space, the anchored axes are replaced, and the result goes back to the
 * world.
 */
#include "Game/Framework/UI/ViewportAnchorPlacement.h"

#include "Game/Framework/FrameworkErrors.h"
#include "Game/Framework/FrameworkObjects.h"
#include "ScriptEngine/EngineAssembly.h"
#include "ScriptEngine/Rendering.h"

namespace SE = RevazErevav;

void ViewportAnchorPlacement::Start()
{
    if (m_repositionOnStart)
        static_cast<LayoutPlacement*>(this)->Reposition();
}

SE::Camera* ViewportAnchorPlacement::get_layoutCamera()
{
    // Order of choice: the camera already held, one on this object or a parent, then the main
    // camera. The result is kept until it is no longer alive.
    if (Framework::IsAlive(m_camera))
        return m_camera;
    m_camera = get_gameObject()->GetComponentInParent<SE::Camera>();
    if (m_camera == nullptr)
        m_camera = SE::Camera::get_main();
    return m_camera;
}

void ViewportAnchorPlacement::Reposition(SE::Camera* c)
{
    c = Framework::Required(c);
    SE::Transform* transform = get_transform();
    // Only x and y are replaced below; z is the distance from the camera and keeps the object's
    // depth. TOP with RIGHT gives (1, 1).
    SE::Vector3 v = c->WorldToViewportPoint(transform->get_position());
    switch (m_verticalAnchor)
    {
    case VerticalAnchor::TOP: v.y = 1.0f; break;
    case VerticalAnchor::BOTTOM: v.y = 0.0f; break;
    case VerticalAnchor::MIDDLE: v.y = 0.5f; break;
    default: break;
    }
    switch (m_horizontalAnchor)
    {
    case HorizontalAnchor::LEFT: v.x = 0.0f; break;
    case HorizontalAnchor::RIGHT: v.x = 1.0f; break;
    case HorizontalAnchor::CENTER: v.x = 0.5f; break;
    default: break;
    }
    const SE::Vector3 p = c->ViewportToWorldPoint(v);
    if (!m_localOffset)
        transform->set_position(p + m_offset);
    else
    {
        // Here the offset counts in the parent's space: under a parent scaled by 2, an offset of 1
        // moves the object by 2.
        transform->set_position(p);
        transform->set_localPosition(transform->get_localPosition() + m_offset);
    }
}

SCRIPT_MEMBERS(ViewportAnchorPlacement)
{
    SCRIPT_FIELD(m_repositionOnStart);
    SCRIPT_FIELD(m_camera);
    SCRIPT_FIELD(m_offset);
    SCRIPT_FIELD(m_localOffset);
    SCRIPT_FIELD(m_verticalAnchor);
    SCRIPT_FIELD(m_horizontalAnchor);
    SCRIPT_METHOD(Start);
}
