// RemapPPtrTransfer: the visitor that passes every object reference of an object to an
// id functor (with the meta flags in force at that field) and, with write-back, stores
// the id it returns. Cloning redirects references with it; the dependency collectors
// follow them. Uses SerializeTraits.
#pragma once

#include <cstdint>
#include <vector>

#include "Runtime/core/objects/Object.h"
#include "Runtime/serialize/SerializeTraits.h"

class GenerateIDFunctor
{
public:
    virtual ~GenerateIDFunctor() = default;
    virtual InstanceID RemapID(InstanceID instanceID, uint32_t metaFlags) = 0;
};

class RemapPPtrTransfer
{
public:
    RemapPPtrTransfer(uint32_t transferFlags, bool writeBack) : m_Flags(transferFlags), m_WriteBack(writeBack)
    {
        m_MetaFlags.push_back(0);
    }
    RemapPPtrTransfer(const RemapPPtrTransfer&) = delete;
    RemapPPtrTransfer& operator=(const RemapPPtrTransfer&) = delete;

    static constexpr bool IsReading() { return false; }
    static constexpr bool IsWriting() { return false; }
    static constexpr bool IsRemapPPtrTransfer() { return true; }
    static constexpr bool IsTypeTreeTransfer() { return false; }
    uint32_t GetFlags() const { return m_Flags; }
    bool NeedsInstanceIDRemapping() const { return (m_Flags & kTransferReadWriteFromSerializedFile) != 0; }

    void SetGenerateIDFunctor(GenerateIDFunctor* functor) { m_Functor = functor; }
    GenerateIDFunctor* GetGenerateIDFunctor() const { return m_Functor; }
    bool IsWriteBack() const { return m_WriteBack; }

    // Every reference inside a group is visited with the group's flags.
    void PushMetaFlag(uint32_t metaFlags) { m_MetaFlags.push_back(metaFlags | m_MetaFlags.back()); }
    void PopMetaFlag() { m_MetaFlags.pop_back(); }
    uint32_t GetCurrentMetaFlags() const { return m_MetaFlags.back(); }

    // Fields that cannot hold references are not walked at all.
    template <class T>
    void Transfer(T& data, const char*, uint32_t metaFlags = 0)
    {
        if constexpr (SerializeTraits<T>::kMightContainPPtr)
        {
            if (metaFlags != 0)
                PushMetaFlag(metaFlags);
            SerializeTraits<T>::Transfer(data, *this);
            if (metaFlags != 0)
                PopMetaFlag();
        }
    }
    template <class T>
    void TransferWithTypeString(T& data, const char* name, const char*, uint32_t metaFlags = 0)
    {
        Transfer(data, name, metaFlags);
    }

    template <class T>
    void TransferBasicData(T&)
    {
    }

    template <class Container>
    void TransferSTLStyleArray(Container& data, uint32_t = 0)
    {
        using Adapter = ArrayAdapter<Container>;
        using Element = typename Adapter::Element;
        if constexpr (!SerializeTraits<Element>::kMightContainPPtr)
        {
            return;
        }
        else if constexpr (Adapter::kContiguous)
        {
            for (Element& element : data)
                Transfer(element, "data");
        }
        else
        {
            // Remapping may change keys, so the container is rebuilt rather than edited in place.
            std::vector<Element> elements(data.begin(), data.end());
            data.clear();
            for (Element& element : elements)
            {
                Transfer(element, "data");
                Adapter::Insert(data, std::move(element));
            }
        }
    }

    template <class Reference>
    void TransferPPtr(Reference& reference)
    {
        if (m_Functor == nullptr)
            return;
        const InstanceID remapped = m_Functor->RemapID(reference.GetInstanceID(), m_MetaFlags.back());
        if (m_WriteBack)
            reference.SetInstanceID(remapped);
    }

    void Align() {}
    void SetVersion(int32_t) {}
    void AddMetaFlag(uint32_t) {}
    void TransferTypelessSize(uint32_t&, const char* = nullptr, uint32_t = 0) {}
    void TransferTypelessBytes(uint32_t, const void*) {}

private:
    uint32_t m_Flags;
    bool m_WriteBack;
    GenerateIDFunctor* m_Functor = nullptr;
    std::vector<uint32_t> m_MetaFlags;
};

// The name the remapping walk is also known by.
using PPtrRemapTransfer = RemapPPtrTransfer;
