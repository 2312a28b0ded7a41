// Value arrays: the typed values the animator animates or reads as parameters (bools and
// triggers, ints, floats, positions, rotations, scales), described entry by entry by
// ValueConstants; masks marking a subset of them; building, copying, masking, lookup by id and
// moving values between differently shaped arrays; the fixed table of named value ids.
// The operations that take a description take its entries and their count.
// Uses ValueConstant, OffsetPtr and the runtime allocators.
#pragma once

#include <cstdint>

#include "Runtime/dozidad/runtime/ClipMuscleConstant.h"
#include "Runtime/dozidad/runtime/OffsetPtr.h"
#include "Runtime/dozidad/runtime/ValueConstant.h"
#include "Runtime/dozidad/runtime/Xform.h"

namespace dozidad
{
// Six groups, each a count and an array, in this order.
struct ValueArray
{
    uint32_t m_BoolCount = 0;
    OffsetPtr<bool> m_BoolValues;
    uint32_t m_IntCount = 0;
    OffsetPtr<int32_t> m_IntValues;
    uint32_t m_FloatCount = 0;
    OffsetPtr<float> m_FloatValues;
    uint32_t m_PositionCount = 0;
    OffsetPtr<float4> m_PositionValues;
    uint32_t m_QuaternionCount = 0;
    OffsetPtr<float4> m_QuaternionValues;
    uint32_t m_ScaleCount = 0;
    OffsetPtr<float4> m_ScaleValues;

    static const char* GetTypeString() { return "ValueArray"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        TransferOffsetPtrArray(transfer, "m_BoolValues", m_BoolValues, m_BoolCount);
        transfer.Align();
        TransferOffsetPtrArray(transfer, "m_IntValues", m_IntValues, m_IntCount);
        TransferOffsetPtrArray(transfer, "m_FloatValues", m_FloatValues, m_FloatCount);
        TransferOffsetPtrArray(transfer, "m_PositionValues", m_PositionValues, m_PositionCount);
        TransferOffsetPtrArray(transfer, "m_QuaternionValues", m_QuaternionValues, m_QuaternionCount);
        TransferOffsetPtrArray(transfer, "m_ScaleValues", m_ScaleValues, m_ScaleCount);
    }
};

// One flag (0 or 1) per value of the same six groups. Masks built here leave the bool group
// empty, and the mask operations work on the other five.
struct ValueArrayMask
{
    uint32_t m_BoolCount = 0;
    OffsetPtr<bool> m_BoolValues;
    uint32_t m_IntCount = 0;
    OffsetPtr<bool> m_IntValues;
    uint32_t m_FloatCount = 0;
    OffsetPtr<bool> m_FloatValues;
    uint32_t m_PositionCount = 0;
    OffsetPtr<bool> m_PositionValues;
    uint32_t m_QuaternionCount = 0;
    OffsetPtr<bool> m_QuaternionValues;
    uint32_t m_ScaleCount = 0;
    OffsetPtr<bool> m_ScaleValues;

    static const char* GetTypeString() { return "ValueArrayMask"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        TransferOffsetPtrArray(transfer, "m_BoolValues", m_BoolValues, m_BoolCount);
        TransferOffsetPtrArray(transfer, "m_IntValues", m_IntValues, m_IntCount);
        TransferOffsetPtrArray(transfer, "m_FloatValues", m_FloatValues, m_FloatCount);
        TransferOffsetPtrArray(transfer, "m_PositionValues", m_PositionValues, m_PositionCount);
        TransferOffsetPtrArray(transfer, "m_QuaternionValues", m_QuaternionValues, m_QuaternionCount);
        TransferOffsetPtrArray(transfer, "m_ScaleValues", m_ScaleValues, m_ScaleCount);
    }
};

// The standard CRC-32 (zlib's) of the text's bytes: the id of a name or a path.
uint32_t StringToHash(const char* text);
uint32_t StringToHash(const char* text, size_t length);

constexpr int kNamedConstantCount = 103;
// The index of "GravityWeight", the one entry the clip bindings look up.
constexpr int kGravityWeightNamedConstant = 43;
// The id of a table entry (built once, thread-safely, on first use); no bounds check.
uint32_t NamedConstantId(int index);
const char* NamedConstantName(int index);

// The first entry with the id, -1 when none or without entries.
int32_t FindValueIndex(const ValueConstant* entries, uint32_t count, uint32_t id);

// Groups sized by the entries' types (4 and 9 both bools), values neutral: false, 0, 0,
// (0, 0, 0, 0), the identity rotation, unit scale. Null when the allocator gives nothing.
ValueArray* CreateValueArray(const ValueConstant* entries, uint32_t count, memory::Allocator& allocator);
void DestroyValueArray(ValueArray* values, memory::Allocator& allocator);
// Per group, the first min(source, destination) values.
void CopyValueArray(const ValueArray& source, ValueArray& destination);

// Groups from types 1, 3, 6, 7 and 8, every flag false; the bool group stays empty.
ValueArrayMask* CreateValueArrayMask(const ValueConstant* entries, uint32_t count, memory::Allocator& allocator);
void DestroyValueArrayMask(ValueArrayMask* mask, memory::Allocator& allocator);
void SetValueArrayMask(ValueArrayMask& mask, bool flag);
void CopyValueArrayMask(ValueArrayMask& destination, const ValueArrayMask& source);
void OrValueArrayMask(ValueArrayMask& destination, const ValueArrayMask& source);
void AndValueArrayMask(ValueArrayMask& destination, const ValueArrayMask& source);
void InvertValueArrayMask(ValueArrayMask& mask);
// destination value = source value wherever the mask's flag is set; bools only under the bool
// flags the mask has.
void CopyMaskedValues(const ValueArray& source, ValueArray& destination, const ValueArrayMask& mask);

// The same operations on a ValueArrayConstant's entries.
// count entries {0, 0, type, its position}; null when the allocator gives nothing.
ValueArrayConstant* CreateValueArrayConstant(uint32_t type, uint32_t count, memory::Allocator& allocator);
// The same into an existing record (its old entries are left to the allocator); false on failure.
bool FillValueArrayConstant(ValueArrayConstant& constant, uint32_t type, uint32_t count, memory::Allocator& allocator);
// A new constant with the first count entries of the source.
ValueArrayConstant* CloneValueArrayConstant(const ValueArrayConstant& source, uint32_t count,
                                            memory::Allocator& allocator);
void DestroyValueArrayConstant(ValueArrayConstant* constant, memory::Allocator& allocator);
// -1 for a null constant.
int32_t FindValueIndex(const ValueArrayConstant* constant, uint32_t id);
ValueArray* CreateValueArray(const ValueArrayConstant& constant, memory::Allocator& allocator);
ValueArrayMask* CreateValueArrayMask(const ValueArrayConstant& constant, memory::Allocator& allocator);
void CopyValuesById(const ValueArrayConstant& sourceConstant, const ValueArray& source,
                    const ValueArrayConstant& destinationConstant, ValueArray& destination, const int32_t* map);
void CopyValuesByIdReverse(const ValueArrayConstant& sourceConstant, const ValueArray& source,
                           const ValueArrayConstant& destinationConstant, ValueArray& destination, const int32_t* map);

// Moves values between two described arrays: map[i] is the source entry of destination entry i
// (or -1); values move only between entries of the same storage type.
void CopyValuesById(const ValueConstant* sourceEntries, const ValueArray& source,
                    const ValueConstant* destinationEntries, uint32_t destinationCount, ValueArray& destination,
                    const int32_t* map);
// The same with map indexed by source entry, giving the destination entry (or -1).
void CopyValuesByIdReverse(const ValueConstant* sourceEntries, uint32_t sourceCount, const ValueArray& source,
                           const ValueConstant* destinationEntries, ValueArray& destination, const int32_t* map);
}
