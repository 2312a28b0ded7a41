// The scene's ray casts, sweeps and overlap tests. Each narrows by the broadphase first
// (the ray's or the swept box's candidates) and then tests the candidates' shapes one by
// one, so groups, static or dynamic actors and the ray-casting flag are judged per shape.
#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>

#include "Runtime/dynamics/kit/KitActor.h"
#include "Runtime/dynamics/kit/KitController.h"
#include "Runtime/dynamics/kit/KitInternals.h"
#include "Runtime/dynamics/kit/KitScene.h"
#include "Runtime/dynamics/kit/KitShape.h"

namespace
{
// The broadphase walks rays of finite length; beyond this no world reaches.
constexpr float kKitBroadphaseRayLength = 1e18f;

bool KitShapePasses(const KitShape& shape, KitShapesType types, uint32_t groups)
{
    uint32_t kind = shape.GetActor().IsDynamic() ? kKitDynamicShapes : kKitStaticShapes;
    return (types & kind) != 0 && shape.GetGroup() < 32 && (groups & (1u << shape.GetGroup())) != 0;
}

// Calls visit(shape) for the shapes a broadphase object carries; visit answers false to stop.
template <class Visit>
bool KitVisitShapes(const btCollisionObject* object, Visit& visit)
{
    if (object->getUserIndex() == kKitObjectTrigger)
        return visit(*static_cast<KitShape*>(object->getUserPointer()));
    if (object->getUserIndex() != kKitObjectActor)
        return true;
    for (KitShape* shape : static_cast<const KitActor*>(object->getUserPointer())->GetShapes())
    {
        if (shape->IsSolid() && !visit(*shape))
            return false;
    }
    return true;
}

// The broadphase leaves a ray meets, in the broadphase's own order (its moving set, then its
// fixed one), handed to visit until it answers false. Each tree is walked depth first as the
// library walks it (a node's second child before its first), each node's box met by a finite
// ray's segment exactly when the library's own test finds it met, so the same leaves come in the
// same order; the walk ends with the first false.
template <class Visit>
class KitRayCandidates
{
public:
    KitRayCandidates(const btVector3& from, const btVector3& to, Visit& visit) : m_Visit(visit), m_From(from)
    {
        btVector3 direction = (to - from).normalized();
        for (int i = 0; i < 3; ++i)
            m_DirectionInverse[i] = direction[i] == 0.0f ? BT_LARGE_FLOAT : 1.0f / direction[i];
        m_Length = direction.dot(to - from);
    }

    // Walks one of the broadphase's trees on the scene's own stack.
    void Walk(const btDbvt& tree, std::vector<const btDbvtNode*>& stack)
    {
        if (tree.m_root == nullptr || m_Done)
            return;
        if (stack.size() < 2)
            stack.resize(64);
        size_t depth = 0;
        stack[depth++] = tree.m_root;
        while (depth != 0)
        {
            const btDbvtNode* node = stack[--depth];
            if (!Meets(node->volume))
                continue;
            if (node->isinternal())
            {
                if (depth + 2 > stack.size())
                    stack.resize(stack.size() * 2);
                stack[depth++] = node->childs[0];
                stack[depth++] = node->childs[1];
                continue;
            }
            const auto* proxy = static_cast<const btBroadphaseProxy*>(node->data);
            if (!KitVisitShapes(static_cast<const btCollisionObject*>(proxy->m_clientObject), m_Visit))
            {
                m_Done = true;
                return;
            }
        }
    }

    bool IsDone() const { return m_Done; }

private:
    // Whether the ray's segment meets a box: the last of its slabs' entries along the ray comes
    // before the first of their exits, within the segment. Boxes are never inverted and the
    // inverse direction is finite, so the nearer side of each slab is its entry, as the
    // library's test picks it by the direction's signs.
    bool Meets(const btDbvtVolume& box) const
    {
        btVector3 entry = (box.Mins() - m_From) * m_DirectionInverse;
        btVector3 exit = (box.Maxs() - m_From) * m_DirectionInverse;
        const btVector3 low = entry;
        entry.setMin(exit);
        exit.setMax(low);
        const float first = std::max(std::max(entry.x(), entry.y()), entry.z());
        const float last = std::min(std::min(exit.x(), exit.y()), exit.z());
        return first <= last && first < m_Length && last > 0.0f;
    }

    Visit& m_Visit;
    btVector3 m_From;
    btVector3 m_DirectionInverse;
    btScalar m_Length;
    bool m_Done = false;
};

template <class Visit>
class KitBoxCandidates final : public btBroadphaseAabbCallback
{
public:
    explicit KitBoxCandidates(Visit& visit) : m_Visit(visit) {}

    bool process(const btBroadphaseProxy* proxy) override
    {
        if (m_Done)
            return false;
        m_Done = !KitVisitShapes(static_cast<const btCollisionObject*>(proxy->m_clientObject), m_Visit);
        return !m_Done;
    }

private:
    Visit& m_Visit;
    bool m_Done = false;
};

// Which objects a ray walks: the whole broadphase, or only the static actors' tree when no
// shape of the ray's groups lies outside it.
enum KitRayObjects
{
    kKitRayAllObjects,
    kKitRayStaticActors,
};

template <class Visit>
void KitWalkRay(const KitScene& scene, const Vector3f& origin, const Vector3f& direction, float maxDistance,
                Visit& visit, KitRayObjects objects = kKitRayAllObjects)
{
    btVector3 from = ToBullet(origin);
    btVector3 to = from + ToBullet(direction) * std::min(maxDistance, kKitBroadphaseRayLength);
    KitRayCandidates<Visit> candidates(from, to, visit);
    KitSceneWorld& world = scene.GetWorld();
    if (objects == kKitRayStaticActors)
    {
        candidates.Walk(world.broadphase.GetStaticActors(), world.rayStack);
        return;
    }
    for (const btDbvt& tree : world.broadphase.m_sets)
    {
        candidates.Walk(tree, world.rayStack);
        if (candidates.IsDone())
            break;
    }
}

template <class Visit>
void KitWalkBox(const KitScene& scene, const Vector3f& min, const Vector3f& max, Visit& visit)
{
    KitBoxCandidates<Visit> candidates(visit);
    scene.GetWorld().broadphase.aabbTest(ToBullet(min), ToBullet(max), candidates);
}

bool KitBoxesOverlap(const Vector3f& min0, const Vector3f& max0, const Vector3f& min1, const Vector3f& max1)
{
    return min0.x <= max1.x && max0.x >= min1.x && min0.y <= max1.y && max0.y >= min1.y && min0.z <= max1.z &&
           max0.z >= min1.z;
}

// The closest hit of a convex cast, with the triangle for meshes.
struct KitClosestConvexResult final : btCollisionWorld::ClosestConvexResultCallback
{
    KitClosestConvexResult() : ClosestConvexResultCallback(btVector3(0, 0, 0), btVector3(0, 0, 0)) {}

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override
    {
        triangle = result.m_localShapeInfo != nullptr ? result.m_localShapeInfo->m_triangleIndex : 0;
        return ClosestConvexResultCallback::addSingleResult(result, normalInWorldSpace);
    }
    int triangle = 0;
};

// Sweeps a convex shape from one pose to another against one kit shape.
bool KitSweepShape(const btConvexShape& cast, const btTransform& from, const btTransform& to, const KitShape& shape,
                   KitSweepHit& hit)
{
    KitClosestConvexResult result;
    const btCollisionObject* object = shape.GetTriggerObject() != nullptr ? shape.GetTriggerObject()
                                                                          : shape.GetActor().GetCollisionObject();
    btCollisionWorld::objectQuerySingle(&cast, from, to, const_cast<btCollisionObject*>(object),
                                        shape.GetCollisionShape(), ToBullet(shape.GetLibraryGlobalPose()), result, 0.0f);
    if (!result.hasHit())
        return false;
    hit.hitShape = const_cast<KitShape*>(&shape);
    hit.point = FromBullet(result.m_hitPointWorld);
    hit.normal = FromBullet(result.m_hitNormalWorld.normalized());
    hit.t = result.m_closestHitFraction;
    hit.faceID = static_cast<uint32_t>(std::max(result.triangle, 0));
    return true;
}

// The world box a convex shape covers on its way from one pose to another.
void KitSweptBox(const btConvexShape& cast, const btTransform& from, const btTransform& to, Vector3f& min,
                 Vector3f& max)
{
    btVector3 low0, high0, low1, high1;
    cast.getAabb(from, low0, high0);
    cast.getAabb(to, low1, high1);
    low0.setMin(low1);
    high0.setMax(high1);
    min = FromBullet(low0);
    max = FromBullet(high0);
}

// Which shapes a sweep may hit besides the types and groups.
struct KitSweepFilter
{
    const KitActor* ignored = nullptr;
    bool solidOnly = false;  // no triggers, no actors that let bodies pass
    const KitControllerManager* skippedControllers = nullptr;

    bool Passes(const KitShape& shape) const
    {
        const KitActor& actor = shape.GetActor();
        if (&actor == ignored)
            return false;
        if (shape.GetType() == kKitShapeWheel || (solidOnly && (shape.IsTrigger() || !actor.GetContactResponse())))
            return false;
        return skippedControllers == nullptr || skippedControllers->FindController(actor) == nullptr;
    }
};

// The candidates of a sweep, closest first; at most maxHits when all are wanted.
uint32_t KitSweep(const KitScene& scene, const btConvexShape& cast, const btTransform& from, const btTransform& to,
                  KitShapesType types, uint32_t groups, const KitSweepFilter& filter, bool allHits,
                  KitSweepHit* hits, uint32_t maxHits)
{
    if (maxHits == 0)
        return 0;
    Vector3f min, max;
    KitSweptBox(cast, from, to, min, max);
    uint32_t count = 0;
    auto visit = [&](KitShape& shape) {
        if (!filter.Passes(shape) || !KitShapePasses(shape, types, groups))
            return true;
        Vector3f shapeMin, shapeMax;
        shape.GetWorldBounds(shapeMin, shapeMax);
        if (!KitBoxesOverlap(min, max, shapeMin, shapeMax))
            return true;
        KitSweepHit hit;
        if (!KitSweepShape(cast, from, to, shape, hit))
            return true;
        if (!allHits)
        {
            if (count == 0 || hit.t < hits[0].t)
                hits[0] = hit;
            count = 1;
            return true;
        }
        if (count < maxHits)
            hits[count++] = hit;
        return count < maxHits;
    };
    KitWalkBox(scene, min, max, visit);
    std::sort(hits, hits + count, [](const KitSweepHit& a, const KitSweepHit& b) { return a.t < b.t; });
    return count;
}
}

namespace
{
// The nearest hit among the static actors alone, when their tree answers as the whole
// broadphase would whatever its order: every candidate a box (whose hit does not depend on the
// distance it is asked within) and no second hit as near as the nearest. Answers whether it
// could tell; found and hit then hold the answer.
bool KitNearestStaticBox(const KitScene& scene, const Vector3f& origin, const Vector3f& direction,
                         KitShapesType types, uint32_t groups, float maxDistance, bool& found, KitRaycastHit& hit)
{
    bool told = true;
    float second = std::numeric_limits<float>::infinity();
    found = false;
    auto visit = [&](KitShape& shape) {
        if (!KitShapePasses(shape, types, groups) || shape.GetFlag(kKitShapeDisableRaycasting))
            return true;
        if (shape.GetType() != kKitShapeBox)
        {
            told = false;
            return false;
        }
        KitRaycastHit candidate;
        if (!shape.Raycast(origin, direction, maxDistance, candidate))
            return true;
        if (!found || candidate.distance < hit.distance)
        {
            second = found ? hit.distance : second;
            hit = candidate;
            found = true;
        }
        else
        {
            second = std::min(second, candidate.distance);
        }
        return true;
    };
    KitWalkRay(scene, origin, direction, maxDistance, visit, kKitRayStaticActors);
    // Hits this near may come in either order, and the broadphase's order decides between them.
    constexpr float kTieTolerance = 1e-4f;
    return told && !(found && second <= hit.distance + kTieTolerance * std::max(1.0f, hit.distance));
}
}

bool KitScene::RaycastClosestShape(const Vector3f& origin, const Vector3f& direction, KitShapesType types,
                                   KitRaycastHit& hit, uint32_t groups, float maxDistance) const
{
    if (m_World->OnlyStaticActorsIn(groups))
    {
        bool found = false;
        KitRaycastHit nearest;
        if (KitNearestStaticBox(*this, origin, direction, types, groups, maxDistance, found, nearest))
        {
            if (found)
                hit = nearest;
            return found;
        }
    }
    float best = maxDistance;
    bool found = false;
    auto visit = [&](KitShape& shape) {
        KitRaycastHit candidate;
        if (KitShapePasses(shape, types, groups) && !shape.GetFlag(kKitShapeDisableRaycasting) &&
            shape.Raycast(origin, direction, best, candidate) && candidate.distance <= best)
        {
            best = candidate.distance;
            hit = candidate;
            found = true;
        }
        return true;
    };
    KitWalkRay(*this, origin, direction, maxDistance, visit);
    return found;
}

bool KitScene::RaycastAnyShape(const Vector3f& origin, const Vector3f& direction, KitShapesType types,
                               uint32_t groups, float maxDistance) const
{
    bool found = false;
    auto visit = [&](KitShape& shape) {
        KitRaycastHit candidate;
        found = KitShapePasses(shape, types, groups) && !shape.GetFlag(kKitShapeDisableRaycasting) &&
                shape.Raycast(origin, direction, maxDistance, candidate);
        return !found;
    };
    // Whether any shape is hit does not depend on the order the shapes come in.
    KitWalkRay(*this, origin, direction, maxDistance, visit,
               m_World->OnlyStaticActorsIn(groups) ? kKitRayStaticActors : kKitRayAllObjects);
    return found;
}

uint32_t KitScene::RaycastAllShapes(const Vector3f& origin, const Vector3f& direction, KitRaycastReport& report,
                                    KitShapesType types, uint32_t groups, float maxDistance) const
{
    uint32_t count = 0;
    auto visit = [&](KitShape& shape) {
        KitRaycastHit hit;
        if (!KitShapePasses(shape, types, groups) || shape.GetFlag(kKitShapeDisableRaycasting) ||
            !shape.Raycast(origin, direction, maxDistance, hit))
            return true;
        ++count;
        return report.OnHit(hit);
    };
    KitWalkRay(*this, origin, direction, maxDistance, visit);
    return count;
}

namespace
{
bool KitCapsuleSweep(const KitScene& scene, const Vector3f& p0, const Vector3f& p1, float radius,
                     const Vector3f& motion, KitShapesType types, uint32_t groups, const KitSweepFilter& filter,
                     KitSweepHit& hit)
{
    btVector3 axis = ToBullet(p1) - ToBullet(p0);
    float height = axis.length();
    btTransform from = btTransform::getIdentity();
    from.setOrigin((ToBullet(p0) + ToBullet(p1)) * 0.5f);
    if (height > 1e-6f)
    {
        btVector3 up(0, 1, 0);
        btVector3 along = axis / height;
        from.setRotation(shortestArcQuatNormalize2(up, along));
    }
    btTransform to = from;
    to.setOrigin(from.getOrigin() + ToBullet(motion));
    if (height > 1e-6f)
    {
        btCapsuleShape capsule(radius, height);
        return KitSweep(scene, capsule, from, to, types, groups, filter, false, &hit, 1) != 0;
    }
    btSphereShape sphere(radius);
    return KitSweep(scene, sphere, from, to, types, groups, filter, false, &hit, 1) != 0;
}
}

bool KitScene::LinearCapsuleSweep(const Vector3f& p0, const Vector3f& p1, float radius, const Vector3f& motion,
                                  KitShapesType types, KitSweepHit& hit, uint32_t groups,
                                  const KitActor* ignored) const
{
    KitSweepFilter filter;
    filter.ignored = ignored;
    return KitCapsuleSweep(*this, p0, p1, radius, motion, types, groups, filter, hit);
}

void KitGatherControllerCandidates(const KitScene& scene, const Vector3f& min, const Vector3f& max, uint32_t groups,
                                   const KitActor& self, const KitControllerManager* skippedControllers,
                                   std::vector<KitSweepCandidate>& candidates)
{
    candidates.clear();
    KitSweepFilter filter;
    filter.ignored = &self;
    filter.solidOnly = true;
    filter.skippedControllers = skippedControllers;
    auto visit = [&](KitShape& shape) {
        if (!filter.Passes(shape) || !KitShapePasses(shape, kKitAllShapes, groups))
            return true;
        KitSweepCandidate candidate{&shape, Vector3f(), Vector3f()};
        shape.GetWorldBounds(candidate.min, candidate.max);
        if (KitBoxesOverlap(min, max, candidate.min, candidate.max))
            candidates.push_back(candidate);
        return true;
    };
    KitWalkBox(scene, min, max, visit);
}

namespace
{
// Kinds of answer of the upright capsule's vertical sweep against a box.
enum KitVerticalSweep
{
    kKitVerticalMiss,
    kKitVerticalHit,
    kKitVerticalGeneral,  // not a case it answers: the general sweep decides
};

// An upright capsule moved straight up or down against a box standing upright (turned
// about y at most), answered exactly. The library's box is its core, the half extents less
// the margin, rounded by the margin, so the capsule's axis meets the core grown by both
// radii. A capsule that already overlaps the box is left to the general sweep.
KitVerticalSweep KitSweepUprightBox(const KitShape& shape, const Vector3f& center, float halfHeight, float radius,
                                    float motion, KitSweepHit& hit)
{
    if (shape.GetType() != kKitShapeBox)
        return kKitVerticalGeneral;
    btTransform pose = shape.GetLibraryWorldTransform();
    const btMatrix3x3& basis = pose.getBasis();
    if (std::fabs(basis[0][1]) > 1e-6f || std::fabs(basis[2][1]) > 1e-6f || basis[1][1] <= 0.0f)
        return kKitVerticalGeneral;
    float margin = shape.GetCollisionShape()->getMargin();
    Vector3f core = shape.GetDimensions() - Vector3f(margin, margin, margin);
    float reach = radius + margin;
    Vector3f local = FromBullet(pose.invXform(ToBullet(center)));
    float dx = std::max(std::fabs(local.x) - core.x, 0.0f);
    float dz = std::max(std::fabs(local.z) - core.z, 0.0f);
    float across = dx * dx + dz * dz;
    if (across >= reach * reach)
        return kKitVerticalMiss;
    // How far below or above its end sphere's centre the capsule meets the core's faces.
    float rim = std::sqrt(reach * reach - across);
    float bottom = local.y - halfHeight - rim;
    float top = local.y + halfHeight + rim;
    if (bottom < core.y && top > -core.y)
        return kKitVerticalGeneral;
    float distance;
    float end;
    if (motion < 0.0f && bottom >= core.y)
    {
        distance = bottom - core.y;
        end = -halfHeight;
    }
    else if (motion > 0.0f && top <= -core.y)
    {
        distance = -core.y - top;
        end = halfHeight;
    }
    else
    {
        return kKitVerticalMiss;
    }
    float length = std::fabs(motion);
    if (distance > length)
        return kKitVerticalMiss;
    float t = distance / length;
    Vector3f sphere(local.x, local.y + (motion < 0.0f ? -distance : distance) + end, local.z);
    Vector3f nearest(std::clamp(sphere.x, -core.x, core.x), std::clamp(sphere.y, -core.y, core.y),
                     std::clamp(sphere.z, -core.z, core.z));
    Vector3f normal = sphere - nearest;
    float normalLength = Magnitude(normal);
    normal = normalLength > 1e-6f ? normal / normalLength : Vector3f(0.0f, motion < 0.0f ? 1.0f : -1.0f, 0.0f);
    hit.hitShape = const_cast<KitShape*>(&shape);
    hit.sweepShape = nullptr;
    hit.normal = FromBullet(basis * ToBullet(normal));
    hit.point = FromBullet(pose * ToBullet(nearest + normal * margin));
    hit.t = t;
    hit.faceID = 0;
    return kKitVerticalHit;
}
}

bool KitControllerSweep(const std::vector<KitSweepCandidate>& candidates, const Vector3f& center, float halfHeight,
                        float radius, const Vector3f& motion, KitSweepHit& hit)
{
    if (candidates.empty())
        return false;
    // The upright capsule's box on its way, as the library's capsule (or sphere) gives it.
    Vector3f extent(radius, halfHeight * 2.0f > 1e-6f ? radius + halfHeight : radius, radius);
    Vector3f end = center + motion;
    Vector3f min(std::min(center.x, end.x) - extent.x, std::min(center.y, end.y) - extent.y,
                 std::min(center.z, end.z) - extent.z);
    Vector3f max(std::max(center.x, end.x) + extent.x, std::max(center.y, end.y) + extent.y,
                 std::max(center.z, end.z) + extent.z);
    // The library's shapes only for the sweeps answered in general.
    std::optional<btCapsuleShape> capsule;
    std::optional<btSphereShape> sphere;
    btTransform from(btQuaternion::getIdentity(), ToBullet(center));
    btTransform to(btQuaternion::getIdentity(), ToBullet(end));
    auto cast = [&]() -> const btConvexShape& {
        if (halfHeight * 2.0f > 1e-6f)
        {
            if (!capsule)
                capsule.emplace(radius, halfHeight * 2.0f);
            return *capsule;
        }
        if (!sphere)
            sphere.emplace(radius);
        return *sphere;
    };
    bool vertical = motion.x == 0.0f && motion.z == 0.0f;
    bool found = false;
    for (const KitSweepCandidate& candidate : candidates)
    {
        if (!KitBoxesOverlap(min, max, candidate.min, candidate.max))
            continue;
        KitSweepHit candidateHit;
        KitVerticalSweep answer = vertical ? KitSweepUprightBox(*candidate.shape, center, halfHeight, radius,
                                                                motion.y, candidateHit)
                                           : kKitVerticalGeneral;
        if (answer == kKitVerticalMiss)
            continue;
        if (answer == kKitVerticalGeneral && !KitSweepShape(cast(), from, to, *candidate.shape, candidateHit))
            continue;
        // The first of equally close hits, in the broadphase's order, wins.
        if (!found || candidateHit.t < hit.t)
        {
            hit = candidateHit;
            found = true;
        }
    }
    return found;
}

uint32_t KitActor::LinearSweep(const Vector3f& motion, bool allHits, KitSweepHit* hits, uint32_t maxHits,
                               KitShapesType types, uint32_t groups) const
{
    maxHits = std::min(maxHits, kMaxSweepHits);
    KitSweepHit found[kMaxSweepHits];
    uint32_t count = 0;
    for (KitShape* shape : m_Shapes)
    {
        const btCollisionShape* collisionShape = shape->GetCollisionShape();
        if (!shape->IsSolid() || !collisionShape->isConvex())
            continue;
        btTransform from = ToBullet(shape->GetGlobalPose());
        btTransform to = from;
        to.setOrigin(from.getOrigin() + ToBullet(motion));
        KitSweepHit shapeHits[kMaxSweepHits];
        KitSweepFilter filter;
        filter.ignored = this;
        uint32_t shapeCount = KitSweep(m_Scene, *static_cast<const btConvexShape*>(collisionShape), from, to, types,
                                       groups, filter, allHits, shapeHits, allHits ? maxHits : 1);
        for (uint32_t i = 0; i < shapeCount && count < maxHits; ++i)
        {
            shapeHits[i].sweepShape = shape;
            found[count++] = shapeHits[i];
        }
    }
    std::sort(found, found + count, [](const KitSweepHit& a, const KitSweepHit& b) { return a.t < b.t; });
    count = allHits ? count : std::min(count, 1u);
    std::copy(found, found + count, hits);
    return count;
}

uint32_t KitScene::OverlapSphereShapes(const Vector3f& center, float radius, KitShapesType types,
                                       uint32_t maxShapes, KitShape** shapes, uint32_t groups) const
{
    btSphereShape sphere(radius);
    btCollisionObject sphereObject;
    sphereObject.setCollisionShape(&sphere);
    sphereObject.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBullet(center)));
    // Touches when a closest point lies at or inside the surfaces.
    struct Touch final : btCollisionWorld::ContactResultCallback
    {
        btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper*, int, int,
                                 const btCollisionObjectWrapper*, int, int) override
        {
            touching = touching || point.getDistance() <= 0.0f;
            return 0.0f;
        }
        bool touching = false;
    };
    Vector3f extent(radius, radius, radius);
    uint32_t count = 0;
    auto visit = [&](KitShape& shape) {
        if (count >= maxShapes)
            return false;
        if (!KitShapePasses(shape, types, groups))
            return true;
        btCollisionObject shapeObject;
        shapeObject.setCollisionShape(shape.GetCollisionShape());
        shapeObject.setWorldTransform(ToBullet(shape.GetLibraryGlobalPose()));
        Touch touch;
        m_World->world->contactPairTest(&sphereObject, &shapeObject, touch);
        if (touch.touching)
            shapes[count++] = &shape;
        return count < maxShapes;
    };
    KitWalkBox(*this, center - extent, center + extent, visit);
    return count;
}

bool KitScene::CheckOverlapSphere(const Vector3f& center, float radius, KitShapesType types, uint32_t groups) const
{
    KitShape* shape = nullptr;
    return OverlapSphereShapes(center, radius, types, 1, &shape, groups) != 0;
}

uint32_t KitScene::OverlapAABBShapes(const Vector3f& min, const Vector3f& max, KitShapesType types,
                                     uint32_t maxShapes, KitShape** shapes, uint32_t groups) const
{
    uint32_t count = 0;
    auto visit = [&](KitShape& shape) {
        if (count >= maxShapes)
            return false;
        Vector3f shapeMin, shapeMax;
        if (!KitShapePasses(shape, types, groups))
            return true;
        shape.GetWorldBounds(shapeMin, shapeMax);
        if (KitBoxesOverlap(min, max, shapeMin, shapeMax))
            shapes[count++] = &shape;
        return count < maxShapes;
    };
    KitWalkBox(*this, min, max, visit);
    return count;
}
