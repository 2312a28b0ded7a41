/*
 * Builds, copies, masks and frees typed value arrays whose shape comes from a list of entries.
 * Creation counts the entries per storage group, then allocates one array per group, so an entry's
 * type picks the group and its m_Index the slot inside it. Copies between arrays of the same shape
 * go group by group over the shorter length, while differently shaped arrays exchange values entry
 * by entry through an index map. Masks mirror the groups with one flag per value. Records and
 * their arrays come from a caller's allocator, and the matching destroy function must be given
 * that same allocator.
 */
#include "Runtime/dozidad/runtime/ValueArray.h"

#include <algorithm>
#include <cstring>
#include <zlib.h>

namespace dozidad
{
// The length is narrowed to zlib's uInt, so it has to fit that type. The bytes are hashed as they
// are, which makes ids case sensitive: "Min" and "min" differ.
uint32_t StringToHash(const char* text, size_t length)
{
    return static_cast<uint32_t>(crc32(0L, reinterpret_cast<const Bytef*>(text), static_cast<uInt>(length)));
}

uint32_t StringToHash(const char* text)
{
    // The terminator stays out of the hash, so both overloads give the same id for the same text.
    return StringToHash(text, std::strlen(text));
}

namespace
{
// Position is meaning here: callers pass plain indices, and kGravityWeightNamedConstant is 43
// because "GravityWeight" stands 43 places after "T". Insert or remove a name and the indices
// behind it shift. The list must also hold exactly kNamedConstantCount names, since a short list
// would leave null pointers for StringToHash to measure.
const char* const kNamedConstants[kNamedConstantCount] = {
    "T", "Q", "S", "A", "B", "C", "D", "E", "X", "Y", "Z", "W", "Result", "Min", "Max", "Value", "MinMin", "MinMax",
    "MaxMin", "MaxMax", "In", "Out", "RangeA", "RangeB", "RangeC", "RangeD", "RangeE", "WeightA", "WeightB",
    "WeightC", "WeightD", "WeightE", "OutA", "OutB", "OutC", "OutD", "OutE", "Num", "Den", "Rem", "DampTime",
    "DeltaTime", "PreviousValue", "GravityWeight", "SrcRefX", "DstRefX", "SrcPivotX", "DstPivotX", "RefWeight",
    "PivotWeight", "XI", "XO", "Condition", "StateTime", "StateSpeed", "StateExitTime", "DoTransition",
    "NextStateStartTime", "TransitionDuration", "TransitionOffset", "TransitionStartTime", "StateMachineWeight",
    "TransitionTime", "BlendWeight", "StateWeight", "StabilizeFeet", "RootX", "LeftFoot.WeightT",
    "LeftFoot.WeightR", "RightFoot.WeightT", "RightFoot.WeightR", "ComputeSource", "LookAt", "LeftFootX",
    "RightFootX", "LeftFootSpeedT", "LeftFootSpeedQ", "RightFootSpeedT", "RightFootSpeedQ", "LeftFootStableT",
    "LeftFootStableQ", "RightFootStableT", "RightFootStableQ", "RootSpeedT", "RootSpeedQ", "RootStableT",
    "RootStableQ", "LeftFootProjX", "RightFootProjX", "PlantFeet", "LeftFootSafeX", "RightFootSafeX", "PositionX",
    "PositionY", "PositionZ", "QuaternionX", "QuaternionY", "QuaternionZ", "QuaternionW", "ScaleX", "ScaleY",
    "ScaleZ", "DynamicCurve",
};

// Hashes of the names above, index for index, worked out once so that an id lookup is a plain
// array read.
struct NamedConstantTable
{
    uint32_t ids[kNamedConstantCount];
    NamedConstantTable()
    {
        for (int i = 0; i < kNamedConstantCount; ++i)
            ids[i] = StringToHash(kNamedConstants[i]);
    }
};

// The group a storage type lives in, in group order; -1 for none.
enum Group
{
    kBoolGroup,
    kIntGroup,
    kFloatGroup,
    kPositionGroup,
    kQuaternionGroup,
    kScaleGroup,
    kGroupCount
};

// Bools and triggers share one group, so a description with two bools and one trigger needs three
// slots there. An unknown type gives -1, which CountGroups skips and CopyOneValue ignores.
int GroupOf(uint32_t type)
{
    switch (type)
    {
    case kBoolType:
    case kTriggerType:
        return kBoolGroup;
    case kInt32Type:
        return kIntGroup;
    case kFloatType:
        return kFloatGroup;
    case kPositionType:
        return kPositionGroup;
    case kQuaternionType:
        return kQuaternionGroup;
    case kScaleType:
        return kScaleGroup;
    default:
        return -1;
    }
}

// Allocates one group and fills it with the neutral value. An empty group succeeds without an
// allocation and leaves the pointer as it was. False means the allocator returned null.
template <class T>
bool AllocateGroup(OffsetPtr<T>& data, uint32_t& countField, uint32_t count, const T& initial,
                   memory::Allocator& allocator)
{
    // The count is stored before the allocation is tried, so after a failure it can name values
    // that do not exist. The create functions therefore destroy the whole record instead of
    // handing it out.
    countField = count;
    if (count == 0)
        return true;
    void* memory = allocator.Allocate(sizeof(T) * count, alignof(T));
    if (memory == nullptr)
        return false;
    T* values = static_cast<T*>(memory);
    // The allocator returns raw memory, so each value is constructed in place before the group is
    // published through the offset pointer.
    for (uint32_t i = 0; i < count; ++i)
        new (&values[i]) T(initial);
    data.Set(values);
    return true;
}

// Entries typed bool, trigger, float and one unknown type give 2 for the bool group, 1 for the
// float group and 0 elsewhere. With a count of 0 the entries pointer is not read.
void CountGroups(const ValueConstant* entries, uint32_t count, uint32_t counts[kGroupCount])
{
    std::fill(counts, counts + kGroupCount, 0u);
    for (uint32_t i = 0; i < count; ++i)
    {
        const int group = GroupOf(entries[i].m_Type);
        if (group >= 0)
            ++counts[group];
    }
}

// Copies by position within the group, not by id. With 5 source and 3 destination values the first
// 3 are copied; with 3 and 5 the last 2 destination values keep what they had.
template <class T>
void CopyGroup(const OffsetPtr<T>& from, uint32_t fromCount, const OffsetPtr<T>& to, uint32_t toCount)
{
    const uint32_t count = std::min(fromCount, toCount);
    const T* source = from.Get();
    T* destination = to.Get();
    for (uint32_t i = 0; i < count; ++i)
        destination[i] = source[i];
}

// The five groups a built mask has, as (flags, count) pairs.
template <class Mask, class Visit>
void ForEachMaskGroup(Mask& mask, Visit visit)
{
    visit(mask.m_IntValues, mask.m_IntCount);
    visit(mask.m_FloatValues, mask.m_FloatCount);
    visit(mask.m_PositionValues, mask.m_PositionCount);
    visit(mask.m_QuaternionValues, mask.m_QuaternionCount);
    visit(mask.m_ScaleValues, mask.m_ScaleCount);
}

// The caller passes the smaller of the two value counts, and the flag count shortens it further,
// so no array is read past its end. Values without a flag keep their old content in the
// destination.
template <class T>
void CopyMaskedGroup(const OffsetPtr<T>& from, const OffsetPtr<T>& to, uint32_t count, const OffsetPtr<bool>& flags,
                     uint32_t flagCount)
{
    // Addresses taken once: a store through a bool may alias the offsets, which would reload
    // them for every value.
    const uint32_t n = std::min(count, flagCount);
    const T* source = from.Get();
    T* destination = to.Get();
    const bool* flag = flags.Get();
    for (uint32_t i = 0; i < n; ++i)
    {
        if (flag[i])
            destination[i] = source[i];
    }
}

// Both indices are slots inside the group of the given type, not entry numbers, and they are not
// checked against the group counts.
void CopyOneValue(const ValueArray& source, uint32_t sourceIndex, ValueArray& destination, uint32_t destinationIndex,
                  uint32_t type)
{
    switch (GroupOf(type))
    {
    case kBoolGroup:
        destination.m_BoolValues[destinationIndex] = source.m_BoolValues[sourceIndex];
        break;
    case kIntGroup:
        destination.m_IntValues[destinationIndex] = source.m_IntValues[sourceIndex];
        break;
    case kFloatGroup:
        destination.m_FloatValues[destinationIndex] = source.m_FloatValues[sourceIndex];
        break;
    case kPositionGroup:
        destination.m_PositionValues[destinationIndex] = source.m_PositionValues[sourceIndex];
        break;
    case kQuaternionGroup:
        destination.m_QuaternionValues[destinationIndex] = source.m_QuaternionValues[sourceIndex];
        break;
    case kScaleGroup:
        destination.m_ScaleValues[destinationIndex] = source.m_ScaleValues[sourceIndex];
        break;
    default:
        break;
    }
}
}

uint32_t NamedConstantId(int index)
{
    // Being local to the function, the table is ready even when another static initialiser asks
    // for an id; the names it hashes are constant data and need no construction first.
    static const NamedConstantTable table;
    return table.ids[index];
}

const char* NamedConstantName(int index)
{
    return kNamedConstants[index];
}

// A linear scan, so the cost grows with the entry count and the first of several entries with the
// same id wins. The result is an entry number; the slot in the group has to be read from that
// entry's m_Index.
int32_t FindValueIndex(const ValueConstant* entries, uint32_t count, uint32_t id)
{
    if (entries == nullptr)
        return -1;
    for (uint32_t i = 0; i < count; ++i)
    {
        if (entries[i].m_ID == id)
            return static_cast<int32_t>(i);
    }
    return -1;
}

// Each group gets as many slots as there are entries of its types. The m_Index values are not
// looked at, so a description must number each group's entries from 0 without exceeding that
// count.
ValueArray* CreateValueArray(const ValueConstant* entries, uint32_t count, memory::Allocator& allocator)
{
    uint32_t counts[kGroupCount];
    CountGroups(entries, count, counts);
    ValueArray* values = NewConstantRecord<ValueArray>(&allocator);
    if (values == nullptr)
        return nullptr;
    // The chain stops at the first failed allocation and leaves the later groups untouched. The
    // initial values matter for later blending: a zero quaternion would be no rotation at all, so
    // that group starts at (0, 0, 0, 1), and scales start at 1.
    const bool ok = AllocateGroup(values->m_BoolValues, values->m_BoolCount, counts[kBoolGroup], false, allocator) &&
                    AllocateGroup(values->m_IntValues, values->m_IntCount, counts[kIntGroup], 0, allocator) &&
                    AllocateGroup(values->m_FloatValues, values->m_FloatCount, counts[kFloatGroup], 0.0f, allocator) &&
                    AllocateGroup(values->m_PositionValues, values->m_PositionCount, counts[kPositionGroup],
                                  float4{0, 0, 0, 0}, allocator) &&
                    AllocateGroup(values->m_QuaternionValues, values->m_QuaternionCount, counts[kQuaternionGroup],
                                  float4{0, 0, 0, 1}, allocator) &&
                    AllocateGroup(values->m_ScaleValues, values->m_ScaleCount, counts[kScaleGroup],
                                  float4{1, 1, 1, 1}, allocator);
    if (!ok)
    {
        // Releases whatever groups were allocated before the failure together with the record.
        DestroyValueArray(values, allocator);
        return nullptr;
    }
    return values;
}

// The record goes last because the addresses of its arrays are read out of it.
void DestroyValueArray(ValueArray* values, memory::Allocator& allocator)
{
    if (values == nullptr)
        return;
    allocator.Deallocate(values->m_ScaleValues.Get());
    allocator.Deallocate(values->m_QuaternionValues.Get());
    allocator.Deallocate(values->m_PositionValues.Get());
    allocator.Deallocate(values->m_FloatValues.Get());
    allocator.Deallocate(values->m_IntValues.Get());
    allocator.Deallocate(values->m_BoolValues.Get());
    allocator.Deallocate(values);
}

// Meant for arrays of the same shape, since slots are matched by position. The shapes are not
// compared: each group is cut to its shorter side, and the destination's counts stay unchanged.
void CopyValueArray(const ValueArray& source, ValueArray& destination)
{
    CopyGroup(source.m_BoolValues, source.m_BoolCount, destination.m_BoolValues, destination.m_BoolCount);
    CopyGroup(source.m_IntValues, source.m_IntCount, destination.m_IntValues, destination.m_IntCount);
    CopyGroup(source.m_FloatValues, source.m_FloatCount, destination.m_FloatValues, destination.m_FloatCount);
    CopyGroup(source.m_PositionValues, source.m_PositionCount, destination.m_PositionValues,
              destination.m_PositionCount);
    CopyGroup(source.m_QuaternionValues, source.m_QuaternionCount, destination.m_QuaternionValues,
              destination.m_QuaternionCount);
    CopyGroup(source.m_ScaleValues, source.m_ScaleCount, destination.m_ScaleValues, destination.m_ScaleCount);
}

// Takes the same entries as CreateValueArray, so flag i of a group belongs to value i of that
// group. Bools and triggers are counted but get no flags.
ValueArrayMask* CreateValueArrayMask(const ValueConstant* entries, uint32_t count, memory::Allocator& allocator)
{
    uint32_t counts[kGroupCount];
    CountGroups(entries, count, counts);
    ValueArrayMask* mask = NewConstantRecord<ValueArrayMask>(&allocator);
    if (mask == nullptr)
        return nullptr;
    const bool ok = AllocateGroup(mask->m_IntValues, mask->m_IntCount, counts[kIntGroup], false, allocator) &&
                    AllocateGroup(mask->m_FloatValues, mask->m_FloatCount, counts[kFloatGroup], false, allocator) &&
                    AllocateGroup(mask->m_PositionValues, mask->m_PositionCount, counts[kPositionGroup], false,
                                  allocator) &&
                    AllocateGroup(mask->m_QuaternionValues, mask->m_QuaternionCount, counts[kQuaternionGroup], false,
                                  allocator) &&
                    AllocateGroup(mask->m_ScaleValues, mask->m_ScaleCount, counts[kScaleGroup], false, allocator);
    // As with the value arrays, a partly built mask is released whole and the caller sees null.
    if (!ok)
    {
        DestroyValueArrayMask(mask, allocator);
        return nullptr;
    }
    return mask;
}

// The bool group is released too, although CreateValueArrayMask does not fill it, so a mask that
// got its bool flags elsewhere is handled as well.
void DestroyValueArrayMask(ValueArrayMask* mask, memory::Allocator& allocator)
{
    if (mask == nullptr)
        return;
    allocator.Deallocate(mask->m_ScaleValues.Get());
    allocator.Deallocate(mask->m_QuaternionValues.Get());
    allocator.Deallocate(mask->m_PositionValues.Get());
    allocator.Deallocate(mask->m_FloatValues.Get());
    allocator.Deallocate(mask->m_IntValues.Get());
    allocator.Deallocate(mask->m_BoolValues.Get());
    allocator.Deallocate(mask);
}

void SetValueArrayMask(ValueArrayMask& mask, bool flag)
{
    ForEachMaskGroup(mask, [flag](OffsetPtr<bool>& flags, uint32_t count) {
        // memset writes bytes, which matches the flags because a bool takes one byte here. The
        // test keeps the pointer of an empty group out of the call, as memset requires a valid
        // pointer even for zero bytes.
        if (count != 0)
            std::memset(flags.Get(), flag ? 1 : 0, count);
    });
}

namespace
{
// Shared walk behind copy, or and and: combine receives the destination flag, then the source
// flag, and its result replaces the destination flag. The bool group is left out.
template <class Combine>
void CombineMasks(ValueArrayMask& destination, const ValueArrayMask& source, Combine combine)
{
    auto group = [&](OffsetPtr<bool>& to, uint32_t count, const OffsetPtr<bool>& from, uint32_t fromCount) {
        // Destination flags past the source's end stay as they are and are not treated as combined
        // with false. Destination {1, 0, 1} and source {1, 1} give {1, 0, 1} under and, the last
        // flag being untouched.
        const uint32_t n = std::min(count, fromCount);
        bool* destinationFlags = to.Get();
        const bool* sourceFlags = from.Get();
        for (uint32_t i = 0; i < n; ++i)
            destinationFlags[i] = combine(destinationFlags[i], sourceFlags[i]);
    };
    group(destination.m_IntValues, destination.m_IntCount, source.m_IntValues, source.m_IntCount);
    group(destination.m_FloatValues, destination.m_FloatCount, source.m_FloatValues, source.m_FloatCount);
    group(destination.m_PositionValues, destination.m_PositionCount, source.m_PositionValues, source.m_PositionCount);
    group(destination.m_QuaternionValues, destination.m_QuaternionCount, source.m_QuaternionValues,
          source.m_QuaternionCount);
    group(destination.m_ScaleValues, destination.m_ScaleCount, source.m_ScaleValues, source.m_ScaleCount);
}
}

void CopyValueArrayMask(ValueArrayMask& destination, const ValueArrayMask& source)
{
    CombineMasks(destination, source, [](bool, bool from) { return from; });
}

void OrValueArrayMask(ValueArrayMask& destination, const ValueArrayMask& source)
{
    CombineMasks(destination, source, [](bool to, bool from) { return to || from; });
}

void AndValueArrayMask(ValueArrayMask& destination, const ValueArrayMask& source)
{
    CombineMasks(destination, source, [](bool to, bool from) { return to && from; });
}

// Flips the five groups in place, so calling it twice restores the mask. Bool flags, where a mask
// has them, are not flipped.
void InvertValueArrayMask(ValueArrayMask& mask)
{
    ForEachMaskGroup(mask, [](OffsetPtr<bool>& flags, uint32_t count) {
        bool* flag = flags.Get();
        for (uint32_t i = 0; i < count; ++i)
            flag[i] = !flag[i];
    });
}

// Bools are copied only as far as the mask has bool flags. A mask from CreateValueArrayMask has
// none, so the shorter length is 0 and the destination's bools stay unchanged, even after
// SetValueArrayMask has set every other flag.
void CopyMaskedValues(const ValueArray& source, ValueArray& destination, const ValueArrayMask& mask)
{
    CopyMaskedGroup(source.m_BoolValues, destination.m_BoolValues,
                    std::min(source.m_BoolCount, destination.m_BoolCount), mask.m_BoolValues, mask.m_BoolCount);
    CopyMaskedGroup(source.m_IntValues, destination.m_IntValues, std::min(source.m_IntCount, destination.m_IntCount),
                    mask.m_IntValues, mask.m_IntCount);
    CopyMaskedGroup(source.m_FloatValues, destination.m_FloatValues,
                    std::min(source.m_FloatCount, destination.m_FloatCount), mask.m_FloatValues, mask.m_FloatCount);
    CopyMaskedGroup(source.m_PositionValues, destination.m_PositionValues,
                    std::min(source.m_PositionCount, destination.m_PositionCount), mask.m_PositionValues,
                    mask.m_PositionCount);
    CopyMaskedGroup(source.m_QuaternionValues, destination.m_QuaternionValues,
                    std::min(source.m_QuaternionCount, destination.m_QuaternionCount), mask.m_QuaternionValues,
                    mask.m_QuaternionCount);
    CopyMaskedGroup(source.m_ScaleValues, destination.m_ScaleValues,
                    std::min(source.m_ScaleCount, destination.m_ScaleCount), mask.m_ScaleValues, mask.m_ScaleCount);
}

// Driven by the destination: several destination entries may name the same source entry and each
// gets its value. The map needs destinationCount elements, each -1 or a valid source entry number,
// as nothing else is checked.
void CopyValuesById(const ValueConstant* sourceEntries, const ValueArray& source,
                    const ValueConstant* destinationEntries, uint32_t destinationCount, ValueArray& destination,
                    const int32_t* map)
{
    for (uint32_t i = 0; i < destinationCount; ++i)
    {
        if (map[i] == -1)
            continue;
        const ValueConstant& to = destinationEntries[i];
        const ValueConstant& from = sourceEntries[map[i]];
        // Exact types are compared, not groups, so a bool is not copied into a trigger although
        // both live in the bool group. If destination entry 0 is a float with m_Index 2 and map[0]
        // is 5, a float with m_Index 0, then float slot 2 receives the source's float slot 0.
        if (to.m_Type == from.m_Type)
            CopyOneValue(source, from.m_Index, destination, to.m_Index, to.m_Type);
    }
}

// Driven by the source, so the map needs sourceCount elements. When two source entries map to the
// same destination entry, the later one overwrites the earlier.
void CopyValuesByIdReverse(const ValueConstant* sourceEntries, uint32_t sourceCount, const ValueArray& source,
                           const ValueConstant* destinationEntries, ValueArray& destination, const int32_t* map)
{
    for (uint32_t i = 0; i < sourceCount; ++i)
    {
        if (map[i] == -1)
            continue;
        const ValueConstant& from = sourceEntries[i];
        const ValueConstant& to = destinationEntries[map[i]];
        if (to.m_Type == from.m_Type)
            CopyOneValue(source, from.m_Index, destination, to.m_Index, to.m_Type);
    }
}

ValueArrayConstant* CreateValueArrayConstant(uint32_t type, uint32_t count, memory::Allocator& allocator)
{
    ValueArrayConstant* constant = NewConstantRecord<ValueArrayConstant>(&allocator);
    if (constant == nullptr)
        return nullptr;
    if (!FillValueArrayConstant(*constant, type, count, allocator))
    {
        // A failed fill has stored nothing in the record, so the record is all there is to
        // release.
        allocator.Deallocate(constant);
        return nullptr;
    }
    return constant;
}

// The constant is changed only after the allocation has succeeded, so on failure it keeps its
// former entries and count.
bool FillValueArrayConstant(ValueArrayConstant& constant, uint32_t type, uint32_t count, memory::Allocator& allocator)
{
    ValueConstant* entries = NewValueConstantArray(allocator, count);
    // With a count of 0 a null array is a valid empty result, not a failure.
    if (entries == nullptr && count != 0)
        return false;
    for (uint32_t i = 0; i < count; ++i)
    {
        entries[i].m_Type = type;
        // All entries share one type, so the entry number is also the slot in that type's group:
        // three floats get slots 0, 1 and 2.
        entries[i].m_Index = i;
    }
    constant.m_Count = count;
    constant.m_ValueArray.Set(entries);
    return true;
}

// The count may be smaller than the source's but must not be larger, since it is not cut to the
// source's m_Count. Entries are copied whole and keep their m_Index, so a shortened clone still
// refers to the original slots.
ValueArrayConstant* CloneValueArrayConstant(const ValueArrayConstant& source, uint32_t count,
                                            memory::Allocator& allocator)
{
    ValueArrayConstant* constant = NewConstantRecord<ValueArrayConstant>(&allocator);
    if (constant == nullptr)
        return nullptr;
    ValueConstant* entries = NewValueConstantArray(allocator, count);
    if (entries == nullptr && count != 0)
    {
        allocator.Deallocate(constant);
        return nullptr;
    }
    for (uint32_t i = 0; i < count; ++i)
        entries[i] = source.m_ValueArray[i];
    constant->m_Count = count;
    constant->m_ValueArray.Set(entries);
    return constant;
}

// The entries are released before the record that holds their address.
void DestroyValueArrayConstant(ValueArrayConstant* constant, memory::Allocator& allocator)
{
    if (constant == nullptr)
        return;
    allocator.Deallocate(constant->m_ValueArray.Get());
    allocator.Deallocate(constant);
}

int32_t FindValueIndex(const ValueArrayConstant* constant, uint32_t id)
{
    return constant != nullptr ? FindValueIndex(constant->m_ValueArray.Get(), constant->m_Count, id) : -1;
}

// A constant carries its own count, so this overload and those below only unpack the entries and
// forward them.
ValueArray* CreateValueArray(const ValueArrayConstant& constant, memory::Allocator& allocator)
{
    return CreateValueArray(constant.m_ValueArray.Get(), constant.m_Count, allocator);
}

ValueArrayMask* CreateValueArrayMask(const ValueArrayConstant& constant, memory::Allocator& allocator)
{
    return CreateValueArrayMask(constant.m_ValueArray.Get(), constant.m_Count, allocator);
}

void CopyValuesById(const ValueArrayConstant& sourceConstant, const ValueArray& source,
                    const ValueArrayConstant& destinationConstant, ValueArray& destination, const int32_t* map)
{
    CopyValuesById(sourceConstant.m_ValueArray.Get(), source, destinationConstant.m_ValueArray.Get(),
                   destinationConstant.m_Count, destination, map);
}

// Passes the source's count where CopyValuesById passes the destination's, because here the map
// has one element per source entry.
void CopyValuesByIdReverse(const ValueArrayConstant& sourceConstant, const ValueArray& source,
                           const ValueArrayConstant& destinationConstant, ValueArray& destination, const int32_t* map)
{
    CopyValuesByIdReverse(sourceConstant.m_ValueArray.Get(), sourceConstant.m_Count, source,
                          destinationConstant.m_ValueArray.Get(), destination, map);
}
}
