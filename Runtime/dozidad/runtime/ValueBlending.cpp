#include "Runtime/dozidad/runtime/ValueBlending.h"

#include <algorithm>

#include "Runtime/dozidad/runtime/PoseMath.h"

namespace dozidad
{
namespace
{
using namespace math;

// -1 or +1 in every lane: the sign bit of dot(a, b) moved onto 1.
inline __m128 AlignSign(__m128 a, __m128 b)
{
    const __m128 signBit = _mm_and_ps(Dot4(a, b), _mm_set1_ps(-0.0f));
    return _mm_or_ps(_mm_set1_ps(1.0f), signBit);
}

// A rotation scaled towards identity: normalize(w x, w y, w z, q.w).
inline __m128 ScaleRotation(__m128 q, float weight)
{
    const __m128 scale = _mm_setr_ps(weight, weight, weight, 1.0f);
    return Normalize4(_mm_mul_ps(q, scale));
}

uint32_t Count(uint32_t a, uint32_t b)
{
    return std::min(a, b);
}

// Linear sum of one float4 group.
void BlendLinear(float4* out, uint32_t count, const ValueArray* const* arrays, const float* weights, uint32_t n,
                 OffsetPtr<float4> ValueArray::*group, const float4* defaults, float rest, const bool* mask)
{
    for (uint32_t v = 0; v < count; ++v)
    {
        if (!mask[v])
            continue;
        __m128 sum = _mm_setzero_ps();
        for (uint32_t i = 0; i < n; ++i)
            sum = _mm_add_ps(sum, _mm_mul_ps(Load((arrays[i]->*group)[v]), _mm_set1_ps(weights[i])));
        if (defaults != nullptr)
            sum = _mm_add_ps(sum, _mm_mul_ps(Load(defaults[v]), _mm_set1_ps(rest)));
        out[v] = Store(sum);
    }
}
}

void BlendValueArrays(const ValueArray* defaultValues, ValueArray& output, const ValueArray* const* arrays,
                      const float* weights, uint32_t count, const ValueArrayMask& mask)
{
    float sum = 0.0f;
    for (uint32_t i = 0; i < count; ++i)
        sum += weights[i];
    const bool useDefault = defaultValues != nullptr && sum < 1.0f;
    const float rest = 1.0f - sum;

    const uint32_t positions = Count(output.m_PositionCount, mask.m_PositionCount);
    BlendLinear(output.m_PositionValues.Get(), positions, arrays, weights, count, &ValueArray::m_PositionValues,
                useDefault ? defaultValues->m_PositionValues.Get() : nullptr, rest, mask.m_PositionValues.Get());
    const uint32_t scales = Count(output.m_ScaleCount, mask.m_ScaleCount);
    BlendLinear(output.m_ScaleValues.Get(), scales, arrays, weights, count, &ValueArray::m_ScaleValues,
                useDefault ? defaultValues->m_ScaleValues.Get() : nullptr, rest, mask.m_ScaleValues.Get());

    const uint32_t floats = Count(output.m_FloatCount, mask.m_FloatCount);
    for (uint32_t v = 0; v < floats; ++v)
    {
        if (!mask.m_FloatValues[v])
            continue;
        float value = 0.0f;
        for (uint32_t i = 0; i < count; ++i)
            value += weights[i] * arrays[i]->m_FloatValues[v];
        if (useDefault)
            value += rest * defaultValues->m_FloatValues[v];
        output.m_FloatValues[v] = value;
    }

    const uint32_t rotations = Count(output.m_QuaternionCount, mask.m_QuaternionCount);
    for (uint32_t v = 0; v < rotations; ++v)
    {
        if (!mask.m_QuaternionValues[v])
            continue;
        __m128 sum4 = _mm_setzero_ps();
        for (uint32_t i = 0; i < count; ++i)
        {
            const __m128 q = Load(arrays[i]->m_QuaternionValues[v]);
            sum4 = _mm_add_ps(sum4, _mm_mul_ps(q, _mm_mul_ps(AlignSign(sum4, q), _mm_set1_ps(weights[i]))));
        }
        if (useDefault)
        {
            const __m128 q = Load(defaultValues->m_QuaternionValues[v]);
            sum4 = _mm_add_ps(sum4, _mm_mul_ps(q, _mm_mul_ps(AlignSign(sum4, q), _mm_set1_ps(rest))));
        }
        output.m_QuaternionValues[v] = Store(Normalize4(sum4));
    }

    const uint32_t ints = Count(output.m_IntCount, mask.m_IntCount);
    for (uint32_t v = 0; v < ints; ++v)
    {
        if (!mask.m_IntValues[v] || count == 0)
            continue;
        uint32_t best = 0;
        for (uint32_t i = 1; i < count; ++i)
        {
            if (weights[i] > weights[best])
                best = i;
        }
        output.m_IntValues[v] = arrays[best]->m_IntValues[v];
    }
}

void BlendValueArrayIntoLayer(const ValueArray& defaultValues, const ValueArray& layerValues,
                              const ValueArrayMask& layerMask, bool additive, ValueArray& output,
                              ValueArrayMask& notWritten, float weight)
{
    const __m128 w = _mm_set1_ps(weight);
    const auto linear = [&](float4* out, const float4* layer, const float4* defaults, const bool* mask,
                            bool* unwritten, uint32_t count) {
        for (uint32_t v = 0; v < count; ++v)
        {
            if (!mask[v])
                continue;
            const __m128 base = Load(unwritten[v] ? defaults[v] : out[v]);
            const __m128 value = Load(layer[v]);
            if (additive)
                out[v] = Store(_mm_add_ps(base, _mm_mul_ps(w, value)));
            else if (weight >= 1.0f)
                out[v] = layer[v];
            else
                out[v] = Store(_mm_add_ps(base, _mm_mul_ps(w, _mm_sub_ps(value, base))));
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
    for (uint32_t v = 0; v < rotations; ++v)
    {
        if (!layerMask.m_QuaternionValues[v])
            continue;
        const __m128 base =
            Load(notWritten.m_QuaternionValues[v] ? defaultValues.m_QuaternionValues[v] : output.m_QuaternionValues[v]);
        const __m128 value = Load(layerValues.m_QuaternionValues[v]);
        if (additive)
            output.m_QuaternionValues[v] = Store(Normalize4(QuatMul(base, ScaleRotation(value, weight))));
        else if (weight >= 1.0f)
            output.m_QuaternionValues[v] = layerValues.m_QuaternionValues[v];
        else
        {
            const __m128 aligned = _mm_mul_ps(AlignSign(base, value), value);
            output.m_QuaternionValues[v] = Store(Normalize4(_mm_add_ps(base, _mm_mul_ps(w, _mm_sub_ps(aligned, base)))));
        }
        notWritten.m_QuaternionValues[v] = false;
    }

    const uint32_t ints = Count(output.m_IntCount, layerMask.m_IntCount);
    for (uint32_t v = 0; v < ints; ++v)
    {
        if (!layerMask.m_IntValues[v])
            continue;
        const int32_t base = notWritten.m_IntValues[v] ? defaultValues.m_IntValues[v] : output.m_IntValues[v];
        output.m_IntValues[v] = weight > 0.5f ? layerValues.m_IntValues[v] : base;
        notWritten.m_IntValues[v] = false;
    }
}

void SubtractReferenceValues(const ValueArray& reference, ValueArray& values, const ValueArrayMask& mask)
{
    const auto linear = [](float4* out, const float4* ref, const bool* flags, uint32_t count) {
        for (uint32_t v = 0; v < count; ++v)
        {
            if (flags[v])
                out[v] = Store(_mm_sub_ps(Load(out[v]), Load(ref[v])));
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
        if (mask.m_QuaternionValues[v])
            values.m_QuaternionValues[v] = Store(Normalize4(
                QuatMul(QuatConjugate(Load(reference.m_QuaternionValues[v])), Load(values.m_QuaternionValues[v]))));
    }
}

void AddScaledValueDeltas(const ValueArray& a, const ValueArray& b, ValueArray& output, const ValueArrayMask& mask,
                          float weight)
{
    const __m128 w = _mm_set1_ps(weight);
    const auto linear = [&](float4* out, const float4* first, const float4* second, const bool* flags,
                            uint32_t count) {
        for (uint32_t v = 0; v < count; ++v)
        {
            if (flags[v])
                out[v] = Store(_mm_add_ps(Load(out[v]), _mm_mul_ps(_mm_sub_ps(Load(first[v]), Load(second[v])), w)));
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
        const __m128 d = QuatMul(QuatConjugate(Load(b.m_QuaternionValues[v])), Load(a.m_QuaternionValues[v]));
        output.m_QuaternionValues[v] =
            Store(Normalize4(QuatMul(Load(output.m_QuaternionValues[v]), ScaleRotation(d, weight))));
    }
}
}
