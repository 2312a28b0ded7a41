/*
 * Converts an object's field values between JSON and raw bytes by walking a tree of type nodes.
 * WriteNode and ReadNode mirror each other: both tell arrays, array wrappers, structures and
 * leaves apart in that order, and both align after a node that asks for it, so a change to one
 * side needs its counterpart in the other. The path grows with the recursion, as in
 * Holder.m_Items[2], and places the error messages. The hex helpers at the end serve raw data and
 * GUIDs as well.
 */
#include "Tools/SerializedWriter/SerializedObjectData.h"

#include <limits>

namespace SerializedTools
{
namespace
{
bool IsTextElement(const TypeNode& element)
{
    return element.children.empty() && element.type == "char";
}

bool IsByteElement(const TypeNode& element)
{
    return element.children.empty() && element.type == "UInt8";
}

// A node that stands for its single array child in JSON: strings, vectors.
bool IsArrayWrapper(const TypeNode& node)
{
    // Such a field appears in JSON as the list or text itself, not as an object holding one array.
    return !node.isArray && node.children.size() == 1 && node.children[0].isArray;
}

// Writes nothing unless the value fits T. For uint8_t, 255 passes while 256, -1 and 5.0 fail; true
// and false are taken as 1 and 0.
template <class T>
bool WriteInteger(const Json& value, ObjectDataWriter& writer)
{
    if (value.is_boolean())
    {
        writer.Write<T>(value.get<bool>() ? 1 : 0);
        return true;
    }
    if (!value.is_number_integer())
        return false;
    if constexpr (std::is_signed_v<T>)
    {
        // The JSON library holds non-negative parsed numbers as unsigned. They are compared as
        // such first, because one above the int64_t maximum would turn negative in the conversion
        // below and look in range.
        if (value.is_number_unsigned() && value.get<uint64_t>() > uint64_t(std::numeric_limits<T>::max()))
            return false;
        const int64_t number = value.get<int64_t>();
        if (!value.is_number_unsigned() &&
            (number < std::numeric_limits<T>::min() || number > std::numeric_limits<T>::max()))
            return false;
        writer.Write<T>(static_cast<T>(number));
    }
    else
    {
        // A negative number must be refused before the conversion, which would wrap it to a huge
        // positive one.
        if (!value.is_number_unsigned() && value.get<int64_t>() < 0)
            return false;
        const uint64_t number = value.get<uint64_t>();
        if (number > std::numeric_limits<T>::max())
            return false;
        writer.Write<T>(static_cast<T>(number));
    }
    return true;
}

// False means the value does not suit the type or the type name is unknown; the caller gives both
// the same message. The names accepted here need to match those in ReadLeaf.
bool WriteLeaf(const TypeNode& node, const Json& value, ObjectDataWriter& writer)
{
    const std::string& type = node.type;
    if (type == "float" || type == "double")
    {
        // Whole numbers are accepted for floating-point fields, booleans are not.
        if (!value.is_number())
            return false;
        if (type == "float")
            writer.Write<float>(value.get<float>());
        else
            writer.Write<double>(value.get<double>());
        return true;
    }
    // The length is counted in bytes, so a character that takes several bytes in UTF-8 is refused.
    // A number is accepted too, through the signed 8-bit case below.
    if (type == "char" && value.is_string())
    {
        const std::string text = value.get<std::string>();
        if (text.size() != 1)
            return false;
        writer.Write<char>(text[0]);
        return true;
    }
    if (type == "bool" || type == "UInt8")
        return WriteInteger<uint8_t>(value, writer);
    if (type == "char" || type == "SInt8")
        return WriteInteger<int8_t>(value, writer);
    if (type == "UInt16")
        return WriteInteger<uint16_t>(value, writer);
    if (type == "SInt16")
        return WriteInteger<int16_t>(value, writer);
    if (type == "int" || type == "SInt32")
        return WriteInteger<int32_t>(value, writer);
    if (type == "unsigned int" || type == "UInt32")
        return WriteInteger<uint32_t>(value, writer);
    if (type == "SInt64")
        return WriteInteger<int64_t>(value, writer);
    if (type == "UInt64")
        return WriteInteger<uint64_t>(value, writer);
    return false;
}

// Appends the node's bytes to writer. On failure the bytes written so far remain there, so the
// writer's content is usable only after success.
bool WriteNode(const TypeNode& node, const Json& value, const std::string& path, ObjectDataWriter& writer,
               std::string& error)
{
    if (node.isArray)
    {
        // children[0] describes the count, which is written directly as a 32-bit integer;
        // children[1] describes one element.
        const TypeNode& element = node.children[1];
        // Text is stored as its own bytes and a UInt8 array is given as hex: "abc" becomes the
        // count 3 and three bytes, "0aff" the count 2 and two bytes. Either kind may also be given
        // as a list of numbers.
        if (value.is_string() && (IsTextElement(element) || IsByteElement(element)))
        {
            std::vector<uint8_t> bytes;
            const std::string text = value.get<std::string>();
            if (IsTextElement(element))
                bytes.assign(text.begin(), text.end());
            else if (!HexToBytes(text, bytes))
            {
                error = path + ": '" + text + "' is not hex digits";
                return false;
            }
            writer.Write<int32_t>(static_cast<int32_t>(bytes.size()));
            writer.WriteBytes(bytes.data(), bytes.size());
        }
        else if (value.is_array())
        {
            writer.Write<int32_t>(static_cast<int32_t>(value.size()));
            for (size_t index = 0; index < value.size(); ++index)
            {
                if (!WriteNode(element, value[index], path + "[" + std::to_string(index) + "]", writer, error))
                    return false;
            }
        }
        else
        {
            error = path + ": expected a list, found " + value.dump();
            return false;
        }
    }
    else if (IsArrayWrapper(node) && !value.is_object())
    {
        // The wrapper adds no bytes of its own beyond its alignment. An object value skips this
        // branch and is handled as a structure, so the array can also be given under its field
        // name.
        if (!WriteNode(node.children[0], value, path, writer, error))
            return false;
    }
    else if (!node.children.empty() || node.leafSize == 0)
    {
        if (!value.is_object())
        {
            error = path + ": expected the fields of a " + node.type + ", found " + value.dump();
            return false;
        }
        // Fields go out in the type's order, whatever the order of the JSON keys, since the bytes
        // carry no names. Each needs a value; there are no defaults at this level.
        for (const TypeNode& child : node.children)
        {
            if (!value.contains(child.name))
            {
                error = path + ": the field '" + child.name + "' has no value";
                return false;
            }
            if (!WriteNode(child, value[child.name], path + "." + child.name, writer, error))
                return false;
        }
        // Every field was found above, so with distinct field names equal counts leave no room for
        // an unknown key. The search then runs only on a difference, to name the culprit. A type
        // that repeats a field name also differs in count, finds no unknown key and passes.
        if (value.size() != node.children.size())
        {
            for (const auto& [name, unused] : value.items())
            {
                bool known = false;
                for (const TypeNode& child : node.children)
                    known = known || child.name == name;
                if (!known)
                {
                    error = path + ": a " + node.type + " has no field '" + name + "'";
                    return false;
                }
            }
        }
    }
    else if (!WriteLeaf(node, value, writer))
    {
        error = path + ": " + value.dump() + " is not a " + node.type;
        return false;
    }

    if (node.alignAfter)
        writer.Align4();
    return true;
}

// Reading --------------------------------------------------------------------------------

class ByteCursor
{
public:
    // Borrows the buffer, which must outlive the cursor.
    ByteCursor(const uint8_t* data, size_t size) : m_Data(data), m_Size(size) {}

    size_t Position() const { return m_Position; }
    size_t Remaining() const { return m_Size - m_Position; }

    // A read that does not fit copies nothing and leaves the position where it was.
    bool Read(void* output, size_t size)
    {
        if (Remaining() < size)
            return false;
        // An empty read may come with null pointers, which memcpy does not allow even for size 0.
        if (size != 0)
            std::memcpy(output, m_Data + m_Position, size);
        m_Position += size;
        return true;
    }
    // Padding past the end of the data is not an error: the last field may align.
    void Align4() { m_Position = std::min(m_Size, (m_Position + 3) & ~size_t(3)); }

private:
    const uint8_t* m_Data;
    size_t m_Size;
    // Stays at or below m_Size, which keeps the subtraction in Remaining from wrapping.
    size_t m_Position = 0;
};

// The fewest bytes one value of the node takes; never 0, so a count bounds the work.
size_t MinimumSize(const TypeNode& node)
{
    // An empty array still takes the four bytes of its count.
    if (node.isArray)
        return 4;
    if (node.children.empty())
        return node.leafSize;
    // Padding is left out, so the sum stays a lower bound.
    size_t size = 0;
    for (const TypeNode& child : node.children)
        size += MinimumSize(child);
    return size == 0 ? 1 : size;
}

// Copies the bytes as they lie, without swapping. This is why DumpSerializedFile does not read the
// objects of a big-endian file through here.
template <class T>
bool ReadScalar(ByteCursor& cursor, Json& value)
{
    T number;
    if (!cursor.Read(&number, sizeof(number)))
        return false;
    value = number;
    return true;
}

bool ReadLeaf(const TypeNode& node, ByteCursor& cursor, Json& value)
{
    const std::string& type = node.type;
    if (type == "bool")
    {
        // A nonzero byte other than 1 also reads as true.
        uint8_t byte;
        if (!cursor.Read(&byte, 1))
            return false;
        value = byte != 0;
        return true;
    }
    if (type == "UInt8")
        return ReadScalar<uint8_t>(cursor, value);
    if (type == "SInt8" || type == "char")
        return ReadScalar<int8_t>(cursor, value);
    if (type == "UInt16")
        return ReadScalar<uint16_t>(cursor, value);
    if (type == "SInt16")
        return ReadScalar<int16_t>(cursor, value);
    if (type == "int" || type == "SInt32")
        return ReadScalar<int32_t>(cursor, value);
    if (type == "unsigned int" || type == "UInt32")
        return ReadScalar<uint32_t>(cursor, value);
    if (type == "SInt64")
        return ReadScalar<int64_t>(cursor, value);
    if (type == "UInt64")
        return ReadScalar<uint64_t>(cursor, value);
    if (type == "float")
        return ReadScalar<float>(cursor, value);
    if (type == "double")
        return ReadScalar<double>(cursor, value);
    return false;
}

// Moves the cursor past one node and stores its value. The start position is kept for messages,
// since the cursor may have moved by the time an error is found.
bool ReadNode(const TypeNode& node, ByteCursor& cursor, const std::string& path, Json& value, std::string& error)
{
    const size_t start = cursor.Position();
    if (node.isArray)
    {
        const TypeNode& element = node.children[1];
        int32_t count = 0;
        if (!cursor.Read(&count, 4))
        {
            error = path + ": the data ends before the element count at byte " + std::to_string(start);
            return false;
        }
        // Bounds the count before anything is allocated. With 10 bytes left and 4-byte elements,
        // 10 / 4 allows 2, so a count of 3 fails. Dividing avoids the overflow that multiplying a
        // large count could cause.
        if (count < 0 || size_t(count) > cursor.Remaining() / MinimumSize(element))
        {
            error = path + ": bad element count " + std::to_string(count) + " at byte " + std::to_string(start);
            return false;
        }
        // Char arrays become text. UInt8 arrays become hex only under TypelessData and are
        // otherwise listed as numbers; WriteNode accepts both forms.
        if (IsTextElement(element) || (node.type == "TypelessData" && IsByteElement(element)))
        {
            std::vector<uint8_t> bytes(count);
            // The result needs no test: the count was just checked against the remaining bytes.
            cursor.Read(bytes.data(), bytes.size());
            // The bytes are kept without a UTF-8 check, so whoever prints the JSON has to deal
            // with invalid sequences, as the dump tool does by replacing them.
            if (IsTextElement(element))
                value = std::string(bytes.begin(), bytes.end());
            else
                value = BytesToHex(bytes.data(), bytes.size());
        }
        else
        {
            // Set before the loop so that a count of 0 gives an empty list and not null.
            value = Json::array();
            for (int32_t index = 0; index < count; ++index)
            {
                Json item;
                if (!ReadNode(element, cursor, path + "[" + std::to_string(index) + "]", item, error))
                    return false;
                value.push_back(std::move(item));
            }
        }
    }
    else if (IsArrayWrapper(node))
    {
        if (!ReadNode(node.children[0], cursor, path, value, error))
            return false;
    }
    else if (!node.children.empty() || node.leafSize == 0)
    {
        // Likewise, a structure without fields gives an empty object.
        value = Json::object();
        for (const TypeNode& child : node.children)
        {
            Json item;
            if (!ReadNode(child, cursor, path + "." + child.name, item, error))
                return false;
            value[child.name] = std::move(item);
        }
    }
    else if (!ReadLeaf(node, cursor, value))
    {
        error = path + ": the data ends inside a " + node.type + " at byte " + std::to_string(start);
        return false;
    }

    // Alignment counts from the start of the object's data. A count of 3 and three characters end
    // at byte 7 and the next field starts at 8; if the data itself ends at 7, the cursor stays
    // there.
    if (node.alignAfter)
        cursor.Align4();
    return true;
}
}

// The path starts with the root's type, so messages begin with the class name.
bool WriteObjectData(const TypeNode& root, const Json& values, ObjectDataWriter& writer, std::string& error)
{
    return WriteNode(root, values, root.type, writer, error);
}

bool ReadObjectData(const TypeNode& root, const uint8_t* data, size_t size, Json& values, std::string& error)
{
    ByteCursor cursor(data, size);
    if (!ReadNode(root, cursor, root.type, values, error))
        return false;
    // Leftover bytes mean the type does not describe this data, even though every field could be
    // read. values is already filled at this point but should not be used.
    if (cursor.Remaining() != 0)
    {
        error = root.type + ": " + std::to_string(cursor.Remaining()) + " bytes left after the last field";
        return false;
    }
    return true;
}

std::string BytesToHex(const uint8_t* data, size_t size)
{
    static const char kDigits[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(size * 2);
    for (size_t index = 0; index < size; ++index)
    {
        // The high half comes first: 0x2F gives "2f".
        hex.push_back(kDigits[data[index] >> 4]);
        hex.push_back(kDigits[data[index] & 15]);
    }
    return hex;
}

// Accepts both letter cases: "2F" gives 2 * 16 + 15 = 47. An odd length fails before bytes is
// touched; a bad digit fails later and leaves the bytes decoded up to it.
bool HexToBytes(const std::string& hex, std::vector<uint8_t>& bytes)
{
    auto digit = [](char c) -> int {
        if (c >= '0' && c <= '9')
            return c - '0';
        if (c >= 'a' && c <= 'f')
            return c - 'a' + 10;
        if (c >= 'A' && c <= 'F')
            return c - 'A' + 10;
        return -1;
    };
    if (hex.size() % 2 != 0)
        return false;
    bytes.clear();
    bytes.reserve(hex.size() / 2);
    for (size_t index = 0; index < hex.size(); index += 2)
    {
        const int high = digit(hex[index]);
        const int low = digit(hex[index + 1]);
        if (high < 0 || low < 0)
            return false;
        bytes.push_back(static_cast<uint8_t>(high * 16 + low));
    }
    return true;
}
}
