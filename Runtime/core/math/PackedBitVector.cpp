/*
 * Packs floats, unsigned integers and quaternions into a byte array with no padding between items,
 * and unpacks them again. A pack method settles the bit widths, has SizeBitData size and zero
 * m_Data, then streams its codes through a BitWriter; the matching unpack method reads them back
 * in the same order through a BitReader. Nothing in the data tells which form it holds, so the
 * caller has to pair the methods. Float codes mean something only together with m_Start, m_Range
 * and m_BitSize. Destinations belong to the caller and need room for the items read.
 */
#include "Runtime/core/math/PackedBitVector.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace
{
// Appends values lowest bit first, so a value may straddle two or more bytes. It only ORs ones in
// and never grows the vector: the buffer must already be zeroed and long enough, which SizeBitData
// sees to. Writing 3 and then 5 at 3 bits each gives the byte 3 + (5 << 3) = 43.
class BitWriter
{
public:
    explicit BitWriter(std::vector<uint8_t>& bytes) : m_Bytes(bytes) {}
    void Write(uint32_t value, int bits)
    {
        for (int i = 0; i < bits; ++i, ++m_Position)
        {
            if ((value >> i) & 1u)
                m_Bytes[m_Position >> 3] |= static_cast<uint8_t>(1u << (m_Position & 7));
        }
    }

private:
    std::vector<uint8_t>& m_Bytes;
    uint64_t m_Position = 0;
};

// Reads each value from one 64-bit window (a value and its bit offset take at most 39 bits);
// bytes past the end read as zero.
class BitReader
{
public:
    BitReader(const std::vector<uint8_t>& bytes, uint64_t position) : m_Bytes(bytes), m_Position(position) {}
    uint32_t Read(int bits)
    {
        if (bits == 0)
            return 0;
        const uint64_t byte = m_Position >> 3;
        const unsigned shift = static_cast<unsigned>(m_Position & 7);
        m_Position += static_cast<uint64_t>(bits);
        uint64_t window = 0;
        const size_t size = m_Bytes.size();
        // The 8-byte copy needs 8 bytes ahead; nearer the end only the remaining ones are copied
        // over the zeroed window. The shift below expects the first byte in the low bits, as a
        // little-endian machine places it, to match the order of BitWriter.
        if (byte + 8 <= size)
            std::memcpy(&window, m_Bytes.data() + byte, 8);
        else if (byte < size)
            std::memcpy(&window, m_Bytes.data() + byte, static_cast<size_t>(size - byte));
        const uint64_t mask = bits >= 32 ? 0xFFFFFFFFull : (1ull << bits) - 1;
        return static_cast<uint32_t>((window >> shift) & mask);
    }

private:
    const std::vector<uint8_t>& m_Bytes;
    uint64_t m_Position;
};

uint32_t MaxValueOfBits(int bits)
{
    // Shifting a 32-bit value by 32 is undefined, so full width has its own case; 9 bits give 511.
    return bits >= 32 ? 0xFFFFFFFFu : (1u << bits) - 1u;
}

// Replaces the old contents with zeros, as BitWriter needs, and rounds up to whole bytes: 3 items
// of 3 bits are 9 bits, and (9 + 7) / 8 gives 2 bytes.
void SizeBitData(std::vector<uint8_t>& data, uint64_t itemCount, int bits)
{
    data.assign(static_cast<size_t>((itemCount * static_cast<uint64_t>(bits) + 7) / 8), 0);
}

// The largest value sets one bit size for the whole array: 3, 5 and 0 take 3 bits each. All zeros,
// or an empty array, give 0 bits and no bytes, and the item count alone brings the zeros back.
// m_Range and m_Start keep their former values, since the integer form does not use them.
template <class Value>
void PackIntegers(PackedBitVector& vector, const Value* values, int count)
{
    uint32_t largest = 0;
    for (int i = 0; i < count; ++i)
        largest = std::max<uint32_t>(largest, values[i]);
    vector.m_NumItems = static_cast<uint32_t>(std::max(count, 0));
    vector.m_BitSize = static_cast<uint8_t>(BitsForValue(largest));
    SizeBitData(vector.m_Data, vector.m_NumItems, vector.m_BitSize);
    BitWriter writer(vector.m_Data);
    for (int i = 0; i < count; ++i)
        writer.Write(values[i], vector.m_BitSize);
}

template <class Value>
void UnpackIntegers(const PackedBitVector& vector, Value* destination)
{
    BitReader reader(vector.m_Data, 0);
    const int bits = std::min<int>(vector.m_BitSize, 32);
    for (uint32_t i = 0; i < vector.m_NumItems; ++i)
        destination[i] = static_cast<Value>(reader.Read(bits));
}
}

// Exact where single precision would round: ceil(log2(largest + 1)).
int BitsForValue(uint32_t value)
{
    int bits = 0;
    // The width test comes first so that the shift never reaches 32. 255 gives 8 bits and 256
    // gives 9.
    while (bits < 32 && (value >> bits) != 0)
        ++bits;
    return bits;
}

void PackedBitVector::Clear()
{
    m_NumItems = 0;
    m_Range = 0.0f;
    m_Start = 0.0f;
    m_Data.clear();
    m_BitSize = 0;
}

// Ten items of 5 bits are 50 bits and need 7 bytes; surplus bytes are accepted. The unpack methods
// do not call this, and missing bytes reach them as zero bits, so a caller that must tell short
// data from real zeros has to ask here first.
bool PackedBitVector::IsConsistent(bool quaternions) const
{
    const uint64_t bits = quaternions ? 32 : m_BitSize;
    if (!quaternions && m_BitSize > 32)
        return false;
    return m_Data.size() >= (static_cast<uint64_t>(m_NumItems) * bits + 7) / 8;
}

// Goes over the source twice: once to find the range, once to store each value as its truncated
// position within it. With 8 bits over 0 to 1, the value 0.5 scales to 127.5, is stored as 127 and
// decodes to about 0.498.
void PackedBitVector::PackFloats(const float* source, int itemsPerChunk, int chunkStride, int chunkCount,
                                 int bitSize, bool widenByRange)
{
    float minimum = std::numeric_limits<float>::infinity();
    float maximum = -std::numeric_limits<float>::infinity();
    const uint8_t* bytes = reinterpret_cast<const uint8_t*>(source);
    for (int chunk = 0; chunk < chunkCount; ++chunk)
    {
        const float* items = reinterpret_cast<const float*>(bytes + static_cast<size_t>(chunk) * chunkStride);
        for (int i = 0; i < itemsPerChunk; ++i)
        {
            // The order of the arguments matters: std::min and std::max return the first one when
            // the comparison is false, so a NaN item leaves the running bounds as they are.
            minimum = std::min(minimum, items[i]);
            maximum = std::max(maximum, items[i]);
        }
    }
    if (chunkCount <= 0 || itemsPerChunk <= 0)
        minimum = maximum = 0.0f;
    m_Range = maximum - minimum;
    m_Start = minimum;

    // With widening, bitSize is the precision for a range of 1, and the step size stays about the
    // same for other ranges. At 8 bits a range of 10 adds ceil(3.32) = 4 and gives 12 bits, while
    // a range of 0.25 takes 2 away and gives 6.
    int bits = bitSize;
    if (widenByRange)
    {
        // A range of 0 has no logarithm: such items need no bits at all.
        if (m_Range > 0.0f)
            bits += static_cast<int>(std::ceil(std::log2(m_Range)));
        else
            bits = 0;
    }
    bits = std::clamp(bits, 0, 32);
    m_BitSize = static_cast<uint8_t>(bits);
    m_NumItems = static_cast<uint32_t>(std::max(itemsPerChunk, 0) * std::max(chunkCount, 0));
    SizeBitData(m_Data, m_NumItems, bits);

    BitWriter writer(m_Data);
    const double scale = m_Range != 0.0f ? 1.0 / static_cast<double>(m_Range) : 0.0;
    const uint32_t maxValue = MaxValueOfBits(bits);
    for (int chunk = 0; chunk < chunkCount; ++chunk)
    {
        const float* items = reinterpret_cast<const float*>(bytes + static_cast<size_t>(chunk) * chunkStride);
        for (int i = 0; i < itemsPerChunk; ++i)
        {
            // A value that is no number, or one of a range that is not finite, has no place in the
            // range and stores 0 (the start) rather than an undefined conversion.
            uint32_t q = 0;
            const double n = (static_cast<double>(items[i]) - m_Start) * scale;
            if (n > 0.0)
                q = static_cast<uint32_t>(static_cast<double>(maxValue) * std::min(n, 1.0));
            writer.Write(q, bits);
        }
    }
}

// firstItem counts floats, not chunks, while chunkStride is in bytes. Only the first itemsPerChunk
// floats of each destination chunk are written, so other vertex data in between survives.
void PackedBitVector::UnpackFloats(float* destination, int itemsPerChunk, int chunkStride, int firstItem,
                                   int chunkCount) const
{
    if (itemsPerChunk <= 0)
        return;
    if (chunkCount < 0)
        chunkCount = static_cast<int>(m_NumItems / static_cast<uint32_t>(itemsPerChunk));
    const int bits = std::min<int>(m_BitSize, 32);
    BitReader reader(m_Data, static_cast<uint64_t>(std::max(firstItem, 0)) * bits);
    // Codes per unit of value: a range of 10 at 8 bits gives 25.5, so with a start of -5 the code
    // 51 becomes 51 / 25.5 - 5 = -3. For a zero range the result is not used.
    const float divisor = (1.0f / m_Range) * static_cast<float>(MaxValueOfBits(bits));
    // No bits or no range: every item is the start.
    const bool constant = bits == 0 || m_Range == 0.0f;
    uint8_t* bytes = reinterpret_cast<uint8_t*>(destination);
    for (int chunk = 0; chunk < chunkCount; ++chunk)
    {
        float* items = reinterpret_cast<float*>(bytes + static_cast<size_t>(chunk) * chunkStride);
        for (int i = 0; i < itemsPerChunk; ++i)
        {
            const uint32_t q = reader.Read(bits);
            items[i] = constant ? m_Start : static_cast<float>(q) / divisor + m_Start;
        }
    }
}

void PackedBitVector::PackInts(const uint32_t* values, int count)
{
    PackIntegers(*this, values, count);
}

void PackedBitVector::PackInts16(const uint16_t* values, int count)
{
    PackIntegers(*this, values, count);
}

void PackedBitVector::UnpackInts(uint32_t* destination) const
{
    UnpackIntegers(*this, destination);
}

// Each value is cut to its low 16 bits, so items packed wider than that need UnpackInts.
void PackedBitVector::UnpackInts16(uint16_t* destination) const
{
    UnpackIntegers(*this, destination);
}

// Drops the component of largest magnitude and keeps its index and sign, because the other three
// determine it when the quaternion has unit length; the input must therefore be normalised.
// Dropping the largest also keeps the decoder's square root away from 0, where rounding errors
// would grow. m_BitSize is 0 here because the field widths are fixed.
void PackedBitVector::PackQuats(const Quaternionf* values, int count)
{
    m_NumItems = static_cast<uint32_t>(std::max(count, 0));
    m_BitSize = 0;
    SizeBitData(m_Data, m_NumItems, 32);
    BitWriter writer(m_Data);
    for (int q = 0; q < count; ++q)
    {
        const float components[4] = {values[q].x, values[q].y, values[q].z, values[q].w};
        int largest = 0;
        for (int i = 1; i < 4; ++i)
        {
            if (std::fabs(components[i]) > std::fabs(components[largest]))
                largest = i;
        }
        const uint32_t code = static_cast<uint32_t>(largest) | (components[largest] < 0.0f ? 4u : 0u);
        writer.Write(code, 3);
        for (int i = 0; i < 4; ++i)
        {
            if (i == largest)
                continue;
            // The component after the dropped one, counting round from w to x, gets the 9 bits.
            // Both decoders repeat this rule and must change with it. For (0, 0, 0, 1) the header
            // is 3, x stores 255 in 9 bits, and y and z store 511 in 10.
            const int bits = i == (largest + 1) % 4 ? 9 : 10;
            const float half = (components[i] + 1.0f) * 0.5f;
            // Not a number stores as 0 rather than through an undefined conversion.
            const float n = std::isnan(half) ? 0.0f : std::clamp(half, 0.0f, 1.0f);
            writer.Write(static_cast<uint32_t>(static_cast<float>(MaxValueOfBits(bits)) * n), bits);
        }
    }
}

void PackedBitVector::UnpackQuats(Quaternionf* destination) const
{
    BitReader reader(m_Data, 0);
    for (uint32_t q = 0; q < m_NumItems; ++q)
    {
        const uint32_t code = reader.Read(3);
        const int largest = static_cast<int>(code & 3u);
        float components[4] = {0, 0, 0, 0};
        double sum = 0.0;
        for (int i = 0; i < 4; ++i)
        {
            if (i == largest)
                continue;
            const int bits = i == (largest + 1) % 4 ? 9 : 10;
            // Maps the code back to -1 to 1. Zero does not return exactly: 255 in 9 bits gives 255
            // / 255.5 - 1, about -0.002.
            const double value = reader.Read(bits) / (static_cast<double>(MaxValueOfBits(bits)) * 0.5) - 1.0;
            components[i] = static_cast<float>(value);
            sum += static_cast<double>(components[i]) * components[i];
        }
        const double rest = std::sqrt(std::max(0.0, 1.0 - sum));
        components[largest] = static_cast<float>((code & 4u) != 0 ? -rest : rest);
        destination[q] = Quaternionf(components[0], components[1], components[2], components[3]);
    }
}

// Reads the same bits as UnpackQuats but sums the squares and takes the root in single precision,
// so the rebuilt component can differ in its last digits.
void PackedBitVector::DecodeQuaternions(Quaternionf* destination) const
{
    BitReader reader(m_Data, 0);
    for (uint32_t q = 0; q < m_NumItems; ++q)
    {
        const uint32_t code = reader.Read(3);
        const int largest = static_cast<int>(code & 3u);
        float components[4] = {0, 0, 0, 0};
        float sum = 0.0f;
        for (int i = 0; i < 4; ++i)
        {
            if (i == largest)
                continue;
            const int bits = i == (largest + 1) % 4 ? 9 : 10;
            components[i] =
                static_cast<float>(reader.Read(bits) / (static_cast<double>(MaxValueOfBits(bits)) * 0.5) - 1.0);
            sum += components[i] * components[i];
        }
        // Not renormalised; a sum above 1 (corrupt data) gives 0 rather than a NaN.
        const float rest = std::sqrt(std::max(0.0f, 1.0f - sum));
        components[largest] = (code & 4u) != 0 ? -rest : rest;
        destination[q] = Quaternionf(components[0], components[1], components[2], components[3]);
    }
}

// Handles a tightly packed array with a fixed bit size. It scales in single precision where
// PackFloats uses double, so the two can produce different codes for the same values.
void PackedBitVector::EncodeFloats(const float* values, int count, int bits)
{
    count = std::max(count, 0);
    bits = std::clamp(bits, 0, 32);
    float minimum = std::numeric_limits<float>::infinity();
    float maximum = -std::numeric_limits<float>::infinity();
    for (int i = 0; i < count; ++i)
    {
        minimum = std::min(minimum, values[i]);
        maximum = std::max(maximum, values[i]);
    }
    m_Start = minimum;
    m_Range = maximum - minimum;
    m_NumItems = static_cast<uint32_t>(count);
    m_BitSize = static_cast<uint8_t>(bits);
    SizeBitData(m_Data, m_NumItems, bits);
    BitWriter writer(m_Data);
    const float scale = 1.0f / m_Range;
    const uint32_t maxValue = MaxValueOfBits(bits);
    for (int i = 0; i < count; ++i)
    {
        uint32_t q = 0;
        if (m_Range != 0.0f)
        {
            float t = (values[i] - m_Start) * scale;
            // Infinite or undefined slopes make t not a number: limited before the conversion.
            t = std::isnan(t) ? 0.0f : std::clamp(t, 0.0f, 1.0f);
            const float scaled = static_cast<float>(maxValue) * t;
            // At 32 bits maxValue rounds up to 4294967296 as a float, which no uint32_t holds; the
            // comparison hands out the top code without converting it.
            q = scaled >= static_cast<float>(maxValue) ? maxValue : static_cast<uint32_t>(scaled);
        }
        writer.Write(q, bits);
    }
}

void PackedBitVector::DecodeFloats(float* destination) const
{
    const int bits = std::min<int>(m_BitSize, 32);
    BitReader reader(m_Data, 0);
    const float divisor = (1.0f / m_Range) * static_cast<float>(MaxValueOfBits(bits));
    const bool constant = bits == 0 || m_Range == 0.0f;
    for (uint32_t i = 0; i < m_NumItems; ++i)
    {
        const uint32_t q = reader.Read(bits);
        destination[i] = constant ? m_Start : static_cast<float>(q) / divisor + m_Start;
    }
}
