/*
 * Keeps one block of bytes with two cursors: writes append at m_Size and reads advance
 * m_ReadPosition, so values come back in the order they were stored. The typed calls all funnel
 * into StoreBuffer and ReadBuffer, which copy raw bytes in the machine's own byte order, with no
 * tags or padding. Reader and writer must therefore agree on the sequence of types.
 */
#include "Runtime/dynamics/MemoryStream.h"

#include <cstring>

#include "Runtime/core/memory/Allocation.h"
#include "Runtime/core/memory/MemLabel.h"

namespace
{
constexpr uint32_t kStreamGrowth = 4096;
}

MemoryStream::MemoryStream(uint8_t* buffer, uint32_t length)
    : m_OwnsBuffer(buffer == nullptr), m_Capacity(length), m_Buffer(buffer)
{
    // An owning stream of length 0 starts with a null buffer; the first store allocates it.
    if (m_OwnsBuffer && length > 0)
        m_Buffer = static_cast<uint8_t*>(AllocateWithLabel(length, 16, kMemPhysics, 0, __FILE__, __LINE__));
    // Borrowed memory is all data.
    if (!m_OwnsBuffer)
        m_Size = length;
}

MemoryStream::~MemoryStream()
{
    if (m_OwnsBuffer && m_Buffer != nullptr)
        FreeWithLabel(m_Buffer, kMemPhysics);
}

bool MemoryStream::ReadBuffer(void* destination, uint32_t length)
{
    // Bounded by the written size, not the capacity: the bytes beyond were never written.
    if (static_cast<uint64_t>(m_ReadPosition) + length > m_Size)
        return false;
    if (length > 0)
        std::memcpy(destination, m_Buffer + m_ReadPosition, length);
    m_ReadPosition += length;
    return true;
}

template <class T>
T MemoryStream::Read()
{
    T value{};
    if (!ReadBuffer(&value, sizeof(T)))
        return T{};
    return value;
}

uint8_t MemoryStream::ReadByte() { return Read<uint8_t>(); }
uint16_t MemoryStream::ReadWord() { return Read<uint16_t>(); }
uint32_t MemoryStream::ReadDword() { return Read<uint32_t>(); }
float MemoryStream::ReadFloat() { return Read<float>(); }
double MemoryStream::ReadDouble() { return Read<double>(); }

void MemoryStream::StoreBuffer(const void* source, uint32_t length)
{
    // Stores into borrowed memory are dropped without a sign to the caller.
    if (!m_OwnsBuffer)
        return;
    // A write that would fill the buffer exactly grows it too.
    if (static_cast<uint64_t>(m_Size) + length >= m_Capacity)
    {
        // With 4000 of 4096 bytes used, storing 100 more grows the block to 8192; storing 5000
        // would add 10000.
        uint32_t growth = length > kStreamGrowth ? 2 * length : kStreamGrowth;
        auto* grown =
            static_cast<uint8_t*>(AllocateWithLabel(m_Capacity + growth, 16, kMemPhysics, 0, __FILE__, __LINE__));
        if (m_Buffer != nullptr)
        {
            // Only the written bytes move, and the old block is freed after the copy. Pointers
            // from an earlier GetBuffer dangle from here on.
            std::memcpy(grown, m_Buffer, m_Size);
            FreeWithLabel(m_Buffer, kMemPhysics);
        }
        m_Buffer = grown;
        m_Capacity += growth;
    }
    if (length > 0)
        std::memcpy(m_Buffer + m_Size, source, length);
    m_Size += length;
}

void MemoryStream::StoreByte(uint8_t value) { StoreBuffer(&value, sizeof(value)); }
void MemoryStream::StoreWord(uint16_t value) { StoreBuffer(&value, sizeof(value)); }
void MemoryStream::StoreDword(uint32_t value) { StoreBuffer(&value, sizeof(value)); }
void MemoryStream::StoreFloat(float value) { StoreBuffer(&value, sizeof(value)); }
void MemoryStream::StoreDouble(double value) { StoreBuffer(&value, sizeof(value)); }
