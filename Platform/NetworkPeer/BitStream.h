// The peer kit's bit stream: bits appended most significant first into a 256-byte inline
// buffer that moves to the heap when it outgrows it, and read back from a read position.
// Every read checks the bits left first and leaves its target unchanged when short.
#pragma once

#include <cstddef>
#include <cstdint>

class BitStream
{
public:
    static constexpr uint32_t kInlineBytes = 256;

    BitStream() = default;
    // A stream over a copy of the bytes; every bit of them counts as written.
    BitStream(const uint8_t* data, uint32_t byteCount);
    // Over a copy of the first bitCount bits of the bytes.
    BitStream(const uint8_t* data, uint32_t byteCount, uint32_t bitCount);
    ~BitStream();
    BitStream(const BitStream&) = delete;
    BitStream& operator=(const BitStream&) = delete;

    // Inline: the packers write a change bit before nearly every value.
    void WriteBit(bool bit)
    {
        Reserve(m_BitsUsed + 1);
        const uint32_t byte = m_BitsUsed / 8;
        const uint8_t mask = static_cast<uint8_t>(0x80u >> (m_BitsUsed % 8));
        m_Data[byte] = static_cast<uint8_t>(bit ? (m_Data[byte] | mask) : (m_Data[byte] & ~mask));
        ++m_BitsUsed;
    }
    void Write0() { WriteBit(false); }
    void Write1() { WriteBit(true); }
    // Appends the bits of the bytes in order. Right-aligned, a last partial byte gives its
    // low bits; otherwise its high bits.
    void WriteBits(const uint8_t* data, uint32_t bitCount, bool rightAligned = true);
    void WriteBytes(const void* data, uint32_t byteCount);

    bool ReadBit(bool& bit);
    // Mirrors WriteBits: a last partial byte is filled into its low bits when right-aligned
    // (the rest zero). False, with `out` unchanged, when fewer bits remain.
    bool ReadBits(uint8_t* out, uint32_t bitCount, bool rightAligned = true);
    bool ReadBytes(void* out, uint32_t byteCount);

    // Empties the stream.
    void Reset();
    void ResetReadPointer() { m_ReadOffset = 0; }
    // Moves the read position back to one the caller took earlier (never past the end).
    void SetReadOffset(uint32_t offset) { m_ReadOffset = offset < m_BitsUsed ? offset : m_BitsUsed; }
    uint32_t GetNumberOfBitsUsed() const { return m_BitsUsed; }
    uint32_t GetNumberOfBytesUsed() const { return (m_BitsUsed + 7) / 8; }
    uint32_t GetReadOffset() const { return m_ReadOffset; }
    uint32_t GetNumberOfUnreadBits() const { return m_BitsUsed - m_ReadOffset; }
    const uint8_t* GetData() const { return m_Data; }

    // Values travel in the little-endian memory image of this platform.
    static constexpr bool DoEndianSwap() { return false; }

private:
    void Reserve(uint32_t bitCount)
    {
        if (bitCount > m_CapacityBits)
            Grow(bitCount);
    }
    void Grow(uint32_t bitCount);

    uint8_t m_Inline[kInlineBytes] = {};
    uint8_t* m_Data = m_Inline;
    uint32_t m_CapacityBits = kInlineBytes * 8;
    uint32_t m_BitsUsed = 0;
    uint32_t m_ReadOffset = 0;
};
