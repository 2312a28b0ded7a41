// The pool's record of one object it made.
#pragma once

#include "Game/Framework/FrameworkCasts.h"
#include "Game/Framework/MonitorLock.h"
#include "Game/Framework/ObjectLifecycle/ObjectPoolFaces.h"

namespace Corvane::ObjectLifecycle
{
class GenericObjectPool;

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
}
