/*
 * Moves a rigidbody towards a world position, stopping short of what its sweep meets, and returns
 * the position it asked for. Each move is logged and drawn as debug lines: green for a free path,
 * red for a shortened one.
 */
#include "Game/Characters/RigidbodyHelper.h"

#include "Game/Framework/FrameworkLog.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Framework/LogPrefixes.h"
#include "Platform/ScriptRuntime/ScriptFormatting.h"
#include "ScriptEngine/Debug.h"
#include "ScriptEngine/ObjectModel.h"

namespace Corvane::Speck
{
namespace SE = RevazErevav;
using SE::Vector3;

Vector3 RigidbodyHelper::MoveToWorldPosition(SE::Rigidbody* rigidbody, Vector3 targetWorldPosition)
{
    const Vector3 from = rigidbody->get_position();
    const Vector3 path = targetWorldPosition - from;
    const float distance = path.get_magnitude();
    const std::string name = Framework::Utf8(rigidbody->get_name());
    // Sweeps the body's own colliders, not just a ray from its centre, and no farther than the
    // target, so obstacles beyond it do not count.
    ScriptArrayOf<SE::RaycastHit>* hits = rigidbody->SweepTestAll(path, distance);
    if (hits == nullptr || hits->GetLength() == 0)
    {
        Framework::LogInfo(Framework::RealTimeInBraces() + "Moving rigidbody " + name + " the entire way.");
        SE::Debug::DrawLine(from, targetWorldPosition, SE::Color::get_green(), 0.1f);
        rigidbody->MovePosition(targetWorldPosition);
        return targetWorldPosition;
    }
    // The first hit counts whatever its layer; a nearer one only on a blocking layer.
    const SE::RaycastHit* blocking = &(*hits)[0];
    // Does not take the array as sorted. With hits at 4 (any layer), 2 (a layer that does not
    // count) and 3 (one that does), the result is the hit at 3.
    for (int32_t i = 1; i < hits->GetLength(); ++i)
    {
        const SE::RaycastHit& hit = (*hits)[i];
        if (hit.get_distance() < blocking->get_distance() && hit.get_collider() != nullptr &&
            WeCareAboutLayer(hit.get_collider()->get_gameObject()->get_layer()))
            blocking = &hit;
    }
    // Leaves a gap of kStandOff before the obstacle. A hit nearer than that makes travel negative,
    // and the body is moved back along the path.
    const float travel = blocking->get_distance() - kStandOff;
    const Vector3 to = from + path.get_normalized() * travel;
    Framework::LogInfo(Framework::RealTimeInBraces() + "Moving rigidbody " + name + " a distance of " +
                       ScriptRuntime::FormatFloat(travel, ""));
    rigidbody->MovePosition(to);
    const Vector3 point = blocking->get_point();
    SE::Debug::DrawLine(from, to, SE::Color::get_red(), 0.1f);
    SE::Debug::DrawLine(point - Vector3::get_up() * 0.25f, point + Vector3::get_up() * 0.25f, SE::Color::get_blue(), 0.25f);
    SE::Debug::DrawLine(point, point + blocking->get_normal(), SE::Color::get_cyan(), 0.25f);
    return to;
}
}

SCRIPT_MEMBERS(Corvane::Speck::RigidbodyHelper)
{
    builder.Abstract();
    SCRIPT_METHOD(MoveToWorldPosition);
}
