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

void CompressedAnimationCurve::CompressQuatCurve(const QuaternionCurve& source)
{
    const std::vector<Keyframe<Quaternionf>>& keys = source.curve.m_Curve;
    float first = 0.0f;
    for (const Keyframe<Quaternionf>& key : keys)
        first = std::min(first, key.time);
    std::vector<uint32_t> differences;
    uint32_t previous = 0;
    for (const Keyframe<Quaternionf>& key : keys)
    {
        const uint32_t q = static_cast<uint32_t>((key.time - first) * 100.0f);
        differences.push_back(q - previous);
        previous = q;
    }
    m_Times.PackInts(differences.data(), static_cast<int>(differences.size()));

    std::vector<Quaternionf> values;
    bool slopesMatch = true;
    std::vector<float> inSlopes, outSlopes;
    for (const Keyframe<Quaternionf>& key : keys)
    {
        values.push_back(key.value);
        AppendQuaternion(inSlopes, key.inSlope);
        AppendQuaternion(outSlopes, key.outSlope);
        slopesMatch = slopesMatch && SameQuaternion(key.inSlope, key.outSlope);
    }
    m_Values.PackQuats(values.data(), static_cast<int>(values.size()));
    if (!slopesMatch)
        inSlopes.insert(inSlopes.end(), outSlopes.begin(), outSlopes.end());
    m_Slopes.PackFloats(inSlopes.data(), 1, 4, static_cast<int>(inSlopes.size()), 6, false);

    m_PreInfinity = source.curve.m_PreInfinity;
    m_PostInfinity = source.curve.m_PostInfinity;
    m_Path = source.path;
}

void CompressedAnimationCurve::DecompressQuatCurve(QuaternionCurve& destination) const
{
    const size_t count = m_Times.m_NumItems;
    std::vector<uint32_t> differences(count);
    m_Times.UnpackInts(differences.data());
    // The stored parts must describe the same keys; extra items are never read.
    std::vector<Quaternionf> values(std::max<size_t>(m_Values.m_NumItems, count));
    m_Values.UnpackQuats(values.data());
    std::vector<float> slopes(std::max<size_t>(m_Slopes.m_NumItems, count * 4));
    m_Slopes.UnpackFloats(slopes.data(), 1, 4, 0, -1);
    const bool separateOutSlopes = m_Slopes.m_NumItems == count * 8;

    std::vector<Keyframe<Quaternionf>>& keys = destination.curve.m_Curve;
    keys.resize(count);
    uint32_t sum = 0;
    for (size_t n = 0; n < count; ++n)
    {
        sum += differences[n];
        keys[n].time = static_cast<float>(sum) * 0.01f;
        keys[n].value = values[n];
        keys[n].inSlope = QuaternionAt(slopes, 4 * n);
        keys[n].outSlope = separateOutSlopes ? QuaternionAt(slopes, 4 * (count + n)) : keys[n].inSlope;
    }
    destination.curve.m_PreInfinity = m_PreInfinity;
    destination.curve.m_PostInfinity = m_PostInfinity;
    destination.curve.InvalidateCache();
    destination.path = m_Path;
}
