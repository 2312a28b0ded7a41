// Snapshots of an animator's memory: one self-contained block, byte-identical for unchanged
// memory, usable wherever it is copied.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "Runtime/dozidad/memory/ChainedAllocator.h"
#include "Runtime/dozidad/runtime/AnimatorMemory.h"

namespace dozidad_AnimatorMemoryTests
{
using namespace dozidad;

namespace
{
// Placement new turns raw allocator memory into count elements. The parentheses in T() zero plain
// types, so a float array starts at 0 instead of holding leftover bytes. No destructor runs and
// nothing is freed here: the elements live as long as the allocator keeps their memory, and it
// must have room for the request.
template <class T>
T* New(memory::Allocator& allocator, size_t count = 1)
{
    T* elements = static_cast<T*>(allocator.Allocate(sizeof(T) * count, alignof(T)));
    for (size_t i = 0; i < count; ++i)
        new (&elements[i]) T();
    return elements;
}

// Two state machines, two layers (the second interrupted, with every blending part), values.
AvatarMemory* MakeMemory(memory::Allocator& allocator)
{
    // ExpectSameMemory checks the numbers set below, so a value changed here has to change there
    // as well.
    AvatarMemory* avatar = New<AvatarMemory>(allocator);
    avatar->m_AvatarX.t = float4{1, 2, 3, 0};
    avatar->m_PivotWeight = 0.5f;
    ControllerMemory* controller = New<ControllerMemory>(allocator);
    avatar->m_ControllerMemory.Set(controller);
    // The links sit in an array of their own, so a snapshot has two levels to copy: the link
    // array, then the machine behind each link.
    auto* machines = New<OffsetPtr<StateMachineMemory>>(allocator, 2);
    for (uint32_t i = 0; i < 2; ++i)
    {
        StateMachineMemory* machine = New<StateMachineMemory>(allocator);
        machine->m_CurrentStateIndex = 10 + i;
        machine->m_MotionSetCount = 2;
        float* weights = New<float>(allocator, 2);
        // Machine 0 gets 0.25 and machine 1 gets 0.5, so a snapshot that linked both to one weight
        // array would be noticed. weights[0] stays 0 from New.
        weights[1] = 0.25f * static_cast<float>(i + 1);
        machine->m_MotionSetAutoWeightArray.Set(weights);
        machine->m_InTransition = i == 1;
        machines[i].Set(machine);
    }
    controller->m_StateMachineMemory.Set(machines);
    controller->m_StateMachineCount = 2;
    // Element 0 keeps its null links, so the snapshot has to cope with a layer that has no
    // blending records beside one that has them all.
    BlendingState* states = New<BlendingState>(allocator, 2);
    // One float, one bool and one position: index 0 is valid in those three groups, while the int
    // and quaternion groups stay empty.
    const ValueConstant entries[] = {{1, 0, kFloatType, 0}, {2, 0, kBoolType, 0}, {3, 0, kPositionType, 0}};
    ValueArray* dynamic = CreateValueArray(entries, 3, allocator);
    dynamic->m_FloatValues[0] = 4.5f;
    states[1].m_DynamicValuesBlending.Set(dynamic);
    ValueArrayMask* mask = CreateValueArrayMask(entries, 3, allocator);
    mask->m_PositionValues[0] = true;
    states[1].m_DynamicValuesBlendingMask.Set(mask);
    MotionOutput* motion = New<MotionOutput>(allocator);
    motion->m_GravityWeight = 0.75f;
    states[1].m_MotionBlending.Set(motion);
    human::HumanPose* pose = New<human::HumanPose>(allocator);
    pose->m_DoFArray[51] = 0.5f;
    states[1].m_HumanPoseBlending.Set(pose);
    states[1].m_BlendFactor = 0.3f;
    controller->m_InteruptedTransitionsBlendingStateArray.Set(states);
    // Both per-layer arrays, blending states and weights, hold two elements, which is what
    // m_LayerCount promises to whoever walks them.
    float* weights = New<float>(allocator, 2);
    weights[0] = 1.0f;
    weights[1] = 0.6f;
    controller->m_LayerWeights.Set(weights);
    controller->m_LayerCount = 2;
    ValueArray* values = CreateValueArray(entries, 3, allocator);
    values->m_BoolValues[0] = true;
    controller->m_Values.Set(values);
    return avatar;
}

// Reads only through the links of the record it is given, so it works on any block laid out like
// MakeMemory's. The ASSERT checks come before the reads that depend on them; a failed one leaves
// this helper but not the calling test.
void ExpectSameMemory(const AvatarMemory& a)
{
    EXPECT_EQ(a.m_AvatarX.t.y, 2.0f);
    EXPECT_EQ(a.m_PivotWeight, 0.5f);
    // MakeMemory never sets this flag, so true comes from default construction and must survive
    // the copy.
    EXPECT_TRUE(a.m_FirstEval);
    ASSERT_FALSE(a.m_ControllerMemory.IsNull());
    const ControllerMemory& controller = *a.m_ControllerMemory;
    ASSERT_EQ(controller.m_StateMachineCount, 2u);
    EXPECT_EQ(controller.m_StateMachineMemory[1]->m_CurrentStateIndex, 11u);
    EXPECT_EQ(controller.m_StateMachineMemory[1]->m_MotionSetAutoWeightArray[1], 0.5f);
    EXPECT_TRUE(controller.m_StateMachineMemory[1]->m_InTransition);
    ASSERT_EQ(controller.m_LayerCount, 2u);
    const BlendingState& empty = controller.m_InteruptedTransitionsBlendingStateArray[0];
    EXPECT_TRUE(empty.m_DynamicValuesBlending.IsNull() && empty.m_HumanPoseBlending.IsNull());
    const BlendingState& state = controller.m_InteruptedTransitionsBlendingStateArray[1];
    EXPECT_EQ(state.m_DynamicValuesBlending->m_FloatValues[0], 4.5f);
    EXPECT_TRUE(state.m_DynamicValuesBlendingMask->m_PositionValues[0]);
    EXPECT_EQ(state.m_MotionBlending->m_GravityWeight, 0.75f);
    EXPECT_EQ(state.m_HumanPoseBlending->m_DoFArray[51], 0.5f);
    EXPECT_EQ(state.m_BlendFactor, 0.3f);
    EXPECT_EQ(controller.m_LayerWeights[1], 0.6f);
    EXPECT_TRUE(controller.m_Values->m_BoolValues[0]);
    EXPECT_EQ(controller.m_Values->m_QuaternionCount, 0u);
}
}

TEST(AvatarMemorySnapshot, SnapshotsAreSelfContainedIdenticalAndMovable)
{
    memory::ChainedAllocator allocator(4096);
    AvatarMemory* memory = MakeMemory(allocator);
    // Snapshots come from a separate allocator, so their blocks can be wiped and released one by
    // one while the source memory stays intact.
    memory::DozidadAllocator heap;
    const AvatarMemorySnapshot first = SnapshotAvatarMemory(*memory, heap);
    const AvatarMemorySnapshot second = SnapshotAvatarMemory(*memory, heap);
    ASSERT_NE(first.block, nullptr);
    ASSERT_EQ(first.size, second.size);
    // memcmp also sees padding and unused bytes, so a snapshot that left them unset could fail
    // here even with equal fields.
    EXPECT_EQ(std::memcmp(first.block, second.block, first.size), 0) << "unchanged memory snapshots alike";
    EXPECT_EQ(reinterpret_cast<uintptr_t>(first.block) % 16, 0u);
    ExpectSameMemory(*static_cast<AvatarMemory*>(first.block));

    // Moved elsewhere and the original wiped, the copy still resolves every link inside itself.
    std::vector<uint8_t> raw(first.size + 16);
    // Rounds up to the next multiple of 16: an address ending in 0x8 gives 0x17 after adding 15,
    // and masking leaves 0x10. The shift is at most 15 bytes, which the 16 spare bytes in raw
    // cover.
    uint8_t* moved = reinterpret_cast<uint8_t*>((reinterpret_cast<uintptr_t>(raw.data()) + 15) & ~uintptr_t(15));
    std::memcpy(moved, first.block, first.size);
    // Wiping must come after the copy and before the check: a link still pointing into the old
    // block would then read 0xEE bytes instead of passing by luck.
    std::memset(first.block, 0xEE, first.size);
    ExpectSameMemory(*reinterpret_cast<AvatarMemory*>(moved));
    heap.Deallocate(first.block);
    heap.Deallocate(second.block);

    // Without a controller memory: the pointer is 0 and the block is the root alone.
    AvatarMemory bare;
    const AvatarMemorySnapshot alone = SnapshotAvatarMemory(bare, allocator);
    EXPECT_EQ(alone.size, sizeof(AvatarMemory));
    EXPECT_TRUE(static_cast<AvatarMemory*>(alone.block)->m_ControllerMemory.IsNull());

    // Sixteen bytes cannot hold even the root record, so the request fails and the result carries
    // a null block.
    alignas(16) uint8_t tiny[16];
    memory::InPlaceAllocator small(tiny, sizeof(tiny));
    EXPECT_EQ(SnapshotAvatarMemory(*memory, small).block, nullptr) << "no block when the allocator has none";
}

// What decides whether a snapshot may stand in for a live memory: the records and their counts,
// never the values.
TEST(AvatarMemorySnapshot, LayoutsDifferInRecordsAndCountsNotInValues)
{
    memory::ChainedAllocator allocator(4096);
    AvatarMemory* live = MakeMemory(allocator);
    const AvatarMemorySnapshot snapshot = SnapshotAvatarMemory(*live, allocator);
    ASSERT_NE(snapshot.block, nullptr);
    const AvatarMemory& frame = *static_cast<AvatarMemory*>(snapshot.block);
    // The snapshot was taken before these writes, so frame still holds weight 0.6 and state 10
    // while live holds 0.1 and 3. The layouts must match all the same.
    live->m_ControllerMemory->m_LayerWeights[1] = 0.1f;
    live->m_ControllerMemory->m_StateMachineMemory[0]->m_CurrentStateIndex = 3;
    EXPECT_TRUE(HaveSameLayout(frame, *live));

    // One count to alter, with the way back. Lambdas without captures convert to these plain
    // function pointers, and what names the case in a failure.
    struct Change
    {
        const char* what;
        void (*apply)(ControllerMemory&);
        void (*undo)(ControllerMemory&);
    };
    // Only the counts change; no array is resized. A count of 3 motion sets still has two floats
    // behind it, so undo must put back MakeMemory's number before anything relies on it.
    const Change changes[] = {
        {"layer count", [](ControllerMemory& c) { c.m_LayerCount = 1; }, [](ControllerMemory& c) { c.m_LayerCount = 2; }},
        {"state machine count", [](ControllerMemory& c) { c.m_StateMachineCount = 1; },
         [](ControllerMemory& c) { c.m_StateMachineCount = 2; }},
        {"motion sets", [](ControllerMemory& c) { c.m_StateMachineMemory[1]->m_MotionSetCount = 3; },
         [](ControllerMemory& c) { c.m_StateMachineMemory[1]->m_MotionSetCount = 2; }},
        {"parameter group", [](ControllerMemory& c) { c.m_Values->m_IntCount = 4; },
         [](ControllerMemory& c) { c.m_Values->m_IntCount = 0; }},
        {"blending mask group", [](ControllerMemory& c) {
             c.m_InteruptedTransitionsBlendingStateArray[1].m_DynamicValuesBlendingMask->m_FloatCount = 2; },
         [](ControllerMemory& c) {
             c.m_InteruptedTransitionsBlendingStateArray[1].m_DynamicValuesBlendingMask->m_FloatCount = 1; }},
    };
    ControllerMemory& controller = *live->m_ControllerMemory;
    for (const Change& change : changes)
    {
        change.apply(controller);
        EXPECT_FALSE(HaveSameLayout(frame, *live)) << change.what;
        change.undo(controller);
        // Matching again after undo shows that the mismatch came from this one change and that the
        // next case starts level.
        EXPECT_TRUE(HaveSameLayout(frame, *live)) << change.what;
    }
    BlendingState& interrupted = controller.m_InteruptedTransitionsBlendingStateArray[1];
    // The pose is kept aside so that the same record can be linked again after the null check.
    human::HumanPose* pose = interrupted.m_HumanPoseBlending.Get();
    interrupted.m_HumanPoseBlending.Set(nullptr);
    EXPECT_FALSE(HaveSameLayout(frame, *live)) << "a blending record missing";
    interrupted.m_HumanPoseBlending.Set(pose);

    AvatarMemory bare;
    EXPECT_FALSE(HaveSameLayout(frame, bare)) << "no controller memory";
    // Two memories without a controller have nothing to differ in, so they match.
    EXPECT_TRUE(HaveSameLayout(AvatarMemory{}, bare));
}
}
