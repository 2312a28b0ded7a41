// MemoryStream: the growable in-memory byte stream cooked meshes pass through on their way to
// the kit. It reads borrowed memory (never written) or owns a buffer it grows in steps of at
// least 4096 bytes; reads stop at the written data.
#pragma once

#include <cstdint>

#include "Runtime/dynamics/kit/KitTypes.h"

class MemoryStream final : public KitStream
{
public:
    // With a buffer: reads those length bytes without owning them. Without: owns a new buffer
    // of length bytes, empty.
    MemoryStream(uint8_t* buffer, uint32_t length);
    ~MemoryStream();
    MemoryStream(const MemoryStream&) = delete;
    MemoryStream& operator=(const MemoryStream&) = delete;

    // A read past the written data answers 0 and leaves the read position.
    uint8_t ReadByte() override;
    uint16_t ReadWord() override;
    uint32_t ReadDword() override;
    float ReadFloat() override;
    double ReadDouble() override;
    bool ReadBuffer(void* destination, uint32_t length) override;
    void StoreByte(uint8_t value) override;
    void StoreWord(uint16_t value) override;
    void StoreDword(uint32_t value) override;
    void StoreFloat(float value) override;
    void StoreDouble(double value) override;
    void StoreBuffer(const void* source, uint32_t length) override;

    uint32_t GetReadPosition() const { return m_ReadPosition; }
    void SetReadPosition(uint32_t position) { m_ReadPosition = position; }
    uint32_t GetSize() const { return m_Size; }
    uint32_t GetCapacity() const { return m_Capacity; }
    const uint8_t* GetBuffer() const { return m_Buffer; }

private:
    template <class T>
    T Read();

    bool m_OwnsBuffer;
    uint32_t m_ReadPosition = 0;
    uint32_t m_Size = 0;
    uint32_t m_Capacity;
    uint8_t* m_Buffer;
};
