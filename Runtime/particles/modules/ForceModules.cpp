// The force modules' operations: the per-step force over the particles' life, its closed form for
// procedural playback and its bounds, and the wind of the scene's zones.
#include "Runtime/particles/modules/ForceModules.h"

#include <algorithm>
#include <cmath>

#include "Runtime/core/gameobjects/GameObject.h"
#include "Runtime/core/modules/WindZoneList.h"
#include "Runtime/core/time/TimeManager.h"
#include "Runtime/core/transform/Transform.h"
#include "Runtime/particles/ParticleCurveForms.h"
#include "Runtime/particles/ParticleSpaceTransforms.h"
#include "Runtime/particles/ParticleSystemParticles.h"
#include "Runtime/particles/ParticleSystemState.h"

// Only velocities change here, by force times dt; positions are left alone. The force comes from
// one of three loops: fresh random values, plain constants, or values fixed by each particle's
// seed.
void ForceModule::Update(const ParticleSystemReadOnlyState& readOnly, const ParticleSystemState& state,
                         ParticleSystemParticles& store, size_t from, size_t to, float dt)
{
    Matrix4x4f space;
    // `space` is applied only when this returns true; otherwise the curve values are added as they
    // are.
    const bool transform = GetSpaceTransform(!readOnly.moveWithTransform, inWorldSpace, state.localToWorld, space);
    auto add = [&](size_t i, Vector3f f) {
        if (transform)
            f = space.MultiplyVector3(f);
        store.velocity[i] = store.velocity[i] + f * dt;
    };
    if (randomizePerFrame)
    {
        for (size_t i = from; i < to; ++i)
        {
            const float t = ParticleNormalizedAge(store.startLifetime[i], store.lifetime[i]);
            // The three draws sit in separate statements because C++ leaves the order of function
            // arguments open; drawn inside the call, the axes could swap their values. They come
            // from the module's own generator, so a particle's values depend on how many were
            // drawn before it.
            const float rx = random.NextFloat();
            const float ry = random.NextFloat();
            const float rz = random.NextFloat();
            add(i, Vector3f(EvaluateByMode(x, t, rx), EvaluateByMode(y, t, ry), EvaluateByMode(z, t, rz)));
        }
        return;
    }
    MinMaxCurve* const curves[3] = {&x, &y, &z};
    // One loop kind serves the three axes together, so the choice is made once and not per
    // particle.
    const CurveLoop loop = ChooseCurveLoop(curves, 3);
    if (loop == CurveLoop::kConstant)
    {
        // Constant curves need neither age nor random value, so the scalars form one force for the
        // whole range.
        const Vector3f f(x.scalar, y.scalar, z.scalar);
        for (size_t i = from; i < to; ++i)
            add(i, f);
        return;
    }
    for (size_t i = from; i < to; ++i)
    {
        const float t = ParticleNormalizedAge(store.startLifetime[i], store.lifetime[i]);
        // The triple is derived from the particle's seed, so it is the same in each step and the
        // particle keeps its place between the curves. UpdateProcedural uses the same constant and
        // so gets the same triple.
        const Vector3f r = ParticleRandomTriple(store.randomSeed[i], kRandomConstant);
        add(i, Vector3f(EvaluateInLoop(x, loop, t, r.x), EvaluateInLoop(y, loop, t, r.y),
                        EvaluateInLoop(z, loop, t, r.z)));
    }
}

void ForceModule::UpdateProcedural(const ParticleSystemReadOnlyState& readOnly, const ParticleSystemState& state,
                                   ParticleSystemParticles& store) const
{
    MinMaxCurve* const curves[3] = {const_cast<MinMaxCurve*>(&x), const_cast<MinMaxCurve*>(&y),
                                    const_cast<MinMaxCurve*>(&z)};
    // The flag covers the three axes at once: a single curve without a valid two-segment form
    // switches the others too.
    const bool twoSegment = AllTwoSegmentValid(curves, 3);
    IntegratedCurve velocityForms[3];
    IntegratedCurve displacementForms[3];
    for (int axis = 0; axis < 3; ++axis)
    {
        // The last argument selects the integral: false gives the single one for velocity, true
        // the double one for displacement.
        velocityForms[axis].Build(*curves[axis], twoSegment, false);
        displacementForms[axis].Build(*curves[axis], twoSegment, true);
    }
    Matrix4x4f space;
    const bool transform = GetSpaceTransform(!readOnly.moveWithTransform, inWorldSpace, state.localToWorld, space);
    const size_t count = store.GetParticleCount();
    for (size_t i = 0; i < count; ++i)
    {
        const float lifetime = store.startLifetime[i];
        const float t = ParticleNormalizedAge(lifetime, store.lifetime[i]);
        const Vector3f r = ParticleRandomTriple(store.randomSeed[i], kRandomConstant);
        Vector3f velocityChange;
        Vector3f displacement;
        for (int axis = 0; axis < 3; ++axis)
        {
            // The forms integrate over normalised age, so real seconds bring in the lifetime once
            // for velocity and squared for displacement. With a constant force of 2, a lifetime of
            // 4 and t = 0.5, the velocity is 4 * 1 = 4 and the displacement 16 * 0.25 = 4, the
            // same as 2 seconds under that force.
            velocityChange[axis] = lifetime * velocityForms[axis].Evaluate(t, r[axis]);
            displacement[axis] = lifetime * lifetime * displacementForms[axis].Evaluate(t, r[axis]);
        }
        if (transform)
        {
            velocityChange = space.MultiplyVector3(velocityChange);
            displacement = space.MultiplyVector3(displacement);
        }
        // Both results are added to what the store holds, so a second call on the same particles
        // would count the force twice.
        store.position[i] = store.position[i] + displacement;
        store.velocity[i] = store.velocity[i] + velocityChange;
    }
}

void ForceModule::CalculateProceduralBounds(MinMaxAABB& bounds, const Matrix4x4f& emitter, float lifetime) const
{
    // The curve ranges are over normalised age; the squared lifetime turns them into distances, as
    // in UpdateProcedural.
    const float square = lifetime * lifetime;
    const CurveRange rx = x.GetDoubleIntegralRange();
    const CurveRange ry = y.GetDoubleIntegralRange();
    const CurveRange rz = z.GetDoubleIntegralRange();
    bounds.min = Vector3f(rx.min, ry.min, rz.min) * square;
    bounds.max = Vector3f(rx.max, ry.max, rz.max) * square;
    if (!inWorldSpace)
        return;
    Matrix4x4f inverse;
    emitter.InvertAffine(inverse);
    // A displacement is a difference of positions, so it may be turned but not moved. With the
    // translation left in, the emitter's position would shift the box.
    inverse.Get(0, 3) = 0.0f;
    inverse.Get(1, 3) = 0.0f;
    inverse.Get(2, 3) = 0.0f;
    const AABB box{(bounds.min + bounds.max) * 0.5f, (bounds.max - bounds.min) * 0.5f};
    const AABB turned = TransformAABBByCorners(box, inverse);
    bounds.min = turned.GetMin();
    bounds.max = turned.GetMax();
}

void ExternalForcesModule::GatherWindZones(ParticleSystemState& state)
{
    const WindZoneList& list = GetWindZoneList();
    // The new elements hold no defined values, so the loop below has to set every field of each
    // zone.
    state.windZones.resize_uninitialized(list.size());
    const TimeManager* timeManager = GetTimeManagerPointer();
    const float time = timeManager != nullptr ? static_cast<float>(timeManager->GetTimeSinceLevelLoad()) : 0.0f;
    size_t n = 0;
    // The list is a ring whose head carries no zone; reaching the head again ends the walk.
    for (const WindZoneListNode* node = list.head.next; node != &list.head; node = node->next, ++n)
    {
        const WindZoneValues& values = node->zone;
        ParticleSystemWindZone& zone = state.windZones[n];
        // A zone without a game object or transform keeps these defaults: the origin, facing +Z.
        zone.position = Vector3f(0.0f, 0.0f, 0.0f);
        zone.direction = Vector3f(0.0f, 0.0f, 1.0f);
        Transform* transform = values.gameObject != nullptr
                                   ? static_cast<Transform*>(values.gameObject->GetTransformComponent())
                                   : nullptr;
        if (transform != nullptr)
        {
            zone.position = transform->GetPosition();
            zone.direction = transform->GetLocalToWorldMatrix().GetAxisZ();
        }
        zone.mode = values.mode;
        zone.radius = values.radius;
        // At a pulse frequency of 1 the three cosines repeat about every 2, 5.3 and 40 seconds,
        // which makes the pulse look irregular. At time 0 each is 1, so strength 2 with magnitude
        // 0.5 gives 2 * (0.5 * 0.999 + 1) = 2.999.
        const float a = time * 3.1415927f * values.pulseFrequency;
        zone.strength = values.strength *
                        (values.pulseMagnitude * ((std::cos(a) + std::cos(0.375f * a) + std::cos(0.05f * a)) * 0.333f) + 1.0f);
    }
}

void ExternalForcesModule::FreeWindZones(ParticleSystemState& state)
{
    state.windZones.clear();
}

void ExternalForcesModule::Update(const ParticleSystemReadOnlyState& readOnly, const ParticleSystemState& state,
                                  ParticleSystemParticles& store, size_t from, size_t to, float dt) const
{
    // Zones are gathered in world space. Particles that move with the emitter are held in its
    // space, so zone positions and directions are brought there by the inverse.
    Matrix4x4f toSimulation = kIdentityMatrix4x4f;
    if (readOnly.moveWithTransform)
        state.localToWorld.InvertAffine(toSimulation);
    const AABB box{(state.bounds.min + state.bounds.max) * 0.5f, (state.bounds.max - state.bounds.min) * 0.5f};
    for (size_t z = 0; z < state.windZones.size(); ++z)
    {
        const ParticleSystemWindZone& zone = state.windZones[z];
        const float s = zone.strength * multiplier;
        if (zone.mode == WindZoneValues::kDirectional)
        {
            // The push is the same for each particle, so it is computed once outside the loop.
            const Vector3f push = toSimulation.MultiplyVector3(zone.direction) * (s * dt);
            for (size_t i = from; i < to; ++i)
                store.velocity[i] = store.velocity[i] + push;
        }
        else if (zone.mode == WindZoneValues::kSpherical)
        {
            const Vector3f centre = toSimulation.MultiplyPoint3(zone.position);
            // This skips the whole zone before the per-particle work. It relies on state.bounds
            // enclosing the particles: one outside the box could lose wind that reaches it.
            if (!IntersectAABBSphere(box, centre, zone.radius))
                continue;
            for (size_t i = from; i < to; ++i)
            {
                const Vector3f v = centre - store.position[i];
                const float distance = Magnitude(v);
                // A zone of radius 0 reaches nothing: the fall-off is already 0 at its centre.
                if (distance <= 0.00001f || !(zone.radius > 0.0f))
                    continue;
                // The strength falls off as 1 - q * q: with radius 10, a particle at distance 5
                // gets 0.75 of it and one at 10 gets none. Without the clamp, distance 20 would
                // give -3 and reverse the wind.
                const float q = std::clamp(distance / zone.radius, 0.0f, 1.0f);
                store.velocity[i] = store.velocity[i] + (v / distance) * (s * (1.0f - q * q) * dt);
            }
        }
    }
}
