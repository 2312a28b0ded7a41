/*
 * Carries pooled objects through their whole life: creation, lease, return and destruction.
 * GenericObjectPool::GetInstance reuses a free PooledObject or has the factory make an object,
 * whose deletion callback it ties to a new record. Deleting that object leads through
 * PoolableUtil::Delete to the callback and ReturnToPool, which parks it and frees the record for
 * the next lease. PoolableUtil::Destroy leaves this cycle by removing the callback first.
 * GenericMultitypeObjectPool stands in front of several typed pools and picks one by id.
 */
#include "Game/Framework/ObjectLifecycle/ObjectPools.h"

#include <string>

#include "Game/Framework/CvUtils.h"
#include "ScriptEngine/Debug.h"
#include "ScriptEngine/Transform.h"

namespace Corvane::ObjectLifecycle
{
namespace
{
// Callers read null as "not a component" and then skip the engine work or take another path.
RevazErevav::Component* ComponentOf(ScriptObject* object)
{
    return object != nullptr ? ScriptViewAs<RevazErevav::Component>(object) : nullptr;
}

// The pools' diagnostics name the class with its namespace.
std::string FullTypeNameOf(const ScriptObject* object)
{
    return ScriptRuntime::ClassGetFullName(object->GetScriptClass());
}

// The cast relies on the target being the record that GetInstance passed to CvCallback::Make.
void ReturnRecordToPool(const CvCallback& self)
{
    static_cast<PooledObject*>(self.target)->ReturnToPool();
}
}

void PoolableBase::Delete()
{
    PoolableUtil::Delete(this);
}

// A set callback takes over completely and nothing is destroyed here. Without one the game object
// is destroyed, and a poolable that is no component is left alone.
void PoolableUtil::Delete(Poolable* p)
{
    if (p == nullptr)
        return;
    if (CvCallback* callback = p->get_deletionDelegate())
    {
        callback->Call<void>();
        return;
    }
    RevazErevav::Component* component = ComponentOf(FrameworkObjectOf(p));
    // The order of the tests matters: the game object is asked for only once the component is
    // known to be alive.
    if (component != nullptr && Framework::IsAlive(component) && Framework::IsAlive(component->get_gameObject()))
        RevazErevav::Object::Destroy(component->get_gameObject());
}

void PoolableUtil::Destroy(Poolable* p)
{
    if (p == nullptr)
        return;
    // Must come before Delete; with the callback still set, Delete would hand a pooled object back
    // to its pool instead of destroying it.
    p->set_deletionDelegate(nullptr);
    p->Delete();
}

void PooledObject::ReturnToPool()
{
    // The record was emptied by ClearObject, so a late callback from its former object has nothing
    // to return.
    if (m_object == nullptr)
        return;
    m_poolable->Passivate();
    m_objectRetainer->Retain(m_object);
    m_poolStats->DeleteCalled(m_object);
    // Comes last, so the record is offered for lease only after its object has been passivated,
    // parked and counted.
    set_free(true);
}

// Setting true also marks the record in its owner's free map, without which TakeOldestFree would
// not find it. Setting false leaves the map alone; a stale bit is sorted out when TakeActivated
// refuses.
void PooledObject::set_free(bool value)
{
    m_free = value;
    if (value && m_owner != nullptr)
        m_owner->NoteFree(m_index);
}

// Tests and clears the free flag under the record's lock, so of two callers taking the same record
// only one gets true. False means the record is already leased or has been emptied.
bool PooledObject::TakeActivated()
{
    std::lock_guard<MonitorLock> lock(m_Lock);
    if (!m_free || m_object == nullptr)
        return false;
    m_free = false;
    // Release precedes Activate, so the object has left the retainer's parent by the time it
    // becomes active.
    m_objectRetainer->Release(m_object);
    m_poolable->Activate();
    return true;
}

// Detaches the object from its record and hands it to the caller, who then decides its fate. A
// second call returns null.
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

// Counts each factory call, even one that yields null. ConfigureNewInstance runs once per new
// object, whereas InitInstance runs on every lease.
ScriptObject* GenericObjectPool::NewObject()
{
    ScriptObject* made = m_objectFactory->GetInstance();
    if (made != nullptr)
        ConfigureNewInstance(made);
    ++m_statNewCount;
    return made;
}

// Prefers a returned object and grows the pool by one record when none is free. The lock is held
// from the search to the push_back, so two callers cannot give their records the same index.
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
                // The record starts as not free because its object goes straight to the caller.
                auto* record = ScriptNew<PooledObject>(leased, false, m_objectRetainer,
                                                       static_cast<ObjectPoolStats*>(this));
                record->m_owner = this;
                record->m_index = static_cast<int32_t>(m_objectPool.size());
                // From here on, deleting the object returns it to this record.
                record->m_poolable->set_deletionDelegate(CvCallback::Make(&ReturnRecordToPool, record));
                m_objectPool.push_back(record);
            }
        }
    }
    if (leased == nullptr)
        leased = NewObject();
    InitInstance(leased);
    // Counted per lease, new or reused: 10 leases with 4 new objects make 6 reuses in
    // get_numReuseGetCalls.
    ++m_statGetCount;
    if (logPoolStats)
        LogStats();
    return leased;
}

void GenericObjectPool::NoteFree(int32_t index)
{
    const size_t word = static_cast<size_t>(index) / 64;
    if (word >= m_maybeFree.size())
        m_maybeFree.resize(word + 1, 0);
    // Index 130 sets bit 2 of word 2. The 64-bit one is needed because bit positions run up to 63.
    m_maybeFree[word] |= uint64_t{1} << (index % 64);
}

PooledObject* GenericObjectPool::TakeOldestFree()
{
    // Oldest first, as a walk over every record would find it.
    for (size_t word = 0; word < m_maybeFree.size(); ++word)
        while (m_maybeFree[word] != 0)
        {
            const int bit = __builtin_ctzll(m_maybeFree[word]);
            // Clears the lowest set bit, so 0b1100 becomes 0b1000. Doing so before TakeActivated
            // drops a refused record from the map until NoteFree marks it again, and lets the loop
            // end.
            m_maybeFree[word] &= m_maybeFree[word] - 1;
            const size_t index = word * 64 + static_cast<size_t>(bit);
            // The bit is only a hint; the record's own flag decides, and a refusal moves the
            // search on to the next bit.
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

// Goes through each poolable's own Delete with its callback removed, newest record first, and
// includes objects still on lease.
void GenericObjectPool::DestroyPool()
{
    // The bits refer to slots in m_objectPool, which will be numbered from 0 again once it is
    // empty.
    m_maybeFree.clear();
    while (!m_objectPool.empty())
    {
        PooledObject* record = m_objectPool.back();
        record->DestroyObject();
        m_objectPool.pop_back();
    }
}

// Unlike DestroyPool, this holds the lock and destroys game objects directly, without calling
// Delete on the poolables. Objects that are not components are merely dropped from their records.
void GenericObjectPool::DeletePooledObjects()
{
    std::lock_guard<MonitorLock> lock(m_Lock);
    m_maybeFree.clear();
    while (!m_objectPool.empty())
    {
        PooledObject* record = m_objectPool.back();
        m_objectPool.pop_back();
        RevazErevav::Component* component = ComponentOf(record->ClearObject());
        if (component != nullptr && Framework::IsAlive(component))
            RevazErevav::Object::Destroy(component->get_gameObject());
    }
}

// A component prototype is copied with its whole game object; any other prototype only supplies
// the class to construct.
ScriptObject* GenericPrototypeObjectFactory::GetInstance()
{
    ScriptObject* made = nullptr;
    if (RevazErevav::Component* component = ComponentOf(m_prototype))
    {
        auto* copy = static_cast<RevazErevav::GameObject*>(RevazErevav::Object::Instantiate(component->get_gameObject()));
        made = CvUtils::GetComponent(copy, ScriptRuntime::ObjectGetClass(m_prototype));
    }
    else
    {
        if (m_constructor == nullptr)
            m_constructor = ScriptRuntime::ObjectGetClass(m_prototype);
        // ObjectNew does not run the constructor, so that is a separate step, and an exception it
        // reports is raised again before InitInstance sees the object.
        made = ScriptRuntime::ObjectNew(m_constructor);
        ScriptObject* exception = nullptr;
        ScriptRuntime::ObjectRunConstructor(made, &exception);
        if (exception != nullptr)
            ScriptRuntime::Raise(exception);
    }
    InitInstance(made);
    return made;
}

void DarevComponentRetainer::Retain(ScriptObject* o)
{
    if (RevazErevav::Component* component = ComponentOf(o))
    {
        component->get_transform()->set_parent(m_parent);
        // The local position is set after the parent, so zero is measured from m_parent.
        if (m_moveRetainedObjectsToRetainerOrigin)
            component->get_transform()->set_localPosition(RevazErevav::Vector3(0.0f, 0.0f, 0.0f));
    }
}

void DarevComponentRetainer::Release(ScriptObject* o)
{
    if (RevazErevav::Component* component = ComponentOf(o))
        component->get_transform()->set_parent(nullptr);
}

// Collects the typed pools below the root and always validates them, so a repeated id raises
// during construction.
GenericMultitypeObjectPool::GenericMultitypeObjectPool(RevazErevav::Transform* poolRoot)
{
    ScriptArrayOf<RevazErevav::Component*>* found =
        CvUtils::GetComponentsInChildren(poolRoot, ScriptClassOf<TypedObjectPool>());
    ScriptVector<TypedObjectPool*> pools;
    for (int32_t i = 0; i < found->GetLength(); ++i)
        pools.push_back(FrameworkInterfaceOf<TypedObjectPool>((*found)[i]));
    Store(pools, true);
}

GenericMultitypeObjectPool::GenericMultitypeObjectPool(const ScriptVector<TypedObjectPool*>& pools, bool validate)
{
    Store(pools, validate);
}

void GenericMultitypeObjectPool::Store(const ScriptVector<TypedObjectPool*>& pools, bool validate)
{
    if (validate)
    {
        InsertionOrderedMap<std::string, TypedObjectPool*> seen;
        for (TypedObjectPool* pool : pools)
        {
            // The id is kept as text because it serves both as the map key and in the error
            // message.
            const std::string id = std::to_string(pool->get_objectTypeId());
            if (TypedObjectPool** earlier = seen.Find(id))
                Framework::Raise("Exception", "Illegal duplication of objectTypeId " + id + " in pools " +
                                                  Framework::Utf8(pool->get_name()) + " and " +
                                                  Framework::Utf8((*earlier)->get_name()));
            seen.Set(id, pool);
        }
    }
    // Reached only when no duplicate was raised, or when validation was skipped.
    servicePools = pools;
}

// Takes the first pool with the id in stored order, which decides between duplicates in an
// unvalidated list.
TypedObjectPool* GenericMultitypeObjectPool::FindPool(int32_t objectTypeId)
{
    for (TypedObjectPool* pool : servicePools)
        if (pool->get_objectTypeId() == objectTypeId)
            return pool;
    Framework::LogWarning(Framework::TimePrefix() + " " + FullTypeNameOf(this) +
                          "::GetInstance NO SERVICE POOL FOUND FOR TYPE ID: " + std::to_string(objectTypeId));
    return nullptr;
}

ScriptObject* GenericMultitypeObjectPool::GetInstance(int32_t objectTypeId)
{
    if (TypedObjectPool* pool = FindPool(objectTypeId))
        return pool->GetInstance();
    Framework::LogWarning(Framework::TimePrefix() + " " + FullTypeNameOf(this) +
                          "::GetInstance NO SERVICE TYPE FOUND FOR TYPE ID: " + std::to_string(objectTypeId));
    return nullptr;
}

ScriptVector<int32_t> GenericMultitypeObjectPool::get_supportedTypeIds() const
{
    ScriptVector<int32_t> ids;
    for (TypedObjectPool* pool : servicePools)
        ids.push_back(pool->get_objectTypeId());
    return ids;
}
}

SCRIPT_MEMBERS(Corvane::ObjectLifecycle::Poolable) {}
SCRIPT_MEMBERS(Corvane::ObjectLifecycle::ObjectFactory) {}
SCRIPT_MEMBERS(Corvane::ObjectLifecycle::ObjectPool) {}
SCRIPT_MEMBERS(Corvane::ObjectLifecycle::ObjectPoolStats) {}
SCRIPT_MEMBERS(Corvane::ObjectLifecycle::ObjectRetainer) {}
SCRIPT_MEMBERS(Corvane::ObjectLifecycle::TypedObjectPool) {}
SCRIPT_MEMBERS(Corvane::ObjectLifecycle::MultitypeObjectPool) {}

SCRIPT_MEMBERS(Corvane::ObjectLifecycle::PoolableBase)
{
    builder.Interface<Corvane::ObjectLifecycle::Poolable>();
    SCRIPT_FIELD(deletionDelegate).NotSerialized();
}

SCRIPT_MEMBERS(Corvane::ObjectLifecycle::PoolableUtil) {}

// Only the free flag and the object are registered as script fields; the record's owner, index,
// retainer and stats links are not listed here.
SCRIPT_MEMBERS(Corvane::ObjectLifecycle::PooledObject)
{
    SCRIPT_FIELD(m_free).Private();
    SCRIPT_FIELD(m_object).Private();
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

SCRIPT_MEMBERS(Corvane::ObjectLifecycle::GenericPrototypeObjectFactory)
{
    builder.Interface<Corvane::ObjectLifecycle::ObjectFactory>();
    SCRIPT_FIELD(m_prototype).Private();
}

SCRIPT_MEMBERS(Corvane::ObjectLifecycle::PocoObjectRetainer)
{
    builder.Interface<Corvane::ObjectLifecycle::ObjectRetainer>();
}

SCRIPT_MEMBERS(Corvane::ObjectLifecycle::DarevComponentRetainer)
{
    builder.Interface<Corvane::ObjectLifecycle::ObjectRetainer>();
    SCRIPT_FIELD(m_parent).Private();
    SCRIPT_FIELD(m_moveRetainedObjectsToRetainerOrigin).Private();
}

SCRIPT_MEMBERS(Corvane::ObjectLifecycle::GenericMultitypeObjectPool)
{
    builder.Interface<Corvane::ObjectLifecycle::MultitypeObjectPool>();
}

SCRIPT_MEMBERS(CvPoolableBase)
{
    builder.Interface<Corvane::ObjectLifecycle::Poolable>();
    SCRIPT_FIELD(deletionDelegate).NotSerialized();
}
