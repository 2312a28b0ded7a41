/*
 * Packs bits into a growing byte buffer, most significant bit first, and reads them back in the
 * same order. Writes append at m_BitsUsed and reads advance m_ReadOffset, so the two positions
 * move independently and a read never passes what was written. Both directions copy whole bytes at
 * once when position and length are byte-aligned, and shift bits across byte borders otherwise.
 */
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
    // The guard keeps memcpy from being called with a null data pointer for an empty stream.
    if (byteCount > 0)
        std::memcpy(m_Data, data, (bitCount + 7) / 8);
    m_BitsUsed = bitCount;
}

BitStream::~BitStream()
{
    if (m_Data != m_Inline)
        std::free(m_Data);
}

void BitStream::Grow(uint32_t bitCount)
{
    uint32_t bytes = m_CapacityBits / 8;
    // Doubles until it fits: 32 bytes hold 256 bits, so a need of 300 gives 64 bytes. The capacity
    // must not be 0, or the loop would not end.
    while (bytes * 8 < bitCount)
        bytes *= 2;
    uint8_t* grown = static_cast<uint8_t*>(std::calloc(bytes, 1));
    // Thrown before the old buffer is freed, so the stream is unchanged on failure.
    if (grown == nullptr)
        throw std::bad_alloc();
    std::memcpy(grown, m_Data, (m_BitsUsed + 7) / 8);
    if (m_Data != m_Inline)
        std::free(m_Data);
    m_Data = grown;
    m_CapacityBits = bytes * 8;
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
    const uint32_t wholeBytes = bitCount / 8;
    const uint32_t offset = m_BitsUsed % 8;
    if (offset != 0)
    {
        // Unaligned whole bytes: each one spans two bytes of the stream.
        uint8_t* at = m_Data + m_BitsUsed / 8;
        // kept holds the bits that belong at the top of the next byte to write. With offset 3,
        // byte 0xAB puts 0xAB >> 3 = 0x15 below the three old bits and carries 0xAB << 5 = 0x60.
        uint8_t kept = static_cast<uint8_t>(*at & ~(0xFFu >> offset));
        for (uint32_t index = 0; index < wholeBytes; ++index)
        {
            *at++ = static_cast<uint8_t>(kept | (data[index] >> offset));
            kept = static_cast<uint8_t>(data[index] << (8 - offset));
        }
        *at = kept;
        m_BitsUsed += wholeBytes * 8;
        data += wholeBytes;
        bitCount -= wholeBytes * 8;
    }
    for (uint32_t index = 0; index < bitCount; index += 8)
    {
        const uint32_t count = bitCount - index < 8 ? bitCount - index : 8;
        // The bits to write, moved to the top of the byte.
        uint8_t value = data[index / 8];
        // Three right-aligned bits 0x05 move up by 5 to 0xA0; left-aligned ones are there already.
        if (count < 8 && rightAligned)
            value = static_cast<uint8_t>(value << (8 - count));
        const uint32_t byte = m_BitsUsed / 8;
        const uint32_t offset = m_BitsUsed % 8;
        // Keeps the bits already written in this byte; the rest of it is unused.
        m_Data[byte] = static_cast<uint8_t>((m_Data[byte] & ~(0xFFu >> offset)) | (value >> offset));
        if (offset + count > 8)
            m_Data[byte + 1] = static_cast<uint8_t>(value << (8 - offset));
        m_BitsUsed += count;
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
    // All or nothing: with too few bits left, neither out nor the read position changes.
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
        const uint32_t byte = m_ReadOffset / 8;
        const uint32_t offset = m_ReadOffset % 8;
        // The next bits at the top of a byte; the second byte is read only when they reach it.
        uint32_t value = static_cast<uint32_t>(m_Data[byte]) << offset;
        if (offset + count > 8)
            value |= static_cast<uint32_t>(m_Data[byte + 1]) >> (8 - offset);
        // For count 3 the mask's low byte is 0xE0; the cast drops bits shifted above the byte.
        const uint8_t top = static_cast<uint8_t>(value & (0xFFu << (8 - count)));
        out[index / 8] = (count < 8 && rightAligned) ? static_cast<uint8_t>(top >> (8 - count)) : top;
        m_ReadOffset += count;
    }
    return true;
}

bool BitStream::ReadBytes(void* out, uint32_t byteCount)
{
    // Compared in bytes, so byteCount * 8 below cannot overflow.
    if (GetNumberOfUnreadBits() / 8 < byteCount)
        return false;
    return ReadBits(static_cast<uint8_t*>(out), byteCount * 8);
}

void BitStream::Reset()
{
    // The buffer and its capacity are kept; later writes replace the old bits.
    m_BitsUsed = 0;
    m_ReadOffset = 0;
}
