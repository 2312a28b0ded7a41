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
