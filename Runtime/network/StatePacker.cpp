/*
 * Moves values between the caller and a bit stream, in the direction fixed at construction. In
 * delta mode two cursors run alongside: one takes each value's record from the previous state, the
 * other puts the resulting record into the new state. Records carry no tags, so they line up only
 * while the calls keep the same order and types from one pass to the next. Writer and reader must
 * also hold equal previous states, since an unchanged number is sent as a lone zero bit and the
 * reader fills it in from its own copy.
 */
#include "Runtime/network/StatePacker.h"

#include <cmath>
#include <cstring>

#include "Platform/NetworkPeer/BitStream.h"
#include "Runtime/core/math/Quaternion.h"
#include "Runtime/core/math/Vector3.h"

namespace StatePackerRecords
{
constexpr int32_t kViewIDRecordSize = 12;

// The three fields sit at offsets 0, 4 and 8 in this machine's byte order. Records stay in the
// state buffers; the stream gets the form made by the id's own Write.
void ViewIDToRecord(const NetworkViewID& id, uint8_t* record)
{
    std::memcpy(record, &id.levelPrefix, 4);
    std::memcpy(record + 4, &id.id, 4);
    std::memcpy(record + 8, &id.type, 4);
}

NetworkViewID ViewIDFromRecord(const uint8_t* record)
{
    NetworkViewID id;
    std::memcpy(&id.levelPrefix, record, 4);
    std::memcpy(&id.id, record + 4, 4);
    std::memcpy(&id.type, record + 8, 4);
    return id;
}

// Reverses four bytes in place: 01 02 03 04 becomes 04 03 02 01.
void SwapFourBytes(void* data)
{
    uint8_t* bytes = static_cast<uint8_t*>(data);
    std::swap(bytes[0], bytes[3]);
    std::swap(bytes[1], bytes[2]);
}
}

using namespace StatePackerRecords;

// A null previous state counts as size 0 whatever size is given, so every record taken from it is
// zeros. A null newState selects plain mode.
StatePacker::StatePacker(BitStream& stream, std::vector<uint8_t>* newState, const uint8_t* previousState,
                         int32_t previousSize, bool reading)
    : m_Stream(stream), m_PreviousState(previousState), m_PreviousSize(previousState != nullptr ? previousSize : 0),
      m_NewState(newState), m_Reading(reading)
{
}

StatePacker::StatePacker(BitStream& stream, bool reading) : m_Stream(stream), m_Reading(reading) {}

// With 2 bytes left and a size of 4, the first 2 bytes are copied and the other 2 are zero. The
// cursor still moves by 4, so later records also read as zeros instead of picking up bytes from
// the wrong place.
void StatePacker::TakePrevious(void* out, int32_t size)
{
    std::memset(out, 0, static_cast<size_t>(size));
    const int64_t available = static_cast<int64_t>(m_PreviousSize) - m_PreviousPosition;
    if (available > 0)
        std::memcpy(out, m_PreviousState + m_PreviousPosition, static_cast<size_t>(available < size ? available : size));
    m_PreviousPosition += size;
}

void StatePacker::AppendNew(const void* data, int32_t size)
{
    // The buffer grows only when the record ends past it; bytes already at the cursor are
    // overwritten.
    const size_t end = static_cast<size_t>(m_NewPosition) + static_cast<size_t>(size);
    if (m_NewState->size() < end)
        m_NewState->resize(end);
    if (size > 0)
        std::memcpy(m_NewState->data() + m_NewPosition, data, static_cast<size_t>(size));
    m_NewPosition += size;
}

template <int32_t Size>
void StatePacker::TakePreviousRecord(void* out)
{
    // The quick path needs the whole record to be present; a partial or missing one goes to
    // TakePrevious for its zero fill.
    if (m_PreviousPosition >= 0 && static_cast<int64_t>(m_PreviousSize) - m_PreviousPosition >= Size)
    {
        std::memcpy(out, m_PreviousState + m_PreviousPosition, Size);
        m_PreviousPosition += Size;
        return;
    }
    TakePrevious(out, Size);
}

template <int32_t Size>
void StatePacker::AppendNewRecord(const void* data)
{
    std::vector<uint8_t>& state = *m_NewState;
    // push_back can only add at the end, so the quick path needs the cursor to be exactly there,
    // with room for the whole record.
    if (static_cast<size_t>(m_NewPosition) == state.size() && state.capacity() - state.size() >= Size)
    {
        // Appending within the capacity: byte pushes that never reallocate.
        const uint8_t* bytes = static_cast<const uint8_t*>(data);
        for (int32_t index = 0; index < Size; ++index)
            state.push_back(bytes[index]);
        m_NewPosition += Size;
        return;
    }
    AppendNew(data, Size);
}

// On an empty stream this returns false with `changed` false and records the error, so the callers
// fall back to the previous value.
bool StatePacker::ReadChangeBit(bool& changed)
{
    changed = false;
    if (m_Stream.GetNumberOfUnreadBits() < 1)
    {
        m_NoErrors = false;
        return false;
    }
    m_Stream.ReadBit(changed);
    return true;
}

void StatePacker::WriteNumber(const void* data, uint32_t bitCount)
{
    // The swap is done on a copy, as the caller goes on using the value. A single byte has no
    // order to swap.
    if (bitCount == 32 && BitStream::DoEndianSwap())
    {
        uint8_t swapped[4];
        std::memcpy(swapped, data, 4);
        SwapFourBytes(swapped);
        m_Stream.WriteBits(swapped, 32);
        return;
    }
    m_Stream.WriteBits(static_cast<const uint8_t*>(data), bitCount);
}

bool StatePacker::ReadNumber(void* out, uint32_t bitCount)
{
    // Reading into a local buffer first leaves the caller's value untouched when the stream runs
    // out.
    uint8_t bytes[4] = {};
    if (!m_Stream.ReadBits(bytes, bitCount))
    {
        m_NoErrors = false;
        return false;
    }
    if (bitCount == 32 && BitStream::DoEndianSwap())
        SwapFourBytes(bytes);
    // Bits are rounded up to whole bytes: 8 bits copy 1 byte, 32 copy 4.
    std::memcpy(out, bytes, (bitCount + 7) / 8);
    return true;
}

template <class T>
void StatePacker::SerializeNumber(T& value)
{
    constexpr uint32_t kBits = sizeof(T) * 8;
    if (!IsDelta())
    {
        if (m_Reading)
            ReadNumber(&value, kBits);
        else
        {
            WriteNumber(&value, kBits);
            m_Changed = true;
        }
        return;
    }
    T previous;
    TakePreviousRecord<sizeof(T)>(&previous);
    if (m_Reading)
    {
        // The previous value stands unless a change bit and a complete number both arrive.
        T result = previous;
        bool changed = false;
        if (ReadChangeBit(changed) && changed)
        {
            T read = previous;
            if (ReadNumber(&read, kBits))
                result = read;
        }
        value = result;
        // The record is stored even after a failed read, so those that follow keep their offsets.
        AppendNewRecord<sizeof(T)>(&value);
        return;
    }
    // Compared bit for bit. With a previous int of 7, writing 7 costs one bit, while writing 8
    // costs 1 + 32 = 33.
    if (std::memcmp(&value, &previous, sizeof(T)) == 0)
    {
        m_Stream.Write0();
        AppendNewRecord<sizeof(T)>(&previous);
        return;
    }
    m_Stream.Write1();
    WriteNumber(&value, kBits);
    AppendNewRecord<sizeof(T)>(&value);
    m_Changed = true;
}

void StatePacker::Serialize(unsigned char& value)
{
    SerializeNumber(value);
}

void StatePacker::Serialize(int32_t& value)
{
    SerializeNumber(value);
}

// A bool takes one bit in both modes. A change bit would be no shorter than the value, so delta
// mode sends the value itself and uses the previous record only to detect a change or to replace a
// failed read.
void StatePacker::Serialize(bool& value)
{
    if (!IsDelta())
    {
        if (m_Reading)
        {
            if (!m_Stream.ReadBit(value))
                m_NoErrors = false;
        }
        else
        {
            m_Stream.WriteBit(value);
            m_Changed = true;
        }
        return;
    }
    uint8_t previous = 0;
    TakePreviousRecord<1>(&previous);
    if (m_Reading)
    {
        if (!m_Stream.ReadBit(value))
        {
            m_NoErrors = false;
            value = previous != 0;
        }
    }
    else
    {
        m_Stream.WriteBit(value);
        if (value != (previous != 0))
            m_Changed = true;
    }
    const uint8_t stored = value ? 1 : 0;
    AppendNewRecord<1>(&stored);
}

void StatePacker::Serialize(float& value, float maxDelta)
{
    if (!IsDelta())
    {
        if (m_Reading)
            ReadNumber(&value, 32);
        else
        {
            WriteNumber(&value, 32);
            m_Changed = true;
        }
        return;
    }
    float previous = 0.0f;
    TakePreviousRecord<4>(&previous);
    if (m_Reading)
    {
        float result = previous;
        bool changed = false;
        if (ReadChangeBit(changed) && changed)
        {
            float read = previous;
            if (ReadNumber(&read, 32))
                result = read;
        }
        value = result;
        AppendNewRecord<4>(&value);
        return;
    }
    // A NaN difference fails the comparison and so counts as a change.
    if (maxDelta >= 0.0f && std::fabs(value - previous) < maxDelta)
    {
        m_Stream.Write0();
        // The previous value is stored, not the current one, because that is what the reader still
        // has. Small steps therefore add up: with a maxDelta of 0.1 and a previous 1.0, 1.06 is
        // held back, but a following 1.12 is compared with 1.0 and sent.
        AppendNewRecord<4>(&previous);
        return;
    }
    m_Stream.Write1();
    WriteNumber(&value, 32);
    AppendNewRecord<4>(&value);
    m_Changed = true;
}

// Each component has its own record and change bit. With a positive maxDelta, a move along x alone
// costs 33 bits for x and one each for y and z, 35 in all.
void StatePacker::Serialize(Vector3f& value, float maxDelta)
{
    Serialize(value.x, maxDelta);
    Serialize(value.y, maxDelta);
    Serialize(value.z, maxDelta);
}

void StatePacker::Serialize(Quaternionf& value, float maxDelta)
{
    Serialize(value.x, maxDelta);
    Serialize(value.y, maxDelta);
    Serialize(value.z, maxDelta);
    Serialize(value.w, maxDelta);
}

void StatePacker::Serialize(NetworkViewID& value)
{
    if (!IsDelta())
    {
        if (m_Reading)
        {
            // Read into a separate id so that the caller's id changes only on success.
            NetworkViewID read;
            if (read.Read(m_Stream))
                value = read;
            else
                m_NoErrors = false;
        }
        else
        {
            if (!value.Write(m_Stream))
                m_NoErrors = false;
            m_Changed = true;
        }
        return;
    }
    uint8_t record[kViewIDRecordSize];
    TakePreviousRecord<kViewIDRecordSize>(record);
    const NetworkViewID previous = ViewIDFromRecord(record);
    if (m_Reading)
    {
        NetworkViewID result = previous;
        bool changed = false;
        if (ReadChangeBit(changed) && changed)
        {
            NetworkViewID read;
            if (read.Read(m_Stream))
                result = read;
            else
                m_NoErrors = false;
        }
        value = result;
    }
    else if (value == previous)
        m_Stream.Write0();
    else
    {
        m_Stream.Write1();
        if (!value.Write(m_Stream))
            m_NoErrors = false;
        m_Changed = true;
    }
    // Shared by both directions: after a read this is the received or the previous id, after a
    // write the caller's own.
    ViewIDToRecord(value, record);
    AppendNewRecord<kViewIDRecordSize>(record);
}

void StatePacker::Serialize(char* block, int32_t length)
{
    // A negative length is refused before the stream or either cursor is touched.
    if (length < 0)
    {
        m_NoErrors = false;
        return;
    }
    const uint32_t byteCount = static_cast<uint32_t>(length);
    if (!IsDelta())
    {
        if (m_Reading)
        {
            if (!m_Stream.ReadBytes(block, byteCount))
                m_NoErrors = false;
        }
        else
        {
            m_Stream.WriteBytes(block, byteCount);
            m_Changed = true;
        }
        return;
    }
    // The previous block: its length, then as many of its bytes as the state holds.
    int32_t previousLength = 0;
    TakePrevious(&previousLength, 4);
    const int64_t available = static_cast<int64_t>(m_PreviousSize) - m_PreviousPosition;
    // A recorded length of 5 with only 3 bytes left keeps 3. That can never count as the same
    // block, since both the kept and the recorded length must equal the new one.
    const int64_t kept = previousLength < 0 ? 0 : (previousLength < available ? previousLength : available);
    const uint8_t* previousBytes = m_PreviousState != nullptr && kept > 0 ? m_PreviousState + m_PreviousPosition : nullptr;
    // The cursor skips the recorded length, not the kept one, so it lands where the next record
    // belongs.
    if (previousLength > 0)
        m_PreviousPosition += previousLength;

    // Lengths and bytes decide, so a difference after a zero byte still counts.
    const bool sameAsPrevious = kept == length && previousLength == length &&
                                (length == 0 || std::memcmp(block, previousBytes, byteCount) == 0);
    if (m_Reading)
    {
        // The length is not sent, so the reader must pass the one the writer used. An unchanged
        // block is restored only if the previous one has that length; otherwise the caller's bytes
        // stay as they were.
        bool changed = false;
        if (ReadChangeBit(changed) && changed)
        {
            if (!m_Stream.ReadBytes(block, byteCount))
                m_NoErrors = false;
        }
        else if (previousBytes != nullptr && kept == length)
            std::memcpy(block, previousBytes, byteCount);
    }
    else if (sameAsPrevious)
        m_Stream.Write0();
    else
    {
        m_Stream.Write1();
        m_Stream.WriteBytes(block, byteCount);
        m_Changed = true;
    }
    // Storing the length lets the next pass step over a block of another size. A 5-byte block
    // makes a 9-byte record.
    AppendNew(&length, 4);
    AppendNew(block, length);
}
