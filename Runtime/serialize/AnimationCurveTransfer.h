// Transfers of the float animation curve: "m_Curve" (a vector of "Keyframe" records of four
// floats), then "m_PreInfinity" and "m_PostInfinity" as "int", version 2. Kept apart from
// AnimationCurve.h, beside the other transfers, so the math module stays free of the
// serialization headers.
// Uses AnimationCurve and SerializeTraits.
#pragma once

#include "Runtime/core/math/AnimationCurve.h"
#include "Runtime/serialize/SerializeTraits.h"
#include "Runtime/serialize/TransferFlags.h"

// time, value, inSlope, outSlope: 16 bytes whose binary form is their memory, so a curve's
// keys are read and written as one block.
template <>
struct SerializeTraits<Keyframe<float>>
{
    static_assert(sizeof(Keyframe<float>) == 16, "four packed floats");
    static constexpr bool kIsBasicType = false;
    static constexpr bool kMightContainPPtr = false;
    static constexpr bool kAllowBulkCopy = true;
    static constexpr size_t kMinimumBinarySize = 16;
    static const char* GetTypeString() { return "Keyframe"; }

    template <class TransferFunction>
    static void Transfer(Keyframe<float>& data, TransferFunction& transfer)
    {
        transfer.Transfer(data.time, "time");
        transfer.Transfer(data.value, "value");
        transfer.Transfer(data.inSlope, "inSlope");
        transfer.Transfer(data.outSlope, "outSlope");
    }
};

// Reading replaces the keys, so both evaluation caches are invalidated afterwards.
// A curve of any key type: its keys and the two wrap modes, version 2.
template <class T>
struct AnimationCurveSerializeTraits
{
    static constexpr bool kIsBasicType = false;
    static constexpr bool kMightContainPPtr = false;
    static constexpr bool kAllowBulkCopy = false;
    // The key count and the two wrap modes.
    static constexpr size_t kMinimumBinarySize = 12;
    static const char* GetTypeString() { return "AnimationCurve"; }

    template <class TransferFunction>
    static void Transfer(AnimationCurve<T>& data, TransferFunction& transfer)
    {
        transfer.SetVersion(2);
        transfer.Transfer(data.m_Curve, "m_Curve", kHideInEditorMetaFlag);
        transfer.Transfer(data.m_PreInfinity, "m_PreInfinity", kHideInEditorMetaFlag);
        transfer.Transfer(data.m_PostInfinity, "m_PostInfinity", kHideInEditorMetaFlag);
        if constexpr (TransferFunction::IsReading())
            data.InvalidateCache();
    }
};

template <>
struct SerializeTraits<AnimationCurve<float>> : AnimationCurveSerializeTraits<float>
{
};
