/*
 * Evaluates a clip's curves at one time from three kinds of storage laid end to end in one index
 * space: streamed cubics, dense frames, then constants. SampleClip fills a whole buffer and
 * SampleClipAtIndex answers for one index, both through the same helpers. Only the streamed part
 * carries state between calls: SeekStreamedClip has to bring the key cache in ClipMemory to the
 * wanted time before the cubics are evaluated. A ClipMemory therefore belongs to the clip it was
 * created from, because its counts and read position describe that clip's data.
 */
#include "Runtime/dozidad/runtime/ClipSampling.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "Runtime/core/math/Float4.h"

namespace dozidad
{
namespace animation
{
namespace
{
// Advances the key cache to the time. Frames are read while their time is not later than t and
// a whole frame lies inside the stream: the scan stops at the end of the data, and keys naming
// a curve past the streamed count are skipped.
void SeekStreamedClip(const StreamedClip& streamed, ClipMemory& memory, float time)
{
    // The cache already stands at this time, so asking for several single curves at one time scans
    // the stream once.
    if (time == memory.m_LastTime)
        return;
    // The stream can only be read forwards, so an earlier time starts again from its first byte.
    if (time < memory.m_LastTime)
    {
        memory.m_ReadPosition = 0;
        memory.m_LastTime = -std::numeric_limits<float>::infinity();
    }
    const uint8_t* data = reinterpret_cast<const uint8_t*>(streamed.data.Get());
    // dataSize counts 4-byte words; widening it before the multiplication keeps a large size from
    // wrapping.
    const uint64_t size = uint64_t{streamed.dataSize} * 4;
    uint64_t position = memory.m_ReadPosition;
    while (position + 8 <= size)
    {
        float frameTime;
        int32_t keyCount;
        std::memcpy(&frameTime, data + position, 4);
        std::memcpy(&keyCount, data + position + 4, 4);
        // Written as a negation so that a NaN frame time also ends the scan.
        if (!(frameTime <= time))
            break;
        // A frame is an 8-byte header and 20 bytes per key: at position 100 with two keys it ends
        // at 148. The max keeps a negative count from turning into a huge unsigned length before
        // the next test rejects it.
        const uint64_t frameEnd = position + 8 + uint64_t(std::max(keyCount, 0)) * 20;
        if (keyCount < 0 || frameEnd > size)
            break;
        for (int32_t k = 0; k < keyCount; ++k)
        {
            const uint8_t* key = data + position + 8 + uint64_t(k) * 20;
            int32_t curve;
            std::memcpy(&curve, key, 4);
            if (curve < 0 || static_cast<uint32_t>(curve) >= memory.m_StreamedCurveCount)
                continue;
            // Later frames overwrite earlier ones, so each curve ends on its newest key; a curve
            // the frame does not mention keeps the key it had.
            CurveKey& cached = memory.m_Cache[curve];
            cached.time = frameTime;
            std::memcpy(cached.coefficient, key + 4, 16);
        }
        position = frameEnd;
    }
    memory.m_ReadPosition = static_cast<uint32_t>(position);
    memory.m_LastTime = time;
}

// Horner form of the cubic. With coefficients 2, 0, 1, 5, key time 1 and time 3, d is 2 and the
// result is 5 + 2 * (1 + 2 * (0 + 2 * 2)) = 23. A zeroed record gives 0.
float EvaluateKey(const CurveKey& key, float time)
{
    const float d = time - key.time;
    return key.coefficient[3] + d * (key.coefficient[2] + d * (key.coefficient[1] + d * key.coefficient[0]));
}

// Four curves at a time: the cache's records are transposed into lanes.
void SampleStreamed(const ClipMemory& memory, float time, float* output)
{
    const uint32_t count = memory.m_StreamedCurveCount;
    const CurveKey* cache = memory.m_Cache;
    const simd::float4 t = simd::Splat(time);
    uint32_t i = 0;
    for (; i + 4 <= count; i += 4)
    {
        const CurveKey* k = cache + i;
        const simd::float4 d = t - simd::Set(k[0].time, k[1].time, k[2].time, k[3].time);
        simd::float4 c[4];
        for (int j = 0; j < 4; ++j)
            c[j] = simd::Set(k[0].coefficient[j], k[1].coefficient[j], k[2].coefficient[j], k[3].coefficient[j]);
        const simd::float4 inner = c[1] + d * c[0];
        const simd::float4 value = c[3] + d * (c[2] + d * inner);
        simd::StoreUnaligned(output + i, value);
    }
    // The up to three curves left over: of 10 curves, 8 go through the lanes and the last 2 come
    // here.
    for (; i < count; ++i)
        output[i] = EvaluateKey(cache[i], time);
}

// Frames a and b around the time and the fraction between them. Below the first frame the
// fraction is 0 (the first frame itself); the sign-keeping fraction would extrapolate there.
bool DenseFrames(const DenseClip& dense, float time, int32_t& a, int32_t& b, float& fraction)
{
    if (dense.m_FrameCount <= 0)
        return false;
    // With a begin time of 0.5 and 30 frames per second, time 0.75 gives 7.5: frames 7 and 8,
    // fraction 0.5.
    const float position = (time - dense.m_BeginTime) * dense.m_SampleRate;
    const float whole = std::floor(position);
    fraction = position - whole;
    const int32_t last = dense.m_FrameCount - 1;
    if (!(position >= 0.0f))
    {
        a = b = 0;
        fraction = 0.0f;
        return true;
    }
    // Clamped while still a float, because converting a float beyond the int32 range is undefined.
    const float clamped = std::min(whole, static_cast<float>(last));
    a = static_cast<int32_t>(clamped);
    b = std::min(a + 1, last);
    // The last frame holds from here on: with 10 frames, position 12.3 gives a = b = 9 and
    // fraction 0.
    if (a >= last)
        fraction = 0.0f;
    return true;
}

// Samples are stored frame by frame: with 3 curves, frame 2 of curve 1 is sample 7.
bool DenseSampleExists(const DenseClip& dense, int32_t frame, uint32_t curve)
{
    const uint64_t index = uint64_t(uint32_t(frame)) * dense.m_CurveCount + curve;
    return index < dense.m_SampleArraySize;
}

// Gives 0 when either frame's sample lies outside the array, even if the fraction would give it no
// weight.
float SampleDense(const DenseClip& dense, int32_t a, int32_t b, float fraction, uint32_t curve)
{
    if (!DenseSampleExists(dense, a, curve) || !DenseSampleExists(dense, b, curve))
        return 0.0f;
    const float* samples = dense.m_SampleArray.Get();
    const float first = samples[uint64_t(uint32_t(a)) * dense.m_CurveCount + curve];
    const float second = samples[uint64_t(uint32_t(b)) * dense.m_CurveCount + curve];
    return first + fraction * (second - first);
}

float ConstantValue(const ConstantClip& constant, uint32_t index)
{
    return index < constant.curveCount ? constant.data[index] : 0.0f;
}
}

ClipMemory* CreateClipMemory(const Clip& clip, uint32_t totalCurveCount, memory::Allocator& allocator)
{
    ClipMemory* memory = NewConstantRecord<ClipMemory>(&allocator);
    if (memory == nullptr)
        return nullptr;
    const uint32_t streamed = clip.m_StreamedClip.curveCount;
    if (streamed != 0)
    {
        void* cache = allocator.Allocate(sizeof(CurveKey) * streamed, alignof(CurveKey));
        if (cache == nullptr)
        {
            // The record is given back so that a failed creation leaves nothing allocated.
            allocator.Deallocate(memory);
            return nullptr;
        }
        std::memset(cache, 0, sizeof(CurveKey) * streamed);
        memory->m_Cache = static_cast<CurveKey*>(cache);
    }
    memory->m_StreamedCurveCount = streamed;
    // Below every finite time, so the first seek really scans. Left at the default 0, a first
    // sample at time 0 would return early with an empty cache.
    memory->m_LastTime = -std::numeric_limits<float>::infinity();
    const uint64_t used = uint64_t{streamed} + clip.m_DenseClip.m_CurveCount;
    // A total of 10 with 4 streamed and 3 dense curves leaves 3 constants; a total below 7 leaves
    // 0 instead of wrapping.
    memory->m_ConstantCount = totalCurveCount > used ? static_cast<uint32_t>(totalCurveCount - used) : 0;
    return memory;
}

void DestroyClipMemory(ClipMemory* memory, memory::Allocator& allocator)
{
    if (memory == nullptr)
        return;
    allocator.Deallocate(memory->m_Cache);
    allocator.Deallocate(memory);
}

ClipOutput* CreateClipOutput(uint32_t count, memory::Allocator& allocator)
{
    ClipOutput* output = NewConstantRecord<ClipOutput>(&allocator);
    if (output == nullptr || count == 0)
        return output;
    output->m_Values = static_cast<float*>(allocator.Allocate(sizeof(float) * count, alignof(float)));
    if (output->m_Values == nullptr)
    {
        allocator.Deallocate(output);
        return nullptr;
    }
    output->m_Count = count;
    return output;
}

void DestroyClipOutput(ClipOutput* output, memory::Allocator& allocator)
{
    if (output == nullptr)
        return;
    allocator.Deallocate(output->m_Values);
    allocator.Deallocate(output);
}

// The output must have room for the streamed, dense and m_ConstantCount values together; nothing
// here checks its length.
void SampleClip(const Clip& clip, float time, ClipMemory& memory, float* output)
{
    if (memory.m_StreamedCurveCount != 0)
    {
        SeekStreamedClip(clip.m_StreamedClip, memory, time);
        SampleStreamed(memory, time, output);
    }
    float* dense = output + memory.m_StreamedCurveCount;
    const DenseClip& denseClip = clip.m_DenseClip;
    int32_t a = 0;
    int32_t b = 0;
    float fraction = 0.0f;
    // The frame pair is the same for every dense curve, so it is worked out once.
    const bool framed = DenseFrames(denseClip, time, a, b, fraction);
    for (uint32_t i = 0; i < denseClip.m_CurveCount; ++i)
        dense[i] = framed ? SampleDense(denseClip, a, b, fraction, i) : 0.0f;
    float* constants = dense + denseClip.m_CurveCount;
    // m_ConstantCount comes from the caller's total and may exceed the clip's own constants; the
    // surplus entries become 0.
    for (uint32_t i = 0; i < memory.m_ConstantCount; ++i)
        constants[i] = ConstantValue(clip.m_ConstantClip, i);
}

float SampleClipAtIndex(const Clip& clip, float time, ClipMemory& memory, uint32_t index)
{
    if (index < memory.m_StreamedCurveCount)
    {
        SeekStreamedClip(clip.m_StreamedClip, memory, time);
        return EvaluateKey(memory.m_Cache[index], time);
    }
    // The index is rebased part by part: with 4 streamed and 3 dense curves, index 5 is dense
    // curve 1 and index 8 is constant 1. An index past the end yields 0.
    index -= memory.m_StreamedCurveCount;
    const DenseClip& dense = clip.m_DenseClip;
    if (index < dense.m_CurveCount)
    {
        int32_t a = 0;
        int32_t b = 0;
        float fraction = 0.0f;
        return DenseFrames(dense, time, a, b, fraction) ? SampleDense(dense, a, b, fraction, index) : 0.0f;
    }
    return ConstantValue(clip.m_ConstantClip, index - dense.m_CurveCount);
}

uint32_t GetClipCurveCount(const Clip& clip)
{
    return clip.m_StreamedClip.curveCount + clip.m_DenseClip.m_CurveCount + clip.m_ConstantClip.curveCount;
}
}
}
