/*
 * Advances one state machine per call and writes the weighted clips of its current and next state.
 * Memory carries state, times and the running transition from call to call; the workspace is
 * scratch that both states share; the output is rewritten on each call. Evaluation runs the
 * current state first, because transition conditions test the time it has just reached, then
 * accepts a go-to request or searches the transitions, and only then evaluates the next state. The
 * create functions size everything up front for the largest blend tree, so memory, workspace and
 * output must be built from the same constant that is later evaluated.
 */
#include "Runtime/dozidad/runtime/StateMachine.h"
#include "Runtime/dozidad/runtime/RecordAllocation.h"

#include <algorithm>
#include <cmath>

namespace dozidad
{
namespace statemachine
{
namespace
{
// Returns through the reference even on failure, so the caller's side already holds whatever was
// allocated and the caller's destroy path can release it.
bool CreateLeafLists(StateMachineLeafList*& lists, uint32_t count, uint32_t capacity, memory::Allocator& allocator)
{
    lists = NewRecordArray(allocator, count, StateMachineLeafList{});
    if (count != 0 && lists == nullptr)
        return false;
    // With a capacity of 0 the lists keep null arrays and m_Capacity 0; the leaf loop in
    // EvaluateStateMotionSets then never writes to them.
    for (uint32_t i = 0; i < count && capacity != 0; ++i)
    {
        StateMachineLeafList& list = lists[i];
        list.m_Capacity = capacity;
        list.m_ClipIndex = NewRecordArray(allocator, capacity, 0u);
        list.m_Weight = NewRecordArray(allocator, capacity, 0.0f);
        list.m_Reverse = NewRecordArray(allocator, capacity, false);
        list.m_Mirror = NewRecordArray(allocator, capacity, false);
        list.m_CycleOffset = NewRecordArray(allocator, capacity, 0.0f);
        if (list.m_ClipIndex == nullptr || list.m_Weight == nullptr || list.m_Reverse == nullptr ||
            list.m_Mirror == nullptr || list.m_CycleOffset == nullptr)
            return false;
    }
    return true;
}

void DestroyLeafLists(StateMachineLeafList* lists, uint32_t count, memory::Allocator& allocator)
{
    // The count can be non-zero while the lists are null: when the current side fails to allocate,
    // the next side was never attempted.
    if (lists == nullptr)
        return;
    for (uint32_t i = 0; i < count; ++i)
    {
        allocator.Deallocate(lists[i].m_ClipIndex);
        allocator.Deallocate(lists[i].m_Weight);
        allocator.Deallocate(lists[i].m_Reverse);
        allocator.Deallocate(lists[i].m_Mirror);
        allocator.Deallocate(lists[i].m_CycleOffset);
    }
    allocator.Deallocate(lists);
}

// Resets the counts only. Old entries stay in the arrays and the side's times keep their last
// values, so readers must go by m_Count.
void ClearSide(StateMachineSide& side, uint32_t motionSetCount)
{
    for (uint32_t i = 0; i < motionSetCount; ++i)
        side.m_MotionSets[i].m_Count = 0;
}

bool HasLeaves(const StateMachineSide& side, uint32_t motionSet)
{
    return side.m_MotionSets[motionSet].m_Count != 0;
}
}

StateMachineMemory* CreateStateMachineMemory(const StateMachineConstant& constant, memory::Allocator& allocator)
{
    StateMachineMemory* memory = NewRecord<StateMachineMemory>(allocator);
    if (memory == nullptr)
        return nullptr;
    memory->m_CurrentStateIndex = constant.m_DefaultState;
    memory->m_MotionSetCount = constant.m_MotionSetCount;
    // Without motion sets the weight pointer stays null. EvaluateStateMachine relies on the pair:
    // null weights go with a count of 0, so its loops never touch them.
    if (constant.m_MotionSetCount != 0)
    {
        float* weights = NewRecordArray(allocator, constant.m_MotionSetCount, 0.0f);
        if (weights == nullptr)
        {
            allocator.Deallocate(memory);
            return nullptr;
        }
        memory->m_MotionSetAutoWeightArray.Set(weights);
    }
    return memory;
}

void DestroyStateMachineMemory(StateMachineMemory* memory, memory::Allocator& allocator)
{
    if (memory == nullptr)
        return;
    if (!memory->m_MotionSetAutoWeightArray.IsNull())
        allocator.Deallocate(memory->m_MotionSetAutoWeightArray.Get());
    allocator.Deallocate(memory);
}

BlendTreeSet* CreateBlendTreeSet(uint32_t count, uint32_t nodeCapacity, uint32_t leafCapacity,
                                 memory::Allocator& allocator)
{
    BlendTreeSet* set = NewRecord<BlendTreeSet>(allocator);
    if (set == nullptr)
        return nullptr;
    // The count is set before the arrays exist, which is why DestroyBlendTreeSet tests each array
    // before indexing it.
    set->m_Count = count;
    // Slots start as null so that a build that stops half way leaves each slot either a created
    // record or null when the set is handed to DestroyBlendTreeSet.
    set->m_BlendTreeMemory = NewRecordArray<BlendTreeMemory*>(allocator, count, nullptr);
    set->m_BlendTreeOutput = NewRecordArray<BlendTreeOutput*>(allocator, count, nullptr);
    set->m_BlendTreeWorkspace = NewRecordArray<BlendTreeWorkspace*>(allocator, count, nullptr);
    bool failed = count != 0 && (set->m_BlendTreeMemory == nullptr || set->m_BlendTreeOutput == nullptr ||
                                 set->m_BlendTreeWorkspace == nullptr);
    for (uint32_t i = 0; i < count && !failed; ++i)
    {
        set->m_BlendTreeMemory[i] = CreateBlendTreeMemory(allocator);
        set->m_BlendTreeOutput[i] = CreateBlendTreeOutput(leafCapacity, allocator);
        set->m_BlendTreeWorkspace[i] = CreateBlendTreeWorkspace(nodeCapacity, allocator);
        failed = set->m_BlendTreeMemory[i] == nullptr || set->m_BlendTreeOutput[i] == nullptr ||
                 set->m_BlendTreeWorkspace[i] == nullptr;
    }
    if (failed)
    {
        DestroyBlendTreeSet(set, allocator);
        return nullptr;
    }
    return set;
}

void DestroyBlendTreeSet(BlendTreeSet* set, memory::Allocator& allocator)
{
    if (set == nullptr)
        return;
    for (uint32_t i = 0; i < set->m_Count; ++i)
    {
        if (set->m_BlendTreeMemory != nullptr)
            DestroyBlendTreeMemory(set->m_BlendTreeMemory[i], allocator);
        if (set->m_BlendTreeOutput != nullptr)
            DestroyBlendTreeOutput(set->m_BlendTreeOutput[i], allocator);
        if (set->m_BlendTreeWorkspace != nullptr)
            DestroyBlendTreeWorkspace(set->m_BlendTreeWorkspace[i], allocator);
    }
    allocator.Deallocate(set->m_BlendTreeMemory);
    allocator.Deallocate(set->m_BlendTreeOutput);
    allocator.Deallocate(set->m_BlendTreeWorkspace);
    allocator.Deallocate(set);
}

StateMachineWorkspace* CreateStateMachineWorkspace(const StateMachineConstant& constant, uint32_t leafCapacity,
                                                   memory::Allocator& allocator)
{
    // The largest node count among the trees the states' motion sets refer to. One workspace per
    // motion set serves whichever state is active, so it must fit the biggest: trees of 3, 7 and 5
    // nodes give 7.
    uint32_t nodeCapacity = 0;
    for (uint32_t s = 0; s < constant.m_StateConstantCount; ++s)
    {
        const StateConstant& state = *constant.m_StateConstantArray[s];
        for (uint32_t m = 0; m < state.m_MotionSetCount; ++m)
        {
            const int32_t tree = state.m_BlendTreeConstantIndexArray[m];
            // A negative index means the motion set has no tree in this state; evaluation applies
            // the same test and skips it.
            if (tree >= 0 && static_cast<uint32_t>(tree) < state.m_BlendTreeCount)
                nodeCapacity = std::max(nodeCapacity, state.m_BlendTreeConstantArray[tree]->m_NodeCount);
        }
    }
    StateMachineWorkspace* workspace = NewRecord<StateMachineWorkspace>(allocator);
    if (workspace == nullptr)
        return nullptr;
    workspace->m_BlendTreeSet = CreateBlendTreeSet(constant.m_MotionSetCount, nodeCapacity, leafCapacity, allocator);
    if (workspace->m_BlendTreeSet == nullptr)
    {
        allocator.Deallocate(workspace);
        return nullptr;
    }
    return workspace;
}

void DestroyStateMachineWorkspace(StateMachineWorkspace* workspace, memory::Allocator& allocator)
{
    if (workspace == nullptr)
        return;
    DestroyBlendTreeSet(workspace->m_BlendTreeSet, allocator);
    allocator.Deallocate(workspace);
}

StateMachineOutput* CreateStateMachineOutput(const StateMachineConstant& constant, uint32_t leafCapacity,
                                             memory::Allocator& allocator)
{
    StateMachineOutput* output = NewRecord<StateMachineOutput>(allocator);
    if (output == nullptr)
        return nullptr;
    output->m_MotionSetCount = constant.m_MotionSetCount;
    // The || stops at the first failure, leaving the next side's lists null; m_MotionSetCount is
    // already set, as the destroy function needs it to walk the lists.
    if (!CreateLeafLists(output->m_Current.m_MotionSets, output->m_MotionSetCount, leafCapacity, allocator) ||
        !CreateLeafLists(output->m_Next.m_MotionSets, output->m_MotionSetCount, leafCapacity, allocator))
    {
        DestroyStateMachineOutput(output, allocator);
        return nullptr;
    }
    return output;
}

void DestroyStateMachineOutput(StateMachineOutput* output, memory::Allocator& allocator)
{
    if (output == nullptr)
        return;
    DestroyLeafLists(output->m_Current.m_MotionSets, output->m_MotionSetCount, allocator);
    DestroyLeafLists(output->m_Next.m_MotionSets, output->m_MotionSetCount, allocator);
    allocator.Deallocate(output);
}

// Splits the single id space: with the state's own transitions below the base, id 2 is the state's
// third, 20001 is any-state transition 1, and 30000 or more has no record. An id past its array
// gives null rather than a read out of bounds.
const TransitionConstant* GetTransitionConstant(const StateMachineConstant& constant, const StateConstant& state,
                                                uint32_t transitionId)
{
    if (transitionId >= kGotoStateTransitionId)
        return nullptr;
    if (transitionId < kAnyStateTransitionBase)
        return transitionId < state.m_TransitionConstantCount ? state.m_TransitionConstantArray[transitionId].Get()
                                                              : nullptr;
    const uint32_t any = transitionId - kAnyStateTransitionBase;
    return any < constant.m_AnyStateTransitionConstantCount ? constant.m_AnyStateTransitionConstantArray[any].Get()
                                                            : nullptr;
}

namespace
{
// The parameter as a float (ints converted) for the comparison modes; false when it is absent
// or neither an int nor a float.
bool ReadNumber(const ValueConstant& entry, const ValueArray& values, float& value)
{
    if (entry.m_Type == kFloatType && entry.m_Index < values.m_FloatCount)
    {
        value = values.m_FloatValues[entry.m_Index];
        return true;
    }
    if (entry.m_Type == kInt32Type && entry.m_Index < values.m_IntCount)
    {
        value = static_cast<float>(values.m_IntValues[entry.m_Index]);
        return true;
    }
    return false;
}

// Tells whether the step from previous to current crossed exitTime, and by how much. The range
// excludes previous and includes current, so an exit time hit exactly at the end of one step is
// not reported again by the next.
bool ExitTimeReached(float exitTime, float previous, float current, float& overshoot)
{
    // Exit times above 1 are compared with the unwrapped time, so they fire in one particular loop
    // only: 2.5 is reached half way through the third. Exit times up to 1 are compared by fraction
    // and can fire in every loop.
    if (exitTime > 1.0f)
    {
        overshoot = current - exitTime;
        return previous < exitTime && exitTime <= current;
    }
    const float d = std::fmod(previous, 1.0f);
    const float f = std::fmod(current, 1.0f);
    // A step past a whole number: compare on both sides of it.
    const bool wrapped = d > f;
    // Example: from 0.9 to 1.1 gives d = 0.9 and f = 0.1, so dWrapped = -0.1 and fWrapped = 1.1.
    // An exit time of 0.05 passes the first test with overshoot 0.05; one of 0.95 passes the
    // second with overshoot 0.15. Without a wrap both tests are the same.
    const float dWrapped = wrapped ? d - 1.0f : d;
    const float fWrapped = wrapped ? f + 1.0f : f;
    if (dWrapped < exitTime && exitTime <= f)
    {
        overshoot = f - exitTime;
        return true;
    }
    if (d < exitTime && exitTime <= fWrapped)
    {
        overshoot = fWrapped - exitTime;
        return true;
    }
    return false;
}

// Tests one condition. Only mode 5 writes overshoot; the parameter modes leave it as it was, so an
// exit-time result survives later conditions of the same transition.
bool ConditionHolds(const ConditionConstant& condition, const ConditionContext& context,
                    const ValueArrayConstant& constant, float& overshoot)
{
    const uint32_t mode = condition.m_ConditionMode;
    // Comes before the null check on the values because exit time needs no parameters.
    if (mode == 5)
        return ExitTimeReached(condition.m_ExitTime, context.m_PreviousTime, context.m_Time, overshoot);
    if (mode == 0 || mode > 7 || context.m_Values == nullptr)
        return false;
    const int32_t found = FindValueIndex(&constant, condition.m_EventID);
    if (found < 0)
        return false;
    const ValueConstant& entry = constant.m_ValueArray[found];
    const ValueArray& values = *context.m_Values;
    switch (mode)
    {
    case 1:
    case 2:
    {
        // Only a bool or a trigger is tested: another type's index would read some other bool.
        if ((entry.m_Type != kBoolType && entry.m_Type != kTriggerType) || entry.m_Index >= values.m_BoolCount)
            return false;
        const bool value = values.m_BoolValues[entry.m_Index];
        // Mode 1 wants the value true, mode 2 wants it false.
        return mode == 1 ? value : !value;
    }
    case 3:
    case 4:
    {
        float value = 0.0f;
        if (!ReadNumber(entry, values, value))
            return false;
        // Both comparisons are strict: a value equal to the threshold satisfies neither mode 3 nor
        // mode 4.
        return mode == 3 ? value > condition.m_EventThreshold : value < condition.m_EventThreshold;
    }
    // Modes 6 (equal) and 7 (not equal); the range check above has ruled out the rest. A missing
    // or mistyped parameter fails mode 7 too, instead of counting as different.
    default:
    {
        // Only an int is compared: a float's index would read some other int.
        if (entry.m_Type != kInt32Type || entry.m_Index >= values.m_IntCount)
            return false;
        const float value = static_cast<float>(values.m_IntValues[entry.m_Index]);
        return mode == 6 ? value == condition.m_EventThreshold : value != condition.m_EventThreshold;
    }
    }
}
}

// All conditions must hold, and the first that fails ends the walk. The overshoot is that of the
// last exit-time condition tested, or 0 when there was none; it is meaningful only when the result
// is satisfied.
ConditionResult EvaluateConditions(const TransitionConstant& transition, const ConditionContext& context,
                                   const ValueArrayConstant& values)
{
    ConditionResult result;
    // A transition without conditions is never taken.
    result.m_Satisfied = transition.m_ConditionConstantCount != 0;
    for (uint32_t i = 0; i < transition.m_ConditionConstantCount; ++i)
    {
        result.m_Satisfied = false;
        if (!ConditionHolds(*transition.m_ConditionConstantArray[i], context, values, result.m_ExitTimeOvershoot))
            break;
        result.m_Satisfied = true;
    }
    return result;
}

namespace
{
struct StateTiming
{
    // Seconds for one normalised unit (the scaled duration, 1 for an empty state).
    float m_Duration = 1.0f;
    // Normalised time the state advanced by dt.
    float m_Step = 0.0f;
    // What dt is worth in the state's duration, even at speed 0: a transition out of a held
    // state still advances.
    float m_TransitionStep = 0.0f;
};

// Evaluates the state's blend tree for each motion set, appends the leaves to the side's lists and
// returns the state's unscaled duration, blended over the motion sets. The weight scales the
// leaves but not the duration. The lists must have been cleared before, since leaves are added at
// m_Count.
float EvaluateStateMotionSets(const StateConstant& state, StateMachineSide& side, BlendTreeSet& set,
                              const ValueArrayConstant* valuesConstant, const StateMachineInput& input,
                              const animation::AnimationSet* animationSet, float weight)
{
    const uint32_t count = std::min(state.m_MotionSetCount, set.m_Count);
    const bool speedReverses = state.m_Speed < 0.0f;
    float total = 0.0f;
    // Walk the motion sets from the last: each earlier one is scaled by what the later ones leave.
    float remaining = 1.0f;
    for (uint32_t k = count; k-- > 0;)
    {
        const int32_t treeIndex = state.m_BlendTreeConstantIndexArray[k];
        // A motion set without a tree adds no leaves and leaves remaining untouched, so it takes
        // no share of the duration from the sets before it.
        if (treeIndex < 0 || static_cast<uint32_t>(treeIndex) >= state.m_BlendTreeCount)
            continue;
        const BlendTreeConstant& tree = *state.m_BlendTreeConstantArray[treeIndex];
        const LeafInfoConstant& info = state.m_LeafInfoArray[k];
        // The tree outputs and workspaces are shared by the current and the next state. Leaves
        // must therefore be copied into the side's lists before the other state is evaluated.
        BlendTreeOutput& treeOutput = *set.m_BlendTreeOutput[k];
        const BlendTreeInput treeInput{valuesConstant, input.m_Values};
        EvaluateBlendTree(tree, treeInput, treeOutput, *set.m_BlendTreeWorkspace[k], animationSet,
                          info.m_IndexOffset);
        StateMachineLeafList& list = side.m_MotionSets[k];
        // The search position only moves forward, so leaves must come in the order of m_IDArray.
        // Moving past each match lets a clip used twice find its own entry: with ids {7, 9, 7},
        // two leaves with clip 7 get positions 0 and 2.
        uint32_t search = 0;
        for (uint32_t i = 0; i < treeOutput.m_LeafCount && list.m_Count < list.m_Capacity; ++i)
        {
            const BlendTreeLeaf& leaf = treeOutput.m_Leaves[i];
            // A clip id of -1 ends the leaves.
            if (leaf.m_ClipID == -1)
                break;
            while (search < info.m_Count && info.m_IDArray[search] != static_cast<uint32_t>(leaf.m_ClipID))
                ++search;
            // An id that is not found ahead has run the search to the end, so no later leaf could
            // match either.
            if (search >= info.m_Count)
                break;
            const uint32_t at = list.m_Count++;
            list.m_ClipIndex[at] = search + info.m_IndexOffset;
            list.m_Weight[at] = leaf.m_Weight * weight;
            // The two reversals cancel: a reversed leaf in a state with negative speed plays
            // forwards. Mirroring combines the same way on the next line.
            list.m_Reverse[at] = leaf.m_Reverse != speedReverses;
            list.m_Mirror[at] = state.m_Mirror != leaf.m_Mirror;
            list.m_CycleOffset[at] = leaf.m_CycleOffset + state.m_CycleOffset;
            ++search;
        }
        const float motionSetWeight = input.m_MotionSetWeights != nullptr ? input.m_MotionSetWeights[k] : 1.0f;
        // Example: set 1 lasts 2 s at weight 0.25 and set 0 lasts 1 s at weight 1. Set 1 adds 0.5
        // and leaves 0.75, set 0 adds 0.75, and the total is 1.25 s. With no weights given each
        // set counts as 1, so the last set that has a tree decides alone.
        total += remaining * treeOutput.m_Duration * motionSetWeight;
        remaining *= 1.0f - motionSetWeight;
    }
    return total;
}

// Evaluates one state into its side and advances its time by the input's delta. isCurrent selects
// which time and duration fields of the memory are read and written; the side passed must match
// it.
StateTiming EvaluateState(const ValueArrayConstant* valuesConstant, const StateConstant& state,
                          const StateMachineInput& input, StateMachineMemory& memory, StateMachineSide& side,
                          BlendTreeSet& set, bool isCurrent, const animation::AnimationSet* animationSet,
                          uint32_t motionSetCount)
{
    ClearSide(side, motionSetCount);
    side.m_IKOnFeet = state.m_IKOnFeet;
    const float unscaled = EvaluateStateMotionSets(state, side, set, valuesConstant, input, animationSet, 1.0f);
    // A speed of 0 holds the state's time; its duration stays the unscaled one.
    const float speed = std::fabs(state.m_Speed);
    const float duration = speed > 0.0f ? unscaled / speed : unscaled;
    StateTiming timing;
    // Example: 1 s unscaled at speed 2 gives a duration of 0.5, so a delta of 0.1 s is a step of
    // 0.2. The 1 for an empty state keeps the division below from dividing by zero.
    timing.m_Duration = duration != 0.0f ? duration : 1.0f;
    timing.m_TransitionStep = input.m_DeltaTime / timing.m_Duration;
    timing.m_Step = speed > 0.0f ? timing.m_TransitionStep : 0.0f;
    float& previousField = isCurrent ? memory.m_CurrentStatePreviousTime : memory.m_NextStatePreviousTime;
    GotoStateRequest* request = input.m_GotoStateRequest;
    float time;
    float previous;
    // State id 0 marks a start handed over by the transition search, not an outside request; a
    // request for a real state falls through to normal advancing here.
    if (memory.m_ActiveGotoState && request != nullptr && request->m_StateID == 0)
    {
        // The offset is in seconds because the two states differ in length: 0.2 s of overshoot is
        // 0.1 in a 2 s state but 0.2 in a 1 s one. The step is not added, since the state begins
        // at this time; previous is set one step back so that the interval looks like an ordinary
        // one.
        time = request->m_NormalizedTime + request->m_TimeOffset / timing.m_Duration;
        previous = time - timing.m_Step;
        // Consumed once: leaving the flag set would restart the state at its offset on the next
        // call.
        memory.m_ActiveGotoState = false;
        request->m_TimeOffset = 0.0f;
    }
    else
    {
        previous = previousField;
        time = previous + timing.m_Step;
    }
    side.m_Time = time;
    side.m_PreviousTime = previous;
    // The time reached becomes the previous time of the next call. The duration is stored as
    // computed, so an empty state keeps 0 there although the timing uses 1.
    previousField = time;
    (isCurrent ? memory.m_CurrentStateDuration : memory.m_NextStateDuration) = duration;
    return timing;
}

// Transitions an interruption may take, given the running one.
struct SearchLimits
{
    // Both limits are exclusive upper bounds on the indices the search may try.
    uint32_t m_AnyStateLimit;
    uint32_t m_StateLimit;
};
}

void EvaluateStateMachine(const StateMachineConstant& constant, const StateMachineInput& input,
                          StateMachineOutput& output, StateMachineMemory& memory, StateMachineWorkspace& workspace,
                          const animation::AnimationSet* animationSet)
{
    const uint32_t motionSetCount = std::min(output.m_MotionSetCount, memory.m_MotionSetCount);
    // Null only when there are no motion sets, in which case the count above is 0 and no loop
    // below dereferences it.
    float* autoWeights = memory.m_MotionSetAutoWeightArray.IsNull() ? nullptr : memory.m_MotionSetAutoWeightArray.Get();
    output.m_BlendFactor = 0.0f;
    ClearSide(output.m_Current, motionSetCount);
    ClearSide(output.m_Next, motionSetCount);
    if (constant.m_StateConstantCount == 0 || memory.m_CurrentStateIndex >= constant.m_StateConstantCount ||
        workspace.m_BlendTreeSet == nullptr)
    {
        for (uint32_t i = 0; i < motionSetCount; ++i)
            autoWeights[i] = 0.0f;
        return;
    }
    BlendTreeSet& set = *workspace.m_BlendTreeSet;
    const ValueArrayConstant* valuesConstant = workspace.m_ValuesConstant;
    const StateConstant& current = *constant.m_StateConstantArray[memory.m_CurrentStateIndex];
    // Must run before the transition search: it sets the output times that exit-time conditions
    // read and the duration that converts the overshoot to seconds.
    const StateTiming currentTiming = EvaluateState(valuesConstant, current, input, memory, output.m_Current, set,
                                                    true, animationSet, motionSetCount);
    // Taken before anything below sets m_InTransition, so that a newly found transition can tell
    // whether it interrupts another.
    const bool wasInTransition = memory.m_InTransition;

    // Starting values outside a transition: 1 for motion sets the current state plays on, 0 for
    // the others. The transition code below changes only sets that one side alone uses.
    for (uint32_t i = 0; i < motionSetCount; ++i)
        autoWeights[i] = HasLeaves(output.m_Current, i) ? 1.0f : 0.0f;

    GotoStateRequest* request = input.m_GotoStateRequest;
    bool searched = true;
    if (memory.m_ActiveGotoState && request != nullptr)
    {
        const int32_t target = FindStateIndex(constant, request->m_StateID);
        // A request for an unknown state is not accepted: the flag stays set and the ordinary
        // search still runs in this call.
        if (target >= 0)
        {
            memory.m_ActiveGotoState = false;
            memory.m_InInterruptedTransition = memory.m_InTransition;
            memory.m_InTransition = true;
            memory.m_NextStateIndex = static_cast<uint32_t>(target);
            memory.m_TransitionId = kGotoStateTransitionId;
            memory.m_TransitionDuration = request->m_TransitionDuration;
            memory.m_TransitionOffset = request->m_NormalizedTime;
            memory.m_TransitionTime = request->m_TransitionTime;
            // The next state starts at the requested time plus the transition's progress, as if it
            // had been playing since the transition began; EvaluateState then adds this call's
            // step.
            memory.m_NextStatePreviousTime = request->m_TransitionTime + request->m_NormalizedTime;
            searched = false;
        }
    }

    bool took = false;
    float overshoot = 0.0f;
    const TransitionConstant* running = memory.m_InTransition
                                            ? GetTransitionConstant(constant, current, memory.m_TransitionId)
                                            : nullptr;
    // No search happens in a call that accepts a go-to, while a go-to transition runs, or while
    // the running transition is atomic.
    if (searched && !(memory.m_InTransition && memory.m_TransitionId == kGotoStateTransitionId) &&
        !(running != nullptr && running->m_Atomic))
    {
        // Outside a transition the search covers everything. During one, only transitions of
        // higher priority may interrupt, any-state ones ranking first and then lower indices.
        // Running id 20002 allows any-state 0 and 1 and none of the state's own; running id 3
        // allows all any-state ones and the state's 0 to 2.
        SearchLimits limits{constant.m_AnyStateTransitionConstantCount, current.m_TransitionConstantCount};
        if (memory.m_InTransition)
        {
            if (memory.m_TransitionId >= kAnyStateTransitionBase)
                limits = SearchLimits{memory.m_TransitionId - kAnyStateTransitionBase, 0};
            else
                limits.m_StateLimit = memory.m_TransitionId;
        }
        limits.m_AnyStateLimit = std::min(limits.m_AnyStateLimit, constant.m_AnyStateTransitionConstantCount);
        limits.m_StateLimit = std::min(limits.m_StateLimit, current.m_TransitionConstantCount);
        const ConditionContext context{input.m_Values, output.m_Current.m_Time, output.m_Current.m_PreviousTime};
        const ValueArrayConstant empty;
        const ValueArrayConstant& lookup = valuesConstant != nullptr ? *valuesConstant : empty;
        // The any-state pass goes first, and the first satisfied candidate in array order wins.
        for (uint32_t pass = 0; pass < 2 && !took; ++pass)
        {
            const uint32_t limit = pass == 0 ? limits.m_AnyStateLimit : limits.m_StateLimit;
            for (uint32_t i = 0; i < limit; ++i)
            {
                const TransitionConstant& candidate = pass == 0 ? *constant.m_AnyStateTransitionConstantArray[i]
                                                                : *current.m_TransitionConstantArray[i];
                const ConditionResult result = EvaluateConditions(candidate, context, lookup);
                if (!result.m_Satisfied)
                    continue;
                // Checked against the current state, also during a transition. A refused candidate
                // does not end the search; later ones are still tried.
                if (!candidate.m_CanTransitionToSelf && candidate.m_DestinationState == memory.m_CurrentStateIndex)
                    continue;
                took = true;
                overshoot = result.m_ExitTimeOvershoot;
                memory.m_InTransition = true;
                memory.m_NextStateIndex = candidate.m_DestinationState;
                memory.m_TransitionId = pass == 0 ? i + kAnyStateTransitionBase : i;
                memory.m_TransitionDuration = candidate.m_TransitionDuration;
                memory.m_TransitionOffset = candidate.m_TransitionOffset;
                memory.m_TransitionTime = 0.0f;
                memory.m_InInterruptedTransition = wasInTransition;
                // Hands the start to EvaluateState for the next state further down, which consumes
                // the flag within this call when a request record is present. The flag and the
                // zero state id work only together.
                memory.m_ActiveGotoState = true;
                if (request != nullptr)
                {
                    request->m_StateID = 0;
                    request->m_NormalizedTime = memory.m_TransitionOffset;
                    // Turns the normalised overshoot into seconds: 0.1 of a 2 s current state is
                    // 0.2 s.
                    request->m_TimeOffset = overshoot * memory.m_CurrentStateDuration;
                }
                break;
            }
        }
    }

    if (!memory.m_InTransition || memory.m_NextStateIndex >= constant.m_StateConstantCount)
        return;
    // A transition taken in this call starts at the exit time, not at the beginning of the step,
    // so only the overshoot counts. One already running gets the whole step.
    const float advance = (took ? 0.0f : currentTiming.m_TransitionStep) + overshoot;
    // Durations are fractions of the current state's length. With an overshoot of 0.1 and a
    // duration of 0.25 the transition starts at 0.4. A duration of 0 adds 1 and completes in this
    // call.
    memory.m_TransitionTime += memory.m_TransitionDuration != 0.0f ? advance / memory.m_TransitionDuration : 1.0f;
    output.m_BlendFactor = std::clamp(memory.m_TransitionTime, 0.0f, 1.0f);
    const StateConstant& next = *constant.m_StateConstantArray[memory.m_NextStateIndex];
    EvaluateState(valuesConstant, next, input, memory, output.m_Next, set, false, animationSet, motionSetCount);
    for (uint32_t i = 0; i < motionSetCount; ++i)
    {
        const bool onCurrent = HasLeaves(output.m_Current, i);
        const bool onNext = HasLeaves(output.m_Next, i);
        // A motion set only one side plays on fades with the blend: at factor 0.25 it gets 0.75
        // when it is leaving and 0.25 when it is entering. With leaves on both sides the weight
        // stays 1.
        if (onCurrent && !onNext)
            autoWeights[i] = 1.0f - output.m_BlendFactor;
        else if (onNext && !onCurrent)
            autoWeights[i] = output.m_BlendFactor;
    }
    if (memory.m_TransitionTime < 1.0f)
        return;
    // Must come before the reset below clears the id. The reference current still names the state
    // being left, whose transitions the id indexes. A go-to has no record and consumes no trigger.
    const TransitionConstant* finished = GetTransitionConstant(constant, current, memory.m_TransitionId);
    if (finished != nullptr && valuesConstant != nullptr && workspace.m_TriggerConsumed != nullptr)
    {
        for (uint32_t i = 0; i < finished->m_ConditionConstantCount; ++i)
        {
            const ConditionConstant& condition = *finished->m_ConditionConstantArray[i];
            // Only conditions that wanted the value true consume a trigger, and only on
            // completion: a transition that is interrupted leaves its triggers set.
            if (condition.m_ConditionMode != 1)
                continue;
            const int32_t found = FindValueIndex(valuesConstant, condition.m_EventID);
            if (found >= 0 && valuesConstant->m_ValueArray[found].m_Type == kTriggerType)
                workspace.m_TriggerConsumed[valuesConstant->m_ValueArray[found].m_Index] = true;
        }
    }
    memory.m_InTransition = false;
    memory.m_InInterruptedTransition = false;
    memory.m_TransitionTime = 0.0f;
    memory.m_TransitionId = 0;
    memory.m_TransitionDuration = 0.0f;
    memory.m_TransitionOffset = 0.0f;
    // The next state's time and duration move along with its index, so it continues from where it
    // is on the next call.
    memory.m_CurrentStateIndex = memory.m_NextStateIndex;
    memory.m_CurrentStatePreviousTime = memory.m_NextStatePreviousTime;
    memory.m_CurrentStateDuration = memory.m_NextStateDuration;
    // The output still holds both sides, so a factor of 1 shows the new state fully. From the next
    // call on it is evaluated as the current side, with factor 0.
    output.m_BlendFactor = 1.0f;
}
}
}
