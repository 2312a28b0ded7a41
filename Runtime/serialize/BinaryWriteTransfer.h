// BinaryWriteTransfer: the visitor that writes an object's fields in their binary form
// through a CachedWriter: scalars little-endian at natural width, arrays as a 32-bit
// count and the elements, zero padding where alignment is asked for. Uses CachedWriter,
// SerializeTraits and the reference conversions of PPtr.h.
#pragma once

#include <cstdint>

#include "Runtime/core/objects/PPtr.h"
#include "Runtime/serialize/CachedWriter.h"
#include "Runtime/serialize/SerializeTraits.h"

// The target platform of data laid out for this platform's own memory.
constexpr int32_t kTargetPlatformThisPlatform = -2;

class BinaryWriteTransfer
{
public:
    explicit BinaryWriteTransfer(uint32_t transferFlags = 0, int32_t targetPlatform = kTargetPlatformThisPlatform)
        : m_Flags(transferFlags), m_TargetPlatform(targetPlatform)
    {
    }
    BinaryWriteTransfer(const BinaryWriteTransfer&) = delete;
    BinaryWriteTransfer& operator=(const BinaryWriteTransfer&) = delete;

    static constexpr bool IsReading() { return false; }
    static constexpr bool IsWriting() { return true; }
    static constexpr bool IsRemapPPtrTransfer() { return false; }
    static constexpr bool IsTypeTreeTransfer() { return false; }
    uint32_t GetFlags() const { return m_Flags; }
    void SetFlags(uint32_t transferFlags) { m_Flags = transferFlags; }
    int32_t GetTargetPlatform() const { return m_TargetPlatform; }
    bool NeedsInstanceIDRemapping() const { return (m_Flags & kTransferReadWriteFromSerializedFile) != 0; }

    // The caller's context for a nested walk, kept for it and never read here: the animation
    // constants keep their blob allocator in it while they are transferred.
    void SetUserData(void* userData) { m_UserData = userData; }
    void* GetUserData() const { return m_UserData; }

    CachedWriter& GetCachedWriter() { return m_Cache; }

    template <class T>
    void Transfer(T& data, const char*, uint32_t = 0)
    {
        SerializeTraits<T>::Transfer(data, *this);
    }
    template <class T>
    void TransferWithTypeString(T& data, const char*, const char*, uint32_t = 0)
    {
        SerializeTraits<T>::Transfer(data, *this);
    }

    template <class T>
    void TransferBasicData(T& data)
    {
        m_Cache.Write(data);
    }
    void TransferBasicData(bool& data)
    {
        const uint8_t value = data ? 1 : 0;
        m_Cache.Write(value);
    }

    template <class Container>
    void TransferSTLStyleArray(Container& data, uint32_t = 0)
    {
        using Adapter = ArrayAdapter<Container>;
        using Element = typename Adapter::Element;
        const int32_t count = static_cast<int32_t>(data.size());
        m_Cache.Write(count);
        if constexpr (Adapter::kContiguous && kAllowBulkCopyOf<Element>)
        {
            if (count != 0)
                m_Cache.Write(Adapter::Data(data), static_cast<size_t>(count) * sizeof(Element));
        }
        else
        {
            for (auto& element : data)
                Transfer(const_cast<std::remove_const_t<std::remove_reference_t<decltype(element)>>&>(element),
                         "data");
        }
    }

    template <class Reference>
    void TransferPPtr(Reference& reference)
    {
        const FileAndPathID serialized = InstanceIDToSerializedForm(reference.GetInstanceID(), m_Flags);
        m_Cache.Write(serialized.fileID);
        m_Cache.Write(serialized.pathID);
    }

    void WriteBytes(const void* data, size_t length) { m_Cache.Write(data, length); }
    void Align() { m_Cache.Align4(); }
    void SetVersion(int32_t) {}
    void AddMetaFlag(uint32_t) {}

    void TransferTypelessSize(uint32_t& byteCount, const char* = nullptr, uint32_t = 0) { m_Cache.Write(byteCount); }
    // Writes the bytes, then aligns (also after an empty run).
    void TransferTypelessBytes(uint32_t byteCount, const void* data)
    {
        if (byteCount != 0)
            m_Cache.Write(data, byteCount);
        m_Cache.Align4();
    }

private:
    uint32_t m_Flags;
    int32_t m_TargetPlatform;
    CachedWriter m_Cache;
    void* m_UserData = nullptr;
};
