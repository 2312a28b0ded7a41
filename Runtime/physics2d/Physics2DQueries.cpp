/*
 * Answers ray, segment and point queries by reducing them to two walks of the physics world: a ray
 * cast in LinecastAll and a box query in OverlapPointAll. Raycast goes through RaycastAll to
 * LinecastAll, which can also ask OverlapPointAll for the colliders around the start.
 * GetRayIntersectionAll casts the 3D ray's projection the same way and then meets each candidate's
 * depth plane. Both library callbacks filter through AdmittedCollider. The settings are read anew
 * for each query, and nothing is kept between calls.
 */
#include "Runtime/physics2d/Physics2DQueries.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>

#include "Runtime/core/gameobjects/GameObject.h"
#include "Runtime/core/modules/IRaycast.h"
#include "Runtime/core/transform/Transform.h"
#include "Runtime/physics2d/Collider2D.h"
#include "Runtime/physics2d/Physics2DManager.h"
#include "Runtime/physics2d/Physics2DSettings.h"
#include "Runtime/physics2d/box2d/Box2DWorld.h"

namespace physics2d_queries
{
constexpr float kLargestFloat = 3.4028235e38f;
constexpr float kInfinity = std::numeric_limits<float>::infinity();
// Segments this short (squared) are points: no ray is cast, start hits have no normal.
constexpr float kMinimumSegmentLengthSquared = 1.4210855e-14f;

// These defaults hold while no settings object exists: triggers are hit and colliders around the
// start are reported.
struct QuerySettings
{
    bool hitTriggers = true;
    bool startInColliders = true;
};

QuerySettings GetQuerySettings()
{
    QuerySettings settings;
    if (const Physics2DSettings* physics = GetPhysics2DSettings())
    {
        settings.hitTriggers = physics->GetRaycastsHitTriggers();
        settings.startInColliders = physics->GetRaycastsStartInColliders();
    }
    return settings;
}

// Works on the caller's copies. A range of 5 to -5 becomes -5 to 5. If a bound is not a number,
// the later depth test fails for every collider.
void NormalizeDepths(float& minDepth, float& maxDepth)
{
    if (minDepth == -kInfinity)
        minDepth = -kLargestFloat;
    if (maxDepth == kInfinity)
        maxDepth = kLargestFloat;
    if (!(minDepth < maxDepth))
        std::swap(minDepth, maxDepth);
}

// A collider without a game object or transform counts as lying at depth 0.
float DepthOf(const Collider2D& collider)
{
    GameObject* gameObject = collider.GetGameObject();
    auto* transform = gameObject != nullptr ? static_cast<Transform*>(gameObject->GetTransformComponent()) : nullptr;
    return transform != nullptr ? transform->GetPosition().z : 0.0f;
}

// The fixture's collider when the query may see it, else null.
Collider2D* AdmittedCollider(Box2DFixture fixture, bool hitTriggers, int layerMask, float minDepth, float maxDepth)
{
    if (fixture.IsSensor() && !hitTriggers)
        return nullptr;
    // The cast is unchecked, so a fixture's user data must be its Collider2D or null.
    auto* collider = static_cast<Collider2D*>(fixture.GetUserData());
    GameObject* gameObject = collider != nullptr ? collider->GetGameObject() : nullptr;
    // One shared bit is enough to pass, and a layer mask of 0 admits nothing.
    if (gameObject == nullptr || (static_cast<uint32_t>(layerMask) & gameObject->GetLayerMask()) == 0)
        return nullptr;
    const float depth = DepthOf(*collider);
    // Both ends are inclusive, so a range of a single depth still finds colliders lying exactly
    // there.
    return depth >= minDepth && depth <= maxDepth ? collider : nullptr;
}

// The comparison also fails for a length that is not a number, which then gives the same result as
// a zero vector.
Vector2f Normalized(const Vector2f& v)
{
    const float length = std::sqrt(v.x * v.x + v.y * v.y);
    return length > 0.0f ? Vector2f{v.x / length, v.y / length} : Vector2f();
}

// Every collider the segment crosses, once, at its nearest hit; the ray is never shortened.
class Raycast2DQuery final : public Box2DRayCastCallback
{
public:
    // Only the records from `first` on are this query's own: what the caller's list held before is left alone.
    Raycast2DQuery(int layerMask, float minDepth, float maxDepth, const Vector2f& start, RaycastHit2DList& hits,
                   size_t first, bool hitTriggers)
        : m_LayerMask(layerMask), m_MinDepth(minDepth), m_MaxDepth(maxDepth), m_Start(start), m_Hits(hits),
          m_First(first), m_HitTriggers(hitTriggers)
    {
    }

    // The return value steers the library: -1 passes over this fixture, and 1 goes on with the
    // whole segment. Returning the fraction would clip the ray at this hit and lose the colliders
    // behind it, since fixtures do not arrive in order of distance.
    float ReportFixture(Box2DFixture fixture, const Vector2f& point, const Vector2f& normal, float fraction) override
    {
        Collider2D* collider = AdmittedCollider(fixture, m_HitTriggers, m_LayerMask, m_MinDepth, m_MaxDepth);
        if (collider == nullptr)
            return -1.0f;
        const float dx = point.x - m_Start.x;
        const float dy = point.y - m_Start.y;
        const float distance = fraction > 0.0f ? std::sqrt(dx * dx + dy * dy) : 0.0f;
        const RaycastHit2D hit{point, point, normal, distance, fraction, collider};
        // A collider can own several fixtures, so the search is by collider. Fixtures hit at 0.6,
        // 0.25 and 0.8 leave one record at 0.25. A start hit already in the list has fraction 0,
        // which no ray hit can undercut, so it stays.
        auto existing = std::find_if(m_Hits.begin() + static_cast<std::ptrdiff_t>(m_First), m_Hits.end(),
                                     [collider](const RaycastHit2D& other) { return other.m_Collider == collider; });
        if (existing == m_Hits.end())
            m_Hits.push_back(hit);
        else if (fraction < existing->m_Fraction)
            *existing = hit;
        return 1.0f;
    }

private:
    int m_LayerMask;
    float m_MinDepth;
    float m_MaxDepth;
    Vector2f m_Start;
    // Borrowed from the caller, so the query must not outlive the list.
    RaycastHit2DList& m_Hits;
    // An index rather than an iterator, because push_back may move the list's storage.
    size_t m_First;
    bool m_HitTriggers;
};

// Gathers each admitted collider that has a fixture containing the point, once however many of its
// fixtures do.
class OverlapPointQuery2D final : public Box2DQueryCallback
{
public:
    OverlapPointQuery2D(const Vector2f& point, int layerMask, float minDepth, float maxDepth, Collider2DList& colliders,
                        bool hitTriggers)
        : m_Point(point), m_LayerMask(layerMask), m_MinDepth(minDepth), m_MaxDepth(maxDepth), m_Colliders(colliders),
          m_HitTriggers(hitTriggers)
    {
    }

    bool ReportFixture(Box2DFixture fixture) override
    {
        Collider2D* collider = AdmittedCollider(fixture, m_HitTriggers, m_LayerMask, m_MinDepth, m_MaxDepth);
        // The box query compares bounds only, so a fixture reported here may still miss the point;
        // TestPoint decides on the real shape. It comes last, after the cheaper tests.
        if (collider != nullptr && std::find(m_Colliders.begin(), m_Colliders.end(), collider) == m_Colliders.end() &&
            fixture.TestPoint(m_Point))
            m_Colliders.push_back(collider);
        // Returning false would end the walk at this fixture and lose the remaining colliders.
        return true;
    }

private:
    Vector2f m_Point;
    int m_LayerMask;
    float m_MinDepth;
    float m_MaxDepth;
    Collider2DList& m_Colliders;
    bool m_HitTriggers;
};
}

int Physics2DManager::LinecastAll(const Vector2f& start, const Vector2f& end, int layerMask, RaycastHit2DList& hits,
                                  float minDepth, float maxDepth)
{
    using namespace physics2d_queries;
    // The hits go after whatever the caller's list holds; the count returned is this segment's own.
    const size_t first = hits.size();
    Box2DWorld* world = GetPhysics2DWorld();
    if (world == nullptr)
        return 0;
    NormalizeDepths(minDepth, maxDepth);
    const QuerySettings settings = GetQuerySettings();
    const Vector2f segment{end.x - start.x, end.y - start.y};
    const float lengthSquared = segment.x * segment.x + segment.y * segment.y;
    // The start hits must be in the list before the ray is cast: Raycast2DQuery then finds them
    // and adds no second record for the same collider.
    if (settings.startInColliders)
    {
        Collider2DList inside;
        OverlapPointAll(start, layerMask, inside, minDepth, maxDepth);
        // A start hit has no surface normal, so it gets the direction back along the segment: a
        // segment of (3, 4) gives (-0.6, -0.8).
        const Vector2f normal =
            lengthSquared > kMinimumSegmentLengthSquared ? Normalized(Vector2f{-segment.x, -segment.y}) : Vector2f();
        for (Collider2D* collider : inside)
            hits.push_back(RaycastHit2D{start, start, normal, 0.0f, 0.0f, collider});
    }
    // A segment with a coordinate that is not a number also fails this comparison and never
    // reaches the library.
    if (lengthSquared > kMinimumSegmentLengthSquared)
    {
        Raycast2DQuery query(layerMask, minDepth, maxDepth, start, hits, first, settings.hitTriggers);
        world->RayCast(query, start, end);
    }
    // Stable: the colliders holding the start stay in depth order.
    std::stable_sort(hits.begin() + static_cast<std::ptrdiff_t>(first), hits.end(),
                     [](const RaycastHit2D& a, const RaycastHit2D& b) { return a.m_Fraction < b.m_Fraction; });
    return static_cast<int>(hits.size() - first);
}

// Turns origin, direction and distance into a segment for LinecastAll. A zero direction leaves
// both ends at the origin, so only colliders holding that point can be found.
int Physics2DManager::RaycastAll(const Vector2f& origin, const Vector2f& direction, int layerMask,
                                 RaycastHit2DList& hits, float distance, float minDepth, float maxDepth)
{
    using namespace physics2d_queries;
    const Vector2f unit = Normalized(direction);
    const bool unbounded = distance == kInfinity;
    const float range = unbounded ? kPhysics2DUnboundedRayLength : distance;
    Vector2f end{origin.x + unit.x * range, origin.y + unit.y * range};
    // The length is measured again from the computed end, since a finite distance can still
    // overflow. With 1e30 the squares exceed the float range, so the end moves to 100000 units.
    // That ray is not unbounded, and its fractions stay fractions of the shortened segment.
    const float dx = end.x - origin.x;
    const float dy = end.y - origin.y;
    if (!std::isfinite(std::sqrt(dx * dx + dy * dy)))
        end = Vector2f{origin.x + unit.x * kPhysics2DUnboundedRayLength, origin.y + unit.y * kPhysics2DUnboundedRayLength};
    // Marks where this cast's records begin, so that the scaling below leaves earlier ones alone.
    // An unbounded hit at fraction 0.25 is reported as 25000.
    const size_t first = hits.size();
    const int count = LinecastAll(origin, end, layerMask, hits, minDepth, maxDepth);
    // A ray without end reports how far along it each hit lies.
    if (unbounded)
        for (size_t i = first; i < hits.size(); ++i)
            hits[i].m_Fraction *= kPhysics2DUnboundedRayLength;
    return count;
}

int Physics2DManager::Raycast(const Vector2f& origin, const Vector2f& direction, int layerMask, RaycastHit2D* results,
                              int maxResults, float distance, float minDepth, float maxDepth)
{
    if (maxResults <= 0 || results == nullptr)
        return 0;
    RaycastHit2DList hits;
    const int found = RaycastAll(origin, direction, layerMask, hits, distance, minDepth, maxDepth);
    // The list is sorted by fraction, so a cut keeps the nearest hits: five found with room for
    // two returns the first two.
    const int count = std::min(found, maxResults);
    std::copy(hits.begin(), hits.begin() + count, results);
    return count;
}

int Physics2DManager::GetRayIntersectionAll(const Ray& ray, int layerMask, RaycastHit2DList& hits, float distance)
{
    using namespace physics2d_queries;
    hits.clear();
    const Vector3f& origin = ray.origin;
    const float length =
        std::sqrt(ray.direction.x * ray.direction.x + ray.direction.y * ray.direction.y + ray.direction.z * ray.direction.z);
    // With a unit direction, the parameter t below is also the distance travelled.
    const Vector3f direction = length > 0.0f ? ray.direction * (1.0f / length) : Vector3f::Zero();
    const bool unbounded = distance == kInfinity;
    const float range = unbounded ? kPhysics2DUnboundedRayLength : distance;
    // A ray that hardly changes depth crosses no collider's plane.
    if (!(std::fabs(range * direction.z) >= 1e-6f))
        return 0;
    RaycastHit2DList candidates;
    // Any point where the ray meets a collider lies on its projection into the plane, so this cast
    // yields every candidate worth testing. A ray from depth 10 going 20 units towards -z passes
    // the range 10 to -10, which LinecastAll swaps. Planes beyond the ray's end are dropped by
    // this range.
    LinecastAll(Vector2f{origin.x, origin.y},
                Vector2f{origin.x + range * direction.x, origin.y + range * direction.y}, layerMask, candidates,
                origin.z, origin.z + range * direction.z);
    // Nearest plane first: ascending depth for a ray going towards +z, descending otherwise.
    const bool ascending = direction.z > 0.0f;
    // LinecastAll sorted by distance in the plane, which says nothing about which depth the ray
    // reaches first. Colliders at equal depth keep that earlier order.
    std::stable_sort(candidates.begin(), candidates.end(), [ascending](const RaycastHit2D& a, const RaycastHit2D& b) {
        const float depthA = DepthOf(*a.m_Collider);
        const float depthB = DepthOf(*b.m_Collider);
        return ascending ? depthA < depthB : depthA > depthB;
    });
    // Taken by value, as the record is rewritten before it is added to the results.
    for (RaycastHit2D hit : candidates)
    {
        // The plane z = depth: t = (depth - origin.z) / direction.z.
        if (std::fabs(direction.z) < 1e-6f)
            continue;
        // From origin.z -10 with direction.z 0.5, a collider at depth 0 gives t = 20. Planes at or
        // behind the origin give no positive t and are skipped.
        const float t = (DepthOf(*hit.m_Collider) - origin.z) / direction.z;
        if (!(t > 0.0f))
            continue;
        const Vector2f point{origin.x + t * direction.x, origin.y + t * direction.y};
        // A point that is not a number would pass the shape's inside test: it meets no plane.
        if (!std::isfinite(point.x) || !std::isfinite(point.y) || !hit.m_Collider->OverlapPoint(point))
            continue;
        // The centroid and normal stay those of the planar cast.
        hit.m_Point = point;
        hit.m_Distance = t;
        // With a range of 40, a t of 20 is stored as 0.5; for an unbounded ray it stays 20.
        hit.m_Fraction = unbounded ? t : t / range;
        hits.push_back(hit);
    }
    return static_cast<int>(hits.size());
}

int Physics2DManager::GetRayIntersection(const Ray& ray, int layerMask, RaycastHit2D* results, int maxResults,
                                         float distance)
{
    if (maxResults <= 0 || results == nullptr)
        return 0;
    RaycastHit2DList hits;
    const int found = GetRayIntersectionAll(ray, layerMask, hits, distance);
    const int count = std::min(found, maxResults);
    std::copy(hits.begin(), hits.begin() + count, results);
    return count;
}

int Physics2DManager::OverlapPointAll(const Vector2f& point, int layerMask, Collider2DList& colliders, float minDepth,
                                      float maxDepth)
{
    using namespace physics2d_queries;
    // Cleared before the early returns, so a failed query leaves no old entries behind.
    colliders.clear();
    Box2DWorld* world = GetPhysics2DWorld();
    if (world == nullptr)
        return 0;
    // A point that is not a number fails every bounds and inside test the library makes, so it
    // would be found inside every shape it is tried against: it overlaps nothing.
    if (!std::isfinite(point.x) || !std::isfinite(point.y))
        return 0;
    NormalizeDepths(minDepth, maxDepth);
    OverlapPointQuery2D query(point, layerMask, minDepth, maxDepth, colliders, GetQuerySettings().hitTriggers);
    // The box has no extent: both of its corners are the point.
    world->QueryAABB(query, point, point);
    std::stable_sort(colliders.begin(), colliders.end(),
                     [](const Collider2D* a, const Collider2D* b) { return DepthOf(*a) < DepthOf(*b); });
    return static_cast<int>(colliders.size());
}

Collider2D* Physics2DManager::OverlapPoint(const Vector2f& point, int layerMask, float minDepth, float maxDepth)
{
    Collider2DList colliders;
    // The list is in ascending depth, so the front is the collider with the smallest z.
    return OverlapPointAll(point, layerMask, colliders, minDepth, maxDepth) > 0 ? colliders.front() : nullptr;
}
