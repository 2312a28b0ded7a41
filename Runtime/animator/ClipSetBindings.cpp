/*
 * Joins the curves of a controller's clips into one list of values, and gives each clip that has
 * curves remap tables from those values to its own curves. Build works in stages that must keep
 * their order: place each clip's bindings on its curves, gather the distinct ones sorted by
 * ClipSetBindingLess, split them into constant and animated, number them, then fill the value
 * records, clip tables, layer masks and parameter links. The result comes from the caller's
 * allocator, and Destroy takes it back through the same one. The finished set points into the
 * clips, so they must outlive it.
 */
#include "Runtime/animator/ClipSetBindings.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "Runtime/animation/AnimationBindingRegistry.h"
#include "Runtime/animation/AnimationClip.h"
#include "Runtime/core/logging/FormatString.h"
#include "Runtime/core/logging/Log.h"
#include "Runtime/dozidad/runtime/RecordAllocation.h"
#include "Runtime/dozidad/runtime/ValueArray.h"

using dozidad::ControllerConstant;
using dozidad::ValueArrayConstant;
using dozidad::ValueArrayMask;
using dozidad::ValueConstant;
using dozidad::animation::AnimationSet;
using dozidad::animation::AnimationSetClip;
using dozidad::animation::ClipMuscleConstant;
using dozidad::memory::Allocator;

namespace
{
// Bindings of this class sort first, are the only ones that can be found constant, and are the
// only ones that can span several curves.
constexpr uint16_t kTransformClassID = 4;

// An entry only moves forward: from new to constant to animated, or straight from new to animated.
// One clip that varies the value therefore settles it for the whole set.
enum EntryState : uint8_t
{
    kStateNew = 0,
    kStateConstant = 2,
    kStateAnimated = 3,
};

// One distinct binding of the set, in binding order.
struct Entry
{
    GenericBinding binding;
    uint8_t state = kStateNew;
    // Storage type of the value. It stays kLastType for a muscle binding and for a transform
    // attribute outside position to scale; such an entry gets no value.
    uint32_t kind = dozidad::kLastType;
    // Number among the entries of the same kind, not a position in the whole value list.
    int32_t index = -1;
    uint32_t floatCount = 0;
    // The value found in the first clip, kept to compare with later clips. Four floats hold the
    // widest binding, a rotation. It has meaning only while the state is constant.
    float constants[4] = {};
};

// Where one binding of one clip found its curves: the first curve and its entry; -1 for a
// binding left unbound.
struct ClipCurve
{
    // At most 32767 when set, because the remap tables store it as an int16.
    int32_t curve;
    // Filled in by a second pass, since positions in the distinct list shift while bindings are
    // still being inserted. Not to be used when curve is -1.
    uint32_t entry;
};

bool IsTransformBinding(const GenericBinding& binding)
{
    return binding.classID == kTransformClassID;
}

// Null both for a missing muscle clip and for one without curve data, so one test tells whether a
// clip takes part in the set.
const dozidad::animation::Clip* CurvesOf(const ClipMuscleConstant* muscle)
{
    return muscle != nullptr && !muscle->m_Clip.IsNull() ? muscle->m_Clip.Get() : nullptr;
}

// Streamed and dense curves are numbered before the constant ones. This sum is therefore also the
// index of the first constant curve.
uint32_t SampledCurveCount(const dozidad::animation::Clip& clip)
{
    return clip.m_StreamedClip.curveCount + clip.m_DenseClip.m_CurveCount;
}

// The flags of one storage type's group of a mask.
bool* MaskGroup(ValueArrayMask& mask, uint32_t type)
{
    switch (type)
    {
    case dozidad::kFloatType:
        return mask.m_FloatValues.Get();
    case dozidad::kInt32Type:
        return mask.m_IntValues.Get();
    case dozidad::kPositionType:
        return mask.m_PositionValues.Get();
    case dozidad::kQuaternionType:
        return mask.m_QuaternionValues.Get();
    case dozidad::kScaleType:
        return mask.m_ScaleValues.Get();
    default:
        // The caller leaves the mask untouched for a value of any other type.
        return nullptr;
    }
}

// An element with zero weight counts as not listed, but the search goes on past it: a path listed
// with weight 0 and again with weight 1 is found. The mask must not be null.
bool MaskListsPath(const dozidad::statemachine::SkeletonMask* mask, uint32_t id)
{
    for (uint32_t i = 0; i < mask->m_Count; ++i)
    {
        const dozidad::statemachine::SkeletonMaskElement& element = mask->m_Data[i];
        if (element.m_PathHash == id && element.m_Weight > 0.0f)
            return true;
    }
    return false;
}

// A count of zero gives null without being a failure. The failed flag is only ever raised here, so
// a caller can make several arrays and check once.
template <class T>
T* NewArray(Allocator& allocator, uint64_t count, bool& failed)
{
    if (count == 0)
        return nullptr;
    T* array = dozidad::NewRecordArray<T>(allocator, static_cast<uint32_t>(count));
    failed = failed || array == nullptr;
    return array;
}
}

// Serves as sort order and as identity: two bindings of which neither is less share one entry.
// Adding or removing a compared field changes which curves of different clips are merged.
bool ClipSetBindingLess(const GenericBinding& a, const GenericBinding& b)
{
    const bool aTransform = IsTransformBinding(a);
    const bool bTransform = IsTransformBinding(b);
    if (aTransform != bTransform)
        return aTransform;
    // Only attribute and path tell transform bindings apart, so a different script or custom type
    // does not make a second entry.
    if (aTransform)
    {
        if (a.attribute != b.attribute)
            return a.attribute < b.attribute;
        return a.path < b.path;
    }
    if (a.classID != b.classID)
        return a.classID < b.classID;
    if (a.isPPtrCurve != b.isPPtrCurve)
        return a.isPPtrCurve < b.isPPtrCurve;
    if (a.customType != b.customType)
        return a.customType < b.customType;
    if (a.path != b.path)
        return a.path < b.path;
    // Compared as unsigned: a value with the top bit set sorts after those without it.
    if (a.script != b.script)
        return static_cast<uint32_t>(a.script) < static_cast<uint32_t>(b.script);
    return a.attribute < b.attribute;
}

// The number of consecutive curves a binding takes up. Build sums these to find where each binding
// starts: a position, a rotation and a float property start at curves 0, 3 and 7, and the next
// binding at 8. A wrong count would shift all bindings after it.
uint32_t ClipSetBindingFloatCount(const GenericBinding& binding)
{
    if (!IsTransformBinding(binding))
        return 1;
    switch (binding.attribute)
    {
    case kClipSetRotation:
        return 4;
    case kClipSetPosition:
    case kClipSetScale:
        return 3;
    // An attribute that names no transform channel still takes up one curve, which keeps the
    // following bindings aligned.
    default:
        return 1;
    }
}

// The order of the clips is kept, because a clip's position becomes its ID in the set. A reference
// that resolves to null keeps its place too.
ClipSetBindings* ClipSetBindings::Build(const ControllerConstant* controller,
                                        const std::vector<PPtr<AnimationClip>>& clips, Allocator& allocator)
{
    std::vector<AnimationClip*> resolved(clips.size());
    for (size_t i = 0; i < clips.size(); ++i)
        resolved[i] = clips[i].Get();
    return Build(controller, resolved.data(), static_cast<uint32_t>(resolved.size()), allocator);
}

// Null clips are accepted and contribute nothing. The result is null for a null controller or when
// a checked allocation fails; otherwise the caller owns it.
ClipSetBindings* ClipSetBindings::Build(const ControllerConstant* controller, AnimationClip* const* clips,
                                        uint32_t clipCount, Allocator& allocator)
{
    if (controller == nullptr)
        return nullptr;
    ClipSetBindings* bindings = dozidad::NewRecord<ClipSetBindings>(allocator);
    if (bindings == nullptr)
        return nullptr;
    AnimationSet* set = dozidad::animation::CreateAnimationSet(*controller, clipCount, allocator);
    bindings->m_AnimationSet = set;
    if (set == nullptr)
    {
        Destroy(bindings, allocator);
        return nullptr;
    }

    // Each clip's bindings with the curves they start at: running over the clip's bindings by
    // their float counts. A binding whose curves do not fit the clip's curves, or whose first
    // curve an int16 remap entry cannot hold, stays unbound.
    std::vector<uint32_t> clipStart(clipCount + 1, 0);
    size_t bindingTotal = 0;
    for (uint32_t c = 0; c < clipCount; ++c)
    {
        // A skipped clip gets an empty range: clips with 3, no and 5 bindings give the starts 0, 3
        // and 3, and the closing entry 8.
        clipStart[c] = static_cast<uint32_t>(bindingTotal);
        const ClipMuscleConstant* muscle = clips[c] != nullptr ? clips[c]->GetMuscleClip() : nullptr;
        if (CurvesOf(muscle) == nullptr)
            continue;
        // Refers to the clip's own data. The loops below read this record to decide whether the
        // clip takes part.
        set->m_ClipConstant[c].m_Clip = muscle;
        set->m_ClipConstant[c].m_ClipID = static_cast<int32_t>(c);
        bindingTotal += clips[c]->GetBindingConstant().genericBindings.size();
    }
    clipStart[clipCount] = static_cast<uint32_t>(bindingTotal);

    std::vector<ClipCurve> curves(bindingTotal);
    // The distinct bindings in binding order.
    std::vector<GenericBinding> distinct;
    for (uint32_t c = 0; c < clipCount; ++c)
    {
        const dozidad::animation::Clip* clip = CurvesOf(set->m_ClipConstant[c].m_Clip);
        if (clip == nullptr)
            continue;
        const std::vector<GenericBinding>& clipBindings = clips[c]->GetBindingConstant().genericBindings;
        const uint64_t total = dozidad::animation::GetClipCurveCount(*clip);
        uint64_t running = 0;
        for (size_t b = 0; b < clipBindings.size(); ++b)
        {
            const uint32_t count = ClipSetBindingFloatCount(clipBindings[b]);
            ClipCurve& curve = curves[clipStart[c] + b];
            curve.curve = -1;
            // Index 32767 is the last one accepted; a binding that starts at 32768 is left out.
            if (running > static_cast<uint64_t>(std::numeric_limits<int16_t>::max()))
                LogWarning(FormatString("The curve index %llu of binding %zu of clip '%s' does not fit the animator's "
                                        "remap tables; the binding stays unbound.",
                                        static_cast<unsigned long long>(running), b, clips[c]->GetName()));
            else if (running + count > total)
                LogWarning(FormatString("Binding %zu of clip '%s' reaches past the clip's %llu curves; the binding "
                                        "stays unbound.",
                                        b, clips[c]->GetName(), static_cast<unsigned long long>(total)));
            else
            {
                curve.curve = static_cast<int32_t>(running);
                // Clips mostly share their bindings: a search finds most, few are inserted.
                const auto found =
                    std::lower_bound(distinct.begin(), distinct.end(), clipBindings[b], ClipSetBindingLess);
                // The search yields the first entry not less than the binding. If the binding is
                // not less than that entry either, the two are equal and nothing is added.
                // Inserting at this place keeps the list sorted, which the later search depends
                // on.
                if (found == distinct.end() || ClipSetBindingLess(clipBindings[b], *found))
                    distinct.insert(found, clipBindings[b]);
            }
            // Advances past unbound bindings as well, or every later binding of the clip would be
            // read from the wrong curve.
            running += count;
        }
    }

    std::vector<Entry> entries(distinct.size());
    for (size_t e = 0; e < distinct.size(); ++e)
    {
        entries[e].binding = distinct[e];
        entries[e].floatCount = ClipSetBindingFloatCount(distinct[e]);
    }

    // Constant or animated: a transform curve held among the constants of every clip that has
    // it, with the same bytes everywhere, is constant.
    for (uint32_t c = 0; c < clipCount; ++c)
    {
        const dozidad::animation::Clip* clip = CurvesOf(set->m_ClipConstant[c].m_Clip);
        if (clip == nullptr)
            continue;
        const std::vector<GenericBinding>& clipBindings = clips[c]->GetBindingConstant().genericBindings;
        const uint32_t sampled = SampledCurveCount(*clip);
        const float* constantData = clip->m_ConstantClip.data.IsNull() ? nullptr : clip->m_ConstantClip.data.Get();
        for (size_t b = 0; b < clipBindings.size(); ++b)
        {
            ClipCurve& curve = curves[clipStart[c] + b];
            if (curve.curve < 0)
                continue;
            // The list is complete now, so positions in it are final. An equal entry is there for
            // every binding with a curve, since the pass above inserted it.
            const auto found = std::lower_bound(distinct.begin(), distinct.end(), clipBindings[b], ClipSetBindingLess);
            curve.entry = static_cast<uint32_t>(found - distinct.begin());
            Entry& entry = entries[curve.entry];
            // The entry index has to be stored before this exit: the remap tables need it for this
            // clip even when an earlier clip settled the state.
            if (entry.state == kStateAnimated)
                continue;
            // Only the first curve is tested. With 10 sampled curves, a rotation starting at 8 is
            // animated although its last two curves are constant. Other classes are animated even
            // when a clip holds them among its constants.
            if (!IsTransformBinding(entry.binding) || static_cast<uint32_t>(curve.curve) < sampled)
            {
                entry.state = kStateAnimated;
                continue;
            }
            // Constant data starts at curve number sampled: with 10 sampled curves, a position at
            // curve 12 reads the constants 2 to 4.
            const float* values = constantData + (curve.curve - sampled);
            const size_t bytes = entry.floatCount * sizeof(float);
            // The first clip supplies the value and later ones must match it: (0, 1, 0) in two
            // clips stays constant, and (0, 2, 0) in a third makes the entry animated. Comparing
            // bytes makes 0.0 and -0.0 differ. A clip without the binding has no say.
            if (entry.state == kStateNew)
            {
                std::memcpy(entry.constants, values, bytes);
                entry.state = kStateConstant;
            }
            else if (std::memcmp(entry.constants, values, bytes) != 0)
                entry.state = kStateAnimated;
        }
    }

    // Kinds and indices: the animated entries first, then the constant ones, each in binding
    // order, numbered per kind.
    uint32_t floatCount = 0;
    uint32_t referenceCount = 0;
    uint32_t kindCount[3] = {0, 0, 0}; // positions, rotations, scales
    uint64_t transformCount = 0;
    uint64_t animatedTransformCount = 0;
    uint64_t constantValueCount = 0;
    // The order in which entries are numbered. The fill loop below walks it again, so its running
    // slots agree with the counts taken here.
    std::vector<uint32_t> order;
    order.reserve(entries.size());
    // With A constant and B and C animated, the order is B, C, A. Animated transforms thus fill
    // the front of the transform list, and the packed constants follow the order of the transforms
    // behind them.
    for (uint8_t pass : {kStateAnimated, kStateConstant})
    {
        for (uint32_t e = 0; e < entries.size(); ++e)
        {
            Entry& entry = entries[e];
            if (entry.state != pass)
                continue;
            // Entries that end up without a kind are listed too; the switch in the fill loop
            // passes over them.
            order.push_back(e);
            const GenericBinding& binding = entry.binding;
            if (IsTransformBinding(binding))
            {
                if (binding.attribute < kClipSetPosition || binding.attribute > kClipSetScale)
                    continue; // no transform channel of that name: never bound
                // Relies on the attributes and the storage types both running position, rotation,
                // scale without gaps.
                entry.kind = dozidad::kPositionType + (binding.attribute - kClipSetPosition);
                entry.index = static_cast<int32_t>(kindCount[binding.attribute - kClipSetPosition]++);
                ++transformCount;
                // Counted in floats, not bindings: a constant position and a constant rotation add
                // 7.
                if (pass == kStateConstant)
                    constantValueCount += entry.floatCount;
            }
            else if (binding.isPPtrCurve != 0)
            {
                entry.kind = dozidad::kInt32Type;
                entry.index = static_cast<int32_t>(referenceCount++);
            }
            else if (!IsMuscleBinding(binding))
            {
                entry.kind = dozidad::kFloatType;
                entry.index = static_cast<int32_t>(floatCount++);
            }
        }
        // Taken between the passes, while the count covers the animated transforms alone.
        if (pass == kStateAnimated)
            animatedTransformCount = transformCount;
    }

    bool failed = false;
    bindings->m_FloatBindingCount = floatCount;
    bindings->m_FloatBindings = NewArray<GenericBinding>(allocator, floatCount, failed);
    bindings->m_ReferenceBindingCount = referenceCount;
    bindings->m_ReferenceBindings = NewArray<GenericBinding>(allocator, referenceCount, failed);
    bindings->m_AnimatedTransformCount = animatedTransformCount;
    bindings->m_TransformBindingCount = transformCount;
    bindings->m_TransformBindings = NewArray<ClipSetTransformBinding>(allocator, transformCount, failed);
    bindings->m_ConstantValueCount = constantValueCount;
    bindings->m_ConstantValues = NewArray<float>(allocator, constantValueCount, failed);
    const uint32_t valueCount = floatCount + referenceCount + static_cast<uint32_t>(transformCount);
    // The type given here is provisional: the fill loop overwrites each entry with its real type
    // and index.
    ValueArrayConstant* values = dozidad::CreateValueArrayConstant(dozidad::kFloatType, valueCount, allocator);
    // Attached before the check, so that on failure the value constant is already reachable
    // through the set that Destroy hands on.
    set->m_AnimatedValues = values;
    if (failed || values == nullptr)
    {
        Destroy(bindings, allocator);
        return nullptr;
    }

    ValueConstant* valueEntries = values->m_ValueArray.IsNull() ? nullptr : values->m_ValueArray.Get();
    uint64_t transformSlot = 0;
    uint64_t constantSlot = 0;
    // Values lie as floats, then references, then transforms. With 2 floats and 1 reference, the
    // second transform goes to position 2 + 1 + 1 = 4, while its m_Index still counts only
    // transforms of its own kind.
    for (uint32_t e : order)
    {
        const Entry& entry = entries[e];
        const GenericBinding& binding = entry.binding;
        switch (entry.kind)
        {
        case dozidad::kFloatType:
            bindings->m_FloatBindings[entry.index] = binding;
            valueEntries[entry.index] = ValueConstant{binding.attribute, 0, dozidad::kFloatType,
                                                      static_cast<uint32_t>(entry.index)};
            break;
        case dozidad::kInt32Type:
            bindings->m_ReferenceBindings[entry.index] = binding;
            valueEntries[floatCount + entry.index] = ValueConstant{binding.attribute, 0, dozidad::kInt32Type,
                                                                   static_cast<uint32_t>(entry.index)};
            break;
        case dozidad::kPositionType:
        case dozidad::kQuaternionType:
        case dozidad::kScaleType:
            bindings->m_TransformBindings[transformSlot] = ClipSetTransformBinding{binding.path, binding.attribute};
            valueEntries[floatCount + referenceCount + transformSlot] =
                ValueConstant{binding.path, 0, entry.kind, static_cast<uint32_t>(entry.index)};
            ++transformSlot;
            if (entry.state == kStateConstant)
            {
                std::memcpy(bindings->m_ConstantValues + constantSlot, entry.constants,
                            entry.floatCount * sizeof(float));
                constantSlot += entry.floatCount;
            }
            break;
        default:
            break;
        }
    }

    // Per clip, from each value to the clip's curve.
    for (uint32_t c = 0; c < clipCount && !failed; ++c)
    {
        AnimationSetClip& record = set->m_ClipConstant[c];
        if (CurvesOf(record.m_Clip) == nullptr)
            continue;
        record.m_PositionBindings = NewArray<int16_t>(allocator, kindCount[0], failed);
        record.m_QuaternionBindings = NewArray<int16_t>(allocator, kindCount[1], failed);
        record.m_ScaleBindings = NewArray<int16_t>(allocator, kindCount[2], failed);
        record.m_FloatBindings = NewArray<int16_t>(allocator, floatCount, failed);
        record.m_IntBindings = NewArray<int16_t>(allocator, referenceCount, failed);
        if (failed)
            break;
        // Indexed by storage type minus kFloatType, so the slots must follow the numbering of the
        // types. The null slots belong to types that no entry here is given.
        int16_t* tables[] = {record.m_FloatBindings, nullptr, record.m_IntBindings, nullptr, nullptr,
                             record.m_PositionBindings, record.m_QuaternionBindings, record.m_ScaleBindings};
        const uint32_t tableSizes[] = {floatCount, 0, referenceCount, 0, 0, kindCount[0], kindCount[1], kindCount[2]};
        // A -1 means the clip has no curve for that value. Where a table is null the count is
        // zero, so nothing is written.
        for (int t = 0; t < 8; ++t)
            std::fill_n(tables[t], tables[t] != nullptr ? tableSizes[t] : 0, int16_t{-1});
        // Sampling always decodes every streamed and dense curve: the count never cuts them, or
        // the shared output they are sampled into would be too short.
        uint32_t evaluated = SampledCurveCount(*CurvesOf(record.m_Clip));
        for (uint32_t b = clipStart[c]; b < clipStart[c + 1]; ++b)
        {
            const ClipCurve& curve = curves[b];
            if (curve.curve < 0)
                continue;
            const Entry& entry = entries[curve.entry];
            // A constant binding has no entry: its curves lie past those the clip evaluates, and
            // its value reaches the animators as their default.
            if (entry.state != kStateAnimated)
                continue;
            // Done before the kind is checked, because muscle curves have no table here and must
            // still be evaluated. With 10 sampled curves, a position at curve 12 that another clip
            // animates raises the count to 15, so this clip's constant is evaluated for it.
            evaluated = std::max(evaluated, static_cast<uint32_t>(curve.curve) + entry.floatCount);
            if (entry.kind < dozidad::kFloatType || entry.kind > dozidad::kScaleType || entry.index < 0)
                continue;
            if (int16_t* table = tables[entry.kind - dozidad::kFloatType])
                table[entry.index] = static_cast<int16_t>(curve.curve);
        }
        // The muscle clip also names curves directly, and the highest of them must be evaluated:
        // index 20 needs a count of 21. Negative entries name no curve.
        for (uint32_t m = 0; m < record.m_Clip->m_IndexArray.size(); ++m)
            if (record.m_Clip->m_IndexArray[m] >= 0)
                evaluated = std::max(evaluated, static_cast<uint32_t>(record.m_Clip->m_IndexArray[m]) + 1);
        record.m_TotalCurveCount = evaluated;
        // A reference curve's value is a position in the clip's reference list; the instance id
        // there is the int the animator writes. The set lives no longer than the clips it joins.
        const std::vector<InstanceID>& references = clips[c]->GetBindingConstant().pptrCurveMapping;
        if (!references.empty())
        {
            // Points into the clip's own vector, so that list must not be resized while the set is
            // in use. The size below is in bytes, not entries.
            record.m_IntTable = reinterpret_cast<const uint8_t*>(references.data());
            record.m_IntTableSize = static_cast<uint32_t>(references.size() * sizeof(InstanceID));
        }
    }
    set->m_IntTableStride = static_cast<int32_t>(sizeof(InstanceID));

    // Per layer: every value under an empty skeleton mask, else the floats and the values
    // whose path the mask lists with weight.
    for (uint32_t l = 0; l < set->m_LayerCount && !failed; ++l)
    {
        ValueArrayMask* mask = dozidad::CreateValueArrayMask(*values, allocator);
        set->m_LayerMasks[l] = mask;
        if (mask == nullptr)
        {
            failed = true;
            break;
        }
        const dozidad::statemachine::LayerConstant& layer = *controller->m_LayerArray[l];
        const dozidad::statemachine::SkeletonMask* skeletonMask =
            layer.m_SkeletonMask.IsNull() ? nullptr : layer.m_SkeletonMask.Get();
        if (skeletonMask == nullptr || skeletonMask->m_Count == 0)
        {
            dozidad::SetValueArrayMask(*mask, true);
            continue;
        }
        for (uint32_t v = 0; v < valueCount; ++v)
        {
            const ValueConstant& value = valueEntries[v];
            bool* group = MaskGroup(*mask, value.m_Type);
            // Floats pass every skeleton mask. The flag is addressed by the value's index within
            // its type, not by its position v in the whole list.
            if (group != nullptr)
                group[value.m_Index] = value.m_Type == dozidad::kFloatType || MaskListsPath(skeletonMask, value.m_ID);
        }
    }
    // The clip and layer loops stop at the first failure, so a partly filled set ends here and
    // does not reach the caller.
    if (failed)
    {
        Destroy(bindings, allocator);
        return nullptr;
    }

    // Controller parameters that an Animator curve of their name drives: the table names the
    // driving value by its position in the value constant, as the layer pass reads it.
    const ValueArrayConstant* parameters = controller->m_Values.IsNull() ? nullptr : controller->m_Values.Get();
    for (uint32_t v = 0; v < valueCount && parameters != nullptr; ++v)
    {
        const ValueConstant& value = valueEntries[v];
        // Floats lead the value list, so m_Index selects the binding this value was made from.
        if (value.m_Type != dozidad::kFloatType || bindings->m_FloatBindings[value.m_Index].classID != 95)
            continue;
        const int32_t slot = dozidad::FindValueIndex(parameters, value.m_ID);
        // Bindings that differ only in path share an ID and so a slot; the last one in value order
        // is kept.
        if (slot >= 0 && static_cast<uint32_t>(slot) < set->m_ParameterCount)
            set->m_ParameterToCurve[slot] = static_cast<int32_t>(v);
    }
    const int32_t gravity =
        dozidad::FindValueIndex(values, dozidad::NamedConstantId(dozidad::kGravityWeightNamedConstant));
    // The search gives a position in the whole list, but what is stored is the index within the
    // value's own type, or -1 when no value has that ID.
    set->m_GravityWeightIndex = gravity >= 0 ? static_cast<int32_t>(valueEntries[gravity].m_Index) : -1;
    return bindings;
}

// Build also calls this for a record it could not finish, so the set and the arrays may still be
// null here.
void ClipSetBindings::Destroy(ClipSetBindings* bindings, Allocator& allocator)
{
    if (bindings == nullptr)
        return;
    allocator.Deallocate(bindings->m_FloatBindings);
    allocator.Deallocate(bindings->m_ReferenceBindings);
    allocator.Deallocate(bindings->m_TransformBindings);
    allocator.Deallocate(bindings->m_ConstantValues);
    dozidad::animation::DestroyAnimationSet(bindings->m_AnimationSet, allocator);
    // Freed last, because the calls above read their pointers from it.
    allocator.Deallocate(bindings);
}
