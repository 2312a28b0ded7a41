// One described value of a value array: its id (a CRC-32 of its name), a recorded type id,
// its storage type and its index within the group of that type (ValueArray.h). Shared by the
// controller constant, the clips' bindings and the value arrays.
#pragma once

#include <cstdint>

#include "Runtime/dozidad/memory/Allocator.h"

namespace dozidad
{
// Storage types of a ValueConstant.
enum ValueType : uint32_t
{
    kFloatType = 1,
    kInt32Type = 3,
    kBoolType = 4,
    kPositionType = 6,
    kQuaternionType = 7,
    kScaleType = 8,
    kTriggerType = 9,
    // A fresh entry not yet typed: no storage.
    kLastType = 10,
};

struct ValueConstant
{
    uint32_t m_ID = 0;
    uint32_t m_TypeID = 0;
    uint32_t m_Type = kLastType;
    uint32_t m_Index = 0;

    static const char* GetTypeString() { return "ValueConstant"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_ID, "m_ID");
        transfer.Transfer(m_TypeID, "m_TypeID");
        transfer.Transfer(m_Type, "m_Type");
        transfer.Transfer(m_Index, "m_Index");
    }
};
static_assert(sizeof(ValueConstant) == 16);

// count entries {0, 0, 10, 0}; null for a count of 0 or when the allocator gives nothing.
ValueConstant* NewValueConstantArray(memory::Allocator& allocator, uint32_t count);
}
