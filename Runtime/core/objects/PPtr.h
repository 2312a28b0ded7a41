// References between engine objects: PPtr<T> holds an instance id and resolves it on
// every use; ImmediatePtr<T> holds the pointer, or the id with bit 0 set until its first
// use. Also the id conversions their transfers make for files and in-memory copies.
#pragma once

#include <cstdint>
#include <string>

#include "Runtime/core/objects/ObjectMap.h"
#include "Runtime/core/objects/PersistentStore.h"
#include "Runtime/core/sync/CurrentThread.h"
#include "Runtime/serialize/TransferFlags.h"

// 0 gives none; then the instance-id map; then the persistent manager. A transfer on the
// loading thread resolves its references too (a script component binds its script while it is
// read): there the map is searched under its lock and a missing object takes the threaded read,
// never the main thread's, whose awake would run on the loading thread.
inline Object* DereferencePPtr(InstanceID instanceID)
{
    if (instanceID == 0)
        return nullptr;
    if (!IsMainThread())
        return InstanceIDToObject(instanceID);
    if (Object* object = FindObjectInMap(instanceID))
        return object;
    return LoadObjectByInstanceID(instanceID);
}

// A reference whose target is not of the expected class resolves to none rather than to a
// pointer of the wrong type.
template <class T>
T* DereferencePPtr(InstanceID instanceID)
{
    Object* object = DereferencePPtr(instanceID);
    if (object == nullptr || !object->IsDerivedFromClass(T::kClassID))
        return nullptr;
    return static_cast<T*>(object);
}

// "PPtr<ClassName>", composed on first use and kept for the rest of the run.
template <class T>
const char* GetPPtrTypeName()
{
    static const std::string name = std::string("PPtr<") + T::kClassName + ">";
    return name.c_str();
}

template <class T>
class PPtr
{
public:
    PPtr() = default;
    explicit PPtr(InstanceID instanceID) : m_InstanceID(instanceID) {}
    PPtr(const T* object) : m_InstanceID(object != nullptr ? object->GetInstanceID() : 0) {}

    InstanceID GetInstanceID() const { return m_InstanceID; }
    void SetInstanceID(InstanceID instanceID) { m_InstanceID = instanceID; }
    bool IsNull() const { return m_InstanceID == 0; }

    T* Get() const { return DereferencePPtr<T>(m_InstanceID); }
    operator T*() const { return Get(); }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }

    bool operator==(const PPtr& other) const { return m_InstanceID == other.m_InstanceID; }

    static const char* GetTypeString() { return GetPPtrTypeName<T>(); }

private:
    InstanceID m_InstanceID = 0;
};

template <class T>
class ImmediatePtr
{
public:
    ImmediatePtr() = default;
    ImmediatePtr(T* object) : m_Target(reinterpret_cast<uintptr_t>(object)) {}

    // The unresolved form: the id's 32 bits with bit 0 set.
    void SetInstanceID(InstanceID instanceID)
    {
        m_Target = static_cast<uintptr_t>(static_cast<uint32_t>(instanceID)) | kUnresolvedBit;
    }
    bool IsResolved() const { return (m_Target & kUnresolvedBit) == 0; }

    // Without resolving: an unresolved id is read from the word itself.
    InstanceID GetInstanceID() const
    {
        if (!IsResolved())
            return static_cast<InstanceID>(static_cast<uint32_t>(m_Target & ~kUnresolvedBit));
        const T* object = reinterpret_cast<const T*>(m_Target);
        return object != nullptr ? object->GetInstanceID() : 0;
    }

    // Resolves in place on first use; an object that is gone and cannot be loaded leaves none.
    T* Get()
    {
        if (!IsResolved())
            m_Target = reinterpret_cast<uintptr_t>(DereferencePPtr<T>(GetInstanceID()));
        return reinterpret_cast<T*>(m_Target);
    }
    operator T*() { return Get(); }
    T* operator->() { return Get(); }

    uint64_t GetWord() const { return m_Target; }
    static const char* GetTypeString() { return GetPPtrTypeName<T>(); }

private:
    static constexpr uintptr_t kUnresolvedBit = 1;
    uintptr_t m_Target = 0;
};

// With kTransferReadWriteFromSerializedFile references are written as (file id, path id) of
// the file being read or written; without it they are (instance id, 0).
inline FileAndPathID InstanceIDToSerializedForm(InstanceID instanceID, uint32_t transferFlags)
{
    if (transferFlags & kTransferReadWriteFromSerializedFile)
        return InstanceIDToPersistentFileAndPathID(instanceID);
    return FileAndPathID{instanceID, 0};
}

inline InstanceID SerializedFormToInstanceID(FileAndPathID serialized, uint32_t transferFlags)
{
    if (transferFlags & kTransferReadWriteFromSerializedFile)
        return PersistentFileAndPathIDToInstanceID(serialized.fileID, serialized.pathID);
    return serialized.fileID;
}
