// The velocity module's operations: the per-step velocity over the particles' life, its closed
// form for procedural playback and its bounds.
#include "Runtime/particles/modules/VelocityModule.h"

#include "Runtime/particles/ParticleCurveForms.h"
#include "Runtime/particles/ParticleSpaceTransforms.h"
#include "Runtime/particles/ParticleSystemParticles.h"
#include "Runtime/particles/ParticleSystemState.h"

// Adds to the animated velocity instead of setting it, so contributions already there are kept and
// a second call on the same range in one step would count twice.
void VelocityModule::Update(const ParticleSystemReadOnlyState& readOnly, const ParticleSystemState& state,
                            ParticleSystemParticles& store, size_t from, size_t to)
{
    Matrix4x4f space;
    // The matrix is applied only when GetSpaceTransform returns true.
    const bool transform = GetSpaceTransform(!readOnly.moveWithTransform, inWorldSpace, state.localToWorld, space);
    MinMaxCurve* const curves[3] = {&x, &y, &z};
    // One loop kind is chosen for the three axes together, so the constant path needs all of them
    // to be constant.
    const CurveLoop loop = ChooseCurveLoop(curves, 3);
    if (loop == CurveLoop::kConstant)
    {
        // With constant axes every particle gets the same vector, so it is transformed once,
        // outside the loop.
        Vector3f v(x.scalar, y.scalar, z.scalar);
        if (transform)
            v = space.MultiplyVector3(v);
        for (size_t i = from; i < to; ++i)
            store.animatedVelocity[i] = store.animatedVelocity[i] + v;
        return;
    }
    for (size_t i = from; i < to; ++i)
    {
        const float t = ParticleNormalizedAge(store.startLifetime[i], store.lifetime[i]);
        // Drawn again from the stored seed in each step, so a particle keeps its three random
        // values for life and StartProcedural, using the same constant, gets the same ones.
        const Vector3f r = ParticleRandomTriple(store.randomSeed[i], kRandomConstant);
        Vector3f v(EvaluateInLoop(x, loop, t, r.x), EvaluateInLoop(y, loop, t, r.y), EvaluateInLoop(z, loop, t, r.z));
        if (transform)
            v = space.MultiplyVector3(v);
        store.animatedVelocity[i] = store.animatedVelocity[i] + v;
    }
}

namespace velocity_module
{
// The current value of one axis in the procedural start: by the axis's own mode.
float ProceduralValue(MinMaxCurve& curve, float t, float r)
{
    switch (curve.minMaxState)
    {
    case kMinMaxConstant:
        return curve.scalar;
    case kMinMaxRandomBetweenConstants:
        return curve.SampleFirstKeys().At(r);
    default:
        break;
    }
    // The blend runs from the minimum curve at r = 0 to the maximum at r = 1.
    if (curve.twoSegmentValid)
        return (1.0f - r) * curve.minTwoSegment.Evaluate(t) + r * curve.maxTwoSegment.Evaluate(t);
    return EvaluateInLoop(curve, CurveLoop::kKeyed, t, r);
}
}  // namespace velocity_module

void VelocityModule::StartProcedural(const ParticleSystemReadOnlyState& readOnly, const ParticleSystemState& state,
                                     ParticleSystemParticles& store)
{
    MinMaxCurve* const curves[3] = {&x, &y, &z};
    // The two-segment integrals are used only if all three axes have them; one axis without them
    // moves all three to the other form.
    const bool twoSegment = AllTwoSegmentValid(curves, 3);
    IntegratedCurve integrals[3];
    for (int axis = 0; axis < 3; ++axis)
        integrals[axis].Build(*curves[axis], twoSegment, false);
    Matrix4x4f space;
    const bool transform = GetSpaceTransform(!readOnly.moveWithTransform, inWorldSpace, state.localToWorld, space);
    const size_t count = store.GetParticleCount();
    for (size_t i = 0; i < count; ++i)
    {
        const float lifetime = store.startLifetime[i];
        const float t = ParticleNormalizedAge(lifetime, store.lifetime[i]);
        const Vector3f r = ParticleRandomTriple(store.randomSeed[i], kRandomConstant);
        Vector3f displacement;
        Vector3f value;
        for (int axis = 0; axis < 3; ++axis)
        {
            // The integral runs over normalised age, so the lifetime turns it into distance. A
            // constant velocity of 2 with lifetime 5 at t = 0.4 integrates to 0.8 and gives 4
            // units, the same as 2 units per second for 2 seconds.
            displacement[axis] = lifetime * integrals[axis].Evaluate(t, r[axis]);
            value[axis] = velocity_module::ProceduralValue(*curves[axis], t, r[axis]);
        }
        if (transform)
        {
            // Displacement and velocity go through the same matrix, so position and motion agree
            // on the space.
            displacement = space.MultiplyVector3(displacement);
            value = space.MultiplyVector3(value);
        }
        store.position[i] = store.position[i] + displacement;
        store.animatedVelocity[i] = store.animatedVelocity[i] + value;
    }
}

// The result is in the emitter's space: local curves already are, while the box of world-space
// curves is turned by the inverse of the emitter matrix.
void VelocityModule::CalculateBounds(MinMaxAABB& bounds, const Matrix4x4f& emitter, float lifetime) const
{
    const CurveRange rx = x.GetIntegralRange();
    const CurveRange ry = y.GetIntegralRange();
    const CurveRange rz = z.GetIntegralRange();
    bounds.min = Vector3f(rx.min, ry.min, rz.min) * lifetime;
    bounds.max = Vector3f(rx.max, ry.max, rz.max) * lifetime;
    if (!inWorldSpace)
        return;
    Matrix4x4f inverse;
    emitter.InvertAffine(inverse);
    // A displacement has no origin, so the translation is cleared before the box is transformed.
    // With an unrotated emitter at x = 10, a box from 0 to 2 would otherwise move to -10 to -8.
    inverse.Get(0, 3) = 0.0f;
    inverse.Get(1, 3) = 0.0f;
    inverse.Get(2, 3) = 0.0f;
    const AABB box{(bounds.min + bounds.max) * 0.5f, (bounds.max - bounds.min) * 0.5f};
    const AABB turned = TransformAABBByCorners(box, inverse);
    bounds.min = turned.GetMin();
    bounds.max = turned.GetMax();
}
