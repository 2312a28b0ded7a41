/*
 * Draws outlines with gizmos, a rectangle from its width and height and a collider from its box or
 * its bounds.
 */
#include "Game/Framework/UI/UIUtils.h"

#include "Game/Framework/UI/ControlFaces.h"
#include "ScriptEngine/Gizmos.h"
#include "ScriptEngine/PhysicsTypes.h"

namespace Corvane::UI
{
void UIUtils::DrawGizmoBounds(RevazErevav::Transform* t, UIRect* r, RevazErevav::Color c)
{
    using RevazErevav::Gizmos;
    using RevazErevav::Vector3;
    if (r == nullptr)
        return;
    Gizmos::set_color(c);
    const Vector3 p = t->get_position();
    // Half extents from the centre: a width of 4 puts the corners 2 to either side. The directions
    // have unit length, so the transform turns the outline but does not scale it.
    const Vector3 right = t->get_right() * (r->get_width() * 0.5f);
    const Vector3 up = t->get_up() * (r->get_height() * 0.5f);
    const Vector3 topLeft = p - right + up;
    const Vector3 bottomLeft = p - right - up;
    const Vector3 topRight = p + right + up;
    const Vector3 bottomRight = p + right - up;
    Gizmos::DrawLine(topLeft, topRight);
    Gizmos::DrawLine(bottomLeft, bottomRight);
    Gizmos::DrawLine(topLeft, bottomLeft);
    Gizmos::DrawLine(topRight, bottomRight);
}

void UIUtils::DrawColliderBounds(RevazErevav::Transform* t, RevazErevav::Collider* c, RevazErevav::Color color)
{
    using RevazErevav::Gizmos;
    using RevazErevav::Matrix4x4;
    Gizmos::set_color(color);
    if (auto* box = ScriptViewAs<RevazErevav::BoxCollider>(c))
    {
        // A box's centre and size are in local space; the matrix carries them into the world,
        // rotation included.
        Gizmos::set_matrix(Matrix4x4::TRS(t->get_position(), t->get_rotation(), t->get_lossyScale()));
        Gizmos::DrawWireCube(box->get_center(), box->get_size());
        return;
    }
    // Bounds are already in world space, so a matrix left by an earlier box must not apply to
    // them.
    Gizmos::set_matrix(Matrix4x4::get_identity());
    const RevazErevav::Bounds bounds = c->get_bounds();
    Gizmos::DrawWireCube(bounds.get_center(), bounds.get_size());
}
}

SCRIPT_MEMBERS(Corvane::UI::UIUtils)
{
}
