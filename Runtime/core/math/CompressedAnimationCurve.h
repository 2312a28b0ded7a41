// A rotation curve of an animation clip in its compressed stored form: key times in hundredths
// as packed differences, values as 32-bit packed quaternions, slopes as 6-bit floats.
#pragma once

#include <cstdint>
#include <string>

#include "Runtime/core/math/AnimationCurve.h"
#include "Runtime/core/math/PackedBitVector.h"

struct QuaternionCurve
{
    std::string path;
    AnimationCurve<Quaternionf> curve;
};

class CompressedAnimationCurve
{
public:
    void CompressQuatCurve(const QuaternionCurve& source);
    void DecompressQuatCurve(QuaternionCurve& destination) const;

    std::string m_Path;
    PackedBitVector m_Times;
    PackedBitVector m_Values;
    PackedBitVector m_Slopes;
    int32_t m_PreInfinity = 0;
    int32_t m_PostInfinity = 0;
};
