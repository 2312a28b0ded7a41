/*
 * Grows, recentres and clips a steam column's box along one of four axis directions worked out
 * from a 2D vector. Init stores that vector and resets the box; Resize then picks the growth rule
 * for the direction, and ClampFarBounds cuts the end away from the vent. The direction is worked
 * out afresh from m_direction on each use, so changing that field redirects all of them.
 */
#include "Game/Doodads/RotatableSteam.h"

#include <algorithm>
#include <cmath>

#include "Game/Framework/CvCallback.h"

namespace Corvane::Speck
{
namespace SE = RevazErevav;
using SE::Vector2;
using SE::Vector3;

// The longer component wins and a tie goes to the vertical: (3, -4) is Down, (-3, 1) is Left, (2,
// 2) is Up.
RotatableSteam::Direction RotatableSteam::DetermineAxisDirection(Vector2 v)
{
    if (std::fabs(v.x) <= std::fabs(v.y))
        return v.y < 0.0f ? Direction::Down : Direction::Up;
    return v.x >= 0.0f ? Direction::Right : Direction::Left;
}

void RotatableSteam::Init(Vector2 direction, CvCallback* triggeringCallback)
{
    // Stored before ResetBounds, which reads it to choose the box's shape; m_initialized is set
    // last, and until then Resize does nothing.
    m_direction = direction;
    RefuseSpeedThatIsNotFinite();
    ResetBounds();
    m_triggeringCallback = triggeringCallback;
    set_isTriggeringTobbin(false);
    m_initialized = true;
}

void RotatableSteam::ResetBounds()
{
    const Direction axis = get_axisDirection();
    const bool vertical = axis == Direction::Up || axis == Direction::Down;
    // The box starts 2 wide across its axis and with no length along it.
    StartAtMouth(vertical ? Vector3(2.0f, 0.0f, 1.0f) : Vector3(0.0f, 2.0f, 1.0f), get_direction());
}

void RotatableSteam::Resize()
{
    if (!m_initialized)
        return;
    const Direction axis = get_axisDirection();
    ApplyRule(axis);
    const Vector3 position = get_transform()->get_position();
    // Only the coordinate across the axis is pulled back to the object: a vertical column centred
    // at x 4.2 on an object at x 4 moves to 4, and its y is left as grown.
    Vector3 centre = bounds.get_center();
    if ((axis == Direction::Up || axis == Direction::Down) && centre.x != position.x)
        centre.x = position.x;
    else if ((axis == Direction::Left || axis == Direction::Right) && centre.y != position.y)
        centre.y = position.y;
    bounds.set_center(centre);
}

void RotatableSteam::ApplyRule(Direction rule)
{
    switch (rule)
    {
    case Direction::Left:
        ResizeLeft();
        break;
    case Direction::Right:
        ResizeRight();
        break;
    case Direction::Up:
        ResizeUp();
        break;
    case Direction::Down:
        ResizeDown();
        break;
    }
}

void RotatableSteam::ResizeLeft()
{
    // In each rule the first value picks the axis, 0 for x and 1 for y, and the second the side it
    // grows towards.
    bounds = Grow(bounds, Growth{0, -1.0f, get_direction()}, Step());
}

// Retracting, the look back covers the column's whole length as the other three rules do, so a
// blocker in its near half cuts it too.
void RotatableSteam::ResizeRight()
{
    bounds = Grow(bounds, Growth{0, 1.0f, get_direction()}, Step());
}

void RotatableSteam::ResizeUp()
{
    // The fixed up vector gives this rule a direction even when m_direction is zero, which also
    // counts as Up.
    bounds = Grow(bounds, Growth{1, 1.0f, Vector3::get_up()}, Step());
}

void RotatableSteam::ResizeDown()
{
    bounds = Grow(bounds, Growth{1, -1.0f, get_direction()}, Step());
}

void RotatableSteam::ClampFarBounds(Vector2 p)
{
    // Moves the far edge inwards only. Facing Right with the edge at x 5, a point at 3 cuts it to
    // 3 and a point at 8 leaves it at 5.
    Vector3 low = bounds.get_min();
    Vector3 high = bounds.get_max();
    switch (get_axisDirection())
    {
    case Direction::Left:
        low.x = std::max(low.x, p.x);
        break;
    case Direction::Right:
        high.x = std::min(high.x, p.x);
        break;
    case Direction::Up:
        high.y = std::min(high.y, p.y);
        break;
    case Direction::Down:
        low.y = std::max(low.y, p.y);
        break;
    }
    bounds.SetMinMax(low, high);
}
}

SCRIPT_MEMBERS(Corvane::Speck::RotatableSteam)
{
    SCRIPT_FIELD(m_direction).Private().NotSerialized();
}
