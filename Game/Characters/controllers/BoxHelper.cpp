/*
 * Probes boxes with rays in the z = 0 plane and moves box controllers by what the rays hit.
 * SideFan and VerticalFan step through ray origins and hand each to a visitor, which either
 * collects hits and lets the fan run on, or ends it at the first hit. BoxCast instead sends
 * parallel rays from ten points on the outline. Move relies on BoxCast: it goes sideways first,
 * then up or down, and last lifts the box off the ground, each step starting from the position the
 * one before has written.
 */
#include "Game/Characters/controllers/BoxHelper.h"

#include <cmath>

#include "Game/Characters/controllers/Box.h"
#include "Game/Characters/controllers/CharacterControllerFaces.h"
#include "Game/Framework/FrameworkErrors.h"
#include "Game/Framework/FrameworkLog.h"
#include "Game/Time/GameTime.h"
#include "Platform/ScriptRuntime/ScriptFormatting.h"
#include "ScriptEngine/Mathf.h"

namespace Corvane::Speck
{
namespace SE = RevazErevav;
using SE::RaycastHit;
using SE::Vector2;
using SE::Vector3;

bool PlaneRaycast(Vector2 origin, Vector2 direction, RaycastHit& hit, float distance, int32_t layerMask)
{
    return SE::Physics::Raycast(Vector3(origin.x, origin.y, 0.0f), Vector3(direction.x, direction.y, 0.0f), hit,
                                distance, layerMask);
}

bool PlaneRaycast(Vector2 origin, Vector2 direction, float distance, int32_t layerMask)
{
    return SE::Physics::Raycast(Vector3(origin.x, origin.y, 0.0f), Vector3(direction.x, direction.y, 0.0f), distance,
                                layerMask);
}

RaycastHitArray* PlaneRaycastAll(Vector2 origin, Vector2 direction, float distance, int32_t layerMask)
{
    return SE::Physics::RaycastAll(Vector3(origin.x, origin.y, 0.0f), Vector3(direction.x, direction.y, 0.0f),
                                   distance, layerMask);
}

// Counts first, because the array's length is fixed when it is made, then copies. Both passes skip
// null parts and must agree on that, or the copy would not fit: parts of 2 hits, null and 1 hit
// give an array of 3.
RaycastHitArray* JoinHits(RaycastHitArray* const* parts, int32_t count)
{
    int32_t total = 0;
    for (int32_t i = 0; i < count; ++i)
        total += parts[i] != nullptr ? static_cast<int32_t>(parts[i]->GetLength()) : 0;
    RaycastHitArray* joined = ScriptNewArray<RaycastHit>(total);
    int32_t at = 0;
    for (int32_t i = 0; i < count; ++i)
    {
        if (parts[i] == nullptr)
            continue;
        for (int32_t j = 0; j < static_cast<int32_t>(parts[i]->GetLength()); ++j)
            (*joined)[at++] = (*parts[i])[j];
    }
    return joined;
}

// ---------------------------------------------------------------------------------------------

// Fans

namespace
{
// The side fan's origins: the top centre, then down by a third of the side three times.
template <class Visit>
bool SideFan(IBox* box, bool right, Visit visit)
{
    Framework::Required(box);
    const Vector2 top = right ? box->get_topRightPosition() : box->get_topLeftPosition();
    const Vector2 bottom = right ? box->get_bottomRightPosition() : box->get_bottomLeftPosition();
    // Four rays leave three gaps, so a side 3 high is probed at 0, 1, 2 and 3 below the top. The
    // corners serve only to measure the side.
    const float step = Vector2::Distance(top, bottom) / 3.0f;
    const Vector2 up = box->get_up();
    // The rays start on the centre line, not on the side, so callers must add half the width to
    // the ray length.
    Vector2 origin = box->get_topCenterPosition();
    for (int32_t i = 0; i < BoxHelper::_horizontalRays; ++i)
    {
        if (visit(origin))
            return true;
        // Stepping along the box's own up axis makes the fan turn with the box.
        origin = origin - up * step;
    }
    return false;
}

// The vertical fan's origins: the left centre, then along right by half the edge twice.
template <class Visit>
bool VerticalFan(IBox* box, bool upward, Vector2 first, Visit visit)
{
    const Vector2 left = upward ? box->get_topLeftPosition() : box->get_bottomLeftPosition();
    const Vector2 right = upward ? box->get_topRightPosition() : box->get_bottomRightPosition();
    // Three rays leave two gaps: an edge 2 wide gives a step of 1. The edge is only measured,
    // since the rays start at `first`, which callers place at the left end of the horizontal
    // centre line.
    const float step = Vector2::Distance(left, right) / 2.0f;
    const Vector2 along = box->get_right();
    Vector2 origin = first;
    for (int32_t i = 0; i < BoxHelper::_verticalRays; ++i)
    {
        if (visit(origin))
            return true;
        origin = origin + along * step;
    }
    return false;
}

RaycastHitArray* SideHits(IBox* box, bool right, float distance, int32_t mask)
{
    RaycastHitArray* parts[BoxHelper::_horizontalRays] = {};
    int32_t count = 0;
    const Vector2 direction = right ? box->get_right() : -box->get_right();
    // Half the width brings the ray to the side and `distance` is the reach beyond it: a box 2
    // wide with distance 0.1 needs rays of 1.1.
    const float length = box->get_size().x / 2.0f + distance;
    SideFan(box, right, [&](Vector2 origin) {
        parts[count++] = PlaneRaycastAll(origin, direction, length, mask);
        // Returning false keeps the fan going, so all four slots are filled before they are
        // joined.
        return false;
    });
    return JoinHits(parts, count);
}

bool SideHit(IBox* box, bool right, float distance, int32_t mask)
{
    const Vector2 direction = right ? box->get_right() : -box->get_right();
    const float length = box->get_size().x / 2.0f + distance;
    // The fan ends at the first ray that hits, so later rays are not cast once the answer is
    // known.
    return SideFan(box, right, [&](Vector2 origin) { return PlaneRaycast(origin, direction, length, mask); });
}
}

RaycastHitArray* BoxHelper::GetLeftHits(IBox* box, float distance, int32_t bitLayermask)
{
    return SideHits(box, false, distance, bitLayermask);
}

RaycastHitArray* BoxHelper::GetRightHits(IBox* box, float distance, int32_t bitLayerMask)
{
    return SideHits(box, true, distance, bitLayerMask);
}

RaycastHitArray* BoxHelper::GetTopHits(IBox* box, float distance, int32_t bitLayerMask)
{
    Framework::Required(box);
    RaycastHitArray* parts[_verticalRays] = {};
    int32_t count = 0;
    const Vector2 up = box->get_up();
    // The rays start at mid-height, so half the height is used up before they leave the box.
    const float length = box->get_size().y / 2.0f + distance;
    VerticalFan(box, true, box->get_leftCenterPosition(), [&](Vector2 origin) {
        parts[count++] = PlaneRaycastAll(origin, up, length, bitLayerMask);
        return false;
    });
    return JoinHits(parts, count);
}

// Made on first use with one slot for each downward ray. GetBottomHits stores at most one hit per
// ray, so it cannot run past the end.
RaycastHitArray* BoxHelper::get_bottomHitsBuffer()
{
    if (m_bottomHits == nullptr)
        m_bottomHits = ScriptNewArray<RaycastHit>(_verticalRays);
    return m_bottomHits;
}

// A second buffer, separate from the one GetBottomHits fills, so that KeepSkinWidthAwayBottom can
// pass it as the destination without source and destination being the same array.
RaycastHitArray* BoxHelper::get_cachedBottomHitsBuffer()
{
    if (m_cachedBottomHits == nullptr)
        m_cachedBottomHits = ScriptNewArray<RaycastHit>(_verticalRays);
    return m_cachedBottomHits;
}

int32_t BoxHelper::GetBottomHits(IBox* box, float distance, int32_t bitLayerMask, RaycastHitArray*& hits)
{
    Framework::Required(box);
    RaycastHitArray& stored = *get_bottomHitsBuffer();
    int32_t count = 0;
    const Vector2 down = -box->get_up();
    const float length = box->get_size().y / 2.0f + distance;
    VerticalFan(box, false, box->get_leftCenterPosition(), [&](Vector2 origin) {
        RaycastHit hit = newRaycastHit;
        // A miss leaves no gap: when only the left and right rays hit, they take entries 0 and 1
        // and the count is 2. An entry's index therefore does not tell which ray it came from.
        if (PlaneRaycast(origin, down, hit, length, bitLayerMask))
            stored[count++] = hit;
        return false;
    });
    // `hits` must be an array on entry, even if an empty one, as null raises an error. A longer
    // array is kept, so callers must go by the returned count and not by the array's length.
    if (Framework::Required(hits)->GetLength() < count)
        hits = ScriptNewArray<RaycastHit>(count);
    for (int32_t i = 0; i < count; ++i)
        (*hits)[i] = stored[i];
    return count;
}

bool BoxHelper::HitBelow(IBox* box, float distanceBelowControllerToCheck, int32_t bitLayerMask)
{
    Framework::Required(box);
    const Vector2 down = -box->get_up();
    const float length = box->get_size().y / 2.0f + distanceBelowControllerToCheck;
    // The left end of the horizontal centre line, worked out from position and size; for a Box it
    // equals get_leftCenterPosition.
    const Vector2 first = box->get_position() - box->get_right() * (box->get_size().x / 2.0f);
    return VerticalFan(box, false, first,
                       [&](Vector2 origin) { return PlaneRaycast(origin, down, length, bitLayerMask); });
}

bool BoxHelper::HitAbove(IBox* box, float distance, int32_t bitLayerMask)
{
    Framework::Required(box);
    const Vector2 up = box->get_up();
    const float length = box->get_size().y / 2.0f + distance;
    return VerticalFan(box, true, box->get_leftCenterPosition(),
                       [&](Vector2 origin) { return PlaneRaycast(origin, up, length, bitLayerMask); });
}

bool BoxHelper::HitRight(IBox* box, float distance, int32_t bitLayerMask)
{
    return SideHit(box, true, distance, bitLayerMask);
}

bool BoxHelper::HitLeft(IBox* box, float distance, int32_t bitLayerMask)
{
    return SideHit(box, false, distance, bitLayerMask);
}

bool BoxHelper::HitBelowOnLeft(IBox* box, float distance, int32_t bitLayerMask)
{
    Framework::Required(box);
    // This is the leftmost ray of the fan HitBelow casts. Asked together with HitBelowOnRight, it
    // tells which edge of the box has ground under it.
    return PlaneRaycast(box->get_leftCenterPosition(), -box->get_up(), box->get_size().y / 2.0f + distance,
                        bitLayerMask);
}

bool BoxHelper::HitBelowOnRight(IBox* box, float distance, int32_t bitLayerMask)
{
    Framework::Required(box);
    return PlaneRaycast(box->get_rightCenterPosition(), -box->get_up(), box->get_size().y / 2.0f + distance,
                        bitLayerMask);
}

// ---------------------------------------------------------------------------------------------

// Sweeps

namespace
{
// The ten perimeter points: right and left side at the top, a third, two thirds and the bottom,
// interleaved, then the top and bottom centres.
void PerimeterPoints(IBox* box, Vector2 (&points)[10])
{
    const Vector2 topLeft = box->get_topLeftPosition();
    const Vector2 bottomLeft = box->get_bottomLeftPosition();
    const Vector2 topRight = box->get_topRightPosition();
    const Vector2 up = box->get_up();
    const Vector2 right = box->get_right();
    // The left side is measured once and its step serves both sides, which are equally long in a
    // rectangle.
    const float step = Vector2::Distance(topLeft, bottomLeft) / 3.0f;
    const float halfWidth = Vector2::Distance(topLeft, topRight) / 2.0f;
    for (int32_t i = 0; i < 4; ++i)
    {
        // Even slots run down the right side and odd ones down the left: 0 and 1 are the top
        // corners, 6 and 7 the bottom ones. The order matters to BoxCast, where the lower slot
        // wins a tie.
        points[2 * i] = topRight - up * (step * static_cast<float>(i));
        points[2 * i + 1] = topLeft - up * (step * static_cast<float>(i));
    }
    points[8] = topLeft + right * halfWidth;
    points[9] = bottomLeft + right * halfWidth;
}
}

bool BoxHelper::BoxCast(IBox* box, Vector2 worldDirection, RaycastHit& hitInfo, float distance, int32_t bitLayerMask)
{
    Framework::Required(box);
    // Zero passes this check and is cast as it stands; only lengths below zero are refused.
    if (distance < 0.0f)
    {
        Framework::LogError(std::to_string(GameTime::get_fixedFrameCount()) +
                            " distance must be greater than zero. Instead it is " +
                            ScriptRuntime::FormatFloat(distance, "") + ".");
        // The result is cleared here too, so a caller that ignores the return value does not read
        // the hit of an earlier cast.
        hitInfo = newRaycastHit;
        return false;
    }
    PerimeterPoints(box, raycastStartPositions);
    lastHit = newRaycastHit;
    // Starting from a blank record means that a sweep without hits leaves a blank result.
    hitInfo = lastHit;
    SE::Collider* own = box->get_collider();
    bool found = false;
    for (const Vector2& origin : raycastStartPositions)
    {
        if (!PlaneRaycast(origin, worldDirection, lastHit, distance, bitLayerMask))
            continue;
        // Each ray reports a single hit, so a ray that meets the box's own collider counts as a
        // miss. Without this test a ray starting on the outline could report the box as its own
        // obstacle.
        if (own != nullptr && lastHit.get_collider() == own)
            continue;
        // `!found` lets the first accepted hit replace the blank record, whose distance would
        // otherwise be the one to beat. With distances 0.5, 0.2 and 0.2 the second ray's hit is
        // returned.
        if (!found || lastHit.get_distance() < hitInfo.get_distance())
            hitInfo = lastHit;
        found = true;
    }
    return found;
}

bool BoxHelper::BoxCast(IBox* box, Vector2 worldDirection, float distance, int32_t bitLayerMask)
{
    Framework::Required(box);
    // Local points, unlike the overload above, so this query leaves raycastStartPositions and
    // lastHit as they were.
    Vector2 points[10];
    PerimeterPoints(box, points);
    for (const Vector2& origin : points)
    {
        if (PlaneRaycast(origin, worldDirection, distance, bitLayerMask))
            return true;
    }
    return false;
}

bool BoxHelper::NormalIsFromWall(Vector2 normal)
{
    if (normal.x == normal.y)
        return false;
    // Magnitudes are compared, so facing left or right, up or down makes no difference: (0.8, 0.6)
    // and (-0.8, 0.6) count as walls, (0.6, 0.8) does not.
    return std::fabs(normal.x) > std::fabs(normal.y);
}

// ---------------------------------------------------------------------------------------------

// The reference mover

namespace
{
// The controller half of a box controller: where its placement is read and written.
ICharacterController& BoxBody(IBoxCharacterController* c)
{
    return *c;
}
}

void BoxHelper::Move(IBoxCharacterController* c, Vector2 d)
{
    Framework::Required(c);
    // A disabled controller is left exactly where it is, without even the final lift off the
    // ground.
    if (!c->get_enabled())
        return;
    // Ground contact and height are both read before the sideways step, which may carry the box
    // off its ground or up a slope.
    const bool grounded = c->get_hitBelow();
    const float startY = BoxBody(c).get_position().y;
    if (d.x != 0.0f)
        AttemptHorizontalMovement(c, d);
    float dy = d.y;
    // On the ground and not rising, the box goes down at least as far as it goes sideways, which
    // keeps it on descending slopes of up to 45 degrees: (0.2, 0) gives -0.2, while (0.2, -0.5)
    // keeps -0.5.
    if (!(dy > 0.0f) && grounded)
        dy = std::min(dy, -std::fabs(d.x));
    // Measured from the starting height, so height gained on a slope during the sideways step is
    // taken back until the cast below meets the ground.
    const float targetY = startY + dy;
    const Vector2 position = BoxBody(c).get_position();
    if (position.y != targetY)
    {
        const Vector2 direction = targetY > position.y ? Vector2(0.0f, 1.0f) : Vector2(0.0f, -1.0f);
        float distance = std::fabs(targetY - position.y);
        RaycastHit hit{};
        // The cast reaches one skin further than the move, so a surface just beyond the end also
        // shortens it. A hit at 0.301 allows 0.3; a hit nearer than the skin makes the distance
        // negative and backs the box away.
        if (BoxCast(c, direction, hit, distance + _defaultSkinThickness, c->get_collisionLayerMask()))
            distance = hit.get_distance() - _defaultSkinThickness;
        BoxBody(c).set_position(position + direction * distance);
    }
    // Comes last because it corrects the final position, and it runs even when no vertical move
    // was needed.
    KeepSkinWidthAwayBottom(c);
}

void BoxHelper::AttemptHorizontalMovement(IBoxCharacterController* c, Vector2 d)
{
    const Vector2 start = BoxBody(c).get_position();
    const Vector2 direction = d.x > 0.0f ? Vector2(1.0f, 0.0f) : Vector2(-1.0f, 0.0f);
    RaycastHit hit{};
    if (BoxCast(c, direction, hit, std::fabs(d.x) + _defaultSkinThickness, c->get_collisionLayerMask()))
    {
        BoxBody(c).set_position(BoxBody(c).get_position() + direction * (hit.get_distance() - _defaultSkinThickness));
        // Hands on the part of d.x not yet covered: of a wanted 0.5 stopped after 0.2, 0.3 is left
        // for the slope. Moving left, the rest is negative.
        HorizontalSlopeMovement(c, (start.x + d.x) - BoxBody(c).get_position().x, hit);
        return;
    }
    BoxBody(c).set_position(BoxBody(c).get_position() + direction * std::fabs(d.x));
}

void BoxHelper::HorizontalSlopeMovement(IBoxCharacterController* c, float deltaX, const RaycastHit& blockingHitInfo)
{
    if (deltaX == 0.0f)
        return;
    const Vector2 n = Flat(blockingHitInfo.get_normal());
    // A wall ends the sideways move and the rest is dropped. This also keeps near-vertical
    // tangents out of MovePositionInDirection, which divides by their cosine.
    if (NormalIsFromWall(n))
        return;
    Vector2 tangent;
    // The four cases pick the quarter turn whose tangent points the way deltaX does. Moving right
    // against the normal (-0.6, 0.8), a turn of -90 degrees gives (0.8, 0.6), up the slope.
    if (deltaX > 0.0f && n.y > 0.0f)
        tangent = Flat(SE::Quaternion::Euler(0.0f, 0.0f, -90.0f) * Vector3(n.x, n.y, 0.0f)).get_normalized();
    else if (deltaX > 0.0f)
        tangent = Flat(SE::Quaternion::Euler(0.0f, 0.0f, 90.0f) * Vector3(n.x, n.y, 0.0f));
    else if (n.y > 0.0f)
        tangent = Flat(SE::Quaternion::Euler(0.0f, 0.0f, 90.0f) * Vector3(n.x, n.y, 0.0f));
    else
        tangent = Flat(SE::Quaternion::Euler(0.0f, 0.0f, -90.0f) * Vector3(n.x, n.y, 0.0f));
    MovePositionInDirection(c, tangent, deltaX);
}

void BoxHelper::MovePositionInDirection(IBoxCharacterController* c, Vector2 direction, float deltaX)
{
    const float angle = Vector2::Angle(Vector2(1.0f, 0.0f), direction);
    // Stretches the horizontal rest to a length along the slope: 0.4 along (0.8, 0.6) becomes 0.5.
    // Going left, both deltaX and the cosine are negative, so the length stays positive, as
    // BoxCast requires.
    float distance = deltaX / std::cos(angle * 3.1415927f / 180.0f);
    RaycastHit hit{};
    if (BoxCast(c, direction, hit, distance, c->get_collisionLayerMask()))
        distance = hit.get_distance() - _defaultSkinThickness;
    BoxBody(c).set_position(BoxBody(c).get_position() + direction * distance);
}

void BoxHelper::KeepSkinWidthAwayBottom(IBoxCharacterController* c)
{
    RaycastHitArray* hits = get_cachedBottomHitsBuffer();
    const int32_t count = GetBottomHits(c, _defaultSkinThickness, c->get_collisionLayerMask(), hits);
    // GetBottomHits may have put a longer array in place of the buffer, so the one it used is
    // stored for the next call.
    m_cachedBottomHits = hits;
    if (count < 1)
        return;
    float push = 0.0f;
    // The downward rays start at mid-height, so this is the distance they should measure with the
    // skin gap kept.
    const float half = c->get_height() / 2.0f + _defaultSkinThickness;
    for (int32_t i = 0; i < count; ++i)
        push = std::max(push, half - (*hits)[i].get_distance());
    if (push > 0.0f)
        BoxBody(c).set_position(BoxBody(c).get_position() + BoxBody(c).get_up() * push);
}
}

SCRIPT_MEMBERS(Corvane::Speck::BoxHelper)
{
    SCRIPT_STATIC_FIELD(m_bottomHits).Private();
    SCRIPT_STATIC_FIELD(newRaycastHit).Private();
    SCRIPT_STATIC_FIELD(lastHit).Private();
    SCRIPT_STATIC_FIELD(m_cachedBottomHits).Private();
    SCRIPT_METHOD(NormalIsFromWall);
}
