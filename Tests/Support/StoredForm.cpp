#include "Tests/Support/StoredForm.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace StoredSweep
{
namespace
{
// An array of elements that serialize nothing takes no bytes: its count alone bounds it.
constexpr uint32_t kLargestCountWithoutData = 1u << 20;
// "Huge": a string of 1 MiB; an array repeated to this many elements, at most this many bytes.
constexpr size_t kHugeStringBytes = size_t(1) << 20;
constexpr uint32_t kHugeArrayElements = 65537;
constexpr size_t kHugeArrayBytes = size_t(4) << 20;

bool IsLeaf(const TypeNode& node)
{
    return !node.isArray && node.children.empty();
}

bool IsString(const TypeNode& node)
{
    return !node.isArray && node.type == "string" && node.children.size() == 1 && node.children[0].isArray;
}

bool IsReference(const TypeNode& node)
{
    return !node.isArray && node.type.rfind("PPtr<", 0) == 0 && node.children.size() == 2 &&
           node.children[0].name == "m_FileID" && node.children[1].name == "m_PathID";
}

// The fewest bytes one value of the node takes (0 for a structure of nothing).
size_t MinimumSize(const TypeNode& node)
{
    if (node.isArray)
        return 4;
    if (node.children.empty())
        return size_t(node.leafSize);
    size_t size = 0;
    for (const TypeNode& child : node.children)
        size += MinimumSize(child);
    return size;
}

class Cursor
{
public:
    Cursor(const uint8_t* data, size_t size) : m_Data(data), m_Size(size) {}
    size_t Position() const { return m_Position; }
    size_t Remaining() const { return m_Size - m_Position; }
    bool Read(void* output, size_t size)
    {
        if (Remaining() < size)
            return false;
        if (size != 0)
            std::memcpy(output, m_Data + m_Position, size);
        m_Position += size;
        return true;
    }
    // The last field of an object may align past its end.
    void Align4() { m_Position = std::min(m_Size, (m_Position + 3) & ~size_t(3)); }

private:
    const uint8_t* m_Data;
    size_t m_Size;
    size_t m_Position = 0;
};

bool ReadNode(const TypeNode& node, Cursor& cursor, const std::string& path, StoredValue& value, std::string& error)
{
    value.node = &node;
    if (node.isArray)
    {
        int32_t count = 0;
        if (node.children.size() != 2 || !cursor.Read(&count, 4))
        {
            error = path + ": no element count";
            return false;
        }
        const TypeNode& element = node.children[1];
        const size_t minimum = MinimumSize(element);
        if (count < 0 || (minimum == 0 ? uint32_t(count) > kLargestCountWithoutData
                                       : size_t(count) > cursor.Remaining() / minimum))
        {
            error = path + ": bad element count " + std::to_string(count);
            return false;
        }
        value.count = uint32_t(count);
        if (IsLeaf(element))
        {
            value.bytes.resize(size_t(count) * size_t(element.leafSize));
            if (!cursor.Read(value.bytes.data(), value.bytes.size()))
            {
                error = path + ": the elements run past the data";
                return false;
            }
        }
        else
        {
            value.children.resize(size_t(count));
            for (uint32_t index = 0; index < value.count; ++index)
            {
                if (!ReadNode(element, cursor, path + "[]", value.children[index], error))
                    return false;
            }
        }
    }
    else if (!node.children.empty())
    {
        value.children.resize(node.children.size());
        for (size_t index = 0; index < node.children.size(); ++index)
        {
            const TypeNode& child = node.children[index];
            if (!ReadNode(child, cursor, path.empty() ? child.name : path + "." + child.name, value.children[index],
                          error))
                return false;
        }
    }
    else
    {
        if (node.leafSize <= 0)
        {
            error = path + ": a leaf of unknown size";
            return false;
        }
        value.bytes.resize(size_t(node.leafSize));
        if (!cursor.Read(value.bytes.data(), value.bytes.size()))
        {
            error = path + ": the value runs past the data";
            return false;
        }
    }
    if (node.alignAfter)
        cursor.Align4();
    return true;
}

class Writer
{
public:
    explicit Writer(std::vector<uint8_t>& output) : m_Output(output) { m_Output.clear(); }
    void Bytes(const void* data, size_t size)
    {
        const uint8_t* bytes = static_cast<const uint8_t*>(data);
        m_Output.insert(m_Output.end(), bytes, bytes + size);
    }
    void Count(int32_t count) { Bytes(&count, 4); }
    void Align4() { m_Output.resize((m_Output.size() + 3) & ~size_t(3), 0); }

private:
    std::vector<uint8_t>& m_Output;
};

// Writes a value as stored, but for the one value `replaced`, which `replacement` writes
// (without the alignment after it, which follows as for any value).
template <class Replacement>
void WriteNode(const StoredValue& value, Writer& writer, const StoredValue* replaced, const Replacement& replacement)
{
    const TypeNode& node = *value.node;
    if (&value == replaced)
        replacement(value, writer);
    else if (node.isArray)
    {
        writer.Count(int32_t(value.count));
        if (IsLeaf(node.children[1]))
            writer.Bytes(value.bytes.data(), value.bytes.size());
        else
        {
            for (const StoredValue& element : value.children)
                WriteNode(element, writer, replaced, replacement);
        }
    }
    else if (!node.children.empty())
    {
        for (const StoredValue& child : value.children)
            WriteNode(child, writer, replaced, replacement);
    }
    else
        writer.Bytes(value.bytes.data(), value.bytes.size());
    if (node.alignAfter)
        writer.Align4();
}

void NoReplacement(const StoredValue&, Writer&) {}

bool IsDataElement(const TypeNode& element)
{
    return element.type == "UInt8" || element.type == "SInt8" || element.type == "char";
}

bool NumberKind(const TypeNode& node, FieldKind& kind)
{
    const std::string& type = node.type;
    if (type == "float")
        kind = FieldKind::Float;
    else if (type == "double")
        kind = FieldKind::Double;
    else if (type == "bool")
        kind = FieldKind::Bool;
    else if (type == "UInt8" || type == "UInt16" || type == "unsigned int" || type == "UInt32" || type == "UInt64")
        kind = FieldKind::Unsigned;
    else if (type == "char" || type == "SInt8" || type == "SInt16" || type == "int" || type == "SInt32" ||
             type == "SInt64")
        kind = FieldKind::Signed;
    else
        return false;
    return true;
}

void ListSites(const StoredValue& value, const std::string& path, std::vector<FieldSite>& sites)
{
    const TypeNode& node = *value.node;
    FieldSite site;
    site.value = &value;
    site.path = path;
    if (IsReference(node))
    {
        site.kind = FieldKind::Reference;
        site.referencedClass = node.type.substr(5, node.type.size() - 6);
        sites.push_back(site);
        return;
    }
    if (IsString(node))
    {
        site.kind = FieldKind::String;
        sites.push_back(site);
        return;
    }
    if (node.isArray)
    {
        site.kind = FieldKind::Array;
        sites.push_back(site);
        const TypeNode& element = node.children[1];
        if (IsLeaf(element))
        {
            FieldSite first;
            if (value.count > 0 && !IsDataElement(element) && NumberKind(element, first.kind))
            {
                first.value = &value;
                first.element = 0;
                first.leafSize = element.leafSize;
                first.path = path + "[]";
                sites.push_back(first);
            }
        }
        else if (!value.children.empty())
            ListSites(value.children[0], path + "[]", sites);
        return;
    }
    if (!node.children.empty())
    {
        for (const StoredValue& child : value.children)
        {
            const std::string& name = child.node->name;
            ListSites(child, path.empty() ? name : path + "." + name, sites);
        }
        return;
    }
    if (NumberKind(node, site.kind))
    {
        site.leafSize = node.leafSize;
        sites.push_back(site);
    }
}

// The bytes of an integer of `size` bytes holding `value`, cut to its width.
std::vector<uint8_t> IntegerBytes(uint64_t value, int size)
{
    std::vector<uint8_t> bytes(static_cast<size_t>(size));
    std::memcpy(bytes.data(), &value, bytes.size());
    return bytes;
}

// A 32-bit integer field's stored value when it can stand for a shape (2 to 2^30).
bool StoredShape(const FieldSite& site, uint64_t& stored)
{
    if ((site.kind != FieldKind::Signed && site.kind != FieldKind::Unsigned) || site.leafSize != 4)
        return false;
    const size_t offset = site.element < 0 ? 0 : size_t(site.element) * 4;
    if (site.value->bytes.size() < offset + 4)
        return false;
    uint32_t number = 0;
    std::memcpy(&number, site.value->bytes.data() + offset, 4);
    stored = number;
    return number >= 2 && number <= (1u << 30);
}

bool NumberBytes(const FieldSite& site, HostileValue value, std::vector<uint8_t>& bytes)
{
    const int size = site.leafSize;
    if (site.kind == FieldKind::Float || site.kind == FieldKind::Double)
    {
        double number = 0.0;
        const bool single = site.kind == FieldKind::Float;
        const double largest = single ? double(std::numeric_limits<float>::max()) : std::numeric_limits<double>::max();
        switch (value)
        {
        case HostileValue::NaN: number = std::numeric_limits<double>::quiet_NaN(); break;
        case HostileValue::PlusInfinity: number = std::numeric_limits<double>::infinity(); break;
        case HostileValue::MinusInfinity: number = -std::numeric_limits<double>::infinity(); break;
        case HostileValue::PlusLargest: number = largest; break;
        case HostileValue::MinusLargest: number = -largest; break;
        case HostileValue::MinusZero: number = -0.0; break;
        default: return false;
        }
        if (single)
        {
            const float narrow = float(number);
            bytes.resize(4);
            std::memcpy(bytes.data(), &narrow, 4);
        }
        else
        {
            bytes.resize(8);
            std::memcpy(bytes.data(), &number, 8);
        }
        return true;
    }
    if (site.kind == FieldKind::Bool)
    {
        if (value == HostileValue::Zero)
            bytes = {0};
        else if (value == HostileValue::NotABool)
            bytes = {0xff};
        else
            return false;
        return true;
    }
    const uint64_t allBits = size == 8 ? ~uint64_t(0) : (uint64_t(1) << (size * 8)) - 1;
    const bool isSigned = site.kind == FieldKind::Signed;
    switch (value)
    {
    case HostileValue::Smallest: bytes = IntegerBytes(isSigned ? (allBits >> 1) + 1 : 0, size); return true;
    case HostileValue::Largest: bytes = IntegerBytes(isSigned ? allBits >> 1 : allBits, size); return true;
    case HostileValue::MinusOne: bytes = IntegerBytes(allBits, size); return true;
    case HostileValue::Zero: bytes = IntegerBytes(0, size); return true;
    default: break;
    }
    uint64_t stored = 0;
    if (!StoredShape(site, stored))
        return false;
    switch (value)
    {
    case HostileValue::PlusOne: bytes = IntegerBytes(stored + 1, size); return true;
    case HostileValue::Doubled: bytes = IntegerBytes(stored * 2, size); return true;
    case HostileValue::ThreeQuarters: bytes = IntegerBytes(stored * 3 / 4, size); return true;
    default: return false;
    }
}

void WriteText(Writer& writer, const std::string& text)
{
    writer.Count(int32_t(text.size()));
    writer.Bytes(text.data(), text.size());
}
}

bool ReadStoredValue(const TypeNode& root, const uint8_t* data, size_t size, bool whole, StoredValue& value,
                     size_t* consumed, std::string& error)
{
    value = StoredValue();
    Cursor cursor(data, size);
    if (!ReadNode(root, cursor, std::string(), value, error))
        return false;
    if (consumed != nullptr)
        *consumed = cursor.Position();
    if (whole && cursor.Remaining() != 0)
    {
        error = std::to_string(cursor.Remaining()) + " bytes left after the last field";
        return false;
    }
    return true;
}

void ListFieldSites(const StoredValue& root, std::vector<FieldSite>& sites)
{
    sites.clear();
    for (const StoredValue& child : root.children)
        ListSites(child, child.node->name, sites);
}

const char* HostileValueName(HostileValue value)
{
    switch (value)
    {
    case HostileValue::NaN: return "NaN";
    case HostileValue::PlusInfinity: return "+infinity";
    case HostileValue::MinusInfinity: return "-infinity";
    case HostileValue::PlusLargest: return "+largest";
    case HostileValue::MinusLargest: return "-largest";
    case HostileValue::MinusZero: return "-0";
    case HostileValue::Smallest: return "smallest";
    case HostileValue::Largest: return "largest";
    case HostileValue::MinusOne: return "-1";
    case HostileValue::Zero: return "0";
    case HostileValue::NotABool: return "not-a-bool";
    case HostileValue::Empty: return "empty";
    case HostileValue::Huge: return "huge";
    case HostileValue::BrokenUTF8: return "broken-utf8";
    case HostileValue::CountPastData: return "count-past-data";
    case HostileValue::CountLargest: return "count-largest";
    case HostileValue::CountNegative: return "count-negative";
    case HostileValue::Null: return "null";
    case HostileValue::Dangling: return "dangling";
    case HostileValue::DanglingFile: return "dangling-file";
    case HostileValue::OtherClass: return "other-class";
    case HostileValue::PlusOne: return "plus-one";
    case HostileValue::Doubled: return "doubled";
    case HostileValue::ThreeQuarters: return "three-quarters";
    }
    return "?";
}

bool HostileValueFromName(const std::string& name, HostileValue& value)
{
    for (int index = 0; index <= int(HostileValue::ThreeQuarters); ++index)
    {
        if (name == HostileValueName(HostileValue(index)))
        {
            value = HostileValue(index);
            return true;
        }
    }
    return false;
}

std::vector<HostileValue> HostileValuesOf(const FieldSite& site)
{
    using V = HostileValue;
    switch (site.kind)
    {
    case FieldKind::Float:
    case FieldKind::Double:
        return {V::NaN, V::PlusInfinity, V::MinusInfinity, V::PlusLargest, V::MinusLargest, V::MinusZero};
    case FieldKind::Bool:
        return {V::Zero, V::NotABool};
    case FieldKind::Signed:
    case FieldKind::Unsigned:
    {
        std::vector<HostileValue> values = site.kind == FieldKind::Signed
                                               ? std::vector<HostileValue>{V::Smallest, V::Largest, V::MinusOne, V::Zero}
                                               : std::vector<HostileValue>{V::Largest, V::Zero};
        uint64_t stored = 0;
        if (StoredShape(site, stored))
            values.insert(values.end(), {V::PlusOne, V::Doubled, V::ThreeQuarters});
        return values;
    }
    case FieldKind::String:
        return {V::Empty, V::Huge, V::BrokenUTF8};
    case FieldKind::Array:
        if (site.value->count == 0)
            return {V::CountPastData, V::CountLargest, V::CountNegative};
        return {V::Empty, V::Huge, V::CountPastData, V::CountLargest, V::CountNegative};
    case FieldKind::Reference:
        return {V::Null, V::Dangling, V::DanglingFile, V::OtherClass};
    }
    return {};
}

bool WriteWithValue(const StoredValue& root, const FieldSite& site, HostileValue value,
                    const ReferenceTargets& targets, std::vector<uint8_t>& output)
{
    Writer writer(output);
    const StoredValue& target = *site.value;
    const TypeNode& node = *target.node;
    switch (site.kind)
    {
    case FieldKind::Float:
    case FieldKind::Double:
    case FieldKind::Bool:
    case FieldKind::Signed:
    case FieldKind::Unsigned:
    {
        std::vector<uint8_t> bytes;
        if (!NumberBytes(site, value, bytes))
            return false;
        if (site.element < 0)
        {
            WriteNode(root, writer, &target, [&](const StoredValue&, Writer& out) { out.Bytes(bytes.data(), bytes.size()); });
            return true;
        }
        // One element of an array of leaves.
        WriteNode(root, writer, &target, [&](const StoredValue& array, Writer& out) {
            std::vector<uint8_t> elements = array.bytes;
            std::memcpy(elements.data() + size_t(site.element) * bytes.size(), bytes.data(), bytes.size());
            out.Count(int32_t(array.count));
            out.Bytes(elements.data(), elements.size());
        });
        return true;
    }
    case FieldKind::String:
    {
        std::string text;
        if (value == HostileValue::Huge)
            text.assign(kHugeStringBytes, 'W');
        else if (value == HostileValue::BrokenUTF8)
            // A lone continuation byte, an overlong form, a cut sequence, a surrogate and bytes
            // no UTF-8 text holds.
            text = "A\x80" "B\xC0\xAF" "C\xE2\x82" "D\xED\xA0\x80" "E\xFE\xFF" "F\xF4\x90\x80\x80";
        else if (value != HostileValue::Empty)
            return false;
        const StoredValue& characters = target.children[0];
        WriteNode(root, writer, &characters, [&](const StoredValue&, Writer& out) { WriteText(out, text); });
        return true;
    }
    case FieldKind::Array:
    {
        const TypeNode& element = node.children[1];
        const bool leaves = IsLeaf(element);
        WriteNode(root, writer, &target, [&](const StoredValue& array, Writer& out) {
            const auto writeElements = [&](uint32_t count) {
                for (uint32_t index = 0; index < count; ++index)
                {
                    if (leaves)
                    {
                        const size_t size = size_t(element.leafSize);
                        out.Bytes(array.bytes.data() + (index % array.count) * size, size);
                    }
                    else
                        WriteNode(array.children[index % array.count], out, nullptr, NoReplacement);
                }
            };
            switch (value)
            {
            case HostileValue::Empty:
                out.Count(0);
                break;
            case HostileValue::Huge:
            {
                std::vector<uint8_t> one;
                Writer measure(one);
                if (leaves)
                    measure.Bytes(array.bytes.data(), size_t(element.leafSize));
                else
                    WriteNode(array.children[0], measure, nullptr, NoReplacement);
                const size_t elementBytes = std::max<size_t>(one.size(), 1);
                const uint32_t count = uint32_t(std::max<size_t>(
                    array.count + 1, std::min<size_t>(kHugeArrayElements, kHugeArrayBytes / elementBytes)));
                out.Count(int32_t(count));
                writeElements(count);
                break;
            }
            case HostileValue::CountPastData:
                out.Count(int32_t(array.count + 1));
                writeElements(array.count);
                break;
            case HostileValue::CountLargest:
                out.Count(std::numeric_limits<int32_t>::max());
                writeElements(array.count);
                break;
            case HostileValue::CountNegative:
                out.Count(-1);
                writeElements(array.count);
                break;
            default:
                break;
            }
        });
        return value == HostileValue::Empty || value == HostileValue::Huge || value == HostileValue::CountPastData ||
               value == HostileValue::CountLargest || value == HostileValue::CountNegative;
    }
    case FieldKind::Reference:
    {
        int32_t fileID = 0;
        int32_t pathID = 0;
        // In memory the id is the first of the pair; in a file the second, the first naming the file.
        int32_t& id = targets.inMemory ? fileID : pathID;
        switch (value)
        {
        case HostileValue::Null: break;
        case HostileValue::Dangling: id = targets.danglingLocalID; break;
        case HostileValue::DanglingFile:
            if (targets.inMemory)
                return false;
            fileID = targets.externalCount + 3;
            pathID = 1;
            break;
        case HostileValue::OtherClass:
            if (targets.otherClassLocalID == 0)
                return false;
            id = targets.otherClassLocalID;
            break;
        default: return false;
        }
        // Path ids are 4 or 8 bytes, as the file's form says.
        const int64_t widePathID = pathID;
        const size_t pathIDSize = size_t(node.children[1].leafSize);
        WriteNode(root, writer, &target, [&](const StoredValue&, Writer& out) {
            out.Bytes(&fileID, 4);
            out.Bytes(&widePathID, pathIDSize);
        });
        return true;
    }
    }
    return false;
}

namespace
{
// A value of the node whose numbers are zeros and whose arrays are empty.
StoredValue ZeroValue(const TypeNode& node)
{
    StoredValue value;
    value.node = &node;
    if (node.isArray)
        return value;
    if (node.children.empty())
    {
        value.bytes.assign(size_t(node.leafSize), 0);
        return value;
    }
    for (const TypeNode& child : node.children)
        value.children.push_back(ZeroValue(child));
    return value;
}
}

void GiveEmptyArraysOneElement(StoredValue& value)
{
    const TypeNode& node = *value.node;
    if (node.isArray && value.count == 0)
    {
        const TypeNode& element = node.children[1];
        value.count = 1;
        if (IsLeaf(element))
            value.bytes.assign(size_t(element.leafSize), 0);
        else
            value.children.push_back(ZeroValue(element));
    }
    for (StoredValue& child : value.children)
        GiveEmptyArraysOneElement(child);
}

void WriteStoredValue(const StoredValue& root, std::vector<uint8_t>& output)
{
    Writer writer(output);
    WriteNode(root, writer, nullptr, NoReplacement);
}
}
