/*
 * Answers ray casts, sweeps and overlap tests by asking the kit's scene, actor or shape and
 * translating its hits into engine hits. Infinite distances are first made finite, and colliders
 * are recovered from the user data of the kit shapes. On top of this sits the raycast interface,
 * whose hits carry instance IDs instead of pointers. Its single ray goes through the physics
 * manager, while its batch test collects nearby shapes once and tests the segments against them.
 */
#include "Runtime/dynamics/PhysicsQueries.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "Runtime/core/modules/ModuleInterfaces.h"
#include "Runtime/core/modules/RaycastBoxes.h"
#include "Runtime/dynamics/Collider.h"
#include "Runtime/dynamics/PhysicsManager.h"
#include "Runtime/dynamics/Rigidbody.h"
#include "Runtime/dynamics/kit/KitActor.h"
#include "Runtime/dynamics/kit/KitScene.h"
#include "Runtime/dynamics/kit/KitShape.h"

// Only positive infinity is replaced; finite values, negative infinity and NaN pass through
// unchanged.
float RaycastDistance(float maxDistance)
{
    return std::isinf(maxDistance) && maxDistance > 0.0f ? std::numeric_limits<float>::max() : maxDistance;
}

// Sweeps multiply the direction by this distance, so it must be finite: infinity times a zero
// component would give NaN. An infinite request becomes 1e6, while 50 stays 50.
float CastDistance(float maxDistance)
{
    return std::isinf(maxDistance) && maxDistance > 0.0f ? kMaxCastDistance : maxDistance;
}

// The kit shape must be set, since it is dereferenced for its user data, which holds the owning
// collider.
void ConvertKitHit(const KitRaycastHit& kitHit, RaycastHit& hit)
{
    hit.point = kitHit.worldImpact;
    hit.normal = kitHit.worldNormal;
    hit.faceID = static_cast<int>(kitHit.faceID);
    hit.distance = kitHit.distance;
    hit.uv = Vector2f{kitHit.u, kitHit.v};
    hit.collider = static_cast<Collider*>(kitHit.shape->GetUserData());
}

// maxDistance must be the same finite length that scaled the sweep's direction, not the caller's
// raw value.
void ConvertSweepHit(const KitSweepHit& kitHit, float maxDistance, RaycastHit& hit)
{
    hit.collider = static_cast<Collider*>(kitHit.hitShape->GetUserData());
    hit.point = kitHit.point;
    hit.normal = kitHit.normal;
    hit.faceID = static_cast<int>(kitHit.faceID);
    // The kit reports a fraction of the sweep: t = 0.25 over a distance of 20 gives 5.
    hit.distance = kitHit.t * maxDistance;
    hit.uv = Vector2f{0.0f, 0.0f};
}

// Queries of the physics manager

bool PhysicsManager::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, uint32_t layerMask)
{
    KitScene* scene = GetActiveScene();
    KitRaycastHit kitHit;
    // A missing scene counts as a miss. On a miss the caller's hit is left untouched.
    if (scene == nullptr ||
        !scene->RaycastClosestShape(ray.origin, ray.direction, kKitAllShapes, kitHit, layerMask,
                                    RaycastDistance(maxDistance)))
        return false;
    ConvertKitHit(kitHit, hit);
    return true;
}

// Cheaper question than Raycast: any shape will do, so no hit is filled in.
bool PhysicsManager::RaycastTest(const Ray& ray, float maxDistance, uint32_t layerMask)
{
    KitScene* scene = GetActiveScene();
    return scene != nullptr &&
           scene->RaycastAnyShape(ray.origin, ray.direction, kKitAllShapes, layerMask, RaycastDistance(maxDistance));
}

const std::vector<RaycastHit>& PhysicsManager::RaycastAll(const Ray& ray, float maxDistance, uint32_t layerMask)
{
    // Appends every hit and asks for more.
    class RaycastCollector final : public KitRaycastReport
    {
    public:
        explicit RaycastCollector(std::vector<RaycastHit>& hits) : m_Hits(hits) {}
        bool OnHit(const KitRaycastHit& kitHit) override
        {
            m_Hits.emplace_back();
            ConvertKitHit(kitHit, m_Hits.back());
            return true;
        }

    private:
        std::vector<RaycastHit>& m_Hits;
    };
    // One list shared by all calls, which keeps its capacity between them. The returned reference
    // shows the next call's hits once that call is made, so copy what must last.
    static std::vector<RaycastHit> hits;
    hits.clear();
    if (KitScene* scene = GetActiveScene())
    {
        RaycastCollector collector(hits);
        scene->RaycastAllShapes(ray.origin, ray.direction, collector, kKitAllShapes, layerMask,
                                RaycastDistance(maxDistance));
    }
    return hits;
}

bool PhysicsManager::CapsuleCast(const Vector3f& point1, const Vector3f& point2, float radius,
                                 const Vector3f& direction, RaycastHit& hit, uint32_t layerMask, float maxDistance)
{
    KitScene* scene = GetActiveScene();
    if (scene == nullptr)
        return false;
    // Used twice below, to scale the direction and to turn the hit's fraction back into a length;
    // the two must agree.
    float distance = CastDistance(maxDistance);
    KitSweepHit kitHit;
    if (!scene->LinearCapsuleSweep(point1, point2, radius, direction * distance, kKitAllShapes, kitHit, layerMask))
        return false;
    ConvertSweepHit(kitHit, distance, hit);
    return true;
}

const std::vector<Collider*>& PhysicsManager::OverlapSphere(const Vector3f& center, float radius,
                                                            uint32_t layerMask)
{
    // Results live in a member, so the returned reference is overwritten by the next OverlapSphere
    // call. Clearing first also makes the no-scene case return an empty list.
    m_OverlapResults.clear();
    KitScene* scene = GetActiveScene();
    if (scene == nullptr)
        return m_OverlapResults;
    // The kit stops at the buffer's size: a full buffer asks again with a larger one.
    std::vector<KitShape*> shapes(64);
    for (;;)
    {
        uint32_t count = scene->OverlapSphereShapes(center, radius, kKitAllShapes,
                                                    static_cast<uint32_t>(shapes.size()), shapes.data(), layerMask);
        // A count equal to the size may hide further shapes, so only a smaller count is final.
        // With exactly 64 overlaps the first pass looks full, the second asks with 128 slots, gets
        // 64 and stops.
        if (count < shapes.size())
        {
            shapes.resize(count);
            break;
        }
        shapes.resize(shapes.size() * 2);
    }
    for (KitShape* shape : shapes)
        m_OverlapResults.push_back(static_cast<Collider*>(shape->GetUserData()));
    return m_OverlapResults;
}

bool PhysicsManager::CheckSphere(const Vector3f& center, float radius, uint32_t layerMask)
{
    KitScene* scene = GetActiveScene();
    return scene != nullptr && scene->CheckOverlapSphere(center, radius, kKitAllShapes, layerMask);
}

// Sweeps of a rigidbody's shapes

bool Rigidbody::SweepTest(const Vector3f& direction, RaycastHit& hit, float maxDistance)
{
    // Without a kit actor there is nothing to sweep, so the test reports no hit.
    if (m_Actor == nullptr)
        return false;
    float distance = CastDistance(maxDistance);
    KitSweepHit kitHit;
    if (m_Actor->LinearSweep(direction * distance, false, &kitHit, 1) == 0)
        return false;
    ConvertSweepHit(kitHit, distance, hit);
    return true;
}

const std::vector<RaycastHit>& Rigidbody::SweepTestAll(const Vector3f& direction, float maxDistance)
{
    // Shared by every rigidbody: a sweep of another body replaces the contents of a list returned
    // earlier.
    static std::vector<RaycastHit> hits;
    hits.clear();
    if (m_Actor == nullptr)
        return hits;
    float distance = CastDistance(maxDistance);
    // A fixed buffer, so at most kMaxSweepHits hits are returned, however many shapes lie in the
    // way.
    KitSweepHit kitHits[KitActor::kMaxSweepHits];
    uint32_t count = m_Actor->LinearSweep(direction * distance, true, kitHits, KitActor::kMaxSweepHits);
    hits.resize(count);
    for (uint32_t i = 0; i < count; ++i)
        ConvertSweepHit(kitHits[i], distance, hits[i]);
    return hits;
}

// The ray test of one collider

bool Collider::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance)
{
    // Tests this collider's shape alone, with no scene and no layer mask involved.
    if (m_Shape == nullptr)
        return false;
    KitRaycastHit kitHit;
    if (!m_Shape->Raycast(ray.origin, ray.direction, RaycastDistance(maxDistance), kitHit))
        return false;
    ConvertKitHit(kitHit, hit);
    return true;
}

// The raycast interface

namespace
{
// Non-null while the raycast interface exists; it makes creating or destroying twice harmless.
PhysicsRaycast* gPhysicsRaycast = nullptr;

RaycastInterfaceHit ToInterfaceHit(const Vector3f& point, const Vector3f& normal, Collider& collider)
{
    RaycastInterfaceHit hit;
    hit.point = point;
    hit.normal = normal;
    hit.colliderInstanceID = collider.GetInstanceID();
    Rigidbody* body = collider.GetAttachedRigidbody();
    // A collider without a rigidbody reports its own ID as the body, so the field always names an
    // object.
    hit.bodyInstanceID = body != nullptr ? body->GetInstanceID() : collider.GetInstanceID();
    return hit;
}

// Grows on both sides: a range of 1 to 2 grown by 0.5 becomes 0.5 to 2.5.
void GrowBox(Vector3f& min, Vector3f& max, float by)
{
    min -= Vector3f(by, by, by);
    max += Vector3f(by, by, by);
}

// Bounds are inclusive, so boxes that merely share a face count: 0 to 1 touches 1 to 2. All three
// axes must overlap.
bool BoxesTouch(const Vector3f& min0, const Vector3f& max0, const Vector3f& min1, const Vector3f& max1)
{
    return min0.x <= max1.x && max0.x >= min1.x && min0.y <= max1.y && max0.y >= min1.y && min0.z <= max1.z &&
           max0.z >= min1.z;
}
}

bool PhysicsRaycast::Raycast(const Ray& ray, float maxDistance, uint32_t layerMask, RaycastInterfaceHit& hit)
{
    PhysicsManager* manager = GetPhysicsManagerPointer();
    RaycastHit found;
    // A hit whose shape names no collider is treated as a miss, because the interface hit needs a
    // collider for its IDs.
    if (manager == nullptr || !manager->Raycast(ray, found, maxDistance, layerMask) || found.collider == nullptr)
        return false;
    hit = ToInterfaceHit(found.point, found.normal, *found.collider);
    return true;
}

// Finds the nearest non-trigger hit of each segment. Results are packed, with segmentIndex naming
// the segment, so the array needs room for count entries and only the returned number of them is
// written.
int PhysicsRaycast::Intersect(const RaycastSegment* segments, int count, RaycastBatchResult* results,
                              uint32_t layerMask, bool staticOnly)
{
    KitScene* scene = GetActiveScene();
    if (scene == nullptr || count <= 0)
        return 0;
    const float kGrowth = 1e-5f;
    std::vector<BoxRecord> records(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
    {
        const RaycastSegment& segment = segments[i];
        records[i] = BoxRecord{0.0f, {segment.start.x, segment.start.y, segment.start.z},
                               {segment.end.x, segment.end.y, segment.end.z}};
    }
    const MinMaxBox bounds = ComputeBoundsOfBoxRecords(records);
    Vector3f min(bounds.minimum[0], bounds.minimum[1], bounds.minimum[2]);
    Vector3f max(bounds.maximum[0], bounds.maximum[1], bounds.maximum[2]);
    // The small growth gives flat bounds some thickness, for example when every segment lies in
    // one plane.
    GrowBox(min, max, kGrowth);

    KitShape* shapes[kMaxIntersectShapes];
    Vector3f shapeMin[kMaxIntersectShapes], shapeMax[kMaxIntersectShapes];
    // One scene query covers the whole batch. It fills at most kMaxIntersectShapes entries, and
    // only those are tested below.
    uint32_t shapeCount = scene->OverlapAABBShapes(min, max, staticOnly ? kKitStaticShapes : kKitAllShapes,
                                                   kMaxIntersectShapes, shapes, layerMask);
    // The same grown bounds are kept in two forms: centre and extents for the whole-list test,
    // minimum and maximum for the per-shape test.
    CentreExtentsBox shapeBoxes[kMaxIntersectShapes];
    for (uint32_t s = 0; s < shapeCount; ++s)
    {
        shapes[s]->GetWorldBounds(shapeMin[s], shapeMax[s]);
        GrowBox(shapeMin[s], shapeMax[s], kGrowth);
        const Vector3f centre = (shapeMin[s] + shapeMax[s]) * 0.5f;
        const Vector3f extents = (shapeMax[s] - shapeMin[s]) * 0.5f;
        shapeBoxes[s] = CentreExtentsBox{{centre.x, centre.y, centre.z}, {extents.x, extents.y, extents.z}};
    }

    int resultCount = 0;
    for (int j = 0; j < count; ++j)
    {
        const RaycastSegment& segment = segments[j];
        // Drops a segment early when it meets none of the boxes, before the costlier shape tests.
        if (!IntersectAnyAABB(records[j], shapeBoxes, static_cast<int>(shapeCount)))
            continue;
        Vector3f delta = segment.end - segment.start;
        float length = Magnitude(delta);
        // Also keeps the division below away from zero: a segment this short has no usable
        // direction.
        if (length <= 1e-6f)
            continue;
        Vector3f direction = delta / length;
        Vector3f halfExtent = delta * 0.5f;
        Vector3f center = segment.start + halfExtent;
        // Absolute values are needed because a segment may run towards negative axes. From x = 4
        // to x = 0 the half extent is -2, giving a box of about 0 to 4.
        Vector3f extent(std::fabs(halfExtent.x) + kGrowth, std::fabs(halfExtent.y) + kGrowth,
                        std::fabs(halfExtent.z) + kGrowth);
        Vector3f segmentMin = center - extent, segmentMax = center + extent;

        float best = std::numeric_limits<float>::max();
        KitRaycastHit bestHit;
        Collider* bestCollider = nullptr;
        for (uint32_t s = 0; s < shapeCount; ++s)
        {
            if (!BoxesTouch(segmentMin, segmentMax, shapeMin[s], shapeMax[s]))
                continue;
            KitRaycastHit kitHit;
            bool hitShape;
            {
                // Held for the kit call alone, so batches on other threads wait only for single
                // ray tests.
                std::lock_guard<std::mutex> lock(m_Lock);
                hitShape = shapes[s]->Raycast(segment.start, direction, length, kitHit);
            }
            if (!hitShape)
                continue;
            float distance2 = SqrMagnitude(kitHit.worldImpact - segment.start);
            auto* collider = static_cast<Collider*>(shapes[s]->GetUserData());
            // Squared distances order hits the same way without a square root. Triggers never
            // become the best hit, so a solid collider behind one is still found; on equal
            // distances the earlier shape stays.
            if (distance2 < best && collider != nullptr && !collider->GetIsTrigger())
            {
                best = distance2;
                bestHit = kitHit;
                bestCollider = collider;
            }
        }
        if (bestCollider != nullptr)
        {
            results[resultCount].segmentIndex = j;
            results[resultCount].hit = ToInterfaceHit(bestHit.worldImpact, bestHit.worldNormal, *bestCollider);
            ++resultCount;
        }
    }
    return resultCount;
}

void CreatePhysicsRaycast()
{
    if (gPhysicsRaycast != nullptr)
        return;
    gPhysicsRaycast = new PhysicsRaycast();
    SetIRaycast(gPhysicsRaycast);
}

void DestroyPhysicsRaycast()
{
    if (gPhysicsRaycast == nullptr)
        return;
    // Leaves the registration alone if another implementation has replaced this one. The pointer
    // is withdrawn before the object is deleted, so the registry never keeps a dangling one.
    if (GetIRaycast() == gPhysicsRaycast)
        SetIRaycast(nullptr);
    delete gPhysicsRaycast;
    gPhysicsRaycast = nullptr;
}
