// BitField: a 32-bit layer mask as serialized ("BitField" version 2 with one "m_Bits").
#pragma once

#include <cstdint>

#include "Runtime/serialize/SerializeTraits.h"

struct BitField
{
    uint32_t m_Bits = 0;

    DECLARE_SERIALIZE_BULK(BitField)
};

template <class TransferFunction>
void BitField::Transfer(TransferFunction& transfer)
{
    transfer.SetVersion(2);
    transfer.Transfer(m_Bits, "m_Bits", 0x400001);
}
