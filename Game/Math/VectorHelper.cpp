/*
 * Turns vectors into text, reports non-finite components and snaps positions to a grid. The
 * snapping methods share one path: SnapTo and SnapToUseLower differ only in the flag they pass to
 * Snap, which handles x, y and z independently through SnapAxis. SnapTransform builds on SnapTo
 * and writes to the transform only on a change. Nothing here keeps state between calls.
 */
#include "Game/Math/VectorHelper.h"

#include <cmath>
#include <string>

#include "Game/Framework/FrameworkErrors.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Framework/LogPrefixes.h"
#include "Platform/ScriptRuntime/ScriptFormatting.h"
#include "ScriptEngine/Debug.h"

namespace Corvane::Speck
{
namespace
{
std::string Nine(float value)
{
    return ScriptRuntime::FormatFloat(value, "N9");
}

// Measures the distance from the origin in cells, makes that count whole, then scales back. With
// size 4 and origin 1, position 7 is 1.5 cells out: rounding gives 2 cells and returns 9, the
// lower variant gives 1 cell and returns 5. For a positive size, floor goes towards negative
// infinity, so position 0 (-0.25 cells) becomes -3 in the lower variant, not 1.
float SnapAxis(float position, float size, float origin, bool lower)
{
    // Must come before the reciprocal below: 1 / 0 is infinite, and a position equal to the origin
    // would then become NaN.
    if (size == 0.0f)
        return position;
    const float cells = (position - origin) * (1.0f / size);
    return (lower ? std::floor(cells) : std::round(cells)) * size + origin;
}

RevazErevav::Vector3 Snap(RevazErevav::Vector3 position, RevazErevav::Vector3 gridSize, RevazErevav::Vector3 origin,
                          bool lower)
{
    return RevazErevav::Vector3(SnapAxis(position.x, gridSize.x, origin.x, lower),
                                SnapAxis(position.y, gridSize.y, origin.y, lower),
                                SnapAxis(position.z, gridSize.z, origin.z, lower));
}
}

ScriptString* VectorHelper::GetString(RevazErevav::Vector2 vector)
{
    return Framework::Text("(" + Nine(vector.x) + ", " + Nine(vector.y) + ")");
}

ScriptString* VectorHelper::GetString3(RevazErevav::Vector3 vector)
{
    return Framework::Text("(" + Nine(vector.x) + ", " + Nine(vector.y) + ", " + Nine(vector.z) + ")");
}

void VectorHelper::ValidateVector3(RevazErevav::Vector3 vector)
{
    // Outside debug builds the check costs no more than this call.
    if (!RevazErevav::Debug::get_isDebugBuild())
        return;
    const struct
    {
        const char* name;
        float value;
    } components[] = {{"x", vector.x}, {"y", vector.y}, {"z", vector.z}};
    for (const auto& component : components)
    {
        // False for NaN and for both infinities; the loop goes on after a hit, so a vector with
        // two bad components logs twice.
        if (std::isfinite(component.value))
            continue;
        RevazErevav::Debug::LogError(Framework::Text(
            Framework::RealTimeInBrackets() +
            "Received a Vector3 with an invalid " + component.name + " component! " +
            Framework::Utf8(vector.ToString())));
    }
}

RevazErevav::Vector3 VectorHelper::SnapTo(RevazErevav::Vector3 position, RevazErevav::Vector3 gridSize,
                                          RevazErevav::Vector3 origin)
{
    return Snap(position, gridSize, origin, false);
}

RevazErevav::Vector3 VectorHelper::SnapToUseLower(RevazErevav::Vector3 position, RevazErevav::Vector3 gridSize,
                                                  RevazErevav::Vector3 origin)
{
    return Snap(position, gridSize, origin, true);
}

void VectorHelper::SnapTransform(RevazErevav::Transform* transform, RevazErevav::Vector3 gridSize,
                                 RevazErevav::Vector3 origin)
{
    Framework::Required(transform);
    const RevazErevav::Vector3 position = transform->get_position();
    const RevazErevav::Vector3 snapped = SnapTo(position, gridSize, origin);
    if (snapped != position)
        transform->set_position(snapped);
}
}

SCRIPT_MEMBERS(Corvane::Speck::VectorHelper)
{
    SCRIPT_METHOD_NAMED(GetString, "GetString");
    // Scripts see both text methods as overloads of GetString, told apart by the parameter type;
    // only the C++ names differ.
    SCRIPT_METHOD_NAMED(GetString3, "GetString");
    SCRIPT_METHOD(ValidateVector3);
    SCRIPT_METHOD(SnapTo);
    SCRIPT_METHOD(SnapToUseLower);
    // Registered as a second SnapTo overload, the one that takes a transform first.
    SCRIPT_METHOD_NAMED(SnapTransform, "SnapTo");
}
