/*
 * Blends value arrays under a mask, in the ways an animation graph needs. BlendValueArrays mixes
 * several weighted arrays into one; BlendValueArrayIntoLayer puts one layer over what earlier
 * layers left in the output; SubtractReferenceValues and AddScaledValueDeltas form and apply
 * differences. Positions, scales and floats are combined linearly, rotations are sign-aligned and
 * normalised or multiplied as deltas, ints are picked whole, and bools are not touched. Lengths
 * are the smaller of output and mask count, so every other array passed in must hold at least that
 * many values per group.
 */
#include "Runtime/dozidad/runtime/ValueBlending.h"

#include <algorithm>
#include <cstring>


#include "Runtime/dozidad/runtime/PoseMath.h"

namespace dozidad
{
namespace
{
using namespace math;

// -1 or +1 in every lane: the sign bit of dot(a, b) moved onto 1.
inline simd::float4 AlignSign(simd::float4 a, simd::float4 b)
{
    // -0.0f has just the sign bit set, so the And keeps the sign of the dot product and drops its
    // size. A dot of -0.3 leaves -0.0, and or-ing that into 1.0 gives -1. This is needed because q
    // and -q are the same rotation, yet summing them unaligned would cancel out.
    const simd::float4 signBit = simd::And(Dot4(a, b), simd::Splat(-0.0f));
    return simd::Or(simd::Splat(1.0f), signBit);
}

// A rotation scaled towards identity: normalize(w x, w y, w z, q.w).
inline simd::float4 ScaleRotation(simd::float4 q, float weight)
{
    // Scaling x, y and z against an unchanged w scales the tangent of the half angle, so the angle
    // itself is not linear in the weight. For 90 degrees about x, (0.707, 0, 0, 0.707), weight 0.5
    // gives (0.354, 0, 0, 0.707) before normalising, about 53 degrees. Weight 0 removes the
    // rotation and weight 1 keeps it.
    const simd::float4 scale = simd::Set(weight, weight, weight, 1.0f);
    return Normalize4(q * scale);
}

uint32_t Count(uint32_t a, uint32_t b)
{
    return std::min(a, b);
}

// The clip blend goes through the values in blocks of kBlock: a block's sums stay in registers
// while the arrays are walked, so the sums of neighbouring values overlap instead of each value
// waiting on its own chain of adds, and every array's pointer is read once per block. The
// values past the last whole block take the same arithmetic one by one.
constexpr uint32_t kBlock = 4;

// Four flags as one word: zero when no value of the block is masked.
inline uint32_t BlockFlags(const bool* mask)
{
    // Four one-byte bools fill the word, and memcpy reads them without any demand on alignment.
    // Four flags must be readable at the pointer, which the block loops ensure by stopping at v +
    // kBlock <= count.
    uint32_t flags;
    std::memcpy(&flags, mask, sizeof(flags));
    return flags;
}

// Linear sum of one float4 group.
void BlendLinear(float4* out, uint32_t count, const ValueArray* const* arrays, const float* weights, uint32_t n,
                 OffsetPtr<float4> ValueArray::*group, const float4* defaults, float rest, const bool* mask)
{
    uint32_t v = 0;
    for (; v + kBlock <= count; v += kBlock)
    {
        // A block is skipped when none of its values is wanted; one set flag is enough to compute
        // all four.
        if (BlockFlags(mask + v) == 0)
            continue;
        simd::float4 sum[kBlock] = {simd::Zero(), simd::Zero(), simd::Zero(), simd::Zero()};
        for (uint32_t i = 0; i < n; ++i)
        {
            const float4* values = (arrays[i]->*group).Get() + v;
            const simd::float4 w = simd::Splat(weights[i]);
            for (uint32_t k = 0; k < kBlock; ++k)
                sum[k] = sum[k] + Load(values[k]) * w;
        }
        if (defaults != nullptr)
        {
            const simd::float4 w = simd::Splat(rest);
            for (uint32_t k = 0; k < kBlock; ++k)
                sum[k] = sum[k] + Load(defaults[v + k]) * w;
        }
        // The sums exist for all four values, but unmasked ones must keep their old output, so
        // each store looks at its own flag.
        for (uint32_t k = 0; k < kBlock; ++k)
        {
            if (mask[v + k])
                out[v + k] = Store(sum[k]);
        }
    }
    // For a count of 10 the blocks cover values 0 to 7 and this loop takes 8 and 9. It also
    // handles groups of fewer than four values entirely.
    for (; v < count; ++v)
    {
        if (!mask[v])
            continue;
        simd::float4 sum = simd::Zero();
        for (uint32_t i = 0; i < n; ++i)
            sum = sum + Load((arrays[i]->*group)[v]) * simd::Splat(weights[i]);
        if (defaults != nullptr)
            sum = sum + Load(defaults[v]) * simd::Splat(rest);
        out[v] = Store(sum);
    }
}

// Floats, four to a register.
void BlendFloats(float* out, uint32_t count, const ValueArray* const* arrays, const float* weights, uint32_t n,
                 const float* defaults, float rest, const bool* mask)
{
    uint32_t v = 0;
    for (; v + kBlock <= count; v += kBlock)
    {
        if (BlockFlags(mask + v) == 0)
            continue;
        simd::float4 sum = simd::Zero();
        for (uint32_t i = 0; i < n; ++i)
        {
            const simd::float4 values = simd::LoadUnaligned(arrays[i]->m_FloatValues.Get() + v);
            sum = sum + simd::Splat(weights[i]) * values;
        }
        if (defaults != nullptr)
            sum = sum + simd::Splat(rest) * simd::LoadUnaligned(defaults + v);
        // The register goes to a temporary first, because storing it straight to the output would
        // overwrite the unmasked neighbours.
        float lanes[kBlock];
        simd::StoreUnaligned(lanes, sum);
        for (uint32_t k = 0; k < kBlock; ++k)
        {
            if (mask[v + k])
                out[v + k] = lanes[k];
        }
    }
    for (; v < count; ++v)
    {
        if (!mask[v])
            continue;
        float value = 0.0f;
        for (uint32_t i = 0; i < n; ++i)
            value += weights[i] * arrays[i]->m_FloatValues[v];
        if (defaults != nullptr)
            value += rest * defaults[v];
        out[v] = value;
    }
}

// Four rotations in lanes: x, y, z and w of each in its own register.
struct Rotations4
{
    simd::float4 x, y, z, w;
};

inline Rotations4 LoadRotations4(const float4* q)
{
    Rotations4 r{Load(q[0]), Load(q[1]), Load(q[2]), Load(q[3])};
    // Turns four x, y, z, w rows into one register of all x, one of all y and so on, so four dot
    // products can be formed at once without shuffling.
    simd::Transpose(r.x, r.y, r.z, r.w);
    return r;
}

// The lane-wise form of Dot4, its products added in the same pairs.
inline simd::float4 Dot4Lanes(const Rotations4& a, const Rotations4& b)
{
    return a.x * b.x + a.y * b.y + (a.z * b.z + a.w * b.w);
}

// acc += sigma w q, sigma the sign of dot(acc, q) per lane; the sign moved onto w is exactly
// the product sigma w.
inline void AddAligned(Rotations4& acc, const Rotations4& q, simd::float4 weight)
{
    // The dot is taken against the running sum, not against a fixed array, so the order of the
    // arrays can influence which sign a rotation gets. With weight 0.25 and a negative dot in one
    // lane, that lane adds -0.25 times q.
    const simd::float4 signBit = simd::And(Dot4Lanes(acc, q), simd::Splat(-0.0f));
    const simd::float4 w = simd::Xor(weight, signBit);
    acc.x = acc.x + q.x * w;
    acc.y = acc.y + q.y * w;
    acc.z = acc.z + q.z * w;
    acc.w = acc.w + q.w * w;
}

// Adds up sign-aligned, weighted quaternions and normalises the total. Normalising makes up for
// weights that do not sum to 1, so here the weights act by their ratio, unlike in the linear
// groups.
void BlendRotations(float4* out, uint32_t count, const ValueArray* const* arrays, const float* weights, uint32_t n,
                    const float4* defaults, float rest, const bool* mask)
{
    uint32_t v = 0;
    for (; v + kBlock <= count; v += kBlock)
    {
        if (BlockFlags(mask + v) == 0)
            continue;
        Rotations4 acc{simd::Zero(), simd::Zero(), simd::Zero(), simd::Zero()};
        for (uint32_t i = 0; i < n; ++i)
            AddAligned(acc, LoadRotations4(arrays[i]->m_QuaternionValues.Get() + v), simd::Splat(weights[i]));
        // The default joins last and is aligned to the sum like any other input.
        if (defaults != nullptr)
            AddAligned(acc, LoadRotations4(defaults + v), simd::Splat(rest));
        const simd::float4 inverse = Rsqrt(Dot4Lanes(acc, acc));
        simd::float4 q[kBlock] = {acc.x * inverse, acc.y * inverse, acc.z * inverse,
                            acc.w * inverse};
        // The same transposition undoes the lane layout, leaving one complete quaternion per
        // register for the masked stores.
        simd::Transpose(q[0], q[1], q[2], q[3]);
        for (uint32_t k = 0; k < kBlock; ++k)
        {
            if (mask[v + k])
                out[v + k] = Store(q[k]);
        }
    }
    for (; v < count; ++v)
    {
        if (!mask[v])
            continue;
        simd::float4 sum4 = simd::Zero();
        for (uint32_t i = 0; i < n; ++i)
        {
            const simd::float4 q = Load(arrays[i]->m_QuaternionValues[v]);
            // Multiplying by the sign and then the weight mirrors AddAligned for a single value,
            // so a rotation is blended alike whether it falls in a block or in the tail.
            sum4 = sum4 + q * (AlignSign(sum4, q) * simd::Splat(weights[i]));
        }
        if (defaults != nullptr)
        {
            const simd::float4 q = Load(defaults[v]);
            sum4 = sum4 + q * (AlignSign(sum4, q) * simd::Splat(rest));
        }
        out[v] = Store(Normalize4(sum4));
    }
}
}

// Writes the masked values of the output and leaves the others alone. Weights are used as given
// and not divided by their sum, so linear values grow when the weights exceed 1.
void BlendValueArrays(const ValueArray* defaultValues, ValueArray& output, const ValueArray* const* arrays,
                      const float* weights, uint32_t count, const ValueArrayMask& mask)
{
    float sum = 0.0f;
    for (uint32_t i = 0; i < count; ++i)
        sum += weights[i];
    // Defaults fill only what the weights leave open: weights of 0.5 and 0.1 give the default
    // about 0.4. At a sum of 1 or more the blends receive null defaults and ignore rest, which
    // would otherwise be zero or negative. With a count of 0 and defaults present, rest is 1 and
    // the four groups below take the default values.
    const bool useDefault = defaultValues != nullptr && sum < 1.0f;
    const float rest = 1.0f - sum;

    const uint32_t positions = Count(output.m_PositionCount, mask.m_PositionCount);
    BlendLinear(output.m_PositionValues.Get(), positions, arrays, weights, count, &ValueArray::m_PositionValues,
                useDefault ? defaultValues->m_PositionValues.Get() : nullptr, rest, mask.m_PositionValues.Get());
    const uint32_t scales = Count(output.m_ScaleCount, mask.m_ScaleCount);
    BlendLinear(output.m_ScaleValues.Get(), scales, arrays, weights, count, &ValueArray::m_ScaleValues,
                useDefault ? defaultValues->m_ScaleValues.Get() : nullptr, rest, mask.m_ScaleValues.Get());
    BlendFloats(output.m_FloatValues.Get(), Count(output.m_FloatCount, mask.m_FloatCount), arrays, weights, count,
                useDefault ? defaultValues->m_FloatValues.Get() : nullptr, rest, mask.m_FloatValues.Get());
    BlendRotations(output.m_QuaternionValues.Get(), Count(output.m_QuaternionCount, mask.m_QuaternionCount), arrays,
                   weights, count, useDefault ? defaultValues->m_QuaternionValues.Get() : nullptr, rest,
                   mask.m_QuaternionValues.Get());

    // The heaviest array, the first of equal ones, is the same for every int.
    if (count == 0)
        return;
    // An int cannot be averaged, so one array supplies them all. The strict comparison keeps the
    // earlier index on a tie: weights 0.4, 0.4 and 0.2 select array 0.
    uint32_t best = 0;
    for (uint32_t i = 1; i < count; ++i)
    {
        if (weights[i] > weights[best])
            best = i;
    }
    const uint32_t ints = Count(output.m_IntCount, mask.m_IntCount);
    // The default takes no part in this choice. A single array at weight 0.2 still supplies its
    // ints, although the default has 0.8 of the other groups.
    for (uint32_t v = 0; v < ints; ++v)
    {
        if (mask.m_IntValues[v])
            output.m_IntValues[v] = arrays[best]->m_IntValues[v];
    }
}

namespace
{
// The override blend of rotations at a partial weight over the whole blocks of count, four in
// lanes with the arithmetic of one at a time (align the layer's sign to the base, lerp,
// normalise); returns where the blocks end.
uint32_t LerpRotationBlocks(float4* out, const float4* layer, const float4* defaults, const bool* mask, bool* unwritten,
                            uint32_t count, float weight)
{
    const simd::float4 w = simd::Splat(weight);
    uint32_t v = 0;
    for (; v + kBlock <= count; v += kBlock)
    {
        if (BlockFlags(mask + v) == 0)
            continue;
        // The base can differ within one block: a value already written by an earlier layer starts
        // from the output, a fresh one from the default. They are gathered into one array so they
        // can be loaded as lanes.
        float4 bases[kBlock];
        for (uint32_t k = 0; k < kBlock; ++k)
            bases[k] = unwritten[v + k] ? defaults[v + k] : out[v + k];
        const Rotations4 base = LoadRotations4(bases);
        Rotations4 value = LoadRotations4(layer + v);
        // Flips the layer's rotation where it lies on the opposite side of the base, so the
        // interpolation takes the shorter way round.
        const simd::float4 sign = simd::Or(simd::Splat(1.0f), simd::And(Dot4Lanes(base, value), simd::Splat(-0.0f)));
        value.x = base.x + w * (sign * value.x - base.x);
        value.y = base.y + w * (sign * value.y - base.y);
        value.z = base.z + w * (sign * value.z - base.z);
        value.w = base.w + w * (sign * value.w - base.w);
        const simd::float4 inverse = Rsqrt(Dot4Lanes(value, value));
        simd::float4 q[kBlock] = {value.x * inverse, value.y * inverse, value.z * inverse,
                            value.w * inverse};
        simd::Transpose(q[0], q[1], q[2], q[3]);
        for (uint32_t k = 0; k < kBlock; ++k)
        {
            if (!mask[v + k])
                continue;
            out[v + k] = Store(q[k]);
            unwritten[v + k] = false;
        }
    }
    // For a count of 10 this is 8, and the caller goes on from there one value at a time.
    return v;
}
}

// Call it once per layer, from the lowest up, with the same output and notWritten. A set
// notWritten flag means that no layer has supplied the value yet, so the base is the default and
// not the stale output. With default 1, a layer value of 3 at weight 0.5 gives 2, and a second
// layer of 6 at 0.5 then gives 4. The notWritten groups must be as long as the range being
// blended.
void BlendValueArrayIntoLayer(const ValueArray& defaultValues, const ValueArray& layerValues,
                              const ValueArrayMask& layerMask, bool additive, ValueArray& output,
                              ValueArrayMask& notWritten, float weight)
{
    const simd::float4 w = simd::Splat(weight);
    const auto linear = [&](float4* out, const float4* layer, const float4* defaults, const bool* mask,
                            bool* unwritten, uint32_t count) {
        for (uint32_t v = 0; v < count; ++v)
        {
            if (!mask[v])
                continue;
            const simd::float4 base = Load(unwritten[v] ? defaults[v] : out[v]);
            const simd::float4 value = Load(layer[v]);
            // An additive layer treats its value as a delta: base 1 plus 0.5 times 3 gives 2.5. An
            // override moves from the base towards the value and copies it unchanged from weight 1
            // up, so larger weights do not overshoot there, while additive ones go on scaling.
            if (additive)
                out[v] = Store(base + w * value);
            else if (weight >= 1.0f)
                out[v] = layer[v];
            else
                out[v] = Store(base + w * (value - base));
            // Cleared whatever the weight is. A layer at weight 0 thus still puts the base into
            // the output, and the next layer builds on that.
            unwritten[v] = false;
        }
    };
    linear(output.m_PositionValues.Get(), layerValues.m_PositionValues.Get(), defaultValues.m_PositionValues.Get(),
           layerMask.m_PositionValues.Get(), notWritten.m_PositionValues.Get(),
           Count(output.m_PositionCount, layerMask.m_PositionCount));
    linear(output.m_ScaleValues.Get(), layerValues.m_ScaleValues.Get(), defaultValues.m_ScaleValues.Get(),
           layerMask.m_ScaleValues.Get(), notWritten.m_ScaleValues.Get(),
           Count(output.m_ScaleCount, layerMask.m_ScaleCount));

    const uint32_t floats = Count(output.m_FloatCount, layerMask.m_FloatCount);
    for (uint32_t v = 0; v < floats; ++v)
    {
        if (!layerMask.m_FloatValues[v])
            continue;
        const float base = notWritten.m_FloatValues[v] ? defaultValues.m_FloatValues[v] : output.m_FloatValues[v];
        const float value = layerValues.m_FloatValues[v];
        if (additive)
            output.m_FloatValues[v] = base + weight * value;
        else if (weight >= 1.0f)
            output.m_FloatValues[v] = value;
        else
            output.m_FloatValues[v] = base + weight * (value - base);
        notWritten.m_FloatValues[v] = false;
    }

    const uint32_t rotations = Count(output.m_QuaternionCount, layerMask.m_QuaternionCount);
    uint32_t v = 0;
    // Only a partial override needs the interpolation the block routine does. In the other cases v
    // stays 0 and the loop below handles every rotation.
    if (!additive && weight < 1.0f)
        v = LerpRotationBlocks(output.m_QuaternionValues.Get(), layerValues.m_QuaternionValues.Get(),
                               defaultValues.m_QuaternionValues.Get(), layerMask.m_QuaternionValues.Get(),
                               notWritten.m_QuaternionValues.Get(), rotations, weight);
    for (; v < rotations; ++v)
    {
        if (!layerMask.m_QuaternionValues[v])
            continue;
        const simd::float4 base =
            Load(notWritten.m_QuaternionValues[v] ? defaultValues.m_QuaternionValues[v] : output.m_QuaternionValues[v]);
        const simd::float4 value = Load(layerValues.m_QuaternionValues[v]);
        // The scaled delta is the right-hand factor, which fits the deltas SubtractReferenceValues
        // makes: reference times delta gives the value back. Swapping the factors would apply the
        // delta in a different frame.
        if (additive)
            output.m_QuaternionValues[v] = Store(Normalize4(QuatMul(base, ScaleRotation(value, weight))));
        else if (weight >= 1.0f)
            output.m_QuaternionValues[v] = layerValues.m_QuaternionValues[v];
        else
        {
            // Same steps as LerpRotationBlocks, so a value's result does not depend on whether it
            // sits in a whole block or in the tail.
            const simd::float4 aligned = AlignSign(base, value) * value;
            output.m_QuaternionValues[v] = Store(Normalize4(base + w * (aligned - base)));
        }
        notWritten.m_QuaternionValues[v] = false;
    }

    const uint32_t ints = Count(output.m_IntCount, layerMask.m_IntCount);
    for (uint32_t v = 0; v < ints; ++v)
    {
        if (!layerMask.m_IntValues[v])
            continue;
        const int32_t base = notWritten.m_IntValues[v] ? defaultValues.m_IntValues[v] : output.m_IntValues[v];
        // Ints switch over instead of blending, and additive layers do the same. At exactly 0.5
        // the base stays; above it the layer wins. The base is stored as well, because a fresh
        // value must receive its default once the flag is cleared.
        output.m_IntValues[v] = weight > 0.5f ? layerValues.m_IntValues[v] : base;
        notWritten.m_IntValues[v] = false;
    }
}

// Turns the masked values in place into differences from the reference, the form an additive layer
// expects: a value of 5 with reference 3 becomes 2. Ints and bools keep their absolute values.
void SubtractReferenceValues(const ValueArray& reference, ValueArray& values, const ValueArrayMask& mask)
{
    const auto linear = [](float4* out, const float4* ref, const bool* flags, uint32_t count) {
        for (uint32_t v = 0; v < count; ++v)
        {
            if (flags[v])
                out[v] = Store(Load(out[v]) - Load(ref[v]));
        }
    };
    linear(values.m_PositionValues.Get(), reference.m_PositionValues.Get(), mask.m_PositionValues.Get(),
           Count(values.m_PositionCount, mask.m_PositionCount));
    linear(values.m_ScaleValues.Get(), reference.m_ScaleValues.Get(), mask.m_ScaleValues.Get(),
           Count(values.m_ScaleCount, mask.m_ScaleCount));
    const uint32_t floats = Count(values.m_FloatCount, mask.m_FloatCount);
    for (uint32_t v = 0; v < floats; ++v)
    {
        if (mask.m_FloatValues[v])
            values.m_FloatValues[v] -= reference.m_FloatValues[v];
    }
    const uint32_t rotations = Count(values.m_QuaternionCount, mask.m_QuaternionCount);
    for (uint32_t v = 0; v < rotations; ++v)
    {
        // Multiplying by the conjugate on the left removes the reference rotation, so equal
        // rotations give the identity. The conjugate serves as the inverse only for unit
        // quaternions, so the reference must be normalised.
        if (mask.m_QuaternionValues[v])
            values.m_QuaternionValues[v] = Store(Normalize4(
                QuatMul(QuatConjugate(Load(reference.m_QuaternionValues[v])), Load(values.m_QuaternionValues[v]))));
    }
}

// Adds weight times (a - b) to the masked output values. With a = 4, b = 1, weight 0.5 and an
// output of 10 the result is 11.5. The output is read as well as written, so it must hold
// meaningful values before the call, and repeated calls accumulate.
void AddScaledValueDeltas(const ValueArray& a, const ValueArray& b, ValueArray& output, const ValueArrayMask& mask,
                          float weight)
{
    const simd::float4 w = simd::Splat(weight);
    const auto linear = [&](float4* out, const float4* first, const float4* second, const bool* flags,
                            uint32_t count) {
        for (uint32_t v = 0; v < count; ++v)
        {
            if (flags[v])
                out[v] = Store(Load(out[v]) + (Load(first[v]) - Load(second[v])) * w);
        }
    };
    linear(output.m_PositionValues.Get(), a.m_PositionValues.Get(), b.m_PositionValues.Get(),
           mask.m_PositionValues.Get(), Count(output.m_PositionCount, mask.m_PositionCount));
    linear(output.m_ScaleValues.Get(), a.m_ScaleValues.Get(), b.m_ScaleValues.Get(), mask.m_ScaleValues.Get(),
           Count(output.m_ScaleCount, mask.m_ScaleCount));
    const uint32_t floats = Count(output.m_FloatCount, mask.m_FloatCount);
    for (uint32_t v = 0; v < floats; ++v)
    {
        if (mask.m_FloatValues[v])
            output.m_FloatValues[v] += (a.m_FloatValues[v] - b.m_FloatValues[v]) * weight;
    }
    const uint32_t rotations = Count(output.m_QuaternionCount, mask.m_QuaternionCount);
    for (uint32_t v = 0; v < rotations; ++v)
    {
        if (!mask.m_QuaternionValues[v])
            continue;
        // The delta d satisfies b times d = a, so at weight 1 an output equal to b ends up at a.
        // ScaleRotation shrinks d towards the identity for smaller weights, and the final
        // normalise keeps rounding errors from building up over repeated calls.
        const simd::float4 d = QuatMul(QuatConjugate(Load(b.m_QuaternionValues[v])), Load(a.m_QuaternionValues[v]));
        output.m_QuaternionValues[v] =
            Store(Normalize4(QuatMul(Load(output.m_QuaternionValues[v]), ScaleRotation(d, weight))));
    }
}
}
