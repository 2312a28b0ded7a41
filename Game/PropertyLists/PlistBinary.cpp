// The binary form: "bplist00", the objects, the offset table and a 32-byte trailer. Every offset,
// reference, count and width read is checked against the input, and a reference back into the
// objects being read (a cycle), nesting deeper than 512 or an input that unfolds (through shared
// references) into more than 2^18 values or 64 MiB of text and data fails as a format error.
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>

#include "Game/PropertyLists/PlistForms.h"
#include "Platform/Text/UTF8Encoding.h"

namespace Corvane::Speck::PlistForms
{
namespace
{
constexpr size_t kTrailerSize = 32;
constexpr const char kHeader[] = "bplist00";
constexpr size_t kHeaderSize = 8;
constexpr int kMaxBinaryDepth = 512;
constexpr size_t kMaxValues = size_t(1) << 18;
constexpr uint64_t kMaxPayloadBytes = uint64_t(64) << 20;

[[noreturn]] void Malformed(const std::string& what)
{
    throw PlistError("The binary property list is malformed: " + what);
}

class BinaryReader
{
public:
    explicit BinaryReader(const std::vector<uint8_t>& bytes) : m_Bytes(bytes) {}

    PlistValue Read()
    {
        ParseTrailer();
        ParseOffsetTable();
        if (m_ObjectCount == 0)
            Malformed("no objects");
        m_InProgress.assign(m_ObjectCount, false);
        return ParseObject(0, 0);
    }

private:
    uint64_t BigEndian(size_t at, size_t width) const
    {
        if (width == 0 || width > 8 || at > m_Bytes.size() || m_Bytes.size() - at < width)
            Malformed("a number runs past the end");
        uint64_t value = 0;
        for (size_t i = 0; i < width; ++i)
            value = (value << 8) | m_Bytes[at + i];
        return value;
    }

    void ParseTrailer()
    {
        if (m_Bytes.size() < kHeaderSize + kTrailerSize)
            Malformed("too short for its trailer");
        const size_t trailer = m_Bytes.size() - kTrailerSize;
        m_OffsetByteSize = m_Bytes[trailer + 6];
        m_ObjRefSize = m_Bytes[trailer + 7];
        m_ObjectCount = static_cast<uint32_t>(BigEndian(trailer + 12, 4));
        m_OffsetTableOffset = BigEndian(trailer + 24, 8);
        if (m_OffsetByteSize == 0 || m_OffsetByteSize > 8 || m_ObjRefSize == 0 || m_ObjRefSize > 8)
            Malformed("offset or reference width outside 1 to 8 bytes");
        if (m_OffsetTableOffset < kHeaderSize || m_OffsetTableOffset > trailer ||
            (trailer - m_OffsetTableOffset) / m_OffsetByteSize < m_ObjectCount)
            Malformed("the offset table does not fit before the trailer");
    }

    void ParseOffsetTable()
    {
        m_Offsets.reserve(m_ObjectCount);
        for (uint32_t i = 0; i < m_ObjectCount; ++i)
        {
            const uint64_t offset = BigEndian(m_OffsetTableOffset + size_t(i) * m_OffsetByteSize, m_OffsetByteSize);
            if (offset < kHeaderSize || offset >= m_OffsetTableOffset)
                Malformed("an object offset outside the object table");
            m_Offsets.push_back(static_cast<size_t>(offset));
        }
    }

    // The bytes an object may use: from its offset up to the offset table.
    void Need(size_t at, uint64_t count) const
    {
        if (at > m_OffsetTableOffset || m_OffsetTableOffset - at < count)
            Malformed("an object runs past the object table");
    }

    void CountPayload(uint64_t bytes)
    {
        m_PayloadBytes += bytes;
        if (m_PayloadBytes > kMaxPayloadBytes)
            Malformed("more than 64 MiB of text and data");
    }

    // The count in the marker's low bits, or the integer object after it; `at` moves past it.
    uint64_t ReadCount(uint8_t marker, size_t& at) const
    {
        const uint8_t low = marker & 0x0F;
        if (low < 15)
            return low;
        Need(at, 1);
        const uint8_t intMarker = m_Bytes[at];
        if ((intMarker & 0xF0) != 0x10 || (intMarker & 0x0F) > 3)
            Malformed("a count that is not an integer of 1 to 8 bytes");
        const size_t width = size_t(1) << (intMarker & 0x0F);
        Need(at + 1, width);
        const uint64_t count = BigEndian(at + 1, width);
        at += 1 + width;
        return count;
    }

    uint32_t ReadReference(size_t at) const
    {
        const uint64_t reference = BigEndian(at, m_ObjRefSize);
        if (reference >= m_ObjectCount)
            Malformed("a reference to an object that does not exist");
        return static_cast<uint32_t>(reference);
    }

    PlistValue ParseObject(uint32_t number, int depth)
    {
        if (depth > kMaxBinaryDepth)
            Malformed("nested deeper than 512");
        if (m_InProgress[number])
            Malformed("an object contains itself");
        if (++m_Values > kMaxValues)
            Malformed("more than 2^18 values");
        m_InProgress[number] = true;
        PlistValue value = ParseAt(m_Offsets[number], depth);
        m_InProgress[number] = false;
        return value;
    }

    PlistValue ParseAt(size_t at, int depth)
    {
        Need(at, 1);
        const uint8_t marker = m_Bytes[at];
        const uint8_t low = marker & 0x0F;
        size_t payload = at + 1;
        switch (marker >> 4)
        {
        case 0x0:
            if (marker == 0x00)
                return PlistNull{};
            return marker == 0x09;
        case 0x1:
        {
            if (low > 3)
                Malformed("an integer wider than 8 bytes");
            const size_t width = size_t(1) << low;
            Need(payload, width);
            return static_cast<int32_t>(static_cast<uint32_t>(BigEndian(payload, width)));
        }
        case 0x2:
        {
            const size_t width = size_t(1) << std::min<uint8_t>(low, 4);
            if (width != 4 && width != 8)
                Malformed("a real of neither 4 nor 8 bytes");
            Need(payload, width);
            const uint64_t bits = BigEndian(payload, width);
            if (width == 4)
                return static_cast<double>(std::bit_cast<float>(static_cast<uint32_t>(bits)));
            return std::bit_cast<double>(bits);
        }
        case 0x3:
        {
            Need(payload, 8);
            const PlistDate date =
                PlistDateConverter::ConvertFromAppleTimeStamp(std::bit_cast<double>(BigEndian(payload, 8)));
            if (!date.IsRepresentable())
                Malformed("a date outside the years 1 to 9999");
            return date;
        }
        case 0x4:
        {
            const uint64_t count = ReadCount(marker, payload);
            Need(payload, count);
            CountPayload(count);
            return PlistData(m_Bytes.begin() + payload, m_Bytes.begin() + payload + count);
        }
        case 0x5:
        {
            const uint64_t count = ReadCount(marker, payload);
            Need(payload, count);
            CountPayload(count);
            std::string text;
            text.reserve(count);
            // ASCII: a byte above 127 reads as '?'.
            for (uint64_t i = 0; i < count; ++i)
                text += m_Bytes[payload + i] < 0x80 ? char(m_Bytes[payload + i]) : '?';
            return text;
        }
        case 0x6:
        {
            const uint64_t count = ReadCount(marker, payload);
            if (count > std::numeric_limits<uint64_t>::max() / 2)
                Malformed("a string longer than its input");
            Need(payload, count * 2);
            CountPayload(count * 2);
            return Utf16BigEndianToUtf8(payload, count);
        }
        case 0xA:
        {
            const uint64_t count = ReadCount(marker, payload);
            if (count > m_OffsetTableOffset / m_ObjRefSize)
                Malformed("an array longer than its input");
            Need(payload, count * m_ObjRefSize);
            PlistArray array;
            array.reserve(count);
            for (uint64_t i = 0; i < count; ++i)
                array.push_back(ParseObject(ReadReference(payload + i * m_ObjRefSize), depth + 1));
            return array;
        }
        case 0xD:
        {
            const uint64_t count = ReadCount(marker, payload);
            if (count > m_OffsetTableOffset / m_ObjRefSize / 2)
                Malformed("a dictionary longer than its input");
            Need(payload, count * 2 * m_ObjRefSize);
            PlistDict dict;
            dict.reserve(count);
            for (uint64_t i = 0; i < count; ++i)
            {
                PlistValue key = ParseObject(ReadReference(payload + i * m_ObjRefSize), depth + 1);
                if (!key.Is<std::string>())
                    throw PlistError("A dictionary key is not a string");
                for (const auto& [existing, unused] : dict)
                {
                    if (existing == key.As<std::string>())
                        throw PlistError("An item with the same key has already been added.");
                }
                PlistValue item = ParseObject(ReadReference(payload + (count + i) * m_ObjRefSize), depth + 1);
                dict.emplace_back(key.As<std::string>(), std::move(item));
            }
            return dict;
        }
        default:
            throw PlistError("This type is not supported");
        }
    }

    std::string Utf16BigEndianToUtf8(size_t at, uint64_t units) const
    {
        std::string text;
        for (uint64_t i = 0; i < units; ++i)
        {
            uint32_t code = static_cast<uint32_t>(BigEndian(at + i * 2, 2));
            if (code >= 0xD800 && code < 0xDC00 && i + 1 < units)
            {
                const uint32_t next = static_cast<uint32_t>(BigEndian(at + (i + 1) * 2, 2));
                if (next >= 0xDC00 && next < 0xE000)
                {
                    code = 0x10000 + ((code - 0xD800) << 10) + (next - 0xDC00);
                    ++i;
                }
            }
            if (code >= 0xD800 && code < 0xE000)
                code = 0xFFFD;
            AppendUTF8(text, code);
        }
        return text;
    }

    const std::vector<uint8_t>& m_Bytes;
    std::vector<size_t> m_Offsets;
    std::vector<bool> m_InProgress;
    uint32_t m_ObjectCount = 0;
    size_t m_ObjRefSize = 0;
    size_t m_OffsetByteSize = 0;
    uint64_t m_OffsetTableOffset = 0;
    size_t m_Values = 0;
    uint64_t m_PayloadBytes = 0;
};

// UTF-8 to UTF-16 code units; an invalid sequence becomes U+FFFD.
std::vector<uint16_t> Utf8ToUtf16(const std::string& text)
{
    std::vector<uint16_t> units;
    for (size_t i = 0; i < text.size();)
    {
        const uint8_t lead = static_cast<uint8_t>(text[i]);
        const int length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
        uint32_t code = 0xFFFD;
        if (length == 1)
        {
            code = lead;
        }
        else if (length > 1 && i + length <= text.size())
        {
            code = lead & (0xFF >> (length + 1));
            bool valid = true;
            for (int k = 1; k < length; ++k)
            {
                const uint8_t next = static_cast<uint8_t>(text[i + k]);
                valid = valid && (next & 0xC0) == 0x80;
                code = (code << 6) | (next & 0x3F);
            }
            if (!valid || code > 0x10FFFF || (code >= 0xD800 && code < 0xE000))
                code = 0xFFFD;
        }
        i += length > 0 && i + length <= text.size() ? length : 1;
        if (code >= 0x10000)
        {
            units.push_back(static_cast<uint16_t>(0xD800 + ((code - 0x10000) >> 10)));
            units.push_back(static_cast<uint16_t>(0xDC00 + ((code - 0x10000) & 0x3FF)));
        }
        else
        {
            units.push_back(static_cast<uint16_t>(code));
        }
    }
    return units;
}

size_t BytesToHold(uint64_t value)
{
    size_t bytes = 1;
    while (bytes < 8 && (value >> (bytes * 8)) != 0)
        ++bytes;
    return bytes;
}

class BinaryWriter
{
public:
    std::vector<uint8_t> Write(const PlistValue& top)
    {
        const uint64_t count = CountObjects(top);
        m_ObjRefSize = BytesToHold(count - 1);
        m_Bytes.assign(kHeader, kHeader + kHeaderSize);
        m_Offsets.resize(count);
        m_NextNumber = 1;
        Compose(top, 0);

        const uint64_t offsetTable = m_Bytes.size();
        uint64_t highestOffset = 0;
        for (uint64_t offset : m_Offsets)
            highestOffset = std::max(highestOffset, offset);
        const size_t offsetByteSize = BytesToHold(highestOffset);
        for (uint64_t offset : m_Offsets)
            PutBigEndian(offset, offsetByteSize);
        m_Bytes.insert(m_Bytes.end(), 6, 0);
        m_Bytes.push_back(static_cast<uint8_t>(offsetByteSize));
        m_Bytes.push_back(static_cast<uint8_t>(m_ObjRefSize));
        PutBigEndian(count, 8);
        PutBigEndian(0, 8);
        PutBigEndian(offsetTable, 8);
        return std::move(m_Bytes);
    }

private:
    static uint64_t CountObjects(const PlistValue& value)
    {
        uint64_t count = 1;
        if (const auto* dict = std::get_if<PlistDict>(&value.Get()))
        {
            for (const auto& [key, item] : *dict)
                count += 1 + CountObjects(item);
        }
        else if (const auto* array = std::get_if<PlistArray>(&value.Get()))
        {
            for (const PlistValue& item : *array)
                count += CountObjects(item);
        }
        return count;
    }

    void PutBigEndian(uint64_t value, size_t width)
    {
        for (size_t i = width; i-- > 0;)
            m_Bytes.push_back(static_cast<uint8_t>(value >> (i * 8)));
    }

    void PutInteger(int32_t value)
    {
        if (value < 0)
        {
            m_Bytes.push_back(0x13);
            PutBigEndian(static_cast<uint64_t>(static_cast<int64_t>(value)), 8);
            return;
        }
        const size_t width = value <= 0xFF ? 1 : value <= 0xFFFF ? 2 : 4;
        m_Bytes.push_back(static_cast<uint8_t>(0x10 | std::countr_zero(width)));
        PutBigEndian(static_cast<uint64_t>(value), width);
    }

    void PutMarkerWithCount(uint8_t kind, uint64_t count)
    {
        if (count < 15)
        {
            m_Bytes.push_back(static_cast<uint8_t>((kind << 4) | count));
            return;
        }
        m_Bytes.push_back(static_cast<uint8_t>((kind << 4) | 0x0F));
        if (count > static_cast<uint64_t>(std::numeric_limits<int32_t>::max()))
            throw PlistError("A collection too large for a binary property list");
        PutInteger(static_cast<int32_t>(count));
    }

    // Writes object `number` and everything below it, numbering depth-first: a dictionary's keys
    // right after it, then its values, each followed by its own objects.
    void Compose(const PlistValue& value, uint64_t number)
    {
        m_Offsets[number] = m_Bytes.size();
        const PlistValue::Storage& storage = value.Get();
        if (const auto* dict = std::get_if<PlistDict>(&storage))
        {
            std::vector<uint64_t> keyNumbers;
            for (size_t i = 0; i < dict->size(); ++i)
                keyNumbers.push_back(m_NextNumber++);
            std::vector<uint64_t> valueNumbers;
            PutMarkerWithCount(0xD, dict->size());
            const size_t references = m_Bytes.size();
            m_Bytes.resize(references + dict->size() * 2 * m_ObjRefSize);
            for (size_t i = 0; i < dict->size(); ++i)
                WriteReferenceAt(references + i * m_ObjRefSize, keyNumbers[i]);
            for (size_t i = 0; i < dict->size(); ++i)
                Compose((*dict)[i].first, keyNumbers[i]);
            for (size_t i = 0; i < dict->size(); ++i)
            {
                const uint64_t itemNumber = m_NextNumber++;
                WriteReferenceAt(references + (dict->size() + i) * m_ObjRefSize, itemNumber);
                Compose((*dict)[i].second, itemNumber);
            }
        }
        else if (const auto* array = std::get_if<PlistArray>(&storage))
        {
            PutMarkerWithCount(0xA, array->size());
            const size_t references = m_Bytes.size();
            m_Bytes.resize(references + array->size() * m_ObjRefSize);
            for (size_t i = 0; i < array->size(); ++i)
            {
                const uint64_t itemNumber = m_NextNumber++;
                WriteReferenceAt(references + i * m_ObjRefSize, itemNumber);
                Compose((*array)[i], itemNumber);
            }
        }
        else if (const auto* data = std::get_if<PlistData>(&storage))
        {
            PutMarkerWithCount(0x4, data->size());
            m_Bytes.insert(m_Bytes.end(), data->begin(), data->end());
        }
        else if (const auto* real = std::get_if<double>(&storage))
        {
            if (*real == 0.0)
            {
                m_Bytes.push_back(0x22);
                PutBigEndian(0, 4);
            }
            else
            {
                m_Bytes.push_back(0x23);
                PutBigEndian(std::bit_cast<uint64_t>(*real), 8);
            }
        }
        else if (const auto* integer = std::get_if<int32_t>(&storage))
        {
            PutInteger(*integer);
        }
        else if (const auto* text = std::get_if<std::string>(&storage))
        {
            PutString(*text);
        }
        else if (const auto* date = std::get_if<PlistDate>(&storage))
        {
            m_Bytes.push_back(0x33);
            PutBigEndian(std::bit_cast<uint64_t>(PlistDateConverter::ConvertToAppleTimeStamp(*date)), 8);
        }
        else if (const auto* flag = std::get_if<bool>(&storage))
        {
            m_Bytes.push_back(*flag ? 0x09 : 0x08);
        }
        else
        {
            throw PlistError("Value type '" + ValueTypeName(value) + "' is unhandled");
        }
    }

    // ASCII as one byte a character; anything else as UTF-16 units, big-endian, so no character
    // reads back as another.
    void PutString(const std::string& text)
    {
        const bool ascii = std::all_of(text.begin(), text.end(), [](char c) { return static_cast<uint8_t>(c) < 0x80; });
        if (ascii)
        {
            PutMarkerWithCount(0x5, text.size());
            m_Bytes.insert(m_Bytes.end(), text.begin(), text.end());
            return;
        }
        const std::vector<uint16_t> units = Utf8ToUtf16(text);
        PutMarkerWithCount(0x6, units.size());
        for (uint16_t unit : units)
            PutBigEndian(unit, 2);
    }

    void WriteReferenceAt(size_t at, uint64_t number)
    {
        for (size_t i = 0; i < m_ObjRefSize; ++i)
            m_Bytes[at + i] = static_cast<uint8_t>(number >> ((m_ObjRefSize - 1 - i) * 8));
    }

    std::vector<uint8_t> m_Bytes;
    std::vector<uint64_t> m_Offsets;
    uint64_t m_NextNumber = 1;
    size_t m_ObjRefSize = 1;
};
}

PlistValue ReadBinary(const std::vector<uint8_t>& bytes)
{
    return BinaryReader(bytes).Read();
}

std::vector<uint8_t> WriteBinary(const PlistValue& value)
{
    return BinaryWriter().Write(value);
}
}
