/*
 * Resets, copies, blends and interpolates motion outputs by running a small function over the
 * transforms that take part. Copy, blend and interpolation first turn their flags and mask into a
 * MotionParts, then share one walk over the record, so they agree on what is selected. The gravity
 * weight is no transform and is handled beside the walk, under the delta flag. Parts left out are
 * not written, so destination must already hold usable values there; only the reset writes the
 * whole record.
 */
#include "Runtime/dozidad/runtime/MotionOutput.h"

#include <algorithm>

#include "Runtime/dozidad/runtime/PoseMath.h"

namespace dozidad
{
namespace animation
{
namespace
{
// Which parts of a motion output an operation touches.
struct MotionParts
{
    bool delta = false;
    bool motion = false;
    bool previousFeet = false;
    bool target = false;
};

MotionParts SelectMotionParts(bool rootMotion, bool humanoid, const statemachine::HumanPoseMask& mask)
{
    // The root bit counts only for a humanoid: a generic avatar with root motion selects delta and
    // motion, a humanoid with the root bit but no root motion selects delta and target.
    const bool root = humanoid && human::HumanMaskTest(mask, human::kMaskRootBit);
    MotionParts parts;
    parts.delta = rootMotion || root;
    parts.motion = rootMotion;
    parts.previousFeet = humanoid && human::HumanMaskHasLegs(mask);
    parts.target = root;
    return parts;
}

// Calls f(destination transform, source transform) for every selected transform.
template <class Output, class Source, class F>
void ForEachMotionTransform(Output& destination, Source& source, const MotionParts& parts, const F& f)
{
    if (parts.delta)
        f(destination.m_DX, source.m_DX);
    if (parts.motion)
    {
        f(destination.m_MotionX, source.m_MotionX);
        f(destination.m_MotionStartX, source.m_MotionStartX);
        f(destination.m_MotionStopX, source.m_MotionStopX);
    }
    if (parts.previousFeet)
    {
        f(destination.m_PrevRootX, source.m_PrevRootX);
        f(destination.m_PrevLeftFootX, source.m_PrevLeftFootX);
        f(destination.m_PrevRightFootX, source.m_PrevRightFootX);
    }
    if (parts.target)
        f(destination.m_TargetX, source.m_TargetX);
}
}

void ResetMotionOutput(MotionOutput& output)
{
    output = MotionOutput{};
}

void CopyMotionOutput(MotionOutput& destination, const MotionOutput& source, bool rootMotion, bool humanoid,
                      const statemachine::HumanPoseMask& mask)
{
    const MotionParts parts = SelectMotionParts(rootMotion, humanoid, mask);
    ForEachMotionTransform(destination, source, parts, [](xform& d, const xform& s) { d = s; });
    if (parts.delta)
        destination.m_GravityWeight = source.m_GravityWeight;
}

// destination must not be among the sources: its selected parts are cleared before the first
// source is read.
void BlendMotionOutputs(MotionOutput& destination, const MotionOutput* const* sources, const float* weights,
                        uint32_t count, bool rootMotion, bool humanoid, const statemachine::HumanPoseMask& mask)
{
    using namespace math;
    const MotionParts parts = SelectMotionParts(rootMotion, humanoid, mask);
    // Only the selected parts start from the zero accumulator: the others keep what they hold,
    // so an unselected rotation never stays a zero quaternion.
    ForEachMotionTransform(destination, destination, parts, [](xform& d, const xform&) {
        d.t = float4{0.0f, 0.0f, 0.0f, 0.0f};
        d.q = float4{0.0f, 0.0f, 0.0f, 0.0f};
        // Scale is not accumulated below, so a blended transform ends with scale 1 whatever its
        // sources hold.
        d.s = float4{1.0f, 1.0f, 1.0f, 1.0f};
    });
    if (parts.delta)
        destination.m_GravityWeight = 0.0f;

    float sum = 0.0f;
    for (uint32_t i = 0; i < count; ++i)
    {
        const float w = weights[i];
        sum += w;
        const simd::float4 weight = simd::Splat(w);
        ForEachMotionTransform(destination, *sources[i], parts, [&](xform& d, const xform& s) {
            const simd::float4 accumulated = Load(d.q);
            const simd::float4 q = Load(s.q);
            // The source's sign follows the running sum, so q and -q add up alike.
            const simd::float4 signMask = simd::Splat(-0.0f);
            // A weight of 0.3 with a negative dot product becomes -0.3, so a source holding -q
            // adds 0.3 q.
            const simd::float4 signedWeight = simd::Xor(weight, simd::And(Dot4(accumulated, q), signMask));
            d.t = Store(Load(d.t) + weight * Load(s.t));
            d.q = Store(accumulated + signedWeight * q);
        });
        if (parts.delta)
            destination.m_GravityWeight += w * sources[i]->m_GravityWeight;
    }

    // Weight missing from 1 pulls the rotations towards the identity (the translations towards 0).
    const float rest = std::clamp(1.0f - sum, 0.0f, 1.0f);
    ForEachMotionTransform(destination, destination, parts, [&](xform& d, const xform&) {
        // Weights 0.25 and 0.25 leave rest = 0.5. Without sources rest is 1, which gives the
        // identity instead of a zero quaternion that has no direction to normalise.
        d.q.w += rest;
        d.q = Store(Normalize4(Load(d.q)));
    });
    // An average over the weight present: weights 0.25 and 0.25 on gravity weights 1 and 0 add up
    // to 0.25, and 0.25 / 0.5 = 0.5. A sum of 0 keeps the 0 set above.
    if (parts.delta && sum > 0.0f)
        destination.m_GravityWeight /= sum;
}

void LerpMotionOutput(MotionOutput& destination, const MotionOutput& source, bool rootMotion, bool humanoid,
                      const statemachine::HumanPoseMask& mask, float w)
{
    // The negated test sends a NaN weight to the copy as well, so it never reaches the
    // interpolation.
    if (!(w < 1.0f))
    {
        CopyMotionOutput(destination, source, rootMotion, humanoid, mask);
        return;
    }
    const MotionParts parts = SelectMotionParts(rootMotion, humanoid, mask);
    const float4 weight{w, w, w, w};
    ForEachMotionTransform(destination, source, parts, [&](xform& d, const xform& s) { d = LerpXform(d, s, weight); });
    if (parts.delta)
        destination.m_GravityWeight += (source.m_GravityWeight - destination.m_GravityWeight) * w;
}
}
}
