/*
 * Looks upward for the nearest controller hit with a row of parallel rays. The public method
 * resets the result, rejects widths that give no usable ray count and takes the reach from the
 * main camera; the helper then casts twice per ray, first for a blocker and then for controllers
 * below it. The closest hit is shared by all rays and only ever replaced by a nearer one.
 */
#include "Game/Presentation/RaycastGroup.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "Game/Framework/FrameworkLog.h"
#include "Game/Framework/FrameworkObjects.h"
#include "Game/Framework/FrameworkText.h"
#include "Platform/ScriptRuntime/ScriptFormatting.h"
#include "ScriptEngine/Debug.h"
#include "ScriptEngine/PhysicsTypes.h"
#include "ScriptEngine/Rendering.h"

namespace Corvane::Speck
{
namespace
{
using RevazErevav::Vector3;

// Layer masks with one bit per layer: this one sets bits 10 and 16, the next one bit 20.
constexpr int32_t kTerrainAndLevelObjects = 0x10400;
constexpr int32_t kFriendlyControllers = 0x100000;

bool RaycastForTobbinRays(RevazErevav::Transform* transform, int32_t intervals, float width, float deltaWidth,
                          float reach, RevazErevav::RaycastHit& closest)
{
    using RevazErevav::Physics;
    const Vector3 right = transform->get_right();
    const Vector3 up = transform->get_up();
    // The row starts half a width to the left. A width of 2.5 with a delta of 1 gives 3 intervals
    // and 4 rays, at -1.25, -0.25, 0.75 and 1.75; the rounding up puts the last one past the right
    // edge at 1.25.
    const Vector3 first = transform->get_position() - right * (width * 0.5f);
    bool found = false;
    for (int32_t i = 0; i <= intervals; ++i)
    {
        const Vector3 origin = first + right * (deltaWidth * static_cast<float>(i));
        RevazErevav::RaycastHit blocker{};
        // The blocker's distance caps the second cast, so a controller behind terrain is not
        // found. The reach limits only this first cast; with no blocker the second one runs at the
        // largest float.
        const float blocking = Physics::Raycast(origin, up, blocker, reach, kTerrainAndLevelObjects)
                                   ? blocker.get_distance()
                                   : std::numeric_limits<float>::max();
        RevazErevav::Debug::DrawRay(origin, up * blocking);
        ScriptArrayOf<RevazErevav::RaycastHit>* hits = Physics::RaycastAll(origin, up, blocking, kFriendlyControllers);
        for (int32_t h = 0; hits != nullptr && h < hits->GetLength(); ++h)
            if ((*hits)[h].get_distance() < closest.get_distance())
            {
                closest = (*hits)[h];
                found = true;
            }
    }
    return found;
}
}

bool RaycastGroup::RaycastForTobbin(RevazErevav::RaycastHit& closestHit)
{
    // Reset ahead of every early return, so a false answer leaves no stale hit. The largest
    // distance also lets the first real hit win the comparison.
    closestHit = RevazErevav::RaycastHit{};
    closestHit.set_distance(std::numeric_limits<float>::max());
    // Negated so that an undefined delta, which fails every comparison, is rejected too.
    if (!(m_deltaWidth > 0.0f))
    {
        Framework::LogError("RaycastGroup on " + Framework::Utf8(get_gameObject()->get_name()) +
                            " needs a m_deltaWidth above 0, not " + ScriptRuntime::FormatFloat(m_deltaWidth, "") +
                            ".");
        return false;
    }
    // The rays reach across the main camera's view; without a main camera the fan casts nothing.
    RevazErevav::Camera* camera = RevazErevav::Camera::get_main();
    if (!Framework::IsAlive(camera))
        return false;
    // A count past 32 bits (an endless or undefined width) has no integer: an error, as above.
    const double intervals = std::ceil(static_cast<double>(m_width / m_deltaWidth));
    // The strict bound keeps the cast valid and also lets the inclusive loop counter step past the
    // last index without overflowing.
    if (!(intervals < static_cast<double>(std::numeric_limits<int32_t>::max())))
    {
        Framework::LogError("RaycastGroup on " + Framework::Utf8(get_gameObject()->get_name()) +
                            " cannot spread its rays over a m_width of " + ScriptRuntime::FormatFloat(m_width, "") +
                            ".");
        return false;
    }
    // A negative count is raised to -1, for which the loop casts no ray: a width of -5 with a
    // delta of 1 ends without a hit. A width of 0 still casts one ray, from the object's position.
    return RaycastForTobbinRays(get_transform(), static_cast<int32_t>(std::max(intervals, -1.0)), m_width,
                                m_deltaWidth, 2.0f * camera->get_orthographicSize(), closestHit);
}
}

SCRIPT_MEMBERS(Corvane::Speck::RaycastGroup)
{
    SCRIPT_FIELD(m_width);
    SCRIPT_FIELD(m_deltaWidth);
}
