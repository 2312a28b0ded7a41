// BinaryReadTransfer: the visitor that fills an object's fields from their binary form
// through a CachedReader. Counts read from the data are checked against the bytes that
// remain before anything is allocated; a bad count fails the reader and stops the walk.
// Uses CachedReader, SerializeTraits and the reference conversions of PPtr.h.
#pragma once

#include <cstdint>
#include <cstring>

#include "Runtime/core/objects/PPtr.h"
#include "Runtime/serialize/CachedReader.h"
#include "Runtime/serialize/SerializeTraits.h"

class BinaryReadTransfer
{
public:
    explicit BinaryReadTransfer(uint32_t transferFlags = 0) : m_Flags(transferFlags) {}
    BinaryReadTransfer(const BinaryReadTransfer&) = delete;
    BinaryReadTransfer& operator=(const BinaryReadTransfer&) = delete;

    static constexpr bool IsReading() { return true; }
    static constexpr bool IsWriting() { return false; }
    static constexpr bool IsRemapPPtrTransfer() { return false; }
    static constexpr bool IsTypeTreeTransfer() { return false; }
    uint32_t GetFlags() const { return m_Flags; }
    void SetFlags(uint32_t transferFlags) { m_Flags = transferFlags; }
    bool NeedsInstanceIDRemapping() const { return (m_Flags & kTransferReadWriteFromSerializedFile) != 0; }

    // The caller's context for a nested walk, kept for it and never read here: the animation
    // constants keep their blob allocator in it while they are transferred.
    void SetUserData(void* userData) { m_UserData = userData; }
    void* GetUserData() const { return m_UserData; }

    CachedReader& GetCachedReader() { return m_Cache; }
    bool HasFailed() const { return m_Cache.HasFailed(); }
    // Fails the read for a reason of the caller's (which logs it): nothing more is read.
    void Fail() { m_Cache.MarkFailed(); }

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
        m_Cache.Read(data);
    }
    void TransferBasicData(bool& data)
    {
        uint8_t value = 0;
        m_Cache.Read(value);
        data = value != 0;
    }

    template <class Container>
    void TransferSTLStyleArray(Container& data, uint32_t metaFlags = 0);

    template <class Reference>
    void TransferPPtr(Reference& reference)
    {
        FileAndPathID serialized{0, 0};
        m_Cache.Read(serialized.fileID);
        m_Cache.Read(serialized.pathID);
        reference.SetInstanceID(SerializedFormToInstanceID(serialized, m_Flags));
    }

    void ReadBytes(void* buffer, size_t length) { m_Cache.Read(buffer, length); }
    void Align() { m_Cache.Align4(); }
    void SetVersion(int32_t) {}
    void AddMetaFlag(uint32_t) {}

    // A byte count that cannot fit in the rest of the data fails the reader and reads as 0.
    void TransferTypelessSize(uint32_t& byteCount, const char* name = nullptr, uint32_t metaFlags = 0);
    // Reads the bytes into the buffer, or skips them without one, then aligns.
    void TransferTypelessBytes(uint32_t byteCount, void* data);

    // Where the last array read from a resource image lies when that image is streamed (empty
    // path otherwise).
    const ResourceImageStreamInfo& GetLastStreamInfo() const { return m_StreamInfo; }

private:
    template <class Container>
    void ReadArrayFromResourceImage(Container& data);

    uint32_t m_Flags;
    CachedReader m_Cache;
    void* m_UserData = nullptr;
    ResourceImageStreamInfo m_StreamInfo;
};

template <class Container>
void BinaryReadTransfer::TransferSTLStyleArray(Container& data, uint32_t)
{
    using Adapter = ArrayAdapter<Container>;
    using Element = typename Adapter::Element;
    if constexpr (Adapter::kContiguous && kAllowBulkCopyOf<Element>)
    {
        if (m_Cache.HasSelectedResourceImage())
        {
            ReadArrayFromResourceImage(data);
            return;
        }
    }

    int32_t count = 0;
    m_Cache.Read(count);
    if (!m_Cache.CanReadElements(count, kMinimumBinarySizeOf<Element>))
    {
        data.clear();
        return;
    }
    if constexpr (Adapter::kContiguous)
    {
        Adapter::Resize(data, static_cast<size_t>(count));
        Element* elements = Adapter::Data(data);
        if constexpr (kAllowBulkCopyOf<Element>)
        {
            if (count != 0)
                m_Cache.Read(elements, static_cast<size_t>(count) * sizeof(Element));
        }
        else
        {
            for (int32_t i = 0; i < count && !m_Cache.HasFailed(); ++i)
                Transfer(elements[i], "data");
        }
    }
    else
    {
        data.clear();
        for (int32_t i = 0; i < count && !m_Cache.HasFailed(); ++i)
        {
            Element element{};
            Transfer(element, "data");
            Adapter::Insert(data, std::move(element));
        }
    }
}

// Stored as the element count and a byte offset into the selected image.
template <class Container>
void BinaryReadTransfer::ReadArrayFromResourceImage(Container& data)
{
    using Adapter = ArrayAdapter<Container>;
    using Element = typename Adapter::Element;
    int32_t count = 0;
    uint32_t offset = 0;
    m_Cache.Read(count);
    m_Cache.Read(offset);
    const ResourceImage* image = m_Cache.GetSelectedResourceImage();
    data.clear();
    // The stream info always describes this array: none unless it lies in a streamed image.
    m_StreamInfo = ResourceImageStreamInfo();
    if (count < 0 || m_Cache.HasFailed())
    {
        m_Cache.CanReadElements(-1, 1);
        m_Cache.ClearResourceImageSelection();
        return;
    }
    const uint64_t byteSize = static_cast<uint64_t>(count) * sizeof(Element);
    if (image != nullptr && image->IsStreamed())
    {
        m_Cache.GetResourceImageStreamInfo(offset, byteSize, m_StreamInfo);
    }
    else if (const uint8_t* source = m_Cache.GetResourceImageData(offset, byteSize))
    {
        Adapter::Resize(data, static_cast<size_t>(count));
        if (byteSize != 0)
            std::memcpy(Adapter::Data(data), source, static_cast<size_t>(byteSize));
    }
    m_Cache.ClearResourceImageSelection();
}
