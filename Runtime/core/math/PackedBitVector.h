// PackedBitVector: values packed one after another, least significant bit first, in three
// forms: floats quantised over their range, unsigned integers, and unit quaternions in 32
// bits. The stored form of compressed meshes and rotation curves.
#pragma once

#include <cstdint>
#include <vector>

#include "Runtime/core/math/Quaternion.h"

class PackedBitVector
{
public:
    // Quantises itemsPerChunk floats at the start of each of chunkCount chunks chunkStride
    // bytes apart; widening adds the bits the range needs above 1 (log2 of the range).
    void PackFloats(const float* source, int itemsPerChunk, int chunkStride, int chunkCount, int bitSize,
                    bool widenByRange);
    // chunkCount -1: every item from firstItem on.
    void UnpackFloats(float* destination, int itemsPerChunk, int chunkStride, int firstItem, int chunkCount) const;
    void PackInts(const uint32_t* values, int count);
    void PackInts16(const uint16_t* values, int count);
    void UnpackInts(uint32_t* destination) const;
    void UnpackInts16(uint16_t* destination) const;
    void PackQuats(const Quaternionf* values, int count);
    void UnpackQuats(Quaternionf* destination) const;

    // The forms of compressed rotation curves. Integers take the bits the largest value needs;
    // a quaternion is a 3-bit header (largest component, its sign) and the other three on 9,
    // 10 and 10 bits; floats are quantised over [m_Start, m_Start + m_Range]. Decoding reads
    // m_NumItems values; bits past m_Data read as zero.
    void EncodeIntegers(const uint32_t* values, int count) { PackInts(values, count); }
    void DecodeIntegers(uint32_t* destination) const { UnpackInts(destination); }
    void EncodeQuaternions(const Quaternionf* values, int count) { PackQuats(values, count); }
    void DecodeQuaternions(Quaternionf* destination) const;
    // bits at most 32. Values that are not numbers, or out of a non-finite range, store 0.
    void EncodeFloats(const float* values, int count, int bits);
    void DecodeFloats(float* destination) const;

    // The stored forms (templates over the transfer, instantiated where the transfers are
    // known). Integers: m_NumItems, m_Data, m_BitSize, align. Floats: m_NumItems, m_Range,
    // m_Start, m_Data, m_BitSize, align. Quaternions: m_NumItems, m_Data, align.
    template <class TransferFunction>
    void TransferIntegerForm(TransferFunction& transfer)
    {
        transfer.Transfer(m_NumItems, "m_NumItems");
        transfer.Transfer(m_Data, "m_Data");
        transfer.Transfer(m_BitSize, "m_BitSize");
        transfer.Align();
    }
    template <class TransferFunction>
    void TransferFloatForm(TransferFunction& transfer)
    {
        transfer.Transfer(m_NumItems, "m_NumItems");
        transfer.Transfer(m_Range, "m_Range");
        transfer.Transfer(m_Start, "m_Start");
        transfer.Transfer(m_Data, "m_Data");
        transfer.Transfer(m_BitSize, "m_BitSize");
        transfer.Align();
    }
    template <class TransferFunction>
    void TransferQuaternionForm(TransferFunction& transfer)
    {
        transfer.Transfer(m_NumItems, "m_NumItems");
        transfer.Transfer(m_Data, "m_Data");
        transfer.Align();
    }

    // The stored bit size and bytes can hold the stored number of items (floats and integers;
    // quaternions take 32 bits each).
    bool IsConsistent(bool quaternions = false) const;
    void Clear();
    bool IsEmpty() const { return m_NumItems == 0; }

    uint32_t m_NumItems = 0;
    float m_Range = 0.0f;
    float m_Start = 0.0f;
    std::vector<uint8_t> m_Data;
    uint8_t m_BitSize = 0;
};

// The bits an unsigned value needs (0 for 0).
int BitsForValue(uint32_t value);
