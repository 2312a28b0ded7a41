// The human pose records of a muscle clip: a goal (a limb end's transform and weights), a
// hand's pose (grab transform, finger degrees of freedom) and the whole pose (root, look-at,
// four goals, two hands, the body's degrees of freedom), with their transfers in stream
// order. Every transform defaults to the identity and every other value to zero.
// Uses the animation runtime's vector records and fixed arrays.
#pragma once

#include "Runtime/dozidad/runtime/OffsetPtr.h"
#include "Runtime/dozidad/runtime/Xform.h"

namespace dozidad
{
namespace human
{
// Fixed sizes of the pose's arrays.
constexpr uint32_t kGoalCount = 4;
constexpr uint32_t kHandDoFCount = 20;
constexpr uint32_t kBodyDoFCount = 52;

// 56 bytes in the stream.
struct HumanGoal
{
    xform m_X;
    float m_WeightT = 0.0f;
    float m_WeightR = 0.0f;

    static const char* GetTypeString() { return "HumanGoal"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_X, "m_X");
        transfer.Transfer(m_WeightT, "m_WeightT");
        transfer.Transfer(m_WeightR, "m_WeightR");
    }
};

struct HandPose
{
    xform m_GrabX;
    staticvector<float, kHandDoFCount> m_DoFArray{};
    float m_Override = 0.0f;
    float m_CloseOpen = 0.0f;
    float m_InOut = 0.0f;
    float m_Grab = 0.0f;

    static const char* GetTypeString() { return "HandPose"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_GrabX, "m_GrabX");
        transfer.Transfer(m_DoFArray, "m_DoFArray");
        transfer.Transfer(m_Override, "m_Override");
        transfer.Transfer(m_CloseOpen, "m_CloseOpen");
        transfer.Transfer(m_InOut, "m_InOut");
        transfer.Transfer(m_Grab, "m_Grab");
    }
};

struct HumanPose
{
    xform m_RootX;
    float4 m_LookAtPosition;
    float4 m_LookAtWeight;
    staticvector<HumanGoal, kGoalCount> m_GoalArray{};
    HandPose m_LeftHandPose;
    HandPose m_RightHandPose;
    staticvector<float, kBodyDoFCount> m_DoFArray{};

    static const char* GetTypeString() { return "HumanPose"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_RootX, "m_RootX");
        transfer.Transfer(m_LookAtPosition, "m_LookAtPosition");
        transfer.Transfer(m_LookAtWeight, "m_LookAtWeight");
        transfer.Transfer(m_GoalArray, "m_GoalArray");
        transfer.Transfer(m_LeftHandPose, "m_LeftHandPose");
        transfer.Transfer(m_RightHandPose, "m_RightHandPose");
        transfer.Transfer(m_DoFArray, "m_DoFArray");
    }
};
}
}
