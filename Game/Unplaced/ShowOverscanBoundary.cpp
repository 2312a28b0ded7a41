/*
 * Draws a yellow rectangle around the centre of the camera's view while the object is selected,
 * working from the view's two opposite corners in world space.
 */
#include "Game/Unplaced/ShowOverscanBoundary.h"

#include "ScriptEngine/Gizmos.h"
#include "ScriptEngine/Rendering.h"

namespace Corvane::Speck
{
void ShowOverscanBoundary::OnDrawGizmosSelected()
{
    using RevazErevav::Vector3;
    auto* camera = GetComponent<RevazErevav::Camera>();
    // One rectangle fits an orthographic view alone: in a perspective view the visible width
    // changes with the distance.
    if (camera == nullptr || !camera->get_orthographic())
        return;
    const Vector3 low = camera->ViewportToWorldPoint(Vector3(0.0f, 0.0f, 0.0f));
    const Vector3 high = camera->ViewportToWorldPoint(Vector3(1.0f, 1.0f, 0.0f));
    const float centreX = (low.x + high.x) * 0.5f;
    const float centreY = (low.y + high.y) * 0.5f;
    // Half of 85% of the view: with 16 units across, 6.8 on each side of the centre.
    const float halfWidth = (high.x - low.x) * 0.85f * 0.5f;
    const float halfHeight = (high.y - low.y) * 0.85f * 0.5f;
    const Vector3 corners[] = {
        Vector3(centreX - halfWidth, centreY - halfHeight, low.z),
        Vector3(centreX + halfWidth, centreY - halfHeight, low.z),
        Vector3(centreX + halfWidth, centreY + halfHeight, low.z),
        Vector3(centreX - halfWidth, centreY + halfHeight, low.z),
    };
    RevazErevav::Gizmos::set_color(RevazErevav::Color::get_yellow());
    // The remainder leads the fourth line from corner 3 back to corner 0 and closes the outline.
    for (int i = 0; i < 4; ++i)
        RevazErevav::Gizmos::DrawLine(corners[i], corners[(i + 1) % 4]);
}
}

SCRIPT_MEMBERS(Corvane::Speck::ShowOverscanBoundary)
{
    SCRIPT_METHOD(OnDrawGizmosSelected);
}
