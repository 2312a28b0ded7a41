/*
 * Turns a quaternion curve into packed bit vectors and back, losing some precision on the way. Key
 * times travel as differences of whole hundredths that the decoder sums up again. Slopes form one
 * block of incoming slopes, followed by a block of outgoing ones if some key needs it. Decoding
 * checks first that the vector sizes agree, since they fix the buffer sizes and the slope layout.
 */
#include "Runtime/core/math/CompressedAnimationCurve.h"

#include <algorithm>
#include <vector>

namespace
{
bool SameQuaternion(const Quaternionf& a, const Quaternionf& b)
{
    return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
}

void AppendQuaternion(std::vector<float>& out, const Quaternionf& q)
{
    out.insert(out.end(), {q.x, q.y, q.z, q.w});
}

Quaternionf QuaternionAt(const std::vector<float>& items, size_t first)
{
    return Quaternionf(items[first], items[first + 1], items[first + 2], items[first + 3]);
}
}

void CompressedAnimationCurve::CompressQuatCurve(const AnimationCurve<Quaternionf>& curve, const std::string& path)
{
    const KeyframeArray<Quaternionf>& keys = curve.m_Curve;
    float base = 0.0f;
    // Starting from 0, only negative times shift the curve: -0.5 and 0.25 are stored as 0 and 75,
    // while a curve starting at 1 keeps its start.
    for (const Keyframe<Quaternionf>& key : keys)
        base = std::min(base, key.time);
    std::vector<uint32_t> differences;
    differences.reserve(keys.size());
    uint32_t previous = 0;
    for (const Keyframe<Quaternionf>& key : keys)
    {
        const float hundredths = (key.time - base) * 100.0f;
        // Converted only within range: a time too large or not a number has no defined value.
        uint32_t h = 0;
        if (hundredths >= 4294967296.0f)
            h = 0xFFFFFFFFu;
        else if (hundredths > 0.0f)
            h = static_cast<uint32_t>(hundredths);
        // A time earlier than its predecessor wraps around, and the decoder's unsigned sum wraps
        // back: 75 then 50 gives 2^32 - 25, and adding 75 yields 50.
        differences.push_back(h - previous);
        previous = h;
    }
    m_Times.EncodeIntegers(differences.data(), static_cast<int>(differences.size()));

    std::vector<Quaternionf> values;
    values.reserve(keys.size());
    bool slopesMatch = true;
    std::vector<float> slopes, outSlopes;
    for (const Keyframe<Quaternionf>& key : keys)
    {
        values.push_back(key.value);
        AppendQuaternion(slopes, key.inSlope);
        AppendQuaternion(outSlopes, key.outSlope);
        slopesMatch = slopesMatch && SameQuaternion(key.inSlope, key.outSlope);
    }
    m_Values.EncodeQuaternions(values.data(), static_cast<int>(values.size()));
    // One key with unlike slopes makes the whole curve store 8 floats per key instead of 4.
    if (!slopesMatch)
        slopes.insert(slopes.end(), outSlopes.begin(), outSlopes.end());
    m_Slopes.EncodeFloats(slopes.data(), static_cast<int>(slopes.size()), 6);

    m_PreInfinity = curve.m_PreInfinity;
    m_PostInfinity = curve.m_PostInfinity;
    m_Path = path;
}

bool CompressedAnimationCurve::IsConsistent() const
{
    const uint64_t count = m_Values.m_NumItems;
    const uint64_t slopes = m_Slopes.m_NumItems;
    return m_Times.m_NumItems == count && (slopes == 4 * count || slopes == 8 * count) &&
           m_Times.IsConsistent() && m_Values.IsConsistent(true) && m_Slopes.IsConsistent();
}

bool CompressedAnimationCurve::DecompressQuatCurve(AnimationCurve<Quaternionf>& curve, std::string& path) const
{
    if (!IsConsistent())
        return false;
    const size_t count = m_Times.m_NumItems;
    std::vector<uint32_t> differences(count);
    m_Times.DecodeIntegers(differences.data());
    std::vector<Quaternionf> values(count);
    m_Values.DecodeQuaternions(values.data());
    std::vector<float> slopes(m_Slopes.m_NumItems);
    m_Slopes.DecodeFloats(slopes.data());
    const bool separateOutSlopes = m_Slopes.m_NumItems == count * 8;

    KeyframeArray<Quaternionf>& keys = curve.m_Curve;
    keys.resize(count);
    uint32_t sum = 0;
    for (size_t n = 0; n < count; ++n)
    {
        sum += differences[n];
        keys[n].time = static_cast<float>(static_cast<double>(sum) * 0.01);
        keys[n].value = values[n];
        keys[n].inSlope = QuaternionAt(slopes, 4 * n);
        // With 3 keys, key 1 has its incoming slope at item 4 and its outgoing slope at item 16.
        keys[n].outSlope = separateOutSlopes ? QuaternionAt(slopes, 4 * (count + n)) : keys[n].inSlope;
    }
    // Copied as stored numbers: SetPreInfinity expects script numbers and would turn repeat,
    // stored as 1, into clamp.
    curve.m_PreInfinity = m_PreInfinity;
    curve.m_PostInfinity = m_PostInfinity;
    curve.InvalidateCache();
    path = m_Path;
    return true;
}
