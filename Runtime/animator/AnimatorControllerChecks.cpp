/*
 * Walks a controller constant and repairs it in place: parameters first, then each state machine
 * with its states, then the layers. A failing entry is removed from its array, emptied or reset to
 * a value in range, so arrays can shrink but never grow. States and state machines are never
 * removed, which keeps the indices that name them valid. The checks report through one shared
 * CheckContext, whose tally becomes the result.
 */
#include "Runtime/animator/AnimatorControllerChecks.h"

#include <cmath>
#include <string>

#include "Runtime/core/logging/Log.h"
#include "Runtime/core/math/Finite.h"
#include "Runtime/core/math/Vector2.h"

// Named, not anonymous: the engine builds in unity batches.
namespace controller_checks
{
using namespace dozidad;
using namespace dozidad::statemachine;

struct CheckContext
{
    int instanceID;
    int dropped = 0;

    // Only counts and logs: the caller must remove or reset the entry itself.
    void Drop(const std::string& what)
    {
        ++dropped;
        LogError("AnimatorController: " + what + " is out of range and is dropped", instanceID);
    }

    // Adds to the same tally as Drop, once per corrected value: a transition with both a bad
    // duration and a bad offset adds 2.
    void Hold(const std::string& what, const std::string& to)
    {
        ++dropped;
        LogError("AnimatorController: " + what + " is out of range and is held to " + to, instanceID);
    }
};

// A transition's duration below 0 would run its time backwards, so that it never completes, and
// one that is no number, like an offset that is no number, would blend NaN: each takes 0.
void HoldTransitionTiming(TransitionConstant& transition, const std::string& name, CheckContext& context)
{
    // Written as a negated >= so that NaN, for which the comparison is false, is caught together
    // with the negatives; a plain "< 0" would let it through.
    if (!(transition.m_TransitionDuration >= 0.0f))
    {
        context.Hold(name + " (duration " + std::to_string(transition.m_TransitionDuration) + ")", "0");
        transition.m_TransitionDuration = 0.0f;
    }
    if (!std::isfinite(transition.m_TransitionOffset))
    {
        context.Hold(name + " (offset " + std::to_string(transition.m_TransitionOffset) + ")", "0");
        transition.m_TransitionOffset = 0.0f;
    }
}

// Keeps, in order, the entries of an OffsetPtr array that pass; the count shrinks to them.
template <class Record, class Keep>
void CompactArray(OffsetPtr<OffsetPtr<Record>>& array, uint32_t& count, Keep keep)
{
    uint32_t kept = 0;
    for (uint32_t i = 0; i < count; ++i)
    {
        Record* record = array[i].Get();
        // The predicate gets the index from before compaction, so log messages name the entry's
        // position as it was read.
        if (record == nullptr || !keep(*record, i))
            continue;
        // kept never runs ahead of i, so this overwrites only slots already visited. Of five
        // entries where 1 and 3 fail, slots 0, 1 and 2 end up holding the old 0, 2 and 4, and the
        // count becomes 3.
        array[kept++].Set(record);
    }
    count = kept;
}

// Gives the length of the default-value array that a parameter type indexes; triggers share the
// bools' array. Missing defaults and unknown types give 0, and as no index is below 0, CheckValues
// then drops the parameter.
uint32_t GroupCount(const ValueArray* defaults, uint32_t type)
{
    if (defaults == nullptr)
        return 0;
    switch (type)
    {
        case kFloatType:
            return defaults->m_FloatCount;
        case kInt32Type:
            return defaults->m_IntCount;
        case kBoolType:
        case kTriggerType:
            return defaults->m_BoolCount;
        case kPositionType:
            return defaults->m_PositionCount;
        case kQuaternionType:
            return defaults->m_QuaternionCount;
        case kScaleType:
            return defaults->m_ScaleCount;
        default:
            return 0;
    }
}

// Drops parameters whose value index does not fit the group of their type: a float parameter with
// index 4 goes when m_FloatCount is 4. The survivors are copied down over the dropped records, but
// the default values stay where they are, so each survivor's m_Index still points at its own
// default.
void CheckValues(ControllerConstant& controller, CheckContext& context)
{
    ValueArrayConstant* values = controller.m_Values.Get();
    if (values == nullptr || values->m_Count == 0)
        return;
    ValueArray* defaults = controller.m_DefaultValues.Get();
    ValueConstant* entries = values->m_ValueArray.Get();
    uint32_t kept = 0;
    for (uint32_t i = 0; i < values->m_Count; ++i)
    {
        const ValueConstant& value = entries[i];
        // Passing this test also proves that defaults is not null, since GroupCount gives 0
        // without it; the NaN test below relies on that.
        if (value.m_Index >= GroupCount(defaults, value.m_Type))
        {
            context.Drop("parameter " + std::to_string(i) + " (value index " + std::to_string(value.m_Index) + ")");
            continue;
        }
        // A blend tree weighs its children by the parameter: a default that is no number would
        // give every child a weight that is none.
        if (value.m_Type == kFloatType && std::isnan(defaults->m_FloatValues[value.m_Index]))
        {
            context.Hold("parameter " + std::to_string(i) + " (default nan)", "0");
            defaults->m_FloatValues[value.m_Index] = 0.0f;
        }
        entries[kept++] = value;
    }
    values->m_Count = kept;
}

// Node i may name only later nodes as children; its blend data must cover its children.
bool IsTreeSound(const BlendTreeConstant& tree)
{
    const uint32_t nodeCount = tree.m_NodeCount;
    for (uint32_t i = 0; i < nodeCount; ++i)
    {
        const BlendTreeNodeConstant* node = tree.m_NodeArray[i].Get();
        if (node == nullptr)
            return false;
        const uint32_t n = node->m_ChildCount;
        // Type 0 is checked against the 1D data below and types 1 to 3 against the 2D data. A node
        // without children needs no index array, but its type must still be in range.
        if (node->m_BlendType > 3 || (n != 0 && node->m_ChildIndices.IsNull()))
            return false;
        for (uint32_t c = 0; c < n; ++c)
        {
            const uint32_t child = node->m_ChildIndices[c];
            // Children that always come later rule out cycles, so a walk down the tree must end.
            // In a tree of 5 nodes, node 2 may name 3 or 4; naming 1, 2 or 5 fails.
            if (child <= i || child >= nodeCount)
                return false;
        }
        if (n == 0)
            continue;
        if (node->m_BlendType == 0)
        {
            const Blend1dDataConstant* data = node->m_Blend1dData.Get();
            if (data != nullptr && data->m_ChildCount != n)
                return false;
            // Children are weighed by where the parameter lies between thresholds: one that is
            // not finite weighs every child by NaN.
            for (uint32_t c = 0; data != nullptr && c < n; ++c)
            {
                if (!IsFinite(data->m_ChildThresholdArray[c]))
                    return false;
            }
            continue;
        }
        const Blend2dDataConstant* data = node->m_Blend2dData.Get();
        if (data == nullptr)
            continue;
        if (data->m_ChildPositionCount != n)
            return false;
        for (uint32_t c = 0; c < n; ++c)
        {
            if (!IsFinite(data->m_ChildPositionArray[c]))
                return false;
        }
        // Type 1 is held to the positions alone; types 2 and 3 must also bring magnitudes, pair
        // tables and neighbour lists.
        if (node->m_BlendType == 1)
            continue;
        // One slot for each ordered pair of children, so 3 children need 9. The product is taken
        // in 64 bits because 65536 children would give 0 in 32 bits, and a table of any length
        // would then pass.
        const uint64_t pairs = uint64_t{n} * n;
        if (data->m_ChildMagnitudeCount < n || data->m_ChildPairVectorCount < pairs ||
            data->m_ChildPairAvgMagInvCount < pairs || data->m_ChildNeighborListCount < n)
            return false;
        for (uint32_t j = 0; j < n; ++j)
        {
            const MotionNeighborList& neighbours = data->m_ChildNeighborListArray[j];
            for (uint32_t k = 0; k < neighbours.m_Count; ++k)
            {
                // A neighbour entry is an index among this node's children, so it must stay below
                // n.
                if (neighbours.m_NeighborArray[k] >= n)
                    return false;
            }
        }
    }
    return true;
}

// Repairs one state in an order that matters: transitions, then blend trees, then the motion sets
// that refer to those trees. Destinations are measured against the owning machine's stateCount and
// leaf ranges against the controller's clipCount. Both motion-set arrays must be present unless
// m_MotionSetCount is 0, which CheckStateMachine ensures before it calls.
void CheckState(StateConstant& state, const std::string& name, uint32_t stateCount, uint32_t clipCount,
                CheckContext& context)
{
    CompactArray(state.m_TransitionConstantArray, state.m_TransitionConstantCount,
                 [&](TransitionConstant& transition, uint32_t t) {
                     if (transition.m_DestinationState < stateCount)
                     {
                         HoldTransitionTiming(transition, name + " transition " + std::to_string(t), context);
                         return true;
                     }
                     context.Drop(name + " transition " + std::to_string(t) + " (destination " +
                                  std::to_string(transition.m_DestinationState) + ")");
                     return false;
                 });
    for (uint32_t t = 0; t < state.m_BlendTreeCount; ++t)
    {
        BlendTreeConstant* tree = state.m_BlendTreeConstantArray[t].Get();
        // A null tree is passed over here; the motion-set loop below resets the sets that name it.
        if (tree == nullptr || IsTreeSound(*tree))
            continue;
        context.Drop(name + " blend tree " + std::to_string(t));
        // Emptied, so that nothing walks its nodes, and motion sets playing it play nothing.
        tree->m_NodeCount = 0;
        // Several motion sets may share the tree, so the search goes on after a match. The loop
        // below accepts -1, so these sets are not reported a second time for their tree.
        for (uint32_t m = 0; m < state.m_MotionSetCount; ++m)
        {
            if (state.m_BlendTreeConstantIndexArray[m] == static_cast<int32_t>(t))
                state.m_BlendTreeConstantIndexArray[m] = -1;
        }
    }
    for (uint32_t m = 0; m < state.m_MotionSetCount; ++m)
    {
        const int32_t tree = state.m_BlendTreeConstantIndexArray[m];
        // A negative index passes as no tree. The range test comes first, so the null test never
        // reads past the tree array: with 2 trees, an index of 2 is reset without a look-up.
        if (tree >= static_cast<int32_t>(state.m_BlendTreeCount) ||
            (tree >= 0 && state.m_BlendTreeConstantArray[tree].IsNull()))
        {
            context.Drop(name + " motion set " + std::to_string(m) + " (blend tree " + std::to_string(tree) + ")");
            state.m_BlendTreeConstantIndexArray[m] = -1;
        }
        LeafInfoConstant& leaves = state.m_LeafInfoArray[m];
        // The sum is taken in 64 bits so that a large offset cannot wrap: 4294967295 plus 2 would
        // be 1 in 32 bits and pass. A range may end exactly at the list's end, so offset 3 with
        // count 2 fits 5 clips.
        if (uint64_t{leaves.m_IndexOffset} + leaves.m_Count > clipCount)
        {
            context.Drop(name + " motion set " + std::to_string(m) + " (clips " + std::to_string(leaves.m_IndexOffset) +
                         " to " + std::to_string(uint64_t{leaves.m_IndexOffset} + leaves.m_Count) + " of " +
                         std::to_string(clipCount) + ")");
            leaves.m_Count = 0;
        }
    }
}

void CheckStateMachine(StateMachineConstant& machine, uint32_t index, uint32_t clipCount, CheckContext& context)
{
    const std::string name = "state machine " + std::to_string(index);
    const uint32_t stateCount = machine.m_StateConstantCount;
    // A machine without states is left as it is, since no default index could be in range.
    if (stateCount != 0 && machine.m_DefaultState >= stateCount)
    {
        context.Drop(name + " default state " + std::to_string(machine.m_DefaultState));
        machine.m_DefaultState = 0;
    }
    CompactArray(machine.m_AnyStateTransitionConstantArray, machine.m_AnyStateTransitionConstantCount,
                 [&](TransitionConstant& transition, uint32_t t) {
                     if (transition.m_DestinationState < stateCount)
                     {
                         HoldTransitionTiming(transition, name + " any-state transition " + std::to_string(t),
                                              context);
                         return true;
                     }
                     context.Drop(name + " any-state transition " + std::to_string(t) + " (destination " +
                                  std::to_string(transition.m_DestinationState) + ")");
                     return false;
                 });
    for (uint32_t s = 0; s < stateCount; ++s)
    {
        // A null state keeps its slot: closing the gap would shift the indices that transitions
        // and the default state hold.
        if (machine.m_StateConstantArray[s].IsNull())
            continue;
        StateConstant& state = *machine.m_StateConstantArray[s];
        // CheckState indexes both arrays by motion set, so a state lacking either must lose its
        // sets before the call.
        if (state.m_MotionSetCount != 0 &&
            (state.m_BlendTreeConstantIndexArray.IsNull() || state.m_LeafInfoArray.IsNull()))
        {
            context.Drop(name + " state " + std::to_string(s) + " motion sets");
            state.m_MotionSetCount = 0;
        }
        CheckState(state, name + " state " + std::to_string(s), stateCount, clipCount, context);
    }
}
}

// A result of 0 means that nothing was logged.
int CheckControllerConstantIndices(dozidad::ControllerConstant& controller, uint32_t clipCount, int instanceID)
{
    using namespace controller_checks;
    CheckContext context{instanceID};
    CheckValues(controller, context);
    // A read constant has every record (a null one reads as a default record).
    for (uint32_t s = 0; s < controller.m_StateMachineCount; ++s)
    {
        if (StateMachineConstant* machine = controller.m_StateMachineArray[s].Get())
            CheckStateMachine(*machine, s, clipCount, context);
    }
    CompactArray(controller.m_LayerArray, controller.m_LayerCount, [&](const LayerConstant& layer, uint32_t l) {
        // The machine count has not changed above, so the index still names the machine it named
        // when read.
        if (layer.m_StateMachineIndex < controller.m_StateMachineCount)
            return true;
        context.Drop("layer " + std::to_string(l) + " (state machine " + std::to_string(layer.m_StateMachineIndex) +
                     ")");
        return false;
    });
    return context.dropped;
}
