#include "Runtime/dozidad/runtime/AnimatorMemory.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "Runtime/serialize/BlobWriter.h"

namespace dozidad
{
namespace
{
// Walks records into the blob in their memory layout: each record is one block; scalars are
// copied at their own offsets (padding written as zeros), every OffsetPtr is written as the
// distance to the block that follows it.
class SnapshotWriter
{
public:
    explicit SnapshotWriter(BlobWriter& writer) : m_Writer(writer) {}

    template <class Record, class Fields>
    void WriteRecord(const Record& record, Fields fields)
    {
        m_Writer.PushBlock(sizeof(Record), &record, alignof(Record));
        m_Bases.push_back(reinterpret_cast<const uint8_t*>(&record));
        fields();
        SeekTo(sizeof(Record));
        m_Bases.pop_back();
        m_Writer.PopBlock();
    }

    // A plain field: its bytes at its own offset.
    template <class T>
    void Plain(const T& field)
    {
        SeekTo(OffsetOf(&field));
        m_Writer.WriteBytes(&field, sizeof(T));
    }

    // A pointer to a record with pointers: the record's own walk follows it.
    template <class T, class Walk>
    void Pointer(const OffsetPtr<T>& field, Walk walk)
    {
        SeekTo(OffsetOf(&field));
        const T* target = field.Get();
        m_Writer.WriteOffsetPtr(target != nullptr, nullptr, alignof(T));
        if (target != nullptr)
            walk(*target);
    }

    // A pointer to count plain elements (scalars, vectors, records without pointers).
    template <class T>
    void PlainArray(const OffsetPtr<T>& field, uint32_t count)
    {
        SeekTo(OffsetOf(&field));
        const T* elements = count != 0 ? field.Get() : nullptr;
        m_Writer.WriteOffsetPtr(elements != nullptr, nullptr, alignof(T));
        if (elements == nullptr)
            return;
        m_Writer.PushBlock(static_cast<uint32_t>(sizeof(T) * count), elements, alignof(T));
        m_Writer.WriteBytes(elements, static_cast<uint32_t>(sizeof(T) * count));
        m_Writer.PopBlock();
    }

    void WriteValueArray(const ValueArray& values)
    {
        WriteRecord(values, [&] {
            Plain(values.m_BoolCount);
            PlainArray(values.m_BoolValues, values.m_BoolCount);
            Plain(values.m_IntCount);
            PlainArray(values.m_IntValues, values.m_IntCount);
            Plain(values.m_FloatCount);
            PlainArray(values.m_FloatValues, values.m_FloatCount);
            Plain(values.m_PositionCount);
            PlainArray(values.m_PositionValues, values.m_PositionCount);
            Plain(values.m_QuaternionCount);
            PlainArray(values.m_QuaternionValues, values.m_QuaternionCount);
            Plain(values.m_ScaleCount);
            PlainArray(values.m_ScaleValues, values.m_ScaleCount);
        });
    }

    void WriteValueArrayMask(const ValueArrayMask& mask)
    {
        WriteRecord(mask, [&] {
            Plain(mask.m_BoolCount);
            PlainArray(mask.m_BoolValues, mask.m_BoolCount);
            Plain(mask.m_IntCount);
            PlainArray(mask.m_IntValues, mask.m_IntCount);
            Plain(mask.m_FloatCount);
            PlainArray(mask.m_FloatValues, mask.m_FloatCount);
            Plain(mask.m_PositionCount);
            PlainArray(mask.m_PositionValues, mask.m_PositionCount);
            Plain(mask.m_QuaternionCount);
            PlainArray(mask.m_QuaternionValues, mask.m_QuaternionCount);
            Plain(mask.m_ScaleCount);
            PlainArray(mask.m_ScaleValues, mask.m_ScaleCount);
        });
    }

    template <class T>
    void WritePlainRecord(const T& record)
    {
        WriteRecord(record, [&] { Plain(record); });
    }

    void WriteBlendingState(const BlendingState& state)
    {
        Pointer(state.m_DynamicValuesBlending, [&](const ValueArray& values) { WriteValueArray(values); });
        Pointer(state.m_DynamicValuesBlendingMask, [&](const ValueArrayMask& mask) { WriteValueArrayMask(mask); });
        Pointer(state.m_MotionBlending, [&](const MotionOutput& output) { WritePlainRecord(output); });
        Pointer(state.m_HumanPoseBlending, [&](const human::HumanPose& pose) { WritePlainRecord(pose); });
        Plain(state.m_BlendFactor);
    }

    void WriteStateMachineMemory(const StateMachineMemory& memory)
    {
        WriteRecord(memory, [&] {
            Plain(memory.m_MotionSetCount);
            PlainArray(memory.m_MotionSetAutoWeightArray, memory.m_MotionSetCount);
            Plain(memory.m_CurrentStateIndex);
            Plain(memory.m_NextStateIndex);
            Plain(memory.m_TransitionId);
            Plain(memory.m_CurrentStatePreviousTime);
            Plain(memory.m_NextStatePreviousTime);
            Plain(memory.m_CurrentStateDuration);
            Plain(memory.m_NextStateDuration);
            Plain(memory.m_ExitStateDuration);
            Plain(memory.m_TransitionTime);
            Plain(memory.m_TransitionDuration);
            Plain(memory.m_TransitionOffset);
            Plain(memory.m_InInterruptedTransition);
            Plain(memory.m_InTransition);
            Plain(memory.m_ActiveGotoState);
        });
    }

    void WriteControllerMemory(const ControllerMemory& memory)
    {
        WriteRecord(memory, [&] {
            Plain(memory.m_StateMachineCount);
            SeekTo(OffsetOf(&memory.m_StateMachineMemory));
            const OffsetPtr<StateMachineMemory>* machines =
                memory.m_StateMachineCount != 0 ? memory.m_StateMachineMemory.Get() : nullptr;
            m_Writer.WriteOffsetPtr(machines != nullptr, nullptr, alignof(OffsetPtr<StateMachineMemory>));
            if (machines != nullptr)
            {
                const uint32_t size =
                    static_cast<uint32_t>(sizeof(OffsetPtr<StateMachineMemory>) * memory.m_StateMachineCount);
                m_Writer.PushBlock(size, machines, alignof(OffsetPtr<StateMachineMemory>));
                for (uint32_t i = 0; i < memory.m_StateMachineCount; ++i)
                {
                    const StateMachineMemory* machine = machines[i].Get();
                    m_Writer.WriteOffsetPtr(machine != nullptr, nullptr, alignof(StateMachineMemory));
                    if (machine != nullptr)
                        WriteStateMachineMemory(*machine);
                }
                m_Writer.PopBlock();
            }
            Plain(memory.m_LayerCount);
            SeekTo(OffsetOf(&memory.m_InteruptedTransitionsBlendingStateArray));
            const BlendingState* states =
                memory.m_LayerCount != 0 ? memory.m_InteruptedTransitionsBlendingStateArray.Get() : nullptr;
            m_Writer.WriteOffsetPtr(states != nullptr, nullptr, alignof(BlendingState));
            if (states != nullptr)
            {
                m_Writer.PushBlock(static_cast<uint32_t>(sizeof(BlendingState) * memory.m_LayerCount), states,
                                   alignof(BlendingState));
                // Element fields sit at their offsets from the array's start.
                m_Bases.push_back(reinterpret_cast<const uint8_t*>(states));
                for (uint32_t i = 0; i < memory.m_LayerCount; ++i)
                    WriteBlendingState(states[i]);
                SeekTo(static_cast<uint32_t>(sizeof(BlendingState) * memory.m_LayerCount));
                m_Bases.pop_back();
                m_Writer.PopBlock();
            }
            PlainArray(memory.m_LayerWeights, memory.m_LayerCount);
            Pointer(memory.m_Values, [&](const ValueArray& values) { WriteValueArray(values); });
        });
    }

    void WriteAvatarMemory(const AvatarMemory& memory)
    {
        WriteRecord(memory, [&] {
            Pointer(memory.m_ControllerMemory, [&](const ControllerMemory& controller) {
                WriteControllerMemory(controller);
            });
            Plain(memory.m_AvatarX);
            Plain(memory.m_LeftFootX);
            Plain(memory.m_RightFootX);
            Plain(memory.m_Pivot);
            Plain(memory.m_PivotWeight);
            Plain(memory.m_FirstEval);
            Plain(memory.m_SkeletonPoseOutputReady);
        });
    }

private:
    uint32_t OffsetOf(const void* field) const
    {
        return static_cast<uint32_t>(reinterpret_cast<const uint8_t*>(field) - m_Bases.back());
    }

    // Zero bytes up to the offset in the top block.
    void SeekTo(uint32_t offset)
    {
        static const uint8_t zeros[64] = {};
        while (m_Writer.GetTopPosition() < offset)
        {
            const uint32_t step = std::min<uint32_t>(offset - m_Writer.GetTopPosition(), sizeof(zeros));
            m_Writer.WriteBytes(zeros, step);
        }
    }

    BlobWriter& m_Writer;
    std::vector<const uint8_t*> m_Bases;
};
}

// Named, not anonymous: the engine builds in unity batches.
namespace memory_layout
{
// Both records there, or both absent.
template <class T>
bool SamePresence(const T* a, const T* b)
{
    return (a == nullptr) == (b == nullptr);
}

// An empty array is one whatever its pointer holds: the snapshot writes it as null.
template <class T>
bool SameArray(const OffsetPtr<T>& a, uint32_t aCount, const OffsetPtr<T>& b, uint32_t bCount)
{
    return aCount == bCount && (aCount == 0 || a.IsNull() == b.IsNull());
}

// ValueArray and ValueArrayMask have the same count and array fields.
template <class Values>
bool SameValues(const Values* a, const Values* b)
{
    if (!SamePresence(a, b))
        return false;
    return a == nullptr ||
           (SameArray(a->m_BoolValues, a->m_BoolCount, b->m_BoolValues, b->m_BoolCount) &&
            SameArray(a->m_IntValues, a->m_IntCount, b->m_IntValues, b->m_IntCount) &&
            SameArray(a->m_FloatValues, a->m_FloatCount, b->m_FloatValues, b->m_FloatCount) &&
            SameArray(a->m_PositionValues, a->m_PositionCount, b->m_PositionValues, b->m_PositionCount) &&
            SameArray(a->m_QuaternionValues, a->m_QuaternionCount, b->m_QuaternionValues, b->m_QuaternionCount) &&
            SameArray(a->m_ScaleValues, a->m_ScaleCount, b->m_ScaleValues, b->m_ScaleCount));
}

bool SameStateMachine(const StateMachineMemory* a, const StateMachineMemory* b)
{
    if (!SamePresence(a, b))
        return false;
    return a == nullptr || SameArray(a->m_MotionSetAutoWeightArray, a->m_MotionSetCount, b->m_MotionSetAutoWeightArray,
                                     b->m_MotionSetCount);
}

bool SameBlendingState(const BlendingState& a, const BlendingState& b)
{
    return SameValues(a.m_DynamicValuesBlending.Get(), b.m_DynamicValuesBlending.Get()) &&
           SameValues(a.m_DynamicValuesBlendingMask.Get(), b.m_DynamicValuesBlendingMask.Get()) &&
           SamePresence(a.m_MotionBlending.Get(), b.m_MotionBlending.Get()) &&
           SamePresence(a.m_HumanPoseBlending.Get(), b.m_HumanPoseBlending.Get());
}

bool SameController(const ControllerMemory* a, const ControllerMemory* b)
{
    if (!SamePresence(a, b))
        return false;
    if (a == nullptr)
        return true;
    if (!SameArray(a->m_StateMachineMemory, a->m_StateMachineCount, b->m_StateMachineMemory, b->m_StateMachineCount) ||
        !SameArray(a->m_InteruptedTransitionsBlendingStateArray, a->m_LayerCount,
                   b->m_InteruptedTransitionsBlendingStateArray, b->m_LayerCount) ||
        !SameArray(a->m_LayerWeights, a->m_LayerCount, b->m_LayerWeights, b->m_LayerCount) ||
        !SameValues(a->m_Values.Get(), b->m_Values.Get()))
        return false;
    for (uint32_t i = 0; !a->m_StateMachineMemory.IsNull() && i < a->m_StateMachineCount; ++i)
    {
        if (!SameStateMachine(a->m_StateMachineMemory[i].Get(), b->m_StateMachineMemory[i].Get()))
            return false;
    }
    for (uint32_t i = 0; !a->m_InteruptedTransitionsBlendingStateArray.IsNull() && i < a->m_LayerCount; ++i)
    {
        if (!SameBlendingState(a->m_InteruptedTransitionsBlendingStateArray[i],
                               b->m_InteruptedTransitionsBlendingStateArray[i]))
            return false;
    }
    return true;
}
}

bool HaveSameLayout(const AvatarMemory& a, const AvatarMemory& b)
{
    return memory_layout::SameController(a.m_ControllerMemory.Get(), b.m_ControllerMemory.Get());
}

AvatarMemorySnapshot SnapshotAvatarMemory(const AvatarMemory& memory, memory::Allocator& allocator)
{
    DynamicArray<uint8_t> blob;
    BlobWriter writer(blob, 0, BlobWriter::kOwnLayout);
    SnapshotWriter(writer).WriteAvatarMemory(memory);
    void* block = allocator.Allocate(blob.size(), 16);
    if (block == nullptr)
        return {};
    std::memcpy(block, blob.data(), blob.size());
    return AvatarMemorySnapshot{block, blob.size()};
}
}
