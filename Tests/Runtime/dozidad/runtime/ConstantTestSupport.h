// Binary write and read of an animation constant record through the engine's transfers, with
// the blob allocator in the transfers' user-data slot, for the constant tests.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Runtime/dozidad/memory/Allocator.h"
#include "Runtime/serialize/BinaryReadTransfer.h"
#include "Runtime/serialize/BinaryWriteTransfer.h"
#include "Runtime/serialize/MemoryCacher.h"
#include "Runtime/serialize/TypeTree.h"
#include "Runtime/serialize/TypeTreeTransfer.h"

namespace dozidad_test
{
using Bytes = std::vector<uint8_t>;

template <class T>
Bytes WriteConstant(T& record, const char* name, dozidad::memory::Allocator* allocator)
{
    DynamicArray<uint8_t> array;
    MemoryCacheWriter cacher(array);
    BinaryWriteTransfer writer;
    writer.SetUserData(allocator);
    writer.GetCachedWriter().InitWrite(cacher);
    writer.Transfer(record, name);
    writer.GetCachedWriter().Finish();
    return Bytes(array.begin(), array.end());
}

// False when the read failed; reports where it ended through bytesRead.
template <class T>
bool ReadConstant(const Bytes& bytes, T& record, const char* name, dozidad::memory::Allocator* allocator,
                  size_t* bytesRead = nullptr)
{
    DynamicArray<uint8_t> array;
    array.assign(bytes.data(), bytes.data() + bytes.size());
    MemoryCacheReader cacher(array);
    BinaryReadTransfer reader;
    reader.SetUserData(allocator);
    reader.GetCachedReader().InitRead(cacher, 0, array.size());
    reader.Transfer(record, name);
    const bool failed = reader.HasFailed();
    const size_t end = reader.GetCachedReader().End();
    if (bytesRead != nullptr)
        *bytesRead = end;
    return !failed;
}

template <class T>
void BuildConstantTypeTree(T& record, const char* name, TypeTree& tree)
{
    TypeTreeTransfer transfer(tree, 0);
    transfer.Transfer(record, name);
}

// "name:type" of a node and its children, depth first, for comparing tree shapes.
inline void DescribeTree(const TypeTree& tree, std::string& out, int depth = 0)
{
    out += std::string(static_cast<size_t>(depth) * 2, ' ') + tree.m_Name.c_str() + ":" + tree.m_Type.c_str() + "\n";
    for (const TypeTree& child : tree.m_Children)
        DescribeTree(child, out, depth + 1);
}
}
