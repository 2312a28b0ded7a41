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
// The reader and the writer share this layout, counted from the trailer's first byte: byte 6 is
// the offset width, byte 7 the reference width, bytes 8 to 15 the object count, bytes 16 to 23 the
// top object's number and bytes 24 to 31 the position of the offset table. Numbers are big-endian.
constexpr size_t kTrailerSize = 32;
constexpr const char kHeader[] = "bplist00";
// One less than sizeof(kHeader), which also counts the terminating zero; that zero must not reach
// the output.
constexpr size_t kHeaderSize = 8;
constexpr int kMaxBinaryDepth = 512;
// Counts visits, not stored objects. In a chain of 18 arrays that each list the next one twice,
// ending in one leaf, 19 stored objects unfold into 2^19 - 1 values, so a limit on the object
// count alone would not bound the work.
constexpr size_t kMaxValues = size_t(1) << 18;
constexpr uint64_t kMaxPayloadBytes = uint64_t(64) << 20;

// Marked noreturn because callers go straight on after a failed check and use the value as if it
// were in range.
[[noreturn]] void Malformed(const std::string& what)
{
    throw PlistError("The binary property list is malformed: " + what);
}

// One read's working state (the offset table, the object table, the object count and the widths
// of references and offsets) lives in the reader made for it, so no call sees another's.
class BinaryReader
{
public:
    // Keeps a reference, not a copy, so the bytes must outlive the reader.
    explicit BinaryReader(const std::vector<uint8_t>& bytes) : objectTable(bytes) {}

    // The order matters: the trailer gives the widths and the table's position, the offset table
    // needs both, and the objects are found only through the offset table. Object 0 is the root,
    // which is where the writer puts the top value.
    PlistValue Read()
    {
        parseTrailer();
        parseOffsetTable();
        // parseBinary indexes both tables with object 0 at once, so an empty table has to be
        // refused before that.
        if (refCount == 0)
            Malformed("no objects");
        m_InProgress.assign(refCount, false);
        return parseBinary(0, 0);
    }

private:
    // Reads `width` bytes, highest first: 01 2C gives 300. The end is tested by subtracting from
    // the size, since `at + width` could wrap around for a huge `at`.
    uint64_t BigEndian(size_t at, size_t width) const
    {
        if (width == 0 || width > 8 || at > objectTable.size() || objectTable.size() - at < width)
            Malformed("a number runs past the end");
        uint64_t value = 0;
        for (size_t i = 0; i < width; ++i)
            value = (value << 8) | objectTable[at + i];
        return value;
    }

    void parseTrailer()
    {
        // Must come first, as the subtraction below would wrap around for an input shorter than
        // the trailer.
        if (objectTable.size() < kHeaderSize + kTrailerSize)
            Malformed("too short for its trailer");
        const size_t trailer = objectTable.size() - kTrailerSize;
        offsetByteSize = objectTable[trailer + 6];
        objRefSize = objectTable[trailer + 7];
        // The low half of the eight-byte count, so object numbers fit in 32 bits.
        refCount = static_cast<uint32_t>(BigEndian(trailer + 12, 4));
        offsetTableOffset = BigEndian(trailer + 24, 8);
        if (offsetByteSize == 0 || offsetByteSize > 8 || objRefSize == 0 || objRefSize > 8)
            Malformed("offset or reference width outside 1 to 8 bytes");
        // Dividing the room by the width avoids a product that could overflow. With 10 bytes
        // between table and trailer and 2-byte offsets, up to 5 objects fit. It also ties the
        // count to the input's size, so the reserve in parseOffsetTable cannot ask for more
        // entries than there are bytes.
        if (offsetTableOffset < kHeaderSize || offsetTableOffset > trailer ||
            (trailer - offsetTableOffset) / offsetByteSize < refCount)
            Malformed("the offset table does not fit before the trailer");
    }

    void parseOffsetTable()
    {
        offsetTable.reserve(refCount);
        for (uint32_t i = 0; i < refCount; ++i)
        {
            const uint64_t offset = BigEndian(offsetTableOffset + size_t(i) * offsetByteSize, offsetByteSize);
            // Objects lie between the header and the offset table. With this kept for each entry,
            // parseBinary can use a table entry without testing it again.
            if (offset < kHeaderSize || offset >= offsetTableOffset)
                Malformed("an object offset outside the object table");
            offsetTable.push_back(static_cast<size_t>(offset));
        }
    }

    // The bytes an object may use: from its offset up to the offset table.
    void Need(size_t at, uint64_t count) const
    {
        // Written as a subtraction after the first test, so a `count` near 2^64 cannot wrap around
        // and pass.
        if (at > offsetTableOffset || offsetTableOffset - at < count)
            Malformed("an object runs past the object table");
    }

    // Called before the bytes are copied. An object reached through several references is added
    // each time, because each visit makes its own copy.
    void CountPayload(uint64_t bytes)
    {
        m_PayloadBytes += bytes;
        if (m_PayloadBytes > kMaxPayloadBytes)
            Malformed("more than 64 MiB of text and data");
    }

    // The count in the marker's low bits, or the integer object after it; `at` moves past it.
    uint64_t ReadCount(uint8_t marker, size_t& at) const
    {
        // A low nibble of 0 to 14 is the count itself; 15 says an integer object follows. For
        // example 5F 11 01 2C is an ASCII string of 300 characters: 0x11 announces a 2-byte
        // integer and 01 2C is 300.
        const uint8_t low = marker & 0x0F;
        if (low < 15)
            return low;
        Need(at, 1);
        const uint8_t intMarker = objectTable[at];
        if ((intMarker & 0xF0) != 0x10 || (intMarker & 0x0F) > 3)
            Malformed("a count that is not an integer of 1 to 8 bytes");
        const size_t width = size_t(1) << (intMarker & 0x0F);
        Need(at + 1, width);
        const uint64_t count = BigEndian(at + 1, width);
        // Skips the integer's marker and its bytes, so the caller's position lands on the first
        // byte of content. With an inline count `at` stays as it was.
        at += 1 + width;
        return count;
    }

    // The test against refCount is what lets parseBinary index the offset table and the
    // in-progress flags directly.
    uint32_t ReadReference(size_t at) const
    {
        const uint64_t reference = BigEndian(at, objRefSize);
        if (reference >= refCount)
            Malformed("a reference to an object that does not exist");
        return static_cast<uint32_t>(reference);
    }

    // Each object is read through here, the root as well as whatever a container refers to, so
    // depth, cycles and the number of values are checked in one place. ParseAt calls back into it
    // for array items, keys and values.
    PlistValue parseBinary(uint32_t number, int depth)
    {
        if (depth > kMaxBinaryDepth)
            Malformed("nested deeper than 512");
        if (m_InProgress[number])
            Malformed("an object contains itself");
        // Incremented before the test, so exactly 2^18 values still pass and the next one fails.
        if (++m_Values > kMaxValues)
            Malformed("more than 2^18 values");
        // The flag is set only while the object's own contents are being read. Clearing it
        // afterwards lets two containers share one object, while a reference back to an object
        // still being read finds the flag set.
        m_InProgress[number] = true;
        PlistValue value = ParseAt(offsetTable[number], depth);
        m_InProgress[number] = false;
        return value;
    }

    // The marker's high nibble picks the kind and its low nibble holds a size or count. Each case
    // calls Need before it touches its bytes or allocates for them, so a false length fails before
    // it costs memory.
    PlistValue ParseAt(size_t at, int depth)
    {
        Need(at, 1);
        const uint8_t marker = objectTable[at];
        const uint8_t low = marker & 0x0F;
        size_t payload = at + 1;
        switch (marker >> 4)
        {
        case 0x0:
            // In this group 0x00 is null and 0x09 is true; the remaining markers, 0x08 among them,
            // read as false.
            if (marker == 0x00)
                return PlistNull{};
            return marker == 0x09;
        case 0x1:
        {
            // 2^low bytes, of which the last four (the low 32 bits) are the value.
            const size_t width = size_t(1) << low;
            Need(payload, width);
            // Widths below four are not sign-extended: one byte FF reads as 255. Negative numbers
            // arrive as 8 bytes, the way PutInteger writes them, and eight bytes of FF keep FF FF
            // FF FF, which is -1.
            const size_t kept = std::min<size_t>(width, 4);
            return static_cast<int32_t>(static_cast<uint32_t>(BigEndian(payload + width - kept, kept)));
        }
        case 0x2:
        {
            // The low nibble is the power of two: 2 gives 4 bytes, 3 gives 8. Anything from 4 up
            // becomes 16 and is refused below.
            const size_t width = size_t(1) << std::min<uint8_t>(low, 4);
            if (width != 4 && width != 8)
                Malformed("a real of neither 4 nor 8 bytes");
            Need(payload, width);
            const uint64_t bits = BigEndian(payload, width);
            // Both widths end up as double, so a caller sees one kind of real from this form.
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
            return PlistData(objectTable.begin() + payload, objectTable.begin() + payload + count);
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
                text += objectTable[payload + i] < 0x80 ? char(objectTable[payload + i]) : '?';
            return text;
        }
        case 0x6:
        {
            const uint64_t count = ReadCount(marker, payload);
            // Here the count is in 2-byte units. This test keeps `count * 2` from wrapping to a
            // small number that Need would accept.
            if (count > std::numeric_limits<uint64_t>::max() / 2)
                Malformed("a string longer than its input");
            Need(payload, count * 2);
            CountPayload(count * 2);
            return Utf16BigEndianToUtf8(payload, count);
        }
        case 0xA:
        {
            const uint64_t count = ReadCount(marker, payload);
            // Bounds the count by division first, so the multiplication below cannot overflow and
            // the reserve stays in proportion to the input.
            if (count > offsetTableOffset / objRefSize)
                Malformed("an array longer than its input");
            Need(payload, count * objRefSize);
            PlistArray array;
            array.reserve(count);
            for (uint64_t i = 0; i < count; ++i)
                array.push_back(parseBinary(ReadReference(payload + i * objRefSize), depth + 1));
            return array;
        }
        case 0xD:
        {
            const uint64_t count = ReadCount(marker, payload);
            if (count > offsetTableOffset / objRefSize / 2)
                Malformed("a dictionary longer than its input");
            Need(payload, count * 2 * objRefSize);
            PlistDict dict;
            dict.reserve(count);
            for (uint64_t i = 0; i < count; ++i)
            {
                // All key references come first, then all value references, so entry i has its key
                // at i and its value at count + i. With two entries and 1-byte references, the
                // keys are at payload bytes 0 and 1 and their values at 2 and 3.
                PlistValue key = parseBinary(ReadReference(payload + i * objRefSize), depth + 1);
                if (!key.Is<std::string>())
                    throw PlistError("A dictionary key is not a string");
                // A linear search, because PlistDict is a vector that keeps the order read and
                // enforces no unique keys by itself. It runs before the value is parsed, so a
                // duplicate fails without reading its value.
                for (const auto& [existing, unused] : dict)
                {
                    if (existing == key.As<std::string>())
                        throw PlistError("An item with the same key has already been added.");
                }
                PlistValue item = parseBinary(ReadReference(payload + (count + i) * objRefSize), depth + 1);
                dict.emplace_back(key.As<std::string>(), std::move(item));
            }
            return dict;
        }
        default:
            // Other kinds of the format, such as UIDs (0x8) and sets (0xC), have no counterpart in
            // PlistValue and end here.
            throw PlistError("This type is not supported");
        }
    }

    std::string Utf16BigEndianToUtf8(size_t at, uint64_t units) const
    {
        std::string text;
        for (uint64_t i = 0; i < units; ++i)
        {
            uint32_t code = static_cast<uint32_t>(BigEndian(at + i * 2, 2));
            // The `i + 1 < units` test keeps a high surrogate at the end of the string from
            // pairing with bytes of the next object.
            if (code >= 0xD800 && code < 0xDC00 && i + 1 < units)
            {
                const uint32_t next = static_cast<uint32_t>(BigEndian(at + (i + 1) * 2, 2));
                if (next >= 0xDC00 && next < 0xE000)
                {
                    // Joins a surrogate pair: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 =
                    // 0x1F600. The extra step of `i` consumes the second unit.
                    code = 0x10000 + ((code - 0xD800) << 10) + (next - 0xDC00);
                    ++i;
                }
            }
            // A joined pair is 0x10000 or more by now, so only a surrogate without its partner
            // matches. It becomes U+FFFD, and a following unit that was no partner is decoded by
            // itself in the next round.
            if (code >= 0xD800 && code < 0xE000)
                code = 0xFFFD;
            AppendUTF8(text, code);
        }
        return text;
    }

    const std::vector<uint8_t>& objectTable;
    std::vector<size_t> offsetTable;
    // One flag for each object number, set while parseBinary is inside that object.
    std::vector<bool> m_InProgress;
    uint32_t refCount = 0;
    size_t objRefSize = 0;
    size_t offsetByteSize = 0;
    uint64_t offsetTableOffset = 0;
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
        // The sequence length from the lead byte's top bits. 0 marks a byte that cannot start a
        // sequence: a continuation byte (0x80 to 0xBF) or 0xF8 and above.
        const int length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
        uint32_t code = 0xFFFD;
        if (length == 1)
        {
            code = lead;
        }
        else if (length > 1 && i + length <= text.size())
        {
            // The mask keeps the lead byte's payload bits: five for length 2, four for length 3,
            // three for length 4. E2 82 AC starts as 2, becomes 0x82 and then 0x20AC, the euro
            // sign.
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
        // A bad lead byte or a sequence cut off by the end of the text advances by one, so the
        // loop moves forward in each round and cannot run past the end.
        i += length > 0 && i + length <= text.size() ? length : 1;
        if (code >= 0x10000)
        {
            // Splits a code point above 0xFFFF: 0x1F600 less 0x10000 is 0xF600, whose upper bits
            // 0x3D give D83D and whose lower ten bits 0x200 give DE00. The reader's
            // Utf16BigEndianToUtf8 joins them again.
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

// The smallest number of bytes for a value, at least 1: 0 and 255 need one, 256 needs two. The
// loop's limit of 8 also prevents a shift by 64 bits, which is undefined.
size_t BytesToHold(uint64_t value)
{
    size_t bytes = 1;
    while (bytes < 8 && (value >> (bytes * 8)) != 0)
        ++bytes;
    return bytes;
}

// One write's working state, as the reader's; `refCount` is the next object number to hand out.
class BinaryWriter
{
public:
    std::vector<uint8_t> Write(const PlistValue& top)
    {
        // The objects are counted before anything is written, because the width of the references
        // depends on the count and each container reserves its reference slots at that width.
        const uint64_t count = countObject(top);
        // The highest number is count - 1, so 256 objects still fit 1-byte references and 257 need
        // two.
        objRefSize = BytesToHold(count - 1);
        objectTable.assign(kHeader, kHeader + kHeaderSize);
        offsetTable.resize(count);
        // Number 0 belongs to the top value, composed next, so its first child gets 1.
        refCount = 1;
        composeBinary(top, 0);

        const uint64_t offsetTableOffset = objectTable.size();
        uint64_t highestOffset = 0;
        for (uint64_t offset : offsetTable)
            highestOffset = std::max(highestOffset, offset);
        const size_t offsetByteSize = BytesToHold(highestOffset);
        for (uint64_t offset : offsetTable)
            PutBigEndian(offset, offsetByteSize);
        // Six unused bytes, two widths and three 8-byte numbers make up the 32 bytes the reader
        // expects. The middle number is the top object's, which is 0.
        objectTable.insert(objectTable.end(), 6, 0);
        objectTable.push_back(static_cast<uint8_t>(offsetByteSize));
        objectTable.push_back(static_cast<uint8_t>(objRefSize));
        PutBigEndian(count, 8);
        PutBigEndian(0, 8);
        PutBigEndian(offsetTableOffset, 8);
        // A member is not moved by a plain return, so without std::move the whole output would be
        // copied. The writer is spent afterwards.
        return std::move(objectTable);
    }

private:
    // Must count exactly what composeBinary numbers, since the offset table is sized from it: one
    // for the value itself, and one for each key besides the values. {a: 1, b: [2]} gives 6: the
    // dictionary, two keys, the 1, the array and the 2. Equal strings are not shared.
    static uint64_t countObject(const PlistValue& value)
    {
        uint64_t count = 1;
        if (const auto* dict = std::get_if<PlistDict>(&value.Get()))
        {
            for (const auto& [key, item] : *dict)
                count += 1 + countObject(item);
        }
        else if (const auto* array = std::get_if<PlistArray>(&value.Get()))
        {
            for (const PlistValue& item : *array)
                count += countObject(item);
        }
        return count;
    }

    void PutBigEndian(uint64_t value, size_t width)
    {
        for (size_t i = width; i-- > 0;)
            objectTable.push_back(static_cast<uint8_t>(value >> (i * 8)));
    }

    void PutInteger(int32_t value)
    {
        // Shorter widths are read back without a sign, so negative numbers are sign-extended to 8
        // bytes. -1 is written as 0x13 and eight bytes of FF.
        if (value < 0)
        {
            objectTable.push_back(0x13);
            PutBigEndian(static_cast<uint64_t>(static_cast<int64_t>(value)), 8);
            return;
        }
        const size_t width = value <= 0xFF ? 1 : value <= 0xFFFF ? 2 : 4;
        // The marker's low nibble is the width's power of two: widths 1, 2 and 4 give 0x10, 0x11
        // and 0x12.
        objectTable.push_back(static_cast<uint8_t>(0x10 | std::countr_zero(width)));
        PutBigEndian(static_cast<uint64_t>(value), width);
    }

    void PutMarkerWithCount(uint8_t kind, uint64_t count)
    {
        // A nibble of 15 is reserved as the sign that an integer follows, so a count of 15 already
        // takes the long form: 15 ASCII characters start with 5F 10 0F.
        if (count < 15)
        {
            objectTable.push_back(static_cast<uint8_t>((kind << 4) | count));
            return;
        }
        objectTable.push_back(static_cast<uint8_t>((kind << 4) | 0x0F));
        if (count > static_cast<uint64_t>(std::numeric_limits<int32_t>::max()))
            throw PlistError("A collection too large for a binary property list");
        PutInteger(static_cast<int32_t>(count));
    }

    // Writes object `number` and everything below it, numbering depth-first: a dictionary's keys
    // right after it, then its values, each followed by its own objects.
    void composeBinary(const PlistValue& value, uint64_t number)
    {
        // An object's offset is the output's length just before its marker, so this has to run
        // before anything is appended for it.
        offsetTable[number] = objectTable.size();
        const PlistValue::Storage& storage = value.Get();
        if (const auto* dict = std::get_if<PlistDict>(&storage))
        {
            std::vector<uint64_t> keyNumbers;
            for (size_t i = 0; i < dict->size(); ++i)
                keyNumbers.push_back(refCount++);
            std::vector<uint64_t> valueNumbers;
            PutMarkerWithCount(0xD, dict->size());
            // An index, not a pointer or iterator: composing the children grows objectTable and
            // may move its storage. The slots are reserved here and filled as the numbers become
            // known.
            const size_t references = objectTable.size();
            objectTable.resize(references + dict->size() * 2 * objRefSize);
            for (size_t i = 0; i < dict->size(); ++i)
                WriteReferenceAt(references + i * objRefSize, keyNumbers[i]);
            for (size_t i = 0; i < dict->size(); ++i)
                composeBinary((*dict)[i].first, keyNumbers[i]);
            for (size_t i = 0; i < dict->size(); ++i)
            {
                // The number is taken just before the value is composed, because an earlier value
                // may have used up numbers for its own children. In {a: [1], b: 2} the keys are 1
                // and 2, the array 3, its item 4 and the last value 5.
                const uint64_t itemNumber = refCount++;
                WriteReferenceAt(references + (dict->size() + i) * objRefSize, itemNumber);
                composeBinary((*dict)[i].second, itemNumber);
            }
        }
        else if (const auto* array = std::get_if<PlistArray>(&storage))
        {
            PutMarkerWithCount(0xA, array->size());
            const size_t references = objectTable.size();
            objectTable.resize(references + array->size() * objRefSize);
            for (size_t i = 0; i < array->size(); ++i)
            {
                const uint64_t itemNumber = refCount++;
                WriteReferenceAt(references + i * objRefSize, itemNumber);
                composeBinary((*array)[i], itemNumber);
            }
        }
        else if (const auto* data = std::get_if<PlistData>(&storage))
        {
            PutMarkerWithCount(0x4, data->size());
            objectTable.insert(objectTable.end(), data->begin(), data->end());
        }
        else if (const auto* real = std::get_if<double>(&storage))
        {
            if (*real == 0.0)
            {
                // Zero takes the 4-byte form, five bytes with its marker instead of nine; the
                // reader widens it to the same double.
                objectTable.push_back(0x22);
                PutBigEndian(0, 4);
            }
            else
            {
                objectTable.push_back(0x23);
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
            objectTable.push_back(0x33);
            PutBigEndian(std::bit_cast<uint64_t>(PlistDateConverter::ConvertToAppleTimeStamp(*date)), 8);
        }
        else if (const auto* flag = std::get_if<bool>(&storage))
        {
            objectTable.push_back(*flag ? 0x09 : 0x08);
        }
        else
        {
            // Null, int64_t and float values end here, the top value as well as one nested in a
            // container.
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
            objectTable.insert(objectTable.end(), text.begin(), text.end());
            return;
        }
        const std::vector<uint16_t> units = Utf8ToUtf16(text);
        PutMarkerWithCount(0x6, units.size());
        for (uint16_t unit : units)
            PutBigEndian(unit, 2);
    }

    // Overwrites a slot reserved by composeBinary. `at` must lie inside the output already, as
    // nothing is appended here.
    void WriteReferenceAt(size_t at, uint64_t number)
    {
        for (size_t i = 0; i < objRefSize; ++i)
            objectTable[at + i] = static_cast<uint8_t>(number >> ((objRefSize - 1 - i) * 8));
    }

    std::vector<uint8_t> objectTable;
    std::vector<uint64_t> offsetTable;
    uint64_t refCount = 1;
    size_t objRefSize = 1;
};
}

PlistValue readBinary(const std::vector<uint8_t>& bytes)
{
    return BinaryReader(bytes).Read();
}

std::vector<uint8_t> writeBinary(const PlistValue& value)
{
    return BinaryWriter().Write(value);
}
}
