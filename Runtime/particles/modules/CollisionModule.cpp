// The collision module's operations: the frame's planes, the plane and world searches (batched
// ray casts, the budget window and the voxel cache), and the response at a hit with its kills,
// collision children and events.
#include "Runtime/particles/modules/CollisionModule.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <vector>

#include "Runtime/core/modules/IRaycast.h"
#include "Runtime/core/modules/ModuleInterfaces.h"
#include "Runtime/core/transform/Transform.h"
#include "Runtime/particles/ParticleSystem.h"

namespace collision_module
{
// Marks a particle without a surface. It is assigned and never computed, so the resolution can
// test it with exact equality.
constexpr float kNoSurface = FLT_MAX;
constexpr float kEventSpan = 0.0001f;

// One particle's surface for the step.
struct CollisionInfo
{
    // directHit means that the ray covered just this step's motion. A colliderInstanceID of 0
    // stands for a module plane and keeps the hit out of the events.
    Plane plane{Vector3f(0.0f, 0.0f, 0.0f), kNoSurface};
    bool directHit = false;
    int32_t colliderInstanceID = -1;
    int32_t receiverInstanceID = -1;
};

struct Step
{
    ParticleSystem& system;
    const ParticleSystemReadOnlyState& readOnly;
    ParticleSystemState& state;
    ParticleSystemParticles& store;
    size_t from;
    float dt;
    std::vector<CollisionInfo> infos;  // from `from` on

    // Takes the particle's index in the store, which must not be below `from`: with `from` 10,
    // particle 12 is infos[2].
    CollisionInfo& Info(size_t i) { return infos[i - from]; }
};

// The positions have already been moved, so the step is undone: position 5 with velocity 10 and dt
// 0.1 started at 4.
Vector3f StartOfStep(const ParticleSystemParticles& store, size_t i, float dt)
{
    return store.position[i] - (store.velocity[i] + store.animatedVelocity[i]) * dt;
}

void FindCached(Step& step, const CollisionModule& module, size_t begin, size_t end, int64_t& lookups)
{
    const bool local = step.readOnly.moveWithTransform;
    for (size_t i = begin; i < end; ++i)
    {
        CollisionInfo& info = step.Info(i);
        info = CollisionInfo();
        Vector3f a = StartOfStep(step.store, i, step.dt);
        Vector3f x = step.store.position[i];
        // The lookup uses world space because the segments given to the cache on insertion are in
        // world space too.
        if (local)
        {
            a = step.state.localToWorld.MultiplyPoint3(a);
            x = step.state.localToWorld.MultiplyPoint3(x);
        }
        // Counts queries, not hits; one is enough to make the resolution run.
        ++lookups;
        module.cache.Find(a, x - a, info.plane, info.colliderInstanceID, info.receiverInstanceID, module.voxelSize);
    }
}
}  // namespace collision_module

void CollisionModule::BuildPlanes(const ParticleSystemReadOnlyState& readOnly, ParticleSystemState& state) const
{
    state.collisionPlanes.clear();
    for (const PPtr<Transform>& reference : planes)
    {
        Transform* transform = reference.Get();
        // An unset reference leaves no gap, so the list can be shorter than the module's array.
        if (transform == nullptr)
            continue;
        const Vector3f position = transform->GetPosition();
        const Vector3f up = RotateVectorByQuat(transform->GetRotation(), Vector3f(0.0f, 1.0f, 0.0f));
        const Matrix4x4f& toSimulation = readOnly.moveWithTransform ? state.worldToLocal : kIdentityMatrix4x4f;
        const Vector3f n = toSimulation.MultiplyVector3(up);
        const Vector3f q = toSimulation.MultiplyPoint3(position);
        // The matrix may scale n, so the distance is divided by the same length as the normal.
        // With n = (0, 2, 0) and q = (0, 3, 0), d is -6 and the stored plane is (0, 1, 0) with -3,
        // which gives 0 at height 3.
        const float d = -Dot(q, n);
        float inverseLength = 0.0f;
        const Vector3f normal = NormalizeRobust(n, inverseLength);
        state.collisionPlanes.push_back(Plane{normal, d * inverseLength});
    }
}

void CollisionModule::FreeCollisionPlanes(ParticleSystemState& state)
{
    state.collisionPlanes.clear();
    // clear() alone would keep the capacity.
    state.collisionPlanes.shrink_to_fit();
}

// Works in two passes: the search notes at most one surface per particle in step.infos, then the
// resolution moves, reflects and kills. Since killing reorders particles, it has to wait until the
// search is done with its indices.
void CollisionModule::Update(ParticleSystem& system, ParticleSystemParticles& store, size_t from, float dt)
{
    using namespace collision_module;
    const size_t count = store.GetParticleCount();
    if (from >= count)
        return;
    // Must come before the resolution, which reads this setting from the store to decide whether
    // to record events.
    store.SetUsesCollisionEvents(collisionMessages);
    ParticleSystemState& state = *system.state;
    const ParticleSystemReadOnlyState& readOnly = *system.readOnlyState;
    // Carries on where the last window ended if that index still lies in range. With `from` 0 and
    // 100 particles, 40 stays 40 while 120 starts over at 0; an index below `from` is raised to
    // it.
    const int64_t start = state.raycastStartIndex < static_cast<int64_t>(count)
                              ? std::max<int64_t>(state.raycastStartIndex, static_cast<int64_t>(from))
                              : static_cast<int64_t>(from);
    const int64_t budget = std::max<int64_t>(state.raycastBudget, 0);
    Step step{system, readOnly, state, store, from, dt, std::vector<CollisionInfo>(count - from)};
    int64_t casts = 0;
    int64_t lookups = 0;
    int64_t planeHits = 0;
    const bool local = readOnly.moveWithTransform;

    // Only type 1 searches the world; any other stored type is plane mode, as the resolution
    // below and the budget sharing take it (a world search resolved as planes would be neither).
    const bool world = type == kWorld;
    if (!world)
    {
        const DynamicArray<Plane>& list = state.collisionPlanes;
        for (size_t i = from; i < count; ++i)
            for (size_t p = 0; p < list.size(); ++p)
                if (list[p].GetDistanceToPoint(store.position[i]) <= particleRadius)
                {
                    CollisionInfo& info = step.Info(i);
                    info.plane = list[p];
                    // The first plane in list order within the radius wins, even if a later one is
                    // nearer.
                    info.colliderInstanceID = 0;
                    info.receiverInstanceID = 0;
                    ++planeHits;
                    break;
                }
    }
    else if (IRaycast* raycast = GetIRaycast())
    {
        const bool cached = quality != kQualityHigh;
        size_t rayBegin = from;
        size_t rayEnd = count;
        if (cached)
        {
            rayBegin = static_cast<size_t>(start);
            // Only this window casts rays; the particles on either side of it ask the cache. Start
            // 40, budget 30 and 100 particles cast for 40 to 69 and look up 0 to 39 and 70 to 99.
            rayEnd = static_cast<size_t>(std::min<int64_t>(start + budget, static_cast<int64_t>(count)));
            FindCached(step, *this, from, rayBegin, lookups);
            FindCached(step, *this, rayEnd, count, lookups);
        }
        std::vector<RaycastSegment> segments;
        segments.reserve(rayEnd - rayBegin);
        // Four voxels of the size the cache keys the hits by: a stored size that is not finite
        // would otherwise cast rays that end nowhere, and one not above 0 rays of no length or
        // behind their start.
        const float rayLength = 4.0f * CollisionVoxelCache::UsableVoxelSize(voxelSize);
        for (size_t i = rayBegin; i < rayEnd; ++i)
        {
            const Vector3f a = StartOfStep(store, i, dt);
            const Vector3f x = store.position[i];
            // At high quality the ray ends where the particle is now. Otherwise it is stretched
            // along the motion, so the cache learns of surfaces ahead: a voxel size of 0.5 gives
            // rays of 2 units. A particle that did not move gets a ray of no length instead of a
            // division by zero.
            Vector3f end = x;
            if (cached)
            {
                const float length = Magnitude(x - a);
                end = length > 0.0f ? a + (x - a) * (rayLength / length) : a;
            }
            CollisionInfo& info = step.Info(i);
            info = CollisionInfo();
            info.directHit = !cached;
            RaycastSegment segment;
            // Carries the particle's index through the batch, so that a result can be led back to
            // its particle.
            segment.userData = static_cast<int>(i);
            segment.start = local ? state.localToWorld.MultiplyPoint3(a) : a;
            segment.end = local ? state.localToWorld.MultiplyPoint3(end) : end;
            segments.push_back(segment);
        }
        casts = static_cast<int64_t>(segments.size());
        std::vector<RaycastBatchResult> results(segments.size());
        const int hits = segments.empty() ? 0
                                          : raycast->Intersect(segments.data(), static_cast<int>(segments.size()),
                                                               results.data(), collidesWith.m_Bits, cached);
        for (int h = 0; h < hits; ++h)
        {
            // Results are matched by their segment index, not by their position in the array.
            const RaycastBatchResult& result = results[static_cast<size_t>(h)];
            const RaycastSegment& segment = segments[static_cast<size_t>(result.segmentIndex)];
            Vector3f point = result.hit.point;
            Vector3f normal = result.hit.normal;
            if (local)
            {
                point = state.worldToLocal.MultiplyPoint3(point);
                normal = state.worldToLocal.MultiplyVector3(normal);
            }
            CollisionInfo& info = step.Info(static_cast<size_t>(segment.userData));
            // Chosen so that the hit point lies on the plane: a point at height 2 with an upward
            // normal gives distance -2.
            info.plane = Plane{normal, -Dot(point, normal)};
            info.colliderInstanceID = result.hit.colliderInstanceID;
            info.receiverInstanceID = result.hit.bodyInstanceID;
            if (cached)
                cache.Insert(segment.start, segment.end - segment.start, info.plane, info.colliderInstanceID,
                             info.receiverInstanceID, voxelSize);
        }
    }

    // The next update resumes after this window. A value that reaches the particle count makes it
    // start over at `from`.
    state.raycastStartIndex = start + budget;
    // High quality casts for every particle whatever the budget, so the difference can fall below
    // 0 and is held there.
    state.raycastBudget = std::max<int64_t>(budget - casts, 0);
    // Also the way out when the world is to be searched but no ray-cast interface exists.
    if (casts == 0 && lookups == 0 && planeHits == 0)
        return;

    // Resolution: the particles whose surface the step crossed are reflected.
    const float keptNormal = 1.0f - bounce;
    const float kept = 1.0f - dampen;
    const std::vector<SubEmitterEmissionData>& collisionChildren = system.GetSubEmitterData(SubModule::kCollision);
    size_t n = count;
    for (size_t i = from; i < n;)
    {
        // A copy, because the slot in infos is overwritten when the particle is killed, and
        // `normal` refers into this object.
        const CollisionInfo info = step.Info(i);
        if (info.plane.distance == kNoSurface)
        {
            ++i;
            continue;
        }
        const Vector3f x = store.position[i];
        const Vector3f u = store.velocity[i] + store.animatedVelocity[i];
        const Vector3f& normal = info.plane.normal;
        const float d = info.plane.distance;
        Vector3f hit;
        if (world)
        {
            const Vector3f m = u * dt;
            // Negative when the particle moves against the normal, that is, towards the front of
            // the surface.
            const float k = Dot(normal, m);
            // Moving along the surface never reaches it (and would divide by zero below).
            if ((k >= 0.0f && !info.directHit) || k == 0.0f)
            {
                ++i;
                continue;
            }
            // The fraction of the step at which the plane is crossed. Over a floor at 0, a start
            // at 3 and a motion of -4 give f = 0.75. A cached surface may lie ahead or behind, so
            // f must be within 0 to 1; a direct hit skips that test.
            const float f = -(d + Dot(normal, x - m)) / k;
            if (!info.directHit && (f < 0.0f || f > 1.0f))
            {
                ++i;
                continue;
            }
            // The small push along the normal sets the hit point just in front of the surface.
            hit = (x - m) + m * f + normal * 0.00001f;
        }
        else
        {
            // Signed distance of the centre from the plane, negative behind it.
            const float g = d + Dot(normal, x);
            const float k = Dot(normal, u);
            if (g > particleRadius || k == 0.0f)
            {
                ++i;
                continue;
            }
            // Slides along the velocity to where the centre is one radius from the plane. With
            // radius 0.5, height 0.1 and vertical speed -2 the factor is -0.2, which puts the
            // height at 0.5.
            hit = x + u * (-(g - particleRadius) / k);
        }

        // The response: mirrored about the surface, dampened, the normal part scaled by bounce.
        const Vector3f r = x - hit;
        // r is the path travelled past the hit. Dampening scales all of it, bounce only the part
        // along the normal: 0.4 too deep with dampen 0 and bounce 0.5 ends 0.2 in front.
        const Vector3f mirrored = (r - normal * (2.0f * Dot(r, normal))) * kept;
        store.position[i] = hit + mirrored - normal * (keptNormal * Dot(normal, mirrored));
        const Vector3f reflected = (u - normal * (2.0f * Dot(u, normal))) * kept;
        // u included the animated velocity, so it is taken off again and only the own part is
        // stored.
        store.velocity[i] = reflected - normal * (keptNormal * Dot(normal, reflected)) - store.animatedVelocity[i];
        // Runs before any kill, while slot i still holds this particle with its new position and
        // velocity.
        for (size_t c = 0; c < collisionChildren.size(); ++c)
        {
            ParticleSystemEmissionState fresh;
            system.TriggerSubEmitter(fresh, SubModule::kCollision, static_cast<int32_t>(c), store, i, 0.0f,
                                     collision_module::kEventSpan, 1.0f);
        }
        // The loss is a share of the start lifetime, not of what remains: 0.2 of a start lifetime
        // of 5 takes 1 off at each hit.
        store.lifetime[i] -= energyLossOnCollision * store.startLifetime[i];
        if (store.usesCollisionEvents && info.colliderInstanceID != 0)
        {
            // Events are given in world space, with the velocity from before the response.
            Vector3f where = hit;
            Vector3f facing = normal;
            Vector3f moving = u;
            if (local)
            {
                where = state.localToWorld.MultiplyPoint3(where);
                facing = state.localToWorld.MultiplyVector3(facing);
                moving = state.localToWorld.MultiplyVector3(moving);
            }
            store.collisionEvents.Add(
                ParticleCollisionEvent(where, facing, moving, info.colliderInstanceID, info.receiverInstanceID));
        }
        const Vector3f after = store.velocity[i] + store.animatedVelocity[i];
        // Compared as squares to save a root. The test is strict, so a minKillSpeed of 0 kills no
        // particle for its speed.
        if (ParticleLifetimeIsOver(store.lifetime[i]) || SqrMagnitude(after) < minKillSpeed * minKillSpeed)
        {
            // Lowers n and fills slot i with the last live particle, whose surface record has to
            // follow it. With n 10 and i 3, n becomes 9 and record 9 moves to 3.
            system.KillParticle(store, i, n);
            if (i < n)
                step.Info(i) = step.Info(n);
            // i stays, because the particle now in this slot has not been resolved yet.
            continue;
        }
        ++i;
    }
    // Cuts off the slots freed by the kills, which the loop had only counted out through n.
    store.resize(n);
    if (store.usesCollisionEvents)
        store.collisionEvents.SortCurrent();
}
