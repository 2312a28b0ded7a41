// A rotation curve of an animation clip in its compressed stored form: key times in hundredths
// as packed differences, values as 32-bit packed quaternions, slopes as 6-bit floats.
#pragma once

#include <cstdint>
#include <string>

#include "Runtime/core/math/AnimationCurve.h"
#include "Runtime/core/math/PackedBitVector.h"

class CompressedAnimationCurve
{
public:
    // Times below 0 are stored shifted so that the earliest key is at 0 (the base is not kept).
    void CompressQuatCurve(const AnimationCurve<Quaternionf>& curve, const std::string& path);
    // Replaces the curve's keys, wrap modes and path, then resets its caches. False, with the
    // curve untouched, when the stored vectors disagree (value and time counts, slopes not 4n
    // or 8n, data shorter than its bits, bit sizes above 32).
    bool DecompressQuatCurve(AnimationCurve<Quaternionf>& curve, std::string& path) const;
    bool IsConsistent() const;

    static const char* GetTypeString() { return "CompressedAnimationCurve"; }
    // m_Path, m_Times (integer form), m_Values (quaternion form), m_Slopes (float form), then
    // the two wrap modes.
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);

    std::string m_Path;
    PackedBitVector m_Times;
    PackedBitVector m_Values;
    PackedBitVector m_Slopes;
    int32_t m_PreInfinity = 0;
    int32_t m_PostInfinity = 0;
};

// One of the three stored forms of a packed vector, as a field of type "PackedBitVector".
template <int Form>
struct PackedBitVectorField
{
    static constexpr int kIntegers = 0;
    static constexpr int kQuaternions = 1;
    static constexpr int kFloats = 2;
    PackedBitVector& vector;

    static const char* GetTypeString() { return "PackedBitVector"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        if constexpr (Form == kIntegers)
            vector.TransferIntegerForm(transfer);
        else if constexpr (Form == kQuaternions)
            vector.TransferQuaternionForm(transfer);
        else
            vector.TransferFloatForm(transfer);
    }
};

template <class TransferFunction>
void CompressedAnimationCurve::Transfer(TransferFunction& transfer)
{
    transfer.Transfer(m_Path, "m_Path");
    PackedBitVectorField<0> times{m_Times};
    PackedBitVectorField<1> values{m_Values};
    PackedBitVectorField<2> slopes{m_Slopes};
    transfer.Transfer(times, "m_Times");
    transfer.Transfer(values, "m_Values");
    transfer.Transfer(slopes, "m_Slopes");
    transfer.Transfer(m_PreInfinity, "m_PreInfinity");
    transfer.Transfer(m_PostInfinity, "m_PostInfinity");
}
