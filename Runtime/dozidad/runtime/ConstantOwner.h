// What an avatar or animator controller asset embeds to own its constant: a chained allocator
// of 4096-byte blocks that holds every record of the constant, the constant's top record (null
// until a transfer makes one), the size field (the bytes the constant takes, serialized before
// it, reserved as one block before a read) and m_TOS, the table from the constant's ids back to
// the strings they hash. Also the field renames the constants register at class set-up.
// Uses OffsetPtr, the transfers and the chained allocator.
#pragma once

#include <algorithm>
#include <cstdint>
#include <map>
#include <string>

#include "Runtime/dozidad/memory/ChainedAllocator.h"
#include "Runtime/dozidad/runtime/OffsetPtr.h"
#include "Runtime/serialize/BinaryReadTransfer.h"
#include "Runtime/serialize/BinaryWriteTransfer.h"
#include "Runtime/serialize/MemoryCacher.h"

namespace dozidad
{
// Read: cleared, then entries inserted in stream order, a repeated key keeping its first
// string; written in ascending key order.
using IdStringMap = std::map<uint32_t, std::string>;

// The string an id was made from, "" when absent.
const std::string& StringFromID(const IdStringMap& table, uint32_t id);

// The renames of the constants' fields, so data stored under the former names still loads:
// registered at the animation classes' set-up, forgotten at their clean-up.
void RegisterConstantFieldRenames();
void UnregisterConstantFieldRenames();

// Counts what a run of allocations would take laid out in one 16-aligned block, serving them
// from another allocator meanwhile.
class MeasuringAllocator : public memory::Allocator
{
public:
    explicit MeasuringAllocator(memory::Allocator& backing) : m_Backing(backing) {}
    void* Allocate(size_t size, size_t alignment) override
    {
        const size_t a = alignment == 0 ? 1 : alignment;
        m_Size = (m_Size + a - 1) / a * a + size;
        return m_Backing.Allocate(size, alignment);
    }
    void Deallocate(void*) override {}
    size_t GetSize() const { return m_Size; }

private:
    memory::Allocator& m_Backing;
    size_t m_Size = 0;
};

template <class Constant>
class ConstantOwner
{
public:
    static constexpr size_t kBlockSize = 4096;

    ConstantOwner() : m_Allocator(kBlockSize) {}
    ConstantOwner(const ConstantOwner&) = delete;
    ConstantOwner& operator=(const ConstantOwner&) = delete;

    Constant* GetConstant() const { return m_Constant; }
    uint32_t GetSize() const { return m_Size; }
    IdStringMap& GetTOS() { return m_TOS; }
    const IdStringMap& GetTOS() const { return m_TOS; }
    memory::ChainedAllocator& GetAllocator() { return m_Allocator; }

    // Takes a constant built in the owner's allocator (by a builder) as the owner's own.
    void Adopt(Constant* constant) { m_Constant = constant; }
    // Frees the constant with every block; the owner starts again empty.
    void Reset()
    {
        m_Constant = nullptr;
        m_Allocator.Reset();
        m_Size = 0;
    }

    // The size field, the constant and m_TOS under the asset's field names. The constant's
    // records come from the owner's allocator, which is set in the transfer's user-data slot
    // for the length of the constant's walk.
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer, const char* sizeName, const char* constantName);

    // The bytes the constant takes, completed with default records where pointers are null.
    uint32_t MeasureConstant();

private:
    void CreateDefaultConstant()
    {
        if (m_Constant == nullptr)
        {
            m_Allocator.Reserve(m_Size);
            m_Constant = NewConstantRecord<Constant>(&m_Allocator);
        }
    }

    memory::ChainedAllocator m_Allocator;
    Constant* m_Constant = nullptr;
    uint32_t m_Size = 0;
    IdStringMap m_TOS;
};

template <class Constant>
uint32_t ConstantOwner<Constant>::MeasureConstant()
{
    CreateDefaultConstant();
    DynamicArray<uint8_t> bytes;
    {
        MemoryCacheWriter cacher(bytes);
        BinaryWriteTransfer writer;
        writer.SetUserData(&m_Allocator);
        writer.GetCachedWriter().InitWrite(cacher);
        writer.Transfer(*m_Constant, "Base");
        writer.GetCachedWriter().Finish();
    }
    memory::ChainedAllocator scratch(kBlockSize);
    MeasuringAllocator measuring(scratch);
    Constant* copy = NewConstantRecord<Constant>(&measuring);
    MemoryCacheReader cacher(bytes);
    BinaryReadTransfer reader;
    reader.SetUserData(&measuring);
    reader.GetCachedReader().InitRead(cacher, 0, bytes.size());
    reader.Transfer(*copy, "Base");
    reader.GetCachedReader().End();
    return static_cast<uint32_t>(measuring.GetSize());
}

template <class Constant>
template <class TransferFunction>
void ConstantOwner<Constant>::Transfer(TransferFunction& transfer, const char* sizeName, const char* constantName)
{
    void* const userData = transfer.GetUserData();
    if constexpr (TransferFunction::IsTypeTreeTransfer())
    {
        if (m_Constant == nullptr)
            m_Allocator.Reserve(m_Size);
        uint32_t size = m_Size;
        transfer.Transfer(size, sizeName);
        // Described from a throw-away default; the asset's own constant is left alone.
        alignas(Constant) unsigned char storage[sizeof(Constant)];
        Constant* record = new (storage) Constant();
        transfer.Transfer(*record, constantName);
    }
    else if constexpr (TransferFunction::IsReading())
    {
        transfer.Transfer(m_Size, sizeName);
        // A first read lands in one block of the stored size; a re-read reuses the records. The
        // size is a hint from the file: a constant takes at most a few times its stream bytes in
        // memory, so a corrupt size cannot ask the heap for gigabytes.
        if (m_Constant == nullptr)
        {
            const uint64_t plausible = uint64_t{transfer.GetCachedReader().GetRemainingBytes()} * 8 + kBlockSize;
            m_Allocator.Reserve(static_cast<size_t>(std::min<uint64_t>(m_Size, plausible)));
            m_Constant = NewConstantRecord<Constant>(&m_Allocator);
        }
        if (m_Constant == nullptr)
        {
            FailConstantRead(transfer, "top record");
            return;
        }
        transfer.SetUserData(&m_Allocator);
        transfer.Transfer(*m_Constant, constantName);
    }
    else if constexpr (TransferFunction::IsWriting())
    {
        m_Size = MeasureConstant();
        transfer.Transfer(m_Size, sizeName);
        transfer.SetUserData(&m_Allocator);
        transfer.Transfer(*m_Constant, constantName);
    }
    transfer.SetUserData(userData);
    transfer.Transfer(m_TOS, "m_TOS");
    if constexpr (TransferFunction::IsReading())
    {
        // A constant read only in part is not one: the asset goes without.
        if (transfer.HasFailed())
        {
            Reset();
            m_TOS.clear();
        }
    }
}
}
