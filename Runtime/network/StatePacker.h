// Packs values into a bit stream or unpacks them, either plainly or as a delta against the
// previous state the caller keeps: in delta mode each value is compared with its record in
// the previous state and the resulting state is appended to the caller's new-state buffer.
// Records: bool and byte 1 byte, int and float 4, view id 12 (prefix, id, type), byte block
// a 32-bit length then the bytes. Uses the peer kit's bit stream and NetworkViewID.
#pragma once

#include <cstdint>
#include <vector>

#include "Runtime/network/NetworkViewID.h"

class BitStream;
struct Vector3f;
struct Quaternionf;

class StatePacker
{
public:
    // Delta mode over the previous state; the new state is appended to `newState`.
    StatePacker(BitStream& stream, std::vector<uint8_t>* newState, const uint8_t* previousState, int32_t previousSize,
                bool reading);
    // Plain mode.
    StatePacker(BitStream& stream, bool reading);

    void Serialize(bool& value);
    void Serialize(unsigned char& value);
    void Serialize(int32_t& value);
    void Serialize(float& value, float maxDelta);
    void Serialize(NetworkViewID& value);
    void Serialize(Vector3f& value, float maxDelta);
    void Serialize(Quaternionf& value, float maxDelta);
    // A block of known length: plain, its bytes only; in delta mode compared with the
    // previous block by length and bytes.
    void Serialize(char* block, int32_t length);

    bool HasChanged() const { return m_Changed; }
    // Cleared by a failed read, or by writing a view id the compact form cannot hold.
    bool NoErrors() const { return m_NoErrors; }
    bool IsReading() const { return m_Reading; }

private:
    bool IsDelta() const { return m_NewState != nullptr; }
    // Copies the next record of the previous state (zeros past its end) and advances.
    void TakePrevious(void* out, int32_t size);
    void AppendNew(const void* data, int32_t size);
    // The same for records of a fixed size, kept inline on the common path.
    template <int32_t Size>
    void TakePreviousRecord(void* out);
    template <int32_t Size>
    void AppendNewRecord(const void* data);
    bool ReadChangeBit(bool& changed);
    template <class T>
    void SerializeNumber(T& value);
    void WriteNumber(const void* data, uint32_t bitCount);
    bool ReadNumber(void* out, uint32_t bitCount);

    BitStream& m_Stream;
    int32_t m_PreviousPosition = 0;
    const uint8_t* m_PreviousState = nullptr;
    int32_t m_PreviousSize = 0;
    std::vector<uint8_t>* m_NewState = nullptr;
    int32_t m_NewPosition = 0;
    bool m_Changed = false;
    bool m_Reading = false;
    bool m_NoErrors = true;
};
