// The relocatable building blocks of the animation constants: OffsetPtr (a self-relative
// pointer), arrays behind an OffsetPtr with their count beside it, and staticvector (a fixed
// array inline in its record). A constant built from them in one block stays valid wherever
// the block is copied. Their transfers take every record and array from the blob allocator
// the caller keeps in the transfer's user-data slot (see BlobAllocator below).
// Uses the serialize transfers and the runtime allocators.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <new>
#include <string>
#include <type_traits>

#include "Runtime/core/logging/Log.h"
#include "Runtime/dozidad/memory/Allocator.h"
#include "Runtime/serialize/SerializeTraits.h"

namespace dozidad
{
// A pointer stored as the byte distance from itself to its target (0 for null), followed by
// a word for the target's absolute address. Only Set writes that word, and nothing reads
// through it: constants are read by many job threads at once, so following a pointer writes
// nothing.
template <class T>
class OffsetPtr
{
public:
    OffsetPtr() = default;
    // A copy would point somewhere else: records holding offsets move only as whole blocks.
    OffsetPtr(const OffsetPtr&) = delete;
    OffsetPtr& operator=(const OffsetPtr&) = delete;

    T* Get() const
    {
        if (m_Offset == 0)
            return nullptr;
        // Through an integer: the target lies outside this object, and the compiler must not take
        // the address for one inside it (it would warn about writes past the pointer's 16 bytes).
        return reinterpret_cast<T*>(reinterpret_cast<uintptr_t>(this) + static_cast<uintptr_t>(m_Offset));
    }
    void Set(T* target)
    {
        m_Offset = target == nullptr ? 0 : reinterpret_cast<char*>(target) - reinterpret_cast<char*>(this);
        m_Address = reinterpret_cast<uint64_t>(target);
    }
    bool IsNull() const { return m_Offset == 0; }
    int64_t GetOffset() const { return m_Offset; }

    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    T& operator[](size_t index) const { return Get()[index]; }

private:
    int64_t m_Offset = 0;
    uint64_t m_Address = 0;
};
static_assert(sizeof(OffsetPtr<int>) == 16);

// A fixed array inline in its record; the stream carries a count before the elements.
template <class T, uint32_t N>
struct staticvector
{
    static constexpr uint32_t kCapacity = N;
    T data[N];

    T& operator[](size_t index) { return data[index]; }
    const T& operator[](size_t index) const { return data[index]; }
    static constexpr uint32_t size() { return N; }
};

// The allocator a transfer takes constant storage from: the one its caller set in the
// transfer's user-data slot.
template <class TransferFunction>
memory::Allocator* BlobAllocator(TransferFunction& transfer)
{
    return static_cast<memory::Allocator*>(transfer.GetUserData());
}

// A new record with its defaults from the allocator; null when it gives no memory.
template <class T>
T* NewConstantRecord(memory::Allocator* allocator)
{
    static_assert(std::is_trivially_destructible_v<T>, "constant records are never destroyed one by one");
    if (allocator == nullptr)
        return nullptr;
    void* memory = allocator->Allocate(sizeof(T), alignof(T));
    return memory != nullptr ? new (memory) T() : nullptr;
}

// Fails a read whose blob allocator gave no memory: the record is left as it was.
template <class TransferFunction>
void FailConstantRead(TransferFunction& transfer, const char* what)
{
    if constexpr (TransferFunction::IsReading())
    {
        if (!transfer.HasFailed())
            LogError(std::string("Out of memory while reading the animation constant's ") + what);
        transfer.Fail();
    }
}

template <class T>
struct IsOffsetPtr : std::false_type
{
};
template <class T>
struct IsOffsetPtr<OffsetPtr<T>> : std::true_type
{
};

// The element kinds an array holds: plain scalars go in one run; others one by one.
template <class T>
constexpr bool kIsConstantScalar = std::is_arithmetic_v<T>;

// An array of a constant: the count and the pointer are two fields of the owning record,
// transferred under one name as a "vector". Use TransferOffsetPtrArray below.
template <class T>
struct OffsetPtrArray
{
    OffsetPtr<T>& data;
    uint32_t& count;
    // Arrays that share their count with an earlier array of the record (Skeleton's m_Node and
    // m_ID): the stream carries the count again, and a different one fails the read.
    bool sharedCount = false;

    static const char* GetTypeString() { return "vector"; }

    template <class TransferFunction>
    void TransferRead(TransferFunction& transfer);
    template <class TransferFunction>
    void TransferWrite(TransferFunction& transfer);
    template <class TransferFunction>
    void TransferTypeTree(TransferFunction& transfer);

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        if constexpr (TransferFunction::IsTypeTreeTransfer())
            TransferTypeTree(transfer);
        else if constexpr (TransferFunction::IsReading())
            TransferRead(transfer);
        else if constexpr (TransferFunction::IsWriting())
            TransferWrite(transfer);
        // The reference remapping visits nothing: constants hold no object references.
    }
};

template <class T, class TransferFunction>
void TransferOffsetPtrArray(TransferFunction& transfer, const char* name, OffsetPtr<T>& data, uint32_t& count,
                            bool sharedCount = false)
{
    OffsetPtrArray<T> array{data, count, sharedCount};
    transfer.TransferWithTypeString(array, name, "vector");
}

template <class T>
template <class TransferFunction>
void OffsetPtrArray<T>::TransferRead(TransferFunction& transfer)
{
    int32_t stored = 0;
    transfer.TransferBasicData(stored);
    if (!transfer.GetCachedReader().CanReadElements(stored, kMinimumBinarySizeOf<T>))
        return;
    if (sharedCount && static_cast<uint32_t>(stored) != count)
    {
        if (!transfer.HasFailed())
            LogError("Animation constant arrays that share a count were stored with different counts");
        transfer.Fail();
        return;
    }
    if (stored == 0)
    {
        count = 0;
        data.Set(nullptr);
        return;
    }
    memory::Allocator* allocator = BlobAllocator(transfer);
    void* storage = allocator != nullptr ? allocator->Allocate(sizeof(T) * static_cast<size_t>(stored), alignof(T))
                                         : nullptr;
    if (storage == nullptr)
    {
        FailConstantRead(transfer, "array");
        return;
    }
    T* elements = static_cast<T*>(storage);
    if constexpr (kIsConstantScalar<T>)
    {
        if constexpr (std::is_same_v<T, bool>)
        {
            for (int32_t i = 0; i < stored; ++i)
                transfer.TransferBasicData(elements[i]);
        }
        else
        {
            transfer.ReadBytes(elements, sizeof(T) * static_cast<size_t>(stored));
        }
    }
    else
    {
        for (int32_t i = 0; i < stored; ++i)
            new (&elements[i]) T();
        for (int32_t i = 0; i < stored && !transfer.HasFailed(); ++i)
            transfer.Transfer(elements[i], "data");
    }
    count = static_cast<uint32_t>(stored);
    data.Set(elements);
    if constexpr (std::is_arithmetic_v<T> && sizeof(T) < 4)
        transfer.Align();
}

template <class T>
template <class TransferFunction>
void OffsetPtrArray<T>::TransferWrite(TransferFunction& transfer)
{
    int32_t stored = data.IsNull() ? 0 : static_cast<int32_t>(count);
    transfer.TransferBasicData(stored);
    T* elements = data.Get();
    if constexpr (kIsConstantScalar<T> && !std::is_same_v<T, bool>)
    {
        if (stored != 0)
            transfer.WriteBytes(elements, sizeof(T) * static_cast<size_t>(stored));
    }
    else
    {
        for (int32_t i = 0; i < stored; ++i)
            transfer.Transfer(elements[i], "data");
    }
    if constexpr (std::is_arithmetic_v<T> && sizeof(T) < 4)
        transfer.Align();
}

// One default element describes the array.
template <class T>
template <class TransferFunction>
void OffsetPtrArray<T>::TransferTypeTree(TransferFunction& transfer)
{
    int32_t size = 0;
    alignas(T) unsigned char storage[sizeof(T)];
    T* element = new (storage) T();
    transfer.BeginArrayTransfer("Array", "Array", size, 0);
    transfer.Transfer(*element, "data");
    transfer.EndArrayTransfer();
    if constexpr (std::is_arithmetic_v<T> && sizeof(T) < 4)
        transfer.Align();
}
}

// A record behind an OffsetPtr: stored inline in the stream, an "OffsetPtr" node with one
// child "data" in type trees. Reading and writing first give a null pointer a default record
// from the blob allocator; type trees describe a throw-away default record.
template <class T>
struct SerializeTraits<dozidad::OffsetPtr<T>>
{
    static const char* GetTypeString() { return "OffsetPtr"; }
    static constexpr bool kIsBasicType = false;
    static constexpr bool kMightContainPPtr = false;
    static constexpr bool kAllowBulkCopy = false;
    static constexpr size_t kMinimumBinarySize = 1;

    template <class TransferFunction>
    static void Transfer(dozidad::OffsetPtr<T>& data, TransferFunction& transfer)
    {
        if constexpr (TransferFunction::IsTypeTreeTransfer())
        {
            alignas(T) unsigned char storage[sizeof(T)];
            T* record = new (storage) T();
            transfer.Transfer(*record, "data");
        }
        else if constexpr (TransferFunction::IsReading() || TransferFunction::IsWriting())
        {
            if (data.IsNull())
            {
                T* record = dozidad::NewConstantRecord<T>(dozidad::BlobAllocator(transfer));
                if (record == nullptr)
                {
                    if constexpr (TransferFunction::IsReading())
                    {
                        dozidad::FailConstantRead(transfer, "record");
                        return;
                    }
                    else
                    {
                        // A writer without a blob allocator still writes a complete default.
                        alignas(T) unsigned char storage[sizeof(T)];
                        T* temporary = new (storage) T();
                        transfer.Transfer(*temporary, "data");
                        return;
                    }
                }
                data.Set(record);
            }
            transfer.Transfer(*data.Get(), "data");
        }
    }
};

template <class T>
struct SerializeTraits<dozidad::OffsetPtrArray<T>>
{
    static const char* GetTypeString() { return "vector"; }
    static constexpr bool kIsBasicType = false;
    static constexpr bool kMightContainPPtr = false;
    static constexpr bool kAllowBulkCopy = false;
    static constexpr size_t kMinimumBinarySize = 4;

    template <class TransferFunction>
    static void Transfer(dozidad::OffsetPtrArray<T>& data, TransferFunction& transfer)
    {
        data.Transfer(transfer);
    }
};

// The writer always stores the capacity as the count. The reader fills the array from the
// start and keeps later elements; a stored count above the capacity keeps N elements and reads
// the rest into a scratch element, so the stream stays in step, with a warning.
template <class T, uint32_t N>
struct SerializeTraits<dozidad::staticvector<T, N>>
{
    using Vector = dozidad::staticvector<T, N>;
    static const char* GetTypeString() { return "staticvector"; }
    static constexpr bool kIsBasicType = false;
    static constexpr bool kMightContainPPtr = false;
    static constexpr bool kAllowBulkCopy = false;
    static constexpr size_t kMinimumBinarySize = 4;

    template <class TransferFunction>
    static void Transfer(Vector& data, TransferFunction& transfer)
    {
        if constexpr (TransferFunction::IsTypeTreeTransfer())
        {
            int32_t size = 0;
            T element{};
            transfer.BeginArrayTransfer("Array", "Array", size, 0);
            transfer.Transfer(element, "data");
            transfer.EndArrayTransfer();
        }
        else if constexpr (TransferFunction::IsReading())
        {
            int32_t stored = 0;
            transfer.TransferBasicData(stored);
            if (!transfer.GetCachedReader().CanReadElements(stored, kMinimumBinarySizeOf<T>))
                return;
            const uint32_t kept = std::min<uint32_t>(static_cast<uint32_t>(stored), N);
            for (uint32_t i = 0; i < kept; ++i)
                transfer.Transfer(data.data[i], "data");
            if (static_cast<uint32_t>(stored) > N)
            {
                LogError("A fixed animation array of " + std::to_string(N) + " elements was stored with " +
                           std::to_string(stored) + "; the elements past " + std::to_string(N) +
                           " were dropped");
                for (uint32_t i = N; i < static_cast<uint32_t>(stored) && !transfer.HasFailed(); ++i)
                {
                    T scratch{};
                    transfer.Transfer(scratch, "data");
                }
            }
        }
        else if constexpr (TransferFunction::IsWriting())
        {
            int32_t stored = static_cast<int32_t>(N);
            transfer.TransferBasicData(stored);
            for (uint32_t i = 0; i < N; ++i)
                transfer.Transfer(data.data[i], "data");
        }
    }
};
