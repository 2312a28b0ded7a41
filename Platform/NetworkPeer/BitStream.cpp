#include "Platform/NetworkPeer/BitStream.h"

#include <cstdlib>
#include <cstring>
#include <new>

BitStream::BitStream(const uint8_t* data, uint32_t byteCount) : BitStream(data, byteCount, byteCount * 8) {}

BitStream::BitStream(const uint8_t* data, uint32_t byteCount, uint32_t bitCount)
{
    if (bitCount > byteCount * 8)
        bitCount = byteCount * 8;
    Reserve(bitCount);
    if (byteCount > 0)
        std::memcpy(m_Data, data, (bitCount + 7) / 8);
    m_BitsUsed = bitCount;
}

BitStream::~BitStream()
{
    if (m_Data != m_Inline)
        std::free(m_Data);
}

void BitStream::Reserve(uint32_t bitCount)
{
    if (bitCount <= m_CapacityBits)
        return;
    uint32_t bytes = m_CapacityBits / 8;
    while (bytes * 8 < bitCount)
        bytes *= 2;
    uint8_t* grown = static_cast<uint8_t*>(std::calloc(bytes, 1));
    if (grown == nullptr)
        throw std::bad_alloc();
    std::memcpy(grown, m_Data, (m_BitsUsed + 7) / 8);
    if (m_Data != m_Inline)
        std::free(m_Data);
    m_Data = grown;
    m_CapacityBits = bytes * 8;
}

void BitStream::WriteBit(bool bit)
{
    Reserve(m_BitsUsed + 1);
    const uint32_t byte = m_BitsUsed / 8;
    const uint8_t mask = static_cast<uint8_t>(0x80u >> (m_BitsUsed % 8));
    if (bit)
        m_Data[byte] |= mask;
    else
        m_Data[byte] &= static_cast<uint8_t>(~mask);
    ++m_BitsUsed;
}

void BitStream::WriteBits(const uint8_t* data, uint32_t bitCount, bool rightAligned)
{
    Reserve(m_BitsUsed + bitCount);
    if (m_BitsUsed % 8 == 0 && bitCount % 8 == 0)
    {
        // Byte-aligned whole bytes: one copy.
        std::memcpy(m_Data + m_BitsUsed / 8, data, bitCount / 8);
        m_BitsUsed += bitCount;
        return;
    }
    for (uint32_t index = 0; index < bitCount; index += 8)
    {
        const uint32_t count = bitCount - index < 8 ? bitCount - index : 8;
        const uint8_t value = data[index / 8];
        // Bits of this byte, taken from its top unless right alignment takes the low ones.
        const uint32_t first = (count < 8 && rightAligned) ? 8 - count : 0;
        for (uint32_t bit = 0; bit < count; ++bit)
            WriteBit(((value >> (7 - first - bit)) & 1u) != 0);
    }
}

void BitStream::WriteBytes(const void* data, uint32_t byteCount)
{
    WriteBits(static_cast<const uint8_t*>(data), byteCount * 8);
}

bool BitStream::ReadBit(bool& bit)
{
    if (m_ReadOffset >= m_BitsUsed)
        return false;
    bit = ((m_Data[m_ReadOffset / 8] >> (7 - m_ReadOffset % 8)) & 1u) != 0;
    ++m_ReadOffset;
    return true;
}

bool BitStream::ReadBits(uint8_t* out, uint32_t bitCount, bool rightAligned)
{
    if (GetNumberOfUnreadBits() < bitCount)
        return false;
    if (m_ReadOffset % 8 == 0 && bitCount % 8 == 0)
    {
        std::memcpy(out, m_Data + m_ReadOffset / 8, bitCount / 8);
        m_ReadOffset += bitCount;
        return true;
    }
    for (uint32_t index = 0; index < bitCount; index += 8)
    {
        const uint32_t count = bitCount - index < 8 ? bitCount - index : 8;
        uint8_t value = 0;
        for (uint32_t bit = 0; bit < count; ++bit)
        {
            bool next = false;
            ReadBit(next);
            value = static_cast<uint8_t>((value << 1) | (next ? 1u : 0u));
        }
        if (count < 8 && !rightAligned)
            value = static_cast<uint8_t>(value << (8 - count));
        out[index / 8] = value;
    }
    return true;
}

bool BitStream::ReadBytes(void* out, uint32_t byteCount)
{
    if (GetNumberOfUnreadBits() / 8 < byteCount)
        return false;
    return ReadBits(static_cast<uint8_t*>(out), byteCount * 8);
}

void BitStream::Reset()
{
    m_BitsUsed = 0;
    m_ReadOffset = 0;
}
