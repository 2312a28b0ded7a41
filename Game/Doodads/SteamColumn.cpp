/*
 * Keeps a steam column's box and tells its callback when contact with the hero starts or ends.
 * StartAtMouth places the box, and Grow then moves one of its ends per call: the far end while
 * running, the near end while stopped. Subclasses supply the axis, the sign and the ray, and store
 * the box that Grow returns. Rays against blockingLayers decide where an end stops.
 */
#include "Game/Doodads/SteamColumn.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "Game/Framework/FrameworkLog.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Framework/LogPrefixes.h"
#include "Game/Time/GameTime.h"
#include "ScriptEngine/PhysicsTypes.h"
#include "ScriptEngine/Values/Bounds.h"

namespace Corvane::Speck
{
namespace SE = RevazErevav;
using SE::Bounds;
using SE::Vector3;

namespace
{
constexpr float kColumnMouthRay = 1.0f;
// Lifts the mouth off the wall, so that later growth rays don't start on its surface.
constexpr float kColumnOffWall = 0.0001f;

float ColumnAxis(Vector3 v, int axis)
{
    return axis == 0 ? v.x : v.y;
}

void SetColumnAxis(Vector3& v, int axis, float value)
{
    (axis == 0 ? v.x : v.y) = value;
}

// A ray from `origin` along `direction` within `length`; a hit gives its coordinate on the axis.
bool CastAlongColumn(Vector3 origin, Vector3 direction, float length, int32_t mask, int axis, float& hitValue)
{
    // A column with no length left casts no ray and counts as unblocked.
    if (length <= 0.0f)
        return false;
    SE::RaycastHit hit;
    if (!SE::Physics::Raycast(origin, direction, hit, length, mask))
        return false;
    hitValue = ColumnAxis(hit.get_point(), axis);
    return true;
}
}

void SteamColumn::set_isTriggeringTobbin(bool value)
{
    if (value == m_isTriggeringTobbin)
        return;
    // Stored before the call, so a callback that reads the state back sees the new value.
    m_isTriggeringTobbin = value;
    if (m_triggeringCallback != nullptr)
        m_triggeringCallback->Call<void, bool>(value);
}

void SteamColumn::set_isRunning(bool value)
{
    if (value == m_isRunning)
        return;
    m_isRunning = value;
    if (value)
        ResetBounds();
}

void SteamColumn::OnDisable()
{
    // Going through the setter tells the callback, and only if contact was on.
    set_isTriggeringTobbin(false);
}

void SteamColumn::RefuseSpeedThatIsNotFinite()
{
    // Infinity is refused as well as NaN, since infinity times a zero frame time is NaN.
    if (std::isfinite(speed))
        return;
    Framework::LogError(Framework::RealTimeInBraces() + "Steam column " +
                        Framework::Utf8(get_gameObject()->get_name()) + " has a speed of " + std::to_string(speed) +
                        "; it stays at its mouth.");
    speed = 0.0f;
}

float SteamColumn::Step() const
{
    return speed * GameTime::get_deltaTime();
}

void SteamColumn::StartAtMouth(Vector3 size, Vector3 forward)
{
    Bounds box(get_transform()->get_position(), size);
    SE::RaycastHit hit;
    // Looks backward from the position: with forward (1, 0, 0) and a wall face at x = 4.6, the
    // centre becomes x = 4.6001.
    if (SE::Physics::Raycast(box.get_center(), -forward, hit, kColumnMouthRay, blockingLayers.get_value()))
        box.set_center(hit.get_point() + forward.get_normalized() * kColumnOffWall);
    bounds = box;
}

Bounds SteamColumn::Grow(Bounds box, const Growth& growth, float step)
{
    const Vector3 centre = box.get_center();
    Vector3 low = box.get_min();
    Vector3 high = box.get_max();
    const float length = ColumnAxis(box.get_size(), growth.axis);
    // References into low and high, so moving an end here is what SetMinMax picks up below.
    Vector3& nearEnd = growth.sign > 0.0f ? low : high;
    Vector3& farEnd = growth.sign > 0.0f ? high : low;
    const int32_t mask = blockingLayers.get_value();
    float hitValue = 0.0f;
    if (m_isRunning)
    {
        Vector3 origin = centre;
        SetColumnAxis(origin, growth.axis, ColumnAxis(nearEnd, growth.axis));
        // The ray covers the old length plus the step, so a blocker that enters the column
        // shortens it. For a box from 0 to 3 and a step of 0.5, a hit at 1.2 puts the far end at
        // 1.2; a miss puts it at 3.5.
        if (CastAlongColumn(origin, growth.ray, length + step, mask, growth.axis, hitValue))
            SetColumnAxis(farEnd, growth.axis, hitValue);
        else
            SetColumnAxis(farEnd, growth.axis, ColumnAxis(farEnd, growth.axis) + growth.sign * step);
    }
    else
    {
        // Looking back from the far end toward the mouth over what is left of the column.
        const float rest = std::max(0.0f, length - step);
        Vector3 origin = centre;
        SetColumnAxis(origin, growth.axis, ColumnAxis(farEnd, growth.axis));
        if (CastAlongColumn(origin, -growth.ray, rest, mask, growth.axis, hitValue))
            SetColumnAxis(nearEnd, growth.axis, hitValue);
        else
        {
            const float moved = ColumnAxis(nearEnd, growth.axis) + growth.sign * step;
            const float far = ColumnAxis(farEnd, growth.axis);
            // The clamp lets the ends meet but not cross: growing toward negative, near 0.2, far 0
            // and step 0.5 give moved = -0.3, and max(0, -0.3) leaves 0.
            SetColumnAxis(nearEnd, growth.axis, growth.sign > 0.0f ? std::min(far, moved) : std::max(far, moved));
        }
    }
    box.SetMinMax(low, high);
    return box;
}
}

SCRIPT_MEMBERS(Corvane::Speck::SteamColumn)
{
    builder.Abstract();
    SCRIPT_FIELD(speed);
    SCRIPT_FIELD(m_isTriggeringTobbin).Private().NotSerialized();
    SCRIPT_FIELD(m_isRunning).Private().NotSerialized();
    SCRIPT_FIELD(m_triggeringCallback).Private().NotSerialized();
    SCRIPT_FIELD(m_initialized).Private().NotSerialized();
    SCRIPT_FIELD(bounds).Private().NotSerialized();
    SCRIPT_METHOD(OnDisable);
}
