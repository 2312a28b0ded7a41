// The velocity limit module's operation: the speed, or each axis, moved `dampen` of the way down
// to its limit in every step.
#include "Runtime/particles/modules/ClampVelocityModule.h"

#include <cmath>

#include "Runtime/particles/ParticleCurveForms.h"
#include "Runtime/particles/ParticleSpaceTransforms.h"
#include "Runtime/particles/ParticleSystemParticles.h"
#include "Runtime/particles/ParticleSystemState.h"

namespace clamp_velocity
{
// Blends from the speed towards the limit and leaves slower speeds alone. Speed 10 with limit 4
// and dampen 0.25 gives 1 + 7.5 = 8.5, and 7.375 a step later; dampen 1 lands on the limit at
// once.
float Dampened(float speed, float limit, float dampen)
{
    return speed > limit ? limit * dampen + (1.0f - dampen) * speed : speed;
}

// A limit in the table's loops for a single curve: the scalar once, else per particle.
float Limit(MinMaxCurve& curve, CurveLoop loop, float t, float r)
{
    // Two constants need no age: the first keys are blended by the random value alone.
    if (curve.minMaxState == kMinMaxRandomBetweenConstants && loop != CurveLoop::kTwoSegmentBlend)
        return curve.SampleFirstKeys().At(r);
    return EvaluateInLoop(curve, loop, t, r);
}
}  // namespace clamp_velocity

void ClampVelocityModule::Update(const ParticleSystemReadOnlyState& readOnly, const ParticleSystemState& state,
                                 ParticleSystemParticles& store, size_t from, size_t to)
{
    // The per-axis limits replace the magnitude limit; the two are not combined.
    if (separateAxis)
    {
        Matrix4x4f space;
        Matrix4x4f inverse;
        const bool transform =
            GetSpaceTransforms(!readOnly.moveWithTransform, inWorldSpace, state.localToWorld, space, inverse);
        MinMaxCurve* const axes[3] = {&x, &y, &z};
        for (size_t i = from; i < to; ++i)
        {
            Vector3f v = store.velocity[i] + store.animatedVelocity[i];
            if (transform)
                v = space.MultiplyVector3(v);
            const float t = ParticleNormalizedAge(store.startLifetime[i], store.lifetime[i]);
            const Vector3f r = ParticleRandomTriple(store.randomSeed[i], kRandomConstant);
            for (int axis = 0; axis < 3; ++axis)
            {
                const float limit = EvaluateByMode(*axes[axis], t, r[axis]);
                // The limit applies to the size of the component, and the sign is put back
                // afterwards: -6 with limit 2 and dampen 0.5 becomes -4.
                const float a = clamp_velocity::Dampened(std::fabs(v[axis]), limit, dampen);
                v[axis] = v[axis] < 0.0f ? -a : a;
            }
            v = v - store.animatedVelocity[i];
            if (transform)
                v = inverse.MultiplyVector3(v);
            store.velocity[i] = v;
        }
        return;
    }
    MinMaxCurve* const curves[1] = {&magnitude};
    const CurveLoop loop = ChooseCurveLoop(curves, 1);
    for (size_t i = from; i < to; ++i)
    {
        const Vector3f v = store.velocity[i] + store.animatedVelocity[i];
        const float speed = Magnitude(v);
        // A particle almost at rest gets a zero direction instead of a division by a tiny speed.
        const Vector3f direction = speed > 0.00001f ? v / speed : Vector3f(0.0f, 0.0f, 0.0f);
        const float t = ParticleNormalizedAge(store.startLifetime[i], store.lifetime[i]);
        // A constant limit does not depend on the random value, so none is computed.
        const float r = loop == CurveLoop::kConstant ? 0.0f : ParticleRandomValue(store.randomSeed[i], kRandomConstant);
        const float limit = clamp_velocity::Limit(magnitude, loop, t, r);
        // The limit holds for own plus animated velocity, but only the own part is stored. Own 6
        // and animated 2 along one axis, with limit 4 and dampen 1, store 2, so the sum is 4.
        store.velocity[i] = direction * clamp_velocity::Dampened(speed, limit, dampen) - store.animatedVelocity[i];
    }
}
