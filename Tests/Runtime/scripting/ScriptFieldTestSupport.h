// What the script field tests share: running one visitor over a script object's fields
// (binary bytes in and out, a type tree as readable text), a byte builder for golden data
// and a recorder of log entries.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "Runtime/core/logging/Log.h"
#include "Runtime/scripting/ScriptFieldCommands.h"
#include "Runtime/serialize/MemoryCacher.h"
#include "Runtime/serialize/TransferFunctions.h"

namespace FieldsTests
{
using Bytes = std::vector<uint8_t>;

// The class is taken from the object itself, so the fields of its actual class are written.
// ReadFields must be given the same flags to read the result back.
inline Bytes WriteFields(ScriptObject* object, ScriptAssetCache* cache, uint32_t flags = 0)
{
    DynamicArray<uint8_t> data;
    MemoryCacheWriter cacher(data);
    BinaryWriteTransfer transfer(flags);
    transfer.GetCachedWriter().InitWrite(cacher);
    TransferScriptFields(transfer, object, ScriptRuntime::ObjectGetClass(object), cache);
    // Finish comes before the copy, because the writer works through a cache and `data` is
    // complete only once it has been finished.
    transfer.GetCachedWriter().Finish();
    return Bytes(data.begin(), data.end());
}

// True when every byte was read and nothing failed.
inline bool ReadFields(ScriptObject* object, const Bytes& bytes, ScriptAssetCache* cache, uint32_t flags = 0)
{
    DynamicArray<uint8_t> data;
    data.assign(bytes.data(), bytes.data() + bytes.size());
    MemoryCacheReader cacher(data);
    BinaryReadTransfer transfer(flags);
    CachedReader& reader = transfer.GetCachedReader();
    reader.InitRead(cacher, 0, data.size());
    TransferScriptFields(transfer, object, ScriptRuntime::ObjectGetClass(object), cache);
    // The failure flag is read before End is called. End then runs in either case, since it stands
    // first in the condition below.
    const bool failed = reader.HasFailed();
    // Equality catches a short read: with 12 bytes given and reading stopped at 8, the result is
    // false even though nothing failed.
    return reader.End() == bytes.size() && !failed;
}

// One line per node: indentation, name, type, byte size, meta flags in hex.
inline void DumpTypeTree(const TypeTree& node, int depth, std::string& out)
{
    // Eight hex digits and the terminator take 9 of the 16 characters, so a 32-bit flag value
    // always fits.
    char flags[16];
    std::snprintf(flags, sizeof(flags), "%x", node.m_MetaFlag);
    out += std::string(static_cast<size_t>(depth) * 2, ' ') + node.m_Name.c_str() + " " + node.m_Type.c_str() + " " +
           std::to_string(node.m_ByteSize) + " " + flags + "\n";
    for (const TypeTree& child : node.m_Children)
        DumpTypeTree(child, depth + 1, out);
}

inline std::string DescribeFields(ScriptObject* object, ScriptAssetCache* cache)
{
    TypeTree root;
    TypeTreeTransfer transfer(root, 0);
    ScriptClass* klass = ScriptRuntime::ObjectGetClass(object);
    // The "Base" node has to be open while the fields are transferred, so that they become its
    // children, and is closed before the tree is dumped.
    transfer.BeginTransfer("Base", ScriptRuntime::ClassGetName(klass), nullptr, 0);
    TransferScriptFields(transfer, object, klass, cache);
    transfer.EndTransfer();
    std::string text;
    DumpTypeTree(root, 0, text);
    return text;
}

// Golden data, written as the values it holds.
class ByteBuilder
{
public:
    // Raw copies the value as it lies in memory, so on a little-endian machine Int(1) adds 01 00
    // 00 00.
    ByteBuilder& Int(int32_t value) { return Raw(&value, 4); }
    ByteBuilder& Float(float value) { return Raw(&value, 4); }
    ByteBuilder& Byte(uint8_t value) { return Raw(&value, 1); }
    // Adds the characters alone, with neither length nor terminator: Text("abc") adds three bytes.
    // Where the format has a length, write it first with Int.
    ByteBuilder& Text(const char* text) { return Raw(text, std::strlen(text)); }
    // Pads with zeros to a multiple of 4 counted from the start of the builder: 5 bytes become 8,
    // while 8 stay 8.
    ByteBuilder& Align()
    {
        while (m_Bytes.size() % 4 != 0)
            m_Bytes.push_back(0);
        return *this;
    }
    ByteBuilder& Raw(const void* data, size_t size)
    {
        const uint8_t* bytes = static_cast<const uint8_t*>(data);
        m_Bytes.insert(m_Bytes.end(), bytes, bytes + size);
        return *this;
    }
    const Bytes& Get() const { return m_Bytes; }

private:
    Bytes m_Bytes;
};

struct LoggedEntry
{
    std::string message;
    int instanceID;
};

// Points into the living recorder, or is null when nothing is recorded. The hook is a plain
// function and reaches the list only through this.
inline std::vector<LoggedEntry>* g_FieldsLogged = nullptr;

inline void RecordFieldsLogEntry(const std::string& message, std::string&, std::string&, int, std::string&, int&,
                                 LogMode, int instanceID)
{
    if (g_FieldsLogged != nullptr)
        g_FieldsLogged->push_back({message, instanceID});
}

// Use one recorder at a time: they share g_FieldsLogged, and the destructor sets it to null.
class FieldsLogRecorder
{
public:
    FieldsLogRecorder() : m_PreviousHook(GetStackTraceHook())
    {
        g_FieldsLogged = &entries;
        SetStackTraceHook(&RecordFieldsLogEntry);
    }
    ~FieldsLogRecorder()
    {
        SetStackTraceHook(m_PreviousHook);
        g_FieldsLogged = nullptr;
    }
    // A copy would put the hook back when it dies, while g_FieldsLogged still belongs to the first
    // recorder.
    FieldsLogRecorder(const FieldsLogRecorder&) = delete;
    FieldsLogRecorder& operator=(const FieldsLogRecorder&) = delete;
    int Count(const std::string& prefix) const
    {
        int count = 0;
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test. An empty prefix counts every entry.
        for (const LoggedEntry& entry : entries)
            count += entry.message.rfind(prefix, 0) == 0 ? 1 : 0;
        return count;
    }
    std::vector<LoggedEntry> entries;

private:
    StackTraceHook m_PreviousHook;
};
}
