/*
 * Moves one record between leased and free: ReturnToPool parks the object and frees the record,
 * TakeActivated claims it again. Once ClearObject has emptied the record, both do nothing.
 */
#include "Game/Framework/ObjectLifecycle/PooledObject.h"

#include <mutex>

#include "Game/Framework/FrameworkCasts.h"
#include "Game/Framework/MonitorLock.h"
#include "Game/Framework/ObjectLifecycle/GenericObjectPool.h"
#include "Game/Framework/ObjectLifecycle/PoolableUtil.h"

namespace Corvane::ObjectLifecycle
{
void PooledObject::ReturnToPool()
{
    if (m_object == nullptr)
        return;
    m_poolable->Passivate();
    m_objectRetainer->Retain(m_object);
    m_poolStats->DeleteCalled(m_object);
    // Freed last, because this offers the record to the pool, and by then the object must be
    // passivated and parked.
    set_free(true);
}

void PooledObject::set_free(bool value)
{
    m_free = value;
    if (value && m_owner != nullptr)
        m_owner->NoteFree(m_index);
}

bool PooledObject::TakeActivated()
{
    // Testing and claiming under one lock gives a free record to one caller; the next gets false.
    std::lock_guard<MonitorLock> lock(m_Lock);
    if (!m_free || m_object == nullptr)
        return false;
    m_free = false;
    m_objectRetainer->Release(m_object);
    m_poolable->Activate();
    return true;
}

ScriptObject* PooledObject::ClearObject()
{
    ScriptObject* object = m_object;
    m_object = nullptr;
    return object;
}

void PooledObject::DestroyObject()
{
    if (ScriptObject* object = ClearObject())
        PoolableUtil::Destroy(FrameworkInterfaceOf<Poolable>(object));
}
}

SCRIPT_MEMBERS(Corvane::ObjectLifecycle::PooledObject)
{
    SCRIPT_FIELD(m_free).Private();
    SCRIPT_FIELD(m_object).Private();
}
