// The rotation modules' operations: the angular velocity over the particles' life and over their
// speed, and the closed-form angle for procedural playback.
#include "Runtime/particles/modules/RotationModules.h"

#include <algorithm>

#include "Runtime/particles/ParticleCurveForms.h"
#include "Runtime/particles/ParticleSpaceTransforms.h"
#include "Runtime/particles/ParticleSystemParticles.h"

// Adds to the angular velocity instead of setting it, so its share sums with the by-speed
// module's; the step must first reset the array, as InitialModule::Update does.
void RotationModule::Update(ParticleSystemParticles& store, size_t from, size_t to)
{
    if (!store.usesAngularVelocity)
        return;
    MinMaxCurve* const curves[1] = {&curve};
    const CurveLoop loop = ChooseCurveLoop(curves, 1);
    if (loop == CurveLoop::kConstant)
    {
        for (size_t i = from; i < to; ++i)
            store.angularVelocity[i] += curve.scalar;
        return;
    }
    for (size_t i = from; i < to; ++i)
    {
        const float t = ParticleNormalizedAge(store.startLifetime[i], store.lifetime[i]);
        const float r = ParticleRandomValue(store.randomSeed[i], kRandomConstant);
        store.angularVelocity[i] += EvaluateInLoop(curve, loop, t, r);
    }
}

// The curve gives radians per second over normalised age, so its integral up to t times the
// lifetime is the angle turned. A constant 2 with a 5 second lifetime at t = 0.4 gives 0.8 * 5 = 4
// radians. The angle is added, so a second run on the same particles would turn them twice.
void RotationModule::UpdateProcedural(ParticleSystemParticles& store) const
{
    IntegratedCurve integral;
    integral.Build(curve, curve.twoSegmentValid, false);
    const size_t count = store.GetParticleCount();
    for (size_t i = 0; i < count; ++i)
    {
        const float lifetime = store.startLifetime[i];
        const float t = ParticleNormalizedAge(lifetime, store.lifetime[i]);
        // The same constant as in Update, so a seed yields the same random value in both kinds of
        // playback.
        const float r = ParticleRandomValue(store.randomSeed[i], kRandomConstant);
        store.rotation[i] += lifetime * integral.Evaluate(t, r);
    }
}

void RotationBySpeedModule::Update(ParticleSystemParticles& store, size_t from, size_t to)
{
    if (!store.usesAngularVelocity)
        return;
    MinMaxCurve* const curves[1] = {&curve};
    const CurveLoop loop = ChooseCurveLoop(curves, 1);
    if (loop == CurveLoop::kConstant)
    {
        for (size_t i = from; i < to; ++i)
            store.angularVelocity[i] += curve.scalar;
        return;
    }
    // CheckConsistency keeps range.y above range.x, without which this scale would divide by zero.
    const InverseLerpOffsetScale map = CalculateInverseLerpOffsetScale(range);
    for (size_t i = from; i < to; ++i)
    {
        // Animated velocity counts towards the speed, so modules that write it must run earlier in
        // the step.
        const float speed = Magnitude(store.velocity[i] + store.animatedVelocity[i]);
        // With a range of 2 to 6, speed 3 gives t = 0.25; speeds outside the range take the
        // curve's ends.
        const float t = std::clamp(speed * map.scale + map.offset, 0.0f, 1.0f);
        const float r = ParticleRandomValue(store.randomSeed[i], kRandomConstant);
        store.angularVelocity[i] += EvaluateInLoop(curve, loop, t, r);
    }
}
