// Object: the root of every engine object. Owns the instance id and the flags word
// (memory label, hide flags, persistence, class id), the object's event list, the link to
// its script object (held through a pinned collector handle) and the virtual operations
// every class may override, in their fixed slot order.
#pragma once

#include <cstdint>

#include "Runtime/core/memory/MemLabel.h"
#include "Runtime/core/objects/ClassRegistry.h"
#include "Runtime/core/objects/ObjectDefines.h"

#include "Runtime/serialize/SerializeMacros.h"

class ScriptObject;

using InstanceID = int32_t;

// How an object is being woken after creation, loading, copying or activation.
enum AwakeFromLoadMode : int32_t
{
    kAwakeDefault = 0,
    kAwakeLoadedFromDisk = 1,
    kAwakeLoadedThreaded = 3,
    kAwakeInstantiated = 4,
    kAwakeActivation = 8,
};

// Kind 2 is raised while the object is being destroyed; renderers raise other kinds.
constexpr int kObjectEventWillDestroy = 2;
using ObjectEventCallback = void (*)(void* userData, Object* object, int eventKind);

struct EventEntry
{
    ObjectEventCallback callback;
    void* userData;
    EventEntry* next;
};

class Object
{
public:
    using Super = void;
    static constexpr ClassID kClassID = 0;
    static constexpr const char* kClassName = "Object";
    static constexpr bool kIsAbstract = true;
    static void RegisterClass();

    Object(MemLabel label, ObjectCreationMode mode);
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // Virtual operations, in slot order. The deleting destructor follows the destructor.
    virtual ~Object();
    virtual bool ReleaseResources() { return false; }
    virtual void AwakeFromLoad(AwakeFromLoadMode) {}
    virtual void AwakeFromLoadThreaded() {}
    virtual void CheckConsistency() {}
    virtual void Reset() {}
    virtual void SmartReset() {}
    virtual const char* GetName() const { return ""; }
    virtual void SetName(const char*) {}
    virtual bool SkipInUnusedAssetScan() const { return false; }
    virtual void SetHideFlags(uint32_t hideFlags);
    virtual int64_t GetRuntimeMemorySize() const { return 0; }
    virtual ClassID GetClassIDVirtual() const { return kClassID; }
    virtual bool HasPerInstanceTypeTree() const { return false; }
    // Object serializes no fields of its own; each serialized class overrides these through
    // DECLARE_OBJECT_SERIALIZE / IMPLEMENT_OBJECT_SERIALIZE with its transfer body.
    virtual void VirtualTransferWrite(BinaryWriteTransfer&) {}
    virtual void VirtualTransferRead(BinaryReadTransfer&) {}
    virtual void VirtualTransferRemapPPtrs(RemapPPtrTransfer&) {}
    virtual void VirtualTransferTypeTree(TypeTreeTransfer&) {}

    // The start of every class's transfer chain (Super::Transfer); visits nothing.
    template <class TransferFunction>
    void Transfer(TransferFunction&)
    {
    }

    // Objects are freed through the object model with their own label; this only serves the
    // deleting-destructor slot.
    static void operator delete(void* pointer);

    InstanceID GetInstanceID() const { return m_InstanceID; }
    MemLabel GetMemoryLabel() const { return static_cast<MemLabel>(m_Flags & kLabelMask); }
    ClassID GetClassID() const { return static_cast<ClassID>(m_Flags >> kClassIDShift); }
    const char* GetClassName() const { return ClassIDToName(GetClassID()); }
    uint32_t GetHideFlags() const { return (m_Flags >> kHideFlagsShift) & kHideFlagsMask; }
    bool IsPersistent() const { return (m_Flags & kPersistentBit) != 0; }
    void SetIsPersistent(bool persistent);
    bool IsDerivedFromClass(ClassID baseClassID) const { return IsDerivedFrom(GetClassID(), baseClassID); }
    uint32_t GetFlagsWord() const { return m_Flags; }

    // Gives a new object a fresh run-time id and registers it, under the object-map mutex.
    static void AllocateAndAssignInstanceID(Object* object);
    // The caller holds the object-map mutex; an id already present keeps its first object.
    static void RegisterInstanceID(Object* object);
    static void RegisterInstanceIDLocking(Object* object);
    // Stores a given id and stamps the class id, without registering.
    void SetInstanceIDAndStampClass(InstanceID instanceID);

    void AddEvent(ObjectEventCallback callback, void* userData);
    void RemoveEvent(ObjectEventCallback callback, void* userData);
    bool HasEvent(ObjectEventCallback callback, void* userData) const;
    void InvokeEvent(int eventKind);

    // Caller holds the object-map mutex: raises the destroy event, frees the event list,
    // leaves the map and clears the id.
    static void PrepareDelete(Object* object);

    // The script object bound to this object, or null. Setting one pins it with a collector
    // handle (a link held before is released first); setting null clears the held script
    // object's cached engine pointer, so script code sees the engine object as gone, and
    // frees the handle. Binding goes through BindScriptingWrapper, under the object-map lock.
    void SetCachedScriptingObject(ScriptObject* scriptObject);
    ScriptObject* GetCachedScriptingObject() const { return m_CachedScriptObject; }

private:
    static constexpr uint32_t kLabelMask = 0x1FFF;
    // Set at construction when the label's allocator tells its blocks apart by address (the heaps).
    static constexpr uint32_t kAllocationHandleBit = 1u << 13;
    static constexpr uint32_t kHideFlagsShift = 15;
    static constexpr uint32_t kHideFlagsMask = 0xF;
    static constexpr uint32_t kPersistentBit = 1u << 19;
    static constexpr uint32_t kClassIDShift = 20;

    InstanceID m_InstanceID;
    uint32_t m_Flags;
    EventEntry* m_EventList;
    uint32_t m_ScriptHandle;
    ScriptObject* m_CachedScriptObject;
};
