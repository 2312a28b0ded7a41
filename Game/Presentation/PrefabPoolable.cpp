/*
 * Parks and revives a pooled object through its game object's active flag, and asks PrefabPool
 * whether it is parked instead of keeping a flag here that could drift.
 */
#include "Game/Presentation/PrefabPoolable.h"

#include "Game/Presentation/PrefabPool.h"

namespace Corvane::Speck
{
bool PrefabPoolable::get_inPool()
{
    return PrefabPool::IsInPool(this);
}

void PrefabPoolable::Deactivate()
{
    get_gameObject()->SetActive(false);
}

void PrefabPoolable::Activate()
{
    get_gameObject()->SetActive(true);
}
}

SCRIPT_MEMBERS(Corvane::Speck::PrefabPoolable)
{
    // Set at run time through AssignPrefabOriginal; until then get_canBeReturnedToPool answers
    // false.
    SCRIPT_FIELD(prefabType).Private().NotSerialized();
    SCRIPT_FIELD(m_handOuts).Private().NotSerialized();
    SCRIPT_METHOD(get_prefabType);
    SCRIPT_METHOD(get_canBeReturnedToPool);
    SCRIPT_METHOD(get_inPool);
    SCRIPT_METHOD(AssignPrefabOriginal);
    SCRIPT_METHOD(Deactivate);
    SCRIPT_METHOD(Activate);
}
