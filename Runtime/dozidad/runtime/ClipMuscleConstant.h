// The muscle clip of an animator clip, ClipMuscleConstant, and the records below it: the
// sampled curve data (Clip: streamed, dense and constant parts and their value binding table,
// ValueArrayConstant), the pose change over the clip, start and stop transforms, time range,
// loop settings and the index table into the animator's values. The constant and everything
// it points to live in one blob allocator's blocks and refer to each other through OffsetPtr;
// the transfers take new records and arrays from the allocator in the transfer's user-data
// slot. Uses the animation runtime's blocks (OffsetPtr, arrays, staticvector, xform, values).
#pragma once

#include <cstdint>

#include "Runtime/dozidad/runtime/HumanPoseRecords.h"
#include "Runtime/dozidad/runtime/OffsetPtr.h"
#include "Runtime/dozidad/runtime/ValueConstant.h"
#include "Runtime/dozidad/runtime/Xform.h"

namespace dozidad
{
// The values a clip evaluates, as the animator's value arrays describe them.
struct ValueArrayConstant
{
    uint32_t m_Count = 0;
    OffsetPtr<ValueConstant> m_ValueArray;

    static const char* GetTypeString() { return "ValueArrayConstant"; }
    template <class TransferFunction>
    [[gnu::noinline]] void Transfer(TransferFunction& transfer)
    {
        TransferOffsetPtrArray(transfer, "m_ValueArray", m_ValueArray, m_Count);
    }
};

namespace animation
{
// The key stream of the clip's streamed curves, as 32-bit words.
struct StreamedClip
{
    uint32_t dataSize = 0;
    OffsetPtr<uint32_t> data;
    uint32_t curveCount = 0;

    static const char* GetTypeString() { return "StreamedClip"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        TransferOffsetPtrArray(transfer, "data", data, dataSize);
        transfer.Transfer(curveCount, "curveCount");
    }
};

// Curves sampled at a fixed rate: m_FrameCount rows of m_CurveCount values.
struct DenseClip
{
    int32_t m_FrameCount = 0;
    uint32_t m_CurveCount = 0;
    float m_SampleRate = 0.0f;
    float m_BeginTime = 0.0f;
    uint32_t m_SampleArraySize = 0;
    OffsetPtr<float> m_SampleArray;

    static const char* GetTypeString() { return "DenseClip"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_FrameCount, "m_FrameCount");
        transfer.Transfer(m_CurveCount, "m_CurveCount");
        transfer.Transfer(m_SampleRate, "m_SampleRate");
        transfer.Transfer(m_BeginTime, "m_BeginTime");
        TransferOffsetPtrArray(transfer, "m_SampleArray", m_SampleArray, m_SampleArraySize);
    }
};

// One value per curve that never changes.
struct ConstantClip
{
    uint32_t curveCount = 0;
    OffsetPtr<float> data;

    static const char* GetTypeString() { return "ConstantClip"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        TransferOffsetPtrArray(transfer, "data", data, curveCount);
    }
};

// All zero when new: empty arrays, no binding table.
struct Clip
{
    StreamedClip m_StreamedClip;
    DenseClip m_DenseClip;
    ConstantClip m_ConstantClip;
    OffsetPtr<ValueArrayConstant> m_Binding;

    static const char* GetTypeString() { return "Clip"; }
    // Kept out of line: reached through a relative pointer, whose target the compiler would
    // otherwise take for bytes of the pointer itself and warn about.
    template <class TransferFunction>
    [[gnu::noinline]] void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_StreamedClip, "m_StreamedClip");
        transfer.Transfer(m_DenseClip, "m_DenseClip");
        transfer.Transfer(m_ConstantClip, "m_ConstantClip");
        transfer.Transfer(m_Binding, "m_Binding");
    }
};

// The range a value takes over the clip.
struct ValueDelta
{
    float m_Start = 0.0f;
    float m_Stop = 0.0f;

    static const char* GetTypeString() { return "ValueDelta"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_Start, "m_Start");
        transfer.Transfer(m_Stop, "m_Stop");
    }
};

// Entries of the index table from the clip's values to the animator's.
constexpr uint32_t kClipIndexCount = 134;

struct ClipMuscleConstant
{
    ClipMuscleConstant();

    human::HumanPose m_DeltaPose;
    xform m_StartX;
    xform m_LeftFootStartX;
    xform m_RightFootStartX;
    xform m_MotionStartX;
    xform m_MotionStopX;
    float4 m_AverageSpeed;
    OffsetPtr<Clip> m_Clip;
    float m_StartTime = 0.0f;
    float m_StopTime = 1.0f;
    float m_OrientationOffsetY = 0.0f;
    float m_Level = 0.0f;
    float m_CycleOffset = 0.0f;
    float m_AverageAngularSpeed = 0.0f;
    staticvector<int32_t, kClipIndexCount> m_IndexArray{};
    uint32_t m_ValueArrayDeltaCount = 0;
    OffsetPtr<ValueDelta> m_ValueArrayDelta;
    bool m_Mirror = false;
    bool m_LoopTime = false;
    bool m_LoopBlend = false;
    bool m_LoopBlendOrientation = false;
    bool m_LoopBlendPositionY = false;
    bool m_LoopBlendPositionXZ = false;
    bool m_KeepOriginalOrientation = false;
    bool m_KeepOriginalPositionY = true;
    bool m_KeepOriginalPositionXZ = false;
    bool m_HeightFromFeet = false;

    static const char* GetTypeString() { return "ClipMuscleConstant"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);
};

template <class TransferFunction>
void ClipMuscleConstant::Transfer(TransferFunction& transfer)
{
    transfer.SetVersion(2);
    transfer.Transfer(m_DeltaPose, "m_DeltaPose");
    transfer.Transfer(m_StartX, "m_StartX");
    transfer.Transfer(m_LeftFootStartX, "m_LeftFootStartX");
    transfer.Transfer(m_RightFootStartX, "m_RightFootStartX");
    transfer.Transfer(m_MotionStartX, "m_MotionStartX");
    transfer.Transfer(m_MotionStopX, "m_MotionStopX");
    transfer.Transfer(m_AverageSpeed, "m_AverageSpeed");
    transfer.Transfer(m_Clip, "m_Clip");
    transfer.Transfer(m_StartTime, "m_StartTime");
    transfer.Transfer(m_StopTime, "m_StopTime");
    transfer.Transfer(m_OrientationOffsetY, "m_OrientationOffsetY");
    transfer.Transfer(m_Level, "m_Level");
    transfer.Transfer(m_CycleOffset, "m_CycleOffset");
    transfer.Transfer(m_AverageAngularSpeed, "m_AverageAngularSpeed");
    transfer.Transfer(m_IndexArray, "m_IndexArray");
    TransferOffsetPtrArray(transfer, "m_ValueArrayDelta", m_ValueArrayDelta, m_ValueArrayDeltaCount);
    transfer.Transfer(m_Mirror, "m_Mirror");
    transfer.Transfer(m_LoopTime, "m_LoopTime");
    transfer.Transfer(m_LoopBlend, "m_LoopBlend");
    transfer.Transfer(m_LoopBlendOrientation, "m_LoopBlendOrientation");
    transfer.Transfer(m_LoopBlendPositionY, "m_LoopBlendPositionY");
    transfer.Transfer(m_LoopBlendPositionXZ, "m_LoopBlendPositionXZ");
    transfer.Transfer(m_KeepOriginalOrientation, "m_KeepOriginalOrientation");
    transfer.Transfer(m_KeepOriginalPositionY, "m_KeepOriginalPositionY");
    transfer.Transfer(m_KeepOriginalPositionXZ, "m_KeepOriginalPositionXZ");
    transfer.Transfer(m_HeightFromFeet, "m_HeightFromFeet");
    // Ten one-byte flags: the stream is padded back to a multiple of 4.
    transfer.Align();
}

// A default constant from the allocator (16-byte aligned); null when it gives no memory.
ClipMuscleConstant* NewClipMuscleConstant(memory::Allocator& allocator);
}
}
