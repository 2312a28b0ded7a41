/*
 * Routes a request for an integer type id to the typed pool that carries it. Both constructors go
 * through Store, which can check the ids for duplicates before it keeps the list; GetInstance then
 * uses FindPool to search that list and leases from the pool found. An unknown id gives a warning
 * and null rather than an exception.
 */
#include "Game/Framework/ObjectLifecycle/GenericMultitypeObjectPool.h"

#include <string>

#include "Game/Framework/CvUtils.h"
#include "Game/Framework/FrameworkCasts.h"
#include "Game/Framework/FrameworkErrors.h"
#include "Game/Framework/FrameworkLog.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Framework/InsertionOrderedMap.h"
#include "Game/Framework/LogPrefixes.h"
#include "Game/Framework/ObjectLifecycle/ObjectPoolSupport.h"
#include "Game/Framework/ScriptVector.h"
#include "ScriptEngine/ObjectModel.h"
#include "ScriptEngine/Transform.h"

namespace Corvane::ObjectLifecycle
{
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

// Checks the entire list before keeping it. With ids 3, 5, 3 the third pool finds the first under
// "3", and the message names the third pool, then the first.
void GenericMultitypeObjectPool::Store(const ScriptVector<TypedObjectPool*>& pools, bool validate)
{
    if (validate)
    {
        InsertionOrderedMap<std::string, TypedObjectPool*> seen;
        for (TypedObjectPool* pool : pools)
        {
            const std::string id = std::to_string(pool->get_objectTypeId());
            if (TypedObjectPool** earlier = seen.Find(id))
                Framework::Raise("Exception", "Illegal duplication of objectTypeId " + id + " in pools " +
                                                  Framework::Utf8(pool->get_name()) + " and " +
                                                  Framework::Utf8((*earlier)->get_name()));
            seen.Set(id, pool);
        }
    }
    // Assigned last, so a duplicate raised above leaves servicePools as it was.
    servicePools = pools;
}

// Linear search in stored order. If the pools were stored with validate false and two share an id,
// the first one wins.
TypedObjectPool* GenericMultitypeObjectPool::FindPool(int32_t objectTypeId)
{
    for (TypedObjectPool* pool : servicePools)
        if (pool->get_objectTypeId() == objectTypeId)
            return pool;
    Framework::LogWarning(Framework::TimePrefix() + " " + FullTypeNameOf(this) +
                          "::GetInstance NO SERVICE POOL FOUND FOR TYPE ID: " + std::to_string(objectTypeId));
    return nullptr;
}

// A miss logs two warnings, one from FindPool and one from here. A null from the typed pool itself
// is passed on without a warning.
ScriptObject* GenericMultitypeObjectPool::GetInstance(int32_t objectTypeId)
{
    if (TypedObjectPool* pool = FindPool(objectTypeId))
        return pool->GetInstance();
    Framework::LogWarning(Framework::TimePrefix() + " " + FullTypeNameOf(this) +
                          "::GetInstance NO SERVICE TYPE FOUND FOR TYPE ID: " + std::to_string(objectTypeId));
    return nullptr;
}

// The ids come in stored order, and one can repeat if the pools were not validated.
ScriptVector<int32_t> GenericMultitypeObjectPool::get_supportedTypeIds() const
{
    ScriptVector<int32_t> ids;
    for (TypedObjectPool* pool : servicePools)
        ids.push_back(pool->get_objectTypeId());
    return ids;
}
}

SCRIPT_MEMBERS(Corvane::ObjectLifecycle::GenericMultitypeObjectPool)
{
    builder.Interface<Corvane::ObjectLifecycle::MultitypeObjectPool>();
}
