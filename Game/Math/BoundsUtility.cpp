/*
 * Compares, clamps and builds engine boxes by their corners, keeping no state. The tests and the
 * clamp read just x and y, so boxes at different depths can still overlap, and a camera's box can
 * be passed to them whatever its depth.
 */
#include "Game/Math/BoundsUtility.h"

#include <algorithm>
#include <string>

#include "Game/Framework/FrameworkErrors.h"
#include "Game/Framework/FrameworkLog.h"
#include "Kits/Sk2d/Camera.h"
#include "ScriptEngine/Rendering.h"
#include "ScriptEngine/Time.h"
#include "ScriptEngine/Transform.h"
#include "ScriptEngine/TypedLookups.h"
#include "ScriptEngine/Values/Bounds.h"
#include "ScriptEngine/Values/Vectors.h"

namespace Corvane::Speck
{
bool BoundsUtility::Intersect2D(RevazErevav::Bounds a, RevazErevav::Bounds b)
{
    const RevazErevav::Vector3 aMin = a.get_min();
    const RevazErevav::Vector3 aMax = a.get_max();
    const RevazErevav::Vector3 bMin = b.get_min();
    const RevazErevav::Vector3 bMax = b.get_max();
    // Boxes are apart when one ends before the other begins on either axis. For x ranges 0 to 2
    // and 2 to 4, neither 0 > 4 nor 2 < 2 holds, so they overlap if y does too.
    return !(aMin.x > bMax.x || aMax.x < bMin.x || aMin.y > bMax.y || aMax.y < bMin.y);
}

bool BoundsUtility::Contains2D(RevazErevav::Bounds bounds, RevazErevav::Vector2 position)
{
    const RevazErevav::Vector3 min = bounds.get_min();
    const RevazErevav::Vector3 max = bounds.get_max();
    return min.x <= position.x && position.x <= max.x && min.y <= position.y && position.y <= max.y;
}

RevazErevav::Vector2 BoundsUtility::ClampInsideBounds(RevazErevav::Bounds bounds, RevazErevav::Vector2 position)
{
    const RevazErevav::Vector3 min = bounds.get_min();
    const RevazErevav::Vector3 max = bounds.get_max();
    // In a range of 0 to 10, -3 becomes 0, 12 becomes 10 and 4 stays.
    return RevazErevav::Vector2(std::min(std::max(position.x, min.x), max.x),
                                std::min(std::max(position.y, min.y), max.y));
}

RevazErevav::Bounds BoundsUtility::OrthoCameraBounds(RevazErevav::Camera* camera)
{
    Framework::Required(camera);
    if (!camera->get_orthographic())
    {
        Framework::LogWarning(std::to_string(RevazErevav::Time::get_frameCount()) +
                              " OrthoCameraBounds(Camera) only works for orthographic cameras!");
        // Callers get no error from this: clamping into the zero box puts a position at the
        // origin.
        return RevazErevav::Bounds();
    }
    // The orthographic size is half the visible height. When the sprite camera has settings, their
    // size replaces the engine camera's.
    float halfHeight = camera->get_orthographicSize();
    if (auto* spriteCamera = camera->get_gameObject()->GetComponent<sk2dCamera>();
        spriteCamera != nullptr && spriteCamera->get_CameraSettings() != nullptr)
        halfHeight = spriteCamera->get_CameraSettings()->orthographicSize;
    // A half height of 5 and an aspect of 1.6 give a box 16 wide and 10 high.
    return RevazErevav::Bounds(camera->get_transform()->get_position(),
                               RevazErevav::Vector3(2.0f * halfHeight * camera->get_aspect(), 2.0f * halfHeight,
                                                    camera->get_farClipPlane() - camera->get_nearClipPlane()));
}
}

SCRIPT_MEMBERS(Corvane::Speck::BoundsUtility)
{
    SCRIPT_METHOD(Intersect2D);
    SCRIPT_METHOD(Contains2D);
    SCRIPT_METHOD(ClampInsideBounds);
    SCRIPT_METHOD(OrthoCameraBounds);
}
