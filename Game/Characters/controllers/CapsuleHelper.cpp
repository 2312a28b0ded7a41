/*
 * Answers contact queries about capsules by casting rays, with the same geometry for controller
 * components and for ICapsule objects. The queries first turn their argument into a CapsuleFrame,
 * on which the shared helpers work. Yes-or-no queries stop at the first ray that hits, while list
 * queries gather the hits of all their rays and join them in ray order. InsideHit looks within the
 * body instead of around it, with rays fanned out in the round ends and level pairs in the
 * straight middle.
 */
#include "Game/Characters/controllers/CapsuleHelper.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <gc/gc_allocator.h>

#include "Game/Characters/controllers/BoxHelper.h"
#include "Game/Framework/FrameworkErrors.h"
#include "Game/Framework/FrameworkLog.h"
#include "Game/Framework/FrameworkObjects.h"
#include "Game/Framework/LogPrefixes.h"

namespace Corvane::Speck
{
namespace SE = RevazErevav;
using SE::Vector3;

namespace
{
// Extra reach for the rays that look outward, so a surface that lies one skin away still counts as
// contact.
constexpr float kCapsuleSkin = CapsuleHelper::_defaultSkinThickness;
constexpr float kCapsulePi = 3.1415927f;

// A capsule as the queries see it: height, radius, centre and axes.
struct CapsuleFrame
{
    // At least twice the radius when taken from a controller, through GetHeight; an ICapsule's
    // height is used as given.
    float h;
    float r;
    Vector3 p;
    Vector3 u;
    Vector3 right;
};

CapsuleFrame CapsuleFrameOf(CapsuleHelper::Controller* controller)
{
    Framework::Required(controller);
    SE::Transform* transform = controller->get_transform();
    // The centre keeps the transform's z here, whereas the frame of an ICapsule lies at z = 0.
    return CapsuleFrame{CapsuleHelper::GetHeight(controller), controller->get_radius(), transform->get_position(),
                 transform->get_up(), transform->get_right()};
}

CapsuleFrame CapsuleFrameOf(ICapsule* capsule)
{
    Framework::Required(capsule);
    const SE::Vector2 p = capsule->get_position();
    const SE::Vector2 u = capsule->get_up();
    const SE::Vector2 right = capsule->get_right();
    return CapsuleFrame{capsule->get_height(), capsule->get_radius(), Vector3(p.x, p.y, 0.0f), Vector3(u.x, u.y, 0.0f),
                 Vector3(right.x, right.y, 0.0f)};
}

bool CapsuleRay(Vector3 origin, Vector3 direction, float length, int32_t mask)
{
    return SE::Physics::Raycast(origin, direction, length, mask);
}

// The hits of several rays, in ray order.
class CapsuleHitList
{
public:
    void Cast(Vector3 origin, Vector3 direction, float length, int32_t mask)
    {
        m_Parts.push_back(SE::Physics::RaycastAll(origin, direction, length, mask));
    }
    void Append(RaycastHitArray* part) { m_Parts.push_back(part); }
    RaycastHitArray* Joined() const { return JoinHits(m_Parts.data(), static_cast<int32_t>(m_Parts.size())); }

private:
    // The allocator lets the garbage collector see into the vector's storage. With the standard
    // one, arrays referenced only from here could be collected while later rays are still being
    // cast.
    std::vector<RaycastHitArray*, traceable_allocator<RaycastHitArray*>> m_Parts;
};

RaycastHitArray* CapsuleSideHits(const CapsuleFrame& f, float sign, float distance, int32_t mask)
{
    CapsuleHitList list;
    const Vector3 direction = f.right * sign;
    // The rays start on the capsule's axis, so the radius is used up before they pass the side.
    const float length = f.r + kCapsuleSkin + distance;
    // Hits are listed from the bottom tip, then the centre, then the top tip.
    list.Cast(f.p - f.u * (f.h / 2.0f), direction, length, mask);
    list.Cast(f.p, direction, length, mask);
    list.Cast(f.p + f.u * (f.h / 2.0f), direction, length, mask);
    return list.Joined();
}

bool CapsuleBelowOn(const CapsuleFrame& f, float side, float distance, int32_t mask)
{
    // `side` is 1 for right and -1 for left. At 0.9 of the radius the ray stays inside the
    // capsule's width, so a wall touching the side is not taken for ground: radius 0.5 puts it
    // 0.45 from the axis.
    return CapsuleRay(f.p + f.right * (side * 0.9f * f.r), -f.u, f.h / 2.0f + kCapsuleSkin + distance, mask);
}

bool CapsuleBelow(const CapsuleFrame& f, float distance, int32_t mask)
{
    return CapsuleBelowOn(f, 1.0f, distance, mask) || CapsuleBelowOn(f, -1.0f, distance, mask);
}

bool CapsuleAbove(const CapsuleFrame& f, int32_t mask)
{
    const float length = f.h / 2.0f + kCapsuleSkin;
    return CapsuleRay(f.p - f.right * (0.9f * f.r), f.u, length, mask) || CapsuleRay(f.p + f.right * (0.9f * f.r), f.u, length, mask);
}

bool CapsuleSide(const CapsuleFrame& f, float sign, int32_t mask)
{
    const float length = f.r + kCapsuleSkin;
    // `sign` is 1 for right and -1 for left. One ray from each tip; CapsuleSideHits casts a third
    // from the centre.
    return CapsuleRay(f.p - f.u * (f.h / 2.0f), f.right * sign, length, mask) ||
           CapsuleRay(f.p + f.u * (f.h / 2.0f), f.right * sign, length, mask);
}

RaycastHitArray* CapsuleCircles(Vector3 top, Vector3 bottom, float r, int32_t mask)
{
    top.z = 0.0f;
    bottom.z = 0.0f;
    CapsuleHitList list;
    // Ends short of the surface, so a collider that merely touches the capsule is not found inside
    // it.
    const float length = 0.95f * r;
    // Ends at equal height, as in a capsule no taller than its diameter, are covered by one full
    // circle of eight rays, 45 degrees apart, around the top point.
    if (top.y == bottom.y)
    {
        for (int32_t k = 0; k < 8; ++k)
        {
            const float a = static_cast<float>(k) * kCapsulePi / 4.0f;
            list.Cast(top, Vector3(std::cos(a), std::sin(a), 0.0f), length, mask);
        }
        return list.Joined();
    }
    // Sorted by height, because a capsule turned upside down has its top point below its bottom
    // point, and the half circles must face away from each other.
    const Vector3 upper = top.y > bottom.y ? top : bottom;
    const Vector3 lower = top.y > bottom.y ? bottom : top;
    // Five rays from 0 to 180 degrees cover the upper half circle; the same directions negated
    // cover the lower one.
    for (int32_t k = 0; k <= 4; ++k)
    {
        const float a = static_cast<float>(k) * kCapsulePi / 4.0f;
        const Vector3 direction(std::cos(a), std::sin(a), 0.0f);
        list.Cast(upper, direction, length, mask);
        list.Cast(lower, -direction, length, mask);
    }
    return list.Joined();
}

RaycastHitArray* CapsuleSides(const CapsuleFrame& f, int32_t mask)
{
    CapsuleHitList list;
    const float topY = f.p.y + f.h / 2.0f - f.r;
    const float bottomY = f.p.y - f.h / 2.0f + f.r;
    // A capsule no taller than its diameter has no straight middle, and the result is an empty
    // list.
    if (!(topY > bottomY))
        return list.Joined();
    const float span = topY - bottomY;
    // Rows lie at most a quarter unit apart, and the minimum of 2 gives even a short middle one
    // row. Height 2 and radius 0.5 leave a span of 1, so n is 4 and the rows lie at a quarter,
    // half and three quarters of it.
    const int32_t n = std::max(2, static_cast<int32_t>(std::ceil(span * 4.0f)));
    const float length = 0.95f * f.r;
    // The ends of the span are left out, since CapsuleCircles already casts level rays from the
    // end points of an upright capsule.
    for (int32_t i = 1; i < n; ++i)
    {
        const Vector3 origin(f.p.x, bottomY + span * static_cast<float>(i) / static_cast<float>(n), 0.0f);
        list.Cast(origin, Vector3(-1.0f, 0.0f, 0.0f), length, mask);
        list.Cast(origin, Vector3(1.0f, 0.0f, 0.0f), length, mask);
    }
    return list.Joined();
}

RaycastHitArray* CapsuleInside(RaycastHitArray* circles, RaycastHitArray* sides)
{
    CapsuleHitList list;
    list.Append(circles);
    list.Append(sides);
    return list.Joined();
}
}

float CapsuleHelper::GetHeight(Controller* controller)
{
    Framework::Required(controller);
    // A height below the diameter is raised to it: height 0.5 with radius 0.5 counts as 1, which
    // keeps the end points from changing places.
    return std::max(controller->get_height(), controller->get_radius() * 2.0f);
}

bool CapsuleHelper::GetCapsulePoints(Controller* controller, Vector3& topPoint, Vector3& bottomPoint)
{
    // A controller that is not alive brings a warning, zeroed points and false, so callers must
    // check the result before using the points.
    if (!Framework::IsAlive(controller))
    {
        Framework::LogWarning(Framework::RealTimeInBraces() +
                              "Cannot find capsule points of a null CharacterController.");
        topPoint = Vector3(0.0f, 0.0f, 0.0f);
        bottomPoint = Vector3(0.0f, 0.0f, 0.0f);
        return false;
    }
    const CapsuleFrame f = CapsuleFrameOf(controller);
    // These are the centres of the round ends, not the tips: height 2 and radius 0.5 put them 0.5
    // above and below the centre.
    topPoint = f.p + f.u * (f.h / 2.0f - f.r);
    bottomPoint = f.p + f.u * (f.r - f.h / 2.0f);
    return true;
}

RaycastHitArray* CapsuleHelper::GetLeftHits(ICapsule* capsule, float distance, int32_t bitLayermask)
{
    return CapsuleSideHits(CapsuleFrameOf(capsule), -1.0f, distance, bitLayermask);
}

RaycastHitArray* CapsuleHelper::GetRightHits(ICapsule* capsule, float distance, int32_t bitLayerMask)
{
    return CapsuleSideHits(CapsuleFrameOf(capsule), 1.0f, distance, bitLayerMask);
}

RaycastHitArray* CapsuleHelper::GetTopHits(ICapsule* capsule, int32_t bitLayerMask)
{
    const CapsuleFrame f = CapsuleFrameOf(capsule);
    CapsuleHitList list;
    // Runs the full height from the centre, where CapsuleAbove uses half, so it also lists what
    // lies up to half a height above the top.
    list.Cast(f.p - f.right * (0.9f * f.r), f.u, f.h + kCapsuleSkin, bitLayerMask);
    list.Cast(f.p + f.right * (0.9f * f.r), f.u, f.h + kCapsuleSkin, bitLayerMask);
    return list.Joined();
}

RaycastHitArray* CapsuleHelper::GetBottomHits(ICapsule* capsule, float distance, int32_t bitLayerMask)
{
    const CapsuleFrame f = CapsuleFrameOf(capsule);
    CapsuleHitList list;
    // Half the height leads from the centre to the bottom tip; `distance` is how far below it to
    // look.
    const float length = f.h / 2.0f + kCapsuleSkin + distance;
    list.Cast(f.p - f.right * (0.9f * f.r), -f.u, length, bitLayerMask);
    list.Cast(f.p + f.right * (0.9f * f.r), -f.u, length, bitLayerMask);
    return list.Joined();
}

bool CapsuleHelper::HitBelow(Controller* controller, float distance, int32_t bitLayerMask)
{
    return CapsuleBelow(CapsuleFrameOf(controller), distance, bitLayerMask);
}

bool CapsuleHelper::HitBelow(ICapsule* capsule, float distance, int32_t bitLayerMask)
{
    return CapsuleBelow(CapsuleFrameOf(capsule), distance, bitLayerMask);
}

bool CapsuleHelper::HitBelowOnLeft(Controller* controller, float distance, int32_t bitLayerMask)
{
    return CapsuleBelowOn(CapsuleFrameOf(controller), -1.0f, distance, bitLayerMask);
}

bool CapsuleHelper::HitBelowOnLeft(ICapsule* capsule, float distance, int32_t bitLayerMask)
{
    return CapsuleBelowOn(CapsuleFrameOf(capsule), -1.0f, distance, bitLayerMask);
}

bool CapsuleHelper::HitBelowOnRight(Controller* controller, float distance, int32_t bitLayerMask)
{
    return CapsuleBelowOn(CapsuleFrameOf(controller), 1.0f, distance, bitLayerMask);
}

bool CapsuleHelper::HitBelowOnRight(ICapsule* capsule, float distance, int32_t bitLayerMask)
{
    return CapsuleBelowOn(CapsuleFrameOf(capsule), 1.0f, distance, bitLayerMask);
}

bool CapsuleHelper::HitAbove(Controller* controller, int32_t bitLayerMask)
{
    return CapsuleAbove(CapsuleFrameOf(controller), bitLayerMask);
}

bool CapsuleHelper::HitAbove(ICapsule* capsule, int32_t bitLayerMask)
{
    return CapsuleAbove(CapsuleFrameOf(capsule), bitLayerMask);
}

bool CapsuleHelper::HitRight(Controller* controller, int32_t bitLayerMask)
{
    return CapsuleSide(CapsuleFrameOf(controller), 1.0f, bitLayerMask);
}

bool CapsuleHelper::HitRight(ICapsule* capsule, int32_t bitLayerMask)
{
    return CapsuleSide(CapsuleFrameOf(capsule), 1.0f, bitLayerMask);
}

bool CapsuleHelper::HitLeft(Controller* controller, int32_t bitLayerMask)
{
    return CapsuleSide(CapsuleFrameOf(controller), -1.0f, bitLayerMask);
}

bool CapsuleHelper::HitLeft(ICapsule* capsule, int32_t bitLayerMask)
{
    return CapsuleSide(CapsuleFrameOf(capsule), -1.0f, bitLayerMask);
}

RaycastHitArray* CapsuleHelper::InsideHit(Controller* controller, int32_t bitLayerMask)
{
    Vector3 top;
    Vector3 bottom;
    const bool found = GetCapsulePoints(controller, top, bottom);
    // The radius is read only after the points were found; otherwise an empty array takes the
    // place of the circles.
    RaycastHitArray* circles = found ? CapsuleCircles(top, bottom, controller->get_radius(), bitLayerMask)
                                     : ScriptNewArray<SE::RaycastHit>(0);
    return CapsuleInside(circles, CapsuleSides(CapsuleFrameOf(controller), bitLayerMask));
}

RaycastHitArray* CapsuleHelper::InsideHit(ICapsule* capsule, int32_t bitLayerMask)
{
    const CapsuleFrame f = CapsuleFrameOf(capsule);
    // The end points come from the capsule itself, while the controller overload derives them from
    // height and radius.
    return CapsuleInside(CapsuleCircles(capsule->get_topPoint(), capsule->get_bottomPoint(), f.r, bitLayerMask),
                  CapsuleSides(f, bitLayerMask));
}
}

// Registers no field or method of the helper with the script runtime.
SCRIPT_MEMBERS(Corvane::Speck::CapsuleHelper)
{
}
