/*
 * Leases objects and takes them back, calling the factory when no free record can be had or
 * pooling is disabled. GetInstance tries TakeOldestFree first; failing that, NewObject makes an
 * object and a PooledObject record is stored for it. The object's deletion callback leads to that
 * record's ReturnToPool, which parks the object, reports to DeleteCalled and marks the record
 * through NoteFree for a later lease. m_Lock covers the search and the growth of m_objectPool.
 */
#include "Game/Framework/ObjectLifecycle/GenericObjectPool.h"

#include <mutex>
#include <string>

#include "Game/Framework/CvCallback.h"
#include "Game/Framework/FrameworkCasts.h"
#include "Game/Framework/FrameworkErrors.h"
#include "Game/Framework/FrameworkObjects.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Framework/LogPrefixes.h"
#include "Game/Framework/MonitorLock.h"
#include "Game/Framework/ObjectLifecycle/ObjectPoolSupport.h"
#include "ScriptEngine/Debug.h"
#include "ScriptEngine/EngineAssembly.h"
#include "ScriptEngine/ObjectModel.h"

namespace Corvane::ObjectLifecycle
{
namespace
{
void ReturnRecordToPool(const CvCallback& self)
{
    static_cast<PooledObject*>(self.target)->ReturnToPool();
}
}

ScriptObject* GenericObjectPool::NewObject()
{
    ScriptObject* made = m_objectFactory->GetInstance();
    // The pooled type is erased here, so a factory can hand over an object of another class (a
    // prototype that is not poolable): it is refused as a cast to the pooled type would be,
    // before any record is made for it, and a copied object goes with it.
    if (made != nullptr && FrameworkInterfaceOf<Poolable>(made) == nullptr)
    {
        if (RevazErevav::Component* component = ComponentOf(made); component != nullptr && Framework::IsAlive(component))
            RevazErevav::Object::DestroyImmediate(component->get_gameObject());
        Framework::Raise("InvalidCastException", "Specified cast is not valid.");
    }
    if (made != nullptr)
        ConfigureNewInstance(made);
    // Reached only past the refusal above, so a refused object is not counted, while a null from
    // the factory is.
    ++m_statNewCount;
    return made;
}

ScriptObject* GenericObjectPool::GetInstance()
{
    ScriptObject* leased = nullptr;
    if (!disablePooling)
    {
        std::lock_guard<MonitorLock> lock(m_Lock);
        if (PooledObject* record = TakeOldestFree())
            leased = record->get_obj();
        else
        {
            leased = NewObject();
            if (leased != nullptr)
            {
                auto* record = ScriptNew<PooledObject>(leased, false, m_objectRetainer,
                                                       static_cast<ObjectPoolStats*>(this));
                record->m_owner = this;
                // The size before push_back is the slot this record will take. NoteFree and
                // TakeOldestFree rely on m_index being the position in m_objectPool.
                record->m_index = static_cast<int32_t>(m_objectPool.size());
                record->m_poolable->set_deletionDelegate(CvCallback::Make(&ReturnRecordToPool, record));
                m_objectPool.push_back(record);
            }
        }
    }
    // Reached with pooling disabled or after a null from the factory. An object made here gets no
    // record and no deletion callback from the pool.
    if (leased == nullptr)
        leased = NewObject();
    InitInstance(leased);
    ++m_statGetCount;
    if (logPoolStats)
        LogStats();
    return leased;
}

void GenericObjectPool::NoteFree(int32_t index)
{
    // Index 70 falls in word 1, bit 6; missing words are added as zero, meaning nothing free.
    const size_t word = static_cast<size_t>(index) / 64;
    if (word >= m_maybeFree.size())
        m_maybeFree.resize(word + 1, 0);
    m_maybeFree[word] |= uint64_t{1} << (index % 64);
}

PooledObject* GenericObjectPool::TakeOldestFree()
{
    // Oldest first, as a walk over every record would find it.
    for (size_t word = 0; word < m_maybeFree.size(); ++word)
        while (m_maybeFree[word] != 0)
        {
            // The lowest set bit is the oldest candidate in the word: bits 4 and 6 in word 1 give
            // index 68 first. The loop condition matters, as __builtin_ctzll is undefined for
            // zero.
            const int bit = __builtin_ctzll(m_maybeFree[word]);
            m_maybeFree[word] &= m_maybeFree[word] - 1;
            const size_t index = word * 64 + static_cast<size_t>(bit);
            if (index < m_objectPool.size() && m_objectPool[index]->TakeActivated())
                return m_objectPool[index];
        }
    return nullptr;
}

void GenericObjectPool::DeleteCalled(ScriptObject*)
{
    ++m_statDeleteCount;
    if (logPoolStats)
        LogStats();
}

void GenericObjectPool::LogStats()
{
    RevazErevav::Debug::Log(Framework::Text(Framework::TimePrefix() + " " + FullTypeNameOf(this) +
                                            ": checkout-calls=" + std::to_string(m_statGetCount) +
                                            ", delete-calls=" + std::to_string(m_statDeleteCount) +
                                            ", instantiate-calls=" + std::to_string(m_statNewCount)));
}

// Destroys leased objects along with parked ones, since a record stays in m_objectPool while its
// object is out.
void GenericObjectPool::DestroyPool()
{
    m_maybeFree.clear();
    while (!m_objectPool.empty())
    {
        PooledObject* record = m_objectPool.back();
        record->DestroyObject();
        m_objectPool.pop_back();
    }
}

void GenericObjectPool::DeletePooledObjects()
{
    std::lock_guard<MonitorLock> lock(m_Lock);
    m_maybeFree.clear();
    while (!m_objectPool.empty())
    {
        PooledObject* record = m_objectPool.back();
        m_objectPool.pop_back();
        // ClearObject empties the record, so if the object's deletion callback still fires later,
        // ReturnToPool finds no object and does nothing.
        RevazErevav::Component* component = ComponentOf(record->ClearObject());
        if (component != nullptr && Framework::IsAlive(component))
            RevazErevav::Object::Destroy(component->get_gameObject());
    }
}
}

SCRIPT_MEMBERS(Corvane::ObjectLifecycle::GenericObjectPool)
{
    builder.Interface<Corvane::ObjectLifecycle::ObjectFactory>();
    builder.Interface<Corvane::ObjectLifecycle::ObjectPoolStats>();
    builder.Interface<Corvane::ObjectLifecycle::ObjectPool>();
    SCRIPT_FIELD(m_statGetCount).Private();
    SCRIPT_FIELD(m_statDeleteCount).Private();
    SCRIPT_FIELD(m_statNewCount).Private();
    SCRIPT_FIELD(disablePooling);
    SCRIPT_FIELD(logPoolStats);
}
