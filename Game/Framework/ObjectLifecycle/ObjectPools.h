// Object pools (Corvane.ObjectLifecycle): objects that can be reused implement Poolable and
// are leased by a pool made of a factory (new objects), a retainer (where returned objects
// park) and the pool proper; a multi-type pool finds a typed pool by its integer type id.
//
// Pools hold their objects as script objects implementing Poolable (the type is erased, as the
// presenters'). A poolable's deletion callback is void(const CvCallback&).
#pragma once

#include <mutex>

#include "Game/Framework/FrameworkSupport.h"
#include "ScriptEngine/ObjectModel.h"

namespace Corvane::ObjectLifecycle
{
struct Poolable
{
    SCRIPT_VIRTUAL_INTERFACE(Poolable, kGameAssemblyName, "Corvane.ObjectLifecycle", "Poolable")
public:
    virtual ~Poolable() = default;
    virtual CvCallback* get_deletionDelegate() = 0;
    virtual void set_deletionDelegate(CvCallback* value) = 0;
    virtual void Activate() = 0;
    virtual void Passivate() = 0;
    virtual void Delete() = 0;
};

struct ObjectFactory
{
    SCRIPT_VIRTUAL_INTERFACE(ObjectFactory, kGameAssemblyName, "Corvane.ObjectLifecycle", "ObjectFactory`1")
public:
    virtual ~ObjectFactory() = default;
    virtual ScriptObject* GetInstance() = 0;
};

struct ObjectPool : virtual ObjectFactory
{
    SCRIPT_VIRTUAL_INTERFACE(ObjectPool, kGameAssemblyName, "Corvane.ObjectLifecycle", "ObjectPool`1")
public:
    virtual int32_t get_numNewCalls() = 0;
    virtual int32_t get_numGetCalls() = 0;
    virtual int32_t get_numReuseGetCalls() = 0;
    virtual void DestroyPool() = 0;
};

struct ObjectPoolStats
{
    SCRIPT_VIRTUAL_INTERFACE(ObjectPoolStats, kGameAssemblyName, "Corvane.ObjectLifecycle", "ObjectPoolStats`1")
public:
    virtual ~ObjectPoolStats() = default;
    virtual void DeleteCalled(ScriptObject* obj) = 0;
};

struct ObjectRetainer
{
    SCRIPT_VIRTUAL_INTERFACE(ObjectRetainer, kGameAssemblyName, "Corvane.ObjectLifecycle", "ObjectRetainer`1")
public:
    virtual ~ObjectRetainer() = default;
    virtual void Retain(ScriptObject* o) = 0;
    virtual void Release(ScriptObject* o) = 0;
};

struct TypedObjectPool : virtual ObjectPool
{
    SCRIPT_VIRTUAL_INTERFACE(TypedObjectPool, kGameAssemblyName, "Corvane.ObjectLifecycle", "TypedObjectPool`1")
public:
    virtual ScriptString* get_name() = 0;
    virtual int32_t get_objectTypeId() = 0;
};

struct MultitypeObjectPool
{
    SCRIPT_VIRTUAL_INTERFACE(MultitypeObjectPool, kGameAssemblyName, "Corvane.ObjectLifecycle",
                             "MultitypeObjectPool`1")
public:
    virtual ~MultitypeObjectPool() = default;
    virtual ScriptObject* GetInstance(int32_t objectTypeId) = 0;
};

class PoolableBase : public ScriptObject, public virtual Poolable
{
    SCRIPT_CLASS(PoolableBase, ScriptObject, kGameAssemblyName, "Corvane.ObjectLifecycle", "PoolableBase")
public:
    CvCallback* get_deletionDelegate() override { return deletionDelegate; }
    void set_deletionDelegate(CvCallback* value) override { deletionDelegate = value; }
    void Activate() override {}
    void Passivate() override {}
    void Delete() override;

    CvCallback* deletionDelegate = nullptr;
};

class PoolableUtil : public ScriptObject
{
    SCRIPT_CLASS(PoolableUtil, ScriptObject, kGameAssemblyName, "Corvane.ObjectLifecycle", "PoolableUtil")
public:
    // Back to its pool through the deletion callback; without one a component's engine object
    // is destroyed, any other object left to the collector.
    static void Delete(Poolable* p);
    // Destroyed for good: the callback cleared first.
    static void Destroy(Poolable* p);
};

class GenericObjectPool;

// The pool's record of one object it made.
class PooledObject : public ScriptObject
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(PooledObject, ScriptObject, kGameAssemblyName, "Corvane.ObjectLifecycle",
                                   "PooledObject`1")
public:
    PooledObject(ScriptObject* object, bool free, ObjectRetainer* retainer, ObjectPoolStats* poolStats)
        : m_free(free), m_object(object), m_poolStats(poolStats), m_objectRetainer(retainer),
          m_poolable(object != nullptr ? FrameworkInterfaceOf<Poolable>(object) : nullptr)
    {
    }
    PooledObject() = default;

    // The deletion callback the pool gives the object.
    void ReturnToPool();
    bool TakeActivated();
    ScriptObject* ClearObject();
    void DestroyObject();
    ScriptObject* get_obj() const { return m_object; }
    bool get_free() const { return m_free; }
    void set_free(bool value);

    bool m_free = false;
    ScriptObject* m_object = nullptr;
    ObjectPoolStats* m_poolStats = nullptr;
    ObjectRetainer* m_objectRetainer = nullptr;

private:
    friend class GenericObjectPool;

    MonitorLock m_Lock;
    // The object as a poolable, and the making pool with this record's place in it: a record
    // that becomes free tells the pool, so a checkout finds the oldest free one without asking
    // every leased record.
    Poolable* m_poolable = nullptr;
    GenericObjectPool* m_owner = nullptr;
    int32_t m_index = -1;
};

class GenericObjectPool : public ScriptObject,
                          public virtual ObjectFactory,
                          public virtual ObjectPoolStats,
                          public virtual ObjectPool
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(GenericObjectPool, ScriptObject, kGameAssemblyName, "Corvane.ObjectLifecycle",
                                   "GenericObjectPool`1")
public:
    GenericObjectPool(ObjectFactory* factory, ObjectRetainer* retainer)
        : m_objectFactory(factory), m_objectRetainer(retainer)
    {
    }
    GenericObjectPool() = default;

    ScriptObject* GetInstance() override;
    void DeleteCalled(ScriptObject* obj) override;
    int32_t get_numNewCalls() override { return m_statNewCount; }
    int32_t get_numGetCalls() override { return m_statGetCount; }
    int32_t get_numReuseGetCalls() override { return m_statGetCount - m_statNewCount; }
    void DestroyPool() override;
    virtual void InitInstance(ScriptObject*) {}
    virtual void ConfigureNewInstance(ScriptObject*) {}
    void DeletePooledObjects();

    ObjectFactory* m_objectFactory = nullptr;
    ObjectRetainer* m_objectRetainer = nullptr;
    ScriptVector<PooledObject*> m_objectPool;
    int32_t m_statGetCount = 0;
    int32_t m_statDeleteCount = 0;
    int32_t m_statNewCount = 0;
    bool disablePooling = false;
    bool logPoolStats = false;

private:
    friend class PooledObject;

    ScriptObject* NewObject();
    void LogStats();
    void NoteFree(int32_t index);
    // The record to lease: the oldest free one, or null.
    PooledObject* TakeOldestFree();

    MonitorLock m_Lock;
    // One bit per record that may be free, by record index (a record taken by other means is
    // skipped when its lease is refused).
    ScriptVector<uint64_t> m_maybeFree;
};

// New objects after a prototype: a copy of a component's engine object, or a new object of
// another prototype's run-time class made by its parameterless constructor.
class GenericPrototypeObjectFactory : public ScriptObject, public virtual ObjectFactory
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(GenericPrototypeObjectFactory, ScriptObject, kGameAssemblyName,
                                   "Corvane.ObjectLifecycle", "GenericPrototypeObjectFactory`1")
public:
    explicit GenericPrototypeObjectFactory(ScriptObject* prototype) : m_prototype(prototype) {}
    GenericPrototypeObjectFactory() = default;

    ScriptObject* GetInstance() override;
    virtual void InitInstance(ScriptObject*) {}

    ScriptClass* m_constructor = nullptr;
    ScriptObject* m_prototype = nullptr;
};

class PocoObjectRetainer : public ScriptObject, public virtual ObjectRetainer
{
    SCRIPT_CLASS(PocoObjectRetainer, ScriptObject, kGameAssemblyName, "Corvane.ObjectLifecycle",
                 "PocoObjectRetainer`1")
public:
    void Retain(ScriptObject*) override {}
    void Release(ScriptObject*) override {}
};

// Parks components under a parent transform; released ones go to the scene root.
class DarevComponentRetainer : public ScriptObject, public virtual ObjectRetainer
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(DarevComponentRetainer, ScriptObject, kGameAssemblyName, "Corvane.ObjectLifecycle",
                                   "DarevComponentRetainer`1")
public:
    explicit DarevComponentRetainer(RevazErevav::Transform* parent, bool moveRetainedObjectsToRetainerOrigin = false)
        : m_parent(parent), m_moveRetainedObjectsToRetainerOrigin(moveRetainedObjectsToRetainerOrigin)
    {
    }
    DarevComponentRetainer() = default;

    void Retain(ScriptObject* o) override;
    void Release(ScriptObject* o) override;

    RevazErevav::Transform* m_parent = nullptr;
    bool m_moveRetainedObjectsToRetainerOrigin = false;
};

class GenericMultitypeObjectPool : public ScriptObject, public virtual MultitypeObjectPool
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(GenericMultitypeObjectPool, ScriptObject, kGameAssemblyName,
                                   "Corvane.ObjectLifecycle", "GenericMultitypeObjectPool`1")
public:
    // The typed pools on the root's descendants (not the root itself), depth first.
    explicit GenericMultitypeObjectPool(RevazErevav::Transform* poolRoot);
    // Raises "Illegal duplication of objectTypeId <id> in pools <this> and <earlier>" when
    // validating finds two pools of one id; no pool is stored then.
    explicit GenericMultitypeObjectPool(const ScriptVector<TypedObjectPool*>& pools, bool validate = true);
    GenericMultitypeObjectPool() = default;

    ScriptObject* GetInstance(int32_t objectTypeId) override;
    ScriptVector<int32_t> get_supportedTypeIds() const;
    int32_t get_numSupportedTypes() const { return static_cast<int32_t>(servicePools.size()); }

    ScriptVector<TypedObjectPool*> servicePools;

private:
    TypedObjectPool* FindPool(int32_t objectTypeId);
    void Store(const ScriptVector<TypedObjectPool*>& pools, bool validate);
};
}

// A poolable script component: activated and passivated by its object's active flag.
class CvPoolableBase : public RevazErevav::ScriptBehaviour, public virtual Corvane::ObjectLifecycle::Poolable
{
    SCRIPT_CLASS(CvPoolableBase, RevazErevav::ScriptBehaviour, kGameAssemblyName, "", "CvPoolableBase")
public:
    CvCallback* get_deletionDelegate() override { return deletionDelegate; }
    void set_deletionDelegate(CvCallback* value) override { deletionDelegate = value; }
    void Activate() override { get_gameObject()->SetActive(true); }
    void Passivate() override { get_gameObject()->SetActive(false); }
    void Delete() override { Corvane::ObjectLifecycle::PoolableUtil::Delete(this); }

    CvCallback* deletionDelegate = nullptr;
};
