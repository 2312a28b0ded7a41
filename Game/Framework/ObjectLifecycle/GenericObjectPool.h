// A pool of one kind of object: new ones from its factory, returned ones parked by its retainer and
// leased again, with counts of its calls.
#pragma once

#include "Game/Framework/MonitorLock.h"
#include "Game/Framework/ObjectLifecycle/ObjectPoolFaces.h"
#include "Game/Framework/ObjectLifecycle/PooledObject.h"
#include "Game/Framework/ScriptVector.h"

namespace Corvane::ObjectLifecycle
{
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
}
