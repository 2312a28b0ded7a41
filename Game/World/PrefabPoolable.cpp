/*
 * Switches the whole game object, not just this component, as it enters and leaves the pool.
 */
#include "Game/World/PrefabPoolable.h"

namespace Corvane::Speck
{
// An override that does not call this leaves the object active.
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
    SCRIPT_FIELD(prefabType).Private().NotSerialized();
    SCRIPT_METHOD(Deactivate);
    SCRIPT_METHOD(Activate);
    SCRIPT_METHOD(get_prefabType);
    SCRIPT_METHOD(get_canBeReturnedToPool);
    SCRIPT_METHOD(AssignPrefabOriginal);
}
