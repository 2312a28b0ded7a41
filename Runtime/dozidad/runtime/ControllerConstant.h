// The controller constant: the compiled animator controller, its layers, the state machines
// they run, states with their transitions, conditions and blend trees, and the descriptions
// and default values of its parameters. Records in transfer order (which is their order in
// memory, in streams and in type trees). Uses OffsetPtr, ValueArray and the clips' value
// description (ValueArrayConstant).
#pragma once

#include <cstdint>

#include "Runtime/core/math/Vector2.h"
#include "Runtime/dozidad/runtime/ClipMuscleConstant.h"
#include "Runtime/dozidad/runtime/OffsetPtr.h"
#include "Runtime/dozidad/runtime/ValueArray.h"
#include "Runtime/serialize/SerializeVector2.h"

namespace dozidad
{
namespace statemachine
{
// Both words of the human mask (bit i is bit i mod 32 of word i / 32).
struct HumanPoseMask
{
    uint32_t word0 = 0;
    // Holds bits 32 and up: bit 37 is bit 5 of this word.
    uint32_t word1 = 0;

    static const char* GetTypeString() { return "HumanPoseMask"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        TRANSFER(word0);
        TRANSFER(word1);
    }
};

struct SkeletonMaskElement
{
    uint32_t m_PathHash = 0;
    float m_Weight = 0.0f;

    static const char* GetTypeString() { return "SkeletonMaskElement"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        TRANSFER(m_PathHash);
        TRANSFER(m_Weight);
    }
};

// Elements are stored by value, one after another, so a single OffsetPtr reaches them all.
struct SkeletonMask
{
    uint32_t m_Count = 0;
    OffsetPtr<SkeletonMaskElement> m_Data;

    static const char* GetTypeString() { return "SkeletonMask"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        // The count is handed over together with its array and has no transfer of its own; the
        // same pattern runs through the records below.
        TransferOffsetPtrArray(transfer, "m_Data", m_Data, m_Count);
    }
};

// The state machine and motion set are given as plain numbers, and nothing in this record checks
// them against the arrays they select from.
struct LayerConstant
{
    uint32_t m_StateMachineIndex = 0;
    uint32_t m_StateMachineMotionSetIndex = 0;
    HumanPoseMask m_BodyMask;
    OffsetPtr<SkeletonMask> m_SkeletonMask;
    uint32_t m_Binding = 0;
    int32_t m_LayerBlendingMode = 0;
    float m_DefaultWeight = 0.0f;
    bool m_IKPass = true;
    bool m_SyncedLayerAffectsTiming = false;

    static const char* GetTypeString() { return "LayerConstant"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        TRANSFER(m_StateMachineIndex);
        TRANSFER(m_StateMachineMotionSetIndex);
        TRANSFER(m_BodyMask);
        TRANSFER(m_SkeletonMask);
        TRANSFER(m_Binding);
        // The stored field name includes the cast text, which TRANSFER on the member would not
        // produce. Changing the string changes the name that streams and type trees know this
        // field by.
        transfer.Transfer(m_LayerBlendingMode, "(int&)m_LayerBlendingMode");
        TRANSFER(m_DefaultWeight);
        TRANSFER(m_IKPass);
        TRANSFER(m_SyncedLayerAffectsTiming);
        // The two bools before this are single bytes, so the stream is padded here to put the next
        // record back on its boundary. Leaving it out would shift whatever follows.
        transfer.Align();
    }
};

// All fields 4 bytes: no alignment step.
struct ConditionConstant
{
    // These initial values matter beyond construction: a default record made where a pointer was
    // null carries them, so its mode is 1 and not 0.
    uint32_t m_ConditionMode = 1;
    uint32_t m_EventID = 0;
    float m_EventThreshold = 0.0f;
    float m_ExitTime = 0.0f;

    static const char* GetTypeString() { return "ConditionConstant"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        TRANSFER(m_ConditionMode);
        TRANSFER(m_EventID);
        TRANSFER(m_EventThreshold);
        TRANSFER(m_ExitTime);
    }
};

// Used both for the transitions of a single state and for the any-state transitions of a state
// machine.
struct TransitionConstant
{
    uint32_t m_ConditionConstantCount = 0;
    // An array of pointers, not of records: each entry has to be resolved with its own Get before
    // the condition can be read.
    OffsetPtr<OffsetPtr<ConditionConstant>> m_ConditionConstantArray;
    uint32_t m_DestinationState = 0;
    uint32_t m_ID = 0;
    uint32_t m_UserID = 0;
    float m_TransitionDuration = 0.0f;
    float m_TransitionOffset = 0.0f;
    bool m_Atomic = true;
    bool m_CanTransitionToSelf = false;

    static const char* GetTypeString() { return "TransitionConstant"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        // The order of these calls is the stream layout and follows the order of the members; a
        // new field has to take the same place in both.
        TransferOffsetPtrArray(transfer, "m_ConditionConstantArray", m_ConditionConstantArray,
                               m_ConditionConstantCount);
        TRANSFER(m_DestinationState);
        TRANSFER(m_ID);
        TRANSFER(m_UserID);
        TRANSFER(m_TransitionDuration);
        TRANSFER(m_TransitionOffset);
        TRANSFER(m_Atomic);
        TRANSFER(m_CanTransitionToSelf);
        transfer.Align();
    }
};

// Stored by value in StateConstant's m_LeafInfoArray, one for each motion set of the state.
struct LeafInfoConstant
{
    uint32_t m_Count = 0;
    OffsetPtr<uint32_t> m_IDArray;
    uint32_t m_IndexOffset = 0;

    static const char* GetTypeString() { return "LeafInfoConstant"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        TransferOffsetPtrArray(transfer, "m_IDArray", m_IDArray, m_Count);
        TRANSFER(m_IndexOffset);
    }
};

// A list of its own length for each entry of Blend2dDataConstant's m_ChildNeighborListArray, which
// is why every entry carries a count and a pointer.
struct MotionNeighborList
{
    uint32_t m_Count = 0;
    OffsetPtr<uint32_t> m_NeighborArray;

    static const char* GetTypeString() { return "MotionNeighborList"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        TransferOffsetPtrArray(transfer, "m_NeighborArray", m_NeighborArray, m_Count);
    }
};

// The type trees name the 1D data by the 2D data's type name: readers comparing trees accept it.
struct Blend1dDataConstant
{
    uint32_t m_ChildCount = 0;
    OffsetPtr<float> m_ChildThresholdArray;

    static const char* GetTypeString() { return "Blend2dDataConstant"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        TransferOffsetPtrArray(transfer, "m_ChildThresholdArray", m_ChildThresholdArray, m_ChildCount);
    }
};

// Each of the five arrays has its own count and nothing here ties the counts together, so code
// that uses one index across two arrays has to check both lengths.
struct Blend2dDataConstant
{
    uint32_t m_ChildPositionCount = 0;
    OffsetPtr<Vector2f> m_ChildPositionArray;
    uint32_t m_ChildMagnitudeCount = 0;
    OffsetPtr<float> m_ChildMagnitudeArray;
    uint32_t m_ChildPairVectorCount = 0;
    OffsetPtr<Vector2f> m_ChildPairVectorArray;
    uint32_t m_ChildPairAvgMagInvCount = 0;
    OffsetPtr<float> m_ChildPairAvgMagInvArray;
    uint32_t m_ChildNeighborListCount = 0;
    OffsetPtr<MotionNeighborList> m_ChildNeighborListArray;

    static const char* GetTypeString() { return "Blend2dDataConstant"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        TransferOffsetPtrArray(transfer, "m_ChildPositionArray", m_ChildPositionArray, m_ChildPositionCount);
        TransferOffsetPtrArray(transfer, "m_ChildMagnitudeArray", m_ChildMagnitudeArray, m_ChildMagnitudeCount);
        TransferOffsetPtrArray(transfer, "m_ChildPairVectorArray", m_ChildPairVectorArray, m_ChildPairVectorCount);
        TransferOffsetPtrArray(transfer, "m_ChildPairAvgMagInvArray", m_ChildPairAvgMagInvArray,
                               m_ChildPairAvgMagInvCount);
        TransferOffsetPtrArray(transfer, "m_ChildNeighborListArray", m_ChildNeighborListArray,
                               m_ChildNeighborListCount);
    }
};

struct BlendTreeNodeConstant
{
    uint32_t m_BlendType = 0;
    uint32_t m_BlendEventID = 0xFFFFFFFFu;
    uint32_t m_BlendEventYID = 0xFFFFFFFFu;
    uint32_t m_ChildCount = 0;
    // Children are numbers, not pointers, while the nodes themselves sit in the single m_NodeArray
    // of BlendTreeConstant. Reordering that array means renumbering the children as well.
    OffsetPtr<uint32_t> m_ChildIndices;
    // The 1D and 2D data are separate pointers, and Transfer walks both whatever m_BlendType
    // holds.
    OffsetPtr<Blend1dDataConstant> m_Blend1dData;
    OffsetPtr<Blend2dDataConstant> m_Blend2dData;
    uint32_t m_ClipID = 0xFFFFFFFFu;
    // Starts with all bits set because 0 would be an ordinary index; test for this value before
    // using it as one.
    uint32_t m_ClipIndex = 0xFFFFFFFFu;
    float m_Duration = 0.0f;
    float m_CycleOffset = 0.0f;
    bool m_Mirror = false;

    static const char* GetTypeString() { return "BlendTreeNodeConstant"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        // Set ahead of the first field, so the version is in place before any field is handled. No
        // other record in this header sets one.
        transfer.SetVersion(2);
        TRANSFER(m_BlendType);
        TRANSFER(m_BlendEventID);
        TRANSFER(m_BlendEventYID);
        TransferOffsetPtrArray(transfer, "m_ChildIndices", m_ChildIndices, m_ChildCount);
        TRANSFER(m_Blend1dData);
        TRANSFER(m_Blend2dData);
        TRANSFER(m_ClipID);
        TRANSFER(m_ClipIndex);
        TRANSFER(m_Duration);
        TRANSFER(m_CycleOffset);
        TRANSFER(m_Mirror);
        transfer.Align();
    }
};

// Keeps the whole tree as a flat list of nodes, each reached through its own pointer.
struct BlendTreeConstant
{
    uint32_t m_NodeCount = 0;
    OffsetPtr<OffsetPtr<BlendTreeNodeConstant>> m_NodeArray;

    static const char* GetTypeString() { return "BlendTreeConstant"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        TransferOffsetPtrArray(transfer, "m_NodeArray", m_NodeArray, m_NodeCount);
    }
};

// m_BlendTreeConstantIndexArray and m_LeafInfoArray share m_MotionSetCount.
struct StateConstant
{
    uint32_t m_TransitionConstantCount = 0;
    OffsetPtr<OffsetPtr<TransitionConstant>> m_TransitionConstantArray;
    uint32_t m_MotionSetCount = 0;
    // Signed, unlike the other index fields in these records, so an entry can be negative and
    // needs a check before it is used as an index.
    OffsetPtr<int32_t> m_BlendTreeConstantIndexArray;
    OffsetPtr<LeafInfoConstant> m_LeafInfoArray;
    uint32_t m_BlendTreeCount = 0;
    OffsetPtr<OffsetPtr<BlendTreeConstant>> m_BlendTreeConstantArray;
    uint32_t m_NameID = 0;
    // Data stored under the former name m_ID reaches this field through the registered renames, so
    // another rename needs its own entry there. FindStateIndex accepts this id or m_NameID.
    uint32_t m_PathID = 0;
    uint32_t m_TagID = 0;
    // A default state runs at speed 1, since 0 would be a legal but very different value.
    float m_Speed = 1.0f;
    float m_CycleOffset = 0.0f;
    bool m_IKOnFeet = true;
    bool m_Loop = false;
    bool m_Mirror = false;

    static const char* GetTypeString() { return "StateConstant"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        TransferOffsetPtrArray(transfer, "m_TransitionConstantArray", m_TransitionConstantArray,
                               m_TransitionConstantCount);
        TransferOffsetPtrArray(transfer, "m_BlendTreeConstantIndexArray", m_BlendTreeConstantIndexArray,
                               m_MotionSetCount);
        // Takes the same count as the index array above: a state with 3 motion sets has 3 tree
        // indices and 3 leaf records. Resizing one array without the other breaks the pair.
        TransferOffsetPtrArray(transfer, "m_LeafInfoArray", m_LeafInfoArray, m_MotionSetCount, true);
        TransferOffsetPtrArray(transfer, "m_BlendTreeConstantArray", m_BlendTreeConstantArray, m_BlendTreeCount);
        TRANSFER(m_NameID);
        TRANSFER(m_PathID);
        TRANSFER(m_TagID);
        TRANSFER(m_Speed);
        TRANSFER(m_CycleOffset);
        TRANSFER(m_IKOnFeet);
        TRANSFER(m_Loop);
        TRANSFER(m_Mirror);
        // Three single-byte bools come before this, so one byte of padding completes the group of
        // four.
        transfer.Align();
    }
};

struct StateMachineConstant
{
    uint32_t m_StateConstantCount = 0;
    // FindStateIndex follows every entry up to the count without a null test, so each one has to
    // point to a state.
    OffsetPtr<OffsetPtr<StateConstant>> m_StateConstantArray;
    uint32_t m_AnyStateTransitionConstantCount = 0;
    OffsetPtr<OffsetPtr<TransitionConstant>> m_AnyStateTransitionConstantArray;
    uint32_t m_DefaultState = 0;
    // Each StateConstant has a motion set count too; the records do not enforce that they agree,
    // so whoever builds them has to keep them in step.
    uint32_t m_MotionSetCount = 0;

    static const char* GetTypeString() { return "StateMachineConstant"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        TransferOffsetPtrArray(transfer, "m_StateConstantArray", m_StateConstantArray, m_StateConstantCount);
        TransferOffsetPtrArray(transfer, "m_AnyStateTransitionConstantArray", m_AnyStateTransitionConstantArray,
                               m_AnyStateTransitionConstantCount);
        TRANSFER(m_DefaultState);
        TRANSFER(m_MotionSetCount);
    }
};
}

// The top record that an owner allocates and transfers. Layers and state machines are separate
// arrays with separate counts, so there need not be one machine per layer, and several layers can
// name the same one.
struct ControllerConstant
{
    // Older data calls this m_HumanLayerCount and the array m_HumanLayerArray; both load only
    // while the field renames are registered.
    uint32_t m_LayerCount = 0;
    OffsetPtr<OffsetPtr<statemachine::LayerConstant>> m_LayerArray;
    uint32_t m_StateMachineCount = 0;
    OffsetPtr<OffsetPtr<statemachine::StateMachineConstant>> m_StateMachineArray;
    OffsetPtr<ValueArrayConstant> m_Values;
    // Held apart from the descriptions in m_Values and transferred on its own, so a change to the
    // parameters has to update both records.
    OffsetPtr<ValueArray> m_DefaultValues;

    static const char* GetTypeString() { return "ControllerConstant"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        TransferOffsetPtrArray(transfer, "m_LayerArray", m_LayerArray, m_LayerCount);
        TransferOffsetPtrArray(transfer, "m_StateMachineArray", m_StateMachineArray, m_StateMachineCount);
        TRANSFER(m_Values);
        TRANSFER(m_DefaultValues);
    }
};

// The first state whose path or name id is the id, -1 when none.
int32_t FindStateIndex(const statemachine::StateMachineConstant& stateMachine, uint32_t id);
}
