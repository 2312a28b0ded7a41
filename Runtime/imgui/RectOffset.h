// RectOffset: the four edge offsets of a GUI style (border, margin, padding, overflow),
// serialized as "RectOffset" with four "int" fields and no alignment. Uses SerializeTraits.
#pragma once

#include <cstdint>

#include "Runtime/serialize/SerializeTraits.h"

struct RectOffset
{
    int32_t m_Left = 0;
    int32_t m_Right = 0;
    int32_t m_Top = 0;
    int32_t m_Bottom = 0;

    int32_t GetHorizontal() const { return m_Left + m_Right; }
    int32_t GetVertical() const { return m_Top + m_Bottom; }

    bool operator==(const RectOffset& other) const
    {
        return m_Left == other.m_Left && m_Right == other.m_Right && m_Top == other.m_Top &&
               m_Bottom == other.m_Bottom;
    }

    DECLARE_SERIALIZE_BULK(RectOffset)
};

static_assert(sizeof(RectOffset) == 16, "four packed 32-bit values: the binary form is the memory");

template <class TransferFunction>
void RectOffset::Transfer(TransferFunction& transfer)
{
    TRANSFER(m_Left);
    TRANSFER(m_Right);
    TRANSFER(m_Top);
    TRANSFER(m_Bottom);
}
