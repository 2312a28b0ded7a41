/*
 * Builds the engine's animator controller and avatar constants from JSON text, and writes or reads
 * them as serialized bytes. BuildInto parses the text, runs one builder and turns a thrown
 * BuildError or JSON error into a message, after which the owner is reset. The builders take all
 * records and arrays from the owner's allocator and join them with offset pointers. Names are
 * stored as hashes, and the owner's id table is filled on the way. Order matters inside a
 * controller: parameters come before the state machines that look them up, and a machine's state
 * indices before its transitions.
 */
#include "Tools/AnimatorDataBuilder/AnimatorDataBuilder.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <new>
#include <nlohmann/json.hpp>

#include "Runtime/dozidad/runtime/PoseMath.h"
#include "Runtime/serialize/BinaryReadTransfer.h"
#include "Runtime/serialize/BinaryWriteTransfer.h"
#include "Runtime/serialize/MemoryCacher.h"

namespace animator_data
{
using namespace dozidad;
using namespace dozidad::statemachine;
using Json = nlohmann::json;

namespace
{
// A failure while building: the message names what was wrong.
struct BuildError
{
    // BuildInto hands this text to the caller as the error.
    std::string message;
};

// Turns a failed allocation into a BuildError, so callers use the result unchecked. Records are
// not freed here; after a throw, cleanup is left to the owner's Reset in BuildInto.
template <class T>
T* NewRecord(memory::Allocator& allocator)
{
    T* record = NewConstantRecord<T>(&allocator);
    if (record == nullptr)
        throw BuildError{"out of memory"};
    return record;
}

// count default elements, null for none.
template <class T>
T* NewElements(memory::Allocator& allocator, size_t count)
{
    // An empty array takes no memory. Callers store the null together with a count of 0 and do not
    // touch the elements.
    if (count == 0)
        return nullptr;
    void* memory = allocator.Allocate(sizeof(T) * count, alignof(T));
    if (memory == nullptr)
        throw BuildError{"out of memory"};
    T* elements = static_cast<T*>(memory);
    // The allocator gives raw memory, so each element is constructed in place. T() also sets plain
    // numbers to 0.
    for (size_t i = 0; i < count; ++i)
        new (&elements[i]) T();
    return elements;
}

// Sets pointer and count in one step so that they cannot disagree. n must be the number of
// elements that were allocated.
template <class T>
void SetArray(OffsetPtr<T>& data, uint32_t& count, T* elements, size_t n)
{
    data.Set(elements);
    count = static_cast<uint32_t>(n);
}

// The hash id of a name, recorded in the table of ids and their names.
uint32_t HashAndRecord(IdStringMap& table, const std::string& text)
{
    const uint32_t id = StringToHash(text.c_str(), text.size());
    // emplace keeps the text already stored under an id, so recording a name again changes
    // nothing.
    table.emplace(id, text);
    return id;
}

// Reads a list of exactly count values. Missing ones keep the fallback and surplus ones are
// dropped: [2, 3] with count 3 and fallback 1 gives 2, 3, 1. Anything that is not an array gives
// the fallback throughout, while an element of the wrong type throws a JSON error.
template <class T>
std::vector<T> Floats(const Json& array, size_t count, T fallback)
{
    std::vector<T> values(count, fallback);
    if (array.is_array())
    {
        for (size_t i = 0; i < count && i < array.size(); ++i)
            values[i] = array[i].get<T>();
    }
    return values;
}

// ---- Controller ----

struct ControllerBuild
{
    // The allocator and the two tables are the caller's and must outlive the build. This struct
    // lives for just one call of BuildControllerConstant.
    memory::Allocator& allocator;
    IdStringMap& tos;
    // A clip's position in this list is its flat clip index, so names are only appended. The same
    // clip used twice gets two entries.
    std::vector<std::string>& clipNames;
    std::map<std::string, std::pair<uint32_t, uint32_t>> parameters; // name -> (type, id)
};

// An unknown word is refused instead of falling back to a type, because the type decides where the
// value is stored.
uint32_t ParameterType(const std::string& type)
{
    if (type == "float")
        return kFloatType;
    if (type == "int")
        return kInt32Type;
    if (type == "bool")
        return kBoolType;
    if (type == "trigger")
        return kTriggerType;
    throw BuildError{"unknown parameter type \"" + type + "\""};
}

// Works only after BuildController has filled the parameter table. A misspelt name therefore fails
// here with its text, and no unknown id ends up in the constant.
uint32_t ParameterId(ControllerBuild& build, const Json& name)
{
    const std::string text = name.get<std::string>();
    const auto found = build.parameters.find(text);
    if (found == build.parameters.end())
        throw BuildError{"no parameter \"" + text + "\""};
    return found->second.second;
}

// Translates the description's word into the number stored in the condition, for example "greater"
// into 3.
uint32_t ConditionMode(const std::string& mode)
{
    static const std::map<std::string, uint32_t> modes = {{"if", 1},       {"ifNot", 2},  {"greater", 3}, {"less", 4},
                                                          {"exitTime", 5}, {"equals", 6}, {"notEqual", 7}};
    const auto found = modes.find(mode);
    if (found == modes.end())
        throw BuildError{"unknown condition mode \"" + mode + "\""};
    return found->second;
}

// Builds one transition whose target is given by name. The states map must already cover the whole
// machine, so that a transition can lead to a state that is built later or to its own state. The
// id comes from the caller, which numbers a state's own transitions and the any-state ones
// differently.
TransitionConstant* BuildTransition(ControllerBuild& build, const Json& json,
                                    const std::map<std::string, uint32_t>& states, uint32_t id)
{
    TransitionConstant* transition = NewRecord<TransitionConstant>(build.allocator);
    const std::string to = json.at("to").get<std::string>();
    const auto destination = states.find(to);
    if (destination == states.end())
        throw BuildError{"a transition goes to the unknown state \"" + to + "\""};
    transition->m_DestinationState = destination->second;
    transition->m_ID = id;
    transition->m_TransitionDuration = json.value("duration", 0.0f);
    transition->m_TransitionOffset = json.value("offset", 0.0f);
    transition->m_Atomic = json.value("atomic", true);
    transition->m_CanTransitionToSelf = json.value("canTransitionToSelf", false);
    // Without "conditions" this is an empty array, which gives a null pointer and a count of 0
    // below.
    const Json conditions = json.value("conditions", Json::array());
    OffsetPtr<ConditionConstant>* array = NewElements<OffsetPtr<ConditionConstant>>(build.allocator, conditions.size());
    for (size_t i = 0; i < conditions.size(); ++i)
    {
        ConditionConstant* condition = NewRecord<ConditionConstant>(build.allocator);
        const Json& c = conditions[i];
        condition->m_ConditionMode = ConditionMode(c.at("mode").get<std::string>());
        // The parameter is optional, as an exit-time condition has none to name; m_EventID then
        // stays as the new record has it.
        if (c.contains("parameter"))
            condition->m_EventID = ParameterId(build, c["parameter"]);
        condition->m_EventThreshold = c.value("threshold", 0.0f);
        condition->m_ExitTime = c.value("exitTime", 0.0f);
        array[i].Set(condition);
    }
    SetArray(transition->m_ConditionConstantArray, transition->m_ConditionConstantCount, array, conditions.size());
    return transition;
}

// The nodes of one motion, parents before children; leaves get the next flat clip indices.
void CollectNodes(ControllerBuild& build, const Json& motion, std::vector<BlendTreeNodeConstant*>& nodes,
                  std::vector<uint32_t>& leaves)
{
    // The node is added to the list before its children are visited. This puts parents first and
    // makes the list's size before a call the index of the node that call adds.
    BlendTreeNodeConstant* node = NewRecord<BlendTreeNodeConstant>(build.allocator);
    nodes.push_back(node);
    if (motion.contains("clip"))
    {
        // The index is taken before the name is appended, so the first clip is 0. Numbering runs
        // on through the whole controller: if one state uses clips 0 and 1, the next begins at 2.
        node->m_ClipID = static_cast<uint32_t>(build.clipNames.size());
        node->m_ClipIndex = node->m_ClipID;
        node->m_Duration = motion.value("duration", 1.0f);
        node->m_CycleOffset = motion.value("cycleOffset", 0.0f);
        node->m_Mirror = motion.value("mirror", false);
        build.clipNames.push_back(motion["clip"].get<std::string>());
        leaves.push_back(node->m_ClipID);
        return;
    }
    const bool oneD = motion.contains("blend1d");
    // A motion that is neither a clip nor a blend tree fails at this lookup, which throws for the
    // missing "blend2d".
    const Json& tree = oneD ? motion["blend1d"] : motion.at("blend2d");
    const Json& children = tree.at("children");
    if (oneD)
    {
        node->m_BlendType = 0;
        node->m_BlendEventID = ParameterId(build, tree.at("parameter"));
        Blend1dDataConstant* data = NewRecord<Blend1dDataConstant>(build.allocator);
        // One threshold per child in the children's order, so both lists can be read with the same
        // index.
        float* thresholds = NewElements<float>(build.allocator, children.size());
        for (size_t i = 0; i < children.size(); ++i)
            thresholds[i] = children[i].at("threshold").get<float>();
        SetArray(data->m_ChildThresholdArray, data->m_ChildCount, thresholds, children.size());
        node->m_Blend1dData.Set(data);
    }
    else
    {
        const std::string type = tree.value("type", std::string("freeform"));
        // "simple" gives 1 and "cartesian" 3. Any other text counts as freeform and gives 2; it is
        // not refused.
        node->m_BlendType = type == "simple" ? 1 : type == "cartesian" ? 3 : 2;
        node->m_BlendEventID = ParameterId(build, tree.at("parameters").at(0));
        node->m_BlendEventYID = ParameterId(build, tree.at("parameters").at(1));
        Blend2dDataConstant* data = NewRecord<Blend2dDataConstant>(build.allocator);
        const size_t n = children.size();
        Vector2f* positions = NewElements<Vector2f>(build.allocator, n);
        float* magnitudes = NewElements<float>(build.allocator, n);
        // The pair tables hold every ordered pair, a child with itself included, so four children
        // need 16 entries.
        Vector2f* pairVectors = NewElements<Vector2f>(build.allocator, n * n);
        float* pairInverse = NewElements<float>(build.allocator, n * n);
        MotionNeighborList* neighbours = NewElements<MotionNeighborList>(build.allocator, n);
        for (size_t i = 0; i < n; ++i)
        {
            const std::vector<float> p = Floats<float>(children[i].at("position"), 2, 0.0f);
            positions[i] = Vector2f{p[0], p[1]};
            magnitudes[i] = std::sqrt(p[0] * p[0] + p[1] * p[1]);
        }
        // The pair tables of the gradient bands, pair (j, k) at j + k n: in the cartesian space
        // the vector from child j to child k and the inverse of its squared length; in the
        // directional space the signed angle from j to k and the magnitude difference scaled by
        // the inverse of the two magnitudes' mean, with that inverse. Every other child is a
        // neighbour.
        const bool cartesian = node->m_BlendType == 3;
        for (size_t k = 0; k < n; ++k)
        {
            for (size_t j = 0; j < n; ++j)
            {
                const Vector2f& a = positions[j];
                const Vector2f& b = positions[k];
                // The first child of the pair runs fastest. With n = 3, the pair j = 0, k = 1 is
                // at 3 and the pair j = 1, k = 0 is at 1.
                const size_t d = j + k * n;
                if (cartesian)
                {
                    const Vector2f v{b.x - a.x, b.y - a.y};
                    const float lengthSquared = v.x * v.x + v.y * v.y;
                    pairVectors[d] = v;
                    // The squared length is 0 for a child paired with itself or with one at the
                    // same position, and 0 is stored instead of dividing. For children at (0, 0)
                    // and (2, 0) the vector is (2, 0) and the inverse 0.25.
                    pairInverse[d] = lengthSquared > 0.0f ? 1.0f / lengthSquared : 0.0f;
                    continue;
                }
                // For j at (1, 0) and k at (0, 3) the magnitudes are 1 and 3, so the mean is 2 and
                // the inverse 0.5. The stored pair is a quarter turn, about 1.571, and (3 - 1) *
                // 0.5 = 1.
                const float mean = (magnitudes[j] + magnitudes[k]) * 0.5f;
                const float inverse = mean > 0.0f ? 1.0f / mean : 0.0f;
                float angle = 0.0f;
                // A child at the origin has no direction. Its angle stays 0, and the division by
                // its magnitude is avoided.
                if (magnitudes[j] > 0.0f && magnitudes[k] > 0.0f)
                {
                    const float cosine = (a.x * b.x + a.y * b.y) / (magnitudes[j] * magnitudes[k]);
                    // Rounding can push the cosine slightly past 1 for parallel vectors, and acos
                    // would then return NaN.
                    angle = std::acos(std::clamp(cosine, -1.0f, 1.0f));
                    // acos gives only 0 to pi. The sign comes from the cross product, which is
                    // negative when k lies clockwise from j.
                    if (a.x * b.y - a.y * b.x < 0.0f)
                        angle = -angle;
                }
                pairVectors[d] = Vector2f{angle, (magnitudes[k] - magnitudes[j]) * inverse};
                pairInverse[d] = inverse;
            }
        }
        for (size_t i = 0; i < n; ++i)
        {
            // The loop body runs only when n is at least 1, so n - 1 does not wrap. A single child
            // gets a null list with count 0; with three children, child 1 gets 0 and 2.
            uint32_t* list = NewElements<uint32_t>(build.allocator, n - 1);
            size_t count = 0;
            for (size_t j = 0; j < n; ++j)
            {
                if (j != i)
                    list[count++] = static_cast<uint32_t>(j);
            }
            SetArray(neighbours[i].m_NeighborArray, neighbours[i].m_Count, list, count);
        }
        SetArray(data->m_ChildPositionArray, data->m_ChildPositionCount, positions, n);
        SetArray(data->m_ChildMagnitudeArray, data->m_ChildMagnitudeCount, magnitudes, n);
        SetArray(data->m_ChildPairVectorArray, data->m_ChildPairVectorCount, pairVectors, n * n);
        SetArray(data->m_ChildPairAvgMagInvArray, data->m_ChildPairAvgMagInvCount, pairInverse, n * n);
        SetArray(data->m_ChildNeighborListArray, data->m_ChildNeighborListCount, neighbours, n);
        node->m_Blend2dData.Set(data);
    }
    std::vector<uint32_t> childIndices;
    for (const Json& child : children)
    {
        // The index has to be noted before the recursive call, which adds the child and all its
        // descendants. For a root with a tree of two clips and then one clip, the nodes are 0 for
        // the root, 1 for the tree, 2 and 3 for its clips and 4 for the last clip, so the root's
        // children are 1 and 4.
        childIndices.push_back(static_cast<uint32_t>(nodes.size()));
        CollectNodes(build, child.at("motion"), nodes, leaves);
    }
    uint32_t* indices = NewElements<uint32_t>(build.allocator, childIndices.size());
    std::copy(childIndices.begin(), childIndices.end(), indices);
    SetArray(node->m_ChildIndices, node->m_ChildCount, indices, childIndices.size());
}

// Builds a state with its transitions and its motion. The state is known by two ids, the hash of
// its own name and that of machine and name joined by a dot, as in "Base.Idle"; both texts go into
// the id table.
StateConstant* BuildState(ControllerBuild& build, const Json& json, const std::string& machineName,
                          const std::map<std::string, uint32_t>& states)
{
    StateConstant* state = NewRecord<StateConstant>(build.allocator);
    const std::string name = json.at("name").get<std::string>();
    state->m_NameID = HashAndRecord(build.tos, name);
    state->m_PathID = HashAndRecord(build.tos, machineName + "." + name);
    const std::string tag = json.value("tag", std::string());
    // A state without a tag gets id 0 and adds no entry to the table.
    state->m_TagID = tag.empty() ? 0 : HashAndRecord(build.tos, tag);
    state->m_Speed = json.value("speed", 1.0f);
    state->m_CycleOffset = json.value("cycleOffset", 0.0f);
    state->m_IKOnFeet = json.value("ikOnFeet", true);
    state->m_Loop = json.value("loop", false);
    state->m_Mirror = json.value("mirror", false);

    const Json transitions = json.value("transitions", Json::array());
    auto* array = NewElements<OffsetPtr<TransitionConstant>>(build.allocator, transitions.size());
    // A transition's id is its position within this state.
    for (size_t i = 0; i < transitions.size(); ++i)
        array[i].Set(BuildTransition(build, transitions[i], states, static_cast<uint32_t>(i)));
    SetArray(state->m_TransitionConstantArray, state->m_TransitionConstantCount, array, transitions.size());

    // One motion set: the state's motion, as a blend tree (one leaf for a plain clip).
    int32_t* treeIndex = NewElements<int32_t>(build.allocator, 1);
    LeafInfoConstant* leafInfo = NewElements<LeafInfoConstant>(build.allocator, 1);
    state->m_BlendTreeConstantIndexArray.Set(treeIndex);
    state->m_LeafInfoArray.Set(leafInfo);
    state->m_MotionSetCount = 1;
    // The -1 stays for a state without a motion, which also gets no tree. With a motion it becomes
    // 0, the index of the state's only tree.
    treeIndex[0] = -1;
    if (json.contains("motion"))
    {
        std::vector<BlendTreeNodeConstant*> nodes;
        std::vector<uint32_t> leaves;
        CollectNodes(build, json["motion"], nodes, leaves);
        BlendTreeConstant* tree = NewRecord<BlendTreeConstant>(build.allocator);
        // Node positions are kept exactly as CollectNodes gave them, because the child indices
        // inside the nodes refer to them.
        auto* nodeArray = NewElements<OffsetPtr<BlendTreeNodeConstant>>(build.allocator, nodes.size());
        for (size_t i = 0; i < nodes.size(); ++i)
            nodeArray[i].Set(nodes[i]);
        SetArray(tree->m_NodeArray, tree->m_NodeCount, nodeArray, nodes.size());
        auto* trees = NewElements<OffsetPtr<BlendTreeConstant>>(build.allocator, 1);
        trees[0].Set(tree);
        SetArray(state->m_BlendTreeConstantArray, state->m_BlendTreeCount, trees, 1);
        treeIndex[0] = 0;
        uint32_t* ids = NewElements<uint32_t>(build.allocator, leaves.size());
        std::copy(leaves.begin(), leaves.end(), ids);
        SetArray(leafInfo->m_IDArray, leafInfo->m_Count, ids, leaves.size());
        // The leaves of one state were numbered in one run, so their first index is enough as an
        // offset. A state that uses clips 2, 3 and 4 stores those three ids and the offset 2.
        leafInfo->m_IndexOffset = leaves.empty() ? 0 : leaves[0];
    }
    return state;
}

StateMachineConstant* BuildStateMachine(ControllerBuild& build, const Json& json)
{
    StateMachineConstant* machine = NewRecord<StateMachineConstant>(build.allocator);
    const std::string name = json.value("name", std::string("Base"));
    const Json& states = json.at("states");
    // All names are indexed before any state is built, so the order of states in the description
    // does not limit their transitions.
    std::map<std::string, uint32_t> indices;
    for (size_t i = 0; i < states.size(); ++i)
        indices[states[i].at("name").get<std::string>()] = static_cast<uint32_t>(i);
    auto* stateArray = NewElements<OffsetPtr<StateConstant>>(build.allocator, states.size());
    for (size_t i = 0; i < states.size(); ++i)
        stateArray[i].Set(BuildState(build, states[i], name, indices));
    SetArray(machine->m_StateConstantArray, machine->m_StateConstantCount, stateArray, states.size());
    const Json any = json.value("anyStateTransitions", Json::array());
    auto* anyArray = NewElements<OffsetPtr<TransitionConstant>>(build.allocator, any.size());
    // These ids start at 20000, so the third is 20002, while a state's own transitions count from
    // 0.
    for (size_t i = 0; i < any.size(); ++i)
        anyArray[i].Set(BuildTransition(build, any[i], indices, static_cast<uint32_t>(20000 + i)));
    SetArray(machine->m_AnyStateTransitionConstantArray, machine->m_AnyStateTransitionConstantCount, anyArray,
             any.size());
    // Without the key the record's initial default state stays. A given name must belong to this
    // machine.
    if (json.contains("defaultState"))
    {
        const auto found = indices.find(json["defaultState"].get<std::string>());
        if (found == indices.end())
            throw BuildError{"the default state is not a state"};
        machine->m_DefaultState = found->second;
    }
    machine->m_MotionSetCount = json.value("motionSetCount", 1u);
    return machine;
}

// Fills the controller in the order of its dependencies. Parameters come first because conditions
// and blend trees look up their ids. State machines and layers follow as arrays, and a layer
// refers to its machine by index.
void BuildController(ControllerBuild& build, const Json& json, ControllerConstant& controller)
{
    // Parameters: the description, then default values by storage group.
    const Json parameters = json.value("parameters", Json::array());
    ValueArrayConstant* values = NewRecord<ValueArrayConstant>(build.allocator);
    ValueConstant* entries = NewValueConstantArray(build.allocator, static_cast<uint32_t>(parameters.size()));
    // Running count for each storage group, indexed by the type's number, which must therefore be
    // below 16.
    uint32_t groupCounts[16] = {};
    for (size_t i = 0; i < parameters.size(); ++i)
    {
        const std::string name = parameters[i].at("name").get<std::string>();
        const uint32_t type = ParameterType(parameters[i].at("type").get<std::string>());
        // Triggers are stored among the bools but keep their own type in the entry. For a float, a
        // bool, a trigger and another float the indices are 0, 0, 1, 1.
        const uint32_t group = type == kTriggerType ? kBoolType : type;
        entries[i] = ValueConstant{HashAndRecord(build.tos, name), type, type, groupCounts[group]++};
        build.parameters[name] = {type, entries[i].m_ID};
    }
    SetArray(values->m_ValueArray, values->m_Count, entries, parameters.size());
    controller.m_Values.Set(values);
    // Has to come after the entries are complete, since the storage for the defaults is laid out
    // from them.
    ValueArray* defaults = CreateValueArray(*values, build.allocator);
    if (defaults == nullptr)
        throw BuildError{"out of memory"};
    for (size_t i = 0; i < parameters.size(); ++i)
    {
        const Json& value = parameters[i].value("default", Json());
        // A default that is absent or null leaves the value as CreateValueArray made it.
        if (value.is_null())
            continue;
        const ValueConstant& entry = entries[i];
        if (entry.m_Type == kFloatType)
            defaults->m_FloatValues[entry.m_Index] = value.get<float>();
        else if (entry.m_Type == kInt32Type)
            defaults->m_IntValues[entry.m_Index] = value.get<int32_t>();
        else
            defaults->m_BoolValues[entry.m_Index] = value.get<bool>();
    }
    controller.m_DefaultValues.Set(defaults);

    const Json machines = json.value("stateMachines", Json::array());
    auto* machineArray = NewElements<OffsetPtr<StateMachineConstant>>(build.allocator, machines.size());
    for (size_t i = 0; i < machines.size(); ++i)
        machineArray[i].Set(BuildStateMachine(build, machines[i]));
    SetArray(controller.m_StateMachineArray, controller.m_StateMachineCount, machineArray, machines.size());

    const Json layers = json.value("layers", Json::array());
    auto* layerArray = NewElements<OffsetPtr<LayerConstant>>(build.allocator, layers.size());
    for (size_t i = 0; i < layers.size(); ++i)
    {
        const Json& l = layers[i];
        LayerConstant* layer = NewRecord<LayerConstant>(build.allocator);
        layer->m_StateMachineIndex = l.value("stateMachine", 0u);
        layer->m_StateMachineMotionSetIndex = l.value("motionSet", 0u);
        // Two words of mask bits; a missing word has all its bits set. A list with just [1] gives
        // 1 and 0xFFFFFFFF.
        const std::vector<uint32_t> mask = Floats<uint32_t>(l.value("bodyMask", Json::array()), 2, 0xFFFFFFFFu);
        layer->m_BodyMask = HumanPoseMask{mask[0], mask[1]};
        // Any text other than "additive" means override.
        layer->m_LayerBlendingMode = l.value("blending", std::string("override")) == "additive" ? 1 : 0;
        // Only the first layer counts fully unless a weight is given; later ones start at 0.
        layer->m_DefaultWeight = l.value("weight", i == 0 ? 1.0f : 0.0f);
        layer->m_IKPass = l.value("ikPass", true);
        layer->m_SyncedLayerAffectsTiming = l.value("syncedTiming", false);
        layer->m_Binding = HashAndRecord(build.tos, l.value("name", std::string("Layer")));
        const Json elements = l.value("skeletonMask", Json::array());
        // The mask record is made even when no element is listed, so a layer built here has one,
        // possibly with count 0.
        SkeletonMask* skeletonMask = NewRecord<SkeletonMask>(build.allocator);
        auto* maskElements = NewElements<SkeletonMaskElement>(build.allocator, elements.size());
        for (size_t e = 0; e < elements.size(); ++e)
            maskElements[e] = SkeletonMaskElement{HashAndRecord(build.tos, elements[e].at("path").get<std::string>()),
                                                  elements[e].value("weight", 1.0f)};
        SetArray(skeletonMask->m_Data, skeletonMask->m_Count, maskElements, elements.size());
        layer->m_SkeletonMask.Set(skeletonMask);
        layerArray[i].Set(layer);
    }
    SetArray(controller.m_LayerArray, controller.m_LayerCount, layerArray, layers.size());
}

// ---- Avatar ----

struct NodeSource
{
    std::string name;
    // The names from below the root down to this node, joined by slashes. The root's own path is
    // empty and its name does not appear in the others.
    std::string path;
    // Index into the same list, -1 for the root.
    int32_t parent;
    xform local;
    bool hasAxes = false;
    Axes axes;
};

float4 Float4Of(const Json& json, const char* key, float4 fallback)
{
    if (!json.contains(key))
        return fallback;
    const std::vector<float> v = Floats<float>(json[key], 4, 0.0f);
    // With three numbers w comes from the fallback, so a rotation of [0, 0, 0] here still has w =
    // 1. With one or two numbers the missing x, y or z is 0, not the fallback's.
    return float4{v[0], v[1], v[2], json[key].size() > 3 ? v[3] : fallback.w};
}

// "axes": {"preQ", "postQ" (x, y, z, w), "sgn", "min", "max" (x, y, z), "length", "type"};
// by default identity frames, positive signs, limits of -1 and +1 rad, swing-twist.
Axes AxesOf(const Json& json)
{
    Axes axes;
    axes.m_PreQ = Float4Of(json, "preQ", float4{0, 0, 0, 1});
    axes.m_PostQ = Float4Of(json, "postQ", float4{0, 0, 0, 1});
    axes.m_Sgn = Float4Of(json, "sgn", float4{1, 1, 1, 1});
    axes.m_Limit.m_Min = Float4Of(json, "min", float4{-1, -1, -1, 0});
    axes.m_Limit.m_Max = Float4Of(json, "max", float4{1, 1, 1, 0});
    axes.m_Length = json.value("length", 1.0f);
    axes.m_Type = json.value("type", 1u);
    return axes;
}

// The human skeleton's joint axes, in the order of the nodes that have them.
void SetHumanAxes(memory::Allocator& allocator, Skeleton& skeleton, const std::vector<NodeSource>& sources)
{
    // The axes are counted first because the array is allocated once at its final size.
    size_t count = 0;
    for (const NodeSource& source : sources)
        count += source.hasAxes ? 1 : 0;
    Axes* axes = NewElements<Axes>(allocator, count);
    size_t next = 0;
    for (size_t i = 0; i < sources.size(); ++i)
    {
        if (!sources[i].hasAxes)
            continue;
        axes[next] = sources[i].axes;
        // The skeleton must have been made from the same list in the same order, since i is used
        // for both. If only nodes 1 and 3 have axes, they get the ids 0 and 1, and the other nodes
        // keep the id they had.
        skeleton.m_Node[i].m_AxesId = static_cast<int32_t>(next++);
    }
    SetArray(skeleton.m_AxesArray, skeleton.m_AxesCount, axes, count);
}

// "fingers": {"Left Thumb Proximal": node, ...}: the hands' bone indices; a hand with any
// finger bone is applied.
void SetHands(memory::Allocator& allocator, const Json& json, const std::map<std::string, int32_t>& byName,
              Human& human)
{
    // Both hand records exist even without "fingers"; in that case the flags for using them are
    // not set.
    Hand* hands[2] = {NewRecord<Hand>(allocator), NewRecord<Hand>(allocator)};
    human.m_LeftHand.Set(hands[0]);
    human.m_RightHand.Set(hands[1]);
    if (!json.contains("fingers"))
        return;
    for (auto& [bone, node] : json["fingers"].items())
    {
        int found = -1;
        // The candidates run through the left hand and then the right, so the index holds the side
        // as well: from kHandBoneCount upwards it is a right-hand bone.
        for (int i = 0; i < 2 * human::kHandBoneCount && found < 0; ++i)
        {
            const int finger = i % human::kHandBoneCount;
            // Puts together the name the description has to use, such as "Left Thumb Proximal".
            // Dividing by the number of phalanges gives the finger, the remainder the phalanx.
            const std::string name = std::string(i < human::kHandBoneCount ? "Left " : "Right ") +
                                     hand::FingerName(finger / human::kPhalanxCount) + " " +
                                     hand::PhalanxName(finger % human::kPhalanxCount);
            if (name == bone)
                found = i;
        }
        const auto at = byName.find(node.get<std::string>());
        if (found < 0 || at == byName.end())
            throw BuildError{"finger bone \"" + bone + "\" is not a finger bone or names no node"};
        // The same division splits the index again into the hand and the bone within it. The
        // hand's flag on the next statement is set by the first bone found for it.
        hands[found / human::kHandBoneCount]->m_HandBoneIndex[found % human::kHandBoneCount] = at->second;
        (found < human::kHandBoneCount ? human.m_HasLeftHand : human.m_HasRightHand) = true;
    }
}

// "humanSettings": the body transform of the reference pose, scale, twists, stretches, feet spacing.
void SetHumanSettings(const Json& json, Human& human)
{
    if (!json.contains("humanSettings"))
        return;
    const Json& settings = json["humanSettings"];
    human.m_RootX.t = Float4Of(settings, "rootPosition", float4{0, 0, 0, 0});
    human.m_RootX.q = Float4Of(settings, "rootRotation", float4{0, 0, 0, 1});
    // From here on a missing setting keeps the value the new record already has.
    human.m_Scale = settings.value("scale", human.m_Scale);
    human.m_ArmTwist = settings.value("armTwist", human.m_ArmTwist);
    human.m_ForeArmTwist = settings.value("foreArmTwist", human.m_ForeArmTwist);
    human.m_UpperLegTwist = settings.value("upperLegTwist", human.m_UpperLegTwist);
    human.m_LegTwist = settings.value("legTwist", human.m_LegTwist);
    human.m_ArmStretch = settings.value("armStretch", human.m_ArmStretch);
    human.m_LegStretch = settings.value("legStretch", human.m_LegStretch);
    human.m_FeetSpacing = settings.value("feetSpacing", human.m_FeetSpacing);
}

// parents and ids run in parallel, one entry per node, and must have equal length because only the
// number of parents is passed on.
Skeleton* CopySkeleton(memory::Allocator& allocator, const std::vector<int32_t>& parents,
                       const std::vector<uint32_t>& ids)
{
    Skeleton* skeleton = CreateSkeleton(static_cast<uint32_t>(parents.size()), parents.data(), ids.data(), allocator);
    if (skeleton == nullptr)
        throw BuildError{"out of memory"};
    return skeleton;
}

// Makes a pose for the skeleton and copies the local transforms in node order. There must be no
// more transforms than the skeleton has nodes.
SkeletonPose* PoseOf(memory::Allocator& allocator, const Skeleton& skeleton, const std::vector<xform>& transforms)
{
    SkeletonPose* pose = CreateSkeletonPose(skeleton, allocator);
    if (pose == nullptr)
        throw BuildError{"out of memory"};
    for (size_t i = 0; i < transforms.size(); ++i)
        pose->m_X[i] = transforms[i];
    return pose;
}

// Copies a temporary index list into the allocator's memory, where the constant can point to it
// after the vector is gone.
int32_t* IndexArray(memory::Allocator& allocator, const std::vector<int32_t>& values)
{
    int32_t* array = NewElements<int32_t>(allocator, values.size());
    std::copy(values.begin(), values.end(), array);
    return array;
}

// Checks and collects the nodes first, then makes the skeleton and its poses from them. The human
// part and the root-motion part are optional, and both reuse the parents, ids and local transforms
// gathered here.
void BuildAvatar(const Json& json, memory::Allocator& allocator, IdStringMap& tos, AvatarConstant& avatar)
{
    const Json& nodes = json.at("nodes");
    std::vector<NodeSource> sources;
    std::map<std::string, int32_t> byName;
    for (size_t i = 0; i < nodes.size(); ++i)
    {
        const Json& n = nodes[i];
        NodeSource source;
        source.name = n.at("name").get<std::string>();
        source.parent = n.value("parent", -1);
        // Parents must come before their children, because paths are built from the parent's path
        // and the skeletons take the nodes in this order. Node 2 may have parent 0 or 1. A later
        // node without "parent" has the default -1 and is refused as a second root.
        if (source.parent >= static_cast<int32_t>(i) || (i > 0 && source.parent < 0) || (i == 0 && source.parent != -1))
            throw BuildError{"node \"" + source.name + "\" must come after its parent, and only node 0 is the root"};
        // A child of the root gets its bare name and a deeper node the parent's path in front, as
        // in "Hips/Spine". Treating the root's children apart avoids a leading slash.
        source.path = source.parent <= 0 ? (i == 0 ? std::string() : source.name)
                                         : sources[source.parent].path + "/" + source.name;
        const std::vector<float> t = Floats<float>(n.value("position", Json::array()), 3, 0.0f);
        const std::vector<float> q = Floats<float>(n.value("rotation", Json::array()), 4, 0.0f);
        const std::vector<float> s = Floats<float>(n.value("scale", Json::array()), 3, 1.0f);
        source.local.t = float4{t[0], t[1], t[2], 0};
        // The list's fallback of 0 would give a rotation of all zeros, so a node without the key
        // gets the identity instead.
        source.local.q = n.contains("rotation") ? float4{q[0], q[1], q[2], q[3]} : float4{0, 0, 0, 1};
        source.local.s = float4{s[0], s[1], s[2], 1};
        if (n.contains("axes"))
        {
            source.hasAxes = true;
            source.axes = AxesOf(n["axes"]);
        }
        // If a name occurs twice, lookups by name find the later node.
        byName[source.name] = static_cast<int32_t>(i);
        sources.push_back(source);
    }
    std::vector<int32_t> parents;
    std::vector<uint32_t> ids;
    std::vector<uint32_t> nameIds;
    std::vector<xform> locals;
    for (const NodeSource& source : sources)
    {
        parents.push_back(source.parent);
        // The skeleton is identified by path ids, while the name ids go into an array of their
        // own. Both texts are recorded in the table.
        ids.push_back(HashAndRecord(tos, source.path));
        nameIds.push_back(HashAndRecord(tos, source.name));
        locals.push_back(source.local);
    }
    Skeleton* skeleton = CopySkeleton(allocator, parents, ids);
    avatar.m_AvatarSkeleton.Set(skeleton);
    avatar.m_AvatarSkeletonPose.Set(PoseOf(allocator, *skeleton, locals));
    // A second, separate pose with the same values, so the two can differ later.
    avatar.m_DefaultPose.Set(PoseOf(allocator, *skeleton, locals));
    uint32_t* names = NewElements<uint32_t>(allocator, nameIds.size());
    std::copy(nameIds.begin(), nameIds.end(), names);
    SetArray(avatar.m_SkeletonNameIDArray, avatar.m_SkeletonNameIDCount, names, nameIds.size());

    if (json.contains("human"))
    {
        // The human skeleton is the avatar's; the table names the node of each human bone.
        Human* human = NewRecord<Human>(allocator);
        // Same nodes as the avatar's skeleton but its own copy, since the joint axes are set on
        // this one only.
        Skeleton* humanSkeleton = CopySkeleton(allocator, parents, ids);
        human->m_Skeleton.Set(humanSkeleton);
        human->m_SkeletonPose.Set(PoseOf(allocator, *humanSkeleton, locals));
        SetHumanAxes(allocator, *humanSkeleton, sources);
        SetHands(allocator, json, byName, *human);
        SetHumanSettings(json, *human);
        for (auto& [bone, node] : json["human"].items())
        {
            // Stays -1 when no human bone has this name, which the check after the loop reports
            // together with an unknown node.
            int boneIndex = -1;
            for (int b = 0; b < human::kHumanBoneCount; ++b)
            {
                if (bone == human::HumanBoneName(b))
                    boneIndex = b;
            }
            const auto found = byName.find(node.get<std::string>());
            if (boneIndex < 0 || found == byName.end())
                throw BuildError{"human bone \"" + bone + "\" is not a bone or names no node"};
            human->m_HumanBoneIndex[boneIndex] = found->second;
        }
        avatar.m_Human.Set(human);
        // One entry per node of the human skeleton, while reverse has one per node of the
        // avatar's. The reverse table is computed from this one, so the order of the two calls
        // matters.
        std::vector<int32_t> map(humanSkeleton->m_Count);
        std::vector<int32_t> reverse(skeleton->m_Count);
        MatchSkeletonIndices(map.data(), *humanSkeleton, *skeleton);
        ReverseSkeletonIndices(reverse.data(), skeleton->m_Count, map.data(), humanSkeleton->m_Count);
        SetArray(avatar.m_HumanSkeletonIndexArray, avatar.m_HumanSkeletonIndexCount, IndexArray(allocator, map),
                 map.size());
        SetArray(avatar.m_HumanSkeletonReverseIndexArray, avatar.m_HumanSkeletonReverseIndexCount,
                 IndexArray(allocator, reverse), reverse.size());
    }

    if (json.contains("rootMotionBone"))
    {
        const auto found = byName.find(json["rootMotionBone"].get<std::string>());
        if (found == byName.end())
            throw BuildError{"the root-motion bone names no node"};
        avatar.m_RootMotionBoneIndex = found->second;
        std::vector<int32_t> chain;
        // Walks from the bone up to the root and inserts at the front, so the chain starts with
        // the root: a bone 5 under 2 under 0 gives 0, 2, 5. The walk ends because a parent's index
        // is smaller than its child's.
        for (int32_t node = found->second; node != -1; node = parents[node])
            chain.insert(chain.begin(), node);
        std::vector<int32_t> chainParents;
        std::vector<uint32_t> chainIds;
        std::vector<xform> chainLocals;
        for (size_t i = 0; i < chain.size(); ++i)
        {
            // In the chain each node's parent is simply the one before it, which gives -1 for the
            // root, then 0, 1 and so on.
            chainParents.push_back(static_cast<int32_t>(i) - 1);
            chainIds.push_back(ids[chain[i]]);
            chainLocals.push_back(locals[chain[i]]);
        }
        Skeleton* rootMotion = CopySkeleton(allocator, chainParents, chainIds);
        avatar.m_RootMotionSkeleton.Set(rootMotion);
        SkeletonPose* rootPose = PoseOf(allocator, *rootMotion, chainLocals);
        avatar.m_RootMotionSkeletonPose.Set(rootPose);
        std::vector<int32_t> map(chain.size());
        MatchSkeletonIndices(map.data(), *rootMotion, *skeleton);
        SetArray(avatar.m_RootMotionSkeletonIndexArray, avatar.m_RootMotionSkeletonIndexCount,
                 IndexArray(allocator, map), map.size());
        // Composes the local transforms from the root downwards, parent on the left. The result is
        // the bone's transform in the reference pose with all its ancestors applied.
        xform global = chainLocals[0];
        for (size_t i = 1; i < chainLocals.size(); ++i)
            global = Compose(global, chainLocals[i]);
        avatar.m_RootMotionBoneX = global;
    }
}

// Writes the constant through the owner's own Transfer, the function ReadOwner uses too, so both
// directions share one layout.
template <class Owner>
std::vector<uint8_t> WriteOwner(Owner& owner, const char* sizeName, const char* constantName)
{
    DynamicArray<uint8_t> array;
    MemoryCacheWriter cacher(array);
    BinaryWriteTransfer writer;
    writer.GetCachedWriter().InitWrite(cacher);
    owner.Transfer(writer, sizeName, constantName);
    // The write is finished before the array is copied out, so the result holds the complete data.
    writer.GetCachedWriter().Finish();
    return std::vector<uint8_t>(array.begin(), array.end());
}

// Mirrors WriteOwner: the bytes are copied into an array the reader can work on, and the owner's
// Transfer fills the owner. Returns false if the reader reports a failure; the owner is not reset
// here.
template <class Owner>
bool ReadOwner(const uint8_t* bytes, size_t size, Owner& owner, const char* sizeName, const char* constantName)
{
    DynamicArray<uint8_t> array;
    array.assign(bytes, bytes + size);
    MemoryCacheReader cacher(array);
    BinaryReadTransfer reader;
    reader.GetCachedReader().InitRead(cacher, 0, array.size());
    owner.Transfer(reader, sizeName, constantName);
    const bool ok = !reader.HasFailed();
    reader.GetCachedReader().End();
    return ok;
}

// Shared frame for both builders. It returns true when the build has finished, otherwise false
// with the reason in error.
template <class Owner, class Build>
bool BuildInto(const std::string& jsonText, Owner& owner, std::string& error, Build build)
{
    // An owner in use is refused before anything is touched, so its present constant survives the
    // call.
    if (owner.GetConstant() != nullptr)
    {
        error = "the owner already has a constant";
        return false;
    }
    // Parsing is asked not to throw; bad text gives a discarded value, which the next check turns
    // into a message.
    const Json json = Json::parse(jsonText, nullptr, false);
    if (json.is_discarded() || !json.is_object())
    {
        error = "the description is not a JSON object";
        return false;
    }
    try
    {
        build(json);
        return true;
    }
    catch (const BuildError& failure)
    {
        error = failure.message;
    }
    catch (const Json::exception& exception)
    {
        // Covers what the builders leave to the JSON library: a required key that is missing or a
        // value of the wrong type.
        error = exception.what();
    }
    // After a failure the owner is emptied, names included, so it can be used for another attempt.
    owner.Reset();
    owner.GetTOS().clear();
    return false;
}
}

bool BuildControllerConstant(const std::string& jsonText, ControllerOwner& owner, std::vector<std::string>& clipNames,
                             std::string& error)
{
    return BuildInto(jsonText, owner, error, [&](const Json& json) {
        ControllerBuild build{owner.GetAllocator(), owner.GetTOS(), clipNames, {}};
        ControllerConstant* controller = NewRecord<ControllerConstant>(owner.GetAllocator());
        BuildController(build, json, *controller);
        // The owner takes the constant only when it is complete. If the build throws, it has
        // adopted nothing.
        owner.Adopt(controller);
    });
}

bool BuildAvatarConstant(const std::string& jsonText, AvatarOwner& owner, std::string& error)
{
    return BuildInto(jsonText, owner, error, [&](const Json& json) {
        AvatarConstant* avatar = AvatarConstant::Create(owner.GetAllocator());
        if (avatar == nullptr)
            throw BuildError{"out of memory"};
        // The records come from the same owner that adopts the avatar afterwards, so the constant
        // and its memory stay together.
        BuildAvatar(json, owner.GetAllocator(), owner.GetTOS(), *avatar);
        owner.Adopt(avatar);
    });
}

std::vector<uint8_t> WriteControllerConstant(ControllerOwner& owner)
{
    // The two field names must be the same as in ReadControllerConstant.
    return WriteOwner(owner, "m_ControllerSize", "m_Controller");
}

std::vector<uint8_t> WriteAvatarConstant(AvatarOwner& owner)
{
    return WriteOwner(owner, "m_AvatarSize", "m_Avatar");
}

bool ReadControllerConstant(const uint8_t* bytes, size_t size, ControllerOwner& owner)
{
    return ReadOwner(bytes, size, owner, "m_ControllerSize", "m_Controller");
}

bool ReadAvatarConstant(const uint8_t* bytes, size_t size, AvatarOwner& owner)
{
    // The same pair of names as in WriteAvatarConstant.
    return ReadOwner(bytes, size, owner, "m_AvatarSize", "m_Avatar");
}
}
