// The contracts of the object pools (Corvane.ObjectLifecycle): objects that can be reused implement
// Poolable and are leased by a pool made of a factory (new objects), a retainer (where returned
// objects park) and the pool proper; a multi-type pool finds a typed pool by its integer type id.
//
// Pools hold their objects as script objects implementing Poolable (the type is erased, as the
// presenters'). A poolable's deletion callback is void(const CvCallback&).
//
// Holds Poolable, ObjectFactory, ObjectPool, ObjectPoolStats, ObjectRetainer, TypedObjectPool and
// MultitypeObjectPool.
#pragma once

#include "Game/Framework/CvCallback.h"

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
}
